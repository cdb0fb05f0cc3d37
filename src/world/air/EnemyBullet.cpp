#include "world/air/EnemyBullet.h"

#include "game/General.h"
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

bool EnemyBullet::AimAtPlayer(double x, double y, double& heading, double& px, double& py) const
{
    px = m_ship->GetX();
    py = m_ship->GetY();
    const double dx = WorldGeometry::WrappedDeltaX(x, px);
    const double dy = WorldGeometry::WrappedDeltaY(y, py);
    heading = WrapHeading(WorldGeometry::DirectionOf(dy, dx));
    return true;
}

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
    const double d = b * b + a * c;
    if (d < 0.0)
        return false;
    const double t = (std::sqrt(d) - b) / a;
    ix = px + t * ux;
    iy = py + t * uy;
    return true;
}

bool EnemyBullet::Begin(std::int32_t kind, SpriteImage* image, double x, double y, double speed)
{
    if (!m_isInitialized || !image || kind < 0 || kind >= kKinds) {
        m_isActive = 0;
        return false;
    }
    m_isActive = 1;
    m_image = image;
    m_kind = kind;
    // Nothing of the node's last shot that moves it carries into this one:
    // which node a shot takes depends on what flew before the level, so a
    // replay would otherwise start its shots from other leftovers. The spin
    // only turns the drawing: an aimed shot draws a new one, a directed shot
    // keeps the node's.
    m_travel = 0.0;
    m_nextSwitch = 0.0;
    m_switchInterval = 0.0;
    m_waveX = 0.0;
    m_waveY = 0.0;
    m_turnRate = 0.0;
    m_spiralGrowth = 0.0;
    m_legFlag = 0;
    m_secondVelocityX = 0.0;
    m_secondVelocityY = 0.0;
    AnimatedSprite::StartAnimation(image, true, kFramesPerSecond, 0.0);
    m_startX = WorldGeometry::Fold(x);
    m_startY = WorldGeometry::Fold(y);
    m_speed = speed;
    // What the other kinds use starts clear, not from the node's last flight.
    m_travel = 0.0;
    m_nextSwitch = 0.0;
    m_switchInterval = 0.0;
    m_waveX = 0.0;
    m_waveY = 0.0;
    m_turnRate = 0.0;
    m_spiralGrowth = 0.0;
    m_legFlag = 0;
    m_secondVelocityX = 0.0;
    m_secondVelocityY = 0.0;
    return true;
}

void EnemyBullet::Launch(double heading, double life, double damage)
{
    m_heading = heading;
    m_startX += kMuzzle * TrigTable::Sin(heading);
    m_startY += kMuzzle * TrigTable::Cos(heading);
    m_velocityX = m_speed * TrigTable::Sin(heading);
    m_velocityY = m_speed * TrigTable::Cos(heading);
    m_posX = m_startX;
    m_posY = m_startY;
    m_startTime = m_timer->GetCurrentTime();
    m_life = life;
    m_inverseLife = life != 0.0 ? 1.0 / life : 0.0;
    m_endTime = m_startTime + life;
    m_damage = damage;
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
    AimAtPlayer(m_startX, m_startY, heading, px, py);
    double ix = 0.0;
    double iy = 0.0;
    if (LeadAim(m_startX, m_startY, speed, ix, iy)) {
        int level = m_general->GetLevel();
        level = level < 0 ? 0 : (level > 29 ? 29 : level);
        const double l = static_cast<double>(level);
        double aimX = ((29.0 - l) / 29.0) * px + (l / 29.0) * ix;
        double aimY = ((29.0 - l) / 29.0) * py + (l / 29.0) * iy;
        const double r = Random::RandomUpTo(accuracy);
        const double phi = Random::RandomUpTo(kTurn);
        aimX += r * TrigTable::Cos(phi);
        aimY += r * TrigTable::Sin(phi);
        const double dx = WorldGeometry::WrappedDeltaX(m_startX, aimX);
        const double dy = WorldGeometry::WrappedDeltaY(m_startY, aimY);
        heading = WrapHeading(WorldGeometry::DirectionOf(dy, dx));
    }
    Launch(heading, life, damage);
    BaseSprite::SetAltitudeForward(kAltitude);
    const double angle = Random::RandomUpTo(kTurn);
    BaseSprite::SetAngle(angle);
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    m_trailX.fill(m_posX);
    m_trailY.fill(m_posY);
    SetupKind();
    m_state = Flying;
    return true;
}

