/*
 * Puts up a small settings window and turns what the player picked into a display mode. Run opens
 * the window and loops, pumping events and drawing one frame at a time, until a key, the close box
 * or a button yields a result. The controls write straight into one DialogState that lives across
 * the frames, and it is translated by MapChoice only after the window is closed and only on
 * acceptance.
 */
#include "app/SetupDialog.h"

#include "platform/ErrorBox.h"
#include "platform/DialogWindow.h"

#include "imgui.h"

// Turns control positions into a mode without touching the window, so it can be called on its own.
// A resolution index outside the table, such as -1, falls back to 800x600, and a depth index other
// than 1 means 16 bits. For example, (2, 1, false, true) gives 1024x768, 32 bits, fullscreen 1 and
// useDefault 1.
DisplayModeChoice SetupDialog::MapChoice(int resolutionIndex, int depthIndex, bool runWindowed,
                                         bool useAsDefault)
{
    // The combo box hands over only an index, so the first four rows must stay in the order of
    // kResolutions. The last two rows lie beyond the four entries the dialog offers.
    static constexpr int kSizes[6][2] = {{640, 480},  {800, 600},  {1024, 768},
                                         {1152, 864}, {1280, 720}, {1280, 768}};
    DisplayModeChoice c;
    if (resolutionIndex >= 0 && resolutionIndex < 6) {
        c.width = kSizes[resolutionIndex][0];
        c.height = kSizes[resolutionIndex][1];
    } else {
        c.width = 800;
        c.height = 600;
    }
    c.bitDepth = depthIndex == 1 ? 32 : 16;
    c.fullscreen = runWindowed ? 0 : 1;
    c.useDefault = useAsDefault ? 1 : 0;
    return c;
}

namespace {
// The layout is given in dialog units and drawn at two pixels per unit.
constexpr float kUnit = 2.0f;
// In dialog units: at two pixels each the window opens at 372 x 280.
constexpr int kDialogWidth = 186;
constexpr int kDialogHeight = 140;

ImVec2 At(float x, float y)
{
    return ImVec2(x * kUnit, y * kUnit);
}

// The frame's top edge is lowered by 6 pixels so that the label can sit centred across it. A null
// or empty label leaves a plain frame.
void GroupBox(ImDrawList* draw, const ImVec2& origin, float x, float y, float w, float h, const char* label)
{
    ImU32 line = IM_COL32(150, 150, 160, 255);
    ImVec2 a(origin.x + x * kUnit, origin.y + y * kUnit + 6.0f);
    ImVec2 b(origin.x + (x + w) * kUnit, origin.y + (y + h) * kUnit);
    draw->AddRect(a, b, line);
    if (label && *label) {
        ImVec2 size = ImGui::CalcTextSize(label);
        ImVec2 t(a.x + 8.0f, a.y - size.y / 2.0f);
        // Drawn after the frame and before the text: the patch in the window's background colour
        // hides the line behind the label.
        draw->AddRectFilled(ImVec2(t.x - 3.0f, t.y), ImVec2(t.x + size.x + 3.0f, t.y + size.y),
                            ImGui::GetColorU32(ImGuiCol_WindowBg));
        draw->AddText(t, ImGui::GetColorU32(ImGuiCol_Text), label);
    }
}

void Banner(ImDrawList* draw, const ImVec2& origin)
{
    ImVec2 a(origin.x + 9 * kUnit, origin.y + 7 * kUnit);
    ImVec2 b(origin.x + (9 + 167) * kUnit, origin.y + (7 + 31) * kUnit);
    ImU32 top = IM_COL32(16, 26, 166, 255);
    ImU32 bottom = IM_COL32(184, 217, 255, 255);
    draw->AddRectFilledMultiColor(a, b, top, top, bottom, bottom);
    const char* title = kProgramTitle;
    ImVec2 size = ImGui::CalcTextSize(title);
    ImVec2 t((a.x + b.x - size.x) / 2.0f, (a.y + b.y - size.y) / 2.0f);
    draw->AddText(ImVec2(t.x + 1, t.y + 1), IM_COL32(0, 0, 40, 255), title);
    draw->AddText(t, IM_COL32(255, 255, 255, 255), title);
}

// The two numbers are indices into the dialog's lists, not sizes. Accepting the untouched dialog
// therefore gives 640x480, 16 bits, full screen, with the dialog shown again next time.
struct DialogState {
    int resolution = 0;
    int depth = 0;
    bool windowed = false;
    bool useDefault = false;
};

// One frame of the dialog; returns Accepted or Cancelled when a button was pressed, else -2.
int DrawDialog(DialogState& s)
{
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##setup", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImVec2 origin = ImGui::GetWindowPos();
    Banner(draw, origin);
    GroupBox(draw, origin, 7, 40, 172, 55, "Settings");
    GroupBox(draw, origin, 7, 95, 172, 22, nullptr);

    ImGui::SetCursorPos(At(13, 50));
    ImGui::TextUnformatted("Resolution:");
    ImGui::SetCursorPos(At(13, 58));
    ImGui::SetNextItemWidth(159 * kUnit);
    ImGui::Combo("##resolution", &s.resolution, SetupDialog::kResolutions, SetupDialog::kResolutionCount);

    ImGui::SetCursorPos(At(20, 78));
    ImGui::TextUnformatted("Bit Depth:");
    ImGui::SetCursorPos(At(62, 76));
    ImGui::SetNextItemWidth(27 * kUnit);
    ImGui::Combo("##depth", &s.depth, SetupDialog::kDepths, 2);
    ImGui::SetCursorPos(At(99, 76));
    ImGui::Checkbox("Run Windowed", &s.windowed);

    ImGui::SetCursorPos(At(18, 102));
    ImGui::Checkbox("Use This Setting As My Default Setting", &s.useDefault);

    // -2 lies outside the Result values, so Run can take it as "keep going".
    int result = -2;
    ImGui::SetCursorPos(At(76, 119));
    if (ImGui::Button("OK", At(50, 14)))
        result = SetupDialog::Accepted;
    ImGui::SetCursorPos(At(129, 119));
    if (ImGui::Button("Cancel", At(50, 14)))
        result = SetupDialog::Cancelled;
    ImGui::End();
    return result;
}
} // namespace

int SetupDialog::Run(DisplayModeChoice& choice)
{
    DialogWindow window;
    if (!window.Open(kProgramTitle, static_cast<int>(kDialogWidth * kUnit), static_cast<int>(kDialogHeight * kUnit)))
        return CannotShow;

    DialogState state;
    int result = -2;
    bool popupOpen = false;
    while (result == -2) {
        // Popups are known only once a frame has been drawn, so the pump gets the state of the
        // previous frame, false at first.
        const DialogWindow::Input input = window.PumpEvents(popupOpen);
        // Closing and Escape win over a Return that arrives in the same pump.
        if (input.closed || input.escapePressed)
            result = Cancelled;
        else if (input.returnPressed)
            result = Accepted;
        // Leaving before BeginFrame keeps every begun frame paired with its EndFrame.
        if (result != -2)
            break;
        window.BeginFrame();
        result = DrawDialog(state);
        // The empty id with these two flags matches a popup of any id at any level, such as an
        // open combo list.
        popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
        window.EndFrame();
    }
    window.Close();

    // On Cancelled and CannotShow the caller's choice stays as it was.
    if (result == Accepted)
        choice = MapChoice(state.resolution, state.depth, state.windowed, state.useDefault);
    return result;
}
