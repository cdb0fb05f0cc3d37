// The render pass on a running first level: a held fire key after take-off
// leaves live bullets that the frame shows, and the side panel's bar charts
// show the values the step gives them.
#include "engine/CGameEngine.h"

#include "media/PixelCount.h"
#include "media/QuadBatch.h"
#include "media/RecordingRenderBackEnd.h"
#include "media/SpriteImage.h"

#include "support/TestProgram.h"
#include "platform/ErrorBox.h"
#include "platform/WorldGeometry.h"
#include "support/BindingsState.h"
#include "support/GameWorld.h"
#include "support/LevelFixture.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/SpriteDrawRecorder.h"
#include "support/TempDir.h"
#include "game/GameTables.h"
#include "media/QuadBatch.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <iterator>
#include <vector>

namespace {

using namespace TestGame;

struct Pixel {
    int r, g, b;
};

Pixel ReadAt(int x, int y)
{
    unsigned char rgba[4] = {};
    GlTestContext::ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// The brightest channel within a small square around (x, y).
int BrightestAround(int x, int y, int radius)
{
    int best = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            Pixel p = ReadAt(x + dx, y + dy);
            best = std::max({best, p.r, p.g, p.b});
        }
    return best;
}

class GameRenderTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The hidden context's window is 640 x 480 and has no border bars.
        g_Window.ResizeWindow(640, 480);
    }
    void TearDown() override
    {
        LevelFixture::TearDown();
    }

    // The first level, set up the way the level loop does short of the screens.
    void StartFirstLevel(int level = 0)
    {
        Engine().SetGameInProgress(true);
        StopRequested = 0;
        Objects().general.SetLevel(level);
        Random::SetSharedSeed(2024);
        Engine().SetLive(true);
        Globals().InitializeNewGame();
        ASSERT_TRUE(Globals().InitializeNewLevel());
        // Started as the level loop starts it, with the bar charts built on
        // the started state.
        Objects().world.StartLevel();
        ASSERT_TRUE(Globals().InitializeBarCharts());
        Engine().BeginLevelInput(true);
    }

    // Steps until the aircraft is airborne; false when it never gets there.
    bool TakeOff()
    {
        for (int step = 0; step < 5000 && Engine().IsGameInProgress(); ++step) {
            Engine().UpdateTick();
            if (Objects().world.playerShip.GetState() == ShipState::Flying)
                return true;
        }
        return false;
    }

    std::vector<Bullet*> ActiveBullets()
    {
        std::vector<Bullet*> active;
        BulletList& list = Objects().world.playerBullets;
        for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i)
            if (Bullet* b = list.GetObject(i); b && b->IsActive())
                active.push_back(b);
        return active;
    }
};

TEST_F(GameRenderTest, AHeldFireKeyAfterTakeOffFiresBulletsThatTheFrameShows)
{
    StartFirstLevel();
    ASSERT_TRUE(TakeOff());
    EXPECT_TRUE(ActiveBullets().empty());

    // Held over several steps: the press edge fires one volley.
    g_DirectInput.KeyboardState[kFire] = 0x80;
    for (int i = 0; i < 4; ++i)
        Engine().UpdateTick();
    ASSERT_TRUE(Engine().IsGameInProgress());
    std::vector<Bullet*> bullets = ActiveBullets();
    ASSERT_FALSE(bullets.empty());

    Engine().RenderFrame();
    int shown = 0;
    for (Bullet* b : bullets) {
        double sx = 0.0, sy = 0.0;
        Objects().world.view.WorldToScreen(b->GetX(), b->GetY(), sx, sy);
        if (sx < 8.0 || sx > 472.0 || sy < 8.0 || sy > 472.0)
            continue;
        // The sea is (0, 0, 66): a bullet is far brighter.
        if (BrightestAround(static_cast<int>(sx), static_cast<int>(sy), 2) >= 150)
            ++shown;
    }
    EXPECT_GT(shown, 0) << bullets.size() << " bullets";

    // Still held: no second volley, and the bullets fly on.
    const std::size_t first = bullets.size();
    for (int i = 0; i < 3; ++i)
        Engine().UpdateTick();
    EXPECT_LE(ActiveBullets().size(), first);
}

