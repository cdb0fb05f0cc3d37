// Every menu screen's text stands out from what is drawn behind it: at
// moments along the screen's life (the sky banked every way, risen and
// fallen, clouds and waves coming on, a button under the pointer, a slot
// waiting), the frame is drawn once with its texts and once without them (the
// fonts unloaded for that one draw, the clock standing still between the
// two), and at the glyphs' inner pixels the contrast ratio of the two frames
// (relative luminance, (L1 + 0.05) / (L2 + 0.05)) must be at least 3:1.
//
// An inner pixel differs between the two frames and is drawn at least 90%
// in one of the menus' text colours: a glyph covers it whole, so an
// anti-aliased edge, a drop shadow or a glow is not taken for the ink. The
// screen is cut into tiles of 64 x 16 pixels (about one line of text); in
// each tile with enough inner pixels the 10th percentile of their ratios is
// its ratio, and a screen's worst is the lowest tile ratio over all moments.
// The test prints each screen's worst so a change of the art can be judged.
#include "menus/CMenuEngine.h"

#include "FakeMenuInput.h"
#include "MenuScript.h"
#include "MenuTestWorld.h"
#include "game/Preferences.h"
#include "game/SavedGames.h"
#include "media/TextColours.h"
#include "support/BindingsState.h"
#include "support/PictureCompare.h"
#include "support/PictureFile.h"
#include "support/TextContrast.h"
#include "world/effects/ParticleList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TextContrast;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kLeastRatio = 3.0;
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 16;
constexpr int kLeastPixelsInATile = 12;
constexpr int kFirstMoment = 12;   // settled frames before the first moment
constexpr int kMomentSpacing = 14; // settled frames between two moments
constexpr int kMoments = 16;

struct Ink {
    double r, g, b;
};

// Every colour the menus write text in: the fixed texts of the screens, the
// flying texts, the controls' texts and the button labels (black engraved,
// white glowing), and the ten colours of the text pages.
std::vector<Ink> MenuInks()
{
    std::vector<Ink> inks = {
        {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 1.0}, {1.0, 0.2, 0.0}, {0.4, 0.9, 0.4}, {0.9, 0.9, 0.3},
        {0.8, 0.9, 0.3}, {0.9, 0.9, 0.2}, {0.9, 0.1, 0.1}, {0.3, 0.8, 0.3}, {0.3, 0.8, 0.8}, {0.1, 0.3, 0.8},
        {1.0, 1.0, 0.0}, {0.5, 1.0, 0.5}, {1.0, 0.7, 0.2}, {1.0, 0.6, 1.0}, {0.2, 1.0, 1.0}, {1.0, 0.2, 0.2},
        {0.5, 1.0, 0.0}, {1.0, 0.5, 1.0}, {1.0, 0.5, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.3, 0.3},
    };
    for (const TextColour& c : TextColours)
        inks.push_back({c.r, c.g, c.b});
    return inks;
}

// A pixel drawn at least 90% in one of the inks over what the frame without
// texts has there: it lies on the way from that colour to the ink (blending
// mixes the two), at least nine tenths of the way along.
bool IsInnerPixel(const std::uint8_t* with, const std::uint8_t* without, const std::vector<Ink>& inks)
{
    if (with[0] == without[0] && with[1] == without[1] && with[2] == without[2])
        return false;
    constexpr double kOffTheWay = 8.0; // levels, for the rounding of the blend
    for (const Ink& ink : inks) {
        const double k[3] = {255.0 * ink.r, 255.0 * ink.g, 255.0 * ink.b};
        double way[3], drawn[3], length = 0.0, along = 0.0;
        for (int c = 0; c < 3; ++c) {
            way[c] = k[c] - without[c];
            drawn[c] = double(with[c]) - without[c];
            length += way[c] * way[c];
            along += way[c] * drawn[c];
        }
        // An ink that is almost what lies behind: the pixel is near both.
        const double coverage = length < kOffTheWay * kOffTheWay ? 1.0 : along / length;
        if (coverage < 0.9)
            continue;
        double off = 0.0;
        for (int c = 0; c < 3; ++c)
            off = std::max(off, std::abs(drawn[c] - coverage * way[c]));
        if (off <= kOffTheWay)
            return true;
    }
    return false;
}

