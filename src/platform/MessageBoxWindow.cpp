#include "platform/MessageBoxWindow.h"

#include "platform/DialogWindow.h"
#include "platform/ErrorBox.h"
#include "platform/MessageBoxOwner.h"
#include "platform/QuitSignal.h"

#include <SDL.h>

#include "imgui.h"

#include <algorithm>

namespace {
MessageBoxWindow::PassHook g_passHook = nullptr;

constexpr float kMargin = 16.0f;
constexpr float kIconSize = 32.0f;
constexpr float kButtonWidth = 80.0f;
constexpr float kButtonHeight = 24.0f;
// The default ImGui font: 7 pixels a character, 13 a line. Only the first
// guess at the size; the box takes its measured size at its first pass.
constexpr float kGuessCharWidth = 7.0f;
constexpr float kGuessLineHeight = 13.0f;

struct BoxSize {
    int width;
    int height;
};

BoxSize SizeFor(float textWidth, float textHeight)
{
    const float width = kMargin + kIconSize + kMargin + std::max(textWidth, kButtonWidth) + kMargin;
    const float height = kMargin + std::max(textHeight, kIconSize) + kMargin + kButtonHeight + kMargin;
    return BoxSize{static_cast<int>(width + 0.5f), static_cast<int>(height + 0.5f)};
}

BoxSize GuessSize(const std::string& text)
{
    std::size_t longest = 0, lines = 1, length = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            length = 0;
        } else {
            longest = std::max(longest, ++length);
        }
    }
    return SizeFor(static_cast<float>(longest) * kGuessCharWidth, static_cast<float>(lines) * kGuessLineHeight);
}

// The kind's icon: a blue disc with an "i" for a warning (the information
// icon), a red disc with a cross for an error.
void DrawIcon(ImDrawList* draw, ImVec2 corner, int kind)
{
    const ImVec2 c(corner.x + kIconSize / 2.0f, corner.y + kIconSize / 2.0f);
    const float r = kIconSize / 2.0f;
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    if (kind == ErrorBoxError) {
        draw->AddCircleFilled(c, r, IM_COL32(200, 30, 30, 255), 32);
        const float d = r * 0.45f;
        draw->AddLine(ImVec2(c.x - d, c.y - d), ImVec2(c.x + d, c.y + d), white, 4.0f);
        draw->AddLine(ImVec2(c.x + d, c.y - d), ImVec2(c.x - d, c.y + d), white, 4.0f);
    } else {
        draw->AddCircleFilled(c, r, IM_COL32(30, 90, 200, 255), 32);
        draw->AddCircleFilled(ImVec2(c.x, c.y - r * 0.5f), 2.5f, white, 12);
        draw->AddRectFilled(ImVec2(c.x - 2.0f, c.y - r * 0.2f), ImVec2(c.x + 2.0f, c.y + r * 0.6f), white);
    }
}

// One frame of the box; true once OK was clicked. okCentre gets the button's
// centre in window pixels.
bool DrawBox(int kind, const std::string& text, ImVec2& okCentre, BoxSize& wanted)
{
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##messagebox", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    const ImVec2 textSize = ImGui::CalcTextSize(text.c_str());
    wanted = SizeFor(textSize.x, textSize.y);
    DrawIcon(ImGui::GetWindowDrawList(), ImVec2(kMargin, kMargin), kind);
    ImGui::SetCursorPos(ImVec2(kMargin + kIconSize + kMargin, kMargin));
    ImGui::TextUnformatted(text.c_str());
    const ImVec2 button((io.DisplaySize.x - kButtonWidth) / 2.0f, io.DisplaySize.y - kMargin - kButtonHeight);
    okCentre = ImVec2(button.x + kButtonWidth / 2.0f, button.y + kButtonHeight / 2.0f);
    ImGui::SetCursorPos(button);
    const bool clicked = ImGui::Button("OK", ImVec2(kButtonWidth, kButtonHeight));
    ImGui::End();
    return clicked;
}
} // namespace

void MessageBoxWindow::SetPassHook(PassHook hook)
{
    g_passHook = hook;
}

bool MessageBoxWindow::Run(int kind, const std::string& text, const char* caption, MessageBoxOwner* owner)
{
    // The program is on its way out: no box holds it.
    if (QuitSignal::Take())
        return true;
    SDL_Window* ownerWindow = owner ? owner->GetBoxOwnerWindow() : nullptr;
    if (owner)
        owner->BoxOpening();
    DialogWindow window;
    const BoxSize guess = GuessSize(text);
    if (!window.Open(caption, guess.width, guess.height, ownerWindow)) {
        if (owner)
            owner->BoxClosed();
        return false;
    }
    DialogWindow::ElsewhereEvents elsewhere;
    if (owner)
        elsewhere = [owner](const SDL_Event& event) { owner->HandleEventUnderBox(event); };
    else
        elsewhere = [](const SDL_Event&) {}; // no window of the game to service yet

    Pass pass;
    pass.windowId = SDL_GetWindowID(window.GetWindow());
    pass.kind = kind;
    pass.text = text;
    BoxSize shown = guess;
    for (bool answered = false; !answered; ++pass.number) {
        // The first pass draws at once; from then on the box waits for events.
        // A quit signal ends it as an answer does.
        if (pass.number > 0) {
            const DialogWindow::Input input = window.PumpEvents(false, elsewhere);
            if (input.closed || input.returnPressed || input.escapePressed)
                break;
        }
        window.BeginFrame();
        ImVec2 okCentre;
        BoxSize wanted = shown;
        answered = DrawBox(kind, text, okCentre, wanted);
        window.EndFrame();
        if (wanted.width != shown.width || wanted.height != shown.height) {
            window.Resize(wanted.width, wanted.height);
            shown = wanted;
        }
        pass.okX = static_cast<int>(okCentre.x);
        pass.okY = static_cast<int>(okCentre.y);
        if (g_passHook && !answered)
            g_passHook(pass);
    }
    window.Close();
    if (owner)
        owner->BoxClosed();
    return true;
}
