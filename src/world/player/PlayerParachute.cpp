/*
 * Throws a parachute from the ship's position, lets it drift and sink, and ends the flight with
 * splashes, spray, sparks and a sound. Initialize must succeed before Start does anything; Start
 * then sets up the flight state in m_level, and Update advances it by the frame time until the
 * altitude reaches zero and Land takes over. m_level holds the authoritative position, which is
 * copied to the sprite base for drawing. Its parachuteActive flag gates updating and drawing.
 */
#include "world/player/PlayerParachute.h"

#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SoundEffects.h"
#include "platform/VideoTimer.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SparkList.h"
#include "world/effects/SplashList.h"
#include "world/player/PlayerShip.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kTurn = 6.283185307;
constexpr std::int32_t kSplashCount = 15;
constexpr double kSplashBox = 24.0;
constexpr double kSplashFirstDelay = 0.2;
constexpr double kSplashLastDelay = 1.2;
constexpr std::int32_t kSprayKind = 5;
constexpr std::int32_t kSprayCount = 25;
constexpr std::int32_t kSparkCount = 10;
// Land spawns kSparkCount sparks of each of these kinds, 30 in all.
constexpr std::int32_t kSparkKinds[3] = {0, 11, 12};
constexpr double kSparkAltitude = 32.0;
} // namespace


// A spawner that is set replaces the direct call on its list in Land; a null one leaves that call
// in place.
void PlayerParachute::SetEffectSpawners(SplashSpawner splashes, SparkSpawner sparks)
{
    m_splashSpawner = splashes;
    m_sparkSpawner = sparks;
}

PlayerParachute::PlayerParachute() : AnimatedSprite()
{
    Clear();
}

// Maps 1030 to -1018 and leaves exactly 1024 alone. One correction is made, so the input must lie
// within 3072 of zero: 3100 would come out as 1052, still outside.
double PlayerParachute::WrapOnce(double c)
{
    if (c > 1024.0)
        return c - 2048.0;
    if (c < -1024.0)
        return c + 2048.0;
    return c;
}

// Clearing m_initialized stops Start and Update, and resetting m_level also ends a flight in
// progress.
void PlayerParachute::Clear()
{
    m_general = nullptr;
    m_splashes = nullptr;
    m_particles = nullptr;
    m_initialized = 0;
    m_level = {};
}

bool PlayerParachute::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                                 SpriteImage* image, SplashList* splashes, ParticleList* particles,
                                 SparkList* sparks, std::uint16_t soundSet,
                                 SoundEffects* soundEffects)
{
    // Both flags drop before the checks, so a failed call leaves no parachute in flight and Start
    // refuses to begin one. Pointers accepted before the failure stay stored.
    m_initialized = 0;
    m_level.parachuteActive = 0;
    if (!general)
        return false;
    m_general = general;
    if (!ship)
        return false;
    m_ship = ship;
    if (!timer)
        return false;
    m_clock = timer;
    if (!image)
        return false;
    m_parachuteImage = image;
    if (!splashes)
        return false;
    m_splashes = splashes;
    if (!particles)
        return false;
    m_particles = particles;
    if (!sparks)
        return false;
    m_sparks = sparks;
    if (!soundEffects)
        return false;
    m_soundSet = soundSet;
    m_soundEffects = soundEffects;
    if (!AnimatedSprite::Initialize(timer, image, 0.0))
        return false;
    m_initialized = 1;
    return true;
}

// Calling this during a flight abandons it and begins a new one from the ship's current position.
void PlayerParachute::Start()
{
    if (!m_initialized || !m_ship)
        return;
    m_level.parachuteActive = 0;
    StartAnimation(m_parachuteImage, true, kFramesPerSecond, 0.0);
    m_level.posX = WrapOnce(m_ship->GetX());
    m_level.posY = WrapOnce(m_ship->GetY());
    m_level.parachuteActive = 1;
    // The throw angle is added to half a turn: 0.785 gives a direction of about 3.927, whose sine
    // and cosine are both about -0.707. This random call comes before the one for the sprite's
    // angle, and swapping them would change both results for the same random sequence.
    const double throwAngle = Random::RandomUpTo(kHalfPi);
    m_level.direction = kPi + throwAngle;
    m_level.velocityX = TrigTable::Sin(m_level.direction) * kThrowSpeed;
    m_level.velocityY = TrigTable::Cos(m_level.direction) * kThrowSpeed;
    m_level.parachuteAltitude = kStartAltitude;
    m_level.climbAngle = kClimbAngle;
    m_level.speed = std::sqrt(m_level.velocityX * m_level.velocityX + m_level.velocityY * m_level.velocityY);
    m_level.climbSpeed = TrigTable::Sin(m_level.climbAngle) * m_level.speed;
    // Keeps the starting climb speed from being exactly zero.
    if (m_level.climbSpeed == 0.0)
        m_level.climbSpeed += 0.01;
    const double angle = Random::RandomUpTo(kTurn);
    BaseSprite::SetPlacement(m_level.posX, m_level.posY, angle);
    BaseSprite::SetAltitude(kStartAltitude);
    // The sign is opposite to climbSpeed, which Update adds to the altitude.
    BaseSprite::SetVerticalSpeed(-m_level.climbSpeed);
}

