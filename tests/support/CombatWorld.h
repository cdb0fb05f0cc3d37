#pragma once
// A level of the test's own game objects to set combat up in by hand:
// the collision passes and hit handlers are run on targets a test places
// and registers itself, on an emptied grid.
#include "engine/GameObjects.h"
#include "support/LevelFixture.h"

namespace TestGame {

class CombatWorld : public LevelFixture {
protected:
    // The level of the game state (or the given level index) with fresh
    // statistics, lives and score, nobody at the keys.
    void SetUp() override { StartCombatLevel(-1); }

    void StartCombatLevel(int level)
    {
        LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        g_DirectInput.KeyboardState.fill(0);
        o.general.StartGame(0.0);
        if (level >= 0)
            o.general.SetLevel(level);
        StartLevel(true);
    }

    // Steps the game until the aircraft flies under control and, unless
    // asked otherwise, can be hurt; then empties the grid.
    void Fly(bool vulnerable = true)
    {
        for (int i = 0; i < 2000 && o.world.playerShip.GetState() != ShipState::Flying; ++i)
            Engine().UpdateTick();
        ASSERT_EQ(o.world.playerShip.GetState(), ShipState::Flying);
        if (vulnerable)
            o.world.playerShip.SetInvulnerable(false);
        o.world.collisions.Clear();
    }

    GameObjects& o = Objects();
};

} // namespace TestGame
