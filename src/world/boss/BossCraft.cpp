/*
 * Carries a boss's hull from linking and tuning through launch, flight and dying to its drawing
 * and hashing; Boss calls these steps in its own order. The position, heading and state live in
 * m_hull, and the sprite receives a copy through CopyToSprite, so a change to the hull shows only
 * after that copy. A step begins with BeginStep, which refreshes the sine and cosine, goes on with
 * Cruise or FadeOut, and ends its movement with Settle.
 */
#include "world/boss/BossCraft.h"

#include "game/BossLayouts.h"
#include "game/General.h"
#include "game/WorldHash.h"
#include "platform/CLogFile.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/effects/MessageList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

namespace {
constexpr double kTurn = 6.283185307;
constexpr double kSightingMargin = 240.0;
} // namespace

// True for a null pointer, after logging its name, so that callers can return at once.
bool BossCraft::Missing(const void* p, const char* name, const char* craft)
{
    if (p)
        return false;
    ZX_LOGF("%s was NULL so %s initialization failed!", name, craft);
    return true;
}

// Replacing the whole hull also drops the started flag, the steering and the hit circles of the
// last flight.
void BossCraft::ResetHull()
{
    m_initialized = 0;
    m_hull = {};
    m_ship = nullptr;
    m_timer = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_debris = nullptr;
    m_airParticles = nullptr;
    m_airAuras = nullptr;
    m_collisions = nullptr;
    m_projectiles = nullptr;
    m_messages = nullptr;
    m_sounds = nullptr;
    SetX(0.0);
    SetY(0.0);
}

// The timer is only checked here, not stored; Boss::Initialize hands it on to
// MovingSprite::Initialize later.
bool BossCraft::LinkFrame(General* general, PlayerShip* ship, VideoTimer* timer, const char* craft)
{
    if (Missing(general, "newGeneral", craft))
        return false;
    m_general = general;
    if (Missing(ship, "newShip", craft))
        return false;
    m_ship = ship;
    return !Missing(timer, "newVideoTimer", craft);
}

// Stores each pointer as soon as it has passed, so after a failure the ones before the null are
// already set.
bool BossCraft::LinkLists(EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, ExplosionList* explosions,
                          DebrisList* debris, ParticleList* particles, AuraList* auras, Collisions* collisions,
                          BossProjectileList* projectiles, MessageList* messages, std::uint16_t soundList,
                          SoundEffects* sounds, const char* craft)
{
    if (Missing(enemyBullets, "newEnemyBulletList", craft))
        return false;
    m_enemyBullets = enemyBullets;
    if (Missing(enemyMissiles, "newEnemyMissileList", craft))
        return false;
    m_enemyMissiles = enemyMissiles;
    if (Missing(explosions, "newExplosionList", craft))
        return false;
    m_airExplosions = explosions;
    if (Missing(debris, "newDebrisList", craft))
        return false;
    m_debris = debris;
    if (Missing(particles, "newParticleList", craft))
        return false;
    m_airParticles = particles;
    if (Missing(auras, "newAuraList", craft))
        return false;
    m_airAuras = auras;
    if (Missing(collisions, "newCollisions", craft))
        return false;
    m_collisions = collisions;
    if (Missing(projectiles, "newBossProjectileList", craft))
        return false;
    m_projectiles = projectiles;
    if (Missing(messages, "newMessageList", craft))
        return false;
    m_messages = messages;
    if (Missing(sounds, "newMainSoundList", craft))
        return false;
    m_sounds = sounds;
    m_soundList = soundList;
    return true;
}

// Expects m_general to be linked. Shields and maximum shields both take the level's value, which
// leaves the hull undamaged.
void BossCraft::ReadParameters(const ParameterIds& ids)
{
    m_minimumVelocity = m_general->GetParameter(ids.minimumVelocity);
    m_maximumVelocity = m_general->GetParameter(ids.maximumVelocity);
    m_timing.minimumInitial = m_general->GetParameter(ids.minimumInitialBulletTime);
    m_timing.maximumInitial = m_general->GetParameter(ids.maximumInitialBulletTime);
    m_timing.minimumReload = m_general->GetParameter(ids.minimumReloadBulletTime);
    m_timing.maximumReload = m_general->GetParameter(ids.maximumReloadBulletTime);
    m_hull.shields = m_general->GetParameter(ids.shields);
    m_hull.maxShields = m_hull.shields;
}

