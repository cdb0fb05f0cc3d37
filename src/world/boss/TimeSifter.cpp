/*
 * Runs the time sifter through a level: Initialize links its collaborators, StartTimeSifter
 * launches the hull and its turrets, and Update then moves the hull, the turrets on it and the
 * burning craters. The hull refuses damage until a step finds no live turret left; from then on
 * TakeDamage wears the shields and stores each hit as a crater in the hull's own frame, so that it
 * travels and turns with the craft. Much of the code draws from the shared random sequence, so the
 * order and number of those draws are part of the replayed behaviour.
 */
#include "world/boss/TimeSifter.h"

#include "game/BossLayouts.h"
#include "game/GameTables.h"
#include "game/General.h"
#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <cmath>

namespace {
constexpr double kTurn = 6.283185307;
constexpr const char* kCraft = "time sifter";

// The entries are matched to the fields of BossCraft::ParameterIds by position, so their order
// here has to follow that struct.
constexpr BossCraft::ParameterIds kParameterIds = {
    RealParam::TimeSifterMinimumVelocity,
    RealParam::TimeSifterMaximumVelocity,
    RealParam::TimeSifterMinimumInitialBulletTime,
    RealParam::TimeSifterMaximumInitialBulletTime,
    RealParam::TimeSifterMinimumReloadBulletTime,
    RealParam::TimeSifterMaximumReloadBulletTime,
    RealParam::TimeSifterShields,
};
} // namespace

TimeSifter::TimeSifter() : BossCraft()
{
    Reset();
}

// The turrets are not touched here; Initialize takes them out of use itself, and StartTimeSifter
// sets them up again.
void TimeSifter::Reset()
{
    ResetHull();
    m_level = {};
    m_hullImage = nullptr;
    m_liveWeaponImages = nullptr;
    m_deadWeaponImages = nullptr;
    m_craterImage = nullptr;
}

bool TimeSifter::Initialize(General* newGeneral, PlayerShip* newShip, VideoTimer* newVideoTimer,
                            SpriteImage* newTimeSifterImage, SpriteImage* newLiveWeaponImage,
                            SpriteImage* newWeaponBarrelImage, SpriteImage* newDeadWeaponImage,
                            SpriteImage* newBombCraterImage, EnemyBulletList* newEnemyBulletList,
                            EnemyMissileList* newEnemyMissileList, ExplosionList* newExplosionList,
                            DebrisList* newDebrisList, ParticleList* newParticleList, AuraList* newAuraList,
                            Collisions* newCollisions, BossProjectileList* newBossProjectileList,
                            MessageList* newMessageList, std::uint16_t soundList, SoundEffects* newMainSoundList)
{
    ZX_TRACE("TimeSifter::Initialize");
    ZX_LOG("Initializing time sifter object.");
    // Stays 0 on each early return below, so after a failed Initialize StartTimeSifter refuses to
    // launch.
    m_initialized = 0;
    // Has to come before the links are made, because it sets the image pointers back to null.
    Reset();
    if (!LinkFrame(newGeneral, newShip, newVideoTimer, kCraft))
        return false;
    if (Missing(newTimeSifterImage, "newTimeSifterImage", kCraft))
        return false;
    m_hullImage = newTimeSifterImage;
    if (Missing(newLiveWeaponImage, "newLiveWeaponImage", kCraft))
        return false;
    m_liveWeaponImages = newLiveWeaponImage;
    if (Missing(newWeaponBarrelImage, "newWeaponBarrelImage", kCraft))
        return false;
    m_barrelImages = newWeaponBarrelImage;
    if (Missing(newDeadWeaponImage, "newDeadWeaponImage", kCraft))
        return false;
    m_deadWeaponImages = newDeadWeaponImage;
    if (Missing(newBombCraterImage, "newBombCraterImage", kCraft))
        return false;
    m_craterImage = newBombCraterImage;
    if (!LinkLists(newEnemyBulletList, newEnemyMissileList, newExplosionList, newDebrisList, newParticleList,
                   newAuraList, newCollisions, newBossProjectileList, newMessageList, soundList, newMainSoundList,
                   kCraft))
        return false;
    if (!MovingSprite::Initialize(newVideoTimer, newTimeSifterImage, kAltitude, 0.0)) {
        ZX_LOG("Couldn't initialize sprite so time sifter initialization failed!");
        return false;
    }
    // Kept for Update, which registers the hull for collisions with these half sizes.
    m_halfWidth = newTimeSifterImage->GetScaledHalfWidth();
    m_halfHeight = newTimeSifterImage->GetScaledHalfHeight();
    m_initialized = 1;
    // Reset, above, has put every level state as a time sifter has it
    // before its first level: nothing of an earlier one carries into this.
    LoadParameters();
    // Turrets of an earlier level would otherwise still count as present, to be found by the
    // turret readers before the new start.
    for (TimeSifterWeapon& weapon : m_weapons)
        weapon.SetPresent(false);
    // SetUp is neither Alive nor Dying, so the hull takes no damage and shows no craters until it
    // is launched.
    m_hull.state = SetUp;
    ZX_LOG("TimeSifter initialization was successful.");
    return true;
}

