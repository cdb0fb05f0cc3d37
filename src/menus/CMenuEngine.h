#pragma once
// The menu engine: the one object whose blocking screen methods run the menus.
// Every screen shares one frame: set-up, a fade in from black, a loop of one
// window message and one frame, a fade out. DrawScreen draws the current
// screen type's routine and the fade overlay; the controls are members, fed
// the mouse position by OnMouseMove and updated and drawn by UpdateControls.
//
// The title is the main menu with its side and settings screens. Each
// screen keeps its methods in a file of its own (CMenuEngineMainMenu.cpp,
// CMenuEngineBriefing.cpp, CMenuEnginePause.cpp, ...).
//
// The members are the frame's state (fade, controls, background, idle clock)
// and one value per screen that has state of its own (MainMenuState,
// BriefingState, ...), assigned afresh in one go as the screen sets itself up
// for a visit: nothing a visit leaves there reaches the next one. The few
// values that several screens share or that outlive a visit on purpose stand
// with the frame's, each saying why.
#include "engine/GameScreens.h"
#include "menus/BackgroundItem.h"
#include "menus/BackgroundSwing.h"
#include "menus/BaronDefeatedState.h"
#include "menus/BindingScreenState.h"
#include "menus/BonusAward.h"
#include "menus/BonusState.h"
#include "menus/BriefingNews.h"
#include "menus/BriefingState.h"
#include "menus/GameOverState.h"
#include "menus/HelpState.h"
#include "menus/HighScoreState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuBackgroundDepths.h"
#include "menus/MenuButton.h"
#include "menus/MenuFormat.h"
#include "game/SavedGameRecord.h"
#include "media/Draw2D.h"
#include "media/StringList.h"
#include "menus/MenuJoystickSlot.h"
#include "menus/MenuKeySlot.h"
#include "menus/MenuListBox.h"
#include "menus/MenuTextField.h"
#include "menus/MenuServices.h"
#include "menus/MenuObjects.h"
#include "menus/RankWords.h"
#include "menus/SavedGameDetails.h"
#include "game/InputBindings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

struct GameObjects;
struct JoystickStateBlock;

class CGameEngine;
class CGlobals;
class General;
class ScoreRecord;

class CMenuEngine {
public:
    static constexpr int kButtonCount = 57;
    static constexpr int kBackgroundItemCount = 70;
    static constexpr int kScreenTypeCount = 18;

    enum ScreenType : std::int32_t {
        ScreenGameInterface = 0,
        ScreenMissionBriefing = 1,
        ScreenPause = 2,
        ScreenBonus = 3,
        ScreenCredits = 4,
        ScreenGameOver = 5,
        ScreenNameEntry = 6,
        ScreenHighScore = 7,
        ScreenStartingLevel = 8,
        ScreenBaronDefeated = 9,
        ScreenLoadGame = 10,
        ScreenSaveGame = 11,
        ScreenCheats = 12,
        ScreenHelp = 13,
        ScreenGeneral = 14,
        ScreenVolumes = 15,
        ScreenKeyboardConfig = 16,
        ScreenDeviceConfig = 17,
    };

    using BackgroundItem = ::BackgroundItem;
    using BackgroundSwing = ::BackgroundSwing;
    using MenuBackgroundDepths = ::MenuBackgroundDepths;
    static const double PerspectiveScale;
    static const double PerspectiveOffset;

    // The menus work on the game objects, their own flying items and title
    // characters, the start-up object (the flying items' and the world's
    // set-up, the volume targets) and the game engine (games started from the
    // title, the game-in-progress flag, the high score to light). All of them
    // outlive the menus.
    CMenuEngine(GameObjects& objects, MenuObjects& menuObjects, CGlobals& globals, CGameEngine& gameEngine);
    CMenuEngine(const CMenuEngine&) = delete;
    CMenuEngine& operator=(const CMenuEngine&) = delete;

