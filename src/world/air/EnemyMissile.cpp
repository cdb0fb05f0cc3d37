/*
 * Flies one homing missile from launch to splash. Start needs a successful Initialize and begins a
 * fresh m_flight, which holds the position, heading, speed and state; Update steers it towards the
 * ship, moves it, copies the result to the sprite and enters it in the collision grid. The state
 * goes from Flying to Falling when the life runs out, then to Done on reaching the ground. A
 * falling missile still steers and moves, but is no longer entered in the grid.
 */
#include "world/air/EnemyMissile.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"
#include "world/effects/SplashList.h"
#include "world/sprites/SpriteHash.h"

#include <algorithm>
#include <cmath>

EnemyMissile::EnemyMissile() : MovingSprite()
{
    Clear();
}

// Drops the collaborators and both flags. Of the flight only the cell is reset, since Start
// replaces the whole of it.
void EnemyMissile::Clear()
{
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_splashes = nullptr;
    m_groundParticles = nullptr;
    m_grid = nullptr;
    m_isInitialized = 0;
    m_isActive = 0;
    m_flight.cellX = 0;
    m_flight.cellY = 0;
}

bool EnemyMissile::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                              SplashList* splashes, ParticleList* groundParticles, Collisions* grid,
                              std::int16_t index)
{
    // Both flags stay 0 if a collaborator is null, which makes Start refuse and Update return at
    // once.
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    // Only tested here; the pointer itself is passed on to MovingSprite::Initialize below.
    if (!timer)
        return false;
    m_splashes = splashes;
    if (!m_splashes)
        return false;
    m_groundParticles = groundParticles;
    if (!m_groundParticles)
        return false;
    m_grid = grid;
    if (!m_grid)
        return false;
    if (!MovingSprite::Initialize(timer, images, kAltitude, 0.0))
        return false;
    m_flight.expiryTime = 0.0;
    m_flight.lastTrailTime = 0.0;
    m_index = index;
    m_isInitialized = 1;
    return true;
}

bool EnemyMissile::Start(SpriteImage* image, std::int32_t kind, double x, double y, double speed, double heading,
                         double yawRate, double maximumYawRate, double life, double damage)
{
    // Reset before the checks, so even a refused start leaves nothing of the previous flight.
    m_flight = {};
    if (!m_isInitialized || !image) {
        m_isActive = 0;
        return false;
    }
    // Out-of-range kinds are pulled in: -1 becomes 0 and 7 becomes 2. Only kind 2 behaves
    // differently here, trading speed for turn rate.
    m_flight.kind = std::clamp(kind, std::int32_t{0}, std::int32_t{2});
    BaseSprite::SetImage(image);
    m_isActive = 1;
    m_flight.posX = x;
    m_flight.posY = y;
    // Folded before the sprite is placed, so both start from the same wrapped position.
    m_flight.FoldPosition();
    m_flight.speed = speed;
    m_flight.heading = WrapHeading(heading);

    BaseSprite::SetPlacement(m_flight.posX, m_flight.posY, m_flight.heading);
    BaseSprite::SetAltitude(kAltitude);
    MovingSprite::SetHeading(m_flight.heading);

    m_flight.halfWidth = image->GetWidth() * 0.5;
    m_flight.halfHeight = image->GetHeight() * 0.5;
    // The squared half diagonal of the image: 16 by 12 gives 8 * 8 + 6 * 6 = 100.
    m_flight.radiusSquared = m_flight.halfWidth * m_flight.halfWidth + m_flight.halfHeight * m_flight.halfHeight;

    m_flight.yawRate = yawRate;
    m_flight.maximumYawRate = maximumYawRate;
    // For kind 2 speed times turn rate stays at this product, so the launch speed is met at a rate
    // of pi / 2. A launch speed of 100 gives about 157, hence a speed of 50 at a rate of pi.
    m_flight.speedConstant = m_flight.kind == 2 ? speed * 0.5 * kPi : 0.0;

    m_flight.expiryTime = m_timer->GetCurrentTime() + life;
    m_flight.damage = damage;
    BaseSprite::SetAltitude(kAltitude);
    m_flight.state = Flying;
    return true;
}

// Gives the unsigned angle between the velocity and the shortest way to the target, and the side
// to turn to. Heading 0 points along +y and grows towards +x: a target straight along +x then
// gives angle pi / 2 and sign 1. A target dead ahead or dead behind also gets sign 1.
bool EnemyMissile::LineOfSight(double tx, double ty, double& angle, double& sign) const
{
    angle = 0.0;
    sign = 1.0;
    const double vx = m_flight.speed * TrigTable::Sin(m_flight.heading);
    const double vy = m_flight.speed * TrigTable::Cos(m_flight.heading);
    const double dx = WorldGeometry::WrappedDeltaX(m_flight.posX, tx);
    const double dy = WorldGeometry::WrappedDeltaY(m_flight.posY, ty);
    const double scale = std::sqrt(dx * dx + dy * dy) * m_flight.speed;
    // Guards the divisions below when the missile sits on the target or has no speed; written as a
    // negation so that NaN fails too. The caller then sees angle 0 and sign 1.
    if (!(std::fabs(scale) > 1e-9))
        return false;
    angle = ProjectileFlight::ArcCos((vx * dx + vy * dy) / scale);
    const double b = ProjectileFlight::ArcCos((vx * dy - vy * dx) / scale);
    sign = b >= kHalfPi ? 1.0 : -1.0;
    return true;
}

