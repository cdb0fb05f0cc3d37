// The render pass: the sea, the world lists in their draw order with shadows
// before objects, the head-up display, the difficulty name and the side panel.
// Nothing here draws from the shared seed or changes the game, beyond the
// shield icon's blink phase, the game-over-seen flag and the cursor.
#include "engine/CGameEngine.h"

#include "game/GameTables.h"
#include "engine/CGlobals.h"
#include "engine/GameObjects.h"
#include "platform/PlatformGlobals.h"
#include "platform/ErrorBox.h"

#include "media/Draw2D.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
constexpr int kScreen = 1;
// How the x given to a text call is read: the text starts at it, is centred on it or ends at it.
// The panel anchors in DrawGameScreenFrame are worked out to match.
constexpr int kLeft = 0, kCentred = 1, kRight = 2;

// Serves the table rows below whose list names its shadow pass DrawShadow. The player's missiles
// name theirs DrawShadows, so their row calls it directly.
template <class List>
void Shadows(List& list)
{
    list.DrawShadow();
}

// Outlined like the play view's other lines: yellow at half strength alone
// vanishes over the clouds and the deck.
void DrawDemoText(CGameEngine& engine, GameObjects& o)
{
    // Shown in a replay, not in live play. Its row stands after the boats, so the explosions, the
    // aircraft and the clouds drawn later pass over the text.
    if (!engine.IsLive())
        o.textRenderer.DrawStringOutlined("Demo in Progress", 1, 240.0, 16.0, kScreen, kCentred, 1.0, 1.0, 0.0, 0.5,
                                          1.0);
}

// Draws "%d" right-aligned with a black edge either side, in the colour of
// its fraction's band.
void DrawBandedNumber(GameObjects& o, int value, double x, double y, double fraction, double lowRed)
{
    // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes eleven characters and
    // the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    // The two black copies, one unit to the left and one to the right, must come before the
    // coloured text, which then covers their middle and leaves the edges showing.
    o.textRenderer.DrawString(text, 2, x - 1.0, y, kScreen, kRight, 0.0, 0.0, 0.0, 0.0, 1.0);
    o.textRenderer.DrawString(text, 2, x + 1.0, y, kScreen, kRight, 0.0, 0.0, 0.0, 0.0, 1.0);
    // A fraction of 0.10 comes out red, 0.20 yellow and 0.30 already green, as both limits belong
    // to the band above. lowRed is the green part of the red band's colour: a higher value turns
    // it towards orange.
    if (fraction < 0.15)
        o.textRenderer.DrawString(text, 2, x, y, kScreen, kRight, 1.0, lowRed, 0.0, 0.0, 1.0);
    else if (fraction < 0.3)
        o.textRenderer.DrawString(text, 2, x, y, kScreen, kRight, 1.0, 1.0, 0.0, 0.0, 1.0);
    else
        o.textRenderer.DrawString(text, 2, x, y, kScreen, kRight, 0.4, 1.0, 0.4, 0.0, 1.0);
}

double Clamp01(double v)
{
    // Written as a negated comparison so that a value that is not a number also gives 0: a plain v
    // < 0.0 would let it through to the casts to int in DrawStatistics.
    if (!(v >= 0.0))
        return 0.0;
    return v > 1.0 ? 1.0 : v;
}
} // namespace

