/*
 * Carries the program from start to exit code. Run takes the folder lock and opens the log around
 * RunLogged, which settles the display mode, opens the window, starts input, sound and the game
 * objects in turn, and hands over to the menu. The mode travels in ScreenRect, BitDepth and the
 * two flags, which must be filled before the window opens and, apart from the depth, are saved
 * again at the end. Until the menu starts, AddProgressIcon redraws the splash with one more icon
 * after each stage, so the splash must stay loaded until the last icon.
 */
#include "platform/ProgramEntry.h"

#include "engine/GlobalObjects.h"
#include "platform/CDirectInput.h"
#include "platform/CDirectSound.h"
#include "platform/CWindow.h"
#include "platform/ErrorBox.h"
#include "platform/InstanceLock.h"
#include "platform/ResolutionPrefs.h"
#include "platform/SetupDialog.h"
#include "platform/SplashScreen.h"
#include "platform/Trace.h"

#include <SDL_opengl.h>

#include <cstring>

ScreenRectangle ScreenRect;
std::int32_t BitDepth = 0;
unsigned char FullscreenFlag = 0;
unsigned char UseDefaultResolution = 0;
std::int32_t g_ProgressX = 80;

namespace {
// Must match the starting value of g_ProgressX, because AddProgressIcon recognises the first icon
// by it. A 640 wide screen also starts its row at 80, but the first icon moves that on to 94 at
// once.
constexpr std::int32_t kNoIconYet = 80;
constexpr int kIconSpacing = 14;

ProgramEntry::DialogRunner g_dialogRunner = nullptr;

// The start-up picture's icons so far (the row is redrawn before every swap).
int g_iconCount = 0;

int FirstIconRight()
{
    return ScreenRect.width / 2 - 240 + kIconSpacing;
}

// One unit is one pixel with y upwards from the bottom edge, which the start-up picture relies on
// for its icon positions.
void SetPixelProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, ScreenRect.width, 0.0, ScreenRect.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The menu and game get 640 by 480 units whatever the window's size. Set only after the splash is
// released, since the icons are placed in real pixels.
void SetVirtualScreenProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 640.0, 0.0, 480.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Windows names its software renderer "GDI Generic". A null name counts as accelerated.
bool RendererLacksAcceleration(const char* renderer)
{
    return renderer && (std::strstr(renderer, "GDI") || std::strstr(renderer, "gdi"));
}

const char* GlString(GLenum name)
{
    // glGetString returns null on an error, and a null must not reach the %s log lines.
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

void ReadResolutionPrefs()
{
    ResolutionPrefsData prefs = ResolutionPrefs::Read();
    if (!prefs.found) {
        // Without saved preferences the dialog has to run, because ScreenRect has no size yet.
        // BitDepth is not among the preferences, so it stays 0 when the dialog is skipped.
        UseDefaultResolution = 0;
        return;
    }
    ScreenRect = {0, 0, prefs.width, prefs.height};
    FullscreenFlag = prefs.fullscreen;
    UseDefaultResolution = prefs.useDefault;
}

int RunDialog()
{
    DisplayModeChoice choice;
    int result = g_dialogRunner ? g_dialogRunner(choice) : SetupDialog::Run(choice);
    // Any other result leaves the globals as the preferences set them.
    if (result == SetupDialog::Accepted) {
        ScreenRect = {0, 0, choice.width, choice.height};
        BitDepth = choice.bitDepth;
        FullscreenFlag = choice.fullscreen;
        UseDefaultResolution = choice.useDefault;
    }
    return result;
}

// Everything between opening and closing the log; the caller's trace scope
// writes the entry and exit lines of "WinMain".
int RunLogged()
{
    ReadResolutionPrefs();

    if (UseDefaultResolution == 0) {
        int result = RunDialog();
        if (result == SetupDialog::CannotShow) {
            ReportError(ErrorBoxError, "Could Not Show Setup Dialog");
            ZX_LOG("Could Not Show Setup Dialog");
            return -1;
        }
        if (result != SetupDialog::Accepted) {
            ZX_LOG("User Cancled");
            return 0;
        }
    }

    if (!g_Window.Init(ScreenRect.width, ScreenRect.height, BitDepth, FullscreenFlag)) {
        ReportError(ErrorBoxError, "Could Not Show Window");
        ZX_LOG("Could Not Show Window");
        return -1;
    }

    ZX_LOG(" ");
    ZX_LOG("||===============================================||");
    ZX_LOGF("Booting at Width: %d", ScreenRect.width);
    ZX_LOGF("Booting at Height: %d", ScreenRect.height);

    // These strings exist only once the window has made its GL context current.
    const char* vendor = GlString(GL_VENDOR);
    const char* renderer = GlString(GL_RENDERER);
    const char* version = GlString(GL_VERSION);
    if (RendererLacksAcceleration(renderer)) {
        // The window stays open; its global object closes it at exit.
        ReportError(ErrorBoxError,
                    "The OpenGL render on your computer is not hardware accelerated.\n The game will not run.");
        ZX_LOG("No 3D Acclerator");
        return -1;
    }
    ZX_LOGF("OpenGL Video Card Supplier: %s", vendor);
    ZX_LOGF("Video Card: %s", renderer);
    ZX_LOGF("OpenGL Version: %s", version);
    ZX_LOG("||===============================================||");
    ZX_LOG(" ");

    for (int i = 0; i < 100; ++i)
        g_Window.PumpMessages();

    ZX_LOG("Prep To Draw Splash");
    SetPixelProjection();
    // One clear for each of the two buffers, so neither shows old contents.
    for (int i = 0; i < 2; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        g_Window.SwapBuffers();
    }

    LoadSplashScreens();
    DrawSplashScreen();
    DrawSplashScreen();
    AddProgressIcon();
    // The pixels are on the card now; the textures stay until the start-up
    // picture is no longer redrawn.
    for (auto& tile : SplashImages)
        tile.FreePixels();

    ZX_LOG("Prep to Start Input");
    if (!g_DirectInput.Init()) {
        ReportError(ErrorBoxError, "Could Not Initalise DirectInput");
        // The splash goes before the window here and on the later failure paths, because its
        // textures can be deleted only while the GL context exists.
        ReleaseSplashScreens();
        g_Window.Release();
        ZX_LOG("Could Not Initalise DirectInput");
        ZX_LOG(" ");
        return -1;
    }

    AddProgressIcon();
    ZX_LOG("Prep to Start Sound");
    if (!g_DirectSound.Init(2, 22250, 8)) {
        ReleaseSplashScreens();
        g_Window.Release();
        g_DirectInput.Release();
        ReportError(ErrorBoxError, "Could Not Initalise DirectSound");
        ZX_LOG("Coult Not Initalise DirectSound");
        return -1;
    }

    AddProgressIcon();
    ZX_LOG("Prep to Game Objects");
    if (!g_Globals.Init()) {
        // Release is called even though Init failed, so it has to cope with objects that are only
        // partly set up.
        g_Globals.Release();
        g_DirectInput.Release();
        g_DirectSound.Release();
        ReleaseSplashScreens();
        g_Window.Release();
        ReportError(ErrorBoxError, "Could Not Initalise Game Objects");
        ZX_LOG("Could Not Initalise Game Objects");
        return -1;
    }

    AddProgressIcon();
    ReleaseSplashScreens();
    SetVirtualScreenProjection();
    // Set only when every service is up, and cleared again just before the window is released.
    g_Window.SetStartupComplete(true);

    g_MenuEngine.GameInterfaceScreen();

    // Shut-down.
    g_Objects.savedGames.Save();
    // Scores and saved games are written while the game objects still exist, so this must stay
    // ahead of g_Globals.Release.
    for (auto& table : g_Objects.scoreFiles)
        table.Write();
    // A failed write is only logged; the run still returns 0.
    if (!ResolutionPrefs::Write(ScreenRect.width, ScreenRect.height, FullscreenFlag == 1,
                                UseDefaultResolution == 1))
        ZX_LOG("Could Not Save Reg Prefs");
    // Taken down in the reverse of the start order, with the window last.
    g_Globals.Release();
    g_DirectSound.Release();
    g_DirectInput.Release();
    g_Window.SetStartupComplete(false);
    g_Window.Release();
    ZX_LOG("Finished Program Normally");
    return 0;
}
} // namespace

void ProgramEntry::SetDialogRunner(DialogRunner runner)
{
    g_dialogRunner = runner;
}

int ProgramEntry::Run()
{
    // A second copy in the same game folder ends at once, before it touches the log.
    InstanceLock instance;
    if (!instance.Acquire())
        return -1;

    if (!g_LogFile.Open()) {
        ReportError(ErrorBoxError, "Could Not Start Logger");
        return -1;
    }
    int result;
    {
        // The inner block ends the trace before Close, so its exit line still reaches the open
        // log.
        ZX_TRACE("WinMain");
        result = RunLogged();
    }
    g_LogFile.Close();
    return result;
}

void ProgramEntry::DrawStartupPicture()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawSplashPicture();
    // The icons are plain white squares, so the splash's texturing and blending must be off.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    int c = ScreenRect.height / 2;
    glBegin(GL_QUADS);
    for (int i = 1; i <= g_iconCount; ++i) {
        // On a 640 by 480 screen icon 1 spans x 86 to 94 and icon 2 spans 100 to 108, both between
        // y 390 and 398.
        int x = FirstIconRight() - kIconSpacing + kIconSpacing * i;
        glVertex2i(x, c + 158);
        glVertex2i(x - 8, c + 158);
        glVertex2i(x - 8, c + 150);
        glVertex2i(x, c + 150);
    }
    glEnd();
}

void AddProgressIcon()
{
    ZX_TRACE("AddProgressIcon");
    // The first call starts the row: at width 640, 80 plus 14 gives 94, the same edge
    // FirstIconRight returns. The picture itself is drawn from g_iconCount, so both counters must
    // advance together.
    if (g_ProgressX == kNoIconYet) {
        g_ProgressX = ScreenRect.width / 2 - 240;
        g_iconCount = 0;
    }
    g_ProgressX += kIconSpacing;
    ++g_iconCount;
    // Both buffers get the whole picture, so it survives every swap of the start-up.
    for (int i = 0; i < 2; ++i) {
        ProgramEntry::DrawStartupPicture();
        glFlush();
        g_Window.SwapBuffers();
    }
    for (int i = 0; i < 5; ++i)
        g_Window.PumpMessages();
    ZX_LOGF("g_ProgressX = %d", g_ProgressX);
}

void NoteUserActivity()
{
    g_MenuEngine.ResetIdleTimer();
}
