#include "world/player/Bomb.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"

#include <cmath>

namespace {

double FoldHeading(double heading)
{
    // A non-finite heading would never fold; the bomb drops along 0 instead.
    if (!std::isfinite(heading))
        return 0.0;
    if (std::fabs(heading) >= TrigTable::FarAngle)
        heading = std::fmod(heading, Bomb::kTurn);
    while (heading < 0.0)
        heading += Bomb::kTurn;
    while (heading >= Bomb::kTurn)
        heading -= Bomb::kTurn;
    return heading;
}

} // namespace

Bomb::Bomb() : MovingSprite()
{
    Clear();
}

void Bomb::Clear()
{
    m_general = nullptr;
    m_explosions = nullptr;
    m_splashes = nullptr;
    m_particles = nullptr;
    m_grid = nullptr;
    m_bombImage = nullptr;
    m_markerImage = nullptr;
    m_isInitialized = 0;
    m_isActive = 0;
    m_landed = 0;
    m_cellX = 0;
    m_cellY = 0;
}

bool Bomb::Initialize(General* general, VideoTimer* timer, SpriteImage* bombImage, SpriteImage* markerImage,
                      ExplosionList* explosions, SplashList* splashes, ParticleList* particles,
                      Collisions* grid)
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_bombImage = bombImage;
    if (!m_bombImage)
        return false;
    m_markerImage = markerImage;
    if (!m_markerImage)
        return false;
    m_explosions = explosions;
    if (!m_explosions)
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
    if (!MovingSprite::Initialize(timer, m_bombImage, kAltitude, 0.0))
        return false;
    if (!m_marker.Initialize(timer, m_markerImage, 0.0, 0.0))
        return false;
    m_isInitialized = 1;
    return true;
}

void Bomb::Drop(double x, double y, double heading, double damage, double sightDistance)
{
    if (!m_isInitialized)
        return;
    m_isActive = 1;
    m_landed = 0;
    m_bombHeading = FoldHeading(heading);
    const double s = TrigTable::Sin(m_bombHeading);
    const double c = TrigTable::Cos(m_bombHeading);

    m_posX = WorldGeometry::Fold(x + kReleaseDistance * s);
    m_posY = WorldGeometry::Fold(y + kReleaseDistance * c);
    m_forwardSpeed = kReleaseSpeed;
    m_fallSpeed = 0.0;
    m_bombAltitude = kAltitude;
    m_damage = damage;
    m_markerFramePosition = 0.0;

    const double ahead = sightDistance - kReleaseDistance;
    m_markerX = WorldGeometry::Fold(m_posX + ahead * s);
    m_markerY = WorldGeometry::Fold(m_posY + ahead * c);
    m_framePosition = 0.0;
    m_markerAngle = m_bombHeading;

    BaseSprite::SetPlacement(m_posX, m_posY, 0.0);
    BaseSprite::SetAltitude(kAltitude);
    BaseSprite::SetFrame(0);
    BaseSprite::SetAngle(m_bombHeading);
    m_marker.SetPlacement(m_markerX, m_markerY, m_bombHeading);
    m_marker.SetAltitude(0.0);
    m_marker.SetFrame(0);

    m_general->AddShotsTaken(1);
    m_general->CountBombUsed();
}

void Bomb::Update()
{
    if (!m_isActive) {
        m_landed = 0;
        return;
    }
    if (m_bombAltitude < 0.0) {
        // The step after the landing: the collision checks had their look.
        m_isActive = 0;
        m_landed = 1;
        return;
    }
    const double dt = m_timer ? m_timer->GetFrameTime() : 0.0;

    m_forwardSpeed -= kDrag * dt;
    if (m_forwardSpeed >= 0.0) {
        m_posX += m_forwardSpeed * dt * TrigTable::Sin(m_bombHeading);
        m_posY += m_forwardSpeed * dt * TrigTable::Cos(m_bombHeading);
    } else {
        m_forwardSpeed = 0.0;
    }

    m_fallSpeed -= kGravity * dt;
    m_bombAltitude += m_fallSpeed * dt;
    if (m_bombAltitude < 0.0)
        m_landed = 1;

    const std::uint16_t frames = m_bombImage->GetNumberFrames();
    if (frames > 0) {
        double position = std::floor(frames * (kAltitude - m_bombAltitude - 1e-9) / kAltitude);
        if (position < 0.0)
            position = 0.0;
        if (position > frames - 1)
            position = frames - 1;
        m_framePosition = position;
        BaseSprite::SetFrame(static_cast<std::uint16_t>(position));
    }

    const std::uint16_t markerFrames = m_markerImage->GetNumberFrames();
    m_markerFramePosition += kMarkerFramesPerSecond * dt;
    if (markerFrames > 0 && m_markerFramePosition >= markerFrames)
        m_markerFramePosition -= markerFrames;
    if (markerFrames > 0) {
        auto frame = static_cast<std::uint16_t>(m_markerFramePosition);
        if (frame >= markerFrames)
            frame = static_cast<std::uint16_t>(markerFrames - 1);
        m_marker.SetFrame(frame);
    }
    m_markerAngle += kMarkerSpin * dt;
    if (m_markerAngle >= kTurn)
        m_markerAngle -= kTurn;
    m_marker.SetAngle(m_markerAngle);

    m_posX = WorldGeometry::Fold(m_posX);
    m_posY = WorldGeometry::Fold(m_posY);
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    if (m_bombAltitude >= 0.0)
        BaseSprite::SetAltitude(m_bombAltitude);

    std::uint16_t column = 0;
    std::uint16_t row = 0;
    m_grid->GetCell(m_posX, m_posY, column, row);
    m_cellX = static_cast<std::int16_t>(column);
    m_cellY = static_cast<std::int16_t>(row);
}

void Bomb::Draw()
{
    if (!m_isActive)
        return;
    m_marker.Draw();
    BaseSprite::Draw();
}

void Bomb::DrawShadow()
{
    if (!m_isActive)
        return;
    BaseSprite::DrawShadow();
}
