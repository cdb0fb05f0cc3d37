// The radar: where the wrapping world lands on its square, its scissor box
// on every window shape, the order of its blip passes, what each pass shows
// of the running game's world, and the picture it draws (probe pixels, in a
// window and letterboxed).
#include "hud/Radar.h"

#include "game/General.h"
#include "media/MediaTestSupport.h"
#include "media/Music.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "media/TextRenderer.h"
#include "platform/VideoTimer.h"
#include "support/GlTestContext.h"
#include "support/LevelFixture.h"
#include "support/PlatformState.h"
#include "support/SpriteDrawRecorder.h"
#include "support/TempDir.h"
#include "world/combat/Collisions.h"
#include "world/effects/DebrisList.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ExplosionList.h"
#include "world/air/GoodyList.h"
#include "world/effects/ParticleList.h"
#include "world/scenery/IslandList.h"
#include "world/effects/MessageList.h"
#include "world/player/PlayerShip.h"
#include "world/surface/BoatList.h"
#include "world/surface/LandInstallationList.h"
#include "world/player/Runway.h"
#include "world/surface/SeaInstallationList.h"
#include "world/player/Tanker.h"

#include <SDL_opengl.h>
#include "world/boss/Boss.h"
#include "world/boss/TimeSifter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using mediatest::RgbaPixels;

// The dots, the islands and the runway each get a full-strength colour of their own, so a probed
// pixel tells by its colour alone which kind of picture covers it.
constexpr std::array<std::uint8_t, 4> kRed = {255, 0, 0, 255};
constexpr std::array<std::uint8_t, 4> kGreen = {0, 255, 0, 255};
constexpr std::array<std::uint8_t, 4> kYellow = {255, 255, 0, 255};

// Writes the numbered sprite file as one row of frames in a single colour. The width and height
// are those of one frame, so the dot sheet of 14 frames of 4 by 4 becomes 56 by 4 pixels. As the
// frames all look alike, the pixel probes can't tell which frame was drawn; the tests that record
// the draw calls check that.
void WriteSolid(int number, int width, int height, int across, std::array<std::uint8_t, 4> colour)
{
    mediatest::SheetSpec spec;
    spec.width = static_cast<std::uint32_t>(width * across);
    spec.height = static_cast<std::uint32_t>(height);
    spec.across = static_cast<std::uint32_t>(across);
    const std::vector<std::uint8_t> pixels = RgbaPixels(width * across, height, [&](int, int) { return colour; });
    mediatest::WriteSprite(number, mediatest::SpriteBytes(spec, &pixels));
}

