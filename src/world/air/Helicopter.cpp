#include "world/air/Helicopter.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/WeaponTimer.h"

namespace {

double FoldHeading(double h)
{
    if (h >= Helicopter::kTurn)
        return h - Helicopter::kTurn;
    if (h < 0.0)
        return h + Helicopter::kTurn;
    return h;
}

// One step of a turn towards its full size: the done part grows by the
// step's share and stops exactly at the change.
double AdvanceTurn(double done, double change, double rate, double dt)
{
    if (done == change)
        return done;
    done += dt * rate;
    if (rate >= 0.0 ? done > change : done < change)
        done = change;
    return done;
}

} // namespace

const Helicopter::KindRecord Helicopter::kKindTable[kKinds] = {
    {3.6923, 0.0, -12.566370614, 64.0, 7},  // Apache
    {3.6923, 0.0, -25.132741228, 64.0, 8},  // Cobra
    {5.5385, 0.0, -6.283185307, 196.0, 11}, // Stallion
    {12.7, -11.5, -9.424777961, 400.0, 9},  // Chinook
};

Helicopter::Helicopter() : MovingSprite()
{
    Clear();
}

void Helicopter::Clear()
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_state = Flying;
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_bodyImage = nullptr;
    m_rotorImage = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_airExplosions = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_airAuras = nullptr;
    m_grid = nullptr;
    m_parameters = nullptr;
    BaseSprite::ClearPosition();
}

bool Helicopter::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                            EnemyMissileList* enemyMissiles, ExplosionList* airExplosions, DebrisList* debris,
                            ParticleList* airParticles, AuraList* airAuras, Collisions* grid,
                            const Parameters* parameters, std::uint16_t index)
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
    m_enemyMissiles = enemyMissiles;
    if (!m_enemyMissiles)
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

bool Helicopter::Start(std::int32_t kind, SpriteImage* bodyImage, SpriteImage* rotorImage, double x, double y,
                       double speed, double heading)
{
    m_isActive = 0;
    m_kind = kind;
    m_state = Flying;
    if (!m_isInitialized || kind < 0 || kind >= kKinds || !bodyImage || !rotorImage)
        return false;
    m_bodyImage = bodyImage;
    m_rotorImage = rotorImage;
    VideoTimer* timer = m_timer;
    if (!MovingSprite::Initialize(timer, bodyImage, kAltitude, 0.0))
        return false;

    const KindRecord& record = kKindTable[kind];
    m_rotor1Offset = record.rotor1Offset;
    m_rotor2Offset = record.rotor2Offset;
    m_hitRadiusSquared = record.hitRadiusSquared;

    m_rotor1.Initialize(timer, rotorImage, kAltitude, 0.0);
    m_rotor2.Initialize(timer, rotorImage, kAltitude, 0.0);
    m_rotor1.SetSpinRate(record.rotor1Spin);
    m_rotor2.SetSpinRate(-record.rotor1Spin);

    m_posX = x;
    m_posY = y;
    m_heliSpeed = speed;
    m_bodyHeading = heading;
    m_courseHeading = heading;
    m_turnBase = heading;
    m_bearingChange = 0.0;
    m_bodyTurned = 0.0;
    m_courseTurned = 0.0;
    m_bodyTurnRate = 0.0;
    m_courseTurnRate = 0.0;
    const double s = TrigTable::Sin(heading);
    const double c = TrigTable::Cos(heading);
    m_rotor1Dx = s * m_rotor1Offset;
    m_rotor1Dy = c * m_rotor1Offset;
    m_rotor2Dx = s * m_rotor2Offset;
    m_rotor2Dy = c * m_rotor2Offset;

    BaseSprite::SetPlacement(x, y, 0.0);
    MovingSprite::SetSpeed(0.0);
    MovingSprite::SetHeading(0.0);
    BaseSprite::SetFrame(0);

    const double angle1 = Random::RandomRange(0.0, kTurn);
    m_rotor1.SetPlacement(WorldGeometry::WrapAdd(x, m_rotor1Dx), WorldGeometry::WrapAdd(y, m_rotor1Dy), angle1);
    m_rotor1.SetHeading(angle1); // the spin goes on from the drawn angle
    const double angle2 = Random::RandomRange(0.0, kTurn);
    m_rotor2.SetPlacement(WorldGeometry::WrapAdd(x, m_rotor2Dx), WorldGeometry::WrapAdd(y, m_rotor2Dy), angle2);
    m_rotor2.SetHeading(angle2);

    m_halfWidth = bodyImage->GetHalfWidth();
    m_halfHeight = bodyImage->GetHalfHeight();

    m_isActive = 1;
    m_nextTurn = 0.0;
    m_shields = m_parameters->shields;
    m_maxShields = m_parameters->shields;
    m_lastSmoke = 0.0;
    m_nextGunShot = 0.0;
    m_nextMissileShot = 0.0;
    m_dyingStart = 0.0;
    m_fade = 0.0;
    m_ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_ramDamageToSelf = 0.2 * m_maxShields;
    return true;
}

