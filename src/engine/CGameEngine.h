#pragma once
// The running game: BeginGame plays one whole game level by level, live
// (recording each level's inputs) or as a replay of a recorded level. Within
// a level the loop runs game steps of exactly 0.01 s of game time against the
// real clock and draws frames between them.
//
// The step (UpdateTick) reads the inputs, then runs the world's table of the
// step (World::kStepRows), whose game rows come back here through the world's
// hooks. The draw (RenderFrame) walks a fixed table of the object kinds in
// their order, one row per kind. No draw touches the shared seed or the game
// state beyond the panel's blink phase, the game-over-seen flag and the
// cursor.
#include "engine/FixedStepPacer.h"
#include "engine/GameScreens.h"
#include "engine/InputCommands.h"
#include "game/CommandBuffer.h"
#include "game/Journal.h"
#include "media/Draw2D.h"
#include "world/WorldStepHooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <ctime>

struct GameObjects;
class CGlobals;

class CGameEngine : private WorldStepHooks {
public:
    // Plays on the given game objects with the given start-up object for the
    // world set-up; both outlive it.
    CGameEngine(GameObjects& objects, CGlobals& globals);
    // No land installation stands, no sea platform is left and no armed boat
    // remains.
    bool IsGroundClear() const;
    CGameEngine(const CGameEngine&) = delete;
    CGameEngine& operator=(const CGameEngine&) = delete;

    // One whole game: live (true) or a replay of a recorded level (false).
    // False only when the journal cannot be set up (nothing else happens then).
    bool BeginGame(bool live);

    // ---- the game step ----
    void UpdateTick();
    void Processgetinputs(CommandBuffer& command);
    // Applies the pass's turn, strafe and afterburner requests to the aircraft.
    void ApplyShipRequests(const ShipRequests& requests);

    // ---- the render pass ----
    void RenderFrame();
    bool DrawGameScreenFrame();
    void DrawStatistics();
    void ClearPanelBox(int box);
    void UpdateFrameRate();
    // The frame-rate line is drawn: the player's Tab turned it on, in live
    // play. Only the live input pass reads Tab, so a replay (the attract
    // mode, where nobody at the keys can turn it off) never shows it; the
    // toggle itself stays for the next live game.
    bool IsFrameRateDisplayed() const { return m_live && m_input.IsFrameRateShown(); }
    void WarmUpTextures();

    // ---- level set-up pieces (the level loop; tests drive them directly) ----
    // Resets the per-level input, speech and replay state. In a replay the
    // decoder starts reading the journal's stream.
    void BeginLevelInput(bool live);
    void StartLevelRecording();
    // Copies the eight key scan codes from the key bindings (each game start).
    void CopyKeyBindings();

    struct DrawStep {
        const char* name;
        void (*shadow)(GameObjects&); // null: no shadow pass
        void (*draw)(CGameEngine&, GameObjects&);
    };
    static const DrawStep kDrawSteps[];
    static const int kDrawStepCount;
    // The last step of the surface (the sea up to the ground particles):
    // what the steps up to it drew goes to the GL before the air is drawn.
    static const int kLastSurfaceStep;

    // Called at the end of every step that ran (a test's eye on the level
    // loop: scripted input, forced events, the world after each step).
    using StepObserver = void (*)(CGameEngine&);
    void SetStepObserver(StepObserver observer) { m_stepObserver = observer; }
    // Called at every frame the level loops render (drawn or not).
    using FrameObserver = void (*)(CGameEngine&);
    void SetFrameObserver(FrameObserver observer) { m_frameObserver = observer; }
    // Called with every line the level's progression asks the co-pilot for
    // (reply type -1: a line without a reply) and whether the display took it.
    using SpeechObserver = void (*)(int type, int replyType, bool accepted);
    void SetSpeechObserver(SpeechObserver observer) { m_speechObserver = observer; }
    // A random recorded level into the game: state, weapons, shields, seed.
    bool LoadReplayedLevel();

    // The screens the game calls (the menus'); null: none, every screen is
    // passed straight through.
    void SetScreens(const GameScreens* screens) { m_screens = screens; }

    // 1 while a game runs: set by BeginGame, cleared when it ends, by the
    // window's close and by the screens that abandon the game.
    bool IsGameInProgress() const { return m_gameInProgress != 0; }
    void SetGameInProgress(bool inProgress) { m_gameInProgress = inProgress ? 1 : 0; }

    // The table and rank the high-score screen shows as the new entry (rank
    // -1: none).
    std::int32_t GetHighScoreHighlightTable() const { return m_highScoreHighlightTable; }
    std::int32_t GetHighScoreHighlightRank() const { return m_highScoreHighlightRank; }
    void SetHighScoreHighlight(std::int32_t table, std::int32_t rank)
    {
        m_highScoreHighlightTable = table;
        m_highScoreHighlightRank = rank;
    }

