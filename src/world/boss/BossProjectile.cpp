/*
 * Flies one projectile from launch to its burst or splash. StartAimed and StartDirected both run
 * Launch, set the heading and then run Finish; the order matters because Launch resets the flight
 * and Finish moves the projectile along its heading. Update then steps the states by the timer's
 * clock, moves the flight position and copies it to the sprite, and enters the projectile in the
 * collision grid while it slows or coasts. The shot's own numbers live in m_flight, which each
 * launch resets, so a reused object keeps nothing of its last shot.
 */
#include "world/boss/BossProjectile.h"

#include "game/SoundNumbers.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ExplosionList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "world/sprites/SpriteHash.h"

#include <cmath>

namespace {
constexpr double kTurn = 6.283185307;
constexpr double kPi = 3.141592654;
constexpr int kBullets = 0;
constexpr int kMissiles = 1;
constexpr int kAlternating = 2;

// Into [0, 2pi) by whole turns; a heading of a vector is never far out.
double WholeTurns(double a)
{
    while (a < 0.0)
        a += kTurn;
    // The upper bound is excluded, so exactly one turn comes out as 0; from the other side, -0.5
    // comes out as 5.783.
    while (a >= kTurn)
        a -= kTurn;
    return a;
}
} // namespace

// Indexed by kind, so the order of the rows is fixed; the list picks its images by the same
// number. Where there are several shots, step is about a full turn divided by them, as in 4 shots
// at 1.5708. Only kinds 2 and 4 have a turn range, so only they curve while coasting, by 45 to 90
// and 22.5 to 45 degrees a second.
const std::array<BossProjectile::KindRecord, BossProjectile::kKindCount> BossProjectile::kKinds = {{
    {0.1, 0, 0.0, kBullets, 0.0, 0.0},
    {0.2, 0, 0.0, kBullets, 0.0, 0.0},
    {0.2, 1, kPi, kBullets, 0.7853981634, 1.570796327},
    {0.2, 2, kPi, kBullets, 0.0, 0.0},
    {0.1, 1, kPi, kMissiles, 0.3926990817, 0.7853981634},
    {0.1, 2, kPi, kMissiles, 0.0, 0.0},
    {0.2, 4, 1.570796327, kAlternating, 0.0, 0.0},
    {0.2, 6, 1.0471975512286136, kAlternating, 0.0, 0.0},
    {0.2, 8, 0.7853981635, kAlternating, 0.0, 0.0},
    {0.2, 10, 0.6283185308, kAlternating, 0.0, 0.0},
    // Not quite pi / 6: the last gap of the ring is a little narrower.
    {0.2, 12, 0.524645973218, kAlternating, 0.0, 0.0},
}};

BossProjectile::BossProjectile() : AnimatedSprite()
{
    Clear();
}

// Drops the links and both flags but leaves m_flight alone; the next Launch replaces it.
void BossProjectile::Clear()
{
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_images = nullptr;
    m_enemyBullets = nullptr;
    m_enemyMissiles = nullptr;
    m_airExplosions = nullptr;
    m_splashes = nullptr;
    m_airParticles = nullptr;
    m_groundParticles = nullptr;
    m_collisions = nullptr;
    m_sounds = nullptr;
    m_initialized = 0;
    m_projectileActive = 0;
}

// Both flags go down first, so a failed call leaves the projectile uninitialized and ends a flight
// still under way. The chain stores each pointer as it tests it and stops at the first null, so
// the links after that one keep their former values. The timer is only tested here and is handed
// on to the sprite.
bool BossProjectile::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* images,
                                EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles,
                                ExplosionList* airExplosions, SplashList* splashes, ParticleList* airParticles,
                                ParticleList* groundParticles, Collisions* collisions, std::uint16_t index,
                                std::uint16_t soundList, SoundEffects* sounds)
{
    m_initialized = 0;
    m_projectileActive = 0;
    if (!(m_general = general) || !(m_ship = ship) || !timer || !(m_images = images) ||
        !(m_enemyBullets = enemyBullets) || !(m_enemyMissiles = enemyMissiles) || !(m_airExplosions = airExplosions) || !(m_splashes = splashes) || !(m_airParticles = airParticles) ||
        !(m_groundParticles = groundParticles) || !(m_collisions = collisions))
        return false;
    m_soundList = soundList;
    if (!(m_sounds = sounds))
        return false;
    if (!AnimatedSprite::Initialize(timer, &images[0], 0.0))
        return false;
    m_index = index;
    m_initialized = 1;
    return true;
}

