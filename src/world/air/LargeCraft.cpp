/*
 * Holds what large craft have in common: links, position, shields, smoke, gun, dying and hashing.
 * A derived craft calls Link and Enlist once, then BeginStart, BindSprite, Place and Arm for each
 * start, and opens each step with BeginStep. The state goes from Flying to Dying in TakeDamage and
 * on to Gone in FadeOut. The true position lives in m_craft, and the derived class copies it to
 * the sprite before Register.
 */
#include "world/air/LargeCraft.h"

#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/air/CraftParameters.h"
#include "world/air/EnemyBulletList.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/WeaponTimer.h"
#include "world/sprites/SpriteHash.h"

// Corrects by one turn at most: 1.2 turns becomes 0.2 and -0.1 becomes 0.9, but 2.5 would stay out
// of range at 1.5. Callers must add less than a full turn to a folded heading.
double LargeCraft::FoldHeading(double heading)
{
    if (heading >= kTurn)
        return heading - kTurn;
    if (heading < 0.0)
        return heading + kTurn;
    return heading;
}

void LargeCraft::ClearCraft()
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_craft.state = Flying;
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_enemyBullets = nullptr;
    m_airExplosions = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_airAuras = nullptr;
    m_grid = nullptr;
    BaseSprite::ClearPosition();
}

// Stops at the first null. The step and firing methods use most of these pointers untested, so a
// craft may be enlisted only after this returns true.
bool LargeCraft::Link(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                      ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                      AuraList* airAuras, Collisions* grid)
{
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
    return m_grid != nullptr;
}

void LargeCraft::Enlist(std::uint16_t index)
{
    m_index = index;
    m_isInitialized = 1;
    m_isActive = 0;
}

bool LargeCraft::BeginStart(std::int32_t kind, std::int32_t kinds, const SpriteImage* image)
{
    // Reset before the checks, so even a refused start wipes the last flight and leaves the craft
    // inactive.
    m_craft = {};
    m_isActive = 0;
    m_craft.kind = kind;
    return m_isInitialized && kind >= 0 && kind < kinds && image;
}

bool LargeCraft::BindSprite(SpriteImage* image)
{
    VideoTimer* timer = m_timer;
    return MovingSprite::Initialize(timer, image, kAltitude, 0.0);
}

void LargeCraft::Place(double x, double y, double speed)
{
    m_craft.posX = x;
    m_craft.posY = y;
    m_craft.speed = speed;
    BaseSprite::SetPlacement(x, y, 0.0);
    // The sprite gets no speed of its own because Advance does the moving.
    MovingSprite::SetSpeed(0.0);
    MovingSprite::SetHeading(0.0);
    BaseSprite::SetFrame(0);
}

void LargeCraft::Arm(const SpriteImage& image, double shields)
{
    m_craft.halfWidth = image.GetHalfWidth();
    m_craft.halfHeight = image.GetHalfHeight();
    m_isActive = 1;
    m_craft.shields = shields;
    m_craft.maxShields = shields;
    // Both ram damages are fixed at the start from full shields. With 100 for the ship and 50 for
    // the craft, a ram costs them 40 and 10.
    m_craft.ramDamageToShip = 0.4 * m_ship->GetMaxShields();
    m_craft.ramDamageToSelf = 0.2 * m_craft.maxShields;
}

bool LargeCraft::BeginStep(double& now, double& dt)
{
    if (!m_isActive)
        return false;
    // Retires a craft whose dying ended in an earlier step. On false, now and dt are left
    // untouched.
    if (m_craft.state == Gone) {
        m_isActive = 0;
        return false;
    }
    now = m_timer->GetCurrentTime();
    dt = m_timer->GetFrameTime();
    return true;
}

bool LargeCraft::Smoke(double now, double interval)
{
    if (!(m_craft.shields < m_craft.maxShields))
        return false;
    // Zero means no smoke clock is running yet. The first damaged step only starts it: seen at
    // 10.00 with an interval of 0.05, the first puff comes at 10.05 or later. A long frame still
    // gives just one puff.
    if (m_craft.lastSmoke == 0.0) {
        m_craft.lastSmoke = now;
        return false;
    }
    if (now < m_craft.lastSmoke + interval)
        return false;
    m_craft.lastSmoke = now;
    m_airParticles->AddSmoke(m_craft.posX, m_craft.posY);
    return true;
}

bool LargeCraft::FadeOut(double now, double dt, double dyingTime)
{
    const bool over = now > m_craft.dyingStart + dyingTime;
    if (over)
        m_craft.state = Gone;
    if (m_craft.speed > 0.0)
        m_craft.speed -= kDyingDeceleration * dt;
    // Stops the braking at zero, as a negative speed would send the wreck backwards.
    if (!(m_craft.speed > 0.0))
        m_craft.speed = 0.0;
    // Runs from 0 to slightly above 1: dying from 10.0 for 0.5 seconds gives 0.5 at 10.25, and the
    // end comes only after 10.5.
    m_craft.fade = (now - m_craft.dyingStart) / dyingTime;
    return over;
}

void LargeCraft::Advance(double heading, double dt)
{
    // Sine drives x and cosine y, so speed 10 at heading 0 for 0.1 seconds adds 1 to y.
    m_craft.posX = WorldGeometry::Fold(m_craft.posX + dt * TrigTable::Sin(heading) * m_craft.speed);
    m_craft.posY = WorldGeometry::Fold(m_craft.posY + dt * TrigTable::Cos(heading) * m_craft.speed);
}

void LargeCraft::Register(std::uint16_t collisionKind)
{
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_craft.halfWidth, m_craft.halfHeight, 0, m_index,
                      collisionKind);
}

bool LargeCraft::InFireWindow() const
{
    // The box is measured across the world's edges, so a ship just over the seam still counts as
    // near.
    return m_ship->GetState() == ShipState::Flying &&
           WorldGeometry::WithinWrappedBox(m_craft.posX, m_craft.posY, m_ship->GetX(), m_ship->GetY(), kFireBox);
}

void LargeCraft::FireGun(double& nextShot, std::int32_t bulletKind, const CraftParameters& p)
{
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(nextShot, InFireWindow(), now, p.minimumInitialBulletTime, p.maximumInitialBulletTime))
        return;
    m_enemyBullets->Fire(bulletKind, m_craft.posX, m_craft.posY);
    WeaponTimer::Reload(nextShot, now, p.minimumReloadBulletTime, p.maximumReloadBulletTime);
}

bool LargeCraft::TakeDamage(double amount)
{
    // Hits on a dying craft are ignored, so true comes back once per flight, for the hit that
    // brings it down. Shields of 10 under hits of 4 go to 6, 2 and -2, and the third returns true;
    // exactly zero is also fatal.
    if (m_craft.state != Flying)
        return false;
    m_craft.shields -= amount;
    if (m_craft.shields <= 0.0) {
        m_craft.state = Dying;
        m_craft.dyingStart = m_timer ? m_timer->GetCurrentTime() : 0.0;
        return true;
    }
    return false;
}

void LargeCraft::HashHead(WorldHash& h) const
{
    // Split from HashCondition so that a derived craft can add its own flight values between the
    // two.
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(m_craft.posX);
    h.Add(m_craft.posY);
    h.Add(m_craft.speed);
}

void LargeCraft::HashCondition(WorldHash& h) const
{
    h.Add(GetShields());
    h.Add(GetMaxShields());
    h.Add(GetDyingStart());
    h.Add(GetLastSmoke());
}