// A small world of its own: the player at (-500, 300), three islands, the
// runway, and solid-coloured radar pictures: red dots, green islands, a
// yellow runway.
class RadarTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration and destroyed in reverse. Standing
    // first, this one is built before the context below and is destroyed after it, so keep it at
    // the top.
    SavedPlatformState platform; // the seed and view these tests move
    // The size is a parameter so that a derived fixture can open a window wider than the view and
    // still use the same world.
    explicit RadarTest(int width = 640, int height = 480) : gl(width, height) {}

    // The asserts leave this function at the first failure, and gtest then skips the test's body,
    // so no test runs on a half-built world. The order matters: the picture files are written
    // before they are loaded, and the radar comes last, when all it is handed has been set up.
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        std::filesystem::create_directory("Graphics");
        WriteSolid(7200, 4, 4, 14, kRed);
        for (int i = 0; i < 16; ++i)
            WriteSolid(100 + i, 8, 8, 1, kGreen);
        WriteSolid(200, 4, 8, 1, kYellow);
        WriteSolid(201, 8, 8, 1, kRed);
        WriteSolid(202, 8, 8, 1, kRed);
        ASSERT_TRUE(dots.Initialize(7200, gl.GetRenderer()));
        for (int i = 0; i < 16; ++i)
            ASSERT_TRUE(islandImages[static_cast<std::size_t>(i)].Initialize(static_cast<std::int16_t>(100 + i), gl.GetRenderer()));
        ASSERT_TRUE(runwayImage.Initialize(200, gl.GetRenderer()));
        ASSERT_TRUE(bossImage.Initialize(201, gl.GetRenderer()));
        ASSERT_TRUE(sifterImage.Initialize(202, gl.GetRenderer()));

        timer.Init(VideoTimer::FixedStep);
        // The player stands away from the world's origin on purpose: a mapping that forgot to
        // subtract the player's position would put the blips in the wrong place and be noticed.
        ship.SetX(-500.0);
        ship.SetY(300.0);
        ASSERT_TRUE(runway.Initialize(&general, &ship, &timer, &runwayImage, &messages, 0, &sounds, &music));

        ASSERT_TRUE(islands.Allocate(3));
        ASSERT_TRUE(islands.Initialize());
        islands.SetNumberObjects(3);
        // Two islands 30 units of radar east and north of the player, one
        // with an index past the sixteen pictures.
        const struct {
            // 480 world units are 30 on the radar, as 16 world units make one radar unit. The
            // third island would lie at about (591, 61), well inside the square, so when it is
            // missing from the picture its index is the reason and not its place.
            double x, y, angle;
            std::uint16_t index;
        } placed[3] = {{-500.0 + 480.0, 300.0, 0.5, 3}, {-500.0, 300.0 + 480.0, 1.0, 7}, {0.0, 0.0, 0.0, 16}};
        for (int i = 0; i < 3; ++i) {
            Island* island = islands.GetObject(static_cast<std::uint16_t>(i));
            ASSERT_NE(island, nullptr);
            // The remainder keeps the lookup inside the sixteen pictures: index 16 is given
            // picture 0. The island therefore has a valid picture, while the index it is
            // initialized with is still 16, which is what the radar must leave out.
            ASSERT_TRUE(island->Initialize(&timer, &islandImages[placed[i].index % 16], placed[i].index));
            island->SetPlacement(placed[i].x, placed[i].y, placed[i].angle);
        }
        ASSERT_TRUE(Init(radar));
    }

    // The radar is handed the addresses of the fixture's objects, not finished data. That is why a
    // test may move an island, place the runway or allocate formations after SetUp and find the
    // change in the next Draw. The objects must outlive the radar, which the order of the members
    // below ensures.
    bool Init(Radar& r)
    {
        return r.Initialize(&general, &ship, &timer, &dots, islandImages.data(), &runwayImage, &bossImage,
                            &sifterImage, &text, &islands, &formations, &landInstallations, &seaInstallations,
                            &goodies, &boats, &helicopters, &blimps, &boss, &tanker, &runway, &sifter);
    }

    TempDir dir;
    // Declared before the pictures and the radar, which take its renderer, so that they are
    // destroyed while the context still exists.
    GlTestContext gl;
    General general;
    VideoTimer timer;
    PlayerShip ship;
    MessageList messages;
    SoundEffects sounds;
    Music music;
    TextRenderer text;
    SpriteImage dots, runwayImage, bossImage, sifterImage;
    // Handed to the radar as a bare pointer that carries no length, so the radar itself has to
    // turn away an island index of 16 or more.
    std::array<SpriteImage, 16> islandImages;
    Runway runway;
    // Never started: no blips of their own.
    Boss boss;
    TimeSifter sifter;
    IslandList islands;
    GoodyList goodies; // none in play here
    Tanker tanker;     // absent
    EnemyFormationList formations;
    HelicopterList helicopters; // none in this world
    BlimpList blimps;
    LandInstallationList landInstallations;
    SeaInstallationList seaInstallations;
    BoatList boats;
    // Keep this last among the members: it is destroyed first, before the objects it was given.
    Radar radar;
};