bool BossProjectile::AimAtPlayer(double x, double y, double& heading, double& px, double& py) const
{
    px = m_ship->GetX();
    py = m_ship->GetY();
    // The deltas are taken across the world's edge, y first. A heading of 0 points along +y, which
    // is why movement uses the sine for x and the cosine for y.
    heading = WorldGeometry::DirectionOf(WorldGeometry::WrappedDeltaY(y, py), WorldGeometry::WrappedDeltaX(x, px));
    heading = WholeTurns(heading);
    return true;
}

bool BossProjectile::LeadAim(double x, double y, double speed) const
{
    const double s = m_ship->GetSpeed();
    const double h = m_ship->GetHeading();
    const double ux = s * TrigTable::Sin(h);
    const double uy = s * TrigTable::Cos(h);
    const double dx = WorldGeometry::WrappedDeltaX(x, m_ship->GetX());
    const double dy = WorldGeometry::WrappedDeltaY(y, m_ship->GetY());
    const double d2 = dx * dx + dy * dy;
    // Meeting after time t means a*t*t + 2*b*t - d2 = 0, and the return tests the sign of that
    // equation's discriminant. A projectile faster than the aircraft has a positive a and passes
    // at once. At speed 100 against an aircraft at 200 crossing at right angles, b is 0 and a is
    // -30000, so the test fails at any distance above zero. Only the yes or no is used; no meeting
    // point is worked out.
    const double a = speed * speed - s * s;
    const double b = -(dx * ux + dy * uy);
    return speed > 0.0 && b * b + a * d2 >= 0.0;
}

void BossProjectile::Launch(std::int32_t kind, SpriteImage* image, double x, double y, double speed)
{
    // Sets every flight field back to its default, including a heading of 0, so the caller has to
    // set the heading before Finish.
    m_flight = {};
    m_projectileActive = 1;
    m_flight.kind = kind;
    StartFreshAnimation(image, true, 16.0, 0.0);
    m_flight.posX = WorldGeometry::Fold(x);
    m_flight.posY = WorldGeometry::Fold(y);
    m_flight.startSpeed = speed;
    m_flight.startTime = m_timer->GetCurrentTime();
}

void BossProjectile::Finish(double life, double coast, double damage)
{
    // Starts the projectile 15 units ahead of the given point, along its heading.
    m_flight.posX = WorldGeometry::WrapAdd(m_flight.posX, kLaunchOffset * TrigTable::Sin(m_flight.heading));
    m_flight.posY = WorldGeometry::WrapAdd(m_flight.posY, kLaunchOffset * TrigTable::Cos(m_flight.heading));
    m_flight.endTime = m_flight.startTime + life;
    m_flight.coastStart = m_flight.endTime - coast;
    // A coast as long as the life (or longer) would leave no time to slow
    // down in, and the slowing rate would divide by nothing.
    if (m_flight.coastStart <= m_flight.startTime)
        m_flight.coastStart = m_flight.startTime + 0.1;
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_flight.kind)];
    m_flight.finalSpeed = record.finalSpeedFactor * m_flight.startSpeed;
    // With speed 100, kind 0, a life of 5 s and a coast of 2 s, the final speed is 10 and the
    // slowing lasts 3 s, so the rate is 90 / 3 = 30. The clamp above keeps this divisor at about
    // 0.1 or more.
    m_flight.deceleration = (m_flight.startSpeed - m_flight.finalSpeed) / (m_flight.coastStart - m_flight.startTime);
    m_flight.damage = damage;
    m_flight.state = Slowing;
    SetAltitude(kAltitude);
    // The picture gets a random turn of its own, unrelated to the heading.
    SetAngle(Random::RandomRange(0.0, kTurn));
    SetX(m_flight.posX);
    SetY(m_flight.posY);
    m_flight.halfWidth = m_image ? m_image->GetHalfWidth() : 0.0;
    m_flight.halfHeight = m_image ? m_image->GetHalfHeight() : 0.0;
    m_flight.turnRate = 0.0;
    // Kinds without a turn range make no draws here, so the number of random draws in a launch
    // depends on the kind. The sign is drawn before the magnitude, and swapping them would change
    // the results of the same random sequence.
    if (record.turnHigh > 0.0) {
        const double sign = Random::RandomSign();
        const double magnitude = Random::RandomRange(record.turnLow, record.turnHigh);
        m_flight.turnRate = sign * magnitude;
    }
    // The squared half diagonal of the image: half sizes of 16 and 12 give 400, a radius of 20.
    m_flight.radiusSquared = m_flight.halfWidth * m_flight.halfWidth + m_flight.halfHeight * m_flight.halfHeight;
    m_flight.currentSpeed = m_flight.startSpeed;
}

