/*
 * Flies one enemy bullet: it starts aimed or directed, follows a path chosen by its kind, falls
 * when its life runs out and ends on the ground. Both starts call Begin, Launch and SetupKind in
 * that order, as each relies on fields set by the one before. Update then moves the bullet, folds
 * its position into the world, places the sprite and registers it for collisions. The m_flight
 * record is reset for each shot, while the links and the spin outlast it.
 */
#include "world/air/EnemyBullet.h"

#include "game/General.h"
#include "game/WorldHash.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"

#include <cmath>

EnemyBullet::EnemyBullet() : AnimatedSprite()
{
    Clear();
}

void EnemyBullet::Clear()
{
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_image = nullptr;
    m_splashes = nullptr;
    m_groundParticles = nullptr;
    m_grid = nullptr;
    m_isInitialized = 0;
    m_isActive = 0;
}

bool EnemyBullet::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                             SplashList* splashes, ParticleList* groundParticles, Collisions* grid,
                             std::int16_t index, std::int16_t collisionKind)
{
    // Both flags drop first, so any early return below leaves a bullet that Begin will refuse to
    // start.
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    if (!timer)
        return false;
    if (!images)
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
    if (!AnimatedSprite::Initialize(timer, images, 0.0))
        return false;
    m_index = index;
    m_collisionKind = collisionKind;
    m_isInitialized = 1;
    return true;
}

// Aims at where the aircraft is now. The wrapped differences make the heading take the short way
// across the world's edge.
bool EnemyBullet::AimAtPlayer(double x, double y, double& heading, double& px, double& py) const
{
    px = m_ship->GetX();
    py = m_ship->GetY();
    const double dx = WorldGeometry::WrappedDeltaX(x, px);
    const double dy = WorldGeometry::WrappedDeltaY(y, py);
    heading = WrapHeading(WorldGeometry::DirectionOf(dy, dx));
    return true;
}

// Finds where a bullet at this speed meets the aircraft if it holds its course. With the offset d
// and the aircraft's velocity u, the time solves a*t*t + 2*b*t - c = 0, where b = -(d.u). For a
// bullet at 200 chasing an aircraft 300 ahead that flees at 100, a = 30000, b = -30000 and c =
// 90000; the root is 60000 and t = 3 s.
bool EnemyBullet::LeadAim(double x, double y, double speed, double& ix, double& iy) const
{
    if (!(speed > 0.0))
        return false;
    const double s = m_ship->GetSpeed();
    const double h = m_ship->GetHeading();
    const double ux = s * TrigTable::Sin(h);
    const double uy = s * TrigTable::Cos(h);
    const double px = m_ship->GetX();
    const double py = m_ship->GetY();
    const double dx = WorldGeometry::WrappedDeltaX(x, px);
    const double dy = WorldGeometry::WrappedDeltaY(y, py);
    const double b = -(dx * ux + dy * uy);
    const double a = speed * speed - s * s;
    const double c = WorldGeometry::WrappedDistanceSquared(x, y, px, py);
    // A bullet no faster than the aircraft's own speed has no meeting point
    // of this form (and the quotient below would divide by zero).
    if (std::fabs(a) < 1e-9)
        return false;
    // Negative only when the bullet is slower than the aircraft and cannot reach its course at any
    // time.
    const double d = b * b + a * c;
    if (d < 0.0)
        return false;
    const double t = (std::sqrt(d) - b) / a;
    // The point is not folded and may lie outside the world, so the caller takes wrapped
    // differences to it.
    ix = px + t * ux;
    iy = py + t * uy;
    return true;
}

bool EnemyBullet::Begin(std::int32_t kind, SpriteImage* image, double x, double y, double speed)
{
    // Nothing of the node's last shot that moves it carries into this one:
    // which node a shot takes depends on what flew before the level, so a
    // replay would otherwise start its shots from other leftovers. The spin
    // only turns the drawing: an aimed shot draws a new one, a directed shot
    // keeps the node's (it is outside the flight for that).
    m_flight = {};
    // A refused start also ends whatever the node was flying, as its flight record is already
    // cleared.
    if (!m_isInitialized || !image || kind < 0 || kind >= kKinds) {
        m_isActive = 0;
        return false;
    }
    m_isActive = 1;
    m_image = image;
    m_flight.kind = kind;
    AnimatedSprite::StartFreshAnimation(image, true, kFramesPerSecond, 0.0);
    m_flight.startX = WorldGeometry::Fold(x);
    m_flight.startY = WorldGeometry::Fold(y);
    m_flight.speed = speed;
    return true;
}

