// A recorded level replays to the same world at every step, the head-up
// display's conversation included, drawing never changes the world, and one
// seed builds one level. The other levels' replays are rows of
// LevelReplayTest.
#include "engine/HashOfWorld.h"
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "game/WorldHash.h"
#include "game/GameTables.h"
#include "media/SoundEffects.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/ReplayCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

class GameDeterminismTest : public TestGame::LevelFixture {};

void Script(int step, KeyArray& k)
{
    if (step % 37 < 3)
        k[kFire] = 0x80;
    if (step > 150 && step < 260)
        k[kLeft] = 0x80;
    if (step > 300 && step < 330)
        k[kRight] = 0x80;
    if (step > 400 && step < 460)
        k[kBurner] = 0x80;
    if (step > 500 && step < 560) {
        k[kStrafe] = 0x80;
        k[kLeft] = 0x80;
    }
}

// Long under the sanitizers (ctest's label "long").
class GameDeterminismLongTest : public GameDeterminismTest {};

TEST_F(GameDeterminismLongTest, AReplayedLevelHasTheRecordedWorldAfterEveryStepAndDrawingChangesNothing)
{
    ReplayRow row{.name = "level 2 drawn between steps", .level = 2, .seed = 424242, .steps = 700, .keys = Script};
    // Drawing between steps, any number of times, leaves the world be:
    // five frames after every other live step and every third replayed one.
    row.after = [](GameObjects& o, int step, bool live) {
        const std::uint64_t h = HashOfWorld(o);
        const int frames = live ? (step % 2) * 5 : (step % 3 == 0 ? 5 : 0);
        for (int i = 0; i < frames; ++i)
            Engine().RenderFrame();
        ASSERT_EQ(HashOfWorld(o), h) << (live ? "live" : "replayed") << " step " << step;
    };
    // Something else happens to the world and the seed in between.
    row.otherLevel = 7;
    row.otherSeed = 99;
    // The stream holds every step up to its last change (step 559).
    row.replayedAtLeast = 559;
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));
}

TEST_F(GameDeterminismTest, ALevelBuiltTwiceFromOneSeedIsOneWorld)
{
    Objects().general.SetLevel(11);
    Objects().general.SetDifficulty(4);
    std::uint64_t first = 0;
    for (int build = 0; build < 2; ++build) {
        Random::SetSharedSeed(31337);
        ASSERT_TRUE(Globals().InitializeNewLevel());
        const std::uint64_t h = HashOfWorld(Objects());
        if (build == 0)
            first = h;
        else
            EXPECT_EQ(h, first);
    }
    Random::SetSharedSeed(31338);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_NE(HashOfWorld(Objects()), first);
}

TEST_F(GameDeterminismTest, TheLevelsTargetsCountEveryPlacedAircraftAndTheBoss)
{
    Objects().general.SetLevel(5);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    Objects().world.StartLevelState();
    const int aircraft = Objects().world.enemyFormations.GetTotalAircraft();
    EXPECT_GT(aircraft, 0);
    EXPECT_EQ(Objects().general.GetLevelTargets(),
              aircraft + Objects().world.helicopters.GetNumberStarted() + Objects().world.blimps.GetNumberStarted() +
                  Objects().world.boats.GetBoatsRemaining() + Objects().world.landInstallations.GetNumberObjects() +
                  Objects().world.seaInstallations.GetNumberObjects() + 1);
}

// The game's speech clips on a sound device without a device, given to the
// display for one test; the display gets its own set back at the end.
class SpeechSet {
public:
    bool Load()
    {
        if (!g_DirectSound.InitWithoutDevice(22250))
            return false;
        m_deviceUp = true;
        m_list = m_speech.NewCategorizedSoundList(180, 2000, 22, SpeechCategorySizes.data(), &Objects().world.playerShip);
        return m_list != SoundEffects::NoList;
    }
    ~SpeechSet()
    {
        Globals().RunObjectStep("InitializeHudDisplay");
        m_speech.ReleaseAll();
        if (m_deviceUp)
            g_DirectSound.Release();
    }
    // The level's display on these clips, as the level start leaves it.
    bool StartDisplay()
    {
        GameObjects& o = Objects();
        if (!o.hudDisplay.Initialize(&o.general, &g_VideoTimer, &o.assets.hudBackgroundImage, &o.assets.jenBaseImage,
                                     &o.assets.jenNormalImage, &o.assets.jenHappyImage, &o.assets.jenMadImage, &o.assets.jenShockedImage,
                                     &o.assets.lockOnImage, o.assets.baronNormalImages.data(), o.assets.baronMadImages.data(),
                                     &o.world.playerMissiles, m_list, &m_speech, &o.world.boss, &o.world.timeSifter))
            return false;
        o.hudDisplay.BeginLevel();
        return o.hudDisplay.Say(5, 1.0);
    }

private:
    SoundEffects m_speech;
    std::uint16_t m_list = SoundEffects::NoList;
    bool m_deviceUp = false;
};

TEST_F(GameDeterminismTest, ALevelWithSpeechReplaysItsLinesAtEveryStep)
{
    SpeechSet speech;
    ASSERT_TRUE(speech.Load());
    std::set<int> spoken;
    ReplayRow row{.name = "level 4 with speech", .level = 4, .seed = 135791, .steps = 9000};
    // A few presses early, and one near the end so the recording lasts.
    row.keys = [](int step, KeyArray& k) {
        if ((step > 50 && step < 90) || (step > 8900 && step < 8950))
            k[kLeft] = 0x80;
    };
    // The tank runs dry at a fixed step, live and replayed.
    row.before = [](GameObjects& o, int step, bool) {
        if (step == 800)
            o.world.playerShip.SetFuel(0.0001);
    };
    row.started = [&speech](GameObjects&, bool) { EXPECT_TRUE(speech.StartDisplay()); };
    row.after = [&spoken](GameObjects& o, int, bool live) {
        const HudDisplay& hud = o.hudDisplay;
        if (live && (hud.GetState() == HudDisplay::JenTalking || hud.GetState() == HudDisplay::BaronTalking))
            spoken.insert(hud.GetSpeechType());
    };
    row.otherLevel = 8;
    row.otherSeed = 2468;
    row.replayedAtLeast = 8900;
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));
    // At least the level-start line and the tanker's call as the tank runs
    // dry (the loss line that follows falls within its gap and is refused);
    // what else is said depends on how the fight goes.
    EXPECT_EQ(spoken.count(5), 1u);
    EXPECT_EQ(spoken.count(11), 1u);
}

} // namespace
