#include "app/ProgramEntry.h"

#include "app/SetupDialog.h"
#include "app/StartupPicture.h"
#include "app/GlobalObjects.h"
#include "game/ResolutionPrefs.h"
#include "media/Draw2D.h"
#include "menus/CMenuEngine.h"
#include "platform/ErrorBox.h"
#include "platform/InstanceLock.h"
#include "platform/PlatformGlobals.h"
#include "platform/QuitSignal.h"
#include "platform/Trace.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {
ProgramEntry::DialogRunner g_dialogRunner = nullptr;

bool RendererLacksAcceleration(const std::string& renderer)
{
    return renderer.find("GDI") != std::string::npos || renderer.find("gdi") != std::string::npos;
}

// A stored mode that would skip the dialog must fit the desktop, or the
// window would open where no one can use it at every start: such a file
// counts as absent. (A mode the dialog replaces anyway needs no look.)
ResolutionPrefsData ReadUsableResolutionPrefs()
{
    ResolutionPrefsData prefs = ResolutionPrefs::Read(ResolutionPrefs::Limit{});
    if (!prefs.found || prefs.useDefault != 1)
        return prefs;
    int desktopWidth = 0, desktopHeight = 0;
    g_Window.QueryDesktopSize(desktopWidth, desktopHeight);
    if (ResolutionPrefs::Fits(prefs.width, prefs.height, ResolutionPrefs::LimitOf(desktopWidth, desktopHeight)))
        return prefs;
    ZX_LOGF("The remembered size %d x %d does not fit the desktop", prefs.width, prefs.height);
    // The dialog comes next, with video of its own.
    g_Window.StopVideo();
    return {};
}

void ReadResolutionPrefs(DisplayMode& mode)
{
    ResolutionPrefsData prefs = ReadUsableResolutionPrefs();
    if (!prefs.found) {
        mode.useDefaultResolution = 0;
        return;
    }
    mode.screenRect = {0, 0, prefs.width, prefs.height};
    mode.fullscreen = prefs.fullscreen;
    mode.useDefaultResolution = prefs.useDefault;
}

int RunDialog(DisplayMode& mode)
{
    DisplayModeChoice choice;
    int result = g_dialogRunner ? g_dialogRunner(choice) : SetupDialog::Run(choice);
    if (result == SetupDialog::Accepted) {
        mode.screenRect = {0, 0, choice.width, choice.height};
        mode.bitDepth = choice.bitDepth;
        mode.fullscreen = choice.fullscreen;
        mode.useDefaultResolution = choice.useDefault;
    }
    return result;
}

