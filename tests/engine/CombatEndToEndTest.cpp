// A scripted level with the generated data, drawn on the test's window: the
// guns bring down a formation flying ahead of them, the bombs wreck a land
// installation, and a bomb that falls on the island beside the wreck bursts
// and scorches the ground. Recorded, the run replays to the same world at
// every step.
#include "engine/CGameEngine.h"

#include "support/TestProgram.h"
#include "platform/WorldGeometry.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/ReplayCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>

namespace {

using namespace TestGame;

constexpr int kLevel = 4;

class CombatEndToEndTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        g_Window.ResizeWindow(640, 480); // one pixel a unit of the virtual screen
    }
};

// The first land installation still standing.
LandInstallation* StandingSite()
{
    LandInstallationList& list = Objects().world.landInstallations;
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i)
        if (LandInstallation* site = list.GetAllocatedObject(i); site && site->IsActive() && !site->IsDestroyed())
            return site;
    return nullptr;
}

// A point of bare island 40 to 60 units from (x, y), away from every
// installation; false when there is none.
bool BareGroundNear(double x, double y, double& bx, double& by)
{
    for (double r = 40.0; r <= 60.0; r += 5.0)
        for (int k = 0; k < 16; ++k) {
            const double px = WorldGeometry::WrapAdd(x, r * std::sin(0.3926990817 * k));
            const double py = WorldGeometry::WrapAdd(y, r * std::cos(0.3926990817 * k));
            if (!IsOverLand(Objects().world.islands, px, py))
                continue;
            bool clear = true;
            LandInstallationList& list = Objects().world.landInstallations;
            for (std::uint16_t i = 0; i < list.GetNumberAllocated() && clear; ++i)
                if (const LandInstallation* site = list.GetAllocatedObject(i); site && site->IsActive())
                    clear = WorldGeometry::WrappedDistanceSquared(px, py, site->GetX(), site->GetY()) > 36.0 * 36.0;
            if (clear) {
                bx = px;
                by = py;
                return true;
            }
        }
    return false;
}

// A world point on the play area of the 640 x 480 window, clear of its edges.
bool InView(double wx, double wy)
{
    double sx = 0.0, sy = 0.0;
    Objects().world.view.WorldToScreen(wx, wy, sx, sy);
    return sx > 40.0 && sx < 440.0 && sy > 40.0 && sy < 440.0;
}

// The darkest pixel around a world point on the last frame drawn.
int Darkest(double wx, double wy)
{
    double sx = 0.0, sy = 0.0;
    Objects().world.view.WorldToScreen(wx, wy, sx, sy);
    int darkest = 255 * 3;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            unsigned char rgba[4] = {};
            GlTestContext::ReadPixel(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy, rgba);
            darkest = std::min(darkest, rgba[0] + rgba[1] + rgba[2]);
        }
    return darkest;
}

// The burn marks lying within a unit of (x, y).
int BurnMarksAt(double x, double y)
{
    int n = 0;
    for (auto* node = Objects().world.burnMarks.GetHead(); node; node = node->next)
        if (node->element.IsActive() &&
            WorldGeometry::WrappedDistanceSquared(node->element.GetX(), node->element.GetY(), x, y) <= 1.0)
            ++n;
    return n;
}

// Takes the marks at (x, y) out of the drawing, or puts them back.
void ShowBurnMarksAt(double x, double y, bool shown)
{
    for (auto* node = Objects().world.burnMarks.GetHead(); node; node = node->next)
        if (WorldGeometry::WrappedDistanceSquared(node->element.GetX(), node->element.GetY(), x, y) <= 1.0)
            node->element.SetActive(shown);
}

int ActiveFormations()
{
    int n = 0;
    EnemyFormationList& formations = Objects().world.enemyFormations;
    for (std::uint16_t i = 0; i < formations.GetNumberAllocated(); ++i)
        if (const EnemyFormation* f = formations.GetAllocatedObject(i); f && f->IsActive() && f->GetLiveCount() > 0)
            ++n;
    return n;
}

// What the scripted run saw, live or replayed.
struct ScriptRun {
    int planesDown = 0;          // members seen going down
    int pointsForPlanes = 0;     // what those members are worth
    int scoreMismatches = 0;     // steps scoring other than that
    int scoreBeforeSite = -1;
    int scoreAfterSite = -1;
    bool siteWrecked = false;
    bool deadBaseShown = false;
    int burnMarksBefore = -1;    // the marks at the last bomb's point, before and after
    int burnMarksAfter = -1;
    int groundBefore = -1;       // the darkest pixel at the bomb point, without the mark and with it
    int groundAfter = -1;
    bool bombPointInView = false; // on screen both times, away from the panels
};