void Helicopter::Turn(double now, double dt)
{
    const Parameters& p = *m_parameters;
    if (now > m_nextTurn) {
        m_turnBase = m_bodyHeading;
        const double t = Random::RandomRange(p.minimumTurnTime, p.maximumTurnTime);
        const double sign = Random::RandomSign();
        const double change = Random::RandomRange(p.minimumBearingChange, p.maximumBearingChange);
        m_bearingChange = sign * change;
        m_bodyTurnRate = m_bearingChange / t;
        m_courseTurnRate = m_bearingChange * kCourseRatio / t;
        const double delay = Random::RandomRange(p.minimumTurnDelay, p.maximumTurnDelay);
        m_nextTurn = now + t / kCourseRatio + delay;
        m_bodyTurned = 0.0;
        m_courseTurned = 0.0;
    }
    m_bodyTurned = AdvanceTurn(m_bodyTurned, m_bearingChange, m_bodyTurnRate, dt);
    m_courseTurned = AdvanceTurn(m_courseTurned, m_bearingChange, m_courseTurnRate, dt);
    m_bodyHeading = FoldHeading(m_turnBase + m_bodyTurned);
    m_courseHeading = FoldHeading(m_turnBase + m_courseTurned);
}

void Helicopter::Smoke(double now)
{
    if (!(m_shields < m_maxShields))
        return;
    if (m_lastSmoke == 0.0) {
        m_lastSmoke = now;
    } else if (now >= m_lastSmoke + kSmokeInterval) {
        m_lastSmoke = now;
        m_airParticles->AddSmoke(m_posX, m_posY);
    }
}

void Helicopter::Die(double now, double dt)
{
    if (now > m_dyingStart + kDyingTime) {
        m_state = Gone;
        m_isActive = 0;
    }
    // The body spins on the way its last turn went.
    const double spin = m_bodyTurned >= 0.0 ? kDyingSpin : -kDyingSpin;
    m_bodyHeading = FoldHeading(m_bodyHeading + dt * spin);
    if (m_heliSpeed > 0.0)
        m_heliSpeed -= kDyingDeceleration * dt;
    if (!(m_heliSpeed > 0.0))
        m_heliSpeed = 0.0;
    m_fade = (now - m_dyingStart) / kDyingTime;
}

void Helicopter::PlaceRotors()
{
    const bool second = m_kind == kChinook;
    m_rotor1.Update();
    if (second)
        m_rotor2.Update();
    const double s = TrigTable::Sin(m_bodyHeading);
    const double c = TrigTable::Cos(m_bodyHeading);
    m_rotor1Dx = s * m_rotor1Offset;
    m_rotor1Dy = c * m_rotor1Offset;
    if (second) {
        m_rotor2Dx = s * m_rotor2Offset;
        m_rotor2Dy = c * m_rotor2Offset;
    }
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);
    MovingSprite::SetHeading(m_bodyHeading);
    m_rotor1.SetX(WorldGeometry::WrapAdd(m_posX, m_rotor1Dx));
    m_rotor1.SetY(WorldGeometry::WrapAdd(m_posY, m_rotor1Dy));
    if (second) {
        m_rotor2.SetX(WorldGeometry::WrapAdd(m_posX, m_rotor2Dx));
        m_rotor2.SetY(WorldGeometry::WrapAdd(m_posY, m_rotor2Dy));
    }
}

void Helicopter::Update()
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

    m_posX = WorldGeometry::Fold(m_posX + dt * TrigTable::Sin(m_courseHeading) * m_heliSpeed);
    m_posY = WorldGeometry::Fold(m_posY + dt * TrigTable::Cos(m_courseHeading) * m_heliSpeed);
    PlaceRotors();

    if (m_isActive && m_state == Flying) {
        FireGun();
        FireMissile();
    }
    // Shot down, it can still be flown into until it is gone.
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_halfWidth, m_halfHeight, 0, m_index,
                      CollisionHelicopter);
}

bool Helicopter::InFireWindow() const
{
    return m_ship->GetState() == ShipState::Flying &&
           WorldGeometry::WithinWrappedBox(m_posX, m_posY, m_ship->GetX(), m_ship->GetY(), kFireBox);
}

void Helicopter::FireGun()
{
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_nextGunShot, InFireWindow(), now, p.minimumInitialBulletTime, p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(kKindTable[m_kind].bulletKind, m_posX, m_posY);
    WeaponTimer::Reload(m_nextGunShot, now, p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

void Helicopter::FireMissile()
{
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_nextMissileShot, InFireWindow(), now, p.minimumInitialMissileTime,
                          p.maximumInitialMissileTime))
        return;
    // The reload is set whether or not the list takes the shot.
    m_enemyMissiles->Fire(m_posX, m_posY, m_bodyHeading);
    WeaponTimer::Reload(m_nextMissileShot, now, p.minimumReloadMissileTime, p.maximumReloadMissileTime);
}

void Helicopter::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    const bool second = m_kind == kChinook;
    if (m_state == Flying) {
        BaseSprite::Draw();
        m_rotor1.Draw();
        if (second)
            m_rotor2.Draw();
    } else if (m_state == Dying) {
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_fade);
        m_rotor1.DrawEffect(SpriteImage::EffectFade, m_fade);
        if (second)
            m_rotor2.DrawEffect(SpriteImage::EffectFade, m_fade);
    }
}

void Helicopter::DrawShadow()
{
    if (!m_isInitialized || !m_isActive)
        return;
    BaseSprite::DrawShadow();
    m_rotor1.DrawShadow();
    if (m_kind == kChinook)
        m_rotor2.DrawShadow();
}

bool Helicopter::TakeDamage(double amount)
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
