/*
 * Flies a group of aircraft as one unit: a single reference point has the heading, speed and yaw
 * rate, and the members are updated from it. Start lays out a pattern around that point; each
 * Update then steers, moves the point, updates and recounts the members, and ends by either paying
 * the wipe-out bonus or firing. DamagePlane times the first loss for that bonus and raises a split
 * request, which CheckSplit reports and RemoveMember clears. What belongs to one flight sits in
 * m_flight and is replaced by Start, while the flight mode, chase offset and last split time
 * outlive it.
 */
#include "world/air/EnemyFormation.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "game/WorldHash.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
constexpr double kHalfPi = 1.570796327;

// Keeps every later index into FormationPatterns valid: -3 becomes 0, and a number past the end
// becomes the last pattern.
int ClampPattern(std::int32_t pattern)
{
    if (pattern < 0)
        return 0;
    if (pattern >= kFormationPatternCount)
        return kFormationPatternCount - 1;
    return pattern;
}

// Picks the LevelTable row. A null general or a negative level reads row 0, and a level past the
// table reads its last row.
std::size_t LevelIndex(const General* general)
{
    const int level = general ? general->GetLevel() : 0;
    if (level < 0)
        return 0;
    return static_cast<std::size_t>(level < kLevelCount ? level : kLevelCount - 1);
}
} // namespace

EnemyFormation::EnemyFormation()
{
    Clear();
}

void EnemyFormation::Clear()
{
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_images.fill(nullptr);
    m_airExplosions = nullptr;
    m_debris = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_messages = nullptr;
    m_airParticles = nullptr;
    m_initialized = 0;
    m_active = 0;
    m_flightMode = 0;
    m_flight.pattern = 0;
    m_flight.memberCount = 0;
    m_flight.liveCount = 0;
}

bool EnemyFormation::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                                const std::array<SpriteImage*, EnemyPlane::kKinds>& images,
                                ExplosionList* airExplosions, DebrisList* debris, EnemyBulletList* enemyBullets,
                                EnemyMissileList* enemyMissiles, MessageList* messages, ParticleList* airParticles,
                                Collisions* grid, const FormationParameters* parameters, std::int16_t listIndex)
{
    // Cleared first, so a return at a null collaborator leaves the formation marked as not
    // initialized.
    m_initialized = 0;
    if (!(m_general = general) || !(m_ship = ship) || !(m_timer = timer))
        return false;
    // All images are tested before any is stored, so m_images holds either a full set or only
    // nulls.
    for (SpriteImage* image : images) {
        if (!image) {
            m_images.fill(nullptr);
            return false;
        }
    }
    m_images = images;
    if (!(m_airExplosions = airExplosions) || !(m_debris = debris) || !(m_enemyBullets = enemyBullets) ||
        !(m_enemyMissiles = enemyMissiles) || !(m_messages = messages) || !(m_airParticles = airParticles) ||
        !(m_grid = grid) || !(m_parameters = parameters))
        return false;

    m_initialized = 1;
    m_active = 0;
    m_listIndex = listIndex;
    m_flight.pattern = 0;
    // The mode is drawn here and not in Start, which leaves it as it stands.
    m_flightMode = Random::RandomBelow(kModes);
    m_flight.referenceX = 0.0;
    m_flight.referenceY = 0.0;
    m_flight.altitude = kAltitude;
    m_flight.firstLossTime = 0.0;
    m_lastSplitTime = 0.0;
    m_flight.centreX = m_flight.referenceX;
    m_flight.centreY = m_flight.referenceY;
    m_flight.pattern = ClampPattern(m_flight.pattern);
    // -1 means no leader yet; Update names one when a single member is left.
    m_leadMember = -1;
    BeginPattern();
    for (int i = 0; i < m_flight.memberCount; ++i) {
        if (!InitializeMember(i))
            return false;
        UpdateWeaponMask();
    }
    m_chaseOffsetX = Random::RandomRange(-100.0, 100.0);
    m_chaseOffsetY = Random::RandomRange(-100.0, 100.0);
    // Zero makes the first chase or flee step with a clock above zero draw a new offset.
    m_nextOffsetTime = 0.0;
    return true;
}