// Sets sine and cosine along with the heading, so HullCircle gives the right places even before
// the next BeginStep.
void BossCraft::Place(double x, double y, double heading)
{
    m_hull.posX = x;
    m_hull.posY = y;
    m_hull.heading = heading;
    m_hull.sinH = TrigTable::Sin(heading);
    m_hull.cosH = TrigTable::Cos(heading);
    CopyToSprite();
}

void BossCraft::CopyToSprite()
{
    SetX(m_hull.posX);
    SetY(m_hull.posY);
    SetAngle(m_hull.heading);
}

// Two shared draws, speed and then heading. Only the hull changes here: the sprite follows in
// Announce, and the sine and cosine in the first BeginStep.
void BossCraft::Launch()
{
    m_hull.active = 1;
    m_hull.state = Alive;
    m_hull.posX = CraftSteering::FarCorner(m_ship->GetX());
    m_hull.posY = CraftSteering::FarCorner(m_ship->GetY());
    m_hull.speed = Random::RandomRange(m_minimumVelocity, m_maximumVelocity);
    m_hull.heading = Random::RandomRange(0.0, kTurn);
    m_hull.steering.Reset();
    m_hull.rangeSquared = kRangeSquared;
    m_hull.playerInRange = 0;
    m_hull.rangeAlertShown = 0;
}

void BossCraft::Announce(int message)
{
    // The message gets the aircraft's place and its heading plus a quarter turn.
    m_messages->StartTextMessage(message, m_ship->GetX(), m_ship->GetY(), m_ship->GetHeading() + 1.570796327);
    CopyToSprite();
    m_hull.started = 1;
}

// When it returns false, now and dt are left untouched, so the caller must stop there.
bool BossCraft::BeginStep(double& now, double& dt)
{
    if (!m_initialized || !m_hull.active)
        return false;
    now = m_timer->GetCurrentTime();
    dt = m_timer->GetFrameTime();
    m_hull.sinH = TrigTable::Sin(m_hull.heading);
    m_hull.cosH = TrigTable::Cos(m_hull.heading);
    return true;
}

// Headings count from the y axis, hence sine for x and cosine for y: at a quarter turn, a speed of
// 100 and a dt of 0.02 move the hull by 2 along x. It moves first and turns afterwards, so the
// move matches the sine and cosine taken in BeginStep.
void BossCraft::Cruise(double dt, double targetLow, double targetHigh, double accelerationLow,
                       double accelerationHigh)
{
    m_hull.posX += dt * m_hull.speed * m_hull.sinH;
    m_hull.posY += dt * m_hull.speed * m_hull.cosH;
    m_hull.heading =
        m_hull.steering.Step(dt, m_hull.heading, targetLow, targetHigh, accelerationLow, accelerationHigh);
}

// Keeps the last heading and scales the movement by the dying factor; the stored speed stays as it
// was. When the dying time is over the hull turns inactive, and from then on BeginStep and
// DrawHull refuse it.
void BossCraft::FadeOut(double now, double dt)
{
    if (now >= m_hull.deathTime + kDyingTime) {
        m_hull.state = Gone;
        m_hull.active = 0;
    } else {
        const double f = CraftSteering::DyingFactor(now - m_hull.deathTime, kDyingTime);
        m_hull.posX += dt * f * m_hull.speed * m_hull.sinH;
        m_hull.posY += dt * f * m_hull.speed * m_hull.cosH;
    }
    // The share of the dying time that has passed: 0 at the hit, 0.5 halfway.
    m_hull.fade = (now - m_hull.deathTime) / kDyingTime;
}

