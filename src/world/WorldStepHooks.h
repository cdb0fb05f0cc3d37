#pragma once
// What the game above the world does in its places inside the world's level
// start and game step. The world cannot name the game, so the game hands
// itself in as these operations; the world calls each in its place: the
// first once it has started the level's state at the level start, the others
// each in its row of the step's table (World::kStepRows).

class WorldStepHooks {
public:
    virtual ~WorldStepHooks() = default;

    // The level start, once the world has started the level's state (the
    // clock back at 0, the level's targets and start time): what the game
    // builds on that state, with its lines in the log, before the guns are
    // set up.
    virtual void LevelStateStarted() = 0;

    // The step's rows of the game, in the step's order.
    // The player's weapons, each on its press of the step, from the aircraft.
    virtual void FireWeapons() = 0;
    // The engine drones: the enemies' and the player's.
    virtual void UpdateEnemyDrones() = 0;
    virtual void UpdatePlayerDrone() = 0;
    // The head-up display and the side panel's bar charts.
    virtual void UpdateHeadUpDisplay() = 0;
    virtual void UpdateBarCharts() = 0;
    // After the collision passes: the rank announcement, the level's
    // progression and the aircraft's loss sequences.
    virtual void AnnounceRank() = 0;
    virtual void Progression() = 0;
    virtual void PlayerStates() = 0;
};