TEST_F(GameRenderTest, TheBarChartsFollowTheStepAndAreDrawnInTheirBoxes)
{
    StartFirstLevel();
    PlayerShip& ship = Objects().world.playerShip;
    Engine().UpdateTick();
    EXPECT_DOUBLE_EQ(Objects().shieldsChart.GetValue(), ship.GetShields());
    EXPECT_DOUBLE_EQ(Objects().fuelChart.GetValue(), ship.GetFuel());
    const double limit = Objects().general.GetLevelTimeLimit();
    const double left = limit - (g_VideoTimer.GetCurrentTime() - Objects().general.GetLevelStartTime());
    EXPECT_DOUBLE_EQ(Objects().timeChart.GetValue(), left);
    EXPECT_LT(left, limit);

    // The boxes are cleared to black before the charts draw, so colour at the
    // left end of a box (away from its right-aligned number) is the chart's.
    struct Box {
        const char* name;
        BarChart* chart;
        int x, y;
    };
    const Box boxes[] = {{"shields", &Objects().shieldsChart, 500, 228},
                         {"fuel", &Objects().fuelChart, 500, 201},
                         {"time", &Objects().timeChart, 500, 174}};
    Engine().DrawGameScreenFrame();
    Engine().RenderFrame();
    std::vector<Pixel> full;
    for (const Box& box : boxes) {
        EXPECT_GE(BrightestAround(box.x, box.y, 1), 40) << box.name;
        full.push_back(ReadAt(box.x, box.y));
    }
    // Emptied, each shows the other half of its picture there.
    for (const Box& box : boxes)
        box.chart->SetValue(0.0);
    Engine().RenderFrame();
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        const Pixel p = ReadAt(boxes[i].x, boxes[i].y);
        const int change = std::abs(p.r - full[i].r) + std::abs(p.g - full[i].g) + std::abs(p.b - full[i].b);
        EXPECT_GT(change, 6) << boxes[i].name;
    }
}


// The side panel's radar and the face in the top right corner on a running
// first level: probe pixels of the virtual screen (the window is 640 x 480).
TEST_F(GameRenderTest, TheRadarMapsTheLevelAndTheFaceSpeaksTheLevelStart)
{
    StartFirstLevel();
    GameObjects& o = Objects();
    o.hudDisplay.BeginLevel();

    // What covers a radar point: an island's or the runway's picture, or the
    // player's blip.
    auto covered = [&o](double x, double y) {
        auto near = [x, y](double cx, double cy, double r) {
            return std::abs(x - cx) <= r + 1.0 && std::abs(y - cy) <= r + 1.0;
        };
        double px = 0.0, py = 0.0;
        for (std::uint16_t i = 0; i < o.world.islands.GetNumberObjects(); ++i) {
            Island* island = o.world.islands.GetObject(i);
            const SpriteImage& micro = o.assets.radarIslandImages[island->GetRadarImageIndex() % 16];
            o.radar.WorldToRadar(island->GetX(), island->GetY(), px, py);
            if (near(px, py, std::hypot(micro.GetHalfWidth(), micro.GetHalfHeight())))
                return true;
        }
        for (std::uint16_t i = 0; i < o.world.goodies.GetNumberObjects(); ++i) {
            Goody* goody = o.world.goodies.GetObject(i);
            o.radar.WorldToRadar(goody->GetX(), goody->GetY(), px, py);
            if (goody->IsActive() && near(px, py, o.assets.radarObjectImage.GetRadius() + 1.0))
                return true;
        }
        o.radar.WorldToRadar(o.world.runway.GetX(), o.world.runway.GetY(), px, py);
        const SpriteImage& runway = o.assets.radarRunwayImage;
        if (near(px, py, std::hypot(runway.GetHalfWidth(), runway.GetHalfHeight())))
            return true;
        return near(560.0, 80.0, o.assets.radarObjectImage.GetRadius() + 1.0);
    };
    auto freePoint = [&](int x0, int y0, int x1, int y1, int& fx, int& fy) {
        for (int y = y0; y <= y1; y += 3)
            for (int x = x0; x <= x1; x += 3)
                if (!covered(x + 0.5, y + 0.5)) {
                    fx = x;
                    fy = y;
                    return true;
                }
        return false;
    };

    const double faceX = o.hudDisplay.GetFaceX();
    const double faceY = o.hudDisplay.GetFaceY();
    Engine().RenderFrame();
    const Pixel quiet = ReadAt(static_cast<int>(faceX), static_cast<int>(faceY));

    int x = 0, y = 0;
    ASSERT_TRUE(freePoint(500, 20, 620, 60, x, y));
    Pixel p = ReadAt(x, y);
    EXPECT_EQ(p.r, 0) << x << ", " << y;
    EXPECT_EQ(p.g, 0) << x << ", " << y;
    EXPECT_NEAR(p.b, 66, 1) << x << ", " << y;
    ASSERT_TRUE(freePoint(547, 67, 573, 93, x, y));
    p = ReadAt(x, y);
    EXPECT_EQ(p.r, 0) << x << ", " << y;
    EXPECT_EQ(p.g, 0) << x << ", " << y;
    EXPECT_NEAR(p.b, 102, 1) << x << ", " << y;
    // The player's blip in the middle is no colour of the radar's own.
    p = ReadAt(560, 80);
    EXPECT_FALSE(p.r == 0 && p.g == 0 && (std::abs(p.b - 102) <= 1 || std::abs(p.b - 66) <= 1));
    // An island well inside the square shows its picture where it lies.
    int islandsSeen = 0;
    for (std::uint16_t i = 0; i < o.world.islands.GetNumberObjects(); ++i) {
        Island* island = o.world.islands.GetObject(i);
        double ix = 0.0, iy = 0.0;
        o.radar.WorldToRadar(island->GetX(), island->GetY(), ix, iy);
        if (ix < 505.0 || ix > 615.0 || iy < 25.0 || iy > 135.0 || std::hypot(ix - 560.0, iy - 80.0) < 25.0)
            continue;
        const Pixel q = ReadAt(static_cast<int>(ix), static_cast<int>(iy));
        if (!(q.r == 0 && q.g == 0 && std::abs(q.b - 66) <= 1))
            ++islandsSeen;
    }
    EXPECT_GT(islandsSeen, 0);

    // The level-start line a second in: Jen's face, then after her hold the
    // background again.
    ASSERT_TRUE(o.hudDisplay.Say(5, 1.0));
    bool talked = false;
    for (int step = 0; step < 300 && !talked; ++step) {
        Engine().UpdateTick();
        talked = o.hudDisplay.GetState() == HudDisplay::JenTalking;
    }
    ASSERT_TRUE(talked);
    EXPECT_EQ(o.hudDisplay.GetSpeechType(), 5);
    Engine().RenderFrame();
    const Pixel face = ReadAt(static_cast<int>(faceX), static_cast<int>(faceY));
    EXPECT_NE(std::abs(face.r - quiet.r) + std::abs(face.g - quiet.g) + std::abs(face.b - quiet.b), 0);
    for (int step = 0; step < 1000 && o.hudDisplay.GetState() != HudDisplay::Idle; ++step)
        Engine().UpdateTick();
    ASSERT_EQ(o.hudDisplay.GetState(), HudDisplay::Idle);
    Engine().RenderFrame();
    const Pixel after = ReadAt(static_cast<int>(faceX), static_cast<int>(faceY));
    EXPECT_LE(std::abs(after.r - quiet.r) + std::abs(after.g - quiet.g) + std::abs(after.b - quiet.b), 6);
}