void BossProjectile::StartAimed(std::int32_t kind, SpriteImage* image, double x, double y, double speed,
                                double accuracy, double life, double coast, double damage)
{
    // Turned away before Launch, so a bad call leaves the present flight as it was; kind also
    // indexes kKinds later.
    if (!image || kind < 0 || kind >= kKindCount)
        return;
    Launch(kind, image, x, y, speed);
    double heading = 0.0;
    double px = 0.0;
    double py = 0.0;
    AimAtPlayer(m_flight.posX, m_flight.posY, heading, px, py);
    // When the lead test fails, the shot keeps the direct heading without scatter, and the two
    // draws are not made. Otherwise the target is a random point within accuracy units of the
    // aircraft; since the distance itself is drawn evenly, the points crowd toward the middle.
    if (LeadAim(m_flight.posX, m_flight.posY, speed)) {
        const double r = Random::RandomUpTo(accuracy);
        const double theta = Random::RandomRange(0.0, kTurn);
        const double ax = px + r * std::cos(theta);
        const double ay = py + r * std::sin(theta);
        heading = WholeTurns(WorldGeometry::DirectionOf(WorldGeometry::WrappedDeltaY(m_flight.posY, ay),
                                                                     WorldGeometry::WrappedDeltaX(m_flight.posX, ax)));
    }
    m_flight.heading = heading;
    Finish(life, coast, damage);
}

void BossProjectile::StartDirected(std::int32_t kind, SpriteImage* image, double x, double y, double speed,
                                   double heading, double life, double coast, double damage)
{
    if (!image || kind < 0 || kind >= kKindCount)
        return;
    Launch(kind, image, x, y, speed);
    // One turn of correction at most, so the heading must come in from -2pi up to, but not
    // including, 4pi to end within one turn.
    if (heading >= kTurn)
        heading -= kTurn;
    else if (heading < 0.0)
        heading += kTurn;
    m_flight.heading = heading;
    Finish(life, coast, damage);
}

void BossProjectile::Burst()
{
    const KindRecord& record = kKinds[static_cast<std::size_t>(m_flight.kind)];
    m_airExplosions->SpawnExplosion(ExplosionList::Medium, m_flight.posX, m_flight.posY, 0.0);
    m_airParticles->SpawnParticles(4, 15, m_flight.posX, m_flight.posY, 0.0, 0.0, 0.0, 0.0);
    // Turns the whole ring by a random part of one step, so its gaps do not always lie in the same
    // directions.
    const double theta0 = Random::RandomUpTo(record.step);
    for (std::int32_t i = 0; i < record.shots; ++i) {
        const double direction = theta0 + i * record.step;
        // In the alternating pattern the even shots are bullets: 4 shots give bullets at 0 and 2
        // and missiles at 1 and 3.
        const bool bullet = record.pattern == kBullets || (record.pattern == kAlternating && i % 2 == 0);
        // A refused shot leaves the ring a shot short.
        if (bullet)
            m_enemyBullets->FireDirected(m_flight.posX, m_flight.posY, direction);
        else
            m_enemyMissiles->Fire(m_flight.posX, m_flight.posY, direction);
    }
    const std::int32_t sound =
        Sound::FirstExplosion + static_cast<std::int32_t>(Random::NextCopy() % Sound::ExplosionCount);
    m_sounds->PlaySoundAt(m_soundList, sound, m_flight.posX, m_flight.posY, 1);
    m_flight.state = Done;
    m_projectileActive = 0;
    m_flight.startSpeed = 0.0;
}

