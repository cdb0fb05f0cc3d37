/*
 * Runs one player bullet from the muzzle until it splashes into the sea. Fire fills a fresh flight
 * record and clears any reservation; Update then moves the bullet, and when its time is up starts
 * the fall, which the base sprite carries out. The record holds the true position, and the sprite
 * is placed from it after each move. Draw borrows the sprite for the trail and puts its position
 * back afterwards.
 */
#include "world/player/Bullet.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/effects/SplashList.h"
#include "world/sprites/SpriteHash.h"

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
    m_flight.cellX = 0;
    m_flight.cellY = 0;
}

bool Bullet::Initialize(General* general, VideoTimer* timer, SpriteImage* image,
                        SplashList* splashes, ParticleList* particles, Collisions* grid)
{
    // Cleared first, so a failed Initialize leaves a slot that Fire refuses.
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
    m_flight.expiryTime = 0.0;
    m_isInitialized = 1;
    return true;
}

bool Bullet::Fire(SpriteImage* image, std::int32_t kind, double x, double y, double speed,
                  double heading, double wavePhase, double waveStartAmplitude,
                  double waveMaximumAmplitude, double lifeTime, double damage)
{
    if (!m_isInitialized)
        return false;
    // Reset ahead of the image check, so a refused shot leaves an empty flight in state Done.
    m_flight = {};
    if (!image) {
        // Nothing flies and the slot is not left taken.
        Release();
        return false;
    }
    // The reservation has to go before the bullet flies, or the next Update would take it for an
    // unfired one and free it.
    Release();
    // Kinds outside the range are clamped: 9 flies as 5, and -1 as 0.
    m_flight.kind = std::clamp(kind, std::int32_t{0}, kLastKind);
    m_isActive = 1;

    m_flight.posX = x;
    m_flight.posY = y;
    m_flight.FoldPosition();
    // The whole trail starts at the folded muzzle position, so the first draws do not show images
    // at the world's origin.
    m_flight.trailX.fill(m_flight.posX);
    m_flight.trailY.fill(m_flight.posY);
    // Weaving and circling bullets swing around this centre, which travels along the path in their
    // place.
    m_flight.centreX = m_flight.posX;
    m_flight.centreY = m_flight.posY;

    m_flight.speed = speed;
    // A non-finite heading flies along 0.
    heading = WrapHeading(heading);
    m_flight.heading = heading;
    m_flight.waveStartAmplitude = waveStartAmplitude;
    m_flight.waveMaximumAmplitude = waveMaximumAmplitude;

    BaseSprite::SetImage(image);
    BaseSprite::SetPlacement(m_flight.posX, m_flight.posY, heading);
    BaseSprite::SetAltitude(kAltitude);
    BaseSprite::SetAngle(heading);

    // Needs the speed and heading stored above, since the velocity is built from them.
    m_flight.AimVelocity();

    m_flight.expiryTime = m_timer->GetCurrentTime() + lifeTime;
    m_flight.damage = damage;

    if (m_flight.kind == kWeaveKind || m_flight.kind == kCircleKind) {
        m_flight.wavePhase = wavePhase;
        m_flight.waveAmplitude = waveStartAmplitude;
    } else {
        // A straight bullet has no wave; none is left over from the slot's
        // last bullet (the world hash reads them).
        m_flight.wavePhase = 0.0;
        m_flight.waveAmplitude = 0.0;
    }

    m_flight.flightState = Flying;
    // Reached only by a bullet that really flies, so refused shots are not counted.
    m_general->AddShotsTaken(1);
    m_general->CountBulletUsed();
    return true;
}

void Bullet::SetHeading(double heading)
{
    // The speed is kept. A weaving bullet's centre takes the new path and its swing turns with it.
    m_flight.heading = heading;
    m_flight.AimVelocity();
}

