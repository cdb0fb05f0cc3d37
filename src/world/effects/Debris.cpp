/*
 * Flies one piece of wreckage until it comes down in the sea. Start checks its inputs and hands
 * over to Launch, which records the starting point and velocity; Update then works out the
 * horizontal position from the elapsed time, while the height is left to the base sprite. When the
 * base reports the piece grounded, Land ends the flight with its splash effects. Initialize has to
 * supply the timer, lists and sounds beforehand.
 */
#include "world/effects/Debris.h"

#include "game/SoundNumbers.h"
#include "media/SoundEffects.h"
#include "platform/VideoTimer.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SplashList.h"
#include "world/sprites/SpriteHash.h"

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
    // The piece slows as it travels: a held time of 1 gives a factor of 0.8, and 2 gives 1.2. The
    // curve turns back after 2.5, so the time is held at kFlightTime.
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
    m_flight = {};
    StartFreshAnimation(image, true, fps, 0.0);
    m_flight.startX = WorldGeometry::Fold(x);
    m_flight.startY = WorldGeometry::Fold(y);
    m_isActive = 1;
    m_flight.vx = vx;
    m_flight.vy = vy;
    m_flight.launchAltitude = altitude;
    m_flight.elevation = elevation;
    // With vx 3 and vy 4 this is 5; an elevation whose sine is 0.5 then gives a launch speed of
    // 2.5, handed to the base as -2.5.
    m_flight.horizontalSpeed = std::sqrt(vx * vx + vy * vy);
    m_flight.launchVerticalSpeed = TrigTable::Sin(elevation) * m_flight.horizontalSpeed;
    // Only a non-zero vertical speed starts the fall.
    if (m_flight.launchVerticalSpeed == 0.0)
        m_flight.launchVerticalSpeed = 0.01;
    m_flight.startTime = m_timer->GetCurrentTime();
    m_flight.posX = m_flight.startX;
    m_flight.posY = m_flight.startY;
    SetPlacement(m_flight.startX, m_flight.startY, angle);
    SetAltitude(altitude);
    SetVerticalSpeed(-m_flight.launchVerticalSpeed);
}

void Debris::Land(double s, int sprayCount)
{
    m_isActive = 0;
    m_splashes->SpawnSplashes(1, m_flight.posX, m_flight.posY, 4.0, 4.0, 0.2, 0.4);
    m_particles->SpawnParticles(Particle::KindSplash, sprayCount, m_flight.posX, m_flight.posY, s * m_flight.vx,
                                s * m_flight.vy, 0.0, 0.0);
    // Drawn on every landing, but only a sum of 0 plays the sound, so a shower of pieces does not
    // splash aloud for each one.
    const int bits = Random::RandomBitSum();
    if (bits == 0)
        m_sounds->PlaySoundAt(m_soundList, Sound::SmallSplash, m_flight.posX, m_flight.posY, 0);
}

void Debris::Update()
{
    if (!m_isActive || !m_timer)
        return;
    const double t = m_timer->GetCurrentTime() - m_flight.startTime;
    const double s = TravelFactor(t);
    m_flight.posX = WorldGeometry::Fold(m_flight.startX + s * m_flight.vx);
    m_flight.posY = WorldGeometry::Fold(m_flight.startY + s * m_flight.vy);
    // The new position is stored before this test because Land places its splash, particles and
    // sound there.
    if (IsGrounded()) {
        Land(s, 3);
        return;
    }
    SetX(m_flight.posX);
    SetY(m_flight.posY);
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

void Debris::HashInto(WorldHash& h) const
{
    HashAnimated(h, *this);
}
