#pragma once
// The world alone, with no game above it: nothing is built on the level's
// state, and the step's rows of the game do nothing. A test that plays one
// part of the game derives from it and gives that part.
#include "world/WorldStepHooks.h"

class WorldAloneHooks : public WorldStepHooks {
public:
    void LevelStateStarted() override {}
    void FireWeapons() override {}
    void UpdateEnemyDrones() override {}
    void UpdatePlayerDrone() override {}
    void UpdateHeadUpDisplay() override {}
    void UpdateBarCharts() override {}
    void AnnounceRank() override {}
    void Progression() override {}
    void PlayerStates() override {}
};