// Can be called again to reread the parameters; with no General linked it leaves the present
// values alone.
void TimeSifter::LoadParameters()
{
    if (!m_general)
        return;
    ReadParameters(kParameterIds);
}

void TimeSifter::StartTimeSifter()
{
    ZX_TRACE("TimeSifter::StartTimeSifter");
    ZX_LOG("Starting new time sifter for this level.");
    if (!m_initialized) {
        ZX_LOG("TimeSifter was not valid so it couldn't be started.");
        // The craft is marked as started although nothing was launched: this path sets up no
        // turrets, hit circles or message.
        m_hull.started = 1;
        return;
    }
    // The crater smoke's choice comes from the own seed: taken from the
    // shared one here (nothing drawn), so a replay makes the same choices.
    m_level.random.SetSeed(Random::GetSharedSeed());
    Launch();
    // The count comes from the layout table and indexes m_weapons directly, so the table must not
    // hold more than kWeaponSlots mounts.
    m_hull.weaponCount = static_cast<std::int32_t>(TimeSifterWeaponLayout.size());
    for (int i = 0; i < m_hull.weaponCount; ++i) {
        const TurretMount& mount = TimeSifterWeaponLayout[static_cast<std::size_t>(i)];
        // The turrets all receive a pointer to the one m_timing in this object, not their own
        // timing values.
        m_weapons[static_cast<std::size_t>(i)].Start(m_general, m_ship, m_timer, m_liveWeaponImages, m_barrelImages,
                                                     m_deadWeaponImages, m_enemyBullets, m_enemyMissiles,
                                                     m_projectiles, m_airParticles, m_collisions, m_soundList,
                                                     m_sounds, &m_timing, static_cast<std::uint16_t>(i), mount.kind,
                                                     mount.dx, mount.dy);
    }
    // Only a pointer to the table is kept, so the table has to outlive the level. The count must
    // be above 0, since PickLaunchPoint divides by it.
    m_hull.hitCircleCount = static_cast<std::int32_t>(TimeSifterHitCircles.size());
    m_hull.hitCircles = TimeSifterHitCircles.data();
    Announce(MessageText::SifterAppears);
    // A fresh set of turrets shields the hull again, so exposure and craters start over with them.
    m_level.exposed = 0;
    m_level.craterCount = 0;
    ZX_LOG("TimeSifter was activated.");
}

// Hull frame to world, using the step's stored sine and cosine. It is the inverse of the turn in
// TakeDamage, and the signs of the two have to be changed together.
void TimeSifter::PlaceCrater(Crater& crater) const
{
    crater.worldX = WorldGeometry::Fold(m_hull.posX + crater.dx * m_hull.cosH + crater.dy * m_hull.sinH);
    crater.worldY = WorldGeometry::Fold(m_hull.posY - crater.dx * m_hull.sinH + crater.dy * m_hull.cosH);
}

void TimeSifter::SmokeCraters(double now)
{
    // The heading the steering has just turned to, not the step's.
    const double s = TrigTable::Sin(m_hull.heading);
    const double c = TrigTable::Cos(m_hull.heading);
    for (int i = 0; i < m_level.craterCount; ++i) {
        Crater& crater = m_level.craters[static_cast<std::size_t>(i)];
        crater.worldX = WorldGeometry::Fold(m_hull.posX + crater.dx * c + crater.dy * s);
        crater.worldY = WorldGeometry::Fold(m_hull.posY - crater.dx * s + crater.dy * c);
        // A new crater has a last smoke time of 0, so it smokes on the first step that reaches it
        // once the clock is past 0.15 s, and then at most once per interval.
        if (now >= crater.lastSmokeTime + kCraterSmokeInterval) {
            crater.lastSmokeTime = now;
            m_airParticles->AddDamageSmoke(crater.worldX, crater.worldY);
            // Drawn only when a crater is due, so the number of draws varies with the craters.
            // Taking them from the own generator keeps that variation out of the shared sequence.
            if (m_level.random.RandomBelowThreeOwn() == 0)
                m_airParticles->AddSmoke(crater.worldX, crater.worldY);
        }
    }
}