// Red pixels of the "Unavailable" text in the missile panel's box.
int PanelRedPixels()
{
    int n = 0;
    for (int y = 220; y <= 236; ++y)
        for (int x = 564; x <= 627; ++x) {
            const Pixel p = ReadAt(x, y);
            n += (p.r > 150 && p.g < 90 && p.b < 90) ? 1 : 0;
        }
    return n;
}

// Yellow pixels of the missile count in the panel's box.
int PanelYellowPixels()
{
    int n = 0;
    for (int y = 220; y <= 236; ++y)
        for (int x = 600; x <= 627; ++x) {
            const Pixel p = ReadAt(x, y);
            n += (p.r > 150 && p.g > 150 && p.b < 90) ? 1 : 0;
        }
    return n;
}

TEST_F(GameRenderTest, TheMissilePanelReadsUnavailableOnTheFirstLevelAndSurvivesTheScreenRepaint)
{
    StartFirstLevel();
    ASSERT_EQ(Objects().world.playerMissiles.GetMissileType(), MissileList::kNoMissiles);
    Engine().UpdateTick();
    Engine().DrawGameScreenFrame();
    Engine().RenderFrame();
    EXPECT_GT(PanelRedPixels(), 10);
    // The side-panel picture is painted over it again; the panel comes back.
    Engine().DrawGameScreenFrame();
    Engine().RenderFrame();
    EXPECT_GT(PanelRedPixels(), 10);

    // With missiles the count is drawn only after a change; the repaint of
    // the screen is one, or the picture would hide the panel from then on.
    Objects().general.SetLevel(5);
    Objects().world.playerMissiles.SelectMissileKind();
    Objects().world.playerMissiles.RestoreMissiles(7);
    Engine().RenderFrame();
    Engine().RenderFrame();
    ASSERT_FALSE(Objects().world.playerMissiles.IsPanelRedrawDue());
    Engine().DrawGameScreenFrame();
    Engine().RenderFrame();
    EXPECT_GT(PanelYellowPixels(), 0);
    Objects().general.SetLevel(0);
}

// Every sprite quad a frame draws, with the colour and the blending it is
// drawn with: a text is the run of its glyphs, and two draws of one image
// differ by their effect.
struct RecordedQuad {
    const SpriteImage* image = nullptr;
    std::uint16_t frame = 0;
    double x = 0.0, y = 0.0, angle = 0.0;
    float colour[4] = {};
    unsigned int blendSource = 0, blendDestination = 0;
    int textureMode = 0;

    bool operator==(const RecordedQuad& o) const
    {
        return image == o.image && frame == o.frame && x == o.x && y == o.y && angle == o.angle &&
               std::equal(std::begin(colour), std::end(colour), std::begin(o.colour)) &&
               blendSource == o.blendSource && blendDestination == o.blendDestination && textureMode == o.textureMode;
    }
};