void EnemyBullet::Launch(double heading, double life, double damage)
{
    m_flight.heading = heading;
    // The muzzle offset moves the start itself, because most paths are measured from it. The start
    // may pass the world's edge here; Update folds the position later.
    m_flight.startX += kMuzzle * TrigTable::Sin(heading);
    m_flight.startY += kMuzzle * TrigTable::Cos(heading);
    m_flight.AimVelocity();
    m_flight.posX = m_flight.startX;
    m_flight.posY = m_flight.startY;
    m_flight.startTime = m_timer->GetCurrentTime();
    m_flight.life = life;
    // A zero life gives 0 here instead of a division by zero, so the elapsed share of life stays
    // 0.
    m_flight.inverseLife = life != 0.0 ? 1.0 / life : 0.0;
    m_flight.expiryTime = m_flight.startTime + life;
    m_flight.damage = damage;
}

bool EnemyBullet::StartAimed(std::int32_t kind, SpriteImage* image, double x, double y, double speed,
                             double accuracy, double life, double damage)
{
    if (!Begin(kind, image, x, y, speed))
        return false;
    m_spin = Random::RandomUpTo(kTurn);
    BaseSprite::SetAngle(m_spin);

    double heading = 0.0;
    double px = 0.0;
    double py = 0.0;
    // This direct heading is the fallback: when LeadAim finds no meeting point the shot flies
    // along it without scatter.
    AimAtPlayer(m_flight.startX, m_flight.startY, heading, px, py);
    double ix = 0.0;
    double iy = 0.0;
    if (LeadAim(m_flight.startX, m_flight.startY, speed, ix, iy)) {
        int level = m_general->GetLevel();
        // Higher levels lead the target more. Level 0 aims at the aircraft's present place and
        // level 29 at the full meeting point; at level 10, px = 100 and ix = 158 give 19/29 * 100
        // + 10/29 * 158 = 120.
        level = level < 0 ? 0 : (level > 29 ? 29 : level);
        const double l = static_cast<double>(level);
        double aimX = ((29.0 - l) / 29.0) * px + (l / 29.0) * ix;
        double aimY = ((29.0 - l) / 29.0) * py + (l / 29.0) * iy;
        // The accuracy is the largest distance by which the aim point is moved, so a larger value
        // means a wilder shot.
        const double r = Random::RandomUpTo(accuracy);
        const double phi = Random::RandomUpTo(kTurn);
        aimX += r * TrigTable::Cos(phi);
        aimY += r * TrigTable::Sin(phi);
        const double dx = WorldGeometry::WrappedDeltaX(m_flight.startX, aimX);
        const double dy = WorldGeometry::WrappedDeltaY(m_flight.startY, aimY);
        heading = WrapHeading(WorldGeometry::DirectionOf(dy, dx));
    }
    Launch(heading, life, damage);
    BaseSprite::SetAltitudeForward(kAltitude);
    const double angle = Random::RandomUpTo(kTurn);
    // This angle shows only until the next Update, which turns the sprite to m_spin.
    BaseSprite::SetAngle(angle);
    m_flight.PlaceSprite(*this);
    // The whole trail begins at the muzzle, so the first frames draw no streak from elsewhere.
    m_flight.trailX.fill(m_flight.posX);
    m_flight.trailY.fill(m_flight.posY);
    SetupKind();
    m_flight.state = Flying;
    return true;
}

// Takes the heading as given, with no lead or scatter. Kinds 6 and 11 would still make a random
// draw in SetupKind.
bool EnemyBullet::StartDirected(std::int32_t kind, SpriteImage* image, double x, double y, double speed,
                                double heading, double life, double damage)
{
    if (!Begin(kind, image, x, y, speed))
        return false;
    Launch(WrapHeading(heading), life, damage);
    m_flight.PlaceSprite(*this);
    BaseSprite::SetAltitudeForward(kAltitude);
    m_flight.trailX.fill(m_flight.posX);
    m_flight.trailY.fill(m_flight.posY);
    SetupKind();
    m_flight.state = Flying;
    return true;
}

