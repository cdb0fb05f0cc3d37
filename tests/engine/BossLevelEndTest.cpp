// The level's end through the level loop: the air emptied, the boss killed
// through its own damage operations, the runway, a landing, Return and the
// next level; on the last level the time sifter after the boss, and the
// landing after it wins the game. A level below the last and the last level
// replay to the same world at every step, through the boss, the co-pilot's
// reply to its end, the time sifter and the landing.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "game/Journal.h"
#include "platform/ErrorBox.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/ReplayCheck.h"
#include "support/ScriptedClock.h"
#include "support/ShipStatePrint.h"
#include "support/TempDir.h"
#include "media/RecordingRenderBackEnd.h"
#include "media/SpriteImage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

struct EndRun {
    int step = 0;
    std::vector<int> levels;            // each level index flown, in order
    bool runwayBeforeBossEnd = false;
    bool runwayBeforeSifterEnd = false;
    bool sifterStarted = false;
    bool sifterBeforeBossEnd = false;
    bool baronBeforeLanding = false;
    bool baronAtLanding = false;
    bool landed = false;
    bool placed = false;
    int landedStep = 0;
    int bossReply = -1; // the reply the co-pilot was asked for at the boss's end
    ShipState lastState = ShipState::OutOfPlay;
};
EndRun s_run;

// Where the engine's instance generator stands at every step, live and
// replayed, as the title screen's background leaves it: the two seeds give
// opposite next bits. Unset: the generator is left alone.
struct InstanceSeeds {
    bool set = false;
    std::int32_t live = 0;
    std::int32_t replay = 0;
};
// The boss's lethal hit comes no earlier than this step, live and replayed.
int s_bossHitFrom = 0;
// The time sifter arrives in view of the aircraft.
bool s_sifterInView = false;
InstanceSeeds s_instance;

// The step at which each sprite image was first drawn: 0 for the level's
// set-up (its texture warm-up and its first frames), then the step count.
// A recorder in front of the game's renderer that keeps only the step of
// each image's first draw.
struct FirstDraws : RecordingRenderBackEnd {
    explicit FirstDraws(RenderBackEnd* passOn) : RecordingRenderBackEnd(passOn) { recordRuns = false; }
    std::map<const SpriteImage*, int> step;
    void NoteSprite(const SpriteImage& image, std::uint16_t, double, double, double) override
    {
        step.emplace(&image, s_run.step);
    }
};

// A seed of the instance generator whose next bit is the one asked for.
std::int32_t SeedWithNextBit(int bit)
{
    for (std::int32_t seed = 1;; ++seed) {
        Random r;
        r.SetSeed(seed);
        if (r.RandomBit() == bit)
            return seed;
    }
}

// The forced events depend only on the world, so a replay makes them on
// the same steps.
void Observe(CGameEngine& engine)
{
    GameObjects& o = Objects();
    EndRun& r = s_run;
    ++r.step;
    if (s_instance.set)
        g_Random.SetSeed(engine.IsLive() ? s_instance.live : s_instance.replay);
    const int level = o.general.GetLevel();
    if (r.levels.empty() || r.levels.back() != level) {
        r.levels.push_back(level);
        r.placed = false;
    }
    PlayerShip& ship = o.world.playerShip;
    Boss& boss = o.world.boss;
    TimeSifter& sifter = o.world.timeSifter;
    const bool runwayOpen = o.world.runway.GetState() == 2;
    if (runwayOpen && boss.IsActive())
        r.runwayBeforeBossEnd = true;
    if (runwayOpen && sifter.IsActive())
        r.runwayBeforeSifterEnd = true;
    if (sifter.IsStarted()) {
        if (s_sifterInView && !r.sifterStarted)
            sifter.Place(ship.GetX(), WorldGeometry::Fold(ship.GetY() + 150.0), sifter.GetHeading());
        r.sifterStarted = true;
        if (boss.IsActive())
            r.sifterBeforeBossEnd = true;
    }
    if (o.general.IsBaronDefeated() && ship.GetState() != ShipState::Landed)
        r.baronBeforeLanding = true;
    if (r.bossReply < 0 && o.hudDisplay.IsReplyPending() && o.hudDisplay.GetSpeechType() == 17)
        r.bossReply = o.hudDisplay.GetReplyType();

    // The sky is swept at once, so the boss comes early in the level.
    TestGame::SweepTheSky(o);

    // The first level's boss takes a lethal hit a while after it came.
    if (r.levels.size() == 1 && boss.GetState() == Boss::Alive && r.step % 50 == 0 && r.step >= s_bossHitFrom)
        boss.TakeDamage(boss.GetShields());
    // The time sifter loses a turret a step, then its hull.
    if (sifter.GetState() == TimeSifter::Alive) {
        bool any = false;
        for (int i = 0; i < 15 && !any; ++i)
            if (sifter.GetWeapon(i).GetState() == TimeSifterWeapon::Alive)
                any = sifter.DamageTurret(i, 1000.0) || true;
        if (!any && sifter.IsVulnerable())
            sifter.TakeDamage(100.0, sifter.GetX() + 10.0, sifter.GetY());
    }
    // Once the runway is out, the aircraft is put on its southern approach.
    if (runwayOpen && !r.placed && ship.GetState() == ShipState::Flying) {
        ship.SetX(o.world.runway.GetX() + 1.0);
        ship.SetY(o.world.runway.GetY() - 50.0);
        ship.SetHeading(0.0);
        r.placed = true;
    }
    const ShipState state = ship.GetState();
    if (state == ShipState::Landed && r.lastState != ShipState::Landed) {
        r.landed = true;
        r.landedStep = r.step;
        r.baronAtLanding = o.general.IsBaronDefeated();
    }
    r.lastState = state;
    if (!engine.IsLive())
        return;
    // A minute and more goes by at once, so the level is kept: the level's
    // own time (on the game clock) says so once it has landed.
    if (r.step == 1)
        ScriptedClock::Running().Skip(61.0);
    if (state == ShipState::Landed && r.landedStep == r.step)
        o.general.SetLevelEndTime(o.general.GetLevelStartTime() + 61.0);
    auto& k = g_DirectInput.KeyboardState;
    k.fill(0);
    if (state == ShipState::Landed) {
        k[0x1C] = 0x80; // Return ends the level
        // A recorded key too, so the recording runs on to the landing.
        k[kLeft] = 0x80;
    }

    // The next level is built and flown: the player leaves once flying.
    if (r.levels.size() == 2 && state == ShipState::Flying)
        StopRequested = 1;
}

class BossLevelEndTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        clock.emplace(5000.0);
        Engine().SetStepObserver(&Observe);
        s_run = EndRun();
        s_instance = InstanceSeeds();
        s_bossHitFrom = 0;
        s_sifterInView = false;
        m_instanceSeed = g_Random.GetSeed();
        g_Window.SetMouseButtonDown(false);
    }
    void TearDown() override
    {
        g_Random.SetSeed(m_instanceSeed);
        clock.reset();
        // The level's end on this test's clock would outlast the next
        // test's level start on its own clock.
        Objects().general.SetLevelEndTime(0.0);
        LevelFixture::TearDown();
    }
    int LogCount(const std::string& line)
    {
        g_LogFile.Close();
        std::ifstream in(dir.Path() / "LogFile.txt");
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        int n = 0;
        for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1))
            ++n;
        return n;
    }
    std::int32_t m_instanceSeed = 0;
    std::optional<ScriptedClock> clock;
};

TEST_F(BossLevelEndTest, TheBossEndBringsTheRunwayAndALandingTheNextLevel)
{
    // What is seen is the world's and the log's: the frames go undrawn.
    DrawNothing();
    Objects().general.SetDifficulty(1);
    Objects().general.SetLevel(0);
    ASSERT_TRUE(Engine().BeginGame(true));
    EXPECT_TRUE(s_run.landed);
    EXPECT_FALSE(s_run.runwayBeforeBossEnd);
    EXPECT_FALSE(s_run.sifterStarted);
    EXPECT_EQ(s_run.levels, (std::vector<int>{0, 1}));
    EXPECT_EQ(LogCount("Boss is being started now."), 2); // once a level
    EXPECT_EQ(LogCount("Boss was killed so the runway is being enabled."), 1);
    EXPECT_GE(LogCount("Boss initialization was successful."), 2);
    EXPECT_GE(LogCount("TimeSifter initialization was successful."), 2);
}

// The level loop's own script on the helper's step observer; the world is
// hashed after it at every step of the level the row begins with.
ReplayRow LoopRow(const char* name, int level, int difficulty, std::int32_t seed)
{
    ReplayRow row{.name = name, .level = level, .difficulty = difficulty, .seed = seed, .levelLoop = true};
    row.during = [](GameObjects&, int, bool) { Observe(Engine()); };
    // The replay's script starts afresh.
    row.between = [](GameObjects&) { s_run = EndRun(); };
    return row;
}

// A boss kill with the landing below the last level: the boss takes its
// lethal hit once the co-pilot is free to reply.
ReplayRow BossKillRow()
{
    ReplayRow row = LoopRow("a boss kill on level 3", 3, 2, 9090);
    row.setUp = [](GameObjects&) {
        // The instance generator gives the live level one bit and its replay
        // the other, wherever either of them would draw it.
        s_instance.set = true;
        s_instance.live = SeedWithNextBit(0);
        s_instance.replay = SeedWithNextBit(1);
        // Late enough for the co-pilot to be free: the level's opening line
        // waits a second and holds her face half a second after it.
        s_bossHitFrom = 400;
    };
    row.otherLevel = 12;
    return row;
}