// Needs a clamped pattern. The member count must be set before SetupFlight, which works out the
// bonuses from it. Zero in the two firing times means that no shot is scheduled, which ShotDue
// relies on. Every member is switched off, not just those of the new pattern, so that none stays
// alive from a larger pattern flown earlier in this slot.
void EnemyFormation::BeginPattern()
{
    m_flight.memberCount = FormationPatterns[static_cast<std::size_t>(m_flight.pattern)].count;
    m_flight.liveCount = m_flight.memberCount;
    SetupFlight();
    m_flight.nextBulletTime = 0.0;
    m_flight.nextMissileTime = 0.0;
    m_flight.turningBack = 0;
    m_flight.turnBackHeading = 0.0; // a reused slot keeps no turn of its last flight
    m_flight.lastTrailTime = 0.0;
    for (EnemyPlane& member : m_members)
        member.SetActive(false);
}

bool EnemyFormation::InitializeMember(int i)
{
    // One random kind decides the image, shields and hit radius together. The shields come from
    // m_flight, so SetupFlight must have run before this.
    const std::int32_t kind = Random::RandomBelow(EnemyPlane::kKinds);
    const FormationSlot& slot = FormationPatterns[static_cast<std::size_t>(m_flight.pattern)].slots[i];
    const std::size_t k = static_cast<std::size_t>(kind);
    return m_members[static_cast<std::size_t>(i)].Initialize(
        m_general, m_ship, m_timer, m_images[k], m_airExplosions, m_debris, m_airParticles, m_grid, kind,
        m_listIndex, static_cast<std::int16_t>(i), m_flight.memberShields[k], static_cast<double>(slot.gx),
        static_cast<double>(slot.gy), FormationHitRadiusSquared[k], m_flight.altitude);
}

void EnemyFormation::SetupFlight()
{
    const FormationParameters& p = *m_parameters;
    m_flight.minimumVelocity = p.minimumVelocity;
    m_flight.maximumVelocity = p.maximumVelocity;
    m_flight.minimumYawRate = p.minimumYawRate;
    m_flight.maximumYawRate = p.maximumYawRate;
    m_flight.minimumYawRateChange = p.minimumYawRateChange;
    m_flight.maximumYawRateChange = p.maximumYawRateChange;

    // Only formations of three or more earn a bonus. Five members at level 2 give a fast window of
    // 3.75 worth 1000 + 50 = 1050 points, and a slow window of 7.5 worth 300 + 20 = 320. Both
    // windows are counted from the first loss.
    const int n = m_flight.memberCount;
    if (n >= 3) {
        const int level = m_general->GetLevel();
        m_flight.slowBonusWindow = 1.5 * n;
        m_flight.slowBonus = 60 * n + 10 * level;
        m_flight.fastBonusWindow = 0.75 * n;
        m_flight.fastBonus = 200 * n + 25 * level;
    } else {
        m_flight.slowBonusWindow = 0.0;
        m_flight.slowBonus = 0;
        m_flight.fastBonusWindow = 0.0;
        m_flight.fastBonus = 0;
    }
    // Indexed by plane kind: 0 and 1 get the flimsy shields, 2 and 3 the small, 4 the large.
    m_flight.memberShields = {p.flimsyShields, p.flimsyShields, p.smallShields, p.smallShields, p.largeShields};

    m_flight.speed = Random::RandomRange(m_flight.minimumVelocity, m_flight.maximumVelocity);
    // Sign and size are drawn in separate statements because C++ does not fix the order in which
    // the operands of a product are evaluated; joined in one expression, the two draws could swap
    // and change the random sequence.
    const double yawSign = Random::RandomSign();
    const double yaw = Random::RandomRange(m_flight.minimumYawRate, m_flight.maximumYawRate);
    m_flight.yawRate = yawSign * yaw;
    const double targetSign = Random::RandomSign();
    const double target = Random::RandomRange(m_flight.minimumYawRate, m_flight.maximumYawRate);
    m_flight.targetYawRate = targetSign * target;
    m_flight.yawAcceleration = Random::RandomRange(m_flight.minimumYawRateChange, m_flight.maximumYawRateChange);
    // The acceleration must point from the current rate to the target. Going from 0.3 to -0.2 it
    // is made negative, and Steer reads its sign to tell from which side the target is approached.
    if (m_flight.targetYawRate < m_flight.yawRate)
        m_flight.yawAcceleration = -m_flight.yawAcceleration;
    // The radius carries the sign of the yaw rate: speed 100 with a yaw rate of -0.5 gives -200.
    m_flight.turnRadius = m_flight.speed / m_flight.yawRate;
}

