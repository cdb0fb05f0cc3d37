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
#include "world/sprites/SpriteHash.h"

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
    m_flight.state = Flying;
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
    m_flight = {};
    m_isActive = 0;
    m_flight.kind = kind;
    if (!m_isInitialized || kind < 0 || kind >= kKinds || !bodyImage || !rotorImage)
        return false;
    m_bodyImage = bodyImage;
    m_rotorImage = rotorImage;
    VideoTimer* timer = m_timer;
    if (!MovingSprite::Initialize(timer, bodyImage, kAltitude, 0.0))
        return false;

    const KindRecord& record = kKindTable[kind];
    m_flight.rotor1Offset = record.rotor1Offset;
    m_flight.rotor2Offset = record.rotor2Offset;
    m_flight.hitRadiusSquared = record.hitRadiusSquared;

    m_rotor1.Initialize(timer, rotorImage, kAltitude, 0.0);
    m_rotor2.Initialize(timer, rotorImage, kAltitude, 0.0);
    m_rotor1.SetSpinRate(record.rotor1Spin);
    m_rotor2.SetSpinRate(-record.rotor1Spin);

    m_flight.posX = x;
    m_flight.posY = y;
    m_flight.heliSpeed = speed;
    m_flight.bodyHeading = heading;
    m_flight.courseHeading = heading;
    m_flight.turnBase = heading;
    const double s = TrigTable::Sin(heading);
    const double c = TrigTable::Cos(heading);
    m_flight.rotor1Dx = s * m_flight.rotor1Offset;
    m_flight.rotor1Dy = c * m_flight.rotor1Offset;
    m_flight.rotor2Dx = s * m_flight.rotor2Offset;
    m_flight.rotor2Dy = c * m_flight.rotor2Offset;

    BaseSprite::SetPlacement(x, y, 0.0);
    MovingSprite::SetSpeed(0.0);
    MovingSprite::SetHeading(0.0);
    BaseSprite::SetFrame(0);

    const double angle1 = Random::RandomRange(0.0, kTurn);
    m_rotor1.SetPlacement(WorldGeometry::WrapAdd(x, m_flight.rotor1Dx), WorldGeometry::WrapAdd(y, m_flight.rotor1Dy),
                          angle1);
    m_rotor1.SetHeading(angle1); // the spin goes on from the drawn angle
    const double angle2 = Random::RandomRange(0.0, kTurn);
    m_rotor2.SetPlacement(WorldGeometry::WrapAdd(x, m_flight.rotor2Dx), WorldGeometry::WrapAdd(y, m_flight.rotor2Dy),
                          angle2);
    m_rotor2.SetHeading(angle2);

    m_flight.halfWidth = bodyImage->GetHalfWidth();
    m_flight.halfHeight = bodyImage->GetHalfHeight();

    m_isActive = 1;
    m_flight.shields = m_parameters->shields;
    m_flight.maxShields = m_parameters->shields;
    m_flight.ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_flight.ramDamageToSelf = 0.2 * m_flight.maxShields;
    return true;
}

void Helicopter::Turn(double now, double dt)
{
    const Parameters& p = *m_parameters;
    if (now > m_flight.nextTurn) {
        m_flight.turnBase = m_flight.bodyHeading;
        const double t = Random::RandomRange(p.minimumTurnTime, p.maximumTurnTime);
        const double sign = Random::RandomSign();
        const double change = Random::RandomRange(p.minimumBearingChange, p.maximumBearingChange);
        m_flight.bearingChange = sign * change;
        m_flight.bodyTurnRate = m_flight.bearingChange / t;
        m_flight.courseTurnRate = m_flight.bearingChange * kCourseRatio / t;
        const double delay = Random::RandomRange(p.minimumTurnDelay, p.maximumTurnDelay);
        m_flight.nextTurn = now + t / kCourseRatio + delay;
        m_flight.bodyTurned = 0.0;
        m_flight.courseTurned = 0.0;
    }
    m_flight.bodyTurned = AdvanceTurn(m_flight.bodyTurned, m_flight.bearingChange, m_flight.bodyTurnRate, dt);
    m_flight.courseTurned = AdvanceTurn(m_flight.courseTurned, m_flight.bearingChange, m_flight.courseTurnRate, dt);
    m_flight.bodyHeading = FoldHeading(m_flight.turnBase + m_flight.bodyTurned);
    m_flight.courseHeading = FoldHeading(m_flight.turnBase + m_flight.courseTurned);
}

void Helicopter::Smoke(double now)
{
    if (!(m_flight.shields < m_flight.maxShields))
        return;
    if (m_flight.lastSmoke == 0.0) {
        m_flight.lastSmoke = now;
    } else if (now >= m_flight.lastSmoke + kSmokeInterval) {
        m_flight.lastSmoke = now;
        m_airParticles->AddSmoke(m_flight.posX, m_flight.posY);
    }
}

