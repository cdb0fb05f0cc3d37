// A recorded level replays to the same world at every step, the head-up
// display's conversation included, drawing never changes the world, and the
// briefing leaves the shared seed be.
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
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

class GameDeterminismTest : public TestGame::LevelFixture {
protected:
    static void Script(int step)
    {
        auto& k = g_DirectInput.KeyboardState;
        k.fill(0);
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
};

TEST_F(GameDeterminismTest, AReplayedLevelHasTheRecordedWorldAfterEveryStepAndDrawingChangesNothing)
{
    constexpr int kSteps = 700;
    Objects().general.SetLevel(2);
    Random::SetSharedSeed(424242);
    Engine().SetLive(true);
    // Lives to spare: the level runs its course through any loss the
    // enemies' fire deals, live and replayed alike.
    Objects().general.SetLives(99);
    Engine().StartLevelRecording();
    StartLevel(true);
    std::vector<std::uint64_t> live;
    for (int step = 1; step <= kSteps; ++step) {
        Script(step);
        Engine().UpdateTick();
        std::uint64_t h = WorldHash::Of(Objects());
        // Drawing between steps, any number of times, leaves the world be.
        for (int i = 0; i < (step % 2) * 5; ++i)
            Engine().RenderFrame();
        ASSERT_EQ(WorldHash::Of(Objects()), h) << "step " << step;
        live.push_back(h);
    }
    ASSERT_TRUE(Engine().IsGameInProgress());
    Engine().GetJournal().WriteEndCodes();
    ASSERT_EQ(Engine().GetJournal().SaveRecording(), Journal::SaveResult::Saved);

    // Something else happens to the world and the seed in between.
    Objects().general.SetLevel(7);
    Random::SetSharedSeed(99);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    Journal& journal = Engine().GetJournal();
    StartReplay();
    ASSERT_FALSE(HasFatalFailure());
    int replayed = 0;
    for (int step = 1; step <= kSteps && Engine().IsGameInProgress(); ++step) {
        Engine().UpdateTick();
        if (!Engine().IsGameInProgress())
            break;
        ASSERT_EQ(WorldHash::Of(Objects()), live[static_cast<std::size_t>(step - 1)]) << "step " << step;
        for (int i = 0; i < (step % 3 == 0 ? 5 : 0); ++i)
            Engine().RenderFrame();
        ++replayed;
    }
    // The stream holds every step up to its last change (step 559).
    EXPECT_GE(replayed, 559);
    journal.EndPlayback();
}


// A long scripted flight whose keys keep changing, so the recording runs to
// its end.
void LongScript(int step)
{
    auto& k = g_DirectInput.KeyboardState;
    k.fill(0);
    const int t = step % 640;
    if (step % 29 < 3)
        k[kFire] = 0x80;
    if (t > 100 && t < 200)
        k[kLeft] = 0x80;
    if (t > 300 && t < 350)
        k[kRight] = 0x80;
    if (t > 400 && t < 470)
        k[kBurner] = 0x80;
}

// Every 700 steps the first formation with two live planes takes a light
// hit on its first flying plane: a split follows once 10 s have passed.
void ForceHits(int step)
{
    if (step % 700 != 0)
        return;
    EnemyFormationList& list = Objects().world.enemyFormations;
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i) {
        EnemyFormation* f = list.GetFormation(i);
        if (!f || !f->IsActive() || f->GetLiveCount() < 2)
            continue;
        for (std::int16_t m = 0; m < f->GetPlaneCount(); ++m) {
            double x = 0.0, y = 0.0;
            if (f->GetPlanePosition(m, x, y)) {
                f->DamagePlane(m, 0.001);
                return;
            }
        }
    }
}

int CountFormations()
{
    int n = 0;
    EnemyFormationList& list = Objects().world.enemyFormations;
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i)
        n += list.GetFormation(i)->IsActive() ? 1 : 0;
    return n;
}