// The draw order of the play area, from the sea up to the clouds and the
// messages; a row's shadows go just before its objects.
const CGameEngine::DrawStep CGameEngine::kDrawSteps[] = {
    {"waves", nullptr, [](CGameEngine&, GameObjects& o) { o.world.waves.Draw(); }},
    {"splashes", nullptr, [](CGameEngine&, GameObjects& o) { o.world.splashes.Draw(); }},
    {"islands", nullptr, [](CGameEngine&, GameObjects& o) { o.world.islands.Draw(); }},
    {"burn marks", nullptr, [](CGameEngine&, GameObjects& o) { o.world.burnMarks.Draw(); }},
    {"ground auras", nullptr, [](CGameEngine&, GameObjects& o) { o.world.groundAuras.Draw(); }},
    {"land installations", nullptr, [](CGameEngine&, GameObjects& o) { o.world.landInstallations.Draw(); }},
    {"sea installations", nullptr, [](CGameEngine&, GameObjects& o) { o.world.seaInstallations.Draw(); }},
    {"boats", [](GameObjects& o) { Shadows(o.world.boats); }, [](CGameEngine&, GameObjects& o) { o.world.boats.Draw(); }},
    {"demo text", nullptr, DrawDemoText},
    {"ground explosions", nullptr, [](CGameEngine&, GameObjects& o) { o.world.groundExplosions.Draw(); }},
    {"ground particles", nullptr, [](CGameEngine&, GameObjects& o) { o.world.groundParticles.Draw(); }},
    {"time sifter", [](GameObjects& o) { o.world.timeSifter.DrawShadow(); },
     [](CGameEngine&, GameObjects& o) { o.world.timeSifter.Draw(); }},
    {"bombs", [](GameObjects& o) { Shadows(o.world.playerBombs); },
     [](CGameEngine&, GameObjects& o) { o.world.playerBombs.Draw(); }},
    {"runway", [](GameObjects& o) { o.world.runway.DrawShadow(); }, [](CGameEngine&, GameObjects& o) { o.world.runway.Draw(); }},
    {"parachute", [](GameObjects& o) { o.world.parachute.DrawShadow(); },
     [](CGameEngine&, GameObjects& o) { o.world.parachute.Draw(); }},
    {"enemy bullets", [](GameObjects& o) { Shadows(o.world.enemyBullets); },
     [](CGameEngine&, GameObjects& o) { o.world.enemyBullets.Draw(); }},
    {"enemy missiles", [](GameObjects& o) { Shadows(o.world.enemyMissiles); },
     [](CGameEngine&, GameObjects& o) { o.world.enemyMissiles.Draw(); }},
    {"player bullets", [](GameObjects& o) { o.world.playerBullets.DrawShadow(); },
     [](CGameEngine&, GameObjects& o) { o.world.playerBullets.Draw(); }},
    {"player missiles", [](GameObjects& o) { o.world.playerMissiles.DrawShadows(); },
     [](CGameEngine&, GameObjects& o) { o.world.playerMissiles.Draw(); }},
    {"boss projectiles", [](GameObjects& o) { o.world.bossProjectiles.DrawShadow(); },
     [](CGameEngine&, GameObjects& o) { o.world.bossProjectiles.Draw(); }},
    {"goodies", [](GameObjects& o) { Shadows(o.world.goodies); }, [](CGameEngine&, GameObjects& o) { o.world.goodies.Draw(); }},
    {"air mines", [](GameObjects& o) { Shadows(o.world.airMines); },
     [](CGameEngine&, GameObjects& o) { o.world.airMines.Draw(); }},
    {"player aircraft", [](GameObjects& o) { o.world.playerShip.DrawShadow(); },
     [](CGameEngine&, GameObjects& o) { o.world.playerShip.Draw(); }},
    {"enemy formations", [](GameObjects& o) { Shadows(o.world.enemyFormations); },
     [](CGameEngine&, GameObjects& o) { o.world.enemyFormations.Draw(); }},
    {"blimps", [](GameObjects& o) { Shadows(o.world.blimps); }, [](CGameEngine&, GameObjects& o) { o.world.blimps.Draw(); }},
    {"helicopters", [](GameObjects& o) { Shadows(o.world.helicopters); },
     [](CGameEngine&, GameObjects& o) { o.world.helicopters.Draw(); }},
    {"boss", [](GameObjects& o) { o.world.boss.DrawShadow(); }, [](CGameEngine&, GameObjects& o) { o.world.boss.Draw(); }},
    {"boss bullets", [](GameObjects& o) { Shadows(o.world.bossBullets); },
     [](CGameEngine&, GameObjects& o) { o.world.bossBullets.Draw(); }},
    {"tanker", [](GameObjects& o) { o.world.tanker.DrawShadow(); }, [](CGameEngine&, GameObjects& o) { o.world.tanker.Draw(); }},
    {"air explosions", nullptr, [](CGameEngine&, GameObjects& o) { o.world.airExplosions.Draw(); }},
    {"sparks", [](GameObjects& o) { Shadows(o.world.sparks); }, [](CGameEngine&, GameObjects& o) { o.world.sparks.Draw(); }},
    {"debris", [](GameObjects& o) { Shadows(o.world.debris); }, [](CGameEngine&, GameObjects& o) { o.world.debris.Draw(); }},
    {"air particles", nullptr, [](CGameEngine&, GameObjects& o) { o.world.airParticles.Draw(); }},
    {"air auras", nullptr, [](CGameEngine&, GameObjects& o) { o.world.airAuras.Draw(); }},
    {"clouds", [](GameObjects& o) { Shadows(o.world.clouds); }, [](CGameEngine&, GameObjects& o) { o.world.clouds.Draw(); }},
    {"messages", nullptr, [](CGameEngine&, GameObjects& o) { o.world.messages.Draw(); }},
    {"enemy drones", nullptr, [](CGameEngine&, GameObjects& o) { o.aircraftDrone.Draw(); }},
};
// Taken from the table itself, so a row can be added or removed without touching a number here.
const int CGameEngine::kDrawStepCount = static_cast<int>(sizeof(kDrawSteps) / sizeof(kDrawSteps[0]));