bool EnemyFormation::Start(std::int32_t pattern, double x, double y, double heading, double altitude)
{
    // A fresh flight drops the last one's first loss time, split request and boosted limits. This
    // happens before the parameter test, so even a refused start wipes the old flight.
    m_flight = {};
    if (!m_parameters)
        return false;
    m_active = 0;
    m_flight.referenceX = x;
    m_flight.referenceY = y;
    m_flight.centreX = x;
    m_flight.centreY = y;
    m_flight.pattern = ClampPattern(pattern);
    m_flight.heading = heading;
    // The fraction is cut off, so 750.9 becomes 750.
    m_flight.altitude = static_cast<std::int32_t>(altitude);
    BeginPattern();
    // Each member gets one Update at the starting point straight after its set-up, without waiting
    // for the formation's first frame. The weapon mask is rebuilt from nothing on each pass, so
    // the last pass is the one that covers the whole group. A member that fails ends the start
    // with the formation still inactive.
    for (int i = 0; i < m_flight.memberCount; ++i) {
        if (!InitializeMember(i))
            return false;
        m_members[static_cast<std::size_t>(i)].Update(x, y, heading, m_flight.turnRadius, m_flight.speed);
        UpdateWeaponMask();
    }
    m_initialized = 1;
    m_active = 1;
    return true;
}

double EnemyFormation::BearingTo(double x1, double y1, double x2, double y2)
{
    // The differences are taken across the world's wrap from the first point to the second, so a
    // target just over the edge is approached directly and not the long way round.
    const double dx = WorldGeometry::WrappedDeltaX(x1, x2);
    const double dy = WorldGeometry::WrappedDeltaY(y1, y2);
    return WorldGeometry::DirectionOf(dy, dx);
}

double EnemyFormation::BearingError(double heading, double x1, double y1, double x2, double y2)
{
    // The result is the signed turn needed, within half a turn either way. Heading 6.0 and bearing
    // 0.2 give -5.8, which folds to about 0.48: a small turn through zero instead of nearly a full
    // one.
    double e = BearingTo(x1, y1, x2, y2) - heading;
    // Only a finite angle folds: the loops would never end on infinity.
    if (!std::isfinite(e))
        return 0.0;
    while (e > kPi)
        e -= kTwoPi;
    while (e < -kPi)
        e += kTwoPi;
    return e;
}

void EnemyFormation::DrawChaseOffset(double now)
{
    // Chase and Flee share this offset. It shifts the point they steer by up to 100 on each axis
    // from the ship and is held for 2 to 5 before the next draw, so the formation does not react
    // to the ship's exact position.
    if (now > m_nextOffsetTime) {
        m_chaseOffsetX = Random::RandomRange(-100.0, 100.0);
        m_chaseOffsetY = Random::RandomRange(-100.0, 100.0);
        const double wait = Random::RandomRange(2.0, 5.0);
        m_nextOffsetTime = now + wait;
    }
}

void EnemyFormation::SteerBy(double error, double dt)
{
    // The wanted yaw rate grows with the error up to a quarter turn: an error of pi/4 asks for
    // half the maximum, pi/2 or more for all of it.
    double target = error * m_flight.maximumYawRate / kHalfPi;
    if (target > m_flight.maximumYawRate)
        target = m_flight.maximumYawRate;
    else if (target < -m_flight.maximumYawRate)
        target = -m_flight.maximumYawRate;
    m_flight.targetYawRate = target;
    // The actual rate moves towards the target by at most one frame's change, so turns build up
    // gradually. It is not snapped to the target, and so hovers within about a step of it.
    if (m_flight.targetYawRate > m_flight.yawRate)
        m_flight.yawRate += dt * m_flight.maximumYawRateChange;
    else
        m_flight.yawRate -= dt * m_flight.maximumYawRateChange;
}

