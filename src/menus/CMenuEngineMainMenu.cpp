// The main menu: the title characters over the sky, a greeting on its dates,
// four main buttons and the Options and Settings sub-menus beside them. Every
// other screen, a game and the idle demonstration start from here.
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/Journal.h"
#include "media/Draw2D.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/AsyncInput.h"
#include "platform/Trace.h"

#include <ctime>

namespace {

struct ButtonRow {
    const char* label;
    std::int32_t left, right, top, bottom;
};

// Buttons 0..3 are always shown, 4..7 with Options open, 8..11 with Settings.
constexpr ButtonRow kMainButtons[12] = {
    {"Play", 40, 132, 280, 312},         {"Options...", 40, 132, 320, 352},
    {"Credits", 40, 132, 360, 392},      {"Quit", 40, 132, 400, 432},
    {"Settings...", 156, 248, 320, 352}, {"Top Aces", 156, 248, 360, 392},
    {"Load Game", 156, 248, 400, 432},   {"Help!", 156, 248, 440, 472},
    {"General", 280, 372, 320, 352},     {"Audio", 280, 372, 360, 392},
    {"Keyboard", 280, 372, 400, 432},    {"Devices", 280, 372, 440, 472},
};
enum MainButton : int {
    Play, Options, Credits, Quit, Settings, TopAces, LoadGame, Help, GeneralDoor, Audio, Keyboard, Devices
};

struct GreetingRow {
    int month, day; // month 0: a row that greets nobody
    const char* text;
};
constexpr GreetingRow kGreetings[CMenuEngine::kGreetingCount] = {
    {1, 1, "Happy New Year's Day !"},
    {2, 14, "Happy Valentine's Day !"},
    {7, 4, "Happy Independence Day !"},
    {7, 14, "Happy Bastille Day !"},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {10, 31, "Happy Halloween!"},
    {11, 5, "Happy Guy Fawkes' Day !"},
    {12, 25, "Merry Christmas !"},
    {12, 26, "Happy Boxing Day !"},
};

constexpr std::uint8_t kLeftControl = 0x1D;
constexpr std::uint8_t kRightControl = 0x9D;
constexpr int kIdleSeconds = 60;

bool ControlHeldWith(char letter)
{
    const bool control = AsyncInput::IsKeyDown(kLeftControl) || AsyncInput::IsKeyDown(kRightControl);
    return control && AsyncInput::IsCharacterKeyDown(letter);
}

void LayOut(MenuButton& button, const ButtonRow& row)
{
    button.SetKind(MenuButtonPush);
    button.SetRect(row.left, row.right, row.top, row.bottom);
    button.SetLabel(row.label);
}

// A picture drawn at (x, y) unblended that reaches past every edge of the
// 640 x 480 screen: what was drawn there before it no longer shows.
bool CoversTheScreen(const SpriteImage& picture, double x, double y)
{
    return picture.IsValid() && picture.IsOpaque() && picture.GetTextureName() != 0 &&
           x - picture.GetScaledHalfWidth() <= 0.0 && x + picture.GetScaledHalfWidth() >= 640.0 &&
           y - picture.GetScaledHalfHeight() <= 0.0 && y + picture.GetScaledHalfHeight() >= 480.0;
}

} // namespace

int CMenuEngine::NextClick(std::initializer_list<int> buttons)
{
    while (m_running == 1) {
        PumpOne();
        m_objects.music.Update();
        DrawScreen();
        for (int i : buttons) {
            MenuButton& b = m_buttons[static_cast<std::size_t>(i)];
            if (b.IsClicked()) {
                b.ClearClick();
                return i;
            }
        }
    }
    return -1;
}

void CMenuEngine::LayOutPushButton(int index, const char* label, std::int32_t left, std::int32_t right)
{
    MenuButton& b = m_buttons[static_cast<std::size_t>(index)];
    b.SetKind(MenuButtonPush);
    b.SetRect(left, right, 440, 472);
    b.SetLabel(label);
}

void CMenuEngine::UpdateGreetingFlags()
{
    int month = 0, day = 0;
    if (m_dateSource) {
        m_dateSource(month, day);
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local)) {
            month = local.tm_mon + 1;
            day = local.tm_mday;
        }
    }
    // A flag once set stays set for the run: Christmas still shows on Boxing Day.
    for (int i = 0; i < kGreetingCount; ++i)
        if (kGreetings[i].month != 0 && kGreetings[i].month == month && kGreetings[i].day == day)
            m_greetingFlags[static_cast<std::size_t>(i)] = 1;
}

