// The volume settings screen: five rows of eleven bars (bar 0 is silence) for
// the sound effects, speech, the player's drone, the enemy drones and the
// soundtrack. "Okay" applies the levels and writes "zephyrix/vol.pref.dat".
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/Preferences.h"
#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "platform/Trace.h"

namespace {

constexpr int kRows = 5;
constexpr int kBars = 11;
// The bars fill button indices 0 to 54 (5 rows of 11), so the two push buttons follow directly at
// 55 and 56. A change to kRows or kBars has to move both.
constexpr int kCancel = 55;
constexpr int kOkay = 56;

// y counts up from the bottom of the screen, while the bar rectangles count down from the top. Row
// 0's bars span 108 to 132 from the top, which is 348 to 372 from the bottom, so its label at 390
// sits just above them.
struct RowLabel {
    const char* text;
    double y;
};
constexpr RowLabel kRowLabels[kRows] = {
    {"Sound effects volume setting:", 390},       {"Speech effects volume setting:", 328},
    {"Player aircraft drone volume setting:", 262}, {"Enemy aircraft drone volume setting:", 198},
    {"Soundtrack volume setting:", 134},
};

} // namespace

// Reads a row's level back from its lit bars. Silence wins over the other bars; otherwise the
// first dark bar ends the count, so with bars 1 to 3 lit, bar 4 is dark and the level is 3. A row
// with no bar lit also reads as 0.
int CMenuEngine::VolumeRowLevel(int row)
{
    auto bar = [&](int k) -> MenuButton& { return m_buttons[static_cast<std::size_t>(kBars * row + k)]; };
    if (bar(0).IsClicked())
        return 0;
    if (bar(10).IsClicked())
        return 10;
    for (int k = 1; k <= 10; ++k)
        if (!bar(k).IsClicked())
            return k - 1;
    return 10;
}

void CMenuEngine::SetUpVolumesScreen()
{
    ResetButtons();
    m_screenType = ScreenVolumes;
    EnterScreen();
    m_menuObjects.flyingTexts.DismissAll();
    GameObjects& o = m_objects;
    // The order has to match kRowLabels and the row numbers that VolumesScreen reads back.
    const int levels[kRows] = {
        o.mainSounds.GetVolumeLevel(o.mainSoundList), o.speechSounds.GetVolumeLevel(o.speechSoundList),
        o.playerDrone.GetVolumeLevel(), m_globals.GetEnemyDroneLevel(), o.music.GetVolumeLevel(),
    };
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kBars; ++k) {
            MenuButton& b = m_buttons[static_cast<std::size_t>(kBars * r + k)];
            b.SetKind(MenuButtonBar0 + k);
            // Kinds run in step with k, so each bar gets its own face. Bar 3 of row 2 covers x 202
            // to 250 and y 236 to 260, measured from the top.
            b.SetRect(61 + 47 * k, 109 + 47 * k, 108 + 64 * r, 132 + 64 * r);
            // Group A leads to the louder bars and group B to the quieter ones, stopping at bar 1.
            // No link leads to bar 0, so a group walk never changes the silence bar;
            // DrawVolumesScreen puts it out instead.
            b.SetGroupA(k < 10 ? &m_buttons[static_cast<std::size_t>(kBars * r + k + 1)] : nullptr);
            b.SetGroupB(k >= 2 ? &m_buttons[static_cast<std::size_t>(kBars * r + k - 1)] : nullptr);
        }
        // The level becomes a bar index below, so a value outside 0 to 10 would reach into another
        // row or the push buttons.
        const int level = levels[r] < 0 ? 0 : (levels[r] > 10 ? 10 : levels[r]);
        if (level == 0)
            m_buttons[static_cast<std::size_t>(kBars * r)].Click();
        for (int k = 1; k <= level; ++k)
            m_buttons[static_cast<std::size_t>(kBars * r + k)].Click();
    }
    LayOutPushButton(kCancel, "Cancel", 432, 524);
    m_buttons[kCancel].MakeCancel();
    LayOutPushButton(kOkay, "Okay", 540, 632);
    m_buttons[kOkay].MakeDefault();
    FeedMouse();
}

void CMenuEngine::VolumesScreen()
{
    if (m_running == 0)
        return;
    ZX_TRACE("CMenuEngine::VolumesScreen");
    SetUpVolumesScreen();
    FadeIn();
    // Any result other than Okay leaves both the current levels and the saved file alone.
    const bool confirmed = NextClick({kCancel, kOkay}) == kOkay;
    if (m_running == 1)
        FadeOut();
    if (confirmed) {
        VolumeLevels levels;
        levels.effects = static_cast<std::uint8_t>(VolumeRowLevel(0));
        levels.speech = static_cast<std::uint8_t>(VolumeRowLevel(1));
        levels.playerDrone = static_cast<std::uint8_t>(VolumeRowLevel(2));
        levels.enemyDrones = static_cast<std::uint8_t>(VolumeRowLevel(3));
        levels.music = static_cast<std::uint8_t>(VolumeRowLevel(4));
        Preferences::ApplyVolumeLevels(levels, m_globals.GetVolumeTargets());
        // The levels are applied before they are written, so a failed save does not hold back the
        // new volumes.
        if (Preferences::SaveVolumePreferences(levels))
            ZX_LOG("Saved The Volume Prefs");
    }
    ZX_LOG("Volumes screen ended.");
}

void CMenuEngine::DrawVolumesScreen()
{
    g_VideoTimer.Update();
    DrawGradient(false);
    AnimateBackground();
    GameObjects& o = m_objects;
    TextRenderer& text = o.textRenderer;
    text.DrawString("Volume Settings", 0, 320.0, 448.0, 1, 1, 1.0, 1.0, 1.0, 0.0, 1.0);
    for (const RowLabel& label : kRowLabels)
        text.DrawStringShadowed(label.text, 1, 56.0, label.y, 1.0, 1, 0, 0.0, 1.0, 1.0, 0.0, 1.0);
    m_menuObjects.flyingSprites.Update();
    m_menuObjects.flyingSprites.Draw();
    m_menuObjects.flyingTexts.Update();
    m_menuObjects.flyingTexts.Draw();
    UpdateControls();
    // A bar clicked above silence puts the silence bar out in the same frame.
    for (int r = 0; r < kRows; ++r) {
        MenuButton& silence = m_buttons[static_cast<std::size_t>(kBars * r)];
        // Testing bar 1 is enough: a click on bar 7 also lights bars 6 down to 1. A click on
        // silence clears bars 1 to 10 instead, so silence then stays lit.
        if (silence.IsClicked() && m_buttons[static_cast<std::size_t>(kBars * r + 1)].IsClicked())
            silence.ClearClick();
    }
    m_draw.SetBlending(false);
    m_draw.SetTexturing(false);
}
