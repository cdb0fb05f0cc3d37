/*
 * Builds and runs the screen that announces what the coming level holds.
 * SetUpMissionBriefingScreen takes a snapshot with ReadBriefingNews, has ComposeBriefingLines turn
 * it into text, and lets LayOutBriefing place the texts and sprites. The three steps share
 * m_briefing and must run in that order. An empty line in it means that there is nothing to
 * announce, so the layout leaves no gap for it. MissionBriefingScreen drives the loop and reports
 * whether the player backed out.
 */
#include "menus/CMenuEngine.h"

#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "platform/PlatformGlobals.h"
#include "game/GameTables.h"
#include "media/Draw2D.h"
#include "menus/BoundedFormat.h"
#include "platform/Trace.h"

#include <string>

namespace {
constexpr int kBriefingCancel = 0;
constexpr int kBriefingPause = 1;
constexpr int kBriefingPlay = 2;
constexpr std::int16_t kBriefingList = 2000;
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kTwoPi = 6.283185307;

// The levels that announce the missile kinds "Aimed", "Seeker" and "Hunter".
constexpr int NewMissileLevels[3] = {5, 11, 17};
constexpr const char* kMissileWords[3] = {"Aimed", "Seeker", "Hunter"};
constexpr const char* kAirMinePhrases[3] = {"nasty floater", "evil bouncer", "vicious zipper"};
constexpr const char* kBoatSizes[3] = {"small", "medium", "large"};
// The lines of string list 2000 that announce the kinds shown unchanged.
constexpr std::int16_t kFirstLandLine = 9;
constexpr std::int16_t kFirstSeaLine = 13;
constexpr std::int16_t kSailboatLine = 18;

// A null maker or model counts as empty text, since building a std::string from a null pointer is
// undefined. The blank between them stays even then.
std::string MakerAndModel(const AircraftRecord& r)
{
    return std::string(r.maker ? r.maker : "") + " " + (r.model ? r.model : "");
}
} // namespace

// Copies the per-kind answers into plain flags, so the text composition needs no access to the
// game world. The array sizes differ by group: four kinds for installations, boats and
// helicopters, three for air mines and two for blimps.
CMenuEngine::BriefingNews CMenuEngine::ReadBriefingNews(const GameObjects& o)
{
    BriefingNews news{};
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        news.landInstallations[i] = o.world.landInstallations.AppearsInLevel(k);
        news.seaInstallations[i] = o.world.seaInstallations.AppearsInLevel(k);
        news.boats[i] = o.world.boats.AppearsInLevel(k);
        news.helicopters[i] = o.world.helicopters.AppearsInLevel(k);
    }
    for (int k = 0; k < 3; ++k)
        news.airMines[static_cast<std::size_t>(k)] = o.world.airMines.AppearsInLevel(k);
    for (int k = 0; k < 2; ++k)
        news.blimps[static_cast<std::size_t>(k)] = o.world.blimps.AppearsInLevel(k);
    return news;
}