    // The screens below, as the game engine calls them.
    const GameScreens& GetGameScreens() const { return m_gameScreens; }

    // The main menu, the screen the program lives in: "Play" (Return), the
    // Options and Settings sub-menus and every side screen, "Quit" (Escape).
    // Left idle for a minute it plays a recorded level. Always returns true.
    bool GameInterfaceScreen();

    // The screens of a game, from the mission briefing to the Baron-defeated
    // screen, and the load-game screen, each with its set-up and draw routine.

    // ---- mission briefing ----
    // Names the mission, its place, year and aircraft and announces what is
    // new, line after line. True: leave the game ("Cancel", a closed window,
    // or the game aborted in its pause); false: play the level.
    bool MissionBriefingScreen();
    void SetUpMissionBriefingScreen();
    void DrawMissionBriefingScreen();
    enum BriefingLine : int {
        BriefingMission = 0,
        BriefingAircraft1 = 1,
        BriefingAircraft2 = 2,
        BriefingAircraft3 = 3,
        BriefingNewAircraft = 4,
        BriefingNewMissile = 5,
        BriefingHelicopter0 = 6, // to 9
        BriefingAirMine0 = 10,   // to 12
        BriefingBlimp0 = 13,     // and 14
        BriefingBoat0 = 15,      // to 17
        BriefingLineCount = BriefingState::kLineCount,
    };
    using BriefingLines = BriefingState::Lines;
    using BriefingNews = ::BriefingNews;
    // Asks the game's lists about the current level.
    static BriefingNews ReadBriefingNews(const GameObjects& o);
    // The composed lines of a level (empty: not shown); shipTypeLevels are
    // the first levels of ship types 1 to 3, news the kinds met first.
    static BriefingLines ComposeBriefingLines(StringList& strings, int level, const std::array<int, 3>& shipTypeLevels,
                                              const BriefingNews& news);
    const BriefingLines& GetBriefingLines() const { return m_briefing.lines; }

    // ---- pause ----
    // "Game Paused" over the animated background: "Play !" (Return) goes
    // on, "Abort Game" ends the game (music faded, drones silent,
    // GameInProgress cleared), "Hide Game" blackens the screen until a
    // click. True when the game is no longer in progress.
    bool PauseScreen();
    void SetUpPauseScreen();
    void DrawPauseScreen();

    // ---- bonus ----
    // The completed level's accuracy, time, goody and tanker bonuses, added
    // to the score once; then "Play", "Pause", "Abort" or "Save Game".
    void BonusScreen();
    void SetUpBonusScreen();
    void DrawBonusScreen();
    using BonusAward = ::BonusAward;
    static BonusAward ComputeBonus(const General& general);

    // ---- save game ----
    // Names the running game and adds it to the saved games.
    void SaveGameScreen();
    void SetUpSaveGameScreen();
    void DrawSaveGameScreen();
    // The saved-game record of the running game under a name.
    static SavedGameRecord RecordOfRunningGame(const GameObjects& o, const char* name);

    // ---- game over ----
    // The lost game's statistics and the score's rank; "Okay" ends the game.
    void GameOverScreen();
    void SetUpGameOverScreen();
    void DrawGameOverScreen();
    using RankWords = ::RankWords;
    static RankWords DescribeRank(int rank, bool cheated);
    static MenuText ElapsedTimeText(double seconds); // "m:ss"
    // The blink of the rank sentence at the menu clock's time now: hidden
    // for 0.25 s, shown for 0.5 s, in turn.
    bool IsRankSentenceShown(double now);
    bool WasRankSentenceShown() const { return m_gameOver.rankSentenceShown; }
    void SetFinishedGameRank(std::int32_t rank) { m_gameOver.finishedGameRank = rank; }

    // ---- name entry ----
    // Asks a placing score's pilot for a name (prefilled with the current
    // one); true when "Okay" confirmed it, stored as the pilot name.
    bool NameEntryScreen();
    void SetUpNameEntryScreen();
    void DrawNameEntryScreen();

