#include "platform/ErrorBox.h"

#include "platform/MessageBoxOwner.h"
#include "platform/MessageBoxWindow.h"
#include "platform/PlatformGlobals.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

unsigned char StopRequested = 0;

namespace {
MessageBoxOwner* g_boxOwner = nullptr;
MessageBoxPresenter g_presenter = nullptr;
}

void SetMessageBoxOwner(MessageBoxOwner* owner)
{
    g_boxOwner = owner;
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    g_presenter = presenter;
}

MessageBoxPresenter GetMessageBoxPresenter()
{
    return g_presenter;
}

void ReportError(int kind, const char* text)
{
    char copy[256];
    std::strncpy(copy, text ? text : "", sizeof copy - 1);
    copy[sizeof copy - 1] = '\0';
    ShowMessageBox(kind, copy);
}

std::string BreakBoxLines(const std::string& text, std::size_t width)
{
    if (width == 0)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / width + 1);
    std::size_t lineStart = 0;                 // where the line being filled begins in out
    std::size_t lastSpace = std::string::npos; // its last space, where it may be broken
    for (char c : text) {
        if (c == '\n') {
            out += c;
            lineStart = out.size();
            lastSpace = std::string::npos;
            continue;
        }
        if (out.size() - lineStart == width) {
            if (c == ' ') {
                // The line is full just before a space: the space becomes the break.
                out += '\n';
                lineStart = out.size();
                lastSpace = std::string::npos;
                continue;
            }
            if (lastSpace != std::string::npos && lastSpace > lineStart) {
                out[lastSpace] = '\n';
                lineStart = lastSpace + 1;
            } else {
                out += '\n';
                lineStart = out.size();
            }
            lastSpace = std::string::npos;
        }
        if (c == ' ')
            lastSpace = out.size();
        out += c;
    }
    return out;
}

void ShowMessageBox(int kind, const char* text)
{
    std::string boxText = (kind == ErrorBoxError ? "Error: " : "Warning: ");
    boxText += text ? text : "";
    boxText = BreakBoxLines(boxText, kBoxLineLength);
    // The box may wait long for its OK, or be the last thing shown before the
    // program ends: what the log holds so far goes to its file first.
    g_LogFile.FlushIfDirty();
    if (g_presenter) {
        g_presenter(kind, boxText, kProgramTitle);
    } else if (!MessageBoxWindow::Run(kind, boxText, kProgramTitle, g_boxOwner)) {
        // No window of our own could be opened: the system's box blocks the
        // game window's pump, but still shows the text. Where no box at all
        // can be shown (no display), the text goes to the terminal, with
        // why our own box could not open.
        const std::string why = SDL_GetError();
        const Uint32 flags = kind == ErrorBoxError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_Window* ownerWindow = g_boxOwner ? g_boxOwner->GetBoxOwnerWindow() : nullptr;
        if (SDL_ShowSimpleMessageBox(flags, kProgramTitle, boxText.c_str(), ownerWindow) != 0) {
            std::fprintf(stderr, "%s: %s\n", kProgramTitle, boxText.c_str());
            if (!why.empty())
                std::fprintf(stderr, "%s: (no box could be shown: %s)\n", kProgramTitle, why.c_str());
        }
    }
    if (kind == ErrorBoxError)
        StopRequested = 1;
}