// Prepares the fields that MoveByKind reads for this kind. It must follow Launch, as it uses the
// start time, life and heading.
void EnemyBullet::SetupKind()
{
    m_flight.halfWidth = 0.5 * static_cast<double>(m_image->GetWidth());
    m_flight.halfHeight = 0.5 * static_cast<double>(m_image->GetHeight());
    // The square of the half diagonal, so the circle reaches the image's corners: an 8 by 6 image
    // gives 16 + 9 = 25.
    m_flight.radiusSquared = m_flight.halfWidth * m_flight.halfWidth + m_flight.halfHeight * m_flight.halfHeight;
    const double now = m_timer->GetCurrentTime();
    switch (m_flight.kind) {
    case 5:
        m_flight.nextSwitch = m_flight.startTime + 0.5;
        break;
    case 6: {
        const int bit = Random::RandomBitShared();
        // The rate spreads kArcTurn over the whole life. The bullet starts off to one side of its
        // aim and turns back towards the other; the velocity follows in MoveByKind.
        const double rate = m_flight.life != 0.0 ? kArcTurn / m_flight.life : 0.0;
        if (bit == 0) {
            m_flight.heading -= kArcOffset;
            m_flight.turnRate = rate;
        } else {
            m_flight.heading += kArcOffset;
            m_flight.turnRate = -rate;
        }
        break;
    }
    case 7:
    case 8:
        // Together with the signs used in MoveByKind this is a sideways vector of length 25, at
        // right angles to the heading.
        m_flight.waveX = 25.0 * TrigTable::Cos(m_flight.heading);
        m_flight.waveY = 25.0 * TrigTable::Sin(m_flight.heading);
        break;
    case 9:
        m_flight.switchInterval = 0.5;
        m_flight.nextSwitch = m_flight.startTime + 0.5;
        // Only the first leg is stored. MoveByKind gets the second by turning this velocity a
        // quarter turn, so the two legs lie on either side of the aim.
        m_flight.velocityX = m_flight.speed * TrigTable::Sin(m_flight.heading - kEighthTurn);
        m_flight.velocityY = m_flight.speed * TrigTable::Cos(m_flight.heading - kEighthTurn);
        m_flight.legFlag = 1;
        break;
    case 10:
        // The radius grows by a third of the speed each second while the angle turns by pi: at
        // speed 150 the bullet is 50 from its start after 1 s, half a turn round.
        m_flight.spiralGrowth = m_flight.speed / 3.0;
        m_flight.turnRate = kPi;
        break;
    case 11: {
        // The two legs lie kSplitLeg to either side of the heading, and the flag picks the one in
        // use.
        m_flight.velocityX = m_flight.speed * TrigTable::Sin(m_flight.heading - kSplitLeg);
        m_flight.velocityY = m_flight.speed * TrigTable::Cos(m_flight.heading - kSplitLeg);
        m_flight.secondVelocityX = m_flight.speed * TrigTable::Sin(m_flight.heading + kSplitLeg);
        m_flight.secondVelocityY = m_flight.speed * TrigTable::Cos(m_flight.heading + kSplitLeg);
        m_flight.legFlag = 1;
        const double wait = Random::RandomRange(0.05, 0.4);
        m_flight.nextSwitch = now + wait;
        break;
    }
    default:
        break;
    }
}

