#pragma once
// What the hit handlers start in a world: the live count of every effect
// pool, and a fingerprint of every live effect's start, for tests that hold
// a handler against its steps written out by hand.
#include "game/WorldHash.h"
#include "world/World.h"

#include <cstdint>
#include <ostream>

namespace TestGame {

// The live counts of the pools a handler spawns into, to tell which one a
// fingerprint that differs went wrong in.
struct EffectCounts {
    std::uint16_t airExplosions = 0, groundExplosions = 0, debris = 0, airParticles = 0, groundParticles = 0,
                  sparks = 0, airAuras = 0, groundAuras = 0, splashes = 0, burnMarks = 0, messages = 0;

    static EffectCounts Of(World& world)
    {
        EffectCounts c;
        c.airExplosions = world.airExplosions.GetNumberObjects();
        c.groundExplosions = world.groundExplosions.GetNumberObjects();
        c.debris = world.debris.GetNumberObjects();
        c.airParticles = world.airParticles.GetNumberObjects();
        c.groundParticles = world.groundParticles.GetNumberObjects();
        c.sparks = world.sparks.GetNumberObjects();
        c.airAuras = world.airAuras.GetNumberObjects();
        c.groundAuras = world.groundAuras.GetNumberObjects();
        c.splashes = world.splashes.GetNumberObjects();
        c.burnMarks = world.burnMarks.GetNumberObjects();
        c.messages = world.messages.GetNumberObjects();
        return c;
    }
    bool operator==(const EffectCounts&) const = default;
};

// The start of every live effect in pool order: what each spawner call drew
// for it (place, angle, speed, frame rate, image, delay, life), the camera
// shake and the messages. The world hash reads some effects only as their
// first update places them; this reads what their start set.
inline std::uint64_t EffectsFingerprint(World& world)
{
    WorldHash h;
    auto image = [&h](const SpriteImage* i) { h.Add(static_cast<std::int64_t>(i ? i->GetSpriteNumber() : -1)); };
    auto animation = [&h, &image](const DelayedAnimation& e) {
        h.Add(e.GetX());
        h.Add(e.GetY());
        h.Add(e.GetAngle());
        h.Add(e.GetPosition());
        h.Add(e.GetFramesPerSecond());
        h.Add(e.GetStartTime());
        h.Add(static_cast<std::int64_t>(e.GetState()));
        image(e.GetImage());
    };
    auto piece = [&h, &image](const Debris& e) {
        h.Add(e.GetX());
        h.Add(e.GetY());
        h.Add(e.GetAngle());
        h.Add(e.GetAltitude());
        h.Add(e.GetPosition());
        h.Add(e.GetFramesPerSecond());
        h.Add(e.GetHorizontalSpeed());
        h.Add(e.GetLaunchVerticalSpeed());
        image(e.GetImage());
    };
    for (ExplosionList* list : {&world.groundExplosions, &world.airExplosions}) {
        h.Add(static_cast<std::int64_t>(list->GetNumberObjects()));
        for (auto* node = list->GetHead(); node; node = node->next)
            animation(node->element);
    }
    h.Add(static_cast<std::int64_t>(world.splashes.GetNumberObjects()));
    for (auto* node = world.splashes.GetHead(); node; node = node->next)
        animation(node->element);
    h.Add(static_cast<std::int64_t>(world.debris.GetNumberObjects()));
    for (auto* node = world.debris.GetHead(); node; node = node->next)
        piece(node->element);
    h.Add(static_cast<std::int64_t>(world.sparks.GetNumberObjects()));
    for (auto* node = world.sparks.GetHead(); node; node = node->next) {
        piece(node->element);
        h.Add(node->element.GetSpinRate());
    }
    for (ParticleList* list : {&world.groundParticles, &world.airParticles}) {
        h.Add(static_cast<std::int64_t>(list->GetNumberObjects()));
        for (auto* node = list->GetHead(); node; node = node->next) {
            const Particle& e = node->element;
            h.Add(static_cast<std::int64_t>(e.GetKind()));
            for (double v : {e.GetX(), e.GetY(), e.GetStartX(), e.GetStartY(), e.GetSpeed(), e.GetDirection(),
                             e.GetAcceleration(), e.GetAngle(), e.GetStartTime(), e.GetEndTime(), e.GetLife()})
                h.Add(v);
            h.Add(static_cast<std::int64_t>(e.GetFrame()));
            image(e.GetImage());
        }
    }
    for (AuraList* list : {&world.groundAuras, &world.airAuras}) {
        h.Add(static_cast<std::int64_t>(list->GetNumberObjects()));
        for (auto* node = list->GetHead(); node; node = node->next) {
            const Aura& e = node->element;
            h.Add(static_cast<std::int64_t>(e.GetKind()));
            for (double v : {e.GetAuraX(), e.GetAuraY(), e.GetAuraAngle(), e.GetStartTime(), e.GetEndTime(),
                             e.GetDuration(), e.GetScale()})
                h.Add(v);
            image(e.GetAuraImage());
        }
    }
    h.Add(static_cast<std::int64_t>(world.burnMarks.GetNumberObjects()));
    for (auto* node = world.burnMarks.GetHead(); node; node = node->next) {
        const BurnMark& e = node->element;
        for (double v : {e.GetX(), e.GetY(), e.GetAngle(), e.GetBirthTime()})
            h.Add(v);
    }
    // The camera shake: how long and how hard.
    h.Add(static_cast<std::int64_t>(world.playerShip.IsShaking()));
    h.Add(world.playerShip.GetShakeEnd());
    h.Add(world.playerShip.GetShakeAmplitude());
    h.Add(static_cast<std::int64_t>(world.messages.GetNumberObjects()));
    for (auto* node = world.messages.GetHead(); node; node = node->next) {
        const Message& e = node->element;
        for (const char* c = e.GetText(); *c; ++c)
            h.Add(static_cast<std::int64_t>(*c));
        for (double v : {e.GetX(), e.GetY(), e.GetDirection(), e.GetSpeed(), e.GetRed(), e.GetGreen(), e.GetBlue(),
                         e.GetEndTime()})
            h.Add(v);
    }
    return h.Value();
}

inline std::ostream& operator<<(std::ostream& out, const EffectCounts& c)
{
    return out << "air explosions " << c.airExplosions << ", ground explosions " << c.groundExplosions
               << ", debris " << c.debris << ", air particles " << c.airParticles << ", ground particles "
               << c.groundParticles << ", sparks " << c.sparks << ", air auras " << c.airAuras
               << ", ground auras " << c.groundAuras << ", splashes " << c.splashes << ", burn marks "
               << c.burnMarks << ", messages " << c.messages;
}

} // namespace TestGame
