#include "world/player/Bullet.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SplashList.h"

#include <algorithm>
#include <cmath>

Bullet::Bullet() : MovingSprite()
{
    Clear();
}

void Bullet::Clear()
{
    m_general = nullptr;
    m_splashes = nullptr;
    m_particles = nullptr;
    m_grid = nullptr;
    m_isInitialized = 0;
    m_isActive = 0;
    m_reserved = 0;
    m_cellX = 0;
    m_cellY = 0;
}

bool Bullet::Initialize(General* general, VideoTimer* timer, SpriteImage* image,
                        SplashList* splashes, ParticleList* particles, Collisions* grid)
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_splashes = splashes;
    if (!m_splashes)
        return false;
    m_particles = particles;
    if (!m_particles)
        return false;
    m_grid = grid;
    if (!m_grid)
        return false;
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    m_expiryTime = 0.0;
    m_isInitialized = 1;
    return true;
}

double Bullet::WrapCoordinate(double c)
{
    if (c < -1024.0)
        return c + 2048.0;
    if (c > 1024.0)
        return c - 2048.0;
    return c;
}

bool Bullet::Fire(SpriteImage* image, std::int32_t kind, double x, double y, double speed,
                  double heading, double wavePhase, double waveStartAmplitude,
                  double waveMaximumAmplitude, double lifeTime, double damage)
{
    if (!m_isInitialized)
        return false;
    if (!image) {
        // Nothing flies and the slot is not left taken.
        Release();
        return false;
    }
    Release();
    m_kind = std::clamp(kind, std::int32_t{0}, kLastKind);
    m_isActive = 1;

    m_posX = WrapCoordinate(x);
    m_posY = WrapCoordinate(y);
    m_trailX.fill(m_posX);
    m_trailY.fill(m_posY);
    m_centreX = m_posX;
    m_centreY = m_posY;

    m_bulletSpeed = speed;
    // A non-finite heading would never fold; it flies along 0 instead.
    if (!std::isfinite(heading))
        heading = 0.0;
    // A far angle is brought near first, so the fold below takes few steps.
    if (std::fabs(heading) >= TrigTable::FarAngle)
        heading = std::fmod(heading, kTurn);
    while (heading < 0.0)
        heading += kTurn;
    while (heading >= kTurn)
        heading -= kTurn;
    m_bulletHeading = heading;
    m_waveStartAmplitude = waveStartAmplitude;
    m_waveMaximumAmplitude = waveMaximumAmplitude;

    BaseSprite::SetImage(image);
    BaseSprite::SetPlacement(m_posX, m_posY, heading);
    BaseSprite::SetAltitude(kAltitude);
    BaseSprite::SetAngle(heading);

    m_bulletVelocityX = TrigTable::Sin(heading) * speed;
    m_bulletVelocityY = TrigTable::Cos(heading) * speed;

    m_expiryTime = m_timer->GetCurrentTime() + lifeTime;
    m_damage = damage;

    if (m_kind == kWeaveKind || m_kind == kCircleKind) {
        m_wavePhase = wavePhase;
        m_waveAmplitude = waveStartAmplitude;
    } else {
        // A straight bullet has no wave; none is left over from the slot's
        // last bullet (the world hash reads them).
        m_wavePhase = 0.0;
        m_waveAmplitude = 0.0;
    }

    m_framePosition = 0.0;
    m_flightState = Flying;
    m_general->AddShotsTaken(1);
    m_general->CountBulletUsed();
    return true;
}

void Bullet::SetHeading(double heading)
{
    m_bulletHeading = heading;
    m_bulletVelocityX = TrigTable::Sin(heading) * m_bulletSpeed;
    m_bulletVelocityY = TrigTable::Cos(heading) * m_bulletSpeed;
}