void EnemyFormation::Steer(double now, double dt)
{
    // A turn back overrides every flight mode. The yaw rate set by BoostAfterSplit is left
    // untouched, so the formation keeps turning until its heading is within the tolerance of the
    // stored one; the mode takes over again on the frame after that. Trails are spaced by
    // kTrailInterval, not laid on each frame.
    if (m_flight.turningBack) {
        if (WorldGeometry::AngleDifference(m_flight.heading, m_flight.turnBackHeading) >= kTurnBackTolerance) {
            if (now > m_flight.lastTrailTime + kTrailInterval) {
                m_airParticles->AddTurnTrail(m_flight.referenceX, m_flight.referenceY, 0.0);
                m_flight.lastTrailTime = now;
            }
        } else {
            m_flight.turningBack = 0;
        }
        return;
    }
    switch (m_flightMode) {
    case Wander: {
        // Which side counts as past the target depends on the acceleration's sign. Falling from
        // 0.4 towards -0.2, the rate has arrived once it is below -0.2. A new target and a
        // matching acceleration are then drawn, so the path keeps bending.
        const bool reached = (m_flight.yawAcceleration >= 0.0 && m_flight.yawRate >= m_flight.targetYawRate) ||
                             (m_flight.yawAcceleration < 0.0 && m_flight.yawRate < m_flight.targetYawRate);
        if (reached) {
            const double sign = Random::RandomSign();
            const double rate = Random::RandomRange(m_flight.minimumYawRate, m_flight.maximumYawRate);
            m_flight.targetYawRate = sign * rate;
            m_flight.yawAcceleration = Random::RandomRange(m_flight.minimumYawRateChange,
                                                           m_flight.maximumYawRateChange);
            if (m_flight.targetYawRate < m_flight.yawRate)
                m_flight.yawAcceleration = -m_flight.yawAcceleration;
        }
        m_flight.yawRate += dt * m_flight.yawAcceleration;
        break;
    }
    case Chase:
        DrawChaseOffset(now);
        SteerBy(BearingError(m_flight.heading, m_flight.referenceX, m_flight.referenceY,
                             m_ship->GetX() + m_chaseOffsetX,
                             m_ship->GetY() + m_chaseOffsetY),
                dt);
        break;
    case Flee:
        // The points are passed in the opposite order to Chase: the bearing runs from the ship to
        // the formation, so steering along it leads away.
        DrawChaseOffset(now);
        SteerBy(BearingError(m_flight.heading, m_ship->GetX() + m_chaseOffsetX, m_ship->GetY() + m_chaseOffsetY,
                             m_flight.referenceX, m_flight.referenceY),
                dt);
        break;
    // Only the two headings are compared, so position and distance to the ship play no part.
    case Escort:
        SteerBy(WorldGeometry::SignedAngleDifference(m_ship->GetHeading(), m_flight.heading), dt);
        break;
    // Adding a quarter turn moves the point of balance: the error is zero when the ship lies a
    // quarter turn to one side, so the formation flies around it. At heading 0 that side is
    // towards negative x.
    default:
        SteerBy(BearingError(m_flight.heading, m_flight.referenceX, m_flight.referenceY, m_ship->GetX(),
                             m_ship->GetY()) + kHalfPi,
                dt);
        break;
    }
}

void EnemyFormation::Update()
{
    if (!m_active)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    Steer(now, dt);

    // Heading is kept in [0, 2 pi) by a single correction, which is enough while one frame turns
    // less than a full circle.
    m_flight.heading += dt * m_flight.yawRate;
    if (m_flight.heading >= kTwoPi)
        m_flight.heading -= kTwoPi;
    else if (m_flight.heading < 0.0)
        m_flight.heading += kTwoPi;
    // Sine drives x and cosine y, so heading 0 points along positive y and pi/2 along positive x.
    // The heading is turned first, so the step already follows this frame's steering.
    m_flight.referenceX += dt * TrigTable::Sin(m_flight.heading) * m_flight.speed;
    m_flight.referenceY += dt * TrigTable::Cos(m_flight.heading) * m_flight.speed;
    m_flight.turnRadius = m_flight.speed / m_flight.yawRate;
    m_flight.referenceX = WorldGeometry::Fold(m_flight.referenceX);
    m_flight.referenceY = WorldGeometry::Fold(m_flight.referenceY);

    // Activity is decided anew each frame: it returns to 1 only if some member is still alive
    // after its own update. Dying members count as alive here, so the formation lasts until they
    // are gone.
    m_active = 0;
    m_flight.liveCount = 0;
    int lastLive = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int i = 0; i < m_flight.memberCount; ++i) {
        EnemyPlane& member = m_members[static_cast<std::size_t>(i)];
        member.Update(m_flight.referenceX, m_flight.referenceY, m_flight.heading, m_flight.turnRadius, m_flight.speed);
        if (member.IsAlive()) {
            m_active = 1;
            ++m_flight.liveCount;
            lastLive = i;
            // Offsets from the reference point across the wrap, so members on
            // both sides of the world's edge still average to a point among them.
            sumX += WorldGeometry::WrappedDeltaX(m_flight.referenceX, member.GetX());
            sumY += WorldGeometry::WrappedDeltaY(m_flight.referenceY, member.GetY());
        }
    }
    if (m_flight.liveCount > 0) {
        // The mean offset is added back to the reference point. Two members at +30 and -10 put the
        // centre 10 beyond it, and folding brings the sum back into the world.
        m_flight.centreX = WorldGeometry::Fold(m_flight.referenceX + sumX / m_flight.liveCount);
        m_flight.centreY = WorldGeometry::Fold(m_flight.referenceY + sumY / m_flight.liveCount);
    } else {
        m_flight.centreX = 0.0;
        m_flight.centreY = 0.0;
    }
    // With two or more alive the leader is left as it was.
    if (m_flight.liveCount == 1)
        m_leadMember = lastLive;
    else if (m_flight.liveCount == 0)
        m_leadMember = 0;

    // An inactive formation returns at the top of Update, so this is reached only on the frame in
    // which the last member disappears.
    if (!m_active)
        PayWipeOutBonus(now);
    if (m_active) {
        FireBullets();
        FireMissiles();
    }
}