namespace {
// Finds a row's index by its name, the first match winning. With no match the result is -1, which
// no loop index equals, so RenderFrame would skip its flush in mid-frame and still draw every row.
int DrawStepNamed(const char* name)
{
    for (int i = 0; i < CGameEngine::kDrawStepCount; ++i)
        if (std::strcmp(CGameEngine::kDrawSteps[i].name, name) == 0)
            return i;
    return -1;
}
} // namespace

// Index 10 as the table stands, so the flush comes after eleven rows. Rename that row and this
// string together. The value is worked out at start-up from the table, which is why it is defined
// below it in the same file.
const int CGameEngine::kLastSurfaceStep = DrawStepNamed("ground particles");

// Draws one frame from the bottom up: sea, table rows, head-up display, difficulty name, panel,
// then the swap. It neither clears the window nor draws the bevel and the side picture; those
// remain from DrawGameScreenFrame, which must have run before.
void CGameEngine::RenderFrame()
{
    // The live loop still calls this in the pass in which the window's close ended the game, so
    // the test is needed here as well as in the loop.
    if (m_gameInProgress == 0)
        return;
    // Stands before the test for a renderer that draws nothing, so an observer also follows a run
    // without pictures.
    if (m_frameObserver)
        m_frameObserver(*this);
    GameObjects& o = m_objects;
    // A renderer that draws nothing (a test that only follows the world
    // through thousands of steps) leaves the frame undrawn; the loops and
    // the game-over panel's bookkeeping run all the same.
    if (!o.renderer.Draws()) {
        // What the statistics panel notes when it shows the game over.
        if (StopRequested == 0 && o.world.playerShip.GetState() != ShipState::Landed && o.general.GetLives() < 0)
            MarkGameOverSeen();
        // The flag matters even with nothing drawn: RunLiveLoop starts waiting for a click, Space
        // or Return at a game over once it is set. Without it such a run would fly on after the
        // last life.
        return;
    }

    // The value returned is handed back to BeginPixelSection at the end, so that whatever section
    // the caller had open goes on.
    const char* outerSection = m_draw.BeginPixelSection("sea");
    m_draw.SetTexturing(false);
    m_draw.SetBlending(false);
    m_draw.SetColour(0.0f, 0.0f, 0.26f, 1.0f);
    // Fills the inside of the bevel, from 4 to 476 both ways. This also wipes the last frame's
    // play area, as there is no clear.
    m_draw.FillRect(4.0, 4.0, 476.0, 476.0);
    // Back to white, so that the sea's dark blue does not stay the current colour for what
    // follows.
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);

    // The play area through the window's view rectangle, so letterboxed full
    // screen clips where the picture is.
    m_draw.SetScissoring(true);
    // Position, then size: 4 + 472 = 476, the same square as the sea. Objects partly outside the
    // play area are cut off here instead of running over the bevel and the panel.
    g_Window.SetScissor(4.0, 4.0, 472.0, 472.0);
    m_draw.SetBlending(true);
    m_draw.SetTexturing(true);

    // Going row by row, shadows fall on whatever the earlier rows drew and lie under the objects
    // of their own row. Moving a row therefore changes both what covers it and what its shadow
    // darkens.
    for (int i = 0; i < kDrawStepCount; ++i) {
        m_draw.BeginPixelSection(kDrawSteps[i].name);
        if (kDrawSteps[i].shadow)
            kDrawSteps[i].shadow(o);
        kDrawSteps[i].draw(*this, o);
        // A renderer that rasterises on threads of its own (llvmpipe) starts
        // filling the sea, the islands and the ground while the air is still
        // being drawn; the pixels are the same, the frame is done sooner.
        if (i == kLastSurfaceStep)
            m_draw.Flush();
    }

    // Has to go off before the panel: its boxes start at x 492, outside the clipped square, and
    // would not show at all.
    m_draw.SetScissoring(false);
    o.hudDisplay.Draw();

    int difficulty = o.general.GetDifficulty();
    // A difficulty outside the table gives an empty name instead of a read past its end.
    const char* name = (difficulty >= 0 && difficulty < kDifficultyCount) ? DifficultyNames[static_cast<std::size_t>(difficulty)] : "";
    char text[96];
    if (o.general.GetCheatsUsed())
        std::snprintf(text, sizeof text, "%s (Cheating!)", name);
    else
        std::snprintf(text, sizeof text, "%s", name);
    m_draw.SetTexturing(true);
    m_draw.BeginPixelSection("difficulty name");
    o.textRenderer.DrawString(text, 2, 472.0, 12.0, kScreen, kRight, 1.0, 1.0, 0.0, 0.5, 1.0);

    // Comes after the play area because it also writes the level-end and game-over messages, which
    // belong on top of the world.
    DrawStatistics();
    m_draw.BeginPixelSection(outerSection);
    m_draw.Flush();
    g_Window.SwapBuffers();
}

