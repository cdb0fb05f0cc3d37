/*
 * Fills a level's sea with boats and steers them clear of what is near. Initialize binds the boats
 * and reads the level's tables, StartBoats places the boats in slots from 0 up in kind order, and
 * Update runs each pass. In a pass each active boat gets a command from SteeringFor, built from
 * the repulsion of its surroundings, and is updated with it at once. The total and armed count
 * come from the tables and are rewritten by Update, so ReadLevelParameters has to run before
 * StartBoats.
 */
#include "world/surface/BoatList.h"

#include "game/GameTables.h"
#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"
#include "world/surface/SeaInstallationList.h"

#include <cmath>
#include <cstddef>

namespace {
// Indexed by boat kind: ReadLevelParameters counts entries 0 to 2 as armed and leaves out the
// fourth, as Update leaves out Boat::kSail.
constexpr IntParam kCountTables[Boat::kKinds] = {IntParam::BoatsNumberSmallBoats, IntParam::BoatsNumberMediumBoats,
                                                 IntParam::BoatsNumberLargeBoats, IntParam::BoatsNumberSailBoats};
constexpr RealParam kShieldTables[Boat::kKinds] = {
    RealParam::BoatsSmallBoatShields, RealParam::BoatsMediumBoatShields, RealParam::BoatsLargeBoatShields,
    RealParam::BoatsSailBoatShields};
constexpr double kHalfTurn = 3.141592654;
constexpr double kQuarterTurn = 1.570796327;

// Takes an int because four 16-bit counts can add up to more than 16 bits hold; cutting before the
// cast keeps a large sum from turning negative.
std::int16_t CutTo100(int n)
{
    return static_cast<std::int16_t>(n > 100 ? 100 : n);
}
} // namespace

