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

#include <algorithm>
#include <cmath>

namespace {

// Rounding can carry a cosine a hair past +-1 when the aircraft lies
// straight ahead or behind.
double ArcCos(double v)
{
    return std::acos(std::clamp(v, -1.0, 1.0));
}

} // namespace

EnemyMissile::EnemyMissile() : MovingSprite()
{
    Clear();
}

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
    m_cellX = 0;
    m_cellY = 0;
}

bool EnemyMissile::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                              SplashList* splashes, ParticleList* groundParticles, Collisions* grid,
                              std::int16_t index)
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
    m_endTime = 0.0;
    m_lastTrailTime = 0.0;
    m_index = index;
    m_isInitialized = 1;
    return true;
}

bool EnemyMissile::Start(SpriteImage* image, std::int32_t kind, double x, double y, double speed, double heading,
                         double yawRate, double maximumYawRate, double life, double damage)
{
    if (!m_isInitialized || !image) {
        m_isActive = 0;
        return false;
    }
    m_kind = std::clamp(kind, std::int32_t{0}, std::int32_t{2});
    BaseSprite::SetImage(image);
    m_isActive = 1;
    m_posX = WorldGeometry::Fold(x);
    m_posY = WorldGeometry::Fold(y);
    m_missileSpeed = speed;
    m_missileHeading = WrapHeading(heading);

    BaseSprite::SetPlacement(m_posX, m_posY, m_missileHeading);
    BaseSprite::SetAltitude(kAltitude);
    MovingSprite::SetHeading(m_missileHeading);

    m_halfWidth = image->GetWidth() * 0.5;
    m_halfHeight = image->GetHeight() * 0.5;
    m_radiusSquared = m_halfWidth * m_halfWidth + m_halfHeight * m_halfHeight;

    m_yawRate = yawRate;
    m_maximumYawRate = maximumYawRate;
    m_speedConstant = m_kind == 2 ? speed * 0.5 * kPi : 0.0;

    m_endTime = m_timer->GetCurrentTime() + life;
    m_lastTrailTime = 0.0;
    m_damage = damage;
    m_framePosition = 0.0;
    BaseSprite::SetAltitude(kAltitude);
    m_state = Flying;
    return true;
}

bool EnemyMissile::LineOfSight(double tx, double ty, double& angle, double& sign) const
{
    angle = 0.0;
    sign = 1.0;
    const double vx = m_missileSpeed * TrigTable::Sin(m_missileHeading);
    const double vy = m_missileSpeed * TrigTable::Cos(m_missileHeading);
    const double dx = WorldGeometry::WrappedDeltaX(m_posX, tx);
    const double dy = WorldGeometry::WrappedDeltaY(m_posY, ty);
    const double scale = std::sqrt(dx * dx + dy * dy) * m_missileSpeed;
    if (!(std::fabs(scale) > 1e-9))
        return false;
    angle = ArcCos((vx * dx + vy * dy) / scale);
    const double b = ArcCos((vx * dy - vy * dx) / scale);
    sign = b >= kHalfPi ? 1.0 : -1.0;
    return true;
}

void EnemyMissile::Turn(double rate, double dt, double angle, double sign)
{
    double turn = sign * rate * dt;
    if (turn > angle)
        turn = angle;
    else if (turn < -angle)
        turn = -angle;
    m_missileHeading += turn;
    if (m_missileHeading < 0.0)
        m_missileHeading += kTurn;
    else if (m_missileHeading >= kTurn)
        m_missileHeading -= kTurn;
}

void EnemyMissile::Update()
{
    if (!m_isActive)
        return;
    if (m_state == Done) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    if (now >= m_endTime) {
        m_state = Falling;
        BaseSprite::StartFalling();
        if (BaseSprite::IsGrounded()) {
            m_state = Done;
            m_isActive = 0;
            m_splashes->SpawnSplash(m_posX, m_posY, 0.0, kSplashFramesPerSecond);
            const double vx = m_missileSpeed * TrigTable::Sin(m_missileHeading);
            const double vy = m_missileSpeed * TrigTable::Cos(m_missileHeading);
            m_groundParticles->SpawnParticles(kSprayKind, kSprayCount, m_posX, m_posY, vx, vy, 0.0, 0.0);
            return;
        }
    } else if (now > m_lastTrailTime + kTrailInterval) {
        m_groundParticles->AddMissileTrail(m_posX, m_posY, 0.0);
        m_lastTrailTime = now;
    }

    if (m_ship->GetState() == ShipState::Flying) {
        double angle = 0.0;
        double sign = 1.0;
        const bool aimed = LineOfSight(m_ship->GetX(), m_ship->GetY(), angle, sign);
        double rate = m_yawRate;
        if (m_kind == 2) {
            rate = m_yawRate + (m_maximumYawRate - m_yawRate) * angle / kPi;
            // Without a positive rate the speed law has no meaning: it keeps
            // its speed.
            if (rate > 0.0)
                m_missileSpeed = m_speedConstant / rate;
        }
        if (aimed)
            Turn(rate, dt, angle, sign);
    } else if (m_kind == 2 && m_yawRate > 0.0) {
        m_missileSpeed = m_speedConstant / m_yawRate;
    }

    m_posX = WorldGeometry::Fold(m_posX + dt * m_missileSpeed * TrigTable::Sin(m_missileHeading));
    m_posY = WorldGeometry::Fold(m_posY + dt * m_missileSpeed * TrigTable::Cos(m_missileHeading));
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    MovingSprite::SetHeading(m_missileHeading);

    if (m_state == Flying) {
        std::uint16_t column = 0;
        std::uint16_t row = 0;
        m_grid->GetCell(m_posX, m_posY, column, row);
        m_cellX = static_cast<std::int16_t>(column);
        m_cellY = static_cast<std::int16_t>(row);
    }

    const std::uint16_t frames = m_image ? m_image->GetNumberFrames() : 0;
    if (frames > 1) {
        m_framePosition += kFramesPerSecond * dt;
        if (m_framePosition >= frames)
            m_framePosition -= frames;
        auto frame = static_cast<std::uint16_t>(m_framePosition);
        if (frame >= frames)
            frame = static_cast<std::uint16_t>(frames - 1);
        BaseSprite::SetFrame(frame);
    }

    MovingSprite::Move();

    if (m_state == Flying)
        m_grid->AddObject(m_posX, m_posY, m_halfWidth, m_halfHeight, 0, static_cast<std::uint16_t>(m_index),
                          CollisionEnemyMissile);
}

void EnemyMissile::Draw()
{
    if (!m_isActive)
        return;
    if (m_state == Flying)
        BaseSprite::Draw();
    else
        BaseSprite::DrawEffect(SpriteImage::EffectDarken, 0.5);
}

void EnemyMissile::DrawShadow()
{
    if (m_isActive)
        BaseSprite::DrawShadow();
}