// Works from its arguments and the constant tables alone and places nothing on the screen. All
// lines start out empty and are filled where they apply; LayOutBriefing takes an empty first
// character as "not shown".
CMenuEngine::BriefingLines CMenuEngine::ComposeBriefingLines(StringList& strings, int level,
                                                             const std::array<int, 3>& shipTypeLevels,
                                                             const BriefingNews& news)
{
    BriefingLines lines{};
    // Keeps the table index within 0 to 29: level 35 is briefed as 29 and printed as mission 30,
    // and a negative level as mission 1.
    const int l = level < 0 ? 0 : (level > 29 ? 29 : level);
    const LevelRecord& record = LevelTable[static_cast<std::size_t>(l)];
    // The letters give the argument types in order, d for an integer and s for a string, and have
    // to match the arguments that follow.
    lines[BriefingMission] = BoundedFormat::Fill(strings.GetString(1), "dsd", l + 1, record.place, record.year);
    for (int i = 0; i < 3; ++i) {
        // Entries 0, 2 and 4 supply the names for the three aircraft lines. The layout shows
        // images 0 and 1 beside the first line, 2 and 3 beside the second and 4 beside the third.
        const std::string aircraft = MakerAndModel(record.aircraft[2 * i]);
        lines[static_cast<std::size_t>(BriefingAircraft1 + i)] =
            BoundedFormat::Fill(strings.GetString(static_cast<std::int16_t>(3 + i)), "s", aircraft.c_str());
    }
    // The first match wins: level 0, then the ship types in turn.
    if (l == 0)
        lines[BriefingNewAircraft] = BoundedFormat::Fill(strings.GetString(6), "s", PlayerShipTypes[0].model);
    else
        for (int type = 1; type <= 3; ++type)
            if (l == shipTypeLevels[static_cast<std::size_t>(type - 1)]) {
                lines[BriefingNewAircraft] = BoundedFormat::Fill(strings.GetString(7), "s",
                                                                 PlayerShipTypes[static_cast<std::size_t>(type)].model);
                break;
            }
    // The three levels differ, so at most one missile kind matches and the loop needs no break.
    for (int k = 0; k < 3; ++k)
        if (l == NewMissileLevels[k])
            lines[BriefingNewMissile] = BoundedFormat::Fill(strings.GetString(8), "s", kMissileWords[k]);
    for (int k = 0; k < 4; ++k)
        if (news.helicopters[static_cast<std::size_t>(k)]) {
            const std::string helicopter = MakerAndModel(HelicopterTypes[static_cast<std::size_t>(k)]);
            lines[static_cast<std::size_t>(BriefingHelicopter0 + k)] =
                BoundedFormat::Fill(strings.GetString(19), "s", helicopter.c_str());
        }
    for (int k = 0; k < 3; ++k)
        if (news.airMines[static_cast<std::size_t>(k)])
            lines[static_cast<std::size_t>(BriefingAirMine0 + k)] =
                BoundedFormat::Fill(strings.GetString(20), "s", kAirMinePhrases[k]);
    // A blimp is named by its size word ("fat", "slim") and its model.
    for (int k = 0; k < 2; ++k)
        if (news.blimps[static_cast<std::size_t>(k)]) {
            // BlimpNames holds the two models first and the two size words after them, so blimp 1
            // is composed from entry 3, a blank and entry 1.
            const std::string blimp = std::string(BlimpNames[static_cast<std::size_t>(2 + k)]) + " " +
                                      BlimpNames[static_cast<std::size_t>(k)];
            lines[static_cast<std::size_t>(BriefingBlimp0 + k)] =
                BoundedFormat::Fill(strings.GetString(21), "s", blimp.c_str());
        }
    // The sailboat (kind 3) has a line of its own, laid out with the screen.
    for (int k = 0; k < 3; ++k)
        if (news.boats[static_cast<std::size_t>(k)])
            lines[static_cast<std::size_t>(BriefingBoat0 + k)] =
                BoundedFormat::Fill(strings.GetString(17), "s", kBoatSizes[k]);
    return lines;
}

// Also called after a pause, so it must rebuild everything from scratch. Old buttons and flying
// items are reset before new ones are placed, and the string list is loaded before any line is
// composed from it.
void CMenuEngine::SetUpMissionBriefingScreen()
{
    m_inMenu = 1;
    ResetButtons();
    m_screenType = ScreenMissionBriefing;
    EnterScreen();
    m_globals.InitializeFlyingItems();
    SeedBackground();
    // A fresh state drops the lines and news of an earlier briefing, which would otherwise remain
    // until overwritten.
    m_briefing = BriefingState{};
    m_briefing.strings.Initialize(kBriefingList);
    GameObjects& o = m_objects;
    const std::array<int, 3> shipLevels = {o.world.playerShip.GetShipTypeLevel1(), o.world.playerShip.GetShipTypeLevel2(),
                                           o.world.playerShip.GetShipTypeLevel3()};
    m_briefing.news = ReadBriefingNews(m_objects);
    // The level is passed as it stands; the clamping to the table's range happens inside.
    m_briefing.lines = ComposeBriefingLines(m_briefing.strings, o.general.GetLevel(), shipLevels, m_briefing.news);
    LayOutBriefing();

    MenuButton& cancel = PlaceBottomButton(kBriefingCancel, "Cancel", 8, 100);
    cancel.MakeCancel();
    PlaceBottomButton(kBriefingPause, "Pause", 436, 528);
    MenuButton& play = PlaceBottomButton(kBriefingPlay, "Play", 540, 632);
    play.MakeDefault();
    FeedMouse();
}