// The whole script, before and after each step. Steps are counted from the
// level's start; what the test does to the world happens at the same steps
// in the replay, and only the keys (none) come from the recording.
class Script {
public:
    // A run starts afresh, live or replayed.
    void Start(GameObjects& o)
    {
        *this = Script();
        level = o.general.GetLevel();
    }

    void Before(GameObjects& o, int step, bool live)
    {
        PlayerShip& ship = o.world.playerShip;
        // The aircraft is kept out of the fight: what it shows is where the
        // test puts it, whatever the enemies fire.
        ship.SetInvulnerable(true);
        // Steps 200..699: the guns fire from just behind the first flying
        // member of any formation, straight at it.
        if (step >= 200 && step < 700 && step % 3 == 0) {
            EnemyFormationList& formations = o.world.enemyFormations;
            bool fired = false;
            for (std::uint16_t i = 0; i < formations.GetNumberObjects() && !fired; ++i) {
                EnemyFormation* f = formations.GetFormation(i);
                for (std::int16_t m = 0; f && f->IsActive() && m < f->GetPlaneCount() && !fired; ++m) {
                    double x = 0.0, y = 0.0;
                    if (f->GetPlanePosition(m, x, y))
                        fired = o.world.playerBullets.FireBullets(x, WorldGeometry::WrapAdd(y, -30.0), 0.0);
                }
            }
        }
        // From step 700: the aircraft is put over a standing installation,
        // and a bomb falls on it every 40 steps until it is a wreck.
        if (step == 700) {
            site = StandingSite();
            if (site) {
                ship.SetX(site->GetX());
                ship.SetY(WorldGeometry::WrapAdd(site->GetY(), -60.0));
                run.scoreBeforeSite = o.general.GetScore();
            }
        }
        // A bomb lands a sight's distance ahead of where it is let go.
        const double sight = o.world.playerBombs.GetSightDistance();
        if (site && step > 700 && step % 40 == 0 && !site->IsDestroyed())
            o.world.playerBombs.DropBomb(site->GetX(), WorldGeometry::WrapAdd(site->GetY(), -sight), 0.0);
        if (site && site->IsDestroyed() && !run.siteWrecked) {
            run.siteWrecked = true;
            run.scoreAfterSite = o.general.GetScore();
            run.deadBaseShown = site->GetBase().GetImage() ==
                                &o.assets.landDeadBaseImages[static_cast<std::size_t>(site->GetKind())];
        }
        // Step 1700: the aircraft is brought back south of bare ground beside
        // the wreck, heading north, so the ground stays in view while one more
        // bomb, let go at step 1800, falls there.
        if (site && step == 1700 && run.siteWrecked && BareGroundNear(site->GetX(), site->GetY(), bombX, bombY)) {
            ship.SetX(bombX);
            ship.SetY(WorldGeometry::WrapAdd(bombY, -150.0));
            ship.SetHeading(0.0);
            run.burnMarksBefore = BurnMarksAt(bombX, bombY);
        }
        if (step == 1800 && run.burnMarksBefore >= 0) {
            run.burnMarksBefore = BurnMarksAt(bombX, bombY);
            o.world.playerBombs.DropBomb(bombX, WorldGeometry::WrapAdd(bombY, -sight), 0.0);
        }
        // Step 1960: the bomb is down and its burst has faded; the mark stays.
        if (step == 1960 && run.burnMarksBefore >= 0) {
            run.burnMarksAfter = BurnMarksAt(bombX, bombY);
            // The same frame drawn twice, with the mark and without it: the
            // smoke and sparks around it are alike in both.
            if (live && run.burnMarksAfter == 1) {
                Engine().RenderFrame();
                run.groundAfter = Darkest(bombX, bombY);
                run.bombPointInView = InView(bombX, bombY);
                ShowBurnMarksAt(bombX, bombY, false);
                Engine().RenderFrame();
                run.groundBefore = Darkest(bombX, bombY);
                ShowBurnMarksAt(bombX, bombY, true);
            }
        }
        scoreBefore = o.general.GetScore();
        formationsBefore = ActiveFormations();
        pointsBefore = run.pointsForPlanes;
    }