// The results are thrown away; what counts is that the shared sequence moves on. Dropping these
// calls would change the random numbers that follow and so break a replay. As an example of the
// choice, a copied draw of 17 with 5 circles picks circle 2.
void TimeSifter::PickLaunchPoint()
{
    // Unlike the boss, the circle is chosen from a copy of the shared draw.
    const auto i = static_cast<std::size_t>(Random::NextCopy() % static_cast<std::uint32_t>(m_hull.hitCircleCount));
    Random::RandomUpTo(m_hull.hitCircles[i].r2);
    Random::RandomRange(0.0, kTurn);
}

// Slots not in use are passed over, and a present turret in a state other than Alive does not
// protect the hull.
void TimeSifter::ExposeWhenDisarmed(double shipX, double shipY)
{
    bool anyAlive = false;
    for (int i = 0; i < m_hull.weaponCount; ++i) {
        const TimeSifterWeapon& w = m_weapons[static_cast<std::size_t>(i)];
        if (w.IsPresent() && w.GetState() == TimeSifterWeapon::Alive)
            anyAlive = true;
    }
    if (anyAlive)
        return;
    // Update calls this only while exposed is 0, so setting it makes the message and the clearing
    // of craters happen once per start.
    m_level.exposed = 1;
    m_level.craterCount = 0;
    m_level.craters = {};
    m_messages->StartTextMessage(MessageText::SifterOpen, shipX, shipY, m_ship->GetHeading() + 1.570796327);
}

