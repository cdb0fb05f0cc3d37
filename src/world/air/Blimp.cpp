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
#include "world/sprites/SpriteHash.h"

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
    m_flight.state = Flying;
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
    m_flight = {};
    m_isActive = 0;
    m_flight.kind = kind;
    if (!m_isInitialized || kind < 0 || kind >= kKinds || !image)
        return false;
    m_blimpImage = image;
    VideoTimer* timer = m_timer;
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    m_flight.posX = x;
    m_flight.posY = y;
    m_flight.blimpSpeed = speed;
    m_flight.blimpHeading = heading;

    BaseSprite::SetPlacement(x, y, 0.0);
    MovingSprite::SetSpeed(0.0);
    MovingSprite::SetHeading(0.0);
    BaseSprite::SetFrame(0);
    m_flight.halfWidth = image->GetHalfWidth();
    m_flight.halfHeight = image->GetHalfHeight();
    m_isActive = 1;

    const KindRecord& record = kKindTable[kind];
    for (int i = 0; i < 3; ++i) {
        m_flight.hitOffset[i] = record.offset[i];
        m_flight.hitRadiusSquared[i] = record.radiusSquared[i];
    }

    m_flight.shields = m_parameters->shields;
    m_flight.maxShields = m_parameters->shields;
    m_flight.ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_flight.ramDamageToSelf = 0.2 * m_flight.maxShields;
    return true;
}

void Blimp::Turn(double now, double dt)
{
    const Parameters& p = *m_parameters;
    if (now > m_flight.nextTurn) {
        const double t = Random::RandomRange(p.minimumTurnTime, p.maximumTurnTime);
        const double sign = Random::RandomSign();
        const double change = Random::RandomRange(p.minimumBearingChange, p.maximumBearingChange);
        m_flight.turnRate = sign * change / t;
        m_flight.turnEnd = now + t;
        // The delay range may run from the larger value to the smaller: the
        // draw lies between the two all the same.
        const double delay = Random::RandomRange(p.minimumTurnDelay, p.maximumTurnDelay);
        m_flight.nextTurn = m_flight.turnEnd + delay;
    }
    if (now > m_flight.turnEnd)
        m_flight.turnRate = 0.0;
    m_flight.blimpHeading += dt * m_flight.turnRate;
    if (m_flight.blimpHeading >= kTurn)
        m_flight.blimpHeading -= kTurn;
    else if (m_flight.blimpHeading < 0.0)
        m_flight.blimpHeading += kTurn;
}

void Blimp::Smoke(double now)
{
    if (!(m_flight.shields < m_flight.maxShields))
        return;
    if (m_flight.lastSmoke == 0.0) {
        m_flight.lastSmoke = now;
        return;
    }
    if (now < m_flight.lastSmoke + kSmokeInterval)
        return;
    m_flight.lastSmoke = now;
    m_airParticles->AddSmoke(m_flight.posX, m_flight.posY);
    if (m_flight.shields < 0.5 * m_flight.maxShields)
        m_airParticles->AddSmoke(m_flight.posX + TrigTable::Sin(m_flight.blimpHeading) * m_flight.hitOffset[1],
                                 m_flight.posY + TrigTable::Cos(m_flight.blimpHeading) * m_flight.hitOffset[1]);
}

void Blimp::Die(double now, double dt)
{
    if (now > m_flight.dyingStart + kDyingTime)
        m_flight.state = Gone;
    if (m_flight.blimpSpeed > 0.0)
        m_flight.blimpSpeed -= kDyingDeceleration * dt;
    if (!(m_flight.blimpSpeed > 0.0))
        m_flight.blimpSpeed = 0.0;
    m_flight.fade = (now - m_flight.dyingStart) / kDyingTime;
}

void Blimp::Update()
{
    if (!m_isActive)
        return;
    if (m_flight.state == Gone) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    if (m_flight.state == Flying) {
        Turn(now, dt);
        Smoke(now);
    } else if (m_flight.state == Dying) {
        Die(now, dt);
    }

    m_flight.posX = WorldGeometry::Fold(m_flight.posX + dt * TrigTable::Sin(m_flight.blimpHeading) *
                                        m_flight.blimpSpeed);
    m_flight.posY = WorldGeometry::Fold(m_flight.posY + dt * TrigTable::Cos(m_flight.blimpHeading) *
                                        m_flight.blimpSpeed);
    BaseSprite::SetX(m_flight.posX);
    BaseSprite::SetY(m_flight.posY);
    MovingSprite::SetHeading(m_flight.blimpHeading);

    if (m_isActive && m_flight.state == Flying)
        Fire();
    // Shot down, it can still be flown into until it is gone.
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_flight.halfWidth, m_flight.halfHeight, 0, m_index,
                      CollisionBlimp);
}

void Blimp::Fire()
{
    const bool inWindow = m_ship->GetState() == ShipState::Flying &&
                          WorldGeometry::WithinWrappedBox(m_flight.posX, m_flight.posY, m_ship->GetX(),
                                                          m_ship->GetY(), kFireBox);
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_flight.nextShot, inWindow, now, p.minimumInitialBulletTime, p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(kKindTable[m_flight.kind].bulletKind, m_flight.posX, m_flight.posY);
    WeaponTimer::Reload(m_flight.nextShot, now, p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

void Blimp::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    if (m_flight.state == Flying)
        BaseSprite::Draw();
    else if (m_flight.state == Dying)
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_flight.fade);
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
    const double offset = m_flight.hitOffset[i];
    x = BaseSprite::GetX() + offset * TrigTable::Sin(m_flight.blimpHeading);
    y = BaseSprite::GetY() + offset * TrigTable::Cos(m_flight.blimpHeading);
    r2 = m_flight.hitRadiusSquared[i];
    return true;
}

bool Blimp::TakeDamage(double amount)
{
    if (m_flight.state != Flying)
        return false;
    m_flight.shields -= amount;
    if (m_flight.shields <= 0.0) {
        m_flight.state = Dying;
        m_flight.dyingStart = m_timer ? m_timer->GetCurrentTime() : 0.0;
        return true;
    }
    return false;
}

void Blimp::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetBlimpX());
    h.Add(GetBlimpY());
    h.Add(GetBlimpSpeed());
    h.Add(GetHeading());
    h.Add(GetTurnRate());
    h.Add(GetTurnEnd());
    h.Add(GetNextTurn());
    h.Add(GetShields());
    h.Add(GetMaxShields());
    h.Add(GetDyingStart());
    h.Add(GetLastSmoke());
    h.Add(GetNextShot());
    h.Add(GetFade());
    HashSprite(h, *this);
}