void Bullet::Update()
{
    if (!m_isActive)
        return;
    // Checked before anything else, because the flight record of a reserved slot still belongs to
    // its previous bullet.
    if (m_reserved) {
        Release();
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    if (m_flight.HasExpired(now)) {
        m_flight.flightState = Falling;
        BaseSprite::StartFalling();
    }
    // Tested before this step's move, so a bullet that touched down in the last step could still
    // be drawn there once.
    if (BaseSprite::IsGrounded()) {
        // It reached the sea during an earlier step.
        m_flight.flightState = Done;
        m_isActive = 0;
        m_flight.SplashDown(*m_splashes, *m_particles);
        return;
    }

    // Copied from the oldest end, so no entry is overwritten before it has moved on. Entry 0 then
    // gets the position from before this step's move.
    for (int i = kTrailLength - 1; i > 0; --i) {
        m_flight.trailX[static_cast<std::size_t>(i)] = m_flight.trailX[static_cast<std::size_t>(i - 1)];
        m_flight.trailY[static_cast<std::size_t>(i)] = m_flight.trailY[static_cast<std::size_t>(i - 1)];
    }
    m_flight.trailX[0] = m_flight.posX;
    m_flight.trailY[0] = m_flight.posY;

    if (m_flight.kind == kWeaveKind || m_flight.kind == kCircleKind) {
        m_flight.centreX += m_flight.velocityX * dt;
        m_flight.centreY += m_flight.velocityY * dt;
        // The limit is tested before growing, so the amplitude can pass the maximum by up to one
        // step's growth. From 0.4 to 3.4 takes 0.125 s.
        if (m_flight.waveAmplitude < m_flight.waveMaximumAmplitude)
            m_flight.waveAmplitude += kAmplitudeGrowth * dt;
        m_flight.wavePhase += kPhaseRate * dt;
        // The phase makes three turns a second, so a single subtraction keeps it in range for
        // steps shorter than a third of a second.
        if (m_flight.wavePhase > kTurn)
            m_flight.wavePhase -= kTurn;
        const double swing = TrigTable::Sin(m_flight.wavePhase);
        // A weave swings at right angles to the heading: at heading 0 the bullet flies along y and
        // swings along x. A circle uses the world axes and ignores the heading.
        if (m_flight.kind == kWeaveKind) {
            // Sine of the phase, then the heading factor, then the amplitude:
            // replays depend on this exact order of the products.
            m_flight.posX = m_flight.centreX + swing * TrigTable::Cos(m_flight.heading) * m_flight.waveAmplitude;
            m_flight.posY = m_flight.centreY - swing * TrigTable::Sin(m_flight.heading) * m_flight.waveAmplitude;
        } else {
            m_flight.posX = m_flight.centreX + TrigTable::Cos(m_flight.wavePhase) * m_flight.waveAmplitude;
            m_flight.posY = m_flight.centreY + swing * m_flight.waveAmplitude;
        }
    } else {
        m_flight.posX += m_flight.velocityX * dt;
        m_flight.posY += m_flight.velocityY * dt;
    }

    // The centre is not folded; a waving bullet's position is worked out from it anew each step
    // and folded here.
    m_flight.FoldPosition();
    m_flight.PlaceSprite(*this);

    // A falling bullet keeps the last cell it had in flight.
    if (m_flight.flightState == Flying)
        m_flight.TakeCell(*m_grid);

    std::uint16_t frame = 0;
    if (m_flight.AdvanceFrame(m_image ? m_image->GetNumberFrames() : 0, kFramesPerSecond, dt,
                              ProjectileFlight::FrameWrap::PastEnd, frame))
        BaseSprite::SetFrame(frame);

    // Runs the fall last; the grounded test above sees the result in the next step.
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
    // Oldest first, so newer images lie on top. The fade index runs the other way: entry 3 uses
    // 0.9 and entry 0 uses 0.45.
    for (int i = kTrailLength - 1; i >= 0; --i) {
        BaseSprite::SetX(m_flight.trailX[static_cast<std::size_t>(i)]);
        BaseSprite::SetY(m_flight.trailY[static_cast<std::size_t>(i)]);
        BaseSprite::DrawEffect(SpriteImage::EffectFade,
                               kTrailFade[static_cast<std::size_t>(kTrailLength - 1 - i)]);
    }
    // The trail loop left the sprite at the newest trail point, so it is put back on the bullet
    // before the full image is drawn.
    m_flight.PlaceSprite(*this);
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

void Bullet::HashInto(WorldHash& h) const
{
    // The trail is left out because it only affects drawing.
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetFlightState()));
    h.Add(static_cast<std::int64_t>(IsReserved()));
    h.Add(GetX());
    h.Add(GetY());
    h.Add(GetHeading());
    h.Add(GetSpeed());
    h.Add(GetCentreX());
    h.Add(GetCentreY());
    h.Add(GetWavePhase());
    h.Add(GetWaveAmplitude());
    h.Add(GetExpiryTime());
    h.Add(GetFramePosition());
    h.Add(GetDamage());
    h.Add(static_cast<std::int64_t>(GetCellX()));
    h.Add(static_cast<std::int64_t>(GetCellY()));
    HashSprite(h, GetSprite());
}
