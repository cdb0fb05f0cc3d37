/*
 * Gives each test a complete world of effect pools with its own clock, settings and ship. The
 * constructor sets the clock to fixed steps and binds the view, then Build allocates the pools and
 * connects them by pointers to members of the same object, so a built world must stay at its
 * address. Step moves the clock before the pools. MakeEffectWorld runs this sequence and returns
 * null if any part of Build fails, so callers check the pointer first.
 */
#pragma once
// The effect pools of one world, built on unloaded sheets (the spawners and
// the timing need no pixels), for the effect and particle tests.
#include "game/General.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldView.h"
#include "world/effects/AuraList.h"
#include "world/effects/DebrisList.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SparkList.h"
#include "world/effects/SplashList.h"

#include <memory>

namespace worldtest {

struct EffectWorld {
    VideoTimer timer;
    General general;
    PlayerShip ship;
    SoundEffects sounds;
    SpriteImage particleImages[ParticleList::kImageSets];
    SpriteImage explosionImages[6]; // large 0-1, medium 2-3, small 4-5
    SpriteImage debrisImages[DebrisList::kKinds];
    SpriteImage splashImage;
    SpriteImage sparkImages[SparkList::kKinds];
    SpriteImage expandingImages[AuraList::kImagesPerSet];
    SpriteImage collapsingImages[AuraList::kImagesPerSet];
    ParticleList particles;
    ExplosionList explosions;
    DebrisList debris;
    SplashList splashes;
    SparkList sparks;
    AuraList auras;

    // The play view centred on the origin, every list above bound to it.
    WorldView view;

    EffectWorld()
    {
        timer.Init(VideoTimer::FixedStep);
        // The view is declared last, but the members all exist once this body runs.
        view.SetHalfSize(240.0, 240.0);
        ship.BindView(view);
        particles.BindView(view);
        explosions.BindView(view);
        debris.BindView(view);
        splashes.BindView(view);
        sparks.BindView(view);
        auras.BindView(view);
    }

    bool Build(int detailLevel = 0)
    {
        general.SetDetailLevel(detailLevel);
        // The chain stops at the first failure. All allocations come before the first Initialize.
        // The explosion sheets are passed as small, medium, large, the reverse of their order in
        // the array.
        return particles.Allocate(ParticleList::kCapacity) &&
               explosions.Allocate(ExplosionList::kCapacity) &&
               debris.Allocate(DebrisList::kCapacity) && splashes.Allocate(SplashList::kCapacity) &&
               sparks.Allocate(SparkList::kCapacity) && auras.Allocate(AuraList::kCapacity) &&
               particles.Initialize(&general, &ship, &timer, particleImages) &&
               explosions.Initialize(&general, &timer, explosionImages + 4, explosionImages + 2,
                                     explosionImages) &&
               splashes.Initialize(&timer, &splashImage) &&
               debris.Initialize(&general, &ship, &timer, debrisImages, &splashes, &particles, 0,
                                 &sounds) &&
               sparks.Initialize(&general, &ship, &timer, sparkImages, &splashes, &particles, 0,
                                 &sounds) &&
               auras.Initialize(&general, &ship, &timer, expandingImages, collapsingImages);
    }

    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // The clock goes first, so the pools all work with the same new time in this step.
            timer.Update();
            particles.Update();
            explosions.Update();
            debris.Update();
            splashes.Update();
            sparks.Update();
            auras.Update();
        }
    }
};

// Takes n nodes of a pool without starting them (no draws), so the pool
// counts them as live.
template <class List>
void Occupy(List& list, int n)
{
    // The result of AddObject is not checked, so n must stay within what the pool can still give.
    for (int i = 0; i < n; ++i)
        list.AddObject();
}

inline std::unique_ptr<EffectWorld> MakeEffectWorld(int detailLevel = 0)
{
    // On the heap the world keeps its address when the pointer is handed to the test.
    auto world = std::make_unique<EffectWorld>();
    if (!world->Build(detailLevel))
        return nullptr;
    return world;
}

} // namespace worldtest