void EnemyMissile::Turn(double rate, double dt, double angle, double sign)
{
    // Limited to the angle left, so the missile doesn't swing past the target: a rate of 2 over
    // 0.05 s allows 0.1, but with 0.04 left it turns 0.04.
    double turn = sign * rate * dt;
    if (turn > angle)
        turn = angle;
    else if (turn < -angle)
        turn = -angle;
    m_flight.heading += turn;
    // One correction is enough, because the angle is at most pi and the heading was already in
    // range.
    if (m_flight.heading < 0.0)
        m_flight.heading += kTurn;
    else if (m_flight.heading >= kTurn)
        m_flight.heading -= kTurn;
}

void EnemyMissile::Update()
{
    if (!m_isActive)
        return;
    // A missile found Done gives up its slot without moving or entering the grid again.
    if (m_flight.state == Done) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    // Taken on each step after expiry until the sprite is grounded. The splash uses the last
    // position, and the return skips the rest of the step.
    if (m_flight.HasExpired(now)) {
        m_flight.state = Falling;
        BaseSprite::StartFalling();
        if (BaseSprite::IsGrounded()) {
            m_flight.state = Done;
            m_isActive = 0;
            m_flight.SplashDown(*m_splashes, *m_groundParticles);
            return;
        }
    } else if (now > m_flight.lastTrailTime + kTrailInterval) {
        m_groundParticles->AddMissileTrail(m_flight.posX, m_flight.posY, 0.0);
        m_flight.lastTrailTime = now;
    }

    if (m_ship->GetState() == ShipState::Flying) {
        double angle = 0.0;
        double sign = 1.0;
        const bool aimed = LineOfSight(m_ship->GetX(), m_ship->GetY(), angle, sign);
        double rate = m_flight.yawRate;
        if (m_flight.kind == 2) {
            // The rate grows with the angle: from 0.5 up to 1.5, a target at pi / 2 gives 1.0.
            // With a speed constant of 157 the speed is then 157, and about 105 at the full rate,
            // so it slows down to turn hard.
            rate = m_flight.yawRate + (m_flight.maximumYawRate - m_flight.yawRate) * angle / kPi;
            // Without a positive rate the speed law has no meaning: it keeps
            // its speed.
            if (rate > 0.0)
                m_flight.speed = m_flight.speedConstant / rate;
        }
        if (aimed)
            Turn(rate, dt, angle, sign);
    } else if (m_flight.kind == 2 && m_flight.yawRate > 0.0) {
        // With no ship to aim at it flies straight on, at the speed that belongs to angle 0.
        m_flight.speed = m_flight.speedConstant / m_flight.yawRate;
    }

    // The step, then the speed, then the sine or cosine: the other order of
    // the player's missile's products, which replays depend on.
    m_flight.posX += dt * m_flight.speed * TrigTable::Sin(m_flight.heading);
    m_flight.posY += dt * m_flight.speed * TrigTable::Cos(m_flight.heading);
    m_flight.FoldPosition();
    m_flight.PlaceSprite(*this);
    MovingSprite::SetHeading(m_flight.heading);

    // Once falling, the missile keeps the last cell it took.
    if (m_flight.state == Flying)
        m_flight.TakeCell(*m_grid);

    // Unlike the player's missile, the animation folds back once it reaches
    // the frame count.
    std::uint16_t frame = 0;
    // Without an image the frame count is 0; the sprite's frame changes only when AdvanceFrame
    // reports a new one.
    if (m_flight.AdvanceFrame(m_image ? m_image->GetNumberFrames() : 0, kFramesPerSecond, dt,
                              ProjectileFlight::FrameWrap::AtEnd, frame))
        BaseSprite::SetFrame(frame);

    MovingSprite::Move();

    // Entered after the move, so collisions see this step's position; m_index is what ties the
    // entry back to this missile.
    if (m_flight.state == Flying)
        m_grid->AddObject(m_flight.posX, m_flight.posY, m_flight.halfWidth, m_flight.halfHeight, 0,
                          static_cast<std::uint16_t>(m_index),
                          CollisionEnemyMissile);
}

void EnemyMissile::Draw()
{
    if (!m_isActive)
        return;
    // Any state but Flying is drawn darkened, which marks a missile that can no longer hit.
    if (m_flight.state == Flying)
        BaseSprite::Draw();
    else
        BaseSprite::DrawEffect(SpriteImage::EffectDarken, 0.5);
}

void EnemyMissile::DrawShadow()
{
    if (m_isActive)
        BaseSprite::DrawShadow();
}

// Includes the expiry and trail times, since a difference there would show in the flight only some
// steps later.
void EnemyMissile::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetFlightState()));
    h.Add(GetMissileX());
    h.Add(GetMissileY());
    h.Add(GetMissileHeading());
    h.Add(GetMissileSpeed());
    h.Add(GetEndTime());
    h.Add(GetLastTrailTime());
    h.Add(GetFramePosition());
    h.Add(GetDamage());
    h.Add(static_cast<std::int64_t>(GetCellX()));
    h.Add(static_cast<std::int64_t>(GetCellY()));
    HashSprite(h, GetSprite());
}