// Walks down the screen with two running values, the height y and the start delay, that all
// sections share. A section that is not shown changes neither, so the following ones move up. The
// order of the sections here is therefore their order on the screen and in time.
void CMenuEngine::LayOutBriefing()
{
    GameObjects& o = m_objects;
    FlyingTextList& texts = m_menuObjects.flyingTexts;
    FlyingSpriteList& sprites = m_menuObjects.flyingSprites;
    double y = 440.0;
    double delay = 0.1;
    StringList& strings = m_briefing.strings;
    const BriefingNews& news = m_briefing.news;
    const MenuText title = BoundedFormat::AsItStands(strings.GetString(0));
    texts.AddText(title.data(), 40.0, y, 0, 0, 1.0, 1.0, 1.0, 0.0, 1.0, 1.0, delay);
    // Moves on before adding the text, so y and delay afterwards still describe this line and a
    // sprite added next lands beside it at the same moment. From the title at 440 and 0.1, the
    // mission line comes to 410 and 0.2, and the line after it to 380 and 0.3.
    auto line = [&](double step, const char* text) {
        delay += 0.1;
        y -= step;
        texts.AddText(text, 40.0, y, 1, 0, 1.0, 0.2, 0.0, 0.0, 1.0, 1.0, delay);
    };
    auto lineOf = [&](int index) { return m_briefing.lines[static_cast<std::size_t>(index)].data(); };
    // Tests the composed text rather than the news flags, so the text and its sprite appear or
    // stay away together.
    auto shown = [&](int index) { return m_briefing.lines[static_cast<std::size_t>(index)][0] != '\0'; };
    auto aircraft = [&](int i) { return &o.assets.enemyAircraftImages[static_cast<std::size_t>(i)]; };

    line(30.0, lineOf(BriefingMission));
    const MenuText under = BoundedFormat::AsItStands(strings.GetString(2));
    line(30.0, under.data());
    line(20.0, lineOf(BriefingAircraft1));
    sprites.AddStillFromEdge(aircraft(0), 400.0, y, kPi, delay);
    delay += 0.1;
    sprites.AddStillFromEdge(aircraft(1), 440.0, y, -kPi, delay);
    line(40.0, lineOf(BriefingAircraft2));
    sprites.AddStillFromEdge(aircraft(2), 400.0, y, -kPi, delay);
    delay += 0.1;
    sprites.AddStillFromEdge(aircraft(3), 440.0, y, kPi, delay);
    line(40.0, lineOf(BriefingAircraft3));
    // A single aircraft stands at 420, midway between the 400 and 440 used for the pairs.
    sprites.AddStillFromEdge(aircraft(4), 420.0, y, kPi, delay);
    if (shown(BriefingNewAircraft)) {
        line(40.0, lineOf(BriefingNewAircraft));
        // The picture comes from the player's current ship type, whereas the name in the line was
        // chosen by level.
        sprites.AddStillFromEdge(&o.assets.shipImages[o.world.playerShip.GetShipType()], 420.0, y, -kPi, delay);
    }
    if (shown(BriefingNewMissile)) {
        line(40.0, lineOf(BriefingNewMissile));
        // The line is shown for levels 5, 11 and 17 alone, so the loop finds a match whenever this
        // block runs and the initial 0 is never a fallback. The unclamped level is fine here, as
        // these three lie within the clamped range.
        int kind = 0;
        for (int k = 0; k < 3; ++k)
            if (o.general.GetLevel() == NewMissileLevels[k])
                kind = k;
        sprites.AddStillFromEdge(&o.assets.missileImages[static_cast<std::size_t>(kind)], 420.0, y, kPi, delay);
    }
    // An installation's base and top fly in together from one edge point,
    // the top spinning over its still base.
    auto installations = [&](const std::array<bool, 4>& appears, std::int16_t firstLine,
                             std::array<SpriteImage, 4>& bases, std::array<SpriteImage, 4>& tops) {
        for (int k = 0; k < 4; ++k) {
            const auto kind = static_cast<std::size_t>(k);
            if (!appears[kind])
                continue;
            // The kind selects both the string and the images: sea kind 2 reads string 15. Kinds
            // that do not appear are skipped before this, so they use up no row.
            const MenuText text =
                BoundedFormat::AsItStands(strings.GetString(static_cast<std::int16_t>(firstLine + k)));
            line(40.0, text.data());
            double startX = 0.0;
            double startY = 0.0;
            // The point is picked once and handed to both parts. Picking one for each could send
            // base and top in from different places, apart until they arrive.
            sprites.PickEdgePoint(startX, startY);
            sprites.AddFrom(&bases[kind], startX, startY, 420.0, y, 0.0, delay);
            sprites.AddFrom(&tops[kind], startX, startY, 420.0, y, kPi, delay);
        }
    };
    installations(news.landInstallations, kFirstLandLine, o.assets.landLiveBaseImages, o.assets.landLiveTopImages);
    installations(news.seaInstallations, kFirstSeaLine, o.assets.seaLiveBaseImages, o.assets.seaLiveTopImages);
    static const double kBoatSpins[3] = {kPi, kHalfPi, kHalfPi};
    for (int k = 0; k < 3; ++k)
        if (shown(BriefingBoat0 + k)) {
            line(40.0, lineOf(BriefingBoat0 + k));
            sprites.AddStillFromEdge(&o.assets.boatImages[static_cast<std::size_t>(k)], 420.0, y, kBoatSpins[k], delay);
        }
    // The news flag is tested directly because no composed line exists for the sailboat; its
    // string is used without filling anything in.
    if (news.boats[3]) {
        const MenuText sailboat = BoundedFormat::AsItStands(strings.GetString(kSailboatLine));
        line(40.0, sailboat.data());
        sprites.AddStillFromEdge(&o.assets.boatImages[3], 420.0, y, kPi, delay);
    }
    // Heights of the single rotor above the body's centre for kinds 0 to 2. Kind 3 is absent since
    // it carries two rotors, placed with their own offsets below, so this array must not be
    // indexed with 3.
    static const double kRotorOffsets[3] = {3.6923, 3.6923, 5.5385};
    for (int k = 0; k < 4; ++k)
        if (shown(BriefingHelicopter0 + k)) {
            line(40.0, lineOf(BriefingHelicopter0 + k));
            const auto kind = static_cast<std::size_t>(k);
            sprites.AddStillFromEdge(&o.assets.heliBodyImages[kind], 420.0, y, 0.0, delay);
            if (k < 3) {
                sprites.AddStillFromEdge(&o.assets.heliRotorImages[kind], 420.0, y + kRotorOffsets[k], -kTwoPi, delay);
            } else {
                // The two rotors use the same image, one above and one below the centre, and turn
                // in opposite directions.
                sprites.AddStillFromEdge(&o.assets.heliRotorImages[kind], 420.0, y + 12.7, kTwoPi, delay);
                sprites.AddStillFromEdge(&o.assets.heliRotorImages[kind], 420.0, y - 11.5, -kTwoPi, delay);
            }
        }
    for (int k = 0; k < 3; ++k)
        if (shown(BriefingAirMine0 + k)) {
            line(40.0, lineOf(BriefingAirMine0 + k));
            sprites.AddFromEdge(&o.assets.airMineImages[static_cast<std::size_t>(k)], 420.0, y, 24.0, 0.0, delay);
        }
    for (int k = 0; k < 2; ++k)
        if (shown(BriefingBlimp0 + k)) {
            line(40.0, lineOf(BriefingBlimp0 + k));
            sprites.AddStillFromEdge(&o.assets.blimpImages[static_cast<std::size_t>(k)], 420.0, y, kHalfPi, delay);
        }
}