TEST_F(RadarTest, EveryPointOfTheWrappingWorldHasOnePlace)
{
    // The offsets are from the player, who sits at the square's centre (560, 80). The world
    // repeats every 2048 units, so an offset beyond 1024 either way is taken the short way round:
    // 1524 becomes -524, which over 16 is -32.75 and gives x 527.25; -1700 becomes 348, which
    // gives y 101.75. Exactly 1024 and -1024 are not folded and stay on their own edges.
    struct Case {
        double dx, dy, x, y;
    } cases[] = {
        {0.0, 0.0, 560.0, 80.0},           // the player's own place
        {1024.0, 0.0, 624.0, 80.0},        // half the world east: the right edge
        {1025.0, 0.0, 496.0625, 80.0},     // one unit further: the left edge
        {-1024.0, 0.0, 496.0, 80.0},
        {-1025.0, 0.0, 623.9375, 80.0},
        {0.0, 1024.0, 560.0, 144.0},
        {0.0, 1025.0, 560.0, 16.0625},
        {0.0, -1025.0, 560.0, 143.9375},
        {240.0, -240.0, 575.0, 65.0},      // a corner of the play view
        {1524.0, -1700.0, 527.25, 101.75}, // far across both edges
    };
    for (const Case& c : cases) {
        double x = -1.0, y = -1.0;
        radar.WorldToRadar(ship.GetX() + c.dx, ship.GetY() + c.dy, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.dx << ", " << c.dy;
        EXPECT_DOUBLE_EQ(y, c.y) << c.dx << ", " << c.dy;
    }

    // A radar that was never initialized must leave both results as they were; 7 and 8 are values
    // that would show any write.
    Radar unready;
    double x = 7.0, y = 8.0;
    unready.WorldToRadar(0.0, 0.0, x, y);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 8.0);
}

TEST(RadarScissorTest, TheBoxFollowsTheViewOfTheWindow)
{
    // The square covers x 496 to 624 and y 16 to 144 of a 640 by 480 screen, scaled by the view
    // and moved by its corner. At 800 wide the scale is 1.25 and 496 becomes 620. The larger views
    // have the box one pixel in and one pixel smaller: at 1024 wide, 793.6 is cut to 793 and
    // becomes 794, and 204.8 is cut to 204 and becomes 203. In the view with bars above and below,
    // y is 32 + 16 * 2 + 1 = 65.
    struct Case {
        const char* name;
        CWindow::ViewRect view;
        int x, y, width, height;
    } cases[] = {
        {"640 x 480", {0, 0, 640, 480}, 496, 16, 128, 128},
        {"800 x 600", {0, 0, 800, 600}, 620, 20, 160, 160},
        {"1024 x 768, one pixel in", {0, 0, 1024, 768}, 794, 26, 203, 203},
        {"1280 x 1024 full screen, bars above and below", {0, 32, 1280, 960}, 993, 65, 255, 255},
        {"a wide screen, bars left and right", {160, 0, 960, 720}, 904, 24, 192, 192},
        {"a high-density drawable", {0, 0, 1600, 1200}, 1241, 41, 319, 319},
    };
    for (const Case& c : cases) {
        const Radar::PixelBox box = Radar::ScissorBoxFor(c.view);
        EXPECT_EQ(box.x, c.x) << c.name;
        EXPECT_EQ(box.y, c.y) << c.name;
        EXPECT_EQ(box.width, c.width) << c.name;
        EXPECT_EQ(box.height, c.height) << c.name;
    }
}