// Kinds 2, 3, 4, 7, 8, 10 and the default compute the position afresh from the start and the
// elapsed time; kinds 5, 6, 9 and 11 add a step to the last position, so their paths depend on the
// frame times.
void EnemyBullet::MoveByKind(double now, double dt)
{
    const double t = now - m_flight.startTime;
    const double f = t * m_flight.inverseLife;
    switch (m_flight.kind) {
    case 2:
        // Slows evenly to a stop at the end of its life, having covered half the usual distance:
        // 200 instead of 400 for speed 100 and life 4 s. After that the position is left alone.
        if (f < 1.0) {
            m_flight.posX = m_flight.startX + t * (1.0 - f / 2.0) * m_flight.velocityX;
            m_flight.posY = m_flight.startY + t * (1.0 - f / 2.0) * m_flight.velocityY;
        }
        break;
    case 3:
        m_flight.posX = m_flight.startX;
        m_flight.posY = m_flight.startY;
        break;
    case 4:
        // Starts at a twentieth of its speed and accelerates. At the end of a 2 s life the travel
        // is 2 * 1.3 = 2.6, or 1.3 times the distance of a steady bullet.
        m_flight.travel = t * (0.05 + 1.25 * f);
        m_flight.posX = m_flight.startX + m_flight.travel * m_flight.velocityX;
        m_flight.posY = m_flight.startY + m_flight.travel * m_flight.velocityY;
        break;
    case 5:
        // Until the switch time the bullet flies at right angles to its aim, using the velocity
        // turned a quarter turn; then it flies straight along the aim.
        if (now < m_flight.nextSwitch) {
            m_flight.posX += dt * m_flight.velocityY;
            m_flight.posY += dt * -m_flight.velocityX;
        } else {
            m_flight.posX += dt * m_flight.velocityX;
            m_flight.posY += dt * m_flight.velocityY;
        }
        break;
    case 6:
        // The heading turns before the velocity is rebuilt, so this step already flies the new
        // direction.
        m_flight.heading += dt * m_flight.turnRate;
        m_flight.AimVelocity();
        m_flight.posX += dt * m_flight.velocityX;
        m_flight.posY += dt * m_flight.velocityY;
        break;
    case 7:
    case 8: {
        // The sine is 0 at launch, so the swing starts on the aim line. Kind 8 swings twice as
        // fast as kind 7, over the same width.
        const double swing = TrigTable::Sin((m_flight.kind == 7 ? 3.0 : 6.0) * t);
        m_flight.posX = m_flight.startX + t * m_flight.velocityX + swing * -m_flight.waveX;
        m_flight.posY = m_flight.startY + t * m_flight.velocityY + swing * m_flight.waveY;
        break;
    }
    case 9:
        if (now > m_flight.nextSwitch) {
            // Each leg lasts a tenth longer than the one before: 0.5, 0.55, 0.605 s. Adding to the
            // old switch time instead of to now keeps late frames from stretching the pattern.
            m_flight.switchInterval *= 1.1;
            m_flight.nextSwitch += m_flight.switchInterval;
            m_flight.legFlag = m_flight.legFlag ? 0 : 1;
        }
        if (m_flight.legFlag) {
            m_flight.posX += dt * m_flight.velocityX;
            m_flight.posY += dt * m_flight.velocityY;
        } else {
            m_flight.posX += dt * m_flight.velocityY;
            m_flight.posY += dt * -m_flight.velocityX;
        }
        break;
    case 10: {
        const double r = t * m_flight.spiralGrowth;
        m_flight.posX = m_flight.startX + r * TrigTable::Cos(m_flight.turnRate * t);
        m_flight.posY = m_flight.startY + r * TrigTable::Sin(m_flight.turnRate * t);
        break;
    }
    case 11:
        if (now > m_flight.nextSwitch) {
            const double wait = Random::RandomRange(0.05, 0.4);
            m_flight.nextSwitch += wait;
            m_flight.legFlag = m_flight.legFlag ? 0 : 1;
        }
        if (m_flight.legFlag) {
            m_flight.posX += dt * m_flight.velocityX;
            m_flight.posY += dt * m_flight.velocityY;
        } else {
            m_flight.posX += dt * m_flight.secondVelocityX;
            m_flight.posY += dt * m_flight.secondVelocityY;
        }
        break;
    default: // 0, 1 and every directed bullet
        m_flight.posX = m_flight.startX + t * m_flight.velocityX;
        m_flight.posY = m_flight.startY + t * m_flight.velocityY;
        break;
    }
}