void EnemyFormation::PayWipeOutBonus(double now)
{
    // Formations of one or two members have both bonuses at zero and leave here without a message.
    if (m_flight.slowBonus <= 0 && m_flight.fastBonus <= 0)
        return;
    // The fast window lies inside the slow one, so it must be tested first. With four members at
    // level 0 and the first loss at 10, being wiped out by 13 pays 800, by 16 pays 240, and later
    // nothing.
    if (now <= m_flight.firstLossTime + m_flight.fastBonusWindow) {
        m_general->AddScore(m_flight.fastBonus);
        m_messages->StartPointsMessage(m_flight.referenceX, m_flight.referenceY, m_flight.fastBonus);
        m_flight.fastBonus = 0;
    } else if (now <= m_flight.firstLossTime + m_flight.slowBonusWindow) {
        m_general->AddScore(m_flight.slowBonus);
        m_messages->StartPointsMessage(m_flight.referenceX, m_flight.referenceY, m_flight.slowBonus);
        m_flight.slowBonus = 0;
    }
}

bool EnemyFormation::ShotDue(double& nextTime, double initialMin, double initialMax, int& shooter)
{
    const double now = m_timer->GetCurrentTime();
    // Shared by both weapons, each with its own nextTime. Leaving the range, or a ship that is not
    // flying, resets the timer to zero, so the initial delay has to run again before the next
    // shot.
    if (!WorldGeometry::WithinWrappedBox(m_flight.referenceX, m_flight.referenceY, m_ship->GetX(), m_ship->GetY(),
                                         kFireRange) ||
        m_ship->GetState() != ShipState::Flying) {
        nextTime = 0.0;
        return false;
    }
    // The first frame in range only schedules. Entering at 50 with a drawn wait of 2 sets 52, and
    // the first frame at or after 52 reports a shot due. The caller must then move nextTime on, or
    // the shot stays due on every frame.
    if (nextTime == 0.0) {
        const double wait = Random::RandomRange(initialMin, initialMax);
        nextTime = now + wait;
        return false;
    }
    if (now < nextTime)
        return false;
    // Listing the flying members first gives each the same chance with a single draw and keeps
    // dying ones from shooting.
    std::array<int, kMaxMembers> flying{};
    std::int16_t count = 0;
    for (int i = 0; i < m_flight.memberCount; ++i)
        if (FlyingMember(static_cast<std::int16_t>(i)))
            flying[static_cast<std::size_t>(count++)] = i;
    if (count == 0) {
        // Only dying members are left: they vanish with the formation, unpaid.
        m_active = 0;
        return false;
    }
    // The empty case has already returned, so the range passed to the draw is at least one.
    shooter = flying[static_cast<std::size_t>(Random::RandomBelow(count))];
    return true;
}

void EnemyFormation::FireBullets()
{
    const FormationParameters& p = *m_parameters;
    int shooter = 0;
    if (!ShotDue(m_flight.nextBulletTime, p.minimumInitialBulletTime, p.maximumInitialBulletTime, shooter))
        return;
    const EnemyPlane& member = m_members[static_cast<std::size_t>(shooter)];
    const double x = member.GetX();
    const double y = member.GetY();
    // An aimed bullet; the muzzle flashes only when the pool gave one.
    if (m_enemyBullets->Fire(0, x, y))
        m_airExplosions->SpawnExplosion(0, x, y, 0.0);
    // The reload is drawn even when the pool refused the bullet, so a full pool costs the
    // formation a whole wait and not a retry on the next frame.
    const double reload = Random::RandomRange(p.minimumReloadBulletTime, p.maximumReloadBulletTime);
    m_flight.nextBulletTime = m_timer->GetCurrentTime() + reload;
}