// Returns true when the player backs out, by "Cancel", by closing the window or by aborting in the
// pause, and also at once if the program is no longer running. "Play" and the idle timeout return
// false, meaning that the level should go ahead.
bool CMenuEngine::MissionBriefingScreen()
{
    if (m_running == 0)
        return true;
    ZX_TRACE("CMenuEngine::MissionBriefingScreen");
    ResetIdleTimer();
    SetUpMissionBriefingScreen();
    // Started once, ahead of the loop, so coming back from a pause does not restart the song from
    // here.
    m_objects.music.StartPlayingSong(Music::LevelCategory);
    FadeIn();
    bool leave = false;
    bool fadedOut = false;
    while (m_running == 1) {
        if (!PumpOne()) {
            leave = true;
            ZX_LOG("The window was closed in the mission briefing screen.");
            break;
        }
        m_objects.music.Update();
        DrawScreen();
        // Two idle minutes count as "Play", so leave stays false.
        if (IdleSeconds() > 120) {
            ZX_LOG("TIMEOUT: Player chose to play in the mission briefing screen.");
            break;
        }
        if (m_buttons[kBriefingPlay].IsClicked()) {
            m_buttons[kBriefingPlay].ClearClick();
            ZX_LOG("Player chose to play in the mission briefing screen.");
            break;
        }
        if (m_buttons[kBriefingPause].IsClicked()) {
            m_buttons[kBriefingPause].ClearClick();
            ZX_LOG("Player chose to pause the game in the mission briefing screen.");
            FadeOut();
            PauseScreen();
            if (!m_gameEngine.IsGameInProgress() || m_running == 0) {
                // Aborted in the pause: the briefing ends as its "Cancel" would.
                leave = true;
                // The fade out already took place before the pause screen, so the one after the
                // loop has to be skipped.
                fadedOut = true;
                break;
            }
            ResetIdleTimer();
            // Buttons, texts and sprites are set up again after the pause, and the items fly in
            // anew. The click handled above was cleared first.
            SetUpMissionBriefingScreen();
            FadeIn();
        } else if (m_buttons[kBriefingCancel].IsClicked()) {
            m_buttons[kBriefingCancel].ClearClick();
            ZX_LOG("Player chose to cancel the game in the mission briefing screen.");
            leave = true;
            break;
        }
    }
    if (!fadedOut)
        FadeOut();
    ZX_LOG("Mission briefing screen ended.");
    return leave;
}

// The flying items have to be drawn between the opening and closing of the frame. The bonus screen
// relies on this method too, so a change here shows in both.
void CMenuEngine::DrawMissionBriefingScreen()
{
    BeginInGameFrame();
    DrawFlyingItems(true);
    EndInGameFrame();
}