// Every sprite quad the game's renderer draws while it lives, with the
// colour and blending it is drawn in: a recorder in front of the renderer's
// GL back-end.
class QuadRecorder : public RecordingRenderBackEnd {
public:
    QuadRecorder() : RecordingRenderBackEnd(&Objects().renderer.GlBackEnd())
    {
        recordRuns = false;
        Objects().renderer.SetBackEnd(this);
    }
    ~QuadRecorder() override { Objects().renderer.SetBackEnd(nullptr); }
    std::vector<RecordedQuad> Take()
    {
        std::vector<RecordedQuad> taken;
        taken.swap(m_quads);
        return taken;
    }

    void NoteSprite(const SpriteImage& image, std::uint16_t frame, double x, double y, double angle) override
    {
        const QuadBatch& batch = Objects().renderer.Batch();
        RecordedQuad q;
        q.image = &image;
        q.frame = frame;
        q.x = x;
        q.y = y;
        q.angle = angle;
        batch.GetColour(q.colour);
        q.blendSource = batch.Wanted().blendSource;
        q.blendDestination = batch.Wanted().blendDestination;
        q.textureMode = batch.Wanted().textureMode;
        m_quads.push_back(q);
    }

private:
    std::vector<RecordedQuad> m_quads;
};

// The quads one draw call makes, drawn on their own.
template <class Draw>
std::vector<RecordedQuad> QuadsOf(Draw draw)
{
    QuadRecorder recorder;
    draw();
    return recorder.Take();
}

bool Contains(const std::vector<RecordedQuad>& frame, const std::vector<RecordedQuad>& part)
{
    return !part.empty() && std::search(frame.begin(), frame.end(), part.begin(), part.end()) != frame.end();
}

// A text of the side panel or the play area, in screen coordinates.
struct PanelText {
    std::string text;
    int font;
    double x, y;
    int alignment; // 0 left, 1 centred, 2 right
    double r, g, b, fade;
    bool outlined = false;
};

std::vector<RecordedQuad> QuadsOfText(TextRenderer& renderer, const PanelText& t)
{
    return QuadsOf([&] {
        if (t.outlined)
            renderer.DrawStringOutlined(t.text.c_str(), t.font, t.x, t.y, 1, t.alignment, t.r, t.g, t.b, t.fade, 1.0);
        else
            renderer.DrawString(t.text.c_str(), t.font, t.x, t.y, 1, t.alignment, t.r, t.g, t.b, t.fade, 1.0);
    });
}

// The time left in box 2 (anchor 554, 174): black either side, then the
// colour of the fraction left.
std::vector<PanelText> TimeBox(const std::string& seconds, double r, double g, double b)
{
    return {{seconds, 2, 553.0, 174.0, 2, 0, 0, 0, 0}, {seconds, 2, 555.0, 174.0, 2, 0, 0, 0, 0},
            {seconds, 2, 554.0, 174.0, 2, r, g, b, 0}};
}
std::vector<PanelText> Join(std::vector<PanelText> first, const std::vector<PanelText>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}
PanelText LivesBox(const std::string& lives)
{
    return {lives, 1, 623.0, 268.0, 1, 0, 1, 1, 0};
}
PanelText DifficultyText(const std::string& text)
{
    return {text, 2, 472.0, 12.0, 2, 1, 1, 0, 0.5};
}
const PanelText kDemoText{"Demo in Progress", 1, 240.0, 16.0, 1, 1, 1, 0, 0.5};
const PanelText kGameOver{"Game Over", 0, 240.0, 240.0, 1, 1, 1, 0, 0, true};
const PanelText kLevelCompleted{"Level Completed !", 0, 240.0, 240.0, 1, 1, 1, 0, 0, true};
const PanelText kClickToContinue{"Click mouse to continue", 1, 240.0, 200.0, 1, 1, 1, 1, 0, true};

// Plays the game clock at a time of its own: the frame timer holds the
// time a clock of these readings gives it (the level's timer mode stays).
double s_clockReading = 0.0;
double ReadTestClock()
{
    return s_clockReading;
}
void SetGameTime(double seconds)
{
    s_clockReading = seconds;
    VideoTimer::SetClock(ReadTestClock);
    VideoTimer reading;
    reading.Init(VideoTimer::RealTime);
    VideoTimer::SetClock(nullptr);
    g_VideoTimer = reading;
}

