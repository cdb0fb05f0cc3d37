#pragma once
// The surface targets of one world: the island, land and sea installation and
// boat lists over the effect pools, a collision grid and a player aircraft
// that can be flown into state 8. The sheets are not loaded (placement,
// timing and steering need no pixels) unless a test loads them.
#include "world/surface/BoatList.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/EffectTestWorld.h"
#include "world/scenery/IslandList.h"
#include "world/surface/LandInstallationList.h"
#include "world/surface/SeaInstallationList.h"

#include "platform/CWindow.h"
#include "world/player/ShipState.h"

#include <array>
#include <memory>

namespace worldtest {

struct SurfaceWorld {
    EffectWorld effects;
    std::array<SpriteImage, 4> shipImages;
    SpriteImage sphere;
    Collisions grid;
    CWindow window;
    std::array<SpriteImage, 16> islandImages;
    std::array<SpriteImage, 4> landBase, landTop, landDead, seaBase, seaTop, boatImages;
    SpriteImage waves;
    std::array<SpriteImage, 12> bulletImages;
    std::array<SpriteImage, 3> missileImages;
    EnemyBulletList bullets;
    EnemyMissileList missiles;
    IslandList islands;
    LandInstallationList land;
    SeaInstallationList sea;
    BoatList boats;

    General& general() { return effects.general; }
    VideoTimer& timer() { return effects.timer; }
    PlayerShip& ship() { return effects.ship; }

    // The pools allocated and bound to the effects' view, the aircraft set
    // up; islands islandCount, none placed.
    bool Build(std::uint16_t islandCount = 30)
    {
        bullets.BindView(effects.view);
        missiles.BindView(effects.view);
        islands.BindView(effects.view);
        land.BindView(effects.view);
        sea.BindView(effects.view);
        boats.BindView(effects.view);
        return effects.Build() && islands.Allocate(islandCount) && islands.Initialize() &&
               land.Allocate(LandInstallationList::kCapacity) && sea.Allocate(SeaInstallationList::kCapacity) &&
               boats.Allocate(BoatList::kCapacity) && bullets.Allocate(EnemyBulletList::kEnemyCapacity) &&
               missiles.Allocate(EnemyMissileList::kCapacity) &&
               ship().Initialize(&general(), &timer(), shipImages.data(), &sphere, &grid, &window);
    }

    // Island i at (x, y), in play.
    void PlaceIsland(std::uint16_t i, double x, double y, double angle = 0.0)
    {
        if (islands.GetNumberObjects() <= i)
            islands.SetNumberObjects(static_cast<std::uint16_t>(i + 1));
        Island* island = islands.GetObject(i);
        island->Initialize(&timer(), &islandImages[i % 16], static_cast<std::uint16_t>(i % 16));
        island->SetPlacement(x, y, angle);
    }

    // The enemy weapons at the level set now.
    bool InitWeapons()
    {
        return bullets.Initialize(&general(), &ship(), &timer(), bulletImages.data(), &effects.splashes,
                                  &effects.particles, &grid, false, 0, &effects.sounds) &&
               missiles.Initialize(&general(), &ship(), &timer(), missileImages.data(), &effects.splashes,
                                   &effects.particles, &grid, 0, &effects.sounds);
    }
    bool InitLand()
    {
        return InitWeapons() && land.Initialize(&general(), &ship(), &timer(), landBase.data(), landTop.data(),
                                                landDead.data(), &islands, &bullets, &missiles, &effects.explosions,
                                                &effects.debris, &effects.particles, &effects.auras, &grid);
    }
    bool InitSea()
    {
        return InitWeapons() && sea.Initialize(&general(), &ship(), &timer(), seaBase.data(), seaTop.data(), &waves,
                                               &islands, &bullets, &missiles, &effects.explosions, &effects.debris,
                                               &effects.particles, &effects.auras, &effects.splashes, &grid);
    }
    bool InitBoats()
    {
        return InitWeapons() &&
               boats.Initialize(&general(), &ship(), &timer(), boatImages.data(), &islands, &sea, &bullets, &missiles,
                                &effects.explosions, &effects.debris, &effects.particles, &effects.auras, &grid);
    }

    // The aircraft through its take-off into free flight.
    bool FlyShip()
    {
        ship().ResetForLevel();
        for (int i = 0; i < 100000 && ship().GetState() != ShipState::Flying; ++i) {
            timer().Update();
            ship().Update();
        }
        return ship().GetState() == ShipState::Flying;
    }

    // One game step of the surface lists on a fresh grid.
    void Step()
    {
        timer().Update();
        grid.Clear();
        land.Update();
        sea.Update();
        boats.Update();
        bullets.Update();
        missiles.Update();
        effects.auras.Update();
        effects.splashes.Update();
    }
};

inline std::unique_ptr<SurfaceWorld> MakeSurfaceWorld(std::uint16_t islandCount = 30)
{
    auto world = std::make_unique<SurfaceWorld>();
    if (!world->Build(islandCount))
        return nullptr;
    return world;
}

// Entries of a kind in every cell of the grid.
inline int GridEntries(const Collisions& grid, std::uint16_t kind)
{
    int n = 0;
    for (std::uint16_t c = 0; c < Collisions::kCells; ++c)
        for (std::uint16_t r = 0; r < Collisions::kCells; ++r)
            for (const CollisionEntry* e = grid.GetCellHead(c, r); e; e = e->next)
                n += e->kind == kind ? 1 : 0;
    return n;
}

} // namespace worldtest
