// The side panel's and the play view's texts stand out from what is drawn
// behind them: on a running first level, with the shields, fuel and time at
// several shares (full, half, and just below each change of colour, where a
// low value's digits stand on the bar's empty half), in a replay, with a
// cheat used, at game over and after a landing, the game frame is drawn once
// with its texts and once without them (support/TextContrast.h), and each
// text's inner pixels must stand out by at least 3:1 (the 10th percentile of
// their ratios). The inner pixels are found from the text drawn alone: the
// side panel's digits are so small that no stroke covers a pixel whole, so
// they are the pixels the glyphs cover at least 90% as fully as any. The
// test prints each text's ratio so a change of the art can be judged.
#include "engine/CGameEngine.h"

#include "support/LevelFixture.h"
#include "support/PictureCompare.h"
#include "support/PictureFile.h"
#include "support/TextContrast.h"
#include "game/GameTables.h"
#include "media/Draw2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace TextContrast;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kLeastRatio = 3.0;
constexpr int kLeastInnerPixels = 2;

enum class Situation { Flying, Replay, Cheating, GameOver, LevelCompleted, BaronDefeated };

struct Row {
    const char* name;
    double shields, fuel, time; // shares of the full values
    Situation situation = Situation::Flying;
    int stepsOn = 0; // steps flown on after the take-off
};

// One text of the frame as the render pass draws it (the ink's own draw,
// not its outline or its black edges).
struct PanelText {
    std::string name;
    std::string text;
    int font;
    double x, y;
    int alignment; // 0 left, 1 centred, 2 right
};

constexpr int kCentred = 1, kRight = 2;

// The truncated percentage or seconds the panel shows.
std::string Number(double value)
{
    return std::to_string(static_cast<int>(value));
}

// The texts a row's frame shows, their numbers worked out as the render
// pass works them out.
std::vector<PanelText> TextsOf(const Row& row)
{
    GameObjects& o = Objects();
    const General& general = o.general;
    const PlayerShip& ship = o.world.playerShip;
    const double limit = general.GetLevelTimeLimit();
    const double elapsed = ship.GetState() == ShipState::Landed
                               ? general.GetLevelEndTime() - general.GetLevelStartTime()
                               : g_VideoTimer.GetCurrentTime() - general.GetLevelStartTime();
    std::string name = DifficultyNames[static_cast<std::size_t>(general.GetDifficulty())];
    if (row.situation == Situation::Cheating)
        name += " (Cheating!)";
    std::vector<PanelText> texts = {
        {"shields percentage", Number(ship.GetShields() / ship.GetMaxShields() * 100.0), 2, 554.0, 228.0, kRight},
        {"fuel percentage", Number(ship.GetFuel() / 100.0 * 100.0), 2, 554.0, 201.0, kRight},
        {"time left", Number(limit * ((limit - elapsed) / limit)), 2, 554.0, 174.0, kRight},
        {"score", std::to_string(general.GetScore()), 1, 596.0, 171.5, kCentred},
        {"lives", std::to_string(std::max(0, general.GetLives())), 1, 623.0, 268.0, kCentred},
        {"level number", std::to_string(general.GetLevel() + 1), 1, 596.0, 199.0, kCentred},
        {"difficulty name", name, 2, 472.0, 12.0, kRight},
        // The first level has no missiles.
        {"missile panel", "Unavailable", 2, 625.0, 228.0, kRight},
    };
    const std::string click = "Click mouse to continue";
    switch (row.situation) {
    case Situation::Replay:
        texts.push_back({"Demo in Progress", "Demo in Progress", 1, 240.0, 16.0, kCentred});
        break;
    case Situation::GameOver:
        texts.push_back({"Game Over", "Game Over", 0, 240.0, 240.0, kCentred});
        texts.push_back({click, click, 1, 240.0, 200.0, kCentred});
        break;
    case Situation::LevelCompleted:
        texts.push_back({"Level Completed !", "Level Completed !", 0, 240.0, 240.0, kCentred});
        texts.push_back({click, click, 1, 240.0, 200.0, kCentred});
        break;
    case Situation::BaronDefeated:
        texts.push_back({"You have defeated", "You have defeated", 0, 240.0, 260.0, kCentred});
        texts.push_back({"the Baron !", "the Baron !", 0, 240.0, 220.0, kCentred});
        texts.push_back({click, click, 1, 240.0, 180.0, kCentred});
        break;
    default:
        break;
    }
    return texts;
}

