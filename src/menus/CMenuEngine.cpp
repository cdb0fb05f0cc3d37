/*
 * Runs what the menu screens have in common: the frame, the black fades, mouse and control input,
 * the animated sky-and-sea background and the idle clock. DrawScreen looks up the routine for
 * m_screenType in a table, runs it, lays a fade over the result and swaps buffers; FadeIn and
 * FadeOut just call it until the fade flag drops. Controls reach the mouse, sounds, text and idle
 * clock through m_services, which is half filled by the constructor and completed by BindServices.
 * EnterScreen belongs before a screen's first UpdateControls, so that old presses are gone.
 * SeedBackground belongs before the first AnimateBackground, which both moves and draws the
 * scenery.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/InputBindings.h"
#include "game/SoundNumbers.h"
#include "media/Draw2D.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/AsyncInput.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"

#include <cmath>

namespace {
// One turn in radians; adding or taking it leaves the picture unchanged but not the angle the bank
// spring works from.
constexpr double kFullTurn = 6.283185307;
// Fade alpha per second: at 0.02 s a frame the step is 0.03, so a whole fade takes about two
// thirds of a second.
constexpr double kFadeRate = 1.5;

using Depths = CMenuEngine::MenuBackgroundDepths;

// Every drawing y is 480 - layout y; the screens lay out in the layout space.
const CMenuEngine::DrawRoutine kDrawRoutines[CMenuEngine::kScreenTypeCount] = {
    &CMenuEngine::DrawGameInterfaceScreen, // 0 main menu
    &CMenuEngine::DrawMissionBriefingScreen, // 1 mission briefing
    &CMenuEngine::DrawPauseScreen,         // 2 pause
    &CMenuEngine::DrawBonusScreen,         // 3 bonus
    &CMenuEngine::DrawCreditsScreen,       // 4 credits
    &CMenuEngine::DrawGameOverScreen,      // 5 game over
    &CMenuEngine::DrawNameEntryScreen,     // 6 name entry
    &CMenuEngine::DrawHighScoreScreen,     // 7 high scores
    &CMenuEngine::DrawStartingLevelScreen, // 8 starting level
    &CMenuEngine::DrawBaronDefeatedScreen, // 9 Baron defeated
    &CMenuEngine::DrawLoadGameScreen,      // 10 load game
    &CMenuEngine::DrawSaveGameScreen,      // 11 save game
    &CMenuEngine::DrawCheatsScreen,        // 12 cheats
    &CMenuEngine::DrawHelpScreen,          // 13 help
    &CMenuEngine::DrawGeneralScreen,       // 14 general settings
    &CMenuEngine::DrawVolumesScreen,       // 15 volumes
    &CMenuEngine::DrawKeyboardConfig,      // 16 keyboard
    &CMenuEngine::DrawDeviceConfig,        // 17 devices
};
} // namespace

// With PerspectiveOffset this gives v = offset / depth + scale, a height that is 0 at kFar and
// kHeightScale at kNear. At kFar the two terms cancel; at kNear they leave kHeightScale x (kNear -
// kFar) / (kNear - kFar). Changing one constant without the other moves items off the horizon.
const double CMenuEngine::PerspectiveScale =
    Depths::kHeightScale * Depths::kNear / (Depths::kNear - Depths::kFar);
const double CMenuEngine::PerspectiveOffset =
    -Depths::kHeightScale * Depths::kNear * Depths::kFar / (Depths::kNear - Depths::kFar);

// Stores pointers to its own member and callbacks that capture this, so the object must stay at
// one address while m_services or m_gameScreens are in use. Text, sounds and control images are
// left to BindServices.
CMenuEngine::CMenuEngine(GameObjects& objects, MenuObjects& menuObjects, CGlobals& globals, CGameEngine& gameEngine)
    : m_objects(objects), m_draw(objects.renderer), m_menuObjects(menuObjects), m_globals(globals), m_gameEngine(gameEngine)
{
    m_services.renderer = &objects.renderer;
    m_services.lastActivityTime = &m_lastActivityTime;
    m_gameScreens.missionBriefing = [this] { return MissionBriefingScreen(); };
    m_gameScreens.pause = [this] { return PauseScreen(); };
    m_gameScreens.bonus = [this] { BonusScreen(); };
    m_gameScreens.baronDefeated = [this] { BaronDefeatedScreen(); };
    m_gameScreens.gameOver = [this] { GameOverScreen(); };
    m_gameScreens.nameEntry = [this] { return NameEntryScreen(); };
    m_gameScreens.highScore = [this] { HighScoreScreen(); };
    m_gameScreens.leaveMenu = [this] { LeaveMenu(); };
}

// The screen type is the table index, so the table's order must match the screen numbers. A number
// outside the table gives null, and DrawScreen then draws no screen but still does the fade and
// the swap.
CMenuEngine::DrawRoutine CMenuEngine::GetDrawRoutine(std::int32_t screenType)
{
    if (screenType < 0 || screenType >= kScreenTypeCount)
        return nullptr;
    return kDrawRoutines[screenType];
}

// Safe to repeat: EnterScreen runs it for each screen set up, so a sound list assigned since the
// last one is picked up, and DrawScreen runs it when no screen has done so yet.
void CMenuEngine::BindServices()
{
    // The game objects are bound when a screen first needs them: the main
    // sound list is only known once the sounds are loaded.
    m_services.controlImages = m_objects.assets.controlImages.data();
    m_services.text = &m_objects.textRenderer;
    m_services.sounds = &m_objects.mainSounds;
    m_services.soundList = m_objects.mainSoundList;
    m_servicesBound = true;
}

void CMenuEngine::EnterScreen()
{
    // A press the window latched before this screen was set up (in the game,
    // or on the screen before) is none of this screen's controls' business.
    g_Window.TakeMousePress();
    AsyncInput::ClearKeyPresses();
    m_inMenu = 1;
    BindServices();
    g_VideoTimer.Init(VideoTimer::RealTime);
}

// Resets the unbroken run of active buttons starting at from; a negative from counts as 0. Active
// buttons must sit together at the front of the array, because this loop, FeedMouse and
// UpdateControls stop at the first inactive one.
void CMenuEngine::ResetButtons(int from)
{
    for (int i = from < 0 ? 0 : from; i < kButtonCount; ++i) {
        MenuButton& b = m_buttons[static_cast<std::size_t>(i)];
        if (!b.IsActive())
            break;
        b.Reset();
    }
}

// False means the quit message came and m_running is now 0, so the caller's loop should end. The
// log line is written only if the menus were still running, not on repeated quits.
bool CMenuEngine::PumpOne()
{
    if (g_Window.PumpMessages() == CWindow::QuitMessage) {
        if (m_running == 1)
            ZX_LOG("WM_QUIT MESSAGE");
        m_running = 0;
        return false;
    }
    return true;
}

// ---- the frame ----

void CMenuEngine::DrawScreen()
{
    // Covers a frame drawn before any EnterScreen, for example by a fade.
    if (!m_servicesBound)
        BindServices();
    // The section that was current is kept and put back after the fade, so the caller's section
    // survives this frame.
    const char* outerSection = m_draw.BeginPixelSection("menu frame");
    if (DrawRoutine routine = GetDrawRoutine(m_screenType))
        (this->*routine)();
    const float step = static_cast<float>(kFadeRate * g_VideoTimer.GetFrameTime());
    bool overlay = false;
    // Fading in is tested first, so a fade out works only with m_fadingIn cleared. The pass that
    // finds alpha at or below 0 ends the fade in and draws no overlay.
    if (m_fadingIn == 1) {
        m_draw.SetAlphaBlending();
        if (m_fadeAlpha > 0.0f) {
            m_fadeAlpha -= step;
            overlay = true;
        } else {
            m_fadingIn = 0;
            m_fadeAlpha = 0.0f;
        }
    } else if (m_fadingOut == 1) {
        m_draw.SetAlphaBlending();
        // The ending pass still draws the overlay, at exactly 1, so the last frame of a fade out
        // is fully black. Alpha is tested before it is stepped: 0.99 becomes 1.02 in this frame
        // and is set to 1 in the next.
        if (m_fadeAlpha >= 1.0f) {
            m_fadingOut = 0;
            m_fadeAlpha = 1.0f;
        } else {
            m_fadeAlpha += step;
        }
        overlay = true;
    }
    if (overlay) {
        m_draw.BeginPixelSection("menu fade");
        m_draw.SetTexturing(false);
        m_draw.SetColour(0.0f, 0.0f, 0.0f, m_fadeAlpha);
        m_draw.FillRect(0.0, 0.0, 640.0, 480.0);
        // The colour goes back to white so that later images are not tinted by the overlay's
        // black.
        m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (m_fadingIn == 1 || m_fadingOut == 1 || overlay)
        m_draw.SetBlending(false);
    m_draw.BeginPixelSection(outerSection);
    m_draw.Flush();
    g_Window.SwapBuffers();
    // Runs after the swap, when the finished frame is already on screen.
    if (m_frameHook)
        m_frameHook();
}

// Blocks until the fade is over. DrawScreen clearing the flag is the only way out, so the frame
// time must be above 0 for alpha to move; music is updated here because the caller's own loop is
// held up meanwhile.
void CMenuEngine::FadeIn()
{
    m_fadingIn = 1;
    m_fadingOut = 0;
    m_fadeAlpha = 1.0f;
    while (m_fadingIn != 0) {
        m_objects.music.Update();
        DrawScreen();
    }
}

// Same loop as FadeIn, with alpha rising from 0. m_fadingIn has to be cleared first, or DrawScreen
// would take the other branch and m_fadingOut would never drop.
void CMenuEngine::FadeOut()
{
    m_services.PlaySound(Sound::MenuFadeOut);
    m_fadingIn = 0;
    m_fadingOut = 1;
    m_fadeAlpha = 0.0f;
    while (m_fadingOut != 0) {
        m_objects.music.Update();
        DrawScreen();
    }
}

// The low 16 bits hold x and the high 16 bits y, both signed, so a position left of or above the
// view stays negative. It is scaled to the 640 x 480 layout: in a 1280 x 960 window, (640, 240)
// becomes (320, 120).
void CMenuEngine::OnMouseMove(std::int32_t packedPosition)
{
    const auto bits = static_cast<std::uint32_t>(packedPosition);
    const auto x = static_cast<std::int16_t>(bits & 0xFFFFu);
    const auto y = static_cast<std::int16_t>((bits >> 16) & 0xFFFFu);
    // The view keeps at least one pixel each way.
    const int width = g_Window.GetWidth() > 0 ? g_Window.GetWidth() : 1;
    const int height = g_Window.GetHeight() > 0 ? g_Window.GetHeight() : 1;
    const float sx = 640.0f / static_cast<float>(width);
    const float sy = 480.0f / static_cast<float>(height);
    m_mouseX = static_cast<std::int16_t>(static_cast<float>(x) * sx);
    m_mouseY = static_cast<std::int16_t>(static_cast<float>(y) * sy);
    FeedMouse();
}

// Hands the stored layout position to the buttons and to the current screen's own controls. It
// uses no new input, so it can also be called after a screen has set up its controls, to tell them
// where the mouse already is.
void CMenuEngine::FeedMouse()
{
    // Going through 16 unsigned bits keeps a negative x out of y's half: x = -1, y = 5 packs to
    // 0x0005FFFF, where plain sign extension would have set the upper bits too.
    const auto packed = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(m_mouseY)) << 16) |
                                                  static_cast<std::uint32_t>(static_cast<std::uint16_t>(m_mouseX)));
    for (MenuButton& b : m_buttons) {
        if (!b.IsActive())
            break;
        b.SetMousePos(packed);
    }
    switch (m_screenType) {
    case ScreenLoadGame:
    case ScreenSaveGame:
        m_listBox.SetMousePos(packed);
        break;
    case ScreenKeyboardConfig:
        for (MenuKeySlot& slot : m_keySlots)
            slot.SetMousePos(packed);
        break;
    case ScreenDeviceConfig:
        for (MenuJoystickSlot& slot : m_padSlots)
            slot.SetMousePos(packed);
        break;
    default:
        break;
    }
}

// One input and drawing pass for the current screen's controls. Each is updated just before it is
// drawn, so it shows this frame's state, and controls handled later are drawn over earlier ones.
void CMenuEngine::UpdateControls()
{
    // The controls read the mouse buttons as they stand now; a press the
    // window saw since the last frame counts as down for this one even when
    // the button is up again, so a click quicker than a frame is not lost.
    m_services.SetPressThisFrame(g_Window.TakeMousePress());
    // The same for the keys: one pressed and released since the last frame
    // counts as down for this one. A press of Return or Escape is a frame of
    // its own: the default and cancel buttons take it once the letters typed
    // before it are in the text field and the screen has enabled its buttons
    // from that text, and no letter typed after it reaches the field first.
    AsyncInput::TakeKeyPresses(MenuButton::kScreenKeys);
    for (MenuButton& b : m_buttons) {
        if (!b.IsActive())
            break;
        b.Update(m_services);
        b.Draw(m_services);
    }
    switch (m_screenType) {
    case ScreenKeyboardConfig:
        for (MenuKeySlot& slot : m_keySlots) {
            slot.Update(m_services);
            slot.Draw(m_services);
        }
        break;
    case ScreenDeviceConfig:
        for (MenuJoystickSlot& slot : m_padSlots) {
            slot.Update(m_services);
            slot.Draw(m_services);
        }
        break;
    case ScreenLoadGame:
    case ScreenSaveGame:
        m_listBox.Update(m_services);
        m_listBox.Draw(m_services);
        break;
    default:
        break;
    }
    // The text field comes after the buttons and the list box, so a letter it takes in this pass
    // can affect the buttons in the next pass at the earliest.
    if (m_screenType == ScreenNameEntry || m_screenType == ScreenSaveGame || m_screenType == ScreenCheats) {
        m_textField.Update(m_services);
        m_textField.Draw(m_services);
    }
    // The latched press counts for this pass only; left set, it would still read as down for a
    // control updated outside this method.
    m_services.SetPressThisFrame(false);
}

// ---- the background ----

void CMenuEngine::ScatterItem(BackgroundItem& item)
{
    item.nearLimit = g_Random.RandomUpToOwn(1.0);
    const int bit = g_Random.RandomBit();
    if (bit == 0) {
        item.isWave = 1;
    } else {
        item.isWave = 0;
        item.cloudImage = g_Random.RandomBelowOwn(16);
    }
}

// Spreads the items over the whole depth range at once, so the scene is full from the first frame
// instead of filling up from the horizon.
void CMenuEngine::SeedBackground()
{
    for (BackgroundItem& item : m_backgroundItems) {
        item.x = g_Random.RandomRangeOwn(-5000.0, 5000.0);
        item.depth = g_Random.RandomRangeOwn(1.0, 20.0);
        ScatterItem(item);
    }
    const double now = VideoTimer::GetTime();
    // Stamps lie 5 s ahead and the lock-outs last 10 s, so neither large manoeuvre comes in the
    // first 15 s: seeded at 100, the stamps are 105 and the first is allowed from 115.
    m_lastWideSwingTime = now + 5.0;
    m_lastFullTurnTime = now + 5.0;
}

// Restarts an item at the far end. The lateral range is twice the seeding's, since x is divided by
// the depth and far items crowd towards the middle.
void CMenuEngine::RebornItem(BackgroundItem& item)
{
    item.x = g_Random.RandomRangeOwn(-10000.0, 10000.0);
    item.depth = Depths::kFar;
    ScatterItem(item);
}

// Moves the horizon and items by the frame time, then draws them; once m_running is 0 it does
// neither. The height and the bank are damped springs drawn to random targets that change every
// few seconds.
void CMenuEngine::AnimateBackground()
{
    if (m_running == 0)
        return;
    BackgroundSwing& s = m_swing;
    const double now = g_VideoTimer.GetCurrentTime();
    const double dt = g_VideoTimer.GetFrameTime();

    if (now > s.nextOffsetChange) {
        s.targetOffset = g_Random.RandomRangeOwn(-100.0, 100.0);
        const double wait = g_Random.RandomRangeOwn(2.0, 5.0);
        s.nextOffsetChange = now + wait;
    }
    // The speed is updated before the position, and damping is weak enough to overshoot and
    // settle. With offset and speed 0, target 100 and dt 0.02, the speed becomes 2 and the offset
    // 0.04.
    s.offsetSpeed += dt * ((s.targetOffset - s.offset) - 0.8 * s.offsetSpeed);
    s.offset += dt * s.offsetSpeed;

    if (now > s.nextBankChange) {
        int choice = g_Random.RandomBelowThreeOwn();
        // The raw clock stamps the lock-outs, as the seeding does.
        const double clock = VideoTimer::GetTime();
        // A choice still locked out turns into choice 2, the ordinary change of bank.
        if (choice == 0 && clock - m_lastWideSwingTime < 10.0)
            choice = 2;
        if (choice == 1 && clock - m_lastFullTurnTime < 10.0)
            choice = 2;
        // A wide swing: the target may lie up to 200 degrees either way, past upside down.
        if (choice == 0) {
            s.targetBank = g_Random.RandomRangeOwn(-3.490658504, 3.490658504);
            const double wait = g_Random.RandomRangeOwn(3.0, 4.0);
            s.nextBankChange = now + wait;
            m_lastWideSwingTime = clock;
        } else if (choice == 1) {
            const double sign = g_Random.RandomSignOwn();
            // Shifting the angle by a turn looks the same on screen but leaves the spring a long
            // way to go. From -0.2 with sign +1 the angle is 6.083, and it rolls back almost a
            // full turn to a target within 30 degrees of level.
            s.bankAngle += sign * kFullTurn;
            s.targetBank = g_Random.RandomRangeOwn(-0.5235987756, 0.5235987756);
            const double wait = g_Random.RandomRangeOwn(3.0, 4.0);
            s.nextBankChange = now + wait;
            // A target steeper than 60 degrees is followed by one within 25 degrees of level, so
            // the view does not stay tipped over; otherwise the next may reach 90 degrees.
            m_lastFullTurnTime = clock;
        } else if (s.targetBank > 1.0471975512 || s.targetBank < -1.0471975512) {
            s.targetBank = g_Random.RandomRangeOwn(-0.436332313, 0.436332313);
            const double wait = g_Random.RandomRangeOwn(2.0, 5.0);
            s.nextBankChange = now + wait;
        } else {
            s.targetBank = g_Random.RandomRangeOwn(-1.5707963268, 1.5707963268);
            const double wait = g_Random.RandomRangeOwn(1.0, 4.0);
            s.nextBankChange = now + wait;
        }
    }
    s.bankSpeed += dt * ((s.targetBank - s.bankAngle) - s.bankSpeed);
    s.bankAngle += dt * s.bankSpeed;
    if (s.bankAngle > kFullTurn)
        s.bankAngle -= kFullTurn;
    else if (s.bankAngle < -kFullTurn)
        s.bankAngle += kFullTurn;

    const double a = s.bankAngle;
    const double sinA = TrigTable::Sin(a);
    const double cosA = TrigTable::Cos(a);
    // Turns an offset from the horizon's centre by the bank angle about (320, 240 + offset), so
    // gradients, waves and clouds tilt as one. At angle 0, (10, 5) lands at (330, 245 + offset);
    // at a quarter turn, at (325, 230 + offset).
    auto placeX = [&](double dx, double dy) { return 320.0 + dx * cosA + dy * sinA; };
    auto placeY = [&](double dx, double dy) { return 240.0 + s.offset - dx * sinA + dy * cosA; };

    GameObjects& o = m_objects;
    o.assets.skyGradientImage.Draw(placeX(0.0, 255.0), placeY(0.0, 255.0), a);
    o.assets.seaGradientImage.Draw(placeX(0.0, -255.0), placeY(0.0, -255.0), a);

    for (std::size_t i = 0; i < m_backgroundItems.size(); ++i) {
        BackgroundItem& item = m_backgroundItems[i];
        // Banking slides the items sideways in proportion to the sine of the angle, as in a turn;
        // in level flight they only come nearer.
        item.x += sinA * 500.0 * Depths::kApproachSpeed * dt;
        item.depth -= Depths::kApproachSpeed * dt;
        // Must come before the divisions below: it keeps the depth from falling under nearLimit,
        // and so from going negative.
        if (item.depth < item.nearLimit)
            RebornItem(item);
        // 0 up to kFadeStart, then rising evenly to 1 at kFar, where items are born.
        const double fade = item.depth >= Depths::kFadeStart
                                ? (item.depth - Depths::kFadeStart) / (Depths::kFar - Depths::kFadeStart)
                                : 0.0;
        // Dividing by the depth spreads items outward as they approach: x = 1000 is 50 from the
        // centre at depth 20 and 500 at depth 2.
        const double u = item.x / item.depth;
        const double v = PerspectiveOffset / item.depth + PerspectiveScale;
        if (item.isWave) {
            // The two effects take opposite amounts: at kFar a wave gets 0 and a cloud 1.
            // m_itemAmounts keeps the amount each item was drawn with.
            m_itemAmounts[i] = 1.0 - fade;
            // Waves and clouds use the same v with opposite signs, so they move away from the
            // horizon on opposite sides as they approach.
            const double dy = -(v - 2.0);
            o.assets.seaWaveImage.DrawScaledXYWithEffect(placeX(u, dy), placeY(u, dy), a, 2.0 / item.depth,
                                                  2.0 / item.depth, 23, 1.0 - fade);
        } else {
            m_itemAmounts[i] = fade;
            const double dy = v + 8.0;
            // The menus' own clouds: the world's are white, and these lie
            // under the menus' texts.
            const auto index = static_cast<std::size_t>(item.cloudImage & 15);
            // Clouds are stretched to four times their height: at depth 4 the scales are 2 across
            // and 0.5 up.
            o.assets.menuCloudImages[index].DrawScaledXYWithEffect(placeX(u, dy), placeY(u, dy), a, 8.0 / item.depth,
                                                        2.0 / item.depth, 10, fade);
        }
    }
}

// ---- the idle clock ----

void CMenuEngine::ResetIdleTimer()
{
    m_lastActivityTime = static_cast<std::int32_t>(std::floor(VideoTimer::GetTime()));
}

std::int32_t CMenuEngine::IdleSeconds() const
{
    return static_cast<std::int32_t>(std::floor(VideoTimer::GetTime())) - m_lastActivityTime;
}

// ---- draw routines ----

void CMenuEngine::DrawGradient(bool mainMenu, bool underOpaquePicture)
{
    m_draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    m_draw.SetTexturing(false);
    m_draw.SetBlending(false);
    if (underOpaquePicture) {
        m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        m_draw.SetAlphaBlending();
        m_draw.SetTexturing(true);
        return;
    }
    static const Draw2D::Point kScreen[4] = {{0.0, 0.0}, {640.0, 0.0}, {640.0, 480.0}, {0.0, 480.0}};
    const Draw2D::Colour bottom = mainMenu ? Draw2D::Colour{0.72f, 0.85f, 1.0f, 1.0f}
                                           : Draw2D::Colour{0.74f, 0.9f, 1.0f, 1.0f};
    const Draw2D::Colour top = mainMenu ? Draw2D::Colour{0.06f, 0.1f, 0.65f, 1.0f}
                                        : Draw2D::Colour{0.32f, 0.4f, 1.0f, 1.0f};
    // Colours go by corner in the order of kScreen: the first two corners are at y = 0 and the
    // last two at y = 480, which makes the blend purely vertical.
    const Draw2D::Colour colours[4] = {bottom, bottom, top, top};
    m_draw.FillShadedQuad(kScreen, colours);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_draw.SetAlphaBlending();
    m_draw.SetTexturing(true);
}