// Paints what stays the same from frame to frame: black background, bevel and side picture.
// PrepareLevel calls it before the first frame, and Pause calls it again because a screen has
// drawn over the window. The result is true on both paths.
bool CGameEngine::DrawGameScreenFrame()
{
    for (int i = 0; i < 3; ++i) {
        // Boxes 0 to 2 hold right-aligned numbers (shields, fuel, time), so the anchor is the
        // right edge less a margin of 2. Box 0, {492, 220, 556, 236}, gives (554, 228).
        anchorX[i] = panelBoxes[i][2] - 2.0;
        anchorY[i] = (panelBoxes[i][1] + panelBoxes[i][3]) / 2.0;
    }
    for (int i = 3; i < kPanelBoxCount; ++i) {
        // Boxes 3 to 5 hold centred numbers (score, lives, level), set 2 below the middle. Box 3,
        // {564, 165, 628, 182}, gives (596, 171.5).
        anchorX[i] = (panelBoxes[i][0] + panelBoxes[i][2]) / 2.0;
        anchorY[i] = (panelBoxes[i][1] + panelBoxes[i][3]) / 2.0 - 2.0;
    }
    // Stands after the anchors, so they are set even when the game has stopped and nothing is
    // drawn.
    if (StopRequested == 1 || m_gameInProgress == 0)
        return true;

    const char* outerSection = m_draw.BeginPixelSection("game screen frame");
    m_draw.SetTexturing(false);
    // An OpenGL clear keeps to the scissor rectangle, so clipping must be off for the whole window
    // to turn black.
    m_draw.SetScissoring(false);
    m_draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    m_draw.SetBlending(false);
    // The bevel: outer corners dark, inner corners lighter.
    static const Draw2D::Point kBevel[4][4] = {
        {{0, 0}, {480, 0}, {476, 4}, {4, 4}},
        {{480, 0}, {480, 480}, {476, 476}, {476, 4}},
        {{480, 480}, {0, 480}, {4, 476}, {476, 476}},
        {{0, 480}, {0, 0}, {4, 4}, {4, 476}},
    };
    static const Draw2D::Colour kOuter{0.2f, 0.0f, 0.0f, 1.0f};
    static const Draw2D::Colour kInner{0.4f, 0.2f, 0.0f, 1.0f};
    // One colour list serves all four sides because each quad names its two outer corners first
    // and its two inner corners last. Keep that order when changing kBevel.
    static const Draw2D::Colour kBevelColours[4] = {kOuter, kOuter, kInner, kInner};
    for (const auto& quad : kBevel)
        m_draw.FillShadedQuad(quad, kBevelColours);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_objects.assets.sidePanel.Draw(480.0, 0.0);
    // The picture covers the missile panel, which draws only after a change.
    m_objects.world.playerMissiles.RequestPanelRedraw();
    m_draw.BeginPixelSection(outerSection);
    m_draw.Flush();
    // Each call fills one buffer and shows it. Callers repeat the call so that the other buffer
    // gets the frame too; RenderFrame would otherwise alternate with an old picture.
    g_Window.SwapBuffers();
    return true;
}