TEST(RadarBlipTest, OnlyTheFivePlaneKindsHaveABlip)
{
    // A plane's dot is its kind plus 2. The kinds on both sides of the range, -1 and 5, and one
    // far outside it must give -1, which stands for no blip.
    const struct {
        int kind, frame;
    } cases[] = {{-1, -1}, {0, 2}, {2, 4}, {4, 6}, {5, -1}, {300, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Radar::PlaneBlipFrame(c.kind), c.frame) << c.kind;
}

TEST_F(RadarTest, TheBlipPassesDrawIslandsRunwayAndPlayerInOrder)
{
    // A runway that was only initialized is out of play and would not be drawn, so it is placed
    // first to give its pass something to show.
    runway.PlaceAtStart();
    SpriteDrawRecorder recorder(gl.GetRenderer());
    radar.Draw();
    const std::vector<SpriteDrawRecorder::Draw> d = recorder.Take();
    // The island with index 16 has no picture.
    ASSERT_EQ(d.size(), 4u);
    // The islands come first and the player's dot last, so the later blips lie on top of the
    // earlier ones. The order of this list is part of what is tested.
    EXPECT_EQ(d[0].image, &islandImages[3]);
    EXPECT_DOUBLE_EQ(d[0].x, 590.0);
    EXPECT_DOUBLE_EQ(d[0].y, 80.0);
    EXPECT_DOUBLE_EQ(d[0].angle, 0.5);
    EXPECT_EQ(d[1].image, &islandImages[7]);
    EXPECT_DOUBLE_EQ(d[1].x, 560.0);
    EXPECT_DOUBLE_EQ(d[1].y, 110.0);
    EXPECT_DOUBLE_EQ(d[1].angle, 1.0);
    EXPECT_EQ(d[2].image, &runwayImage);
    EXPECT_EQ(d[3].image, &dots);
    EXPECT_EQ(d[3].frame, Radar::kPlayerFrame);
    EXPECT_DOUBLE_EQ(d[3].x, 560.0);
    EXPECT_DOUBLE_EQ(d[3].y, 80.0);

    // Take has emptied the recorder above, so anything found now could only come from the radar
    // that was never initialized. Drawing such a radar must do nothing.
    Radar unready;
    unready.Draw();
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(RadarTest, TheRunwayIsHiddenOnlyWhileOutOfPlay)
{
    SpriteDrawRecorder recorder(gl.GetRenderer());
    // The first Take throws away what earlier draws left, so the answer is about this one Draw and
    // not about a previous state of the runway.
    auto runwayDrawn = [&] {
        recorder.Take();
        radar.Draw();
        for (const SpriteDrawRecorder::Draw& d : recorder.Take())
            if (d.image == &runwayImage)
                return true;
        return false;
    };
    // The states are checked before each draw so that a change in the runway's numbering fails
    // here by name, and not as a blip that is puzzlingly missing or present.
    ASSERT_EQ(runway.GetState(), Radar::kRunwayInactiveState);
    EXPECT_FALSE(runwayDrawn());
    runway.PlaceAtStart();
    ASSERT_EQ(runway.GetState(), 0);
    EXPECT_TRUE(runwayDrawn());
    runway.Appear();
    ASSERT_EQ(runway.GetState(), 2);
    EXPECT_TRUE(runwayDrawn());
}

TEST_F(RadarTest, EveryLivePlaneOfAnActiveFormationShowsAsTheDotOfItsKind)
{
    // These pictures are never loaded. The formations are given their addresses, but the radar
    // shows a plane as a frame of its own dot sheet.
    std::array<SpriteImage, 5> planes;
    ExplosionList explosions;
    DebrisList debris;
    ParticleList particles;
    Collisions grid;
    EnemyBulletList bullets;
    EnemyMissileList missiles;
    ASSERT_TRUE(formations.Allocate(3));
    ASSERT_TRUE(formations.Initialize(&general, &ship, &timer, &planes[0], &planes[1], &planes[2], &planes[3],
                                      &planes[4], &bullets, &missiles, &messages, &explosions, &debris, &particles,
                                      &grid));
    // Three abreast 480 units east of the player, one plane shot down; a
    // second formation whose planes were all removed shows nothing.
    ASSERT_TRUE(formations.StartFormation(0, 9, -500.0 + 480.0, 300.0));
    ASSERT_TRUE(formations.StartFormation(1, 0, 0.0, 0.0));
    formations.RecountObjects();
    EnemyFormation* three = formations.GetFormation(0);
    // The middle plane goes, not the last one, so the pass has to skip a gap and go on to the
    // plane behind it.
    ASSERT_TRUE(three->DamagePlane(1, 1e9));
    formations.GetFormation(1)->DeactivateMember(0);

    SpriteDrawRecorder recorder(gl.GetRenderer());
    radar.Draw();
    // The player's own dot comes from the same sheet and is filtered out by its frame. The fixture
    // has nothing else in play that is drawn as a dot, so what remains are the planes.
    std::vector<SpriteDrawRecorder::Draw> blips;
    for (const SpriteDrawRecorder::Draw& d : recorder.Take())
        if (d.image == &dots && d.frame != Radar::kPlayerFrame)
            blips.push_back(d);
    ASSERT_EQ(blips.size(), 2u);
    // The slots that survive, in the order their blips must come: the first blip belongs to slot 0
    // and the second to slot 2.
    const std::int16_t shown[2] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        double x = 0.0, y = 0.0, rx = 0.0, ry = 0.0;
        ASSERT_TRUE(three->GetPlanePosition(shown[i], x, y));
        radar.WorldToRadar(x, y, rx, ry);
        EXPECT_EQ(blips[static_cast<std::size_t>(i)].frame, Radar::PlaneBlipFrame(three->GetPlaneKind(shown[i])));
        EXPECT_DOUBLE_EQ(blips[static_cast<std::size_t>(i)].x, rx);
        EXPECT_DOUBLE_EQ(blips[static_cast<std::size_t>(i)].y, ry);
    }
}

// One blip as the radar drew it: the dot image with its frame, or a micro
// image (frame 0 here), at its place on the radar, turned by its angle.
struct Blip {
    const SpriteImage* image = nullptr;
    int frame = 0;
    double x = 0.0, y = 0.0, angle = 0.0;
};

// The place is worked out by the radar's own mapping, so the level test checks that each pass uses
// that mapping; the mapping's numbers are checked in the table of offsets above. The angle stays
// 0, which means a dot must be drawn unturned.
Blip DotAt(GameObjects& o, std::uint16_t frame, double worldX, double worldY)
{
    Blip b{&o.assets.radarObjectImage, frame};
    o.radar.WorldToRadar(worldX, worldY, b.x, b.y);
    return b;
}

Blip MicroAt(GameObjects& o, const SpriteImage& image, double worldX, double worldY, double angle)
{
    Blip b{&image, 0};
    o.radar.WorldToRadar(worldX, worldY, b.x, b.y);
    b.angle = angle;
    return b;
}

using RadarLevelTest = TestGame::LevelFixture;

// The passes of the surface targets, the time sifter and the boss on the last
// level's world, each row on a level of its own with only the row's objects
// in those lists: every blip of the five passes, in drawing order.
TEST_F(RadarLevelTest, InstallationsArmedBoatsTheTimeSifterAndTheBossShowWhileTheyCount)
{
    GameObjects& o = Objects();
    o.general.SetDifficulty(2);
    o.general.SetLevel(29);
    const struct Row {
        // The lambdas capture nothing, so they convert to this plain function pointer. Each one
        // changes the world and returns the blips in the order the radar must draw them.
        const char* what;
        std::vector<Blip> (*start)(GameObjects&); // starts the row's objects; where they must show
    } rows[] = {
        {"nothing started: no blip of these passes",
         [](GameObjects&) { return std::vector<Blip>{}; }},
        {"land installations; a destroyed one leaves the radar at once",
         [](GameObjects& o) {
             EXPECT_TRUE(o.world.landInstallations.StartInstallation(0, 0, 300.0, -200.0));
             EXPECT_TRUE(o.world.landInstallations.StartInstallation(1, 2, -450.0, 120.0));
             EXPECT_TRUE(o.world.landInstallations.StartInstallation(2, 3, 600.0, 700.0));
             o.world.landInstallations.SetNumberObjects(3);
             // The one in the middle is destroyed, and the third must still show: the pass may not
             // stop at the first wreck.
             EXPECT_TRUE(o.world.landInstallations.GetObject(1)->TakeDamage(1.0e9));
             return std::vector<Blip>{DotAt(o, Radar::kLandInstallationFrame, 300.0, -200.0),
                                      DotAt(o, Radar::kLandInstallationFrame, 600.0, 700.0)};
         }},
        {"sea installations; a destroyed one leaves the radar at once",
         [](GameObjects& o) {
             EXPECT_TRUE(o.world.seaInstallations.StartInstallation(0, 1, -100.0, -800.0));
             EXPECT_TRUE(o.world.seaInstallations.StartInstallation(1, 0, 250.0, 250.0));
             o.world.seaInstallations.SetNumberObjects(2);
             EXPECT_TRUE(o.world.seaInstallations.GetObject(0)->TakeDamage(1.0e9));
             return std::vector<Blip>{DotAt(o, Radar::kSeaInstallationFrame, 250.0, 250.0)};
         }},
        {"boats of the three armed kinds, never the sail boat",
         [](GameObjects& o) {
             // One place for each kind, with the kind also used as the slot. The sail boat is in
             // slot 3 and is started like the others, so its missing blip is due to its kind
             // alone.
             const double places[Boat::kKinds][2] = {{-700.0, 50.0}, {80.0, -300.0}, {900.0, -900.0}, {10.0, 20.0}};
             for (std::int32_t kind = 0; kind < Boat::kKinds; ++kind)
                 EXPECT_TRUE(o.world.boats.StartBoat(static_cast<std::uint16_t>(kind), kind,
                                               places[kind][0], places[kind][1]));
             EXPECT_EQ(o.world.boats.GetObject(3)->GetKind(), Boat::kSail);
             o.world.boats.SetNumberObjects(Boat::kKinds);
             std::vector<Blip> shown;
             // This relies on the sail boat's number coming after those of the armed kinds: the
             // loop runs over kinds 0, 1 and 2.
             for (int kind = 0; kind < Boat::kSail; ++kind)
                 shown.push_back(DotAt(o, Radar::kBoatFrame, places[kind][0], places[kind][1]));
             return shown;
         }},
        {"the time sifter while it is active, turned by its heading",
         [](GameObjects& o) {
             o.world.timeSifter.StartTimeSifter();
             EXPECT_TRUE(o.world.timeSifter.IsActive());
             // Starting comes first and placing second, so that the position and heading are the
             // known ones given here and not those of the start.
             o.world.timeSifter.Place(-350.0, 400.0, 2.5);
             return std::vector<Blip>{MicroAt(o, o.assets.radarTimeSifterImage, -350.0, 400.0, 2.5)};
         }},
        {"the boss while it is active, turned by its heading",
         [](GameObjects& o) {
             o.world.boss.StartBoss();
             EXPECT_TRUE(o.world.boss.IsActive());
             o.world.boss.Place(500.0, -600.0, 4.0);
             return std::vector<Blip>{MicroAt(o, o.assets.radarBossImage, 500.0, -600.0, 4.0)};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new level for each row clears away what the row before it started, such as an active
        // time sifter, which would otherwise add a blip to the boss's row.
        ASSERT_TRUE(Globals().InitializeNewLevel());
        ASSERT_FALSE(o.world.boss.IsActive());
        ASSERT_FALSE(o.world.timeSifter.IsActive());
        // The counts go to zero before the row starts its own objects; the row then sets the count
        // it needs.
        o.world.landInstallations.SetNumberObjects(0);
        o.world.seaInstallations.SetNumberObjects(0);
        o.world.boats.SetNumberObjects(0);
        const std::vector<Blip> expected = row.start(o);

        // Created after the row's objects are started and anew for each row, so it holds the draws
        // of this one Draw.
        SpriteDrawRecorder recorder(Objects().renderer);
        o.radar.Draw();
        std::vector<Blip> shown;
        // Islands, the runway, planes and the player are drawn too and are left out here. What is
        // kept stays in drawing order, so it can be compared with the expected list place by
        // place. For the boss and the time sifter the frame is set to 0, so their frame is not
        // judged.
        for (const SpriteDrawRecorder::Draw& d : recorder.Take()) {
            const bool dot = d.image == &o.assets.radarObjectImage;
            if ((dot && (d.frame == Radar::kLandInstallationFrame || d.frame == Radar::kSeaInstallationFrame ||
                         d.frame == Radar::kBoatFrame)) ||
                d.image == &o.assets.radarBossImage || d.image == &o.assets.radarTimeSifterImage)
                shown.push_back({d.image, dot ? d.frame : 0, d.x, d.y, d.angle});
        }
        // A wrong count doesn't end the test: the loop below compares only as many blips as both
        // lists have, and the remaining rows are still run.
        EXPECT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < std::min(shown.size(), expected.size()); ++i) {
            EXPECT_EQ(shown[i].image, expected[i].image) << i;
            EXPECT_EQ(shown[i].frame, expected[i].frame) << i;
            EXPECT_DOUBLE_EQ(shown[i].x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(shown[i].y, expected[i].y) << i;
            EXPECT_DOUBLE_EQ(shown[i].angle, expected[i].angle) << i;
        }
    }
}

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(int x, int y)
{
    unsigned char rgba[4] = {};
    GlTestContext::ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Each channel may be off by 2 to allow for rounding. For the blue of 66 that accepts 64 to 68,
// still far from the view square's 102.
bool Near(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Draws the radar through a view rectangle of the context and reads probe
// points of the virtual screen back in window pixels.
void CheckPicture(Radar& radar, const CWindow::ViewRect& view)
{
    // The viewport is set to the same rectangle that Draw receives below, so that the picture and
    // its clip belong to one view.
    glViewport(view.x, view.y, view.width, view.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    radar.Draw(view);
    glFinish();
    // Turns a point of the 640 by 480 screen into a window pixel: with the view starting at 80, x
    // 590.5 becomes 80 + 590 = 670. The probes lie on half units, the middle of a pixel when the
    // view is not scaled.
    auto at = [&](double vx, double vy) {
        return PixelAt(view.x + static_cast<int>(vx * view.width / 640.0),
                       view.y + static_cast<int>(vy * view.height / 480.0));
    };
    const Rgb background{0, 0, 66};
    const Rgb viewSquare{0, 0, 102};
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb black{0, 0, 0};
    EXPECT_TRUE(Near(at(500.5, 20.5), background)) << "background";
    EXPECT_TRUE(Near(at(620.5, 140.5), background)) << "background";
    // The play view reaches 240 world units each way, 15 on the radar, so its square spans 545 to
    // 575 and 65 to 95. This probe is just inside a corner, clear of the player's dot in the
    // middle.
    EXPECT_TRUE(Near(at(548.5, 68.5), viewSquare)) << "view square";
    EXPECT_TRUE(Near(at(560.5, 80.5), red)) << "player";
    EXPECT_TRUE(Near(at(590.5, 80.5), green)) << "island east";
    EXPECT_TRUE(Near(at(560.5, 110.5), green)) << "island north";
    // The radar's square begins at y 16, so at 10.5 the cleared black must still be there.
    EXPECT_TRUE(Near(at(560.5, 10.5), black)) << "below the radar";
}

TEST_F(RadarTest, ThePictureShowsBackgroundViewSquarePlayerAndIslands)
{
    CheckPicture(radar, CWindow::ViewRect{0, 0, 640, 480});
}

class RadarLetterboxTest : public RadarTest {
protected:
    // The window is 160 pixels wider than the view, which leaves a bar of 80 on either side.
    RadarLetterboxTest() : RadarTest(800, 480) {}
};

TEST_F(RadarLetterboxTest, ThePictureAndItsClipLieWhereTheViewIs)
{
    const CWindow::ViewRect view{80, 0, 640, 480};
    CheckPicture(radar, view);
    // An island at the right edge of the radar: the half beyond the square
    // is cut away, though the window goes on to the right.
    Island* island = islands.GetObject(0);
    // Exactly half the world away still maps to the right edge, x 624; one unit more would put the
    // island at the left edge. Its picture, 8 wide, then reaches from 620 to 628, so 622 must be
    // green and 626 cut away.
    island->SetPlacement(ship.GetX() + 1024.0, ship.GetY(), 0.0);
    glClear(GL_COLOR_BUFFER_BIT);
    radar.Draw(view);
    glFinish();
    EXPECT_TRUE(Near(PixelAt(80 + 622, 80), Rgb{0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(80 + 626, 80), Rgb{0, 0, 0}));
}

// The view moves between two frames (a resized window): the second frame's
// box is that of the new view, not the one the radar was first drawn with.
TEST_F(RadarLetterboxTest, EachFrameIsCutToTheViewItIsDrawnThrough)
{
    Island* island = islands.GetObject(0);
    island->SetPlacement(ship.GetX() + 1024.0, ship.GetY(), 0.0); // at the right edge, x 624
    glViewport(0, 0, 640, 480);
    // This frame is drawn only to give the radar an older box, x 496 to 624 in window pixels. The
    // moved view's box runs from 576 to 704, so the pixel probed at the end, 701, would be cut
    // away if the old box were kept.
    radar.Draw(CWindow::ViewRect{0, 0, 640, 480});
    const CWindow::ViewRect moved{80, 0, 640, 480};
    glViewport(moved.x, moved.y, moved.width, moved.height);
    glClear(GL_COLOR_BUFFER_BIT);
    radar.Draw(moved);
    glFinish();
    // Both OpenGL's own scissor box and the one the radar reports are checked, since one could be
    // brought up to date without the other.
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 80 + 496);
    EXPECT_EQ(box[1], 16);
    EXPECT_EQ(box[2], 128);
    EXPECT_EQ(box[3], 128);
    EXPECT_EQ(radar.GetScissorBox().x, 80 + 496);
    EXPECT_EQ(radar.GetScissorBox().width, 128);
    // The island's left half lies right of the first view's box.
    EXPECT_TRUE(Near(PixelAt(80 + 621, 80), Rgb{0, 255, 0}));
}

} // namespace