void EnemyFormation::FireMissiles()
{
    const FormationParameters& p = *m_parameters;
    int shooter = 0;
    if (!ShotDue(m_flight.nextMissileTime, p.minimumInitialMissileTime, p.maximumInitialMissileTime, shooter))
        return;
    const EnemyPlane& member = m_members[static_cast<std::size_t>(shooter)];
    const double x = member.GetX();
    const double y = member.GetY();
    // Unlike the bullet, the missile is given the shooter's own heading. Smoke and flash appear
    // only if one was launched.
    if (m_enemyMissiles->Fire(x, y, member.GetHeading())) {
        m_airParticles->SpawnParticles(8, 10, x, y, 0.0, 0.0, 0.0, 0.0);
        m_airExplosions->SpawnExplosion(0, x, y, 0.0);
    }
    // As with bullets, a refused launch still waits out a full reload.
    const double reload = Random::RandomRange(p.minimumReloadMissileTime, p.maximumReloadMissileTime);
    m_flight.nextMissileTime = m_timer->GetCurrentTime() + reload;
}

void EnemyFormation::Draw()
{
    if (!m_active)
        return;
    // The test is for alive, not flying, so dying members remain visible until they are gone.
    for (int i = 0; i < m_flight.memberCount; ++i)
        if (m_members[static_cast<std::size_t>(i)].IsAlive())
            m_members[static_cast<std::size_t>(i)].Draw();
}

void EnemyFormation::DrawShadow()
{
    if (!m_active)
        return;
    for (int i = 0; i < m_flight.memberCount; ++i)
        if (m_members[static_cast<std::size_t>(i)].IsAlive())
            m_members[static_cast<std::size_t>(i)].DrawShadow();
}

void EnemyFormation::UpdateWeaponMask()
{
    const LevelRecord& level = LevelTable[LevelIndex(m_general)];
    // Bit 1 stands for weapon 0 and bit 2 for weapon 1; other weapon values set nothing. Members
    // with weapons 1, 1, 0 take the mask through 2, 2 and 3, where the loop stops because no
    // further member could add to it. The mask reflects the kinds at the time of the call and
    // holds until the next one.
    m_flight.weaponMask = 0;
    for (int i = 0; i < m_flight.memberCount && m_flight.weaponMask != 3; ++i) {
        const EnemyPlane& member = m_members[static_cast<std::size_t>(i)];
        if (!member.IsAlive())
            continue;
        const std::int32_t weapon = level.aircraft[static_cast<std::size_t>(member.GetKind())].weapon;
        if (weapon == 0)
            m_flight.weaponMask |= 1;
        else if (weapon == 1)
            m_flight.weaponMask |= 2;
    }
}

// ---- member accessors ----

const EnemyPlane* EnemyFormation::FlyingMember(std::int16_t i) const
{
    // Null covers a bad index as well as a dead or dying member, so callers need one test only.
    // The pointer refers to the formation's own array and must not be freed.
    if (!ValidMember(i))
        return nullptr;
    const EnemyPlane& member = m_members[static_cast<std::size_t>(i)];
    return member.IsAlive() && member.GetState() == EnemyPlane::Flying ? &member : nullptr;
}

bool EnemyFormation::IsPlaneAlive(std::int16_t i) const
{
    return ValidMember(i) && m_members[static_cast<std::size_t>(i)].IsAlive();
}

std::int32_t EnemyFormation::GetMemberState(std::int16_t i) const
{
    // An index outside the formation reads as Gone, the same as a member that has vanished.
    return ValidMember(i) ? m_members[static_cast<std::size_t>(i)].GetState() : EnemyPlane::Gone;
}

bool EnemyFormation::GetPlanePosition(std::int16_t i, double& x, double& y) const
{
    const EnemyPlane* member = FlyingMember(i);
    if (!member)
        return false;
    x = member->GetX();
    y = member->GetY();
    return true;
}

bool EnemyFormation::GetLivePlanePosition(std::int16_t i, double& x, double& y) const
{
    // Also answers for a dying member, which GetPlanePosition refuses.
    if (!IsPlaneAlive(i))
        return false;
    const EnemyPlane& member = m_members[static_cast<std::size_t>(i)];
    x = member.GetX();
    y = member.GetY();
    return true;
}