// How much of each pixel a text's glyphs cover: the text alone, in white
// at full strength on black.
Picture CoverageOf(const PanelText& t)
{
    const Draw2D draw(Objects().renderer);
    draw.SetScissoring(false);
    draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    draw.SetTexturing(true);
    Objects().textRenderer.DrawString(t.text.c_str(), t.font, t.x, t.y, 1, t.alignment, 1.0, 1.0, 1.0, 0.0, 1.0);
    draw.SetTexturing(false);
    return PictureCompare::ReadBackBuffer(kWidth, kHeight);
}

struct Measured {
    double ratio = 0.0;
    int innerPixels = 0;
    int movingPixels = 0;
};

// A text's ratio: the 10th percentile over its inner pixels, those its
// glyphs cover at least 90% as fully as they cover any (the small fonts'
// strokes are thinner than a pixel and cover none whole). A pixel that two
// draws with texts show apart moves by itself, and one the text does not
// change lies under what is drawn after it (the runway over the replay's
// line): neither is judged.
Measured Measure(const Picture& coverage, const Picture& with, const Picture& again, const Picture& without)
{
    int most = 0;
    for (std::size_t i = 0; i < coverage.rgb.size(); i += 3)
        most = std::max<int>(most, coverage.rgb[i + 1]);
    Measured m;
    std::vector<double> ratios;
    for (std::size_t i = 0; i + 2 < coverage.rgb.size(); i += 3) {
        if (most == 0 || coverage.rgb[i + 1] * 10 < most * 9)
            continue;
        if (!std::equal(&with.rgb[i], &with.rgb[i] + 3, &again.rgb[i])) {
            ++m.movingPixels;
            continue;
        }
        if (std::equal(&with.rgb[i], &with.rgb[i] + 3, &without.rgb[i]))
            continue; // hidden by what is drawn after the text
        ratios.push_back(ContrastRatio(&with.rgb[i], &without.rgb[i]));
    }
    m.innerPixels = static_cast<int>(ratios.size());
    m.ratio = TenthPercentile(ratios);
    return m;
}

class PanelTextContrastTest : public TestGame::LevelFixture, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        g_Window.ResizeWindow(kWidth, kHeight);
        GameObjects& o = Objects();
        o.general.SetLevel(0);
        o.general.SetDifficulty(1);
        Random::SetSharedSeed(2024);
        Globals().InitializeNewGame();
        o.general.SetScore(12340);
        ASSERT_NO_FATAL_FAILURE(StartLevel(true));
        ASSERT_TRUE(Globals().InitializeBarCharts());
        for (int step = 0; step < 5000 && o.world.playerShip.GetState() != ShipState::Flying; ++step)
            Engine().UpdateTick();
        ASSERT_EQ(o.world.playerShip.GetState(), ShipState::Flying);
        for (int step = 0; step < GetParam().stepsOn; ++step)
            Engine().UpdateTick();
    }

    // The shares and the situation of the row, the bar charts set as the
    // game step sets them.
    static void Set(const Row& row)
    {
        GameObjects& o = Objects();
        General& general = o.general;
        PlayerShip& ship = o.world.playerShip;
        ship.RestoreShields(row.shields * ship.GetMaxShields());
        ship.SetFuel(row.fuel * 100.0);
        const double limit = general.GetLevelTimeLimit();
        const double now = g_VideoTimer.GetCurrentTime();
        general.SetLevelStartTime(now - (1.0 - row.time) * limit);
        o.shieldsChart.SetValue(ship.GetShields());
        o.fuelChart.SetValue(ship.GetFuel());
        o.timeChart.SetValue(row.time * limit);
        switch (row.situation) {
        case Situation::Replay: Engine().SetLive(false); break;
        case Situation::Cheating: general.SetCheatsUsed(1); break;
        case Situation::GameOver: general.SetLives(-1); break;
        case Situation::BaronDefeated: general.SetLevel(29); [[fallthrough]];
        case Situation::LevelCompleted:
            general.SetLevelEndTime(now);
            ship.SetLandingState(ShipState::ApproachFromSouth);
            ship.SetLandingState(ShipState::Landed);
            break;
        default: break;
        }
    }

    static Picture DrawFrame()
    {
        Engine().DrawGameScreenFrame();
        Engine().RenderFrame();
        return PictureCompare::ReadBackBuffer(kWidth, kHeight);
    }
};