    // ---- high scores ----
    // One table of the five at a time, stepped through with the arrows; the
    // row under the pointer shows its details. Starts on the game's difficulty.
    void HighScoreScreen();
    void SetUpHighScoreScreen(bool first);
    void DrawHighScoreScreen();
    static int NextDifficulty(int difficulty);
    static int PreviousDifficulty(int difficulty);
    int GetHighScoreDifficulty() const { return m_highScores.difficulty; }
    // The row whose details the last frame showed; -1 for none.
    int GetHighScoreDetailRow() const { return m_highScores.detailRow; }
    // "5" for a game on one level, else "1 to 10".
    static MenuText HighScoreLevelText(const ScoreRecord& record);
    // The name as its table row shows it: as much of its start as fits
    // between the name column's left edge and a space short of the widest
    // "Level %d" text (the record keeps the whole name).
    static std::string HighScoreNameText(const TextRenderer& text, const std::string& name);
    // The name as the detail panel shows it: as much of its start as fits
    // between the panel's ends.
    static std::string HighScoreDetailNameText(const TextRenderer& text, const std::string& name);
    // "%0.1f%%" of hits x 100 / shots (at most 100%), "N/A" without shots.
    static MenuText AccuracyText(int hits, int shots);

    // ---- Baron defeated ----
    // The won game's page with its three orbiting images and the bursts;
    // "Okay" plays the closing clip and sets StopRequested.
    void BaronDefeatedScreen();
    bool SetUpBaronDefeatedScreen();
    void DrawBaronDefeatedScreen();
    using OrbitRecord = ::OrbitRecord;
    const OrbitRecord& Orbit(int i) const { return m_baronDefeated.orbitRecords[static_cast<std::size_t>(i)]; }
    // Set when the cheats ask for the game-won screen from the title: the
    // main menu shows it on its next pass, and its closing clip is then the
    // other one.
    void SetGameCompletedRequest(bool on) { m_gameCompletedRequest = on ? 1 : 0; }
    bool IsGameCompletedRequested() const { return m_gameCompletedRequest != 0; }
    // The speech clip "Okay" played in the last visit (-1 when it was left
    // without).
    std::int32_t GetClosingClip() const { return m_baronDefeated.closingClip; }

    // ---- load game ----
    // Lists the saved games with the selected one's details; true when one
    // was handed to the game state for playing. Buttons: 0 "Cancel",
    // 1 "Play", 2 "Delete".
    bool LoadGameScreen();
    void SetUpLoadGameScreen();
    void DrawLoadGameScreen();
    // The saved game the list box selects; null on the empty list or a row
    // past the last game.
    const SavedGameRecord* SelectedSavedGame();
    using SavedGameDetails = ::SavedGameDetails;
    static SavedGameDetails DescribeSavedGame(const SavedGameRecord& record);

    bool IsInMenu() const { return m_inMenu != 0; }
    void LeaveMenu() { m_inMenu = 0; }
    bool IsRunning() const { return m_running != 0; }
    void SetRunning(bool running) { m_running = running ? 1 : 0; }
    // UseDefaultResolution: whether the next start skips the settings dialog
    // (1 "Use Default", 0 "Prompt Me"). The program entry hands in what the
    // file or the dialog gave at start-up, the general settings screen shows
    // and changes it, and the program entry stores it in the file at exit.
    unsigned char GetUseDefaultResolution() const { return m_useDefaultResolution; }
    void SetUseDefaultResolution(unsigned char useDefault) { m_useDefaultResolution = useDefault; }

    // Draws one frame of the current screen with the fade overlay, flushes
    // and swaps buffers, then runs the frame hook.
    void DrawScreen();
    // Blocking fades from black and to black.
    void FadeIn();
    void FadeOut();

