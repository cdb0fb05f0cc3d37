/*
 * Flies one bomb from its release to the ground and spins a marker where it should come down.
 * Initialize has to succeed before Drop does anything; Drop then resets the flight record, and
 * each Update integrates drag and gravity into it and copies the result to the two sprites.
 * Landing takes two updates: the first raises the landed flag while the slot is still active, the
 * second frees the slot. Draw and DrawShadow only read that state.
 */
#include "world/player/Bomb.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/sprites/SpriteHash.h"

#include <cmath>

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
    // Only the landed flag and the cell are reset here; Drop replaces the whole flight record
    // anyway.
    m_flight.landed = 0;
    m_flight.cellX = 0;
    m_flight.cellY = 0;
}

bool Bomb::Initialize(General* general, VideoTimer* timer, SpriteImage* bombImage, SpriteImage* markerImage,
                      ExplosionList* explosions, SplashList* splashes, ParticleList* particles,
                      Collisions* grid)
{
    // Cleared before the checks, so an Initialize that fails part way leaves a slot that Drop
    // refuses.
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
    // The fall speed must start at zero and the landed flag must be down, or the last flight would
    // carry over into this one.
    m_flight = {};
    m_isActive = 1;
    m_flight.heading = WrapHeading(heading); // a non-finite one drops along 0
    // Sine goes with x and cosine with y, so heading 0 points along +y.
    const double s = TrigTable::Sin(m_flight.heading);
    const double c = TrigTable::Cos(m_flight.heading);

    m_flight.posX = x + kReleaseDistance * s;
    m_flight.posY = y + kReleaseDistance * c;
    m_flight.FoldPosition();
    m_flight.speed = kReleaseSpeed;
    m_flight.bombAltitude = kAltitude;
    m_flight.damage = damage;

    // The marker is measured from the release point, not from the aircraft. With a sight distance
    // of 114 and heading 0 from (0, 0), the bomb starts at y = 14 and the marker lies 100 further
    // on, at y = 114.
    const double ahead = sightDistance - kReleaseDistance;
    m_flight.markerX = WorldGeometry::Fold(m_flight.posX + ahead * s);
    m_flight.markerY = WorldGeometry::Fold(m_flight.posY + ahead * c);
    m_flight.markerAngle = m_flight.heading;

    BaseSprite::SetPlacement(m_flight.posX, m_flight.posY, 0.0);
    BaseSprite::SetAltitude(kAltitude);
    BaseSprite::SetFrame(0);
    BaseSprite::SetAngle(m_flight.heading);
    m_marker.SetPlacement(m_flight.markerX, m_flight.markerY, m_flight.heading);
    m_marker.SetAltitude(0.0);
    m_marker.SetFrame(0);

    m_general->AddShotsTaken(1);
    m_general->CountBombUsed();
}

void Bomb::Update()
{
    if (!m_isActive) {
        m_flight.landed = 0;
        return;
    }
    if (m_flight.bombAltitude < 0.0) {
        // The step after the landing: the collision checks had their look.
        m_isActive = 0;
        m_flight.landed = 1;
        return;
    }
    const double dt = m_timer ? m_timer->GetFrameTime() : 0.0;

    m_flight.speed -= kDrag * dt;
    // Drag needs 2.5 s to stop the bomb and the fall lasts about one, so only a very long step
    // gets a negative speed, which would move the bomb backwards.
    if (m_flight.speed >= 0.0) {
        m_flight.posX += m_flight.speed * dt * TrigTable::Sin(m_flight.heading);
        m_flight.posY += m_flight.speed * dt * TrigTable::Cos(m_flight.heading);
    } else {
        m_flight.speed = 0.0;
    }

    // The fall speed is negative on the way down, and is changed before it is used, like the
    // forward speed.
    m_flight.fallSpeed -= kGravity * dt;
    m_flight.bombAltitude += m_flight.fallSpeed * dt;
    if (m_flight.bombAltitude < 0.0)
        m_flight.landed = 1;

    const std::uint16_t frames = m_bombImage->GetNumberFrames();
    if (frames > 0) {
        // The small 1e-9 keeps exact boundaries in the earlier frame. With 8 frames, altitude 16
        // gives 3.99 and so frame 3; altitude 32 gives -1, raised to 0; below the ground the last
        // frame holds.
        double position = std::floor(frames * (kAltitude - m_flight.bombAltitude - 1e-9) / kAltitude);
        if (position < 0.0)
            position = 0.0;
        if (position > frames - 1)
            position = frames - 1;
        m_flight.framePosition = position;
        BaseSprite::SetFrame(static_cast<std::uint16_t>(position));
    }

    const std::uint16_t markerFrames = m_markerImage->GetNumberFrames();
    m_flight.markerFramePosition += kMarkerFramesPerSecond * dt;
    if (markerFrames > 0 && m_flight.markerFramePosition >= markerFrames)
        m_flight.markerFramePosition -= markerFrames;
    if (markerFrames > 0) {
        auto frame = static_cast<std::uint16_t>(m_flight.markerFramePosition);
        // One subtraction removes one cycle only, so after a long step the position can still lie
        // past the end and the frame is held at the last.
        if (frame >= markerFrames)
            frame = static_cast<std::uint16_t>(markerFrames - 1);
        m_marker.SetFrame(frame);
    }
    m_flight.markerAngle += kMarkerSpin * dt;
    if (m_flight.markerAngle >= kTurn)
        m_flight.markerAngle -= kTurn;
    m_marker.SetAngle(m_flight.markerAngle);

    m_flight.FoldPosition();
    m_flight.PlaceSprite(*this);
    // On the landing step the sprite keeps its last altitude above the ground.
    if (m_flight.bombAltitude >= 0.0)
        BaseSprite::SetAltitude(m_flight.bombAltitude);

    // Taken after the fold and on the landing step too, so the bomb pass finds the cell of the
    // final position.
    m_flight.TakeCell(*m_grid);
}

void Bomb::Draw()
{
    if (!m_isActive)
        return;
    // The marker goes first so that the bomb is drawn over it.
    m_marker.Draw();
    BaseSprite::Draw();
}

void Bomb::DrawShadow()
{
    if (!m_isActive)
        return;
    BaseSprite::DrawShadow();
}

void Bomb::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(HasLanded()));
    h.Add(GetBombX());
    h.Add(GetBombY());
    h.Add(GetBombAltitude());
    h.Add(GetForwardSpeed());
    h.Add(GetVerticalSpeed());
    h.Add(GetBombHeading());
    h.Add(GetFramePosition());
    h.Add(GetMarkerX());
    h.Add(GetMarkerY());
    h.Add(GetMarkerAngle());
    h.Add(GetMarkerFramePosition());
    h.Add(GetDamage());
    h.Add(static_cast<std::int64_t>(GetCellX()));
    h.Add(static_cast<std::int64_t>(GetCellY()));
    HashSprite(h, GetSprite());
}