void BossProjectile::Update()
{
    if (!m_projectileActive)
        return;
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    double v = m_flight.finalSpeed;
    if (m_flight.state == Slowing) {
        if (now > m_flight.coastStart) {
            m_flight.state = Coasting;
            v = m_flight.finalSpeed;
        } else {
            // Worked from the launch time rather than from the last step, so the frame rate adds
            // no error: from 100 at a rate of 30, the speed after 2 s is 40.
            v = m_flight.startSpeed - (now - m_flight.startTime) * m_flight.deceleration;
        }
    } else if (m_flight.state == Coasting) {
        // Tested only in a step that begins coasting, so a long frame that passes both times first
        // changes to Coasting and ends the flight on the next step.
        if (now >= m_flight.endTime) {
            m_flight.state = Falling;
            v = m_flight.finalSpeed;
            StartFalling();
            // Kinds without shots go on below at their final speed while they drop. The return
            // after Burst keeps a finished projectile from being moved or entered in the grid.
            if (kKinds[static_cast<std::size_t>(m_flight.kind)].shots > 0) {
                Burst();
                return;
            }
        } else {
            v = m_flight.finalSpeed;
            if (m_flight.turnRate != 0.0)
                m_flight.heading += dt * m_flight.turnRate;
        }
    } else if (m_flight.state == Falling) {
        if (IsGrounded()) {
            m_flight.state = Done;
            m_projectileActive = 0;
            m_splashes->SpawnSplash(m_flight.posX, m_flight.posY, 0.0, 24.0);
            m_groundParticles->SpawnParticles(5, 15, m_flight.posX, m_flight.posY, 0.0, 0.0, 0.0, 0.0);
            return;
        }
        if (!IsFalling())
            StartFalling();
        v = m_flight.finalSpeed;
    }
    m_flight.currentSpeed = v;
    m_flight.posX = WorldGeometry::WrapAdd(m_flight.posX, dt * v * TrigTable::Sin(m_flight.heading));
    m_flight.posY = WorldGeometry::WrapAdd(m_flight.posY, dt * v * TrigTable::Cos(m_flight.heading));
    SetX(m_flight.posX);
    SetY(m_flight.posY);
    Animate();
    // A falling projectile is left out of the grid. m_index is the pool slot given by the list,
    // the number its KillProjectile and getters take.
    if (m_flight.state == Slowing || m_flight.state == Coasting)
        m_collisions->AddObject(m_flight.posX, m_flight.posY, m_flight.halfWidth, m_flight.halfHeight, 0, m_index,
                                CollisionBossProjectile);
}

void BossProjectile::Draw()
{
    if (!m_projectileActive)
        return;
    if (m_flight.state == Falling)
        AnimatedSprite::DrawEffect(2, 0.5);
    else
        AnimatedSprite::Draw();
}

void BossProjectile::DrawShadow()
{
    if (m_projectileActive)
        AnimatedSprite::DrawShadow();
}

// Damage, size and current speed are not added here; the current speed follows from the state,
// speeds and times that are.
void BossProjectile::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetX());
    h.Add(GetY());
    h.Add(GetHeading());
    h.Add(GetStartSpeed());
    h.Add(GetFinalSpeed());
    h.Add(GetDeceleration());
    h.Add(GetStartTime());
    h.Add(GetCoastStart());
    h.Add(GetEndTime());
    h.Add(GetTurnRate());
    HashAnimated(h, *this);
}
