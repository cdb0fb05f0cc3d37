#pragma once
// The world alone, with no game above it: the world starts the level's state
// itself, and the step's rows of the game do nothing. A test that plays one
// part of the game derives from it and gives that part.
#include "world/WorldStepHooks.h"

class WorldAloneHooks : public WorldStepHooks {
public:
    // The game state's start of the level (World::StartLevelState).
    void StartLevelState(World& world) override;
    void FireWeapons() override {}
    void UpdateEnemyDrones() override {}
    void UpdatePlayerDrone() override {}
    void UpdateHeadUpDisplay() override {}
    void UpdateBarCharts() override {}
    void AnnounceRank() override {}
    void Progression() override {}
    void PlayerStates() override {}
};
