/*
 * PrintTo writes a state's underlying number and then, in brackets, the text ShipStateName picks
 * for it, so an assertion that compares two states prints both forms. A test source has to include
 * this header for its assertions to print that way; the functions are inline so that several
 * sources of one binary can do so.
 */
#pragma once
// Test failures show the aircraft's state by number and name.
#include "world/player/ShipState.h"

#include <ostream>

// Returns a string literal, never null, so the result can be streamed directly, kept for as long
// as wanted and must not be freed.
inline const char* ShipStateName(ShipState state)
{
    // With no default label, a compiler that has switch warnings on can point out an enumerator
    // added without a name here.
    switch (state) {
    case ShipState::OnRunway: return "OnRunway";
    case ShipState::WaitingOnRunway: return "WaitingOnRunway";
    case ShipState::TakeOffRoll: return "TakeOffRoll";
    case ShipState::Climbing: return "Climbing";
    case ShipState::Descending: return "Descending";
    case ShipState::Respawned: return "Respawned";
    case ShipState::RespawnPause: return "RespawnPause";
    case ShipState::Flying: return "Flying";
    case ShipState::ApproachFromSouth: return "ApproachFromSouth";
    case ShipState::DescentFromSouth: return "DescentFromSouth";
    case ShipState::BrakingFromSouth: return "BrakingFromSouth";
    case ShipState::StoppedFromSouth: return "StoppedFromSouth";
    case ShipState::ApproachFromNorth: return "ApproachFromNorth";
    case ShipState::DescentFromNorth: return "DescentFromNorth";
    case ShipState::BrakingFromNorth: return "BrakingFromNorth";
    case ShipState::StoppedFromNorth: return "StoppedFromNorth";
    case ShipState::RollingOut: return "RollingOut";
    case ShipState::Landed: return "Landed";
    case ShipState::ShotDown: return "ShotDown";
    case ShipState::OutOfFuel: return "OutOfFuel";
    case ShipState::Falling: return "Falling";
    case ShipState::Ditched: return "Ditched";
    case ShipState::WaitingAfterLoss: return "WaitingAfterLoss";
    case ShipState::OutOfPlay: return "OutOfPlay";
    }
    // Reached by a value that matches no case, such as a stray integer cast to ShipState; PrintTo
    // then still shows its number, followed by (?).
    return "?";
}

// Found by GoogleTest through argument-dependent lookup.
inline void PrintTo(ShipState state, std::ostream* os)
{
    *os << static_cast<int>(state) << " (" << ShipStateName(state) << ")";
}