struct Worst {
    double ratio = 1e9;
    int moment = -1, tileX = 0, tileY = 0;
    long innerPixels = 0;
    long movingPixels = 0;
};

// Folds one moment's frames into the screen's worst; a pixel that the two
// draws with texts show apart moves by itself (a burst's sparks) and is not
// judged.
void Measure(const Picture& with, const Picture& again, const Picture& without, const std::vector<Ink>& inks,
             int moment, Worst& worst)
{
    const int tilesAcross = kWidth / kTileWidth, tilesDown = kHeight / kTileHeight;
    std::vector<std::vector<double>> tiles(static_cast<std::size_t>(tilesAcross * tilesDown));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3u;
            if (with.rgb[i] != again.rgb[i] || with.rgb[i + 1] != again.rgb[i + 1] ||
                with.rgb[i + 2] != again.rgb[i + 2]) {
                ++worst.movingPixels;
                continue;
            }
            if (!IsInnerPixel(&with.rgb[i], &without.rgb[i], inks))
                continue;
            tiles[static_cast<std::size_t>((y / kTileHeight) * tilesAcross + x / kTileWidth)].push_back(
                ContrastRatio(&with.rgb[i], &without.rgb[i]));
        }
    for (int t = 0; t < tilesAcross * tilesDown; ++t) {
        std::vector<double>& ratios = tiles[static_cast<std::size_t>(t)];
        worst.innerPixels += static_cast<long>(ratios.size());
        if (static_cast<int>(ratios.size()) < kLeastPixelsInATile)
            continue;
        const double tenth = TenthPercentile(ratios);
        if (tenth < worst.ratio) {
            worst.ratio = tenth;
            worst.moment = moment;
            worst.tileX = (t % tilesAcross) * kTileWidth;
            worst.tileY = kHeight - (t / tilesAcross + 1) * kTileHeight; // layout y of the tile's top
        }
    }
}

class TextContrastTest;

// One screen: what the test world needs before it opens, how it is run, and
// what the script does on the way (a layout point for the pointer at some
// moments, steps on given settled frames).
struct ScreenRow {
    const char* name;
    std::function<void(TextContrastTest&)> prepare;
    std::function<void(CMenuEngine&)> run;
    std::function<void(CMenuEngine&, int settledFrame)> step;
    int restX = 1, restY = 1; // where the pointer rests between moments
    int firstMoment = kFirstMoment;
    // Before each moment's draws: what lies in front of the texts is taken
    // away (it hides a text, it is not behind it).
    std::function<void(TextContrastTest&)> beforeMoment = nullptr;
};

// The moment's bank of the background (radians) and its rise or fall.
struct Swing {
    double bank, offset;
};
constexpr double kDegree = 3.141592653589793 / 180.0;
constexpr Swing kSwings[kMoments] = {
    {0.0, -100.0},         {0.0, 100.0},          {45 * kDegree, 0.0},    {90 * kDegree, -100.0},
    {90 * kDegree, 100.0}, {135 * kDegree, 0.0},  {180 * kDegree, -100.0}, {180 * kDegree, 100.0},
    {-45 * kDegree, 60.0}, {-90 * kDegree, -60.0}, {-135 * kDegree, 0.0}, {200 * kDegree, 100.0},
    {-200 * kDegree, -100.0}, {20 * kDegree, 0.0}, {-20 * kDegree, 40.0}, {270 * kDegree, 0.0},
};

// The title's eight clouds as the title picture test lays them out, two
// rows raised under the greeting; none reaches the left edge in the frames
// drawn, so none is made again from the title's own generator.
struct CloudRow {
    int image;
    double x, y, scale, speed, depth;
};
constexpr CloudRow kTitleClouds[TitleCharacters::kClouds] = {
    {2, 560.0, 311.2, 0.356, -17.8, 0.92}, {0, 380.0, 440.0, 0.44, -22.0, 0.8},
    {3, 400.0, 347.6, 0.538, -26.9, 0.66}, {1, 620.0, 367.2, 0.636, -31.8, 0.52},
    {0, 260.0, 384.0, 0.72, -36.0, 0.4},   {2, 480.0, 402.2, 0.811, -40.55, 0.27},
    {3, 340.0, 455.0, 0.895, -44.75, 0.15}, {1, 540.0, 433.0, 0.965, -48.25, 0.05},
};