// Blackens one box so that new digits do not pile up on old ones. The current colour is put back,
// but texturing stays off, and the caller has to turn it on again before drawing text.
void CGameEngine::ClearPanelBox(int box)
{
    if (box < 0 || box >= kPanelBoxCount)
        return;
    const Draw2D::Colour colour = m_draw.GetColour();
    m_draw.SetTexturing(false);
    m_draw.SetColour(0.0f, 0.0f, 0.0f, 1.0f);
    m_draw.FillRect(panelBoxes[box][0], panelBoxes[box][1], panelBoxes[box][2], panelBoxes[box][3]);
    m_draw.SetColour(colour);
}

// Runs for every frame of the game over, but the flag lets the cursor be hidden just once.
// BeginGame resets the flag for the next game, and RunLiveLoop reads it to begin its wait.
void CGameEngine::MarkGameOverSeen()
{
    if (!m_gameOverSeen) {
        m_gameOverSeen = 1;
        g_Window.HideCursor();
    }
}

// Redraws the changing parts of the side panel and the messages over the play view. The shares s,
// f and t (shields, fuel, time left, each from 0 to 1) are worked out first and then drive the
// gauges, the numbers and their colours.
void CGameEngine::DrawStatistics()
{
    if (StopRequested == 1 || m_gameInProgress == 0)
        return;
    const char* outerSection = m_draw.BeginPixelSection("panel");
    GameObjects& o = m_objects;
    PlayerShip& ship = o.world.playerShip;
    General& general = o.general;

    // A maximum of 0 or less would divide by nothing: no shields then.
    double maxShields = ship.GetMaxShields();
    // Shields of 30 with a maximum of 40 give 0.75; anything above the maximum counts as 1.
    double s = maxShields > 0.0 ? Clamp01(ship.GetShields() / maxShields) : 0.0;
    double f = Clamp01(ship.GetFuel() / 100.0);
    double limit = general.GetLevelTimeLimit();
    double t = 1.0;
    // With unlimited time t stays at 1, so the time shows in green. After landing the elapsed time
    // runs to the level's end time instead of the current time, which stops the count while the
    // message is up.
    if (!general.IsTimeUnlimited()) {
        double elapsed = ship.GetState() == ShipState::Landed
                             ? general.GetLevelEndTime() - general.GetLevelStartTime()
                             : g_VideoTimer.GetCurrentTime() - general.GetLevelStartTime();
        // A limit of 200 with 50 gone gives 150 / 200 = 0.75. Overtime is held at 0, and so is a
        // limit of 0, which cannot be divided by.
        t = limit > 0.0 ? Clamp01((limit - elapsed) / limit) : 0.0;
    }

    // Names each of the six boxes once. They do not overlap, so the order makes no difference to
    // the picture.
    static const int kClearOrder[] = {4, 1, 0, 5, 2, 3};
    for (int box : kClearOrder)
        ClearPanelBox(box);
    o.radar.Draw();
    // ClearPanelBox left texturing off.
    m_draw.SetTexturing(true);

    char text[32];
    std::snprintf(text, sizeof text, "%d", general.GetScore());
    o.textRenderer.DrawString(text, 1, anchorX[3], anchorY[3], kScreen, kCentred, 0.0, 1.0, 1.0, 0.0, 1.0);

    // Levels count from 0, so 29 is the one shown as 30; landing there brings the Baron message
    // instead. Landing is tested before the lives, so a landed aircraft gets its message even with
    // no lives left.
    if (ship.GetState() == ShipState::Landed && general.GetLevel() < 29) {
        o.textRenderer.DrawStringOutlined("Level Completed !", 0, 240, 240, kScreen, kCentred, 1, 1, 0, 0, 1);
        o.textRenderer.DrawStringOutlined("Click mouse to continue", 1, 240, 200, kScreen, kCentred, 1, 1, 1, 0, 1);
    } else if (ship.GetState() == ShipState::Landed) {
        o.textRenderer.DrawStringOutlined("You have defeated", 0, 240, 260, kScreen, kCentred, 1, 1, 0, 0, 1);
        o.textRenderer.DrawStringOutlined("the Baron !", 0, 240, 220, kScreen, kCentred, 1, 1, 0, 0, 1);
        o.textRenderer.DrawStringOutlined("Click mouse to continue", 1, 240, 180, kScreen, kCentred, 1, 1, 1, 0, 1);
    } else if (general.GetLives() < 0) {
        // This branch is reached when the aircraft has not landed and lives are below zero.
        // RenderFrame makes the same test when nothing is drawn; change the two together.
        MarkGameOverSeen();
        o.textRenderer.DrawStringOutlined("Game Over", 0, 240, 240, kScreen, kCentred, 1, 1, 0, 0, 1);
        o.textRenderer.DrawStringOutlined("Click mouse to continue", 1, 240, 200, kScreen, kCentred, 1, 1, 1, 0, 1);
    }

    // Lives of 0 still play on and the game is over at -1, which is shown as 0.
    std::snprintf(text, sizeof text, "%d", general.GetLives() < 0 ? 0 : general.GetLives());
    o.textRenderer.DrawString(text, 1, anchorX[4], anchorY[4], kScreen, kCentred, 0.0, 1.0, 1.0, 0.0, 1.0);

    // Shield gauge and the ship icon over it, blinking faster as shields fall.
    o.assets.shieldImages[5].Draw(560.0, 301.0, 0.0);
    // Highest band first, stopping at the first one reached: s = 0.6 fails 0.9 and 0.7, passes 0.5
    // and draws image 2. Below 0.1 just image 5, drawn above, remains.
    static const double kBands[5] = {0.9, 0.7, 0.5, 0.3, 0.1};
    for (int i = 0; i < 5; ++i) {
        if (s >= kBands[i]) {
            o.assets.shieldImages[static_cast<std::size_t>(i)].Draw(560.0, 301.0, 0.0);
            break;
        }
    }
    SpriteImage& icon = o.assets.shipImages[ship.GetShipType()];
    double now = g_VideoTimer.GetCurrentTime();
    // At full shields the phase is forced back to plain for every frame, so the timer below may
    // flip it but the effect is not drawn.
    if (s >= 0.999)
        m_blinkPlain = 1;
    if (m_blinkPlain) {
        icon.Draw(560.0, 301.0, ship.GetHeading());
        // The plain phase lasts 0.05 + 0.25 s and the other one 0.1 + 0.5 s: 0.175 and 0.35 at
        // half shields, 0.05 and 0.1 at none. Both run on the game clock, so they stand still
        // while it does.
        if (now > m_blinkChangeTime + 0.05 + 0.25 * s) {
            m_blinkPlain = 0;
            m_blinkChangeTime = now;
        }
    } else {
        // The last argument rises as shields fall, from near 0 when almost full to 1 when none are
        // left.
        icon.DrawWithEffect(560.0, 301.0, ship.GetHeading(), 1.0, 11, 1.0 - s);
        if (now > m_blinkChangeTime + 0.1 + 0.5 * s) {
            m_blinkPlain = 1;
            m_blinkChangeTime = now;
        }
    }

    o.world.playerBullets.DrawGunDisplay();
    o.world.playerMissiles.DrawAmmoPanel();
    o.shieldsChart.Draw();
    o.fuelChart.Draw();
    o.timeChart.Draw();

    // Fuel needle inside its gauge window. The needle turns from straight up
    // (full) through the left to straight down (empty), so the window reaches
    // as far below its pivot (559, 303) as above it: the lower half of the
    // sweep, below half fuel, shows too.
    m_draw.SetScissoring(true);
    // Spans 495 to 624 across and 239 to 367 up, which is 64 either side of the pivot's height of
    // 303.
    g_Window.SetScissor(495.0, 239.0, 129.0, 128.0);
    // A full tank gives angle 0, half a tank a quarter turn, an empty one half a turn. The
    // picture's centre is put half its height from the pivot, at (559, 303 + h), (559 - h, 303)
    // and (559, 303 - h) in turn, and the picture is turned by the same angle, so its end stays on
    // the pivot.
    double a = (1.0 - f) * 3.141592654;
    double h = o.assets.fuelBarImage.GetHalfHeight();
    o.assets.fuelBarImage.Draw(559.0 - h * std::sin(a), 303.0 + h * std::cos(a), -a);
    // Off again before the numbers: their anchors lie below 239, the window's lower edge, and they
    // would be clipped away.
    m_draw.SetScissoring(false);

    // The cast drops the fraction, so 99.9 shows as 99 and 100 appears just for a full tank.
    DrawBandedNumber(o, static_cast<int>(f * 100.0), anchorX[1], anchorY[1], f, 0.4);
    DrawBandedNumber(o, static_cast<int>(s * 100.0), anchorX[0], anchorY[0], s, 0.3);
    std::snprintf(text, sizeof text, "%d", general.GetLevel() + 1);
    o.textRenderer.DrawString(text, 1, anchorX[5], anchorY[5], kScreen, kCentred, 0.0, 1.0, 1.0, 0.0, 1.0);
    // With unlimited time the number stays at the full limit; otherwise it is the time left, held
    // at 0 once the limit has passed.
    double left = general.IsTimeUnlimited() ? limit : limit * t;
    DrawBandedNumber(o, static_cast<int>(left), anchorX[2], anchorY[2], t, 0.3);

    // Called once for each panel drawn, which is what makes it a frame count. Frames that the
    // renderer leaves undrawn do not reach it.
    UpdateFrameRate();
    m_draw.SetTexturing(false);
    m_draw.BeginPixelSection(outerSection);
}