const Row kRows[] = {
    {"Full", 1.0, 1.0, 1.0},
    {"Half", 0.5, 0.5, 0.5},
    {"BelowThreeTenths", 0.29, 0.29, 0.29},
    {"BelowFifteenHundredths", 0.14, 0.14, 0.14},
    {"AlmostEmpty", 0.02, 0.02, 0.02},
    // Away from the runway, which is drawn over the replay's line.
    {"Replay", 0.5, 0.5, 0.5, Situation::Replay, 600},
    {"Cheating", 0.8, 0.8, 0.8, Situation::Cheating},
    {"GameOver", 0.0, 0.0, 0.6, Situation::GameOver},
    {"LevelCompleted", 0.7, 0.4, 0.3, Situation::LevelCompleted},
    {"BaronDefeated", 0.7, 0.4, 0.3, Situation::BaronDefeated},
};

TEST_P(PanelTextContrastTest, EveryTextStandsOutFromWhatIsDrawnBehindIt)
{
    const Row& row = GetParam();
    Set(row);
    FontSwitch fonts(Objects().assets, Objects().renderer);
    const Picture with = DrawFrame();
    fonts.ShowTexts(false);
    const Picture without = DrawFrame();
    fonts.ShowTexts(true);
    const Picture again = DrawFrame();
    bool allStandOut = true;
    for (const PanelText& t : TextsOf(row)) {
        const Measured m = Measure(CoverageOf(t), with, again, without);
        std::printf("%-22s %-24s ratio %5.2f, %3d inner pixels, %d moving\n", row.name, t.name.c_str(), m.ratio,
                    m.innerPixels, m.movingPixels);
        EXPECT_EQ(m.movingPixels, 0) << t.name << ": the frame does not stand still";
        EXPECT_GE(m.innerPixels, kLeastInnerPixels) << t.name << ": too few glyph pixels were found to judge";
        EXPECT_GE(m.ratio, kLeastRatio) << t.name << " stands out from what lies behind it by only " << m.ratio;
        allStandOut = allStandOut && m.ratio >= kLeastRatio;
    }
    if (!allStandOut) {
        const std::filesystem::path out = std::filesystem::path(ZX_BINARY_DIR) / "picture-test";
        PictureFile::SavePpm(out / (std::string("panel-contrast-") + row.name + "-with.ppm"), with);
        PictureFile::SavePpm(out / (std::string("panel-contrast-") + row.name + "-without.ppm"), without);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, PanelTextContrastTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// An outlined line's edge: the pixels its ink leaves untouched one step
// diagonally off its inner pixels (where a line outlined as the play view's
// are has its dark edge). Its ratio is the 10th percentile there of the
// frame with the line against the frame without it; a line with no edge
// changes nothing there and has ratio 1.
double EdgeRatio(const Picture& coverage, const Picture& with, const Picture& without)
{
    int most = 0;
    for (std::size_t i = 0; i < coverage.rgb.size(); i += 3)
        most = std::max<int>(most, coverage.rgb[i + 1]);
    const auto ink = [&](int x, int y) {
        return static_cast<int>(coverage.rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3 + 1]);
    };
    std::vector<char> edge(static_cast<std::size_t>(kWidth) * kHeight, 0);
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            if (most == 0 || ink(x, y) * 10 < most * 9)
                continue;
            for (const int dy : {-1, 1})
                for (const int dx : {-1, 1})
                    if (ink(x + dx, y + dy) == 0)
                        edge[static_cast<std::size_t>(y + dy) * kWidth + x + dx] = 1;
        }
    std::vector<double> ratios;
    for (std::size_t p = 0; p < edge.size(); ++p)
        if (edge[p])
            ratios.push_back(ContrastRatio(&with.rgb[p * 3], &without.rgb[p * 3]));
    return TenthPercentile(ratios);
}