void PlayerParachute::Update()
{
    if (!m_initialized || !m_level.parachuteActive || !m_clock)
        return;
    const double dt = m_clock->GetFrameTime();
    // Closes a fraction dt of the gap to the drift speed on both axes, so a frame time of 0.02
    // removes 2% of it. The throw fades smoothly into the drift instead of stopping at once.
    m_level.velocityX += dt * (kDriftSpeed - m_level.velocityX);
    m_level.velocityY += dt * (kDriftSpeed - m_level.velocityY);
    m_level.climbSpeed -= kGravity * dt;
    // Gravity would otherwise go on speeding up the fall; this holds it at a steady sink rate.
    if (m_level.climbSpeed < kSinkSpeed)
        m_level.climbSpeed = kSinkSpeed;
    m_level.posX += m_level.velocityX * dt;
    m_level.posY += m_level.velocityY * dt;
    m_level.parachuteAltitude += m_level.climbSpeed * dt;
    // Wrapped before use, so the sprite and the landing effects both get coordinates on the map.
    // One wrap is enough as long as a frame's movement is small.
    m_level.posX = WrapOnce(m_level.posX);
    m_level.posY = WrapOnce(m_level.posY);
    // An altitude of exactly 0 counts as landed. On that step the sprite is not moved, and Land
    // works from m_level instead.
    if (m_level.parachuteAltitude > 0.0) {
        BaseSprite::SetX(m_level.posX);
        BaseSprite::SetY(m_level.posY);
        BaseSprite::SetAltitude(m_level.parachuteAltitude);
        Animate();
        return;
    }
    Land();
}

void PlayerParachute::Land()
{
    // Cleared first, which ends the flight: the next Update returns early and the landing effects
    // are not repeated.
    m_level.parachuteActive = 0;
    if (m_splashes) {
        if (m_splashSpawner)
            m_splashSpawner(m_splashes, kSplashCount, m_level.posX, m_level.posY, kSplashBox, kSplashBox,
                            kSplashFirstDelay, kSplashLastDelay);
        else
            m_splashes->SpawnSplashes(kSplashCount, m_level.posX, m_level.posY, kSplashBox, kSplashBox,
                                      kSplashFirstDelay, kSplashLastDelay);
    }
    // The spray receives the parachute's horizontal velocity at touchdown.
    if (m_particles)
        m_particles->SpawnParticles(kSprayKind, kSprayCount, m_level.posX, m_level.posY, m_level.velocityX,
                                    m_level.velocityY, 0.0, 0.0);
    if (m_sparks)
        for (std::int32_t kind : kSparkKinds) {
            if (m_sparkSpawner)
                m_sparkSpawner(m_sparks, kind, kSparkCount, m_level.posX, m_level.posY, kSparkAltitude);
            else
                m_sparks->SpawnSparks(kind, kSparkCount, m_level.posX, m_level.posY, kSparkAltitude);
        }
    if (m_soundEffects)
        m_soundEffects->PlaySoundAt(m_soundSet, Sound::SmallSplash, m_level.posX, m_level.posY,
                                    kLandingSoundPriority);
}

void PlayerParachute::Draw()
{
    if (m_level.parachuteActive)
        AnimatedSprite::Draw();
}

void PlayerParachute::DrawShadow()
{
    if (m_level.parachuteActive)
        AnimatedSprite::DrawShadow();
}

// The flag goes in first, and the position follows only during a flight. Land leaves the last
// coordinates in m_level, and those should not make two otherwise equal worlds differ.
void PlayerParachute::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(IsActive()));
    if (IsActive()) {
        h.Add(GetX());
        h.Add(GetY());
    }
}
