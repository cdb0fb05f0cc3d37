#include "world/player/PlayerParachute.h"

#include "game/SoundNumbers.h"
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
constexpr std::int32_t kSparkKinds[3] = {0, 11, 12};
constexpr double kSparkAltitude = 32.0;
} // namespace


void PlayerParachute::SetEffectSpawners(SplashSpawner splashes, SparkSpawner sparks)
{
    m_splashSpawner = splashes;
    m_sparkSpawner = sparks;
}

PlayerParachute::PlayerParachute() : AnimatedSprite()
{
    Clear();
}

double PlayerParachute::WrapOnce(double c)
{
    if (c > 1024.0)
        return c - 2048.0;
    if (c < -1024.0)
        return c + 2048.0;
    return c;
}

void PlayerParachute::Clear()
{
    m_general = nullptr;
    m_splashes = nullptr;
    m_particles = nullptr;
    m_initialized = 0;
    m_parachuteActive = 0;
}

bool PlayerParachute::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                                 SpriteImage* image, SplashList* splashes, ParticleList* particles,
                                 SparkList* sparks, std::uint16_t soundSet,
                                 SoundEffects* soundEffects)
{
    m_initialized = 0;
    m_parachuteActive = 0;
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

void PlayerParachute::Start()
{
    if (!m_initialized || !m_ship)
        return;
    m_parachuteActive = 0;
    StartAnimation(m_parachuteImage, true, kFramesPerSecond, 0.0);
    m_posX = WrapOnce(m_ship->GetX());
    m_posY = WrapOnce(m_ship->GetY());
    m_parachuteActive = 1;
    const double throwAngle = Random::RandomUpTo(kHalfPi);
    m_direction = kPi + throwAngle;
    m_velocityX = TrigTable::Sin(m_direction) * kThrowSpeed;
    m_velocityY = TrigTable::Cos(m_direction) * kThrowSpeed;
    m_parachuteAltitude = kStartAltitude;
    m_climbAngle = kClimbAngle;
    m_speed = std::sqrt(m_velocityX * m_velocityX + m_velocityY * m_velocityY);
    m_climbSpeed = TrigTable::Sin(m_climbAngle) * m_speed;
    if (m_climbSpeed == 0.0)
        m_climbSpeed += 0.01;
    const double angle = Random::RandomUpTo(kTurn);
    BaseSprite::SetPlacement(m_posX, m_posY, angle);
    BaseSprite::SetAltitude(kStartAltitude);
    BaseSprite::SetVerticalSpeed(-m_climbSpeed);
}

void PlayerParachute::Update()
{
    if (!m_initialized || !m_parachuteActive || !m_clock)
        return;
    const double dt = m_clock->GetFrameTime();
    m_velocityX += dt * (kDriftSpeed - m_velocityX);
    m_velocityY += dt * (kDriftSpeed - m_velocityY);
    m_climbSpeed -= kGravity * dt;
    if (m_climbSpeed < kSinkSpeed)
        m_climbSpeed = kSinkSpeed;
    m_posX += m_velocityX * dt;
    m_posY += m_velocityY * dt;
    m_parachuteAltitude += m_climbSpeed * dt;
    m_posX = WrapOnce(m_posX);
    m_posY = WrapOnce(m_posY);
    if (m_parachuteAltitude > 0.0) {
        BaseSprite::SetX(m_posX);
        BaseSprite::SetY(m_posY);
        BaseSprite::SetAltitude(m_parachuteAltitude);
        Animate();
        return;
    }
    Land();
}

void PlayerParachute::Land()
{
    m_parachuteActive = 0;
    if (m_splashes) {
        if (m_splashSpawner)
            m_splashSpawner(m_splashes, kSplashCount, m_posX, m_posY, kSplashBox, kSplashBox,
                            kSplashFirstDelay, kSplashLastDelay);
        else
            m_splashes->SpawnSplashes(kSplashCount, m_posX, m_posY, kSplashBox, kSplashBox,
                                      kSplashFirstDelay, kSplashLastDelay);
    }
    if (m_particles)
        m_particles->SpawnParticles(kSprayKind, kSprayCount, m_posX, m_posY, m_velocityX,
                                    m_velocityY, 0.0, 0.0);
    if (m_sparks)
        for (std::int32_t kind : kSparkKinds) {
            if (m_sparkSpawner)
                m_sparkSpawner(m_sparks, kind, kSparkCount, m_posX, m_posY, kSparkAltitude);
            else
                m_sparks->SpawnSparks(kind, kSparkCount, m_posX, m_posY, kSparkAltitude);
        }
    if (m_soundEffects)
        m_soundEffects->PlaySoundAt(m_soundSet, Sound::SmallSplash, m_posX, m_posY,
                                    kLandingSoundPriority);
}

void PlayerParachute::Draw()
{
    if (m_parachuteActive)
        AnimatedSprite::Draw();
}

void PlayerParachute::DrawShadow()
{
    if (m_parachuteActive)
        AnimatedSprite::DrawShadow();
}
