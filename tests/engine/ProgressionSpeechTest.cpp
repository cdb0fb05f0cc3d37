// The co-pilot's and the Baron's lines that the level's progression asks
// for in a live level, step by step: the all-clear line once when the last
// air enemy falls over a clear ground, the boss's range alert, the boss's
// end with one of Jen's two replies, and on the last level the time sifter's
// arrival, its range alert, its exposed hull and its end.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace TestGame;

struct Request {
    int type;
    int reply; // -1: a line without a reply
    bool accepted;
};
std::vector<Request> s_requests;

void Record(int type, int replyType, bool accepted)
{
    s_requests.push_back({type, replyType, accepted});
}

struct SpeechCase {
    const char* name;
    int level;
    int difficulty;
    std::int32_t seed;
    std::vector<int> lines;   // the types asked for, in order; the retried line 21 once
    std::vector<int> replies; // the reply with each of those (-1: none)
};

class ProgressionSpeechTest : public LevelFixture, public ::testing::WithParamInterface<SpeechCase> {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        s_requests.clear();
        m_invulnerable = Objects().general.IsInvulnerableCheat();
        Engine().SetSpeechObserver(&Record);
    }
    void TearDown() override
    {
        Engine().SetSpeechObserver(nullptr);
        Objects().general.SetInvulnerable(m_invulnerable ? 1 : 0);
        LevelFixture::TearDown();
    }
    bool m_invulnerable = false;
};

// Every ground target wrecked: installations and armed boats.
void WreckTheGround(GameObjects& o)
{
    for (std::uint16_t i = 0; i < o.world.landInstallations.GetNumberObjects(); ++i)
        o.world.landInstallations.GetAllocatedObject(i)->TakeDamage(1000.0);
    for (std::uint16_t i = 0; i < o.world.seaInstallations.GetNumberObjects(); ++i)
        o.world.seaInstallations.GetAllocatedObject(i)->TakeDamage(1000.0);
    for (std::uint16_t i = 0; i < o.world.boats.GetNumberObjects(); ++i)
        if (Boat* b = o.world.boats.GetAllocatedObject(i); b && b->IsActive() && b->GetKind() != Boat::kSail)
            b->TakeDamage(1000.0);
}

TEST_P(ProgressionSpeechTest, TheProgressionAsksForEachLineOnce)
{
    const SpeechCase& c = GetParam();
    GameObjects& o = Objects();
    o.general.SetLevel(c.level);
    o.general.SetDifficulty(c.difficulty);
    Random::SetSharedSeed(c.seed);
    StartLevel(true);
    // The big craft's fire would take the aircraft down on its way.
    o.general.SetInvulnerable(1);
    PlayerShip& ship = o.world.playerShip;
    Boss& boss = o.world.boss;
    TimeSifter& sifter = o.world.timeSifter;

    int bossInRangeStep = 0;
    int sifterInRangeStep = 0;
    int runwayStep = 0;
    for (int step = 1; step <= 6000 && (runwayStep == 0 || step < runwayStep + 300); ++step) {
        g_DirectInput.KeyboardState.fill(0);
        Engine().UpdateTick();
        ASSERT_TRUE(Engine().IsGameInProgress()) << "step " << step;
        // The ground goes first, then the sky once nothing is left below.
        WreckTheGround(o);
        if (Engine().IsGroundClear())
            TestGame::SweepTheSky(o);
        if (boss.GetState() == Boss::Alive) {
            if (!boss.IsPlayerInRange()) {
                boss.Place(ship.GetX(), WorldGeometry::Fold(ship.GetY() + 150.0), boss.GetHeading());
            } else if (bossInRangeStep == 0) {
                bossInRangeStep = step;
            } else if (step == bossInRangeStep + 300) {
                // The boss's end comes while the co-pilot is quiet.
                boss.TakeDamage(boss.GetShields() + 1.0);
            }
        }
        if (sifter.GetState() == TimeSifter::Alive) {
            if (!sifter.IsPlayerInRange()) {
                sifter.Place(ship.GetX(), WorldGeometry::Fold(ship.GetY() + 200.0), sifter.GetHeading());
            } else if (sifterInRangeStep == 0) {
                sifterInRangeStep = step;
            } else if (step >= sifterInRangeStep + 300 && !sifter.IsVulnerable()) {
                for (int i = 0; i < TimeSifter::kTurretIndexBound; ++i)
                    sifter.DamageTurret(i, 1.0e9);
            } else if (sifter.IsVulnerable() && step >= sifterInRangeStep + 900) {
                sifter.TakeDamage(1.0e9, sifter.GetX(), sifter.GetY());
            }
        }
        if (runwayStep == 0 && o.world.runway.GetState() == 2)
            runwayStep = step;
    }
    ASSERT_NE(runwayStep, 0) << "the runway never came";

    std::vector<int> lines;
    std::vector<int> replies;
    for (const Request& r : s_requests) {
        // Only the exposed hull's line is asked for again until it is taken.
        if (r.type == 21 && !lines.empty() && lines.back() == 21)
            continue;
        lines.push_back(r.type);
        replies.push_back(r.reply);
    }
    EXPECT_EQ(lines, c.lines);
    int allClear = 0;
    for (const Request& r : s_requests)
        allClear += r.type == 4 ? 1 : 0;
    EXPECT_EQ(allClear, 1) << "the all-clear line is asked for once";
    ASSERT_EQ(replies.size(), c.replies.size());
    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (c.replies[i] == 6)
            EXPECT_TRUE(replies[i] == 6 || replies[i] == 7) << "line " << i << " answered by " << replies[i];
        else
            EXPECT_EQ(replies[i], c.replies[i]) << "line " << i;
    }
    // The exposed hull's line is asked for again each step until it is
    // taken, and never after.
    for (std::size_t i = 0; i < s_requests.size(); ++i) {
        if (s_requests[i].type != 21)
            continue;
        bool later = false;
        for (std::size_t j = i + 1; j < s_requests.size(); ++j)
            later = later || s_requests[j].type == 21;
        EXPECT_EQ(s_requests[i].accepted, !later) << "request " << i;
    }
}

// Reply 6 in a row stands for either of the two replies to the boss's end.
INSTANTIATE_TEST_SUITE_P(
    Levels, ProgressionSpeechTest,
    ::testing::Values(SpeechCase{"FirstLevel", 0, 1, 24680, {4, 15, 17}, {-1, -1, 6}},
                      SpeechCase{"LastLevel", 29, 3, 13579, {4, 15, 17, 16, 21, 18}, {-1, -1, 20, -1, -1, 12}}),
    [](const ::testing::TestParamInfo<SpeechCase>& info) { return std::string(info.param.name); });

} // namespace
