// Levels flown through the whole level loop by a small scripted pilot that
// only presses keys, as a player would: the journal records them as in a
// live game, and the recording replays alone, as zx_replay_check replays it.
// Their recordings and streams are kept in tests/data/replays, so the tool
// checks them too; the pilot flies them again only to write a missing one
// (ZX_WRITE_REFERENCE_REPLAYS=1) and in the long suite, which flies each
// level live and holds its replay to it.
//
// The pilot keeps the guns going and either hunts the nearest enemy in the
// air (the first level's formations, then its boss, which throws its
// projectiles and burns as it is hit) or burns its fuel on the afterburner
// among the blimps; when the tanker comes it chases it, slows and docks.
#include "engine/CGameEngine.h"

#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/ReplayCheck.h"
#include "support/ScriptedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace TestGame;

// Turns the aircraft towards a point of the world: left or right held while
// the heading is more than a step's turn away from it.
void Steer(const PlayerShip& ship, double x, double y, KeyArray& k)
{
    const double dx = WorldGeometry::WrappedDeltaX(ship.GetX(), x);
    const double dy = WorldGeometry::WrappedDeltaY(ship.GetY(), y);
    const double turn = WorldGeometry::SignedAngleDifference(std::atan2(dx, dy), ship.GetHeading());
    if (turn > 0.02)
        k[kRight] = 0x80;
    else if (turn < -0.02)
        k[kLeft] = 0x80;
}

// The pilot: keys for the next step from what it sees after this one.
struct Pilot {
    int stopAfter = 0;   // the player leaves after this step, the level kept
    bool hunt = false;   // after the nearest enemy in the air; else burning fuel
    bool docked = false; // the tanker has taken the aircraft in

    void Fly(GameObjects& o, int step, bool live)
    {
        const Tanker& tanker = o.world.tanker;
        docked = docked || tanker.GetState() == Tanker::Docked;
        if (!live)
            return;
        auto& k = g_DirectInput.KeyboardState;
        k.fill(0);
        if (step == stopAfter) {
            // A minute and more of the level's clock went by before the
            // player left: the level is kept.
            ScriptedClock::Running().Skip(61.0);
            o.general.SetLevelEndTime(o.general.GetLevelStartTime() + 61.0);
            StopRequested = 1;
            return;
        }
        const PlayerShip& ship = o.world.playerShip;
        if (step % 4 < 2)
            k[kFire] = 0x80;
        if (tanker.GetState() == Tanker::Wandering) {
            // Into the capture circle from behind, along the tanker's heading:
            // aim at a point behind it that closes in as the aircraft does.
            const double cx = tanker.GetCircleX();
            const double cy = tanker.GetCircleY();
            const double d = std::sqrt(WorldGeometry::WrappedDistanceSquared(cx, cy, ship.GetX(), ship.GetY()));
            const double h = tanker.GetTankerHeading();
            if (d > 300.0) {
                Steer(ship, tanker.GetTankerX(), tanker.GetTankerY(), k);
            } else {
                const double lead = std::min(0.5 * d, 150.0);
                Steer(ship, cx - std::sin(h) * lead, cy - std::cos(h) * lead, k);
            }
            // Far off, on the afterburner while the fuel lasts: it has to be
            // off again, and the aircraft slow, to dock.
            if (d > 350.0 && ship.GetFuel() > 12.0)
                k[kBurner] = 0x80;
            return;
        }
        if (hunt) {
            double x = 0.0, y = 0.0;
            if (NearestEnemy(o, x, y))
                Steer(ship, x, y, k);
            return;
        }
        if (tanker.GetState() == Tanker::Absent && !docked) {
            // Burn the fuel down, turning now and then.
            k[kBurner] = 0x80;
            if (step % 600 > 450)
                k[kLeft] = 0x80;
        }
    }

