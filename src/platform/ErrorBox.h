#pragma once
// The one way user-visible problems reach the player: a modal message box.
// Kind 0 is a warning; kind 1 is an error and also sets StopRequested.
#include <string>

struct SDL_Window;

enum ErrorBoxKind : int { ErrorBoxWarning = 0, ErrorBoxError = 1 };

// Set by an error box of kind 1 (and by the victory screen and a cheat); the
// loops end once it is set.
extern unsigned char StopRequested;

inline constexpr const char* kProgramTitle = "Zephyrix: Skelvane";

void ReportError(int kind, const char* text);
void ShowMessageBox(int kind, const char* text);

// The window that owns the boxes (none before the window exists).
void SetMessageBoxOwner(SDL_Window* owner);

// Replaces the real box, so tests and headless runs never block on one.
// The presenter gets the kind, the full box text and the caption.
using MessageBoxPresenter = void (*)(int kind, const std::string& text, const char* caption);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
MessageBoxPresenter GetMessageBoxPresenter();