class TextContrastTest : public MenuTestWorld, public ::testing::WithParamInterface<ScreenRow> {
protected:
    void SetUp() override
    {
        MenuTestWorld::SetUp();
        g_Window.ResizeWindow(kWidth, kHeight);
        m_savedGames = m_objects.savedGames;
        m_pilot = m_objects.general.GetPilotName();
        m_score = m_objects.general.GetScore();
        m_level = m_objects.general.GetLevel();
        Preferences::SetDefaultKeyBindings(g_KeyBindings);
        Preferences::SetUnboundJoystickBindings(g_JoystickBindings);
        m_fonts = std::make_unique<FontSwitch>(m_objects.assets, m_objects.renderer);
    }
    void TearDown() override
    {
        m_objects.savedGames = m_savedGames;
        m_objects.general.SetPilotName(m_pilot.c_str());
        m_objects.general.SetScore(m_score);
        m_objects.general.SetLevel(m_level);
        MenuTestWorld::TearDown();
    }

public:
    // The fonts unloaded (no text is drawn) or loaded again.
    void ShowTexts(bool shown) { m_fonts->ShowTexts(shown); }

    void LayTitleClouds()
    {
        TitleCharacters& title = m_menuObjects.titleCharacters;
        for (int i = 0; i < TitleCharacters::kClouds; ++i) {
            const CloudRow& row = kTitleClouds[i];
            title.CloudForTest(i) = {&m_objects.assets.titleCloudImages[static_cast<std::size_t>(row.image)], row.x,
                                     row.y, row.scale, row.speed, row.depth};
        }
        title.SortClouds();
    }

    void AddSavedGame(const char* name)
    {
        m_objects.savedGames.Add(CMenuEngine::RecordOfRunningGame(m_objects, name));
    }

    GameObjects& Objects() { return m_objects; }
    CGameEngine& Engine() { return m_gameEngine; }