bool EnemyBullet::StartDirected(std::int32_t kind, SpriteImage* image, double x, double y, double speed,
                                double heading, double life, double damage)
{
    if (!Begin(kind, image, x, y, speed))
        return false;
    Launch(WrapHeading(heading), life, damage);
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    BaseSprite::SetAltitudeForward(kAltitude);
    m_trailX.fill(m_posX);
    m_trailY.fill(m_posY);
    SetupKind();
    m_state = Flying;
    return true;
}

void EnemyBullet::SetupKind()
{
    m_halfWidth = 0.5 * static_cast<double>(m_image->GetWidth());
    m_halfHeight = 0.5 * static_cast<double>(m_image->GetHeight());
    m_radiusSquared = m_halfWidth * m_halfWidth + m_halfHeight * m_halfHeight;
    const double now = m_timer->GetCurrentTime();
    switch (m_kind) {
    case 5:
        m_nextSwitch = m_startTime + 0.5;
        break;
    case 6: {
        const int bit = Random::RandomBitShared();
        const double rate = m_life != 0.0 ? kArcTurn / m_life : 0.0;
        if (bit == 0) {
            m_heading -= kArcOffset;
            m_turnRate = rate;
        } else {
            m_heading += kArcOffset;
            m_turnRate = -rate;
        }
        break;
    }
    case 7:
    case 8:
        m_waveX = 25.0 * TrigTable::Cos(m_heading);
        m_waveY = 25.0 * TrigTable::Sin(m_heading);
        break;
    case 9:
        m_switchInterval = 0.5;
        m_nextSwitch = m_startTime + 0.5;
        m_velocityX = m_speed * TrigTable::Sin(m_heading - kEighthTurn);
        m_velocityY = m_speed * TrigTable::Cos(m_heading - kEighthTurn);
        m_legFlag = 1;
        break;
    case 10:
        m_spiralGrowth = m_speed / 3.0;
        m_turnRate = kPi;
        break;
    case 11: {
        m_velocityX = m_speed * TrigTable::Sin(m_heading - kSplitLeg);
        m_velocityY = m_speed * TrigTable::Cos(m_heading - kSplitLeg);
        m_secondVelocityX = m_speed * TrigTable::Sin(m_heading + kSplitLeg);
        m_secondVelocityY = m_speed * TrigTable::Cos(m_heading + kSplitLeg);
        m_legFlag = 1;
        const double wait = Random::RandomRange(0.05, 0.4);
        m_nextSwitch = now + wait;
        break;
    }
    default:
        break;
    }
}