bool EnemyFormation::GetMemberHeading(std::int16_t i, double& heading) const
{
    const EnemyPlane* member = FlyingMember(i);
    if (!member)
        return false;
    heading = member->GetHeading();
    return true;
}

double EnemyFormation::GetPlaneBoxSize(std::int16_t i) const
{
    return ReadMember(i, &EnemyPlane::GetImageHalfWidth, 0.0);
}

double EnemyFormation::GetPlaneHitRadiusSquared(std::int16_t i) const
{
    return ReadMember(i, &EnemyPlane::GetHitRadiusSquared, 0.0);
}

std::int32_t EnemyFormation::GetPlaneKind(std::int16_t i) const
{
    return ReadMember(i, &EnemyPlane::GetKind, 0);
}

std::int16_t EnemyFormation::GetPlaneDebrisKind(std::int16_t i) const
{
    if (!ValidMember(i))
        return 0;
    // Debris depends on the level as well as the kind, so the same kind of plane can break up
    // differently on another level.
    const LevelRecord& level = LevelTable[LevelIndex(m_general)];
    const std::size_t kind = static_cast<std::size_t>(m_members[static_cast<std::size_t>(i)].GetKind());
    return static_cast<std::int16_t>(level.aircraft[kind].debris);
}

double EnemyFormation::GetPlaneRamDamageToShip(std::int16_t i) const
{
    return ReadMember(i, &EnemyPlane::GetRamDamageToShip, 0.0);
}

double EnemyFormation::GetPlaneRamDamageToPlane(std::int16_t i) const
{
    return ReadMember(i, &EnemyPlane::GetRamDamageToPlane, 0.0);
}

bool EnemyFormation::DamagePlane(std::int16_t i, double amount)
{
    if (!ValidMember(i) || !m_timer)
        return false;
    const double now = m_timer->GetCurrentTime();
    // Any hit on a valid member may request a split, whether or not it destroys the plane,
    // provided more than kSplitInterval has passed since the last one.
    if (now > m_lastSplitTime + kSplitInterval)
        m_flight.splitFlag = 1;
    if (!m_members[static_cast<std::size_t>(i)].TakeDamage(amount))
        return false;
    // Zero means no loss so far. Only the first loss is stored, since both bonus windows run from
    // it; later ones must not extend them.
    if (m_flight.firstLossTime == 0.0)
        m_flight.firstLossTime = now;
    return true;
}

// ---- the split ----

bool EnemyFormation::CheckSplit()
{
    // This is more than a query: with fewer than two alive there is nothing to divide, so the
    // request is dropped for good. The count is the one taken by the last Update.
    if (m_flight.liveCount < 2)
        m_flight.splitFlag = 0;
    return m_flight.splitFlag != 0;
}

std::int16_t EnemyFormation::PickRandomLiveMember()
{
    if (!m_active)
        return -1;
    // Draws until it hits a flying member, which gives each of them an equal chance. The limit
    // ends the search when none is flying. With one in five flying, all 101 tries miss less than
    // once in a billion, but the caller must still handle -1.
    for (int attempt = 0; attempt < 101; ++attempt) {
        const std::int16_t i = Random::RandomBelow(static_cast<std::int16_t>(m_flight.memberCount));
        if (FlyingMember(i))
            return i;
    }
    return -1;
}

bool EnemyFormation::SetMemberKind(std::int16_t i, std::int32_t kind)
{
    // Both arguments are checked before anything changes, since the kind also indexes m_images.
    // Kind and image are then replaced together so that they stay matched.
    if (!ValidMember(i) || kind < 0 || kind >= EnemyPlane::kKinds)
        return false;
    EnemyPlane& member = m_members[static_cast<std::size_t>(i)];
    member.SetKind(kind);
    member.SetImage(m_images[static_cast<std::size_t>(kind)]);
    return true;
}