void EnemyBullet::Update()
{
    if (!m_isActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    // Expiry starts a fall rather than ending the bullet. Later updates come back here until the
    // sprite is grounded, and only then does it splash and free itself.
    if (m_flight.HasExpired(now)) {
        if (BaseSprite::IsGrounded()) {
            m_flight.state = Done;
            m_isActive = 0;
            m_flight.SplashDown(*m_splashes, *m_groundParticles, m_flight.velocityX, m_flight.velocityY);
            return;
        }
        // The state test lets the fall begin only once, as this block is entered again on each
        // update of the fall.
        if (m_flight.state != Falling) {
            m_flight.state = Falling;
            BaseSprite::StartFalling();
        }
    }

    // Shifts from the oldest entry down, so each value is copied before it is overwritten. The
    // newest entry then takes the position from before this step's move.
    for (int i = kTrailLength - 1; i > 0; --i) {
        m_flight.trailX[static_cast<std::size_t>(i)] = m_flight.trailX[static_cast<std::size_t>(i - 1)];
        m_flight.trailY[static_cast<std::size_t>(i)] = m_flight.trailY[static_cast<std::size_t>(i - 1)];
    }
    m_flight.trailX[0] = m_flight.posX;
    m_flight.trailY[0] = m_flight.posY;

    MoveByKind(now, dt);

    // Paths measured from the start can run past the world's edge, so the fold must come before
    // the sprite and the collision grid read the position.
    m_flight.FoldPosition();
    m_flight.PlaceSprite(*this);

    AnimatedSprite::Animate();

    m_spin += kPi * dt;
    if (m_spin >= kTurn)
        m_spin -= kTurn;
    BaseSprite::SetAngle(m_spin);

    // A falling bullet is not registered, so it drops out of the collision grid as soon as its
    // life ends.
    if (m_flight.state == Flying)
        m_grid->AddObject(m_flight.posX, m_flight.posY, m_flight.halfWidth, m_flight.halfHeight, 0,
                          static_cast<std::uint16_t>(m_index),
                          static_cast<std::uint16_t>(m_collisionKind));
}

void EnemyBullet::Draw()
{
    if (!m_isActive)
        return;
    const bool flying = m_flight.state == Flying;
    const std::array<double, kTrailLength>& fade = flying ? kFlyingTrailFade : kFallingTrailFade;
    // Draws from the oldest point to the newest, so newer images lie on top. The fade table runs
    // the same way, with its first value for the oldest point.
    for (int i = kTrailLength - 1; i >= 0; --i) {
        BaseSprite::SetX(m_flight.trailX[static_cast<std::size_t>(i)]);
        BaseSprite::SetY(m_flight.trailY[static_cast<std::size_t>(i)]);
        AnimatedSprite::DrawEffect(SpriteImage::EffectFade, fade[static_cast<std::size_t>(kTrailLength - 1 - i)]);
    }
    // The loop has left the sprite on the trail, so it must be put back before the bullet itself,
    // and later its shadow, is drawn.
    m_flight.PlaceSprite(*this);
    if (flying)
        AnimatedSprite::Draw();
    else
        AnimatedSprite::DrawEffect(SpriteImage::EffectDarken, 0.5);
}

void EnemyBullet::DrawShadow()
{
    if (m_isActive)
        AnimatedSprite::DrawShadow();
}

void EnemyBullet::HashInto(WorldHash& h) const
{
    // A bullet's drawing angle is its spin, which a directed bullet carries
    // over from its node's last flight, so it stays out as a spark's does.
    // So does its node number: the pool's free-node scan goes on from where
    // the levels before left it, which a replay does not repeat.
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetFlightState()));
    h.Add(GetBulletX());
    h.Add(GetBulletY());
    h.Add(GetStartX());
    h.Add(GetStartY());
    h.Add(GetBulletHeading());
    h.Add(GetBulletSpeed());
    h.Add(GetBulletVelocityX());
    h.Add(GetBulletVelocityY());
    h.Add(GetStartTime());
    h.Add(GetEndTime());
    // The wave, the spiral growth and the second leg stay out, since SetupKind derives them from
    // the heading and speed.
    h.Add(GetNextSwitch());
    h.Add(GetSwitchInterval());
    h.Add(GetTurnRate());
    h.Add(static_cast<std::int64_t>(GetLegFlag()));
    h.Add(GetDamage());
    const AnimatedSprite& sprite = GetSprite();
    h.Add(sprite.GetAltitude());
    h.Add(static_cast<std::int64_t>(sprite.GetFrame()));
    h.Add(sprite.GetPosition());
}