// The ship icon over the shield gauge, frame by frame: 'P' plain, 'F' faded
// by the shields lost, '?' drawn otherwise, '-' not drawn.
char IconPhase(const std::vector<RecordedQuad>& frame, const RecordedQuad& plain, const RecordedQuad& faded)
{
    for (const RecordedQuad& q : frame) {
        if (q.image != plain.image || q.x != plain.x || q.y != plain.y)
            continue;
        // At full shields the faded draw has nothing to take away and is
        // the plain draw itself: an exact plain quad is plain.
        if (q == plain)
            return 'P';
        if (q == faded)
            return 'F';
        RecordedQuad asPlain = q;
        std::copy(std::begin(plain.colour), std::end(plain.colour), asPlain.colour);
        return asPlain == plain ? 'P' : '?';
    }
    return '-';
}
// The side panel's and the play area's texts in the states a level can be
// in, each row set on the same running level: the time box counts down on
// the game clock, stays full with the unlimited-time cheat, freezes at the
// landing and shows 0 once the time is up; lives below 0 read 0 with the
// game-over texts; a cheat marks the difficulty name; a replay says so.
TEST_F(GameRenderTest, TheSidePanelShowsTheTimeLivesAndTheCentreTextsOfEachState)
{
    StartFirstLevel();
    ASSERT_TRUE(TakeOff());
    // As at every level start: the frame, and the panel's text anchors with it.
    Engine().DrawGameScreenFrame();
    GameObjects& o = Objects();
    General& general = o.general;
    general.SetDifficulty(1);
    const std::string easy = DifficultyNames[1];
    const double limit = general.GetLevelTimeLimit();
    ASSERT_EQ(limit, 300.0);
    const double now = 500.0;

    struct Row {
        const char* name;
        void (*set)(CGameEngine&, General&, PlayerShip&, double now);
        std::vector<PanelText> shown;
        std::vector<PanelText> notShown;
        bool gameOverSeen;
    };
    std::vector<Row> rows = {
        {"a live level 100 s in",
         [](CGameEngine&, General& g, PlayerShip&, double t) { g.SetLevelStartTime(t - 100.0); },
         Join(TimeBox("200", 0.4, 1, 0.4), {LivesBox("3"), DifficultyText(easy)}),
         {kDemoText, DifficultyText(easy + " (Cheating!)"), kGameOver, kLevelCompleted, kClickToContinue},
         false},
        {"a fifth of the time left",
         [](CGameEngine&, General& g, PlayerShip&, double t) { g.SetLevelStartTime(t - 240.0); },
         TimeBox("60", 1, 1, 0), {}, false},
        {"the time overrun",
         [](CGameEngine&, General& g, PlayerShip&, double t) { g.SetLevelStartTime(t - 350.0); },
         TimeBox("0", 1, 0.3, 0), {TimeBox("-50", 1, 0.3, 0)[2]}, false},
        {"unlimited time, long overrun",
         [](CGameEngine&, General& g, PlayerShip&, double t) {
             g.SetUnlimitedTime(1);
             g.SetLevelStartTime(t - 1000.0);
         },
         TimeBox("300", 0.4, 1, 0.4), {TimeBox("0", 1, 0.3, 0)[2]}, false},
        {"a cheat used in the game",
         [](CGameEngine&, General& g, PlayerShip&, double t) {
             g.SetUnlimitedTime(0);
             g.SetCheatsUsed(1);
             g.SetLevelStartTime(t - 100.0);
         },
         {DifficultyText(easy + " (Cheating!)")}, {DifficultyText(easy)}, false},
        {"a replay",
         [](CGameEngine& e, General& g, PlayerShip&, double) {
             g.SetCheatsUsed(0);
             e.SetLive(false);
         },
         {kDemoText, DifficultyText(easy)}, {}, false},
        {"lives below 0",
         [](CGameEngine& e, General& g, PlayerShip&, double) {
             e.SetLive(true);
             g.SetLives(-1);
         },
         {LivesBox("0"), kGameOver, kClickToContinue}, {LivesBox("-1"), kLevelCompleted}, true},
        {"landed 30 s into the level, the clock long past its end",
         [](CGameEngine&, General& g, PlayerShip& ship, double t) {
             g.SetLives(2);
             g.SetLevelStartTime(t - 1000.0);
             g.SetLevelEndTime(t - 970.0);
             ship.SetLandingState(ShipState::ApproachFromSouth);
             ship.SetLandingState(ShipState::Landed);
         },
         Join(TimeBox("270", 0.4, 1, 0.4), {LivesBox("2"), kLevelCompleted, kClickToContinue}),
         {TimeBox("0", 1, 0.3, 0)[2], kGameOver},
         true},
    };
    general.SetLives(3);
    SetGameTime(now);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.set(Engine(), general, o.world.playerShip, now);
        std::vector<RecordedQuad> frame;
        {
            QuadRecorder recorder;
            Engine().RenderFrame();
            frame = recorder.Take();
        }
        ASSERT_FALSE(frame.empty());
        for (const PanelText& t : row.shown)
            EXPECT_TRUE(Contains(frame, QuadsOfText(o.textRenderer, t)))
                << "\"" << t.text << "\" at " << t.x << "," << t.y << " in " << t.r << "," << t.g << "," << t.b;
        for (const PanelText& t : row.notShown)
            EXPECT_FALSE(Contains(frame, QuadsOfText(o.textRenderer, t))) << "\"" << t.text << "\" at " << t.x;
        EXPECT_EQ(Engine().IsGameOverSeen(), row.gameOverSeen);
    }
    ASSERT_EQ(o.world.playerShip.GetState(), ShipState::Landed);
}

