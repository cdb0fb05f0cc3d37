#pragma once
// The one way user-visible problems reach the player: a modal message box.
// Kind 0 is a warning; kind 1 is an error and also sets StopRequested.
// The box is a window of the game's own (MessageBoxWindow), so the game
// window is serviced while it waits; without a display the system's box is
// tried, and where that fails too the text goes to the standard error.
#include <cstddef>
#include <string>

class MessageBoxOwner;

enum ErrorBoxKind : int { ErrorBoxWarning = 0, ErrorBoxError = 1 };

// Set by an error box of kind 1 (and by the victory screen and a cheat); the
// loops end once it is set.
extern unsigned char StopRequested;

inline constexpr const char* kProgramTitle = "Zephyrix: Skelvane";

void ReportError(int kind, const char* text);
// The box text is "Warning: " or "Error: " and the text, broken into lines of
// at most kBoxLineLength characters: the box shows each line as one, however
// long, and the display cuts off what lies beyond its edge.
void ShowMessageBox(int kind, const char* text);

inline constexpr std::size_t kBoxLineLength = 60;
// The text with its lines broken at the last space that lets each fit in
// width characters (a word longer than that is broken where it reaches the
// width). Its own line breaks are kept; nothing else changes.
std::string BreakBoxLines(const std::string& text, std::size_t width);

// The window that owns the boxes (none before the window exists).
void SetMessageBoxOwner(MessageBoxOwner* owner);

// Replaces the real box, so tests and headless runs never block on one.
// The presenter gets the kind, the full box text in its broken lines and the
// caption.
using MessageBoxPresenter = void (*)(int kind, const std::string& text, const char* caption);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
MessageBoxPresenter GetMessageBoxPresenter();