bool BoatList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* boatImages,
                          IslandList* islands, SeaInstallationList* seaInstallations, EnemyBulletList* enemyBullets,
                          EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions, DebrisList* debris,
                          ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions)
{
    // Dropped first, so a call that fails halfway leaves a list that StartBoats and Update refuse
    // to run.
    m_ready = 0;
    if (!(m_general = general) || !(m_ship = ship) || !(m_timer = timer) || !(m_images = boatImages) ||
        !(m_islands = islands) || !(m_seaInstallations = seaInstallations))
        return false;
    if (!enemyBullets || !enemyMissiles || !groundExplosions || !debris || !groundParticles || !groundAuras)
        return false;
    if (!ObjectList<Boat>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
        if (!m_objects[i].Initialize(m_general, m_ship, m_timer, enemyBullets, enemyMissiles, groundExplosions, debris,
                                     groundParticles, groundAuras, collisions, &m_parameters, i))
            return false;
    ReadLevelParameters();
    m_ready = 1;
    return true;
}

void BoatList::ReadLevelParameters()
{
    if (!m_general)
        return;
    int total = 0;
    for (std::size_t k = 0; k < Boat::kKinds; ++k) {
        const std::int16_t n = m_general->GetIntParameter(kCountTables[k]);
        m_counts[k] = n < 0 ? 0 : n;
        total += m_counts[k];
    }
    // The counts per kind stay uncut, so StartBoats checks them and the total. Counts of 60, 20,
    // 10 and 30 give a total of 100 instead of 120 and 90 armed: only 10 sail boats are placed.
    // Sail boats come last and are cut first, which keeps the armed count true to what is placed.
    m_total = CutTo100(total);
    m_armedCount = CutTo100(m_counts[0] + m_counts[1] + m_counts[2]);

    BoatParameters& p = m_parameters;
    p.minimumVelocity = m_general->GetParameter(RealParam::BoatsMinimumVelocity);
    p.maximumVelocity = m_general->GetParameter(RealParam::BoatsMaximumVelocity);
    p.minimumYawRate = m_general->GetParameter(RealParam::BoatsMinimumYawRate);
    p.maximumYawRate = m_general->GetParameter(RealParam::BoatsMaximumYawRate);
    p.minimumInitialBulletTime = m_general->GetParameter(RealParam::BoatsMinimumInitialBulletTime);
    p.maximumInitialBulletTime = m_general->GetParameter(RealParam::BoatsMaximumInitialBulletTime);
    p.minimumReloadBulletTime = m_general->GetParameter(RealParam::BoatsMinimumReloadBulletTime);
    p.maximumReloadBulletTime = m_general->GetParameter(RealParam::BoatsMaximumReloadBulletTime);
    p.minimumInitialMissileTime = m_general->GetParameter(RealParam::BoatsMinimumInitialMissileTime);
    p.maximumInitialMissileTime = m_general->GetParameter(RealParam::BoatsMaximumInitialMissileTime);
    p.minimumReloadMissileTime = m_general->GetParameter(RealParam::BoatsMinimumReloadMissileTime);
    p.maximumReloadMissileTime = m_general->GetParameter(RealParam::BoatsMaximumReloadMissileTime);
    for (std::size_t k = 0; k < Boat::kKinds; ++k)
        p.shields[k] = m_general->GetParameter(kShieldTables[k]);

    // Cleared before the scan because 0 or more marks a kind as found. Levels are tried upwards:
    // counts of 0, 0, 3, 5 give 2, and a kind in no level keeps -1.
    for (std::size_t k = 0; k < Boat::kKinds; ++k)
        m_firstLevels[k] = -1;
    for (std::int16_t level = 0; level < kLevelCount; ++level)
        for (std::size_t k = 0; k < Boat::kKinds; ++k)
            if (m_firstLevels[k] < 0 && m_general->GetIntParameter(kCountTables[k], level) > 0)
                m_firstLevels[k] = level;
}

bool BoatList::StartBoats()
{
    if (!m_ready)
        return false;
    if (m_total == 0)
        return true;
    const std::uint16_t islands = m_islands->GetNumberObjects();
    int i = 0;
    // i is the slot and runs on across the kinds, so the boats fill the slots without gaps.
    for (std::int32_t kind = 0; kind < Boat::kKinds && i < m_total; ++kind) {
        for (int n = 0; n < m_counts[static_cast<std::size_t>(kind)] && i < m_total; ++n, ++i) {
            double x = 0.0;
            double y = 0.0;
            double keptX = 0.0;
            double keptY = 0.0;
            double best = 0.0;
            bool placed = false;
            // The first random point to pass all three tests is taken. The clearance is squared,
            // so 25000 means about 158 units. The cap on tries ends the search in a crowded sea,
            // and the kept point is used.
            for (int candidate = 0; candidate < kCandidates && !placed; ++candidate) {
                x = Random::RandomRange(-1024.0, 1024.0);
                y = Random::RandomRange(-1024.0, 1024.0);
                // Without a candidate an island turned away, the first one stands.
                if (candidate == 0) {
                    keptX = x;
                    keptY = y;
                }
                bool rejected = false;
                for (std::uint16_t j = 0; j < islands && !rejected; ++j) {
                    const Island* island = m_islands->GetObject(j);
                    if (!island)
                        continue;
                    const double d = WorldGeometry::WrappedDistanceSquared(x, y, island->GetX(), island->GetY());
                    // Of the points an island turns away, the one farthest from its rejecting
                    // island is kept: squared distances of 9000, 16000 and 12000 leave the second.
                    // Platforms and boats are not weighed here, so a kept point may lie close to
                    // them.
                    if (d < kClearance) {
                        rejected = true;
                        if (d > best) {
                            best = d;
                            keptX = x;
                            keptY = y;
                        }
                    }
                }
                for (std::uint16_t j = 0; j < m_seaInstallations->GetNumberObjects() && !rejected; ++j) {
                    const SeaInstallation* platform = m_seaInstallations->GetObject(j);
                    if (platform &&
                        WorldGeometry::WrappedDistanceSquared(x, y, platform->GetX(), platform->GetY()) < kClearance)
                        rejected = true;
                }
                for (int j = 0; j < i && !rejected; ++j) {
                    const Boat& other = m_objects[j];
                    if (WorldGeometry::WrappedDistanceSquared(x, y, other.GetBoatX(), other.GetBoatY()) < kClearance)
                        rejected = true;
                }
                placed = !rejected;
            }
            if (!placed) {
                x = keptX;
                y = keptY;
            }
            // A failure returns at once and leaves the boats already started as they are.
            if (!StartBoat(static_cast<std::uint16_t>(i), kind, x, y))
                return false;
        }
    }
    return true;
}

bool BoatList::StartBoat(std::uint16_t slot, std::int32_t kind, double x, double y)
{
    if (kind < 0 || kind >= Boat::kKinds)
        return false;
    Boat* boat = GetAllocatedObject(slot);
    if (!boat || !m_images)
        return false;
    const double heading = Random::RandomRange(0.0, Boat::kFullTurn);
    if (!boat->Start(kind, &m_images[static_cast<std::size_t>(kind)], x, y, heading))
        return false;
    RecountObjects();
    return true;
}

// Adds one repulsion vector per obstacle in range and compares the boat's heading with the
// direction of the sum. During Update it reads the lists taken for the pass, otherwise the objects
// themselves, in the same slot order.
BoatList::Steering BoatList::SteeringFor(std::uint16_t slot)
{
    Steering steering;
    Boat* boat = GetAllocatedObject(slot);
    if (!boat)
        return steering;
    const double bx = boat->GetBoatX();
    const double by = boat->GetBoatY();
    double ax = 0.0;
    double ay = 0.0;
    // The vector points from the obstacle to the boat with length weight / d2, so half the
    // distance gives four times the push. An island 100 units away adds 1 / 10000 = 0.0001; from
    // 256 units, the root of kIslandRange, it adds nothing.
    auto push = [&](double ox, double oy, double range, double weight) {
        // The wrapped squared distance, taken here so that most objects,
        // already too far along x, are passed over after one product: the
        // sum with dy * dy is never below dx * dx.
        const double dx = WorldGeometry::Fold(bx - ox);
        const double dx2 = dx * dx;
        if (dx2 >= range)
            return;
        const double dy = WorldGeometry::Fold(by - oy);
        const double d2 = dx2 + dy * dy;
        // Negated so that a NaN distance is turned away too and can't spoil the sums.
        if (!(d2 < range))
            return;
        const double t = std::atan2(dy, dx);
        const double w = weight / d2;
        ax += w * std::cos(t);
        ay += w * std::sin(t);
    };
    if (m_liveListed) {
        for (std::uint16_t k = 0; k < m_islandCount; ++k)
            push(m_islandPoints[k].x, m_islandPoints[k].y, kIslandRange, kIslandWeight);
        for (std::uint16_t k = 0; k < m_platformCount; ++k)
            push(m_platformPoints[k].x, m_platformPoints[k].y, kPlatformRange, kPlatformWeight);
    } else {
        // Islands repel whether or not their slot is in play.
        for (std::uint16_t j = 0; j < m_islands->GetNumberObjects(); ++j)
            if (const Island* island = m_islands->GetObject(j))
                push(island->GetX(), island->GetY(), kIslandRange, kIslandWeight);
        for (std::uint16_t j = 0; j < m_seaInstallations->GetNumberObjects(); ++j) {
            const SeaInstallation* platform = m_seaInstallations->GetObject(j);
            if (platform && platform->IsActive())
                push(platform->GetX(), platform->GetY(), kPlatformRange, kPlatformWeight);
        }
    }
    if (m_liveListed) {
        for (std::uint16_t k = 0; k < m_liveCount; ++k) {
            const std::uint16_t j = m_liveSlots[k];
            const Boat& other = m_objects[j];
            if (j != slot && other.IsActive())
                push(other.GetBoatX(), other.GetBoatY(), kBoatRange, kBoatWeight);
        }
    } else {
        for (std::uint16_t j = 0; j < m_numberAllocated; ++j) {
            const Boat& other = m_objects[j];
            if (j != slot && other.IsActive())
                push(other.GetBoatX(), other.GetBoatY(), kBoatRange, kBoatWeight);
        }
    }

    steering.direction = WorldGeometry::DirectionOf(ay, ax);
    // A single obstacle in range exceeds kLeastPush even at its weakest, an island's 2^-16 at the
    // edge against 2^-18. The test is for an empty neighbourhood and for pushes that nearly
    // cancel.
    const double m = std::sqrt(ax * ax + ay * ay);
    if (m <= kLeastPush)
        return steering;
    // Brought to the shorter way round: heading 6.0 and direction 0.5 give 5.5, which becomes
    // about -0.78.
    double diff = boat->GetHeading() - steering.direction;
    if (diff > kHalfTurn)
        diff -= Boat::kFullTurn;
    else if (diff < -kHalfTurn)
        diff += Boat::kFullTurn;
    // Within a quarter turn of the push the boat already heads away and keeps Straight; beyond it
    // the boat is closing in, and the sign of the difference picks the command.
    if (diff > kQuarterTurn) {
        steering.command = Boat::TurnDown;
        // Zero at a quarter turn and m * 16384 at a half turn, so with m = 0.0001 a boat heading
        // straight at an island gets about 1.64.
        steering.strength = (diff / kQuarterTurn - 1.0) * m * 128.0 * 128.0;
    } else if (diff < -kQuarterTurn) {
        steering.command = Boat::TurnUp;
        steering.strength = (1.0 - diff / kQuarterTurn) * m * 128.0 * 128.0;
    }
    return steering;
}

bool BoatList::ListForPass()
{
    m_islandCount = 0;
    m_platformCount = 0;
    m_liveCount = 0;
    // Keeps the writes below inside their fixed arrays, as each loop adds at most one entry per
    // slot.
    if (m_numberAllocated > kCapacity || m_islands->GetNumberObjects() > kObstacleCapacity ||
        m_seaInstallations->GetNumberObjects() > kObstacleCapacity)
        return false;
    for (std::uint16_t j = 0; j < m_islands->GetNumberObjects(); ++j)
        if (const Island* island = m_islands->GetObject(j))
            m_islandPoints[m_islandCount++] = {island->GetX(), island->GetY()};
    for (std::uint16_t j = 0; j < m_seaInstallations->GetNumberObjects(); ++j) {
        const SeaInstallation* platform = m_seaInstallations->GetObject(j);
        if (platform && platform->IsActive())
            m_platformPoints[m_platformCount++] = {platform->GetX(), platform->GetY()};
    }
    for (std::uint16_t j = 0; j < m_numberAllocated; ++j)
        if (m_objects[j].IsActive())
            m_liveSlots[m_liveCount++] = j;
    return true;
}

void BoatList::Update()
{
    if (!m_ready || !IsArmed())
        return;
    std::uint16_t last = 0;
    std::int16_t remaining = 0;
    const std::uint16_t extent = static_cast<std::uint16_t>(m_total < 0 ? 0 : m_total);
    m_liveListed = ListForPass();
    for (std::uint16_t i = 0; i < extent && i < m_numberAllocated; ++i) {
        Boat& boat = m_objects[i];
        if (!boat.IsActive())
            continue;
        // Noted before the boat's own update, so a boat that leaves play there still counts in
        // this pass and drops out in the next. With slots 0, 3 and 7 active last ends at 8; once 7
        // is gone it ends at 4.
        last = static_cast<std::uint16_t>(i + 1);
        if (boat.GetKind() != Boat::kSail)
            ++remaining;
        // Worked out just before each update from the other boats' current positions, so the slot
        // order affects the result.
        const Steering steering = SteeringFor(i);
        boat.Update(steering.command, steering.direction, steering.strength);
    }
    m_liveListed = false;
    // From here on the total is one past the highest active slot, gaps included, and a pass can
    // only lower it.
    m_total = static_cast<std::int16_t>(last);
    m_armedCount = remaining;
    m_numberObjects = last;
}

// True in the first level that holds the kind, not in later ones that hold it too. The -1 of a
// kind found nowhere matches no level counted from 0.
bool BoatList::AppearsInLevel(std::int32_t kind) const
{
    if (!m_general || kind < 0 || kind >= Boat::kKinds)
        return false;
    return m_general->GetLevel() == m_firstLevels[static_cast<std::size_t>(kind)];
}