    Journal& GetJournal() { return m_journal; }
    InputCommands& GetInput() { return m_input; }
    const CommandBuffer& GetCommand() const { return m_command; }
    bool IsLive() const { return m_live; }
    // The level's all-clear line has been asked for.
    bool IsAllClearAnnounced() const { return m_allClearAnnounced != 0; }
    bool IsAirClearAnnounced() const { return m_airClearAnnounced != 0; }
    void SetLive(bool live)
    {
        m_live = live;
        m_journal.SetLive(live ? 1 : 0);
    }
    bool IsGameOverSeen() const { return m_gameOverSeen != 0; }
    // The best rank of the score announced in this game (10: none yet); no
    // rank as good or worse is announced again.
    std::int32_t GetBestRankReported() const { return m_bestRank; }
    void SetBestRankReported(std::int32_t rank) { m_bestRank = rank; }

    // Panel boxes {x0, y0, x1, y1} and their text anchors.
    static constexpr int kPanelBoxCount = 6;
    double panelBoxes[kPanelBoxCount][4];
    double anchorX[kPanelBoxCount] = {};
    double anchorY[kPanelBoxCount] = {};

private:
    // How a level ended: the game goes on with the next level, or it is over
    // (lives gone, abandoned, the Baron beaten, a replay's one level done).
    enum class LevelOutcome { NextLevel, GameEnded };

    // One level from its recording or replay set-up to its bonus screen.
    LevelOutcome RunLevel(bool live);
    void ClearCheatsForReplay();
    // The level's clock, game state, charts, guns and input, and its first frames.
    void PrepareLevel(bool live);
    // Keeps or drops the recording, and the screens between levels.
    LevelOutcome FinishLevel(bool live);
    void RunLiveLoop();
    void RunReplayLoop();
    // A mouse button is down, or was pressed since the window's latch was
    // last emptied (the latch is taken).
    static bool MouseClicked();
    bool PauseRequested();
    bool PauseInputDown() const;
    // The keys of the live loop's own checks (pause, Space, Return): down
    // when any read of the devices in this pass of the loop saw them down.
    // Each read takes the taps latched since the one before, so the step's
    // read would otherwise hide a tap from the checks after the frame.
    void NotePassKeys();
    bool PassKeyHeld(std::uint8_t code) const { return code != 0 && (m_passKeys[code] & 0x80) != 0; }
    void Pause();
    // Runs a blocking screen with the whole frame timer saved around it, so
    // game time carries on from where it stopped whatever mode the screen left.
    template <class Screen>
    auto RunScreen(Screen screen) -> decltype(screen());
    // Runs one of the screens that return nothing, if given.
    void CallScreen(std::function<void()> GameScreens::*screen);
    // The game's parts of the world's level start and step.
    void LevelStateStarted() override;
    void FireWeapons() override;
    void UpdateEnemyDrones() override;
    void UpdatePlayerDrone() override;
    void UpdateHeadUpDisplay() override;
    void UpdateBarCharts() override;
    void AnnounceRank() override;
    void Progression() override;
    void PlayerStates() override;
    // The progression's requests to the head-up display.
    bool Say(int type, double delay);
    bool SayWithReply(int type, int replyType, double delay, double replyDelay);
    void EnableRunway(GameObjects& o, const char* log);
    void LastLevelProgression(GameObjects& o);
    void EndGameScreens();
    void MarkGameOverSeen();

    GameObjects& m_objects;
    // The 2D calls on the objects' renderer.
    Draw2D m_draw;
    CGlobals& m_globals;
    const GameScreens* m_screens = nullptr;
    std::uint8_t m_gameInProgress = 0;
    std::int32_t m_highScoreHighlightTable = 0;
    std::int32_t m_highScoreHighlightRank = -1;

    Journal m_journal;
    InputCommands m_input;
    ReplayDecoder m_decoder;
    CommandBuffer m_command;
    FixedStepPacer m_pacer;
    StepObserver m_stepObserver = nullptr;
    FrameObserver m_frameObserver = nullptr;
    SpeechObserver m_speechObserver = nullptr;
    bool m_live = true;
    bool m_played = false;
    std::uint8_t m_keys[8] = {};

    std::int32_t m_bestRank = 10;
    std::int32_t m_rankStepCounter = 0;
    std::uint8_t m_airClearAnnounced = 0;
    std::uint8_t m_allClearAnnounced = 0;
    std::uint8_t m_sifterVulnerableAnnounced = 0;
    std::uint8_t m_gameOverSeen = 0;
    std::uint8_t m_pauseHeld = 0;
    std::array<std::uint8_t, 256> m_passKeys{};
    int m_playerDetailLevel = 0;
    int m_playerDifficulty = 0;

    // Shield icon blink.
    std::uint8_t m_blinkPlain = 1;
    double m_blinkChangeTime = 0.0;

    // Frame-rate statistics.
    int m_frames = 0;
    std::time_t m_lastSecond = 0;
    bool m_frameRateStarted = false;
    int m_average = 0;
    int m_maximum = 0;
    int m_minimum = 10000;
    char m_frameRateText[96] = {};
};
