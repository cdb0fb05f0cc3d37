#pragma once
// The player aircraft's states. The numbers are part of the world hash that
// recorded levels replay against, so they never change.
//
// A level starts on the runway (1-2), takes off (3-5) into flight (8); a
// respawn comes back through 6-7. The runway takes a flying aircraft down
// from the south (9-12) or the north (13-16), both ending in the roll-out
// (17) and the landing (18). A loss is either shot down (19) or out of fuel
// (20-22); both wait in 23, then respawn or leave play (24).
#include <cstdint>

enum class ShipState : std::int32_t {
    OnRunway = 1,           // placed for the level; one step
    WaitingOnRunway = 2,    // 1 s before the roll
    TakeOffRoll = 3,        // accelerating along the runway to full speed
    Climbing = 4,           // lifting off from 2 to 48
    Descending = 5,         // settling from 48 to the flying altitude 32
    Respawned = 6,          // back in the air after a loss; one step
    RespawnPause = 7,       // 0.5 s flying straight before control returns
    Flying = 8,             // under the player's control
    ApproachFromSouth = 9,  // steered at the runway's south end
    DescentFromSouth = 10,  // over the runway, sinking to the ground
    BrakingFromSouth = 11,  // on the ground, slowing to a stop
    StoppedFromSouth = 12,  // at rest; one step
    ApproachFromNorth = 13, // as 9-12, from the north end
    DescentFromNorth = 14,
    BrakingFromNorth = 15,
    StoppedFromNorth = 16,
    RollingOut = 17,        // 1 s before the level counts as complete
    Landed = 18,            // the level is complete
    ShotDown = 19,          // shields gone: 0.5 s slowing down, not drawn
    OutOfFuel = 20,         // the pilot bails out; one step
    Falling = 21,           // the abandoned aircraft drops to the sea
    Ditched = 22,           // it hits the water; one step
    WaitingAfterLoss = 23,  // 5 s, then a respawn or the end of the game
    OutOfPlay = 24,         // no lives left, or not in a level
};