// Counts frames by the computer's clock, not by game time, and closes the count when the second
// changes. The text is built at that moment and reused in between, so the line changes at most
// once a second.
void CGameEngine::UpdateFrameRate()
{
    std::time_t second = std::time(nullptr);
    // m_lastSecond starts at 0, so without this the very first call would look like a new second
    // and close a count of one frame.
    if (!m_frameRateStarted) {
        m_frameRateStarted = true;
        m_lastSecond = second;
    }
    ++m_frames;
    if (second != m_lastSecond) {
        m_lastSecond = second;
        // Halfway between the old average and the new count, so recent seconds weigh most: counts
        // of 60, 80 and 100 give 60, 70 and 85. An average of 0 means there is none yet.
        m_average = m_average == 0 ? m_frames : (m_average + m_frames) / 2;
        // The maximum starts at 0 and the minimum at 10000, so the first ordinary count replaces
        // both.
        if (m_frames > m_maximum)
            m_maximum = m_frames;
        if (m_frames < m_minimum)
            m_minimum = m_frames;
        std::snprintf(m_frameRateText, sizeof m_frameRateText, "Frames/sec: %d  Min: %d  Max: %d Average: %d",
                      m_frames, m_minimum, m_maximum, m_average);
        m_frames = 0;
    }
    // Outlined like the play view's other lines: white at half strength
    // alone vanishes over the clouds.
    if (IsFrameRateDisplayed())
        m_objects.textRenderer.DrawStringOutlined(m_frameRateText, 2, 10.0, 464.0, kScreen, kLeft, 1.0, 1.0, 1.0, 0.5,
                                                  1.0);
}

