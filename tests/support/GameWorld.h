#pragma once
// A working game folder in a test's temporary folder (the generated images,
// sounds and music linked in, the "zephyrix" data copied so the test may write
// there), and the program's own start-up of a holder of game objects, run by
// every test for itself, as far as a game needs it without the window and the
// sound device. Needs a current GL context (GlTestContext).
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "support/GameFolder.h"
#include "support/TestProgram.h"
#include "platform/Random.h"

#include <cstdint>
#include <filesystem>

namespace TestGame {

inline void PrepareFolder(const std::filesystem::path& dir)
{
    PrepareGameFolder(dir);
}

// Builds the given game objects afresh from the test's folder and the same
// seed, whatever an earlier test left in them, with the constant pictures
// loaded into the test's own GL context (textures belong to the context they
// were made in). True when they are up. Back at level 0 on the easiest
// difficulty with no score, with no game in progress.
inline bool StartGlobals(GameObjects& objects, CGlobals& globals, CGameEngine& engine)
{
    engine.SetGameInProgress(false);
    objects.general.SetDifficulty(0);
    objects.general.SetLevel(0);
    // An earlier run's score would rank and put the engine's rank message
    // into this test's live world (never into its replay).
    objects.general.SetScore(0);
    Random::SetSharedSeed(12345);
    return globals.InitializeScores() && globals.AllocateListObjects() && globals.InitializePlayerShip() &&
           globals.InitializeObjects() && globals.graphicsLoader.LoadConstantGraphics();
}
// The test's own program (TestProgram).
inline bool StartGlobals() { return StartGlobals(Objects(), Globals(), Engine()); }

// The key bindings the scripted tests press.
constexpr std::uint8_t kLeft = 0xCB, kRight = 0xCD, kFire = 0x1D, kBurner = 0x38, kStrafe = 0x2A;
constexpr std::uint8_t kBomb = 0x2D, kMissile = 0x2C, kPause = 0x19;

inline void BindKeys()
{
    KeyBinding keys[8] = {{kLeft, {}}, {kRight, {}}, {kFire, {}}, {kBomb, {}},
                          {kMissile, {}},  {kStrafe, {}}, {kBurner, {}}, {kPause, {}}};
    for (int i = 0; i < 8; ++i)
        g_KeyBindings[i] = keys[i];
    Engine().CopyKeyBindings();
}

// Clears the sky at once: every formation member gone, every helicopter and
// blimp destroyed, so the level's boss comes on the next steps.
inline void SweepTheSky(GameObjects& o)
{
    EnemyFormationList& formations = o.world.enemyFormations;
    for (std::uint16_t i = 0; i < formations.GetNumberObjects(); ++i)
        for (std::int16_t m = 0; m < formations.GetFormation(i)->GetPlaneCount(); ++m)
            formations.GetFormation(i)->DeactivateMember(m);
    for (std::uint16_t i = 0; i < o.world.helicopters.GetNumberObjects(); ++i)
        if (Helicopter* h = o.world.helicopters.GetObject(i); h && h->IsActive())
            h->TakeDamage(1.0e9);
    for (std::uint16_t i = 0; i < o.world.blimps.GetNumberObjects(); ++i)
        if (Blimp* b = o.world.blimps.GetObject(i); b && b->IsActive())
            b->TakeDamage(1.0e9);
}

} // namespace TestGame