// The replay's line can be read over the brightest things it lies on, the
// clouds and the deck, as well as over the sea: drawn by the render pass's
// own step over a play view of one colour, once with the fonts and once
// without them, its ink or its edge stands out from what lies behind by the
// frame's texts' least ratio. (Yellow ink over white can never stand out by
// itself: over the bright colours the edge has to.)
class DemoLineContrastTest : public TestGame::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        g_Window.ResizeWindow(kWidth, kHeight);
        Engine().SetLive(false);
    }

    // The play view filled with one colour and the demo line drawn over it
    // as the render pass draws its steps.
    static Picture DrawOver(const float colour[3])
    {
        const Draw2D draw(Objects().renderer);
        draw.SetScissoring(false);
        draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
        draw.SetTexturing(false);
        draw.SetBlending(false);
        draw.SetColour(colour[0], colour[1], colour[2], 1.0f);
        draw.FillRect(4.0, 4.0, 476.0, 476.0);
        draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        draw.SetBlending(true);
        draw.SetTexturing(true);
        for (int i = 0; i < CGameEngine::kDrawStepCount; ++i)
            if (std::string(CGameEngine::kDrawSteps[i].name) == "demo text")
                CGameEngine::kDrawSteps[i].draw(Engine(), Objects());
        draw.SetTexturing(false);
        draw.Flush();
        return PictureCompare::ReadBackBuffer(kWidth, kHeight);
    }
};

TEST_F(DemoLineContrastTest, TheReplaysLineStandsOutOverTheCloudsTheDeckAndTheSea)
{
    struct Background {
        const char* name;
        float colour[3];
    };
    const Background backgrounds[] = {
        {"cloud white", {1.0f, 1.0f, 1.0f}},
        {"deck grey", {0.7f, 0.7f, 0.7f}},
        {"pale sand", {0.9f, 0.85f, 0.6f}},
        {"sea", {0.0f, 0.0f, 0.26f}},
    };
    const PanelText line{"Demo in Progress", "Demo in Progress", 1, 240.0, 16.0, kCentred};
    FontSwitch fonts(Objects().assets, Objects().renderer);
    for (const Background& b : backgrounds) {
        SCOPED_TRACE(b.name);
        const Picture with = DrawOver(b.colour);
        const Picture again = DrawOver(b.colour);
        fonts.ShowTexts(false);
        const Picture without = DrawOver(b.colour);
        fonts.ShowTexts(true);
        const Picture coverage = CoverageOf(line);
        const Measured ink = Measure(coverage, with, again, without);
        const double edge = EdgeRatio(coverage, with, without);
        std::printf("Demo in Progress over %-12s ink ratio %5.2f (%d inner pixels), edge ratio %5.2f\n", b.name,
                    ink.ratio, ink.innerPixels, edge);
        EXPECT_GE(ink.innerPixels, kLeastInnerPixels);
        EXPECT_GE(std::max(ink.ratio, edge), kLeastRatio)
            << "over " << b.name << " the ink stands out by " << ink.ratio << " and the edge by " << edge;
    }
}

} // namespace