    // The nearest enemy in the air: a formation's plane, a blimp, a
    // helicopter or the boss.
    static bool NearestEnemy(GameObjects& o, double& x, double& y)
    {
        const PlayerShip& ship = o.world.playerShip;
        double best = 1e18;
        auto consider = [&](double tx, double ty) {
            const double d = WorldGeometry::WrappedDistanceSquared(tx, ty, ship.GetX(), ship.GetY());
            if (d < best) {
                best = d;
                x = tx;
                y = ty;
            }
        };
        EnemyFormationList& formations = o.world.enemyFormations;
        for (std::uint16_t i = 0; i < formations.GetNumberObjects(); ++i) {
            EnemyFormation* f = formations.GetFormation(i);
            if (!f || !f->IsActive())
                continue;
            for (std::int16_t m = 0; m < f->GetPlaneCount(); ++m) {
                double px = 0.0, py = 0.0;
                if (f->GetPlanePosition(m, px, py))
                    consider(px, py);
            }
        }
        for (std::uint16_t i = 0; i < o.world.blimps.GetNumberObjects(); ++i)
            if (Blimp* b = o.world.blimps.GetObject(i); b && b->IsActive() && b->GetState() == Blimp::Flying)
                consider(b->GetX(), b->GetY());
        for (std::uint16_t i = 0; i < o.world.helicopters.GetNumberObjects(); ++i)
            if (Helicopter* h = o.world.helicopters.GetObject(i);
                h && h->IsActive() && h->GetState() == Helicopter::Flying)
                consider(h->GetX(), h->GetY());
        if (o.world.boss.IsActive())
            consider(o.world.boss.GetBossX(), o.world.boss.GetBossY());
        return best < 1e18;
    }
};

struct FlownRow {
    ReplayRow row;
    std::shared_ptr<Pilot> pilot;
};

FlownRow Flown(const char* name, int level, int difficulty, std::int32_t seed, int stopAfter, bool hunt = false)
{
    auto pilot = std::make_shared<Pilot>();
    pilot->stopAfter = stopAfter;
    pilot->hunt = hunt;
    ReplayRow row{.name = name, .level = level, .difficulty = difficulty, .seed = seed, .levelLoop = true,
                  .plainReplay = true};
    row.during = [pilot](GameObjects& o, int step, bool live) { pilot->Fly(o, step, live); };
    row.between = [pilot](GameObjects&) {
        const Pilot next{.stopAfter = pilot->stopAfter, .hunt = pilot->hunt};
        *pilot = next;
    };
    return {row, pilot};
}

std::vector<FlownRow> Rows()
{
    return {
        Flown("TankerDockingAmongBlimpsOfLevel9", 9, 0, 9009, 6200),
        Flown("BossProjectilesAndAurasOfLevel0", 0, 0, 1234, 11100, true),
    };
}

std::vector<ReplayRow> ReplayRows()
{
    std::vector<ReplayRow> out;
    for (const FlownRow& f : Rows())
        out.push_back(f.row);
    return out;
}

std::string RowName(const ::testing::TestParamInfo<ReplayRow>& info) { return info.param.name; }

class FlownReplayTest : public LevelFixture, public ::testing::WithParamInterface<ReplayRow> {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        clock.emplace();
        Objects().general.SetDifficulty(0);
        Objects().general.SetLevel(0);
    }
    void TearDown() override
    {
        clock.reset();
        LevelFixture::TearDown();
    }
    // The pacing clock, as zx_replay_check's.
    std::optional<ScriptedClock> clock;
};
class FlownReplayLongTest : public FlownReplayTest {};

// The level's recording kept in tests/data/replays replays alone to the world
// stored at every step.
TEST_P(FlownReplayTest, MatchesItsStoredReplayAtEveryStep)
{
    ExpectTheStoredReplay(Globals(), GetParam(), GetParam().name);
}

// The pilot flies the level live again, and its replay matches it at every step.
TEST_P(FlownReplayLongTest, FliesLiveAndReplaysToTheSameWorld)
{
    ExpectTheRowReplays(GetParam(), PlayAndReplay(Globals(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, FlownReplayTest, ::testing::ValuesIn(ReplayRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Rows, FlownReplayLongTest, ::testing::ValuesIn(ReplayRows()), RowName);

} // namespace