// Everything between opening and closing the log; the caller's trace scope
// writes the entry and exit lines of "WinMain".
int RunLogged()
{
    DisplayMode& mode = ProgramEntry::Display();
    ReadResolutionPrefs(mode);

    if (mode.useDefaultResolution == 0) {
        int result = RunDialog(mode);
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

    const ScreenRectangle& rect = mode.screenRect;
    if (!g_Window.Init(rect.width, rect.height, mode.bitDepth, mode.fullscreen)) {
        ReportError(ErrorBoxError, "Could Not Show Window");
        ZX_LOG("Could Not Show Window");
        return -1;
    }

    ZX_LOG(" ");
    ZX_LOG("||===============================================||");
    ZX_LOGF("Booting at Width: %d", rect.width);
    ZX_LOGF("Booting at Height: %d", rect.height);

    const CWindow::RendererInfo info = g_Window.GetRendererInfo();
    if (RendererLacksAcceleration(info.renderer)) {
        // The window stays open; its global object closes it at exit.
        ReportError(ErrorBoxError,
                    "The OpenGL render on your computer is not hardware accelerated.\n The game will not run.");
        ZX_LOG("No 3D Acclerator");
        return -1;
    }
    ZX_LOGF("OpenGL Video Card Supplier: %s", info.vendor.c_str());
    ZX_LOGF("Video Card: %s", info.renderer.c_str());
    ZX_LOGF("OpenGL Version: %s", info.version.c_str());
    ZX_LOG("||===============================================||");
    ZX_LOG(" ");

    for (int i = 0; i < 100; ++i)
        g_Window.PumpMessages();

    ZX_LOG("Prep To Draw Splash");
    // The game's renderer draws into the window's context from here on.
    Draw2D draw(g_Objects.renderer);
    draw.SetProjection(rect.width, rect.height);
    for (int i = 0; i < 2; ++i) {
        draw.Clear(0.0f, 0.0f, 0.0f, 0.0f);
        g_Window.SwapProgressFrame();
    }

    StartupPicture picture(g_Objects.renderer);
    picture.SetModeSize(rect.width, rect.height);
    SplashScreen& splash = picture.Splash();
    splash.Load();
    picture.ShowSplash();
    picture.ShowSplash();
    picture.AddProgressIcon();
    // The pixels are on the card now; the textures stay until the start-up
    // picture is no longer redrawn.
    splash.FreePixels();

    ZX_LOG("Prep to Start Input");
    if (!g_DirectInput.Init()) {
        ReportError(ErrorBoxError, "Could Not Initalise DirectInput");
        splash.Release();
        g_Window.Release();
        ZX_LOG("Could Not Initalise DirectInput");
        ZX_LOG(" ");
        return -1;
    }

    picture.AddProgressIcon();
    ZX_LOG("Prep to Start Sound");
    if (!g_DirectSound.Init(2, 22250, 8)) {
        splash.Release();
        g_Window.Release();
        g_DirectInput.Release();
        ReportError(ErrorBoxError, "Could Not Initalise DirectSound");
        ZX_LOG("Coult Not Initalise DirectSound");
        return -1;
    }

    picture.AddProgressIcon();
    ZX_LOG("Prep to Game Objects");
    g_Globals.SetMenuObjects(&g_MenuObjects);
    g_Globals.SetProgressReporter([&picture] { picture.AddProgressIcon(); });
    const bool started = g_Globals.Init();
    g_Globals.SetProgressReporter(nullptr);
    if (!started) {
        g_Globals.Release();
        g_Globals.SetMenuObjects(nullptr);
        g_DirectInput.Release();
        g_DirectSound.Release();
        splash.Release();
        g_Window.Release();
        ReportError(ErrorBoxError, "Could Not Initalise Game Objects");
        ZX_LOG("Could Not Initalise Game Objects");
        return -1;
    }

    picture.AddProgressIcon();
    splash.Release();
    draw.SetProjection(640.0, 480.0);
    g_GameEngine.SetScreens(&g_MenuEngine.GetGameScreens());
    g_Window.SetEventHandler(&ProgramEntry::HandleWindowEvent);
    g_Window.SetStartupComplete(true);

    g_MenuEngine.SetUseDefaultResolution(mode.useDefaultResolution);
    g_MenuEngine.GameInterfaceScreen();
    mode.useDefaultResolution = g_MenuEngine.GetUseDefaultResolution();

    // Shut-down.
    g_Globals.SaveAtExit();
    if (!ResolutionPrefs::Write(rect.width, rect.height, mode.fullscreen == 1, mode.useDefaultResolution == 1))
        ZX_LOG("Could Not Save Reg Prefs");
    g_Window.SetEventHandler(nullptr);
    g_GameEngine.SetScreens(nullptr);
    g_Globals.Release();
    g_Globals.SetMenuObjects(nullptr);
    g_DirectSound.Release();
    g_DirectInput.Release();
    g_Window.SetStartupComplete(false);
    g_Window.Release();
    ZX_LOG("Finished Program Normally");
    return 0;
}
} // namespace

DisplayMode& ProgramEntry::Display()
{
    static DisplayMode mode;
    return mode;
}

void ProgramEntry::SetDialogRunner(DialogRunner runner)
{
    g_dialogRunner = runner;
}

ProgramEntry::DialogRunner ProgramEntry::GetDialogRunner()
{
    return g_dialogRunner;
}

void ProgramEntry::HandleWindowEvent(const WindowEvent& event)
{
    switch (event.type) {
    case WindowEvent::Type::MouseMove:
        g_MenuEngine.OnMouseMove(event.packedPosition);
        break;
    case WindowEvent::Type::Expose:
        if (g_MenuEngine.IsInMenu()) {
            g_MenuEngine.DrawScreen();
        } else if (g_GameEngine.IsGameInProgress()) {
            // The static frame into every buffer the swap chain may hold, then
            // the world once.
            for (int i = 0; i < 4; ++i)
                g_GameEngine.DrawGameScreenFrame();
            g_GameEngine.RenderFrame();
        }
        break;
    default:
        break;
    }
}

int ProgramEntry::Run()
{
    // SIGTERM, SIGINT and SIGHUP end the program through its quit, whatever is
    // up; a SIGINT or SIGHUP ignored at start stays ignored.
    QuitSignal::Install();
    // A second copy in the same game folder ends at once, before it touches the
    // log, and shows no box: the terminal, where there is one, says why.
    InstanceLock instance;
    if (!instance.Acquire()) {
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder))
            std::strcpy(folder, ".");
        std::fprintf(stderr, "%s: another copy is already running in this game folder (%s)\n", kProgramTitle,
                     folder);
        return -1;
    }

    if (!g_LogFile.Open()) {
        ReportError(ErrorBoxError, "Could Not Start Logger");
        return -1;
    }
    int result;
    {
        ZX_TRACE("WinMain");
        // A lock that could not be taken was no reason to stop: the log says why.
        if (instance.WhyUnlocked()[0] != '\0')
            ZX_LOG(instance.WhyUnlocked());
        result = RunLogged();
    }
    g_LogFile.Close();
    return result;
}