    // The packed window position of a mouse move: x in the low 16 bits, y in
    // the high 16 bits (signed, pixels from the top left of the view), scaled
    // into the 640 x 480 layout space and handed to the controls.
    void OnMouseMove(std::int32_t packedPosition);
    // Updates, then draws, every control of the current screen type.
    void UpdateControls();

    // Scatters the background items and holds off wide swings and full turns.
    void SeedBackground();
    // Moves and draws the banking sky, sea, clouds and waves.
    void AnimateBackground();

    // The idle clock: whole seconds of the raw clock.
    void ResetIdleTimer();
    std::int32_t GetLastActivityTime() const { return m_lastActivityTime; }
    std::int32_t IdleSeconds() const;

    // Resets every active button (scan from index 0).
    void ResetButtons(int from = 0);

    // Called once after every drawn frame, after the swap (tests script input
    // and read pixels there). An empty function removes it.
    void SetFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }

    std::int16_t GetMouseX() const { return m_mouseX; }
    std::int16_t GetMouseY() const { return m_mouseY; }
    float GetFadeAlpha() const { return m_fadeAlpha; }
    bool IsFadingIn() const { return m_fadingIn != 0; }
    bool IsFadingOut() const { return m_fadingOut != 0; }
    std::int32_t GetScreenType() const { return m_screenType; }
    void SetScreenType(std::int32_t type) { m_screenType = type; }
    MenuButton& Button(int i) { return m_buttons[static_cast<std::size_t>(i)]; }
    MenuListBox& ListBox() { return m_listBox; }
    MenuTextField& TextField() { return m_textField; }
    MenuKeySlot& KeySlot(int i) { return m_keySlots[static_cast<std::size_t>(i)]; }
    MenuJoystickSlot& PadSlot(int i) { return m_padSlots[static_cast<std::size_t>(i)]; }
    BackgroundItem& Item(int i) { return m_backgroundItems[static_cast<std::size_t>(i)]; }
    BackgroundSwing& Swing() { return m_swing; }
    double GetLastWideSwingTime() const { return m_lastWideSwingTime; }
    double GetLastFullTurnTime() const { return m_lastFullTurnTime; }
    MenuServices& Services() { return m_services; }
    // The background items drawn (the effect amounts of the last frame).
    double GetItemAmount(int i) const { return m_itemAmounts[static_cast<std::size_t>(i)]; }

    // The draw routine of a screen type; null for a type outside 0..17.
    using DrawRoutine = void (CMenuEngine::*)();
    static DrawRoutine GetDrawRoutine(std::int32_t screenType);

    // The main menu's draw routine; the other screens' stand with them.
    void DrawGameInterfaceScreen();

    // ---- main menu ----
    static constexpr int kGreetingCount = 11;
    void OpenOptionsMenu();
    void CloseOptionsMenu();
    void OpenSettingsMenu();
    void CloseSettingsMenu();
    bool IsOptionsMenuOpen() const { return m_mainMenu.optionsMenuOpen != 0; }
    bool IsSettingsMenuOpen() const { return m_mainMenu.settingsMenuOpen != 0; }
    // The greeting the title shows now, null for none.
    const char* GetGreeting() const;
    // Where the greetings take the local calendar date from (month 1..12,
    // day 1..31); an empty function restores the system clock.
    using DateSource = std::function<void(int& month, int& day)>;
    void SetDateSource(DateSource source) { m_dateSource = std::move(source); }

    // ---- general and volume settings ----
    void GeneralScreen();
    void VolumesScreen();
    void DrawGeneralScreen();
    void DrawVolumesScreen();
    // The level a row of bars shows: 0 with bar 0 lit, else the last lit bar.
    int VolumeRowLevel(int row);

    // ---- key and game-pad bindings ----
    void KeyboardConfig();
    void DeviceConfig();
    void DrawKeyboardConfig();
    void DrawDeviceConfig();
    // Whether two commands share a code on the binding screen that is up
    // (each clears its flag when it ends).
    bool IsDuplicateBinding() const
    {
        return m_keyboardConfig.duplicateBinding != 0 || m_deviceConfig.duplicateBinding != 0;
    }
    // Whether the last frame of the binding screen last up showed the
    // blinking duplicate warning.
    bool IsDuplicateWarningShown() const
    {
        return m_screenType == ScreenDeviceConfig ? m_deviceConfig.duplicateWarningShown
                                                  : m_keyboardConfig.duplicateWarningShown;
    }
    const KeyBinding& KeyBindingCopy(int i) const { return m_keyboardConfig.copies[static_cast<std::size_t>(i)]; }
    const JoystickBinding& PadBindingCopy(int i) const { return m_deviceConfig.copies[static_cast<std::size_t>(i)]; }
    // Whether the panel of a pad command lights for the applied binding now.
    static bool IsPadBindingHeld(const JoystickBinding& binding, const JoystickStateBlock& state);

    // ---- starting level, help and credits ----
    void StartingLevelScreen();
    void HelpScreen();
    void CreditsScreen();
    void DrawStartingLevelScreen();
    void DrawHelpScreen();
    void DrawCreditsScreen();
    void AddHelpGoodieIcons();
    int GetHelpPage() const { return m_help.page; }

    // ---- cheats ----
    void CheatsScreen();
    void DrawCheatsScreen();
    // Carries out a typed cheat command (lower-cased here); false when it is
    // none. The confirmation sound is played by the screen.
    bool ApplyCheat(const char* typed, bool& confirm);