void Helicopter::Die(double now, double dt)
{
    if (now > m_flight.dyingStart + kDyingTime) {
        m_flight.state = Gone;
        m_isActive = 0;
    }
    // The body spins on the way its last turn went.
    const double spin = m_flight.bodyTurned >= 0.0 ? kDyingSpin : -kDyingSpin;
    m_flight.bodyHeading = FoldHeading(m_flight.bodyHeading + dt * spin);
    if (m_flight.heliSpeed > 0.0)
        m_flight.heliSpeed -= kDyingDeceleration * dt;
    if (!(m_flight.heliSpeed > 0.0))
        m_flight.heliSpeed = 0.0;
    m_flight.fade = (now - m_flight.dyingStart) / kDyingTime;
}

void Helicopter::PlaceRotors()
{
    const bool second = m_flight.kind == kChinook;
    m_rotor1.Update();
    if (second)
        m_rotor2.Update();
    const double s = TrigTable::Sin(m_flight.bodyHeading);
    const double c = TrigTable::Cos(m_flight.bodyHeading);
    m_flight.rotor1Dx = s * m_flight.rotor1Offset;
    m_flight.rotor1Dy = c * m_flight.rotor1Offset;
    if (second) {
        m_flight.rotor2Dx = s * m_flight.rotor2Offset;
        m_flight.rotor2Dy = c * m_flight.rotor2Offset;
    }
    BaseSprite::SetX(m_flight.posX);
    BaseSprite::SetY(m_flight.posY);
    MovingSprite::SetHeading(m_flight.bodyHeading);
    m_rotor1.SetX(WorldGeometry::WrapAdd(m_flight.posX, m_flight.rotor1Dx));
    m_rotor1.SetY(WorldGeometry::WrapAdd(m_flight.posY, m_flight.rotor1Dy));
    if (second) {
        m_rotor2.SetX(WorldGeometry::WrapAdd(m_flight.posX, m_flight.rotor2Dx));
        m_rotor2.SetY(WorldGeometry::WrapAdd(m_flight.posY, m_flight.rotor2Dy));
    }
}

void Helicopter::Update()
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

    m_flight.posX = WorldGeometry::Fold(m_flight.posX + dt * TrigTable::Sin(m_flight.courseHeading) *
                                        m_flight.heliSpeed);
    m_flight.posY = WorldGeometry::Fold(m_flight.posY + dt * TrigTable::Cos(m_flight.courseHeading) *
                                        m_flight.heliSpeed);
    PlaceRotors();

    if (m_isActive && m_flight.state == Flying) {
        FireGun();
        FireMissile();
    }
    // Shot down, it can still be flown into until it is gone.
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_flight.halfWidth, m_flight.halfHeight, 0, m_index,
                      CollisionHelicopter);
}

bool Helicopter::InFireWindow() const
{
    return m_ship->GetState() == ShipState::Flying &&
           WorldGeometry::WithinWrappedBox(m_flight.posX, m_flight.posY, m_ship->GetX(), m_ship->GetY(), kFireBox);
}

void Helicopter::FireGun()
{
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_flight.nextGunShot, InFireWindow(), now, p.minimumInitialBulletTime,
                          p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(kKindTable[m_flight.kind].bulletKind, m_flight.posX, m_flight.posY);
    WeaponTimer::Reload(m_flight.nextGunShot, now, p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

void Helicopter::FireMissile()
{
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_flight.nextMissileShot, InFireWindow(), now, p.minimumInitialMissileTime,
                          p.maximumInitialMissileTime))
        return;
    // The reload is set whether or not the list takes the shot.
    m_enemyMissiles->Fire(m_flight.posX, m_flight.posY, m_flight.bodyHeading);
    WeaponTimer::Reload(m_flight.nextMissileShot, now, p.minimumReloadMissileTime, p.maximumReloadMissileTime);
}

void Helicopter::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    const bool second = m_flight.kind == kChinook;
    if (m_flight.state == Flying) {
        BaseSprite::Draw();
        m_rotor1.Draw();
        if (second)
            m_rotor2.Draw();
    } else if (m_flight.state == Dying) {
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_flight.fade);
        m_rotor1.DrawEffect(SpriteImage::EffectFade, m_flight.fade);
        if (second)
            m_rotor2.DrawEffect(SpriteImage::EffectFade, m_flight.fade);
    }
}

void Helicopter::DrawShadow()
{
    if (!m_isInitialized || !m_isActive)
        return;
    BaseSprite::DrawShadow();
    m_rotor1.DrawShadow();
    if (m_flight.kind == kChinook)
        m_rotor2.DrawShadow();
}

bool Helicopter::TakeDamage(double amount)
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

void Helicopter::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetHeliX());
    h.Add(GetHeliY());
    h.Add(GetHeliSpeed());
    h.Add(GetTurnBase());
    h.Add(GetBodyHeading());
    h.Add(GetCourseHeading());
    h.Add(GetBearingChange());
    h.Add(GetBodyTurned());
    h.Add(GetCourseTurned());
    h.Add(GetBodyTurnRate());
    h.Add(GetCourseTurnRate());
    h.Add(GetNextTurn());
    h.Add(GetShields());
    h.Add(GetMaxShields());
    h.Add(GetDyingStart());
    h.Add(GetLastSmoke());
    h.Add(GetNextGunShot());
    h.Add(GetNextMissileShot());
    h.Add(GetFade());
    HashSprite(h, *this);
    HashSprite(h, GetRotor1());
    if (HasSecondRotor())
        HashSprite(h, GetRotor2());
}
