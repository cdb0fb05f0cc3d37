#include "world/air/Blimp.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/WeaponTimer.h"

const Blimp::KindRecord Blimp::kKindTable[kKinds] = {
    {{0.0, 19.0, -17.0}, {196.0, 169.0, 169.0}, 2}, // Fat
    {{0.0, 17.0, -19.0}, {144.0, 144.0, 144.0}, 3}, // Slim
};

Blimp::Blimp() : MovingSprite()
{
    Clear();
}

void Blimp::Clear()
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_state = Flying;
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_blimpImage = nullptr;
    m_enemyBullets = nullptr;
    m_airExplosions = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_airAuras = nullptr;
    m_grid = nullptr;
    m_parameters = nullptr;
    BaseSprite::ClearPosition();
}

bool Blimp::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                       ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                       AuraList* airAuras, Collisions* grid, const Parameters* parameters, std::uint16_t index)
{
    m_isInitialized = 0;
    Clear();
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    m_timer = timer;
    if (!m_timer)
        return false;
    m_enemyBullets = enemyBullets;
    if (!m_enemyBullets)
        return false;
    m_airExplosions = airExplosions;
    if (!m_airExplosions)
        return false;
    m_debris = debris;
    if (!m_debris)
        return false;
    m_airParticles = airParticles;
    if (!m_airParticles)
        return false;
    m_airAuras = airAuras;
    if (!m_airAuras)
        return false;
    m_grid = grid;
    if (!m_grid)
        return false;
    m_parameters = parameters;
    if (!m_parameters)
        return false;
    m_index = index;
    m_isInitialized = 1;
    m_isActive = 0;
    return true;
}

bool Blimp::Start(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading)
{
    m_isActive = 0;
    m_kind = kind;
    m_state = Flying;
    if (!m_isInitialized || kind < 0 || kind >= kKinds || !image)
        return false;
    m_blimpImage = image;
    VideoTimer* timer = m_timer;
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    m_posX = x;
    m_posY = y;
    m_blimpSpeed = speed;
    m_blimpHeading = heading;
    m_turnRate = 0.0;
    m_turnEnd = 0.0;

    BaseSprite::SetPlacement(x, y, 0.0);
    MovingSprite::SetSpeed(0.0);
    MovingSprite::SetHeading(0.0);
    BaseSprite::SetFrame(0);
    m_halfWidth = image->GetHalfWidth();
    m_halfHeight = image->GetHalfHeight();
    m_isActive = 1;

    const KindRecord& record = kKindTable[kind];
    for (int i = 0; i < 3; ++i) {
        m_hitOffset[i] = record.offset[i];
        m_hitRadiusSquared[i] = record.radiusSquared[i];
    }

    m_nextTurn = 0.0;
    m_shields = m_parameters->shields;
    m_maxShields = m_parameters->shields;
    m_lastSmoke = 0.0;
    m_nextShot = 0.0;
    m_dyingStart = 0.0;
    m_fade = 0.0;
    m_ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_ramDamageToSelf = 0.2 * m_maxShields;
    return true;
}

void Blimp::Turn(double now, double dt)
{
    const Parameters& p = *m_parameters;
    if (now > m_nextTurn) {
        const double t = Random::RandomRange(p.minimumTurnTime, p.maximumTurnTime);
        const double sign = Random::RandomSign();
        const double change = Random::RandomRange(p.minimumBearingChange, p.maximumBearingChange);
        m_turnRate = sign * change / t;
        m_turnEnd = now + t;
        // The delay range may run from the larger value to the smaller: the
        // draw lies between the two all the same.
        const double delay = Random::RandomRange(p.minimumTurnDelay, p.maximumTurnDelay);
        m_nextTurn = m_turnEnd + delay;
    }
    if (now > m_turnEnd)
        m_turnRate = 0.0;
    m_blimpHeading += dt * m_turnRate;
    if (m_blimpHeading >= kTurn)
        m_blimpHeading -= kTurn;
    else if (m_blimpHeading < 0.0)
        m_blimpHeading += kTurn;
}

void Blimp::Smoke(double now)
{
    if (!(m_shields < m_maxShields))
        return;
    if (m_lastSmoke == 0.0) {
        m_lastSmoke = now;
        return;
    }
    if (now < m_lastSmoke + kSmokeInterval)
        return;
    m_lastSmoke = now;
    m_airParticles->AddSmoke(m_posX, m_posY);
    if (m_shields < 0.5 * m_maxShields)
        m_airParticles->AddSmoke(m_posX + TrigTable::Sin(m_blimpHeading) * m_hitOffset[1],
                                 m_posY + TrigTable::Cos(m_blimpHeading) * m_hitOffset[1]);
}

void Blimp::Die(double now, double dt)
{
    if (now > m_dyingStart + kDyingTime)
        m_state = Gone;
    if (m_blimpSpeed > 0.0)
        m_blimpSpeed -= kDyingDeceleration * dt;
    if (!(m_blimpSpeed > 0.0))
        m_blimpSpeed = 0.0;
    m_fade = (now - m_dyingStart) / kDyingTime;
}

void Blimp::Update()
{
    if (!m_isActive)
        return;
    if (m_state == Gone) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    if (m_state == Flying) {
        Turn(now, dt);
        Smoke(now);
    } else if (m_state == Dying) {
        Die(now, dt);
    }

    m_posX = WorldGeometry::Fold(m_posX + dt * TrigTable::Sin(m_blimpHeading) * m_blimpSpeed);
    m_posY = WorldGeometry::Fold(m_posY + dt * TrigTable::Cos(m_blimpHeading) * m_blimpSpeed);
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    MovingSprite::SetHeading(m_blimpHeading);

    if (m_isActive && m_state == Flying)
        Fire();
    // Shot down, it can still be flown into until it is gone.
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_halfWidth, m_halfHeight, 0, m_index,
                      CollisionBlimp);
}

void Blimp::Fire()
{
    const bool inWindow = m_ship->GetState() == ShipState::Flying &&
                          WorldGeometry::WithinWrappedBox(m_posX, m_posY, m_ship->GetX(), m_ship->GetY(), kFireBox);
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_nextShot, inWindow, now, p.minimumInitialBulletTime, p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(kKindTable[m_kind].bulletKind, m_posX, m_posY);
    WeaponTimer::Reload(m_nextShot, now, p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

void Blimp::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    if (m_state == Flying)
        BaseSprite::Draw();
    else if (m_state == Dying)
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_fade);
}

void Blimp::DrawShadow()
{
    if (!m_isInitialized || !m_isActive)
        return;
    BaseSprite::DrawShadow();
}

bool Blimp::GetHitCircle(int i, double& x, double& y, double& r2) const
{
    if (i < 0 || i >= 3)
        return false;
    const double offset = m_hitOffset[i];
    x = BaseSprite::GetX() + offset * TrigTable::Sin(m_blimpHeading);
    y = BaseSprite::GetY() + offset * TrigTable::Cos(m_blimpHeading);
    r2 = m_hitRadiusSquared[i];
    return true;
}

bool Blimp::TakeDamage(double amount)
{
    if (m_state != Flying)
        return false;
    m_shields -= amount;
    if (m_shields <= 0.0) {
        m_state = Dying;
        m_dyingStart = m_timer ? m_timer->GetCurrentTime() : 0.0;
        return true;
    }
    return false;
}