void TimeSifter::Update()
{
    double now = 0.0;
    double dt = 0.0;
    // When BeginStep refuses, the whole step is skipped, including the turrets and the collision
    // entry at the end.
    if (!BeginStep(now, dt))
        return;
    if (m_hull.state == Alive) {
        Cruise(dt, 0.05, 0.15, 0.01, 0.02);
        // Comes after Cruise so that the craters are placed from the hull's new position and not
        // the one before the move.
        if (m_level.exposed)
            SmokeCraters(now);
    } else if (m_hull.state == Dying) {
        FadeOut(now, dt);
    }
    Settle();

    // The turrets take the hull's position and heading as the calls above left them. Running this
    // loop earlier would let them trail the hull by a step.
    for (int i = 0; i < m_hull.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Update(m_hull.posX, m_hull.posY, m_hull.heading, m_hull.sinH,
                                                      m_hull.cosH);

    const double shipX = m_ship->GetX();
    const double shipY = m_ship->GetY();
    // The hull picks a launch point as the boss does, and throws nothing
    // from it.
    if (IsShipInRange(shipX, shipY))
        PickLaunchPoint();
    // Checked after the turrets' own update. The hull becomes vulnerable on this step, but its
    // craters are first moved by SmokeCraters on the next one.
    if (!m_level.exposed)
        ExposeWhenDisarmed(shipX, shipY);

    WatchFor(shipX, shipY);
    // The hull is entered anew at each completed step, at its current place, as one large box;
    // GetHitPoint offers the finer circles.
    m_collisions->AddHugeObject(GetX(), GetY(), m_halfWidth, m_halfHeight, 0, 0, CollisionTimeSifter);
}

void TimeSifter::Draw()
{
    if (!DrawHull())
        return;
    // Turrets are drawn over the hull and craters after both, so a crater covers whatever it
    // overlaps.
    for (int i = 0; i < m_hull.weaponCount; ++i)
        m_weapons[static_cast<std::size_t>(i)].Draw();
    // Craters disappear as soon as the hull is dying, although their records stay.
    if (m_hull.state != Alive || !m_level.exposed || !m_view)
        return;
    for (int i = 0; i < m_level.craterCount; ++i) {
        const Crater& crater = m_level.craters[static_cast<std::size_t>(i)];
        double sx = 0.0;
        double sy = 0.0;
        m_view->WorldToScreenWithMargin(m_craterImage, crater.worldX, crater.worldY, sx, sy, 0.0);
        // Adding the heading turns the crater picture with the hull, while its own random angle
        // keeps the craters from looking alike.
        m_craterImage->Draw(sx, sy, crater.angle + m_hull.heading);
    }
}

void TimeSifter::DrawShadow()
{
    DrawHullShadow();
}

bool TimeSifter::TakeDamage(double amount, double x, double y)
{
    if (m_hull.state != Alive || !m_level.exposed)
        return false;
    // When all 24 records are taken, further hits still wear the shields but leave no new crater.
    if (m_level.craterCount < kMaxCraters) {
        Crater& crater = m_level.craters[static_cast<std::size_t>(m_level.craterCount)];
        // The wrapped differences, so a hit across the world's seam lands
        // where it struck and not 2048 units off in the hull's frame.
        const double ddx = WorldGeometry::WrappedDeltaX(m_hull.posX, x);
        const double ddy = WorldGeometry::WrappedDeltaY(m_hull.posY, y);
        // World to hull frame. With sine 1, cosine 0, the hull at (100, 100) and a hit at (100,
        // 90), the differences are 0 and -10, giving dx 10 and dy 0; PlaceCrater turns that back
        // into (100, 90).
        crater.dx = m_hull.cosH * ddx - m_hull.sinH * ddy;
        crater.dy = m_hull.sinH * ddx + m_hull.cosH * ddy;
        // Gives the crater a world position at once. Without it, a Draw before the next Update
        // would use the position left in the record.
        PlaceCrater(crater);
        crater.angle = Random::RandomRange(0.0, kTurn);
        crater.lastSmokeTime = 0.0;
        ++m_level.craterCount;
    }
    return Wear(amount);
}

bool TimeSifter::GetHitPoint(std::int16_t i, double& x, double& y, double& r, double& r2) const
{
    return HullCircle(i, x, y, r, r2);
}

// The turret readers and DamageTurret all go through this check, so a bad index or an unused slot
// ends in null here and not in an array access.
const TimeSifterWeapon* TimeSifter::Turret(int i) const
{
    if (i < 0 || i >= kTurretIndexBound)
        return nullptr;
    const TimeSifterWeapon& w = m_weapons[static_cast<std::size_t>(i)];
    return w.IsPresent() ? &w : nullptr;
}

// An answer of 0 is ambiguous: it stands for a small gun as well as for an index with no turret,
// so it cannot be used to test for presence.
std::int32_t TimeSifter::GetTurretState(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetKind() : 0;
}

double TimeSifter::GetTurretX(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetWorldX() : 0.0;
}

double TimeSifter::GetTurretY(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetWorldY() : 0.0;
}

// The size is the turret's hit radius, measured from its centre, not a full width.
double TimeSifter::GetTurretBoxSize(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetHitRadius() : 0.0;
}

double TimeSifter::GetTurretHitRadiusSquared(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetHitRadiusSquared() : 0.0;
}

std::int16_t TimeSifter::GetTurretDebrisKind(int i) const
{
    const TimeSifterWeapon* w = Turret(i);
    return w ? w->GetDebrisKind() : static_cast<std::int16_t>(0);
}

// Turret returns a const pointer, so it serves only as the check and the damage goes through the
// array. A missing turret answers false; otherwise the turret's own TakeDamage decides.
bool TimeSifter::DamageTurret(int i, double amount)
{
    if (!Turret(i))
        return false;
    return m_weapons[static_cast<std::size_t>(i)].TakeDamage(amount);
}

// The order of the values is part of the hash, so moving one changes the result for the same
// world. The counts go in ahead of their lists. Crater world positions are left out, since they
// follow from the offsets and the hull's motion.
void TimeSifter::HashInto(WorldHash& h) const
{
    HashHead(h);
    h.Add(static_cast<std::int64_t>(IsVulnerable()));
    h.Add(static_cast<std::int64_t>(IsPlayerInRange()));
    h.Add(static_cast<std::int64_t>(IsRangeAlertShown()));
    h.Add(static_cast<std::int64_t>(GetSeed()));
    HashMotion(h);
    h.Add(static_cast<std::int64_t>(GetWeaponCount()));
    for (int i = 0; i < GetWeaponCount(); ++i)
        GetWeapon(i).HashInto(h);
    h.Add(static_cast<std::int64_t>(GetCraterCount()));
    for (int i = 0; i < GetCraterCount(); ++i) {
        const Crater& c = GetCrater(i);
        h.Add(c.dx);
        h.Add(c.dy);
        h.Add(c.angle);
        h.Add(c.lastSmokeTime);
    }
}