TEST_F(BossLevelEndTest, ABossKillBelowTheLastLevelReplaysTheCoPilotsReplyAtEveryStep)
{
    ReplayRow row = BossKillRow();
    int liveReply = -1;
    int landedStep = 0;
    row.between = [&](GameObjects& o) {
        EXPECT_TRUE(s_run.landed);
        EXPECT_EQ(LogCount("Boss was killed so the runway is being enabled."), 1);
        liveReply = s_run.bossReply;
        EXPECT_TRUE(liveReply == 6 || liveReply == 7) << "the boss's end was answered by " << liveReply;
        landedStep = s_run.landedStep;
        EXPECT_TRUE(g_LogFile.Open((dir.Path() / "LogFile2.txt").c_str()));
        o.general.SetDifficulty(0);
        s_run = EndRun();
    };
    const ReplayResult result = PlayAndReplay(Globals(), row);
    ExpectTheRowReplays(row, result);
    EXPECT_EQ(s_run.levels, std::vector<int>{3});
    EXPECT_EQ(s_run.bossReply, liveReply);
    EXPECT_GE(result.replayed.size(), static_cast<std::size_t>(landedStep));
    EXPECT_TRUE(s_run.landed);
    EXPECT_EQ(s_run.landedStep, landedStep);
}

// Long under the sanitizers (ctest's label "long").
class BossLevelEndLongTest : public BossLevelEndTest {};

TEST_F(BossLevelEndLongTest, OnTheLastLevelEveryPictureOfPlayIsFirstDrawnBeforeItsFirstStep)
{
    // A texture's first use may be its upload to the graphics memory: a
    // picture first drawn in play, the time sifter's when it arrives, would
    // stall that frame.
    FirstDraws first(&Objects().renderer.GlBackEnd());
    Objects().renderer.SetBackEnd(&first);
    s_sifterInView = true;
    Objects().general.SetDifficulty(4);
    Objects().general.SetLevel(29);
    Random::SetSharedSeed(4242);
    ASSERT_TRUE(Engine().BeginGame(true));
    Objects().renderer.SetBackEnd(nullptr);
    ASSERT_TRUE(s_run.sifterStarted);
    ASSERT_TRUE(s_run.landed);
    ASSERT_TRUE(first.step.count(&Objects().assets.timeSifterImage));
    ASSERT_TRUE(first.step.count(&Objects().assets.baronMadImages[0]));
    for (const auto& [image, step] : first.step)
        EXPECT_EQ(step, 0) << "sprite " << image->GetSpriteNumber() << " first drawn at step " << step;
}

TEST_F(BossLevelEndTest, ABossKillBelowTheLastLevelMatchesItsStoredReplayAtEveryStep)
{
    ExpectTheStoredReplay(Globals(), BossKillRow(), "BossKillAndLandingOnLevel3");
}

TEST_F(BossLevelEndTest, TheTimeSiftersArrivalAndDestructionMatchTheirStoredReplayAtEveryStep)
{
    ExpectTheStoredReplay(Globals(), LoopRow("the time sifter on the last level", 29, 4, 4242),
                          "TimeSifterOnTheLastLevel");
}

TEST_F(BossLevelEndTest, OnTheLastLevelTheTimeSifterFollowsAndItsLandingWinsAndReplays)
{
    ReplayRow row = LoopRow("the time sifter on the last level", 29, 4, 4242);
    int landedStep = 0;
    row.between = [&](GameObjects& o) {
        EXPECT_TRUE(s_run.sifterStarted);
        EXPECT_FALSE(s_run.sifterBeforeBossEnd);
        EXPECT_FALSE(s_run.runwayBeforeSifterEnd);
        EXPECT_TRUE(s_run.landed);
        EXPECT_FALSE(s_run.baronBeforeLanding);
        EXPECT_TRUE(o.general.IsBaronDefeated());
        EXPECT_EQ(s_run.levels, std::vector<int>{29}); // the game is won: no next level
        EXPECT_EQ(LogCount("Time Sifter being started now."), 1);
        EXPECT_EQ(LogCount("Time sifter was killed so the runway is being enabled."), 1);
        landedStep = s_run.landedStep;
        EXPECT_TRUE(g_LogFile.Open((dir.Path() / "LogFile2.txt").c_str()));
        o.general.SetDifficulty(0);
        s_run = EndRun();
    };
    const ReplayResult result = PlayAndReplay(Globals(), row);
    ExpectTheRowReplays(row, result);
    EXPECT_TRUE(s_run.landed);
    EXPECT_EQ(s_run.landedStep, landedStep);
    EXPECT_GE(result.replayed.size(), static_cast<std::size_t>(landedStep));
}

} // namespace