// Runs in PrepareLevel before the first game screen frames. There is no buffer swap here, so the
// heap of pictures in the corner is not shown.
void CGameEngine::WarmUpTextures()
{
    // Every picture a level can show, drawn once before play: a texture's
    // first use may be its upload, and a picture first drawn in play (the
    // time sifter's as it arrives, the Baron's face as he speaks) would stall
    // that frame. The title and menu pictures are not shown in a level.
    GameObjects& o = m_objects;
    m_draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    m_draw.SetTexturing(true);
    // Generic because the image collections need not share a type; it asks just that they can be
    // walked as SpriteImage.
    auto warm = [](auto& images) {
        for (SpriteImage& image : images)
            image.Draw(0.0, 0.0, 0.0);
    };
    warm(o.assets.shipImages);
    warm(o.assets.islandImages);
    warm(o.assets.cloudImages);
    warm(o.assets.waveImages);
    warm(o.assets.bulletImages);
    warm(o.assets.bulletDroneImages);
    warm(o.assets.missileImages);
    warm(o.assets.enemyBulletImages);
    warm(o.assets.enemyMissileImages);
    warm(o.assets.enemyAircraftImages);
    warm(o.assets.goodyImages);
    warm(o.assets.largeExplosionImages);
    warm(o.assets.mediumExplosionImages);
    warm(o.assets.smallExplosionImages);
    warm(o.assets.debrisImages);
    warm(o.assets.sparkImages);
    warm(o.assets.expandingAuraImages);
    warm(o.assets.collapsingAuraImages);
    warm(o.assets.shieldImages);
    warm(o.assets.radarIslandImages);
    warm(o.assets.landLiveBaseImages);
    warm(o.assets.landLiveTopImages);
    warm(o.assets.landDeadBaseImages);
    warm(o.assets.seaLiveBaseImages);
    warm(o.assets.seaLiveTopImages);
    warm(o.assets.fontSpecialImages);
    warm(o.assets.fontAlphaImages);
    warm(o.assets.boatImages);
    warm(o.assets.heliBodyImages);
    warm(o.assets.heliRotorImages);
    warm(o.assets.blimpImages);
    warm(o.assets.airMineImages);
    warm(o.assets.enemyProjectileImages);
    warm(o.assets.timeSifterLiveWeaponImages);
    warm(o.assets.timeSifterBarrelImages);
    warm(o.assets.timeSifterDeadWeaponImages);
    warm(o.assets.baronNormalImages);
    warm(o.assets.baronMadImages);
    // The pictures that stand alone instead of in a collection. A new picture used in a level
    // belongs here or in the calls above, or its first use falls in play.
    for (SpriteImage* image :
         {&o.assets.sphereImage, &o.assets.parachuteImage, &o.assets.burnMarkImage, &o.assets.splashImage, &o.assets.runwayImage, &o.assets.fuelBarImage,
          &o.assets.wakeParticleImage, &o.assets.fireParticleImage, &o.assets.afterburnerParticleImage, &o.assets.smokeParticleImage,
          &o.assets.explosionParticleImage, &o.assets.splashParticleImage, &o.assets.cloudParticleImage, &o.assets.greenGlowParticleImage,
          &o.assets.magentaGlowParticleImage, &o.assets.exhaustParticleImage, &o.assets.enemySmogParticleImage, &o.assets.bombImage,
          &o.assets.bombCrosshairImage, &o.assets.bombImpactImage, &o.assets.missileTargetImage, &o.assets.tankerImage, &o.assets.tankerCaptureImage,
          &o.assets.radarObjectImage, &o.assets.radarRunwayImage, &o.assets.radarBossImage, &o.assets.radarTimeSifterImage, &o.assets.seaWavesImage,
          &o.assets.airMineGlowImage, &o.assets.bossImage, &o.assets.bossLiveWeaponImage, &o.assets.bossDeadWeaponImage, &o.assets.timeSifterImage,
          &o.assets.timeSifterCraterImage, &o.assets.blankingCircleImage, &o.assets.shieldsChartImage, &o.assets.fuelChartImage,
          &o.assets.timeChartImage, &o.assets.hudBackgroundImage, &o.assets.jenBaseImage, &o.assets.jenNormalImage, &o.assets.jenHappyImage,
          &o.assets.jenMadImage, &o.assets.jenShockedImage, &o.assets.lockOnImage})
        image->Draw(0.0, 0.0, 0.0);
    // Wipes the pictures just drawn, so that none of them remains in the buffer.
    m_draw.Clear(0.0f, 0.0f, 0.0f, 1.0f);
    m_draw.SetTexturing(false);
}