    // Runs the screen, measuring at its moments; the screen's worst.
    Worst RunScreen(const ScreenRow& row)
    {
        m_menu = MakeMenu();
        CMenuEngine& menu = *m_menu;
        const std::vector<Ink> inks = MenuInks();
        Worst worst;
        int settled = 0;
        int moment = 0;
        Picture worstWith, worstWithout;
        menu.SetFrameHook([&] {
            if (!menu.IsFadingIn() && !menu.IsFadingOut() && menu.IsRunning()) {
                if (row.step)
                    row.step(menu, settled);
                const int sinceFirst = settled - row.firstMoment;
                if (sinceFirst >= 0 && sinceFirst % kMomentSpacing == 0 && moment < kMoments) {
                    const VideoTimer running = g_VideoTimer;
                    StopTheClock();
                    if (row.beforeMoment)
                        row.beforeMoment(*this);
                    HoldSwing(menu, kSwings[moment]);
                    // A button under the pointer at every fourth moment.
                    const int hovered = moment % 4 == 3 ? moment / 4 : -1;
                    PointAt(menu, hovered, row);
                    const Picture with = DrawMoment(menu);
                    ShowTexts(false);
                    const Picture without = DrawMoment(menu);
                    ShowTexts(true);
                    const Picture again = DrawMoment(menu);
                    const double before = worst.ratio;
                    Measure(with, again, without, inks, moment, worst);
                    if (worst.ratio < before) {
                        worstWith = with;
                        worstWithout = without;
                    }
                    PointAt(menu, -1, row);
                    g_VideoTimer = running;
                    ++moment;
                }
                if (moment >= kMoments)
                    menu.SetRunning(false);
                ++settled;
            }
            Advance(kFrameTime);
        });
        row.run(menu);
        menu.SetFrameHook(nullptr);
        EXPECT_EQ(moment, kMoments) << "the screen ended before every moment was drawn";
        if (worst.ratio < kLeastRatio && !worstWith.rgb.empty()) {
            const std::filesystem::path out = std::filesystem::path(ZX_BINARY_DIR) / "picture-test";
            PictureFile::SavePpm(out / (std::string("contrast-") + row.name + "-with.ppm"), worstWith);
            PictureFile::SavePpm(out / (std::string("contrast-") + row.name + "-without.ppm"), worstWithout);
        }
        return worst;
    }

private:
    // The frame timer at the clock's time with no frame time at all: its four
    // last frame times wear off one by one while the clock stands, so the
    // moment's draws move nothing on.
    static void StopTheClock()
    {
        g_VideoTimer.Init(VideoTimer::RealTime);
        for (int i = 0; i < 4; ++i)
            g_VideoTimer.Update();
    }
    // The screen's draw routine once more at the standing clock, read back
    // before any swap.
    static Picture DrawMoment(CMenuEngine& menu)
    {
        const CMenuEngine::DrawRoutine routine = CMenuEngine::GetDrawRoutine(menu.GetScreenType());
        (menu.*routine)();
        return PictureCompare::ReadBackBuffer(kWidth, kHeight);
    }
    static void HoldSwing(CMenuEngine& menu, const Swing& s)
    {
        CMenuEngine::BackgroundSwing& swing = menu.Swing();
        const double later = g_VideoTimer.GetCurrentTime() + 1000.0;
        swing.bankAngle = s.bank;
        swing.targetBank = s.bank;
        swing.bankSpeed = 0.0;
        swing.nextBankChange = later;
        swing.offset = s.offset;
        swing.targetOffset = s.offset;
        swing.offsetSpeed = 0.0;
        swing.nextOffsetChange = later;
    }
    // The pointer on button i's face, or back where it rests.
    static void PointAt(CMenuEngine& menu, int i, const ScreenRow& row)
    {
        int count = 0;
        while (count < CMenuEngine::kButtonCount && menu.Button(count).IsActive())
            ++count;
        if (i < 0 || count == 0) {
            menu.OnMouseMove(MenuScript::Pack(row.restX, row.restY));
            return;
        }
        const MenuButton& b = menu.Button(i % count);
        menu.OnMouseMove(MenuScript::Pack(static_cast<int>(b.GetCentreX()), kHeight - static_cast<int>(b.GetCentreY())));
    }

    std::unique_ptr<CMenuEngine> m_menu;
    SavedBindings m_bindings;
    SavedGames m_savedGames;
    std::string m_pilot;
    int m_score = 0;
    int m_level = 0;
    std::unique_ptr<FontSwitch> m_fonts;
};

// Presses and lets go of a key on two settled frames.
void TapKey(int frame, int at, std::uint8_t scanCode)
{
    if (frame == at)
        FakeMenuInput::Key(scanCode, true);
    if (frame == at + 3)
        FakeMenuInput::Key(scanCode, false);
}

// A click on a layout point: the pointer there, the button down, then up.
void ClickAt(CMenuEngine& menu, int frame, int at, int x, int y)
{
    if (frame == at)
        menu.OnMouseMove(MenuScript::Pack(x, y));
    if (frame == at + 1)
        FakeMenuInput::Buttons(true);
    if (frame == at + 3)
        FakeMenuInput::Buttons(false);
}

constexpr std::uint8_t kA = 0x1E, kC = 0x2E;