void EnemyBullet::MoveByKind(double now, double dt)
{
    const double t = now - m_startTime;
    const double f = t * m_inverseLife;
    switch (m_kind) {
    case 2:
        if (f < 1.0) {
            m_posX = m_startX + t * (1.0 - f / 2.0) * m_velocityX;
            m_posY = m_startY + t * (1.0 - f / 2.0) * m_velocityY;
        }
        break;
    case 3:
        m_posX = m_startX;
        m_posY = m_startY;
        break;
    case 4:
        m_travel = t * (0.05 + 1.25 * f);
        m_posX = m_startX + m_travel * m_velocityX;
        m_posY = m_startY + m_travel * m_velocityY;
        break;
    case 5:
        if (now < m_nextSwitch) {
            m_posX += dt * m_velocityY;
            m_posY += dt * -m_velocityX;
        } else {
            m_posX += dt * m_velocityX;
            m_posY += dt * m_velocityY;
        }
        break;
    case 6:
        m_heading += dt * m_turnRate;
        m_velocityX = m_speed * TrigTable::Sin(m_heading);
        m_velocityY = m_speed * TrigTable::Cos(m_heading);
        m_posX += dt * m_velocityX;
        m_posY += dt * m_velocityY;
        break;
    case 7:
    case 8: {
        const double swing = TrigTable::Sin((m_kind == 7 ? 3.0 : 6.0) * t);
        m_posX = m_startX + t * m_velocityX + swing * -m_waveX;
        m_posY = m_startY + t * m_velocityY + swing * m_waveY;
        break;
    }
    case 9:
        if (now > m_nextSwitch) {
            m_switchInterval *= 1.1;
            m_nextSwitch += m_switchInterval;
            m_legFlag = m_legFlag ? 0 : 1;
        }
        if (m_legFlag) {
            m_posX += dt * m_velocityX;
            m_posY += dt * m_velocityY;
        } else {
            m_posX += dt * m_velocityY;
            m_posY += dt * -m_velocityX;
        }
        break;
    case 10: {
        const double r = t * m_spiralGrowth;
        m_posX = m_startX + r * TrigTable::Cos(m_turnRate * t);
        m_posY = m_startY + r * TrigTable::Sin(m_turnRate * t);
        break;
    }
    case 11:
        if (now > m_nextSwitch) {
            const double wait = Random::RandomRange(0.05, 0.4);
            m_nextSwitch += wait;
            m_legFlag = m_legFlag ? 0 : 1;
        }
        if (m_legFlag) {
            m_posX += dt * m_velocityX;
            m_posY += dt * m_velocityY;
        } else {
            m_posX += dt * m_secondVelocityX;
            m_posY += dt * m_secondVelocityY;
        }
        break;
    default: // 0, 1 and every directed bullet
        m_posX = m_startX + t * m_velocityX;
        m_posY = m_startY + t * m_velocityY;
        break;
    }
}

void EnemyBullet::Update()
{
    if (!m_isActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    if (now >= m_endTime) {
        if (BaseSprite::IsGrounded()) {
            m_state = Done;
            m_isActive = 0;
            m_splashes->SpawnSplash(m_posX, m_posY, 0.0, kSplashFramesPerSecond);
            m_groundParticles->SpawnParticles(kSprayKind, kSprayCount, m_posX, m_posY, m_velocityX, m_velocityY,
                                              0.0, 0.0);
            return;
        }
        if (m_state != Falling) {
            m_state = Falling;
            BaseSprite::StartFalling();
        }
    }

    for (int i = kTrailLength - 1; i > 0; --i) {
        m_trailX[static_cast<std::size_t>(i)] = m_trailX[static_cast<std::size_t>(i - 1)];
        m_trailY[static_cast<std::size_t>(i)] = m_trailY[static_cast<std::size_t>(i - 1)];
    }
    m_trailX[0] = m_posX;
    m_trailY[0] = m_posY;

    MoveByKind(now, dt);

    m_posX = WorldGeometry::Fold(m_posX);
    m_posY = WorldGeometry::Fold(m_posY);
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);

    AnimatedSprite::Animate();

    m_spin += kPi * dt;
    if (m_spin >= kTurn)
        m_spin -= kTurn;
    BaseSprite::SetAngle(m_spin);

    if (m_state == Flying)
        m_grid->AddObject(m_posX, m_posY, m_halfWidth, m_halfHeight, 0, static_cast<std::uint16_t>(m_index),
                          static_cast<std::uint16_t>(m_collisionKind));
}

void EnemyBullet::Draw()
{
    if (!m_isActive)
        return;
    const bool flying = m_state == Flying;
    const std::array<double, kTrailLength>& fade = flying ? kFlyingTrailFade : kFallingTrailFade;
    for (int i = kTrailLength - 1; i >= 0; --i) {
        BaseSprite::SetX(m_trailX[static_cast<std::size_t>(i)]);
        BaseSprite::SetY(m_trailY[static_cast<std::size_t>(i)]);
        AnimatedSprite::DrawEffect(SpriteImage::EffectFade, fade[static_cast<std::size_t>(kTrailLength - 1 - i)]);
    }
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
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