TEST_F(GameDeterminismTest, TheFormationsOfLevels11And29ReplayWithTheirSplitsAtEveryStep)
{
    constexpr int kSteps = 6300;
    // Only one recording at a time, so each replay picks its own level's.
    auto RemoveRecordings = [this] {
        for (int n = 0; n < 25; ++n)
            std::filesystem::remove(dir.Path() / "zephyrix" / ("game." + std::to_string(n) + ".dat"));
    };
    RemoveRecordings();
    for (int level : {11, 29}) {
        Objects().general.SetLevel(level);
        Objects().general.SetDifficulty(4);
        Random::SetSharedSeed(777 + level);
        Engine().SetLive(true);
        // Lives to spare: the level runs its course through any loss the
        // enemies' fire deals, live and replayed alike.
        Objects().general.SetLives(99);
        // A level begins with an aircraft that has shields, as after a
        // landing: the last level's replay may have ended in a loss.
        Objects().world.playerShip.RestoreShields(Objects().world.playerShip.GetMaxShields());
        Engine().StartLevelRecording();
        StartLevel(true);
        const int placed = CountFormations();
        ASSERT_GT(placed, 0);
        std::vector<std::uint64_t> live;
        int splits = 0; // steps after which more formations fly than before
        int flying = placed;
        for (int step = 1; step <= kSteps; ++step) {
            LongScript(step);
            ForceHits(step);
            Engine().UpdateTick();
            live.push_back(WorldHash::Of(Objects()));
            const int now = CountFormations();
            splits += now > flying ? 1 : 0;
            flying = now;
        }
        // The forced hits split formations off into slots of their own (the
        // guns bring others down, so the count alone tells nothing).
        EXPECT_GT(splits, 0) << "level " << level;
        Engine().GetJournal().WriteEndCodes();
        ASSERT_EQ(Engine().GetJournal().SaveRecording(), Journal::SaveResult::Saved);

        Random::SetSharedSeed(5);
        ASSERT_TRUE(Globals().InitializeNewLevel());
        Journal& journal = Engine().GetJournal();
        StartReplay();
        ASSERT_FALSE(HasFatalFailure());
        int replayed = 0;
        for (int step = 1; step <= kSteps; ++step) {
            ForceHits(step);
            Engine().UpdateTick();
            if (!Engine().IsGameInProgress())
                break;
            ASSERT_EQ(WorldHash::Of(Objects()), live[static_cast<std::size_t>(step - 1)])
                << "level " << level << " step " << step;
            ++replayed;
        }
        EXPECT_GT(replayed, 6000) << "level " << level;
        journal.EndPlayback();
        RemoveRecordings();
    }
}

TEST_F(GameDeterminismTest, ALevelBuiltTwiceFromOneSeedIsOneWorld)
{
    Objects().general.SetLevel(11);
    Objects().general.SetDifficulty(4);
    std::uint64_t first = 0;
    for (int build = 0; build < 2; ++build) {
        Random::SetSharedSeed(31337);
        ASSERT_TRUE(Globals().InitializeNewLevel());
        const std::uint64_t h = WorldHash::Of(Objects());
        if (build == 0)
            first = h;
        else
            EXPECT_EQ(h, first);
    }
    Random::SetSharedSeed(31338);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    EXPECT_NE(WorldHash::Of(Objects()), first);
}

TEST_F(GameDeterminismTest, TheLevelsTargetsCountEveryPlacedAircraftAndTheBoss)
{
    Objects().general.SetLevel(5);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    ASSERT_TRUE(Globals().Initializegeneral());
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
    constexpr int kSteps = 9000;
    constexpr int kFuelGone = 800;
    auto script = [](int step) {
        auto& k = g_DirectInput.KeyboardState;
        k.fill(0);
        // A few presses early, and one near the end so the recording lasts.
        if ((step > 50 && step < 90) || (step > 8900 && step < 8950))
            k[kLeft] = 0x80;
    };
    Objects().general.SetLevel(4);
    Objects().general.SetLives(3);
    Random::SetSharedSeed(135791);
    Engine().SetLive(true);
    // Lives to spare: the level runs its course through any loss the
    // enemies' fire deals, live and replayed alike.
    Objects().general.SetLives(99);
    Engine().StartLevelRecording();
    StartLevel(true);
    ASSERT_TRUE(speech.StartDisplay());
    std::vector<std::uint64_t> live;
    std::set<int> spoken;
    for (int step = 1; step <= kSteps; ++step) {
        script(step);
        if (step == kFuelGone)
            Objects().world.playerShip.SetFuel(0.0001);
        Engine().UpdateTick();
        const HudDisplay& hud = Objects().hudDisplay;
        if (hud.GetState() == HudDisplay::JenTalking || hud.GetState() == HudDisplay::BaronTalking)
            spoken.insert(hud.GetSpeechType());
        live.push_back(WorldHash::Of(Objects()));
    }
    // At least the level-start line and the tanker's call as the tank runs
    // dry (the loss line that follows falls within its gap and is refused);
    // what else is said depends on how the fight goes.
    EXPECT_EQ(spoken.count(5), 1u);
    EXPECT_EQ(spoken.count(11), 1u);
    ASSERT_TRUE(Engine().IsGameInProgress());
    Engine().GetJournal().WriteEndCodes();
    ASSERT_EQ(Engine().GetJournal().SaveRecording(), Journal::SaveResult::Saved);

    Objects().general.SetLevel(8);
    Random::SetSharedSeed(2468);
    ASSERT_TRUE(Globals().InitializeNewLevel());
    StartReplay();
    ASSERT_FALSE(HasFatalFailure());
    Journal& journal = Engine().GetJournal();
    ASSERT_TRUE(speech.StartDisplay());
    int replayed = 0;
    for (int step = 1; step <= kSteps && Engine().IsGameInProgress(); ++step) {
        if (step == kFuelGone)
            Objects().world.playerShip.SetFuel(0.0001);
        Engine().UpdateTick();
        if (!Engine().IsGameInProgress())
            break;
        ASSERT_EQ(WorldHash::Of(Objects()), live[static_cast<std::size_t>(step - 1)]) << "step " << step;
        ++replayed;
    }
    EXPECT_GE(replayed, 8900);
    journal.EndPlayback();
}

} // namespace