private:
    void EnterScreen();
    void SetUpGameInterfaceScreen();
    // Pause.
    void HideGame();
    // Mission briefing.
    void LayOutBriefing();
    // ---- main menu (and the side and settings screens) ----
    // Runs passes (one message, the music, one frame) until one of the given
    // buttons is clicked; its click is cleared and its index returned. -1
    // once the program is ending.
    int NextClick(std::initializer_list<int> buttons);
    // A push button from 440 to 472 down the layout, the row every screen ends with.
    void LayOutPushButton(int index, const char* label, std::int32_t left, std::int32_t right);
    void UpdateGreetingFlags();
    void ReenterGameInterface();
    void RunNestedScreen(void (CMenuEngine::*screen)());
    // Plays a live game out of the menu (a window closed in it ends the
    // program) and starts the title's song again.
    void PlayLiveGame();
    void RunDemonstration();
    // ---- general and volume settings ----
    void SetUpGeneralScreen();
    void SetUpVolumesScreen();
    void DrawSettingsFrame();
    // ---- key and game-pad bindings ----
    void SetUpKeyboardConfig();
    void SetUpDeviceConfig();
    // "Cancel" (Escape) and "Okay" (Return), the row both screens end with.
    void LayOutBindingButtons();
    // Draws the blinking warning while duplicateBinding is set; true when
    // this frame showed it.
    bool DrawBindingWarning(std::uint8_t duplicateBinding);
    // The loop both binding screens share, keeping the screen's duplicate
    // flag; true when "Okay" ended it.
    bool RunBindingScreen(std::uint8_t& duplicateBinding, const std::function<bool()>& hasDuplicate);
    // ---- starting level, help and credits ----
    void SetUpStartingLevelScreen();
    void SetUpHelpScreen();
    void SetUpCreditsScreen();
    void LoadHelpPage();
    // ---- cheats ----
    void InitCheatsScreen();
    // Clears the window and paints the menus' sky gradient over the screen;
    // with underOpaquePicture the gradient is left out (a picture drawn next
    // covers every pixel of it) and only the clear and the state remain.
    void DrawGradient(bool mainMenu, bool underOpaquePicture = false);
    void BindServices();
    // Hands the mouse position to the controls of the current screen type.
    void FeedMouse();
    void RebornItem(BackgroundItem& item);
    void ScatterItem(BackgroundItem& item);
    bool PumpOne();

    // The in-game screens' common pieces: a push button on the bottom row
    // (y 440 to 472); the frame's start (timer, sky, background) and end
    // (controls, blending and texturing off).
    MenuButton& PlaceBottomButton(int index, const char* label, int left, int right);
    void BeginInGameFrame();
    void EndInGameFrame();
    // One pass of a screen's loop: a message, the music, a frame.
    void PumpAndDraw();
    // The flying sprites' and texts' update and draw passes, in the order
    // each screen has them.
    void DrawFlyingItems(bool spritesFirst);
    // Load game (the save screen shares the list and the outline).
    static const char* DifficultyNameOf(int difficulty); // "?" outside 0..4
    void DrawOutlineBars(double x0, double y0, double x1, double y1) const;
    // The finished game's rank in its difficulty's table, 10 for none (the
    // game-over and the Baron-defeated screen take it on entry).
    std::int32_t RankOfFinishedGame() const;
    void FillSavedGameList();
    void BuildLoadGameControls();
    void DrawSavedGameDetails(const SavedGameRecord& record);
    // High scores.
    void DrawHighScoreDetails(int row);

    GameObjects& m_objects;
    // The 2D calls on the objects' renderer.
    Draw2D m_draw;
    MenuObjects& m_menuObjects;
    CGlobals& m_globals;
    CGameEngine& m_gameEngine;
    GameScreens m_gameScreens;

    // ---- the frame's state ----
    std::uint8_t m_inMenu = 0;
    std::uint8_t m_running = 1;
    // The settings screen's "Use Default" / "Prompt Me" choice, kept for the
    // resolution file the program writes at exit.
    unsigned char m_useDefaultResolution = 0;
    float m_fadeAlpha = 0.0f;
    std::uint8_t m_fadingIn = 0;
    std::uint8_t m_fadingOut = 0;
    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
    std::int32_t m_screenType = 0;
    // The controls, laid out anew by each screen's set-up.
    std::array<MenuButton, kButtonCount> m_buttons{};
    MenuListBox m_listBox;
    MenuTextField m_textField;
    std::array<MenuKeySlot, kBindingActionCount> m_keySlots{};
    std::array<MenuJoystickSlot, kBindingActionCount> m_padSlots{};
    MenuServices m_services;
    bool m_servicesBound = false;
    std::function<void()> m_frameHook;
    // The background persists across screens and games; only SeedBackground
    // scatters the items again.
    std::array<BackgroundItem, kBackgroundItemCount> m_backgroundItems{};
    BackgroundSwing m_swing;
    double m_lastWideSwingTime = 0.0;
    double m_lastFullTurnTime = 0.0;
    std::array<double, kBackgroundItemCount> m_itemAmounts{};
    // The idle clock, which the controls reset on every activity.
    std::int32_t m_lastActivityTime = 0;

    // ---- shared by screens, or kept across visits on purpose ----
    // The title's greetings: a flag once set stays set for the run, so
    // Christmas still shows on Boxing Day; the date comes from m_dateSource.
    std::array<std::uint8_t, kGreetingCount> m_greetingFlags{};
    DateSource m_dateSource;
    // Set by the cheats screen, consumed by the main menu's next pass, read by
    // the Baron-defeated screen for its closing clip.
    std::uint8_t m_gameCompletedRequest = 0;
    // The binding screens' warning blinks on from where the last visit left it.
    double m_duplicateBlinkTime = 0.0;

    // ---- each screen's own state, assigned afresh as it sets itself up ----
    MainMenuState m_mainMenu;
    BriefingState m_briefing;
    BonusState m_bonus;
    GameOverState m_gameOver;
    HighScoreState m_highScores;
    BaronDefeatedState m_baronDefeated;
    HelpState m_help;
    KeyboardConfigState m_keyboardConfig;
    DeviceConfigState m_deviceConfig;
};