const char* CMenuEngine::GetGreeting() const
{
    for (int i = 0; i < kGreetingCount; ++i)
        if (m_greetingFlags[static_cast<std::size_t>(i)] != 0)
            return kGreetings[i].text;
    return nullptr;
}

void CMenuEngine::SetUpGameInterfaceScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenGameInterface;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    UpdateGreetingFlags();
    m_mainMenu = MainMenuState{};
    for (int i = Play; i <= Quit; ++i)
        LayOut(m_buttons[static_cast<std::size_t>(i)], kMainButtons[i]);
    m_buttons[Play].MakeDefault();
    m_buttons[Quit].MakeCancel();
    FeedMouse();
}

void CMenuEngine::OpenOptionsMenu()
{
    ResetButtons(Settings);
    for (int i = Settings; i <= Help; ++i)
        LayOut(m_buttons[static_cast<std::size_t>(i)], kMainButtons[i]);
    m_mainMenu.optionsMenuOpen = 1;
    m_mainMenu.settingsMenuOpen = 0;
    FeedMouse();
}

void CMenuEngine::CloseOptionsMenu()
{
    ResetButtons(Settings);
    m_mainMenu.optionsMenuOpen = 0;
    m_mainMenu.settingsMenuOpen = 0;
}

void CMenuEngine::OpenSettingsMenu()
{
    ResetButtons(GeneralDoor);
    for (int i = GeneralDoor; i <= Devices; ++i)
        LayOut(m_buttons[static_cast<std::size_t>(i)], kMainButtons[i]);
    // Nothing reads the controller on the title: a pad plugged in or pulled
    // out since the last look counts before "Devices" is offered.
    g_DirectInput.Acquire();
    if (g_DirectInput.GetJoystickDevice() == nullptr)
        m_buttons[Devices].Disable();
    m_mainMenu.settingsMenuOpen = 1;
    FeedMouse();
}

void CMenuEngine::CloseSettingsMenu()
{
    ResetButtons(GeneralDoor);
    m_mainMenu.settingsMenuOpen = 0;
}

void CMenuEngine::ReenterGameInterface()
{
    SetUpGameInterfaceScreen();
    m_menuObjects.titleCharacters.Rotate();
    if (m_running == 1)
        FadeIn();
}

void CMenuEngine::RunNestedScreen(void (CMenuEngine::*screen)())
{
    FadeOut();
    (this->*screen)();
    ReenterGameInterface();
}

void CMenuEngine::PlayLiveGame()
{
    m_inMenu = 0;
    m_gameEngine.BeginGame(true);
    if (g_Window.QuitReceived())
        m_running = 0;
    m_objects.music.FadeOut();
    m_objects.music.StartPlayingSong(0);
}

void CMenuEngine::RunDemonstration()
{
    // Without a recorded level there is nothing to show: the clock starts
    // again rather than fading out and straight back in every minute.
    if (Journal::ExistingRecordings().empty()) {
        ResetIdleTimer();
        return;
    }
    FadeOut();
    // Out of the menu while it plays: a repaint then draws the game's frame,
    // not the menu's, which would run the frame clock and the controls.
    m_inMenu = 0;
    m_gameEngine.BeginGame(false);
    if (g_Window.QuitReceived())
        m_running = 0;
    SetUpGameInterfaceScreen();
    m_objects.music.StartPlayingSong(0);
    m_menuObjects.titleCharacters.Rotate();
    if (m_running == 1)
        FadeIn();
    ResetIdleTimer();
}