// The ship icon over the shield gauge blinks faster as the shields fall:
// faded for 0.1 + 0.5 x s seconds, plain for 0.05 + 0.25 x s, on the game
// clock; at full shields it never fades. Frames come every 1/128 s, so no
// frame falls on a change.
TEST_F(GameRenderTest, TheShipIconBlinksFasterAsTheShieldsFall)
{
    StartFirstLevel();
    GameObjects& o = Objects();
    PlayerShip& ship = o.world.playerShip;
    const double full = ship.GetMaxShields();
    ASSERT_GT(full, 0.0);
    struct Row {
        double shields; // of the maximum
        const char* phases; // frames 1.. after the first faded one starts
    };
    const Row rows[] = {
        {1.0, "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP"},
        // 0.1 s is 12.8 frames, 0.05 s 6.4.
        {0.0, "FFFFFFFFFFFFFPPPPPPPFFFFFFFFFFFFFPPPPPPPFFFFFFFFFFFFF"},
        // 0.35 s is 44.8 frames, 0.175 s 22.4.
        {0.5, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFPPPPPPPPPPPPPPPPPPPPPPPFFFFF"},
    };
    double t = 1000.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shields);
        SpriteImage& icon = o.assets.shipImages[ship.GetShipType()];
        // A frame at full shields long after the last change: plain, and the
        // next phase, faded, starts with it.
        ship.RestoreShields(full);
        t += 10.0;
        SetGameTime(t);
        Engine().RenderFrame();
        ship.RestoreShields(row.shields * full);
        const std::vector<RecordedQuad> plain = QuadsOf([&] { icon.Draw(560.0, 301.0, ship.GetHeading()); });
        const std::vector<RecordedQuad> faded =
            QuadsOf([&] { icon.DrawWithEffect(560.0, 301.0, ship.GetHeading(), 1.0, 11, 1.0 - row.shields); });
        ASSERT_EQ(plain.size(), 1u);
        ASSERT_EQ(faded.size(), 1u);
        std::string phases;
        for (std::size_t k = 1; k <= std::strlen(row.phases); ++k) {
            SetGameTime(t + static_cast<double>(k) / 128.0);
            QuadRecorder recorder;
            Engine().RenderFrame();
            phases += IconPhase(recorder.Take(), plain[0], faded[0]);
        }
        EXPECT_EQ(phases, row.phases);
    }
}

TEST_F(GameRenderTest, ADroppedBombShowsWithItsMarkerAndTheSightAhead)
{
    StartFirstLevel();
    ASSERT_TRUE(TakeOff());
    g_DirectInput.KeyboardState[kBomb] = 0x80;
    Engine().UpdateTick();
    g_DirectInput.KeyboardState[kBomb] = 0;
    for (int i = 0; i < 20; ++i)
        Engine().UpdateTick();
    const Bomb* bomb = Objects().world.playerBombs.GetAllocatedObject(0);
    ASSERT_TRUE(bomb->IsActive());
    Engine().RenderFrame();
    auto shownAt = [](double x, double y, int radius) {
        double sx = 0.0, sy = 0.0;
        Objects().world.view.WorldToScreen(x, y, sx, sy);
        // The sea is (0, 0, 66): a sprite is far brighter.
        return BrightestAround(static_cast<int>(sx), static_cast<int>(sy), radius) >= 120;
    };
    EXPECT_TRUE(shownAt(bomb->GetBombX(), bomb->GetBombY(), 3));
    EXPECT_TRUE(shownAt(bomb->GetMarkerX(), bomb->GetMarkerY(), 3));
    // The sight is a ring with an open centre: look across it.
    EXPECT_TRUE(shownAt(Objects().world.playerBombs.GetSightX(), Objects().world.playerBombs.GetSightY(), 12));
}

TEST_F(GameRenderTest, TheRadarShowsTheGoodiesUntilTakenAndTheTankerWhileItIsOut)
{
    StartFirstLevel();
    GameObjects& o = Objects();
    ASSERT_TRUE(TakeOff());
    auto dotsOf = [&o](std::uint16_t frame) {
        SpriteDrawRecorder recorder(Objects().renderer);
        o.radar.Draw();
        std::vector<SpriteDrawRecorder::Draw> dots;
        for (const SpriteDrawRecorder::Draw& d : recorder.Take())
            if (d.image == &o.assets.radarObjectImage && d.frame == frame)
                dots.push_back(d);
        return dots;
    };
    std::vector<Goody*> waiting;
    for (std::uint16_t i = 0; i < o.world.goodies.GetNumberObjects(); ++i)
        if (Goody* g = o.world.goodies.GetObject(i); g && g->IsActive() && !g->IsTaken())
            waiting.push_back(g);
    ASSERT_GE(waiting.size(), 2u);
    EXPECT_EQ(dotsOf(Radar::kGoodyFrame).size(), waiting.size());

    // One collected, one shot twice: both leave the radar while they fade.
    waiting[0]->Collect();
    waiting[1]->TakeHit();
    EXPECT_EQ(dotsOf(Radar::kGoodyFrame).size(), waiting.size() - 1);
    waiting[1]->TakeHit();
    EXPECT_EQ(dotsOf(Radar::kGoodyFrame).size(), waiting.size() - 2);
    ASSERT_TRUE(waiting[0]->IsActive());

    EXPECT_TRUE(dotsOf(Radar::kTankerFrame).empty());
    o.world.playerShip.SetFuel(Tanker::kCallFuel - 1.0);
    g_VideoTimer.Update();
    o.world.tanker.Update();
    ASSERT_NE(o.world.tanker.GetState(), Tanker::Absent);
    const std::vector<SpriteDrawRecorder::Draw> tanker = dotsOf(Radar::kTankerFrame);
    ASSERT_EQ(tanker.size(), 1u);
    double x = 0.0, y = 0.0;
    o.radar.WorldToRadar(o.world.tanker.GetTankerX(), o.world.tanker.GetTankerY(), x, y);
    EXPECT_DOUBLE_EQ(tanker[0].x, x);
    EXPECT_DOUBLE_EQ(tanker[0].y, y);
}

} // namespace