    void After(GameObjects& o, int step)
    {
        // The members that went down in this step, by their worth: a member
        // flying in the last step and dying now, in the same slot (a split
        // moves members to other slots, never to dying).
        EnemyFormationList& formations = o.world.enemyFormations;
        for (std::uint16_t i = 0; i < formations.GetNumberAllocated() && i < kSlots; ++i) {
            EnemyFormation* f = formations.GetAllocatedObject(i);
            for (int m = 0; m < 9; ++m) {
                const bool active = f && f->IsActive() && m < f->GetPlaneCount();
                const EnemyPlane* p = active ? &f->GetMember(m) : nullptr;
                const bool flying = p && p->IsAlive() && p->GetState() == EnemyPlane::Flying;
                const bool dying = p && p->IsAlive() && p->GetState() == EnemyPlane::Dying;
                if (dying && wasFlying[i][static_cast<std::size_t>(m)]) {
                    ++run.planesDown;
                    run.pointsForPlanes += p->GetKind() == 4 ? 220 + 10 * level : 125 + 5 * level;
                }
                wasFlying[i][static_cast<std::size_t>(m)] = flying;
            }
        }
        // Before the installation the members' worth is all that scores, but
        // for a formation's bonus in a step in which one of them ends.
        const int scored = o.general.GetScore() - scoreBefore;
        const int worth = run.pointsForPlanes - pointsBefore;
        if (step < 700 && scored != worth && ActiveFormations() >= formationsBefore)
            ++run.scoreMismatches;
    }

    ScriptRun run;

private:
    static constexpr std::uint16_t kSlots = 64;
    std::array<std::array<bool, 9>, kSlots> wasFlying{};
    LandInstallation* site = nullptr;
    double bombX = 0.0, bombY = 0.0;
    int level = 0;
    int scoreBefore = 0, formationsBefore = 0, pointsBefore = 0;
};

TEST_F(CombatEndToEndTest, GunsDownAFormationBombsWreckAnInstallationAndScorchTheIslandAndItAllReplays)
{
    Script script;
    ScriptRun live;
    struct AtStart {
        int score = 0, planes = 0, sites = 0, kills = 0;
    } atStart;
    struct AtEnd {
        int planes = 0, sites = 0, kills = 0;
    } atEnd;
    // No keys: the script does it all. Every step of it replays.
    ReplayRow row{.name = "the scripted fight", .level = kLevel, .difficulty = 0, .seed = 2024, .steps = 2500,
                  .otherLevel = 1, .otherSeed = 9, .replayedAtLeast = 2500};
    row.started = [&](GameObjects& o, bool isLive) {
        script.Start(o);
        if (!isLive)
            return;
        atStart = {o.general.GetScore(), o.general.GetAircraftDestroyed(), o.general.GetLandInstallationsBombed(),
                   o.general.GetLevelTargetsDestroyed()};
    };
    row.before = [&script](GameObjects& o, int step, bool isLive) { script.Before(o, step, isLive); };
    row.after = [&script](GameObjects& o, int step, bool) { script.After(o, step); };
    row.between = [&](GameObjects& o) {
        live = script.run;
        atEnd = {o.general.GetAircraftDestroyed(), o.general.GetLandInstallationsBombed(),
                 o.general.GetLevelTargetsDestroyed()};
    };
    ExpectTheRowReplays(row, PlayAndReplay(Globals(), row));

    // The formation: every member that went down scored its worth and
    // counted as an aircraft destroyed and a kill.
    ASSERT_GT(live.planesDown, 0);
    ASSERT_GE(live.scoreBeforeSite, 0);
    EXPECT_EQ(live.scoreMismatches, 0);
    EXPECT_GE(live.scoreBeforeSite - atStart.score, live.pointsForPlanes);
    EXPECT_EQ(atEnd.planes - atStart.planes, live.planesDown);
    // The installation: its wreck shows, it scored 210 + 5 a level, counted.
    ASSERT_TRUE(live.siteWrecked);
    EXPECT_TRUE(live.deadBaseShown);
    EXPECT_EQ(live.scoreAfterSite - live.scoreBeforeSite, 210 + 5 * kLevel);
    EXPECT_EQ(atEnd.sites - atStart.sites, 1);
    EXPECT_EQ(atEnd.kills - atStart.kills, live.planesDown + 1);
    // The bomb beside the wreck: a burn mark in the pool and on the ground.
    ASSERT_GE(live.burnMarksBefore, 0);
    EXPECT_EQ(live.burnMarksBefore, 0);
    EXPECT_EQ(live.burnMarksAfter, 1);
    EXPECT_TRUE(live.bombPointInView);
    EXPECT_LT(live.groundAfter, live.groundBefore);
}

} // namespace
