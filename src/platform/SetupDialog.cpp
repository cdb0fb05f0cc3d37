/*
 * Shows a small modal window, drawn with ImGui on an OpenGL context of its own, and turns what the
 * user picked into a DisplayModeChoice. Run builds the window, then loops: events come first,
 * DrawDialog draws one frame and edits the DialogState in place, and the loop ends when the result
 * is no longer -2. Enter, Escape and closing the window set that result directly, the buttons
 * through DrawDialog. Everything is torn down before MapChoice translates the picks, and the
 * caller's choice is written only on acceptance.
 */
#include "platform/SetupDialog.h"

#include "platform/ErrorBox.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "backends/imgui_impl_opengl2.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"

// Turns list positions and ticks into the values of a mode. An index outside the table falls back
// to 800 x 600, while index 0 is 640 x 480. Only depth index 1 means 32 bits; any other value
// gives 16.
DisplayModeChoice SetupDialog::MapChoice(int resolutionIndex, int depthIndex, bool runWindowed,
                                         bool useAsDefault)
{
    // The rows are matched to SetupDialog::kResolutions by position alone, so a change to the
    // order or length of either list needs the same change in the other.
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
// In dialog units: at two pixels per unit the window is 372 x 280 pixels.
constexpr int kDialogWidth = 186;
constexpr int kDialogHeight = 140;

// Scales a position or a size from dialog units to pixels. It adds no origin, because SetCursorPos
// counts from the window's corner; the draw list takes screen positions, so GroupBox and Banner
// add the origin themselves.
ImVec2 At(float x, float y)
{
    return ImVec2(x * kUnit, y * kUnit);
}

void GroupBox(ImDrawList* draw, const ImVec2& origin, float x, float y, float w, float h, const char* label)
{
    ImU32 line = IM_COL32(150, 150, 160, 255);
    // The top edge sits 6 pixels lower than the layout says, leaving room for the label, which is
    // centred on the line. A box at y 40 has its top line at 86 pixels.
    ImVec2 a(origin.x + x * kUnit, origin.y + y * kUnit + 6.0f);
    ImVec2 b(origin.x + (x + w) * kUnit, origin.y + (y + h) * kUnit);
    draw->AddRect(a, b, line);
    if (label && *label) {
        ImVec2 size = ImGui::CalcTextSize(label);
        ImVec2 t(a.x + 8.0f, a.y - size.y / 2.0f);
        // A patch in the window's background colour, 3 pixels wider than the text on both sides,
        // breaks the frame line behind the label. It has to come after the frame and before the
        // text.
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
    // The corners go clockwise from the upper left, so the colour runs from dark at the top to
    // light at the bottom.
    draw->AddRectFilledMultiColor(a, b, top, top, bottom, bottom);
    const char* title = kProgramTitle;
    ImVec2 size = ImGui::CalcTextSize(title);
    ImVec2 t((a.x + b.x - size.x) / 2.0f, (a.y + b.y - size.y) / 2.0f);
    // The same title one pixel down and to the right in a dark colour is its shadow, so it is
    // drawn first.
    draw->AddText(ImVec2(t.x + 1, t.y + 1), IM_COL32(0, 0, 40, 255), title);
    draw->AddText(t, IM_COL32(255, 255, 255, 255), title);
}

// What the widgets edit, kept across frames because ImGui holds no copy of its own. The two
// numbers are list indices, and the dialog opens on the first entry of both lists.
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
    // The banner and frames go into the window's draw list before the widgets do, so the widgets
    // lie on top of them.
    Banner(draw, origin);
    GroupBox(draw, origin, 7, 40, 172, 55, "Settings");
    GroupBox(draw, origin, 7, 95, 172, 22, nullptr);

    ImGui::SetCursorPos(At(13, 50));
    ImGui::TextUnformatted("Resolution:");
    ImGui::SetCursorPos(At(13, 58));
    ImGui::SetNextItemWidth(159 * kUnit);
    // ImGui hides the text from ## on and uses it as the widget's identity, so the combo shows no
    // label of its own; the line above it serves as one.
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return CannotShow;
    // Attributes asked for earlier in the process would otherwise carry over into this window. The
    // dialog is flat, so it needs no depth buffer.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(kProgramTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(kDialogWidth * kUnit),
                                          static_cast<int>(kDialogHeight * kUnit),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return CannotShow;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // From here a failure has to undo the context, the window and the subsystem in that order, the
    // reverse of their making.
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        if (context)
            SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return CannotShow;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_RaiseWindow(window);

    IMGUI_CHECKVERSION();
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the dialog is stored
    io.LogFilename = nullptr;
    ImGui::StyleColorsClassic();
    // The backends need the ImGui context made above and the GL context current, so they start
    // last.
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL2_Init();

    DialogState state;
    int result = -2;
    Uint32 windowId = SDL_GetWindowID(window);
    bool popupOpen = false;
    while (result == -2) {
        SDL_Event event;
        // Waits up to 50 ms for an event, then draws a frame even if none came. The inner loop
        // empties the queue first, so a burst of mouse moves costs one frame, not one frame each.
        if (SDL_WaitEventTimeout(&event, 50)) {
            do {
                bool consumed = false;
                if (event.type == SDL_QUIT) {
                    result = Cancelled;
                } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
                           event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    result = Cancelled;
                } else if (event.type == SDL_KEYDOWN && !popupOpen) {
                    SDL_Keycode key = event.key.keysym.sym;
                    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                        result = Accepted;
                        consumed = true;
                    } else if (key == SDLK_ESCAPE) {
                        result = Cancelled;
                        consumed = true;
                    }
                }
                // A key that ended the dialog is kept from ImGui.
                if (!consumed)
                    ImGui_ImplSDL2_ProcessEvent(&event);
            } while (result == -2 && SDL_PollEvent(&event));
        }
        if (result != -2)
            break;
        ImGui_ImplOpenGL2_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        result = DrawDialog(state);
        // Asks about popups at every level, whatever their name. It has to run inside the frame,
        // before Render, and the answer serves the key events ahead of the next frame.
        popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
        ImGui::Render();
        glViewport(0, 0, static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(window);
    }

    // The renderer frees its GL objects here, so the GL context must still be current, and both
    // backends must go before the ImGui context they are attached to.
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // Let the dialog's last events go with it.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Balances the init at the top; SDL counts these, so video stays up if other code had started
    // it as well.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    if (result == Accepted)
        choice = MapChoice(state.resolution, state.depth, state.windowed, state.useDefault);
    return result;
}
