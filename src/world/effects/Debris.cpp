#include "world/effects/Debris.h"

#include "game/SoundNumbers.h"
#include "media/SoundEffects.h"
#include "platform/VideoTimer.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SplashList.h"

#include <cmath>

bool Debris::Initialize(General* general, VideoTimer* timer, SpriteImage* image,
                        SplashList* splashes, ParticleList* particles, std::uint16_t soundList,
                        SoundEffects* sounds)
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!general)
        return false;
    m_splashes = splashes;
    if (!splashes)
        return false;
    m_particles = particles;
    if (!particles)
        return false;
    m_soundList = soundList;
    m_sounds = sounds;
    if (!sounds)
        return false;
    if (!AnimatedSprite::Initialize(timer, image, 0.0))
        return false;
    m_isInitialized = 1;
    return true;
}

double Debris::TravelFactor(double t)
{
    const double held = t < kFlightTime ? t : kFlightTime;
    return (1.0 - 0.2 * held) * held;
}

void Debris::Start(SpriteImage* image, double x, double y, double vx, double vy, double angle,
                   double altitude, double elevation, double fps)
{
    m_isActive = 0;
    if (!image || !m_timer)
        return;
    Launch(image, x, y, vx, vy, angle, altitude, elevation, fps);
}

void Debris::Launch(SpriteImage* image, double x, double y, double vx, double vy, double angle,
                    double altitude, double elevation, double fps)
{
    StartAnimation(image, true, fps, 0.0);
    m_startX = WorldGeometry::Fold(x);
    m_startY = WorldGeometry::Fold(y);
    m_isActive = 1;
    m_vx = vx;
    m_vy = vy;
    m_launchAltitude = altitude;
    m_elevation = elevation;
    m_horizontalSpeed = std::sqrt(vx * vx + vy * vy);
    m_launchVerticalSpeed = TrigTable::Sin(elevation) * m_horizontalSpeed;
    // Only a non-zero vertical speed starts the fall.
    if (m_launchVerticalSpeed == 0.0)
        m_launchVerticalSpeed = 0.01;
    m_startTime = m_timer->GetCurrentTime();
    m_flightTime = kFlightTime;
    m_posX = m_startX;
    m_posY = m_startY;
    SetPlacement(m_startX, m_startY, angle);
    SetAltitude(altitude);
    SetVerticalSpeed(-m_launchVerticalSpeed);
}

void Debris::Land(double s, int sprayCount)
{
    m_isActive = 0;
    m_splashes->SpawnSplashes(1, m_posX, m_posY, 4.0, 4.0, 0.2, 0.4);
    m_particles->SpawnParticles(Particle::KindSplash, sprayCount, m_posX, m_posY, s * m_vx,
                                s * m_vy, 0.0, 0.0);
    const int bits = Random::RandomBitSum();
    if (bits == 0)
        m_sounds->PlaySoundAt(m_soundList, Sound::SmallSplash, m_posX, m_posY, 0);
}

void Debris::Update()
{
    if (!m_isActive || !m_timer)
        return;
    const double t = m_timer->GetCurrentTime() - m_startTime;
    const double s = TravelFactor(t);
    m_posX = WorldGeometry::Fold(m_startX + s * m_vx);
    m_posY = WorldGeometry::Fold(m_startY + s * m_vy);
    if (IsGrounded()) {
        Land(s, 3);
        return;
    }
    SetX(m_posX);
    SetY(m_posY);
    Animate();
}

void Debris::Draw()
{
    if (m_isActive)
        AnimatedSprite::Draw();
}

void Debris::DrawShadow()
{
    if (m_isActive)
        AnimatedSprite::DrawShadow();
}