void EnemyFormation::BoostAfterSplit()
{
    // a scales the velocity limits and b the yaw limits. These defaults serve the wandering mode,
    // whose current speed is left alone; the other modes raise the speed by the same factor as its
    // limits. Repeated boosts multiply, until the next Start reads the plain limits again.
    double a = 0.75;
    double b = 2.0;
    switch (m_flightMode) {
    case Chase:
    case Flee:
        a = 1.5;
        b = 3.0;
        m_flight.speed *= 1.5;
        break;
    case Escort:
        a = 1.25;
        b = 2.5;
        m_flight.speed *= 1.25;
        break;
    case Circle:
        a = 1.5;
        b = 3.5;
        m_flight.speed *= 1.5;
        break;
    default:
        break;
    }
    m_flight.minimumVelocity *= a;
    m_flight.maximumVelocity *= a;
    m_flight.minimumYawRate *= b;
    m_flight.maximumYawRate *= b;
    m_flight.minimumYawRateChange *= b;
    m_flight.maximumYawRateChange *= b;
    const double sign = Random::RandomSign();
    // Uses the limit just raised, so the order matters. A chasing formation with a maximum of 0.5
    // goes to 1.5 and turns at 3.0 to a random side, covering the half turn in a little over 1.
    // Steer does not hold this rate to the maximum while turning back.
    m_flight.yawRate = 2.0 * sign * m_flight.maximumYawRate;
    m_flight.turningBack = 1;
    // The opposite course, folded once: heading 4.0 gives 7.14, stored as about 0.86.
    m_flight.turnBackHeading = m_flight.heading + kPi;
    if (m_flight.turnBackHeading >= kTwoPi)
        m_flight.turnBackHeading -= kTwoPi;
    m_flight.lastTrailTime = 0.0;
    m_chaseOffsetX = Random::RandomRange(-100.0, 100.0);
    m_chaseOffsetY = Random::RandomRange(-100.0, 100.0);
    // Lets the next chase or flee step replace the offset at once instead of waiting out the old
    // time.
    m_nextOffsetTime = 0.0;
}

void EnemyFormation::RemoveMember(std::int16_t i)
{
    if (!ValidMember(i))
        return;
    // Stamping the time holds off new split requests for kSplitInterval. DeactivateMember on its
    // own switches a member off without touching the request or the time. The live count follows
    // at the next Update.
    m_lastSplitTime = m_timer ? m_timer->GetCurrentTime() : m_lastSplitTime;
    m_flight.splitFlag = 0;
    DeactivateMember(i);
}

void EnemyFormation::DeactivateMember(std::int16_t i)
{
    if (ValidMember(i))
        m_members[static_cast<std::size_t>(i)].SetActive(false);
}

void EnemyFormation::SetHeadingAndYawRate(double heading, double yawRate)
{
    // The heading is stored as given, and Update corrects by one turn at most, so pass a value in
    // [0, 2 pi). The radius is derived again to agree with the new yaw rate.
    m_flight.heading = heading;
    m_flight.yawRate = yawRate;
    m_flight.turnRadius = m_flight.speed / m_flight.yawRate;
}

void EnemyFormation::HashInto(WorldHash& h) const
{
    // Only simulation values are added. The collaborator pointers stay out because addresses
    // differ between runs, which would make equal worlds hash differently.
    h.Add(static_cast<std::int64_t>(GetFlightMode()));
    h.Add(static_cast<std::int64_t>(GetPattern()));
    h.Add(static_cast<std::int64_t>(GetPlaneCount()));
    h.Add(static_cast<std::int64_t>(GetLiveCount()));
    h.Add(static_cast<std::int64_t>(GetLeadMember()));
    h.Add(static_cast<std::int64_t>(GetWeaponMask()));
    h.Add(static_cast<std::int64_t>(IsTurningBack()));
    h.Add(static_cast<std::int64_t>(IsSplitRequested()));
    h.Add(static_cast<std::int64_t>(GetSlowBonus()));
    h.Add(static_cast<std::int64_t>(GetFastBonus()));
    for (double v : {GetReferenceX(), GetReferenceY(), GetX(), GetY(), GetSpeed(), GetHeading(), GetYawRate(),
                     GetTargetYawRate(), GetYawAcceleration(), GetTurnBackHeading(), GetLastTrailTime(),
                     GetNextBulletTime(), GetNextMissileTime(), GetFirstLossTime(), GetLastSplitTime(),
                     GetMinimumVelocity(), GetMaximumVelocity(), GetMinimumYawRate(), GetMaximumYawRate(),
                     GetMinimumYawRateChange(), GetMaximumYawRateChange(), GetChaseOffsetX(), GetChaseOffsetY(),
                     GetNextOffsetTime()})
        h.Add(v);
    // Slots beyond the plane count are skipped, so leftovers of an earlier, larger pattern do not
    // affect the hash.
    for (int i = 0; i < GetPlaneCount(); ++i)
        GetMember(i).HashInto(h);
}