namespace {

// The frame's pixels around a play-view point.
std::vector<int> PatchAround(int x, int y, int radius)
{
    std::vector<int> patch;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            Pixel p = ReadAt(x + dx, y + dy);
            patch.insert(patch.end(), {p.r, p.g, p.b});
        }
    return patch;
}

TEST_F(GameRenderTest, AFormationShowsItsPlanesWhereTheyFly)
{
    StartFirstLevel();
    ASSERT_TRUE(TakeOff());
    const PlayerShip& ship = Objects().world.playerShip;
    EnemyFormationList& list = Objects().world.enemyFormations;
    // Every placed formation out of the way, then one plane beside the aircraft.
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i)
        for (std::int16_t m = 0; m < list.GetFormation(i)->GetPlaneCount(); ++m)
            list.GetFormation(i)->DeactivateMember(m);
    EnemyFormation* f = list.GetFormation(0);
    ASSERT_TRUE(f->Start(0, ship.GetX() + 100.0, ship.GetY() - 90.0, 0.0, 32.0));
    double x = 0.0, y = 0.0, sx = 0.0, sy = 0.0;
    ASSERT_TRUE(f->GetPlanePosition(0, x, y));
    Engine().RenderFrame();
    Objects().world.view.WorldToScreen(x, y, sx, sy);
    ASSERT_GT(sx, 20.0);
    ASSERT_LT(sx, 460.0);
    ASSERT_GT(sy, 20.0);
    ASSERT_LT(sy, 460.0);
    const std::vector<int> with = PatchAround(static_cast<int>(sx), static_cast<int>(sy), 3);

    f->DeactivateMember(0);
    Engine().RenderFrame();
    EXPECT_NE(PatchAround(static_cast<int>(sx), static_cast<int>(sy), 3), with);
}

TEST_F(GameRenderTest, AMissileHomesOnAFormationPlaneAndTheFacePanelShowsTheLock)
{
    StartFirstLevel();
    ASSERT_TRUE(TakeOff());
    GameObjects& o = Objects();
    o.general.SetLevel(5);
    o.world.playerMissiles.SelectMissileKind();
    o.world.playerMissiles.RestoreMissiles(5);
    EnemyFormationList& list = o.world.enemyFormations;
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i)
        for (std::int16_t m = 0; m < list.GetFormation(i)->GetPlaneCount(); ++m)
            list.GetFormation(i)->DeactivateMember(m);
    // A formation 150 units ahead of the aircraft, in the missile's path.
    const PlayerShip& ship = o.world.playerShip;
    const double h = ship.GetHeading();
    EnemyFormation* f = list.GetFormation(0);
    ASSERT_TRUE(f->Start(0, WorldGeometry::Fold(ship.GetX() + std::sin(h) * 150.0),
                         WorldGeometry::Fold(ship.GetY() + std::cos(h) * 150.0), h, 32.0));
    ASSERT_TRUE(Globals().RunObjectStep("InitializeHudDisplay")); // quiet, no line queued
    ASSERT_TRUE(o.world.playerMissiles.FireMissile(ship.GetDrawnX(), ship.GetDrawnY(), h));
    bool locked = false;
    for (int step = 0; step < 50 && !locked; ++step) {
        g_VideoTimer.Update();
        o.world.playerMissiles.Update();
        locked = o.world.playerMissiles.IsLockedOn();
    }
    EXPECT_TRUE(locked);
    o.hudDisplay.Update();
    EXPECT_EQ(o.hudDisplay.GetState(), HudDisplay::LockOn);

    // The target gone, the lock goes with it: the flag tells of a target at
    // the start of the step, so it falls one step later.
    for (std::int16_t m = 0; m < f->GetPlaneCount(); ++m)
        f->DeactivateMember(m);
    for (int step = 0; step < 2; ++step) {
        g_VideoTimer.Update();
        o.world.playerMissiles.Update();
    }
    EXPECT_FALSE(o.world.playerMissiles.IsLockedOn());
    o.general.SetLevel(0);
}

