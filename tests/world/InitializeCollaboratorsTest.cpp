// Objects that take their collaborators at Initialize refuse to start with
// any one of them missing, and stay out of play: each row names an object
// and how to initialize a fresh one with collaborator N left out (-1: none).
#include "game/General.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/CWindow.h"
#include "platform/VideoTimer.h"
#include "world/player/Bullet.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerParachute.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SparkList.h"
#include "world/effects/SplashList.h"
#include "support/PlatformState.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    bool accepted;
    bool outOfPlay; // after a refusal: the object did not start
};

// The collaborator itself, or null when it is the one left out.
template <typename T>
T* Unless(int missing, int index, T* collaborator)
{
    return missing == index ? nullptr : collaborator;
}

Outcome InitializeBullet(int m)
{
    VideoTimer timer;
    timer.Init(VideoTimer::FixedStep);
    General general;
    SpriteImage image;
    SplashList splashes;
    ParticleList particles;
    Collisions grid;
    Bullet bullet;
    const bool ok = bullet.Initialize(Unless(m, 0, &general), Unless(m, 1, &timer), Unless(m, 2, &image),
                                      Unless(m, 3, &splashes), Unless(m, 4, &particles), Unless(m, 5, &grid));
    // Accepted, it is ready but not yet flying.
    return {ok, ok ? !bullet.IsActive() : !bullet.IsInitialized()};
}

Outcome InitializeShip(int m)
{
    VideoTimer timer;
    General general;
    SpriteImage images[4];
    SpriteImage sphere;
    Collisions collisions;
    CWindow window;
    PlayerShip ship;
    const bool ok = ship.Initialize(Unless(m, 0, &general), Unless(m, 1, &timer), Unless(m, 2, &images[0]),
                                    Unless(m, 3, &sphere), Unless(m, 4, &collisions), Unless(m, 5, &window));
    return {ok, true};
}

Outcome InitializeParachute(int m)
{
    VideoTimer timer;
    General general;
    PlayerShip ship;
    SpriteImage image;
    SplashList splashes;
    ParticleList particles;
    SparkList sparks;
    SoundEffects sounds;
    PlayerParachute chute;
    const bool ok = chute.Initialize(Unless(m, 0, &general), Unless(m, 1, &ship), Unless(m, 2, &timer),
                                     Unless(m, 3, &image), Unless(m, 4, &splashes), Unless(m, 5, &particles),
                                     Unless(m, 6, &sparks), 0, Unless(m, 7, &sounds));
    bool outOfPlay = true;
    if (!ok) {
        chute.Start(); // refused: a start does nothing
        outOfPlay = !chute.IsActive();
    }
    return {ok, outOfPlay};
}

TEST(InitializeCollaboratorsTest, EachMissingCollaboratorIsRefusedAndAllPresentAreAccepted)
{
    SavedPlatformState platform;
    struct Row {
        const char* object;
        int collaborators;
        Outcome (*initialize)(int missing);
    };
    const Row rows[] = {
        {"Bullet", 6, InitializeBullet},
        {"PlayerShip", 6, InitializeShip},
        {"PlayerParachute", 8, InitializeParachute},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        for (int missing = 0; missing < row.collaborators; ++missing) {
            const Outcome refused = row.initialize(missing);
            EXPECT_FALSE(refused.accepted) << "without collaborator " << missing;
            EXPECT_TRUE(refused.outOfPlay) << "without collaborator " << missing;
        }
        const Outcome accepted = row.initialize(-1);
        EXPECT_TRUE(accepted.accepted);
        EXPECT_TRUE(accepted.outOfPlay);
    }
}

} // namespace