const ScreenRow kScreens[] = {
    {"MainMenu",
     [](TextContrastTest& t) { t.LayTitleClouds(); },
     [](CMenuEngine& m) {
         m.SetDateSource([](int& month, int& day) {
             month = 12;
             day = 25;
         });
         m.GameInterfaceScreen();
     },
     [](CMenuEngine& m, int frame) {
         if (frame == 2) {
             m.OpenOptionsMenu();
             m.OpenSettingsMenu();
         }
     }},
    // The pointer rests on the strafing row: its help shows.
    {"General", nullptr, [](CMenuEngine& m) { m.GeneralScreen(); }, nullptr, 300, 150},
    {"Audio", nullptr, [](CMenuEngine& m) { m.VolumesScreen(); }, nullptr},
    {"Keyboard", nullptr, [](CMenuEngine& m) { m.KeyboardConfig(); },
     // The first slot waits for a key from the ninth moment on.
     [](CMenuEngine& m, int frame) { ClickAt(m, frame, kFirstMoment + 8 * kMomentSpacing - 6, 250, 92); }},
    {"Devices", nullptr, [](CMenuEngine& m) { m.DeviceConfig(); }, nullptr},
    // The pointer rests on the second row: its details show.
    {"HighScores", nullptr, [](CMenuEngine& m) { m.HighScoreScreen(); }, nullptr, 300, 100},
    {"NameEntry", [](TextContrastTest& t) { t.Objects().general.SetPilotName("Baron Pilot"); },
     [](CMenuEngine& m) { m.NameEntryScreen(); }, nullptr},
    {"LoadGame",
     [](TextContrastTest& t) {
         t.AddSavedGame("First flight");
         t.AddSavedGame("Second flight");
     },
     [](CMenuEngine& m) { m.LoadGameScreen(); }, nullptr},
    {"SaveGame", [](TextContrastTest& t) { t.AddSavedGame("An old flight"); },
     [](CMenuEngine& m) { m.SaveGameScreen(); },
     [](CMenuEngine&, int frame) {
         TapKey(frame, 1, kA);
         TapKey(frame, 6, kC);
     }},
    {"Help", nullptr, [](CMenuEngine& m) { m.HelpScreen(); }, nullptr},
    {"Credits", nullptr, [](CMenuEngine& m) { m.CreditsScreen(); }, nullptr},
    {"Cheats", nullptr, [](CMenuEngine& m) { m.CheatsScreen(); },
     [](CMenuEngine&, int frame) { TapKey(frame, 1, kA); }},
    {"StartingLevel", nullptr, [](CMenuEngine& m) { m.StartingLevelScreen(); }, nullptr},
    // Once the announced objects have flown in beside their lines: on their
    // way in from the edges they pass over the lines before them.
    {"Briefing",
     [](TextContrastTest& t) {
         t.Objects().general.SetLevel(4);
         t.Engine().SetGameInProgress(true);
     },
     [](CMenuEngine& m) { m.MissionBriefingScreen(); }, nullptr, 1, 1, 150},
    {"Pause", [](TextContrastTest& t) { t.Engine().SetGameInProgress(true); },
     [](CMenuEngine& m) { m.PauseScreen(); }, nullptr},
    {"Bonus", [](TextContrastTest& t) { t.Engine().SetGameInProgress(true); },
     [](CMenuEngine& m) { m.BonusScreen(); }, nullptr},
    {"GameOver", [](TextContrastTest& t) { t.Engine().SetGameInProgress(true); },
     [](CMenuEngine& m) {
         m.SetFinishedGameRank(0);
         m.GameOverScreen();
     },
     nullptr},
    // The bursts' sparks are drawn over the page: each moment goes without them.
    {"BaronDefeated", nullptr, [](CMenuEngine& m) { m.BaronDefeatedScreen(); }, nullptr, 1, 1, kFirstMoment,
     [](TextContrastTest& t) { t.Objects().world.airParticles.LinkedObjectList<Particle>::Initialize(); }},
};

TEST_P(TextContrastTest, EveryTextStandsOutFromWhatIsDrawnBehindIt)
{
    const ScreenRow& row = GetParam();
    if (row.prepare)
        row.prepare(*this);
    const Worst worst = RunScreen(row);
    std::printf("%-14s worst tile ratio %5.2f (moment %d, tile at layout %d,%d), %ld inner pixels, %ld moving\n",
                row.name, worst.ratio, worst.moment, worst.tileX, worst.tileY, worst.innerPixels, worst.movingPixels);
    // The same moment drawn again is the same picture but for a few sparks:
    // the frame without texts shows what lay behind them.
    EXPECT_LT(worst.movingPixels, kMoments * kWidth * kHeight / 100) << "the moments do not stand still";
    EXPECT_GT(worst.innerPixels, 2000) << "too few glyph pixels were found to judge";
    EXPECT_GE(worst.ratio, kLeastRatio) << row.name << ": at moment " << worst.moment << " the tile at layout "
                                        << worst.tileX << "," << worst.tileY << " has a contrast ratio of "
                                        << worst.ratio;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrastTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenRow>& info) { return std::string(info.param.name); });

} // namespace