TEST_F(GameRenderTest, AMissileHomesOnAnAirMineOfTheLevel)
{
    StartFirstLevel(5);
    ASSERT_TRUE(TakeOff());
    GameObjects& o = Objects();
    ASSERT_NE(o.world.playerMissiles.GetMissileType(), MissileList::kNoMissiles);
    ASSERT_GT(o.world.airMines.GetTotal(), 1);
    EnemyFormationList& list = o.world.enemyFormations;
    for (std::uint16_t i = 0; i < list.GetNumberObjects(); ++i)
        for (std::int16_t m = 0; m < list.GetFormation(i)->GetPlaneCount(); ++m)
            list.GetFormation(i)->DeactivateMember(m);
    // The first mine 120 units ahead of the aircraft, the others far off.
    const PlayerShip& ship = o.world.playerShip;
    const double h = ship.GetHeading();
    for (std::int32_t i = 0; i < o.world.airMines.GetTotal(); ++i) {
        AirMine* mine = o.world.airMines.GetAllocatedObject(static_cast<std::uint16_t>(i));
        ASSERT_NE(mine, nullptr);
        const double d = i == 0 ? 120.0 : 1000.0;
        ASSERT_TRUE(mine->Start(0, &o.assets.airMineImages[0], WorldGeometry::Fold(ship.GetX() + std::sin(h) * d),
                                WorldGeometry::Fold(ship.GetY() + std::cos(h) * d)));
    }
    ASSERT_TRUE(o.world.playerMissiles.FireMissile(ship.GetDrawnX(), ship.GetDrawnY(), h));
    const Missile* missile = nullptr;
    for (std::uint16_t i = 0; i < o.world.playerMissiles.GetNumberObjects() && !missile; ++i)
        if (Missile* m = o.world.playerMissiles.GetObject(i); m && m->IsActive())
            missile = m;
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->GetTargetKind(), 4);
    EXPECT_EQ(missile->GetTargetIndex(), 0);
    o.general.SetLevel(0);
}

// The render pass sends the surface to the GL before the air: the draw
// steps up to the ground particles are the surface, in this order, and the
// time sifter begins the air. In a frame of the first level every quad of
// the surface has gone to the GL when the first quad of the air is drawn.
struct SurfaceDrawWatch : RecordingRenderBackEnd {
    SurfaceDrawWatch() : RecordingRenderBackEnd(&Objects().renderer.GlBackEnd()) { recordRuns = false; }
    int surfaceDraws = 0;
    bool airSeen = false;
    const char* firstAirSection = nullptr;
    int waitingAtFirstAirDraw = -1;

    static bool IsSurface(const char* section)
    {
        for (int i = 0; i <= CGameEngine::kLastSurfaceStep; ++i)
            if (section && std::strcmp(section, CGameEngine::kDrawSteps[i].name) == 0)
                return true;
        return false;
    }
    void NoteSprite(const SpriteImage&, std::uint16_t, double, double, double) override
    {
        SurfaceDrawWatch& w = *this;
        const char* section = Objects().renderer.Pixels().CurrentSection();
        if (IsSurface(section)) {
            w.surfaceDraws += w.airSeen ? 0 : 1;
        } else if (w.surfaceDraws > 0 && !w.airSeen) {
            w.airSeen = true;
            w.firstAirSection = section;
            w.waitingAtFirstAirDraw = Objects().renderer.Batch().WaitingQuads();
        }
    }
};

TEST_F(GameRenderTest, TheSurfaceEndsAtTheGroundParticlesBeforeAnyAirStep)
{
    const char* const surface[] = {"waves",          "splashes",           "islands",
                                   "burn marks",     "ground auras",       "land installations",
                                   "sea installations", "boats",           "demo text",
                                   "ground explosions", "ground particles"};
    const int count = static_cast<int>(std::size(surface));
    ASSERT_EQ(CGameEngine::kLastSurfaceStep, count - 1);
    ASSERT_GT(CGameEngine::kDrawStepCount, count);
    for (int i = 0; i < count; ++i)
        EXPECT_STREQ(CGameEngine::kDrawSteps[i].name, surface[i]) << i;
    EXPECT_STREQ(CGameEngine::kDrawSteps[count].name, "time sifter");

    StartFirstLevel();
    ASSERT_TRUE(TakeOff());
    SurfaceDrawWatch watch;
    Objects().renderer.SetBackEnd(&watch);
    Engine().RenderFrame();
    Objects().renderer.SetBackEnd(nullptr);
    EXPECT_GT(watch.surfaceDraws, 0);
    ASSERT_TRUE(watch.airSeen);
    EXPECT_FALSE(SurfaceDrawWatch::IsSurface(watch.firstAirSection));
    EXPECT_EQ(watch.waitingAtFirstAirDraw, 0) << "the surface still waited when " << watch.firstAirSection
                                              << " drew its first quad";
}

} // namespace