// Must run after the movement and before GetX or GetY is read, as those return the sprite's copy.
void BossCraft::Settle()
{
    m_hull.posX = WorldGeometry::Fold(m_hull.posX);
    m_hull.posY = WorldGeometry::Fold(m_hull.posY);
    CopyToSprite();
}

// Compares squared distances across the world's wrapped edges, which spares a root. The test for
// hit circles also protects the remainder taken in Boss::ThrowProjectile.
bool BossCraft::IsShipInRange(double shipX, double shipY) const
{
    return WorldGeometry::WrappedDistanceSquared(m_hull.posX, m_hull.posY, shipX, shipY) <= m_hull.rangeSquared &&
           m_ship->GetState() == ShipState::Flying && m_hull.hitCircleCount > 0;
}

// Latches the first sighting: once set, the flag is not cleared here when the aircraft leaves,
// only by a new launch or a reset. With an image 400 wide, m_halfWidth is 200 and the box reaches
// 0.5 * 200 + 240 = 340.
void BossCraft::WatchFor(double shipX, double shipY)
{
    if (!m_hull.playerInRange &&
        WorldGeometry::WithinWrappedBox(m_hull.posX, m_hull.posY, shipX, shipY, 0.5 * m_halfWidth + kSightingMargin)) {
        m_hull.playerInRange = 1;
        m_hull.rangeAlertShown = 0;
    }
}

// For a bad index, or before the circles are set, it returns false and leaves the outputs
// untouched.
bool BossCraft::HullCircle(std::int16_t i, double& x, double& y, double& r, double& r2) const
{
    if (i < 0 || i >= m_hull.hitCircleCount || !m_hull.hitCircles)
        return false;
    const HitCircle& c = m_hull.hitCircles[i];
    // Turns the circle's offset by the heading. At a quarter turn (sine 1, cosine 0) an offset of
    // (0, 50) lands 50 along x, and (30, 0) lands 30 down y. The result is not folded, so it can
    // lie beyond the world's edge.
    x = m_hull.posX + c.x * m_hull.cosH + c.y * m_hull.sinH;
    y = m_hull.posY - c.x * m_hull.sinH + c.y * m_hull.cosH;
    r = c.r;
    r2 = c.r2;
    return true;
}

// Does not look at the state, so the caller must keep hits off a hull that is already dying.
// Shields of exactly 0 count as shot down, and a heavy hit leaves them negative.
bool BossCraft::Wear(double amount)
{
    m_hull.shields -= amount;
    if (m_hull.shields <= 0.0) {
        m_hull.state = Dying;
        m_hull.deathTime = m_timer->GetCurrentTime();
        return true;
    }
    return false;
}

// Starts the dying without touching the shields. With no timer linked the death time becomes 0.
void BossCraft::Kill()
{
    m_hull.state = Dying;
    m_hull.deathTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
}

// The result tells the caller whether the hull is in play, so Boss::Draw leaves out the turrets
// together with it.
bool BossCraft::DrawHull()
{
    if (!m_initialized || !m_hull.active)
        return false;
    if (m_hull.state == Dying)
        DrawEffect(10, m_hull.fade);
    else
        BaseSprite::Draw();
    return true;
}

void BossCraft::DrawHullShadow()
{
    if (m_initialized && m_hull.active)
        BaseSprite::DrawShadow();
}

void BossCraft::HashHead(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(static_cast<std::int64_t>(IsActive()));
    h.Add(static_cast<std::int64_t>(IsStarted()));
}

// Sine and cosine are added beside the heading because they lag behind it by the last step's turn
// and so cannot be derived from it.
void BossCraft::HashMotion(WorldHash& h) const
{
    h.Add(m_hull.posX);
    h.Add(m_hull.posY);
    h.Add(GetHeading());
    h.Add(GetHeadingSine());
    h.Add(GetHeadingCosine());
    h.Add(m_hull.speed);
    m_hull.steering.HashInto(h);
    h.Add(GetShields());
    h.Add(GetDeathTime());
}