void Bullet::Update()
{
    if (!m_isActive)
        return;
    if (m_reserved) {
        Release();
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    if (now >= m_expiryTime) {
        m_flightState = Falling;
        BaseSprite::StartFalling();
    }
    if (BaseSprite::IsGrounded()) {
        // It reached the sea during an earlier step.
        m_flightState = Done;
        m_isActive = 0;
        m_splashes->SpawnSplash(m_posX, m_posY, 0.0, kSplashFramesPerSecond);
        const double vx = TrigTable::Sin(m_bulletHeading) * m_bulletSpeed;
        const double vy = TrigTable::Cos(m_bulletHeading) * m_bulletSpeed;
        m_particles->SpawnParticles(kSprayKind, kSprayCount, m_posX, m_posY, vx, vy, 0.0, 0.0);
        return;
    }

    for (int i = kTrailLength - 1; i > 0; --i) {
        m_trailX[static_cast<std::size_t>(i)] = m_trailX[static_cast<std::size_t>(i - 1)];
        m_trailY[static_cast<std::size_t>(i)] = m_trailY[static_cast<std::size_t>(i - 1)];
    }
    m_trailX[0] = m_posX;
    m_trailY[0] = m_posY;

    if (m_kind == kWeaveKind || m_kind == kCircleKind) {
        m_centreX += m_bulletVelocityX * dt;
        m_centreY += m_bulletVelocityY * dt;
        if (m_waveAmplitude < m_waveMaximumAmplitude)
            m_waveAmplitude += kAmplitudeGrowth * dt;
        m_wavePhase += kPhaseRate * dt;
        if (m_wavePhase > kTurn)
            m_wavePhase -= kTurn;
        const double swing = TrigTable::Sin(m_wavePhase);
        if (m_kind == kWeaveKind) {
            // Sine of the phase, then the heading factor, then the amplitude:
            // replays depend on this exact order of the products.
            m_posX = m_centreX + swing * TrigTable::Cos(m_bulletHeading) * m_waveAmplitude;
            m_posY = m_centreY - swing * TrigTable::Sin(m_bulletHeading) * m_waveAmplitude;
        } else {
            m_posX = m_centreX + TrigTable::Cos(m_wavePhase) * m_waveAmplitude;
            m_posY = m_centreY + swing * m_waveAmplitude;
        }
    } else {
        m_posX += m_bulletVelocityX * dt;
        m_posY += m_bulletVelocityY * dt;
    }

    m_posX = WrapCoordinate(m_posX);
    m_posY = WrapCoordinate(m_posY);
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);

    if (m_flightState == Flying) {
        std::uint16_t column = 0;
        std::uint16_t row = 0;
        m_grid->GetCell(m_posX, m_posY, column, row);
        m_cellX = static_cast<std::int16_t>(column);
        m_cellY = static_cast<std::int16_t>(row);
    }

    const std::uint16_t frames = m_image ? m_image->GetNumberFrames() : 0;
    if (frames > 1) {
        m_framePosition += kFramesPerSecond * dt;
        if (m_framePosition > frames)
            m_framePosition -= frames;
        auto frame = static_cast<std::uint16_t>(m_framePosition);
        if (frame >= frames)
            frame = static_cast<std::uint16_t>(frames - 1);
        BaseSprite::SetFrame(frame);
    }

    MovingSprite::Move();
}

void Bullet::Draw()
{
    if (m_isActive && m_reserved) {
        Release();
        return;
    }
    if (!m_isActive)
        return;
    // Drawing leaves the sprite where the step put it, however often it runs.
    const double spriteX = BaseSprite::GetX();
    const double spriteY = BaseSprite::GetY();
    for (int i = kTrailLength - 1; i >= 0; --i) {
        BaseSprite::SetX(m_trailX[static_cast<std::size_t>(i)]);
        BaseSprite::SetY(m_trailY[static_cast<std::size_t>(i)]);
        BaseSprite::DrawEffect(SpriteImage::EffectFade,
                               kTrailFade[static_cast<std::size_t>(kTrailLength - 1 - i)]);
    }
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    BaseSprite::Draw();
    BaseSprite::SetX(spriteX);
    BaseSprite::SetY(spriteY);
}

void Bullet::DrawShadow()
{
    if (m_isActive && m_reserved) {
        Release();
        return;
    }
    if (!m_isActive)
        return;
    BaseSprite::DrawShadow();
}