bool CMenuEngine::GameInterfaceScreen()
{
    ZX_TRACE("CMenuEngine::GameInterfaceScreen");
    m_inMenu = 1;
    ResetIdleTimer();
    SetUpGameInterfaceScreen();
    FadeIn();
    GameObjects& o = m_objects;
    auto clicked = [this](int i) {
        MenuButton& b = m_buttons[static_cast<std::size_t>(i)];
        if (!b.IsClicked())
            return false;
        b.ClearClick();
        return true;
    };
    while (m_running == 1) {
        PumpOne();
        o.music.Update();
        DrawScreen();

        if (clicked(Play)) {
            FadeOut();
            o.music.FadeOut();
            if (ControlHeldWith('A'))
                StartingLevelScreen();
            PlayLiveGame();
            ReenterGameInterface();
            m_inMenu = 1;
            // A game is no idleness: the demonstration waits a full minute again.
            ResetIdleTimer();
        }
        if (clicked(Options)) {
            m_menuObjects.titleCharacters.Rotate();
            if (m_mainMenu.optionsMenuOpen == 1)
                CloseOptionsMenu();
            else
                OpenOptionsMenu();
        }
        if (clicked(Credits))
            RunNestedScreen(&CMenuEngine::CreditsScreen);
        if (clicked(Quit))
            break;
        if (clicked(Settings)) {
            m_menuObjects.titleCharacters.Rotate();
            if (m_mainMenu.settingsMenuOpen == 1)
                CloseSettingsMenu();
            else
                OpenSettingsMenu();
        }
        if (clicked(TopAces))
            RunNestedScreen(&CMenuEngine::HighScoreScreen);
        if (clicked(LoadGame)) {
            FadeOut();
            // A saved game handed over is played from its record.
            if (LoadGameScreen()) {
                PlayLiveGame();
                ResetIdleTimer();
            }
            ReenterGameInterface();
            m_inMenu = 1;
        }
        if (clicked(Help))
            RunNestedScreen(&CMenuEngine::HelpScreen);
        if (clicked(GeneralDoor))
            RunNestedScreen(&CMenuEngine::GeneralScreen);
        if (clicked(Audio))
            RunNestedScreen(&CMenuEngine::VolumesScreen);
        if (clicked(Keyboard))
            RunNestedScreen(&CMenuEngine::KeyboardConfig);
        if (clicked(Devices))
            RunNestedScreen(&CMenuEngine::DeviceConfig);

        if (m_running == 1 && IdleSeconds() > kIdleSeconds)
            RunDemonstration();
        if (m_running == 1 && m_gameCompletedRequest == 1) {
            RunNestedScreen(&CMenuEngine::BaronDefeatedScreen);
            m_gameCompletedRequest = 0;
        }
        if (m_running == 1 && ControlHeldWith('C'))
            RunNestedScreen(&CMenuEngine::CheatsScreen);
    }
    if (m_running == 1)
        FadeOut();
    m_inMenu = 0;
    ZX_LOG("Exiting Menu Look Without Error");
    return true;
}

void CMenuEngine::DrawGameInterfaceScreen()
{
    g_VideoTimer.Update();
    GameObjects& o = m_objects;
    const char* outerSection = m_draw.BeginPixelSection("menu gradient");
    // The sky picture is opaque and larger than the screen: every pixel of
    // the gradient would be painted over, so it is not drawn at all.
    DrawGradient(true, CoversTheScreen(o.assets.skyGradientImage, 320.0, 240.0));
    m_draw.BeginPixelSection("menu sky picture");
    o.assets.skyGradientImage.Draw(320.0, 240.0, 0.0);
    m_draw.BeginPixelSection("menu frame");
    if (const char* greeting = GetGreeting())
        o.textRenderer.DrawString(greeting, 1, 320.0, 460.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    if (m_mainMenu.optionsMenuOpen || m_mainMenu.settingsMenuOpen) {
        m_draw.SetAlphaBlending();
        m_draw.SetTexturing(false);
        m_draw.SetColour(0.1f, 0.2f, 0.3f, 0.5f);
        if (m_mainMenu.optionsMenuOpen) {
            m_draw.FillRect(130.0, 142.0, 148.0, 144.0);
            m_draw.FillRect(148.0, 0.0, 256.0, 168.0);
        }
        if (m_mainMenu.settingsMenuOpen) {
            m_draw.FillRect(256.0, 142.0, 272.0, 144.0);
            m_draw.FillRect(272.0, 0.0, 380.0, 168.0);
        }
        m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        m_draw.SetTexturing(true);
    }
    m_menuObjects.flyingTexts.Update();
    m_draw.BeginPixelSection("flying texts");
    m_menuObjects.flyingTexts.Draw();
    m_menuObjects.titleCharacters.Update();
    m_draw.BeginPixelSection("title characters");
    m_menuObjects.titleCharacters.Draw();
    m_draw.BeginPixelSection("menu controls");
    UpdateControls();
    m_menuObjects.flyingSprites.Update();
    m_draw.BeginPixelSection("flying sprites");
    m_menuObjects.flyingSprites.Draw();
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
    m_draw.BeginPixelSection(outerSection);
}
