#include "game/WorldHash.h"

#include "engine/GameObjects.h"
#include "platform/Random.h"

namespace {

template <class Sprite>
void AddSprite(WorldHash& h, const Sprite& s)
{
    h.Add(s.GetX());
    h.Add(s.GetY());
    h.Add(s.GetAngle());
    h.Add(s.GetAltitude());
    h.Add(static_cast<std::int64_t>(s.GetFrame()));
}

template <class Animated>
void AddAnimated(WorldHash& h, const Animated& s)
{
    AddSprite(h, s);
    h.Add(s.GetPosition());
    h.Add(s.GetFramesPerSecond());
}

// What land and sea installations share.
template <class Site>
void AddInstallation(WorldHash& h, const Site& e)
{
    h.Add(static_cast<std::int64_t>(e.GetKind()));
    h.Add(e.GetX());
    h.Add(e.GetY());
    h.Add(e.GetTurretAngle());
    h.Add(e.GetBaseFramePosition());
    h.Add(e.GetTurretFramePosition());
    h.Add(e.GetShields());
    h.Add(e.GetLastSmoke());
    h.Add(e.GetNextShot());
    h.Add(static_cast<std::int64_t>(e.IsWarningPending()));
}

// Every active element of a plain pool, with its slot index.
template <class List, class Fn>
void AddPool(WorldHash& h, List& list, Fn add)
{
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i) {
        auto* e = list.GetAllocatedObject(i);
        if (e && e->IsActive()) {
            h.Add(static_cast<std::int64_t>(i));
            add(*e);
        }
    }
}

// Every active element of a chained pool, in chain order.
template <class List, class Fn>
void AddChain(WorldHash& h, List& list, Fn add)
{
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (auto* node = list.GetHead(); node; node = node->next)
        if (node->element.IsActive())
            add(node->element);
}

} // namespace

std::uint64_t WorldHash::Of(GameObjects& o)
{
    WorldHash h;
    h.Add(static_cast<std::int64_t>(Random::GetSharedSeed()));
    h.Add(static_cast<std::int64_t>(o.general.GetLevel()));
    h.Add(static_cast<std::int64_t>(o.general.GetDifficulty()));
    h.Add(static_cast<std::int64_t>(o.assets.islandImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.tankerImage.GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.enemyAircraftImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.assets.bossImage.GetSpriteNumber()));

    o.world.playerShip.HashInto(h);
    o.world.parachute.HashInto(h);
    o.world.runway.HashInto(h);

    const BulletList& bullets = o.world.playerBullets;
    h.Add(static_cast<std::int64_t>(bullets.GetPowerLevel()));
    h.Add(static_cast<std::int64_t>(bullets.IsPowerLevelLocked()));
    h.Add(static_cast<std::int64_t>(bullets.GetGunCount()));
    h.Add(static_cast<std::int64_t>(bullets.GetMaximumObjects()));
    AddPool(h, o.world.playerBullets, [&h](const Bullet& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetFlightState()));
        h.Add(static_cast<std::int64_t>(e.IsReserved()));
        h.Add(e.GetX());
        h.Add(e.GetY());
        h.Add(e.GetHeading());
        h.Add(e.GetSpeed());
        h.Add(e.GetCentreX());
        h.Add(e.GetCentreY());
        h.Add(e.GetWavePhase());
        h.Add(e.GetWaveAmplitude());
        h.Add(e.GetExpiryTime());
        h.Add(e.GetFramePosition());
        h.Add(e.GetDamage());
        h.Add(static_cast<std::int64_t>(e.GetCellX()));
        h.Add(static_cast<std::int64_t>(e.GetCellY()));
        AddSprite(h, e.GetSprite());
    });

    const MissileList& missiles = o.world.playerMissiles;
    h.Add(static_cast<std::int64_t>(missiles.GetMissileCount()));
    h.Add(static_cast<std::int64_t>(missiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(missiles.IsLockedOn()));
    // The launchers are placed only while missiles are left; otherwise they
    // keep wherever an earlier level left them.
    if (missiles.GetMissileType() != MissileList::kNoMissiles && missiles.GetMissileCount() > 0) {
        AddSprite(h, missiles.GetLeftLauncher());
        AddSprite(h, missiles.GetRightLauncher());
    }
    AddPool(h, o.world.playerMissiles, [&h](const Missile& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetFlightState()));
        h.Add(e.GetX());
        h.Add(e.GetY());
        h.Add(e.GetMissileHeading());
        h.Add(e.GetMissileSpeed());
        h.Add(e.GetExpiryTime());
        h.Add(e.GetLastSmokeTime());
        h.Add(e.GetFramePosition());
        h.Add(static_cast<std::int64_t>(e.GetTargetKind()));
        h.Add(static_cast<std::int64_t>(e.GetTargetIndex()));
        h.Add(static_cast<std::int64_t>(e.GetTargetAircraft()));
        h.Add(static_cast<std::int64_t>(e.IsLockedOn()));
        h.Add(static_cast<std::int64_t>(e.GetCellX()));
        h.Add(static_cast<std::int64_t>(e.GetCellY()));
        AddSprite(h, e.GetSprite());
    });

    const BombList& bombs = o.world.playerBombs;
    h.Add(static_cast<std::int64_t>(bombs.GetBombCount()));
    h.Add(bombs.GetSightX());
    h.Add(bombs.GetSightY());
    AddPool(h, o.world.playerBombs, [&h](const Bomb& e) {
        h.Add(static_cast<std::int64_t>(e.HasLanded()));
        h.Add(e.GetBombX());
        h.Add(e.GetBombY());
        h.Add(e.GetBombAltitude());
        h.Add(e.GetForwardSpeed());
        h.Add(e.GetVerticalSpeed());
        h.Add(e.GetBombHeading());
        h.Add(e.GetFramePosition());
        h.Add(e.GetMarkerX());
        h.Add(e.GetMarkerY());
        h.Add(e.GetMarkerAngle());
        h.Add(e.GetMarkerFramePosition());
        h.Add(e.GetDamage());
        h.Add(static_cast<std::int64_t>(e.GetCellX()));
        h.Add(static_cast<std::int64_t>(e.GetCellY()));
        AddSprite(h, e.GetSprite());
    });

    // A bullet's drawing angle is its spin, which a directed bullet carries
    // over from its node's last flight, so it stays out as a spark's does.
    // So does its node number: the pool's free-node scan goes on from where
    // the levels before left it, which a replay does not repeat.
    auto addEnemyBullet = [&h](const EnemyBullet& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetFlightState()));
        h.Add(e.GetBulletX());
        h.Add(e.GetBulletY());
        h.Add(e.GetStartX());
        h.Add(e.GetStartY());
        h.Add(e.GetBulletHeading());
        h.Add(e.GetBulletSpeed());
        h.Add(e.GetBulletVelocityX());
        h.Add(e.GetBulletVelocityY());
        h.Add(e.GetStartTime());
        h.Add(e.GetEndTime());
        h.Add(e.GetNextSwitch());
        h.Add(e.GetSwitchInterval());
        h.Add(e.GetTurnRate());
        h.Add(static_cast<std::int64_t>(e.GetLegFlag()));
        h.Add(e.GetDamage());
        const AnimatedSprite& sprite = e.GetSprite();
        h.Add(sprite.GetAltitude());
        h.Add(static_cast<std::int64_t>(sprite.GetFrame()));
        h.Add(sprite.GetPosition());
    };
    h.Add(static_cast<std::int64_t>(o.world.enemyBullets.GetMaximumObjects()));
    AddChain(h, o.world.enemyBullets, addEnemyBullet);
    h.Add(static_cast<std::int64_t>(o.world.bossBullets.GetMaximumObjects()));
    AddChain(h, o.world.bossBullets, addEnemyBullet);
    h.Add(static_cast<std::int64_t>(o.world.enemyMissiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(o.world.enemyMissiles.GetMaximumObjects()));
    AddPool(h, o.world.enemyMissiles, [&h](const EnemyMissile& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetFlightState()));
        h.Add(e.GetMissileX());
        h.Add(e.GetMissileY());
        h.Add(e.GetMissileHeading());
        h.Add(e.GetMissileSpeed());
        h.Add(e.GetEndTime());
        h.Add(e.GetLastTrailTime());
        h.Add(e.GetFramePosition());
        h.Add(e.GetDamage());
        h.Add(static_cast<std::int64_t>(e.GetCellX()));
        h.Add(static_cast<std::int64_t>(e.GetCellY()));
        AddSprite(h, e.GetSprite());
    });

    AddPool(h, o.world.goodies, [&h](const Goody& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetState()));
        h.Add(static_cast<std::int64_t>(e.IsArmed()));
        h.Add(e.GetBlinkTimer());
        h.Add(e.GetTakenTime());
        h.Add(e.GetFade());
        h.Add(e.GetFramePosition());
        h.Add(e.GetSpeed());
        h.Add(e.GetHeading());
        AddSprite(h, e);
    });

    const EnemyFormationList& formations = o.world.enemyFormations;
    h.Add(static_cast<std::int64_t>(formations.GetFormationCount()));
    h.Add(static_cast<std::int64_t>(formations.GetTotalAircraft()));
    AddPool(h, o.world.enemyFormations, [&h](const EnemyFormation& e) {
        h.Add(static_cast<std::int64_t>(e.GetFlightMode()));
        h.Add(static_cast<std::int64_t>(e.GetPattern()));
        h.Add(static_cast<std::int64_t>(e.GetPlaneCount()));
        h.Add(static_cast<std::int64_t>(e.GetLiveCount()));
        h.Add(static_cast<std::int64_t>(e.GetLeadMember()));
        h.Add(static_cast<std::int64_t>(e.GetWeaponMask()));
        h.Add(static_cast<std::int64_t>(e.IsTurningBack()));
        h.Add(static_cast<std::int64_t>(e.IsSplitRequested()));
        h.Add(static_cast<std::int64_t>(e.GetSlowBonus()));
        h.Add(static_cast<std::int64_t>(e.GetFastBonus()));
        for (double v : {e.GetReferenceX(), e.GetReferenceY(), e.GetX(), e.GetY(), e.GetSpeed(), e.GetHeading(),
                         e.GetYawRate(), e.GetTargetYawRate(), e.GetYawAcceleration(), e.GetTurnBackHeading(),
                         e.GetLastTrailTime(), e.GetNextBulletTime(), e.GetNextMissileTime(),
                         e.GetFirstLossTime(), e.GetLastSplitTime(), e.GetMinimumVelocity(),
                         e.GetMaximumVelocity(), e.GetMinimumYawRate(), e.GetMaximumYawRate(),
                         e.GetMinimumYawRateChange(), e.GetMaximumYawRateChange(), e.GetChaseOffsetX(),
                         e.GetChaseOffsetY(), e.GetNextOffsetTime()})
            h.Add(v);
        for (int i = 0; i < e.GetPlaneCount(); ++i) {
            const EnemyPlane& p = e.GetMember(i);
            h.Add(static_cast<std::int64_t>(p.IsAlive()));
            if (!p.IsAlive())
                continue;
            h.Add(static_cast<std::int64_t>(p.GetState()));
            h.Add(static_cast<std::int64_t>(p.GetKind()));
            for (double v : {p.GetX(), p.GetY(), p.GetHeading(), p.GetShields(), p.GetMaxShields(),
                             p.GetLastSmokeTime(), p.GetDyingStart(), p.GetDyingVelocityX(),
                             p.GetDyingVelocityY()})
                h.Add(v);
        }
    });

    h.Add(static_cast<std::int64_t>(o.world.helicopters.GetNumberStarted()));
    AddPool(h, o.world.helicopters, [&h](const Helicopter& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetState()));
        h.Add(e.GetHeliX());
        h.Add(e.GetHeliY());
        h.Add(e.GetHeliSpeed());
        h.Add(e.GetTurnBase());
        h.Add(e.GetBodyHeading());
        h.Add(e.GetCourseHeading());
        h.Add(e.GetBearingChange());
        h.Add(e.GetBodyTurned());
        h.Add(e.GetCourseTurned());
        h.Add(e.GetBodyTurnRate());
        h.Add(e.GetCourseTurnRate());
        h.Add(e.GetNextTurn());
        h.Add(e.GetShields());
        h.Add(e.GetMaxShields());
        h.Add(e.GetDyingStart());
        h.Add(e.GetLastSmoke());
        h.Add(e.GetNextGunShot());
        h.Add(e.GetNextMissileShot());
        h.Add(e.GetFade());
        AddSprite(h, e);
        AddSprite(h, e.GetRotor1());
        if (e.HasSecondRotor())
            AddSprite(h, e.GetRotor2());
    });
    h.Add(static_cast<std::int64_t>(o.world.blimps.GetNumberStarted()));
    AddPool(h, o.world.blimps, [&h](const Blimp& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetState()));
        h.Add(e.GetBlimpX());
        h.Add(e.GetBlimpY());
        h.Add(e.GetBlimpSpeed());
        h.Add(e.GetHeading());
        h.Add(e.GetTurnRate());
        h.Add(e.GetTurnEnd());
        h.Add(e.GetNextTurn());
        h.Add(e.GetShields());
        h.Add(e.GetMaxShields());
        h.Add(e.GetDyingStart());
        h.Add(e.GetLastSmoke());
        h.Add(e.GetNextShot());
        h.Add(e.GetFade());
        AddSprite(h, e);
    });

    AddPool(h, o.world.airMines, [&h](const AirMine& e) {
        h.Add(static_cast<std::int64_t>(e.GetType()));
        h.Add(e.GetMineX());
        h.Add(e.GetMineY());
        h.Add(e.GetMineHeading());
        h.Add(e.GetMineSpeed());
        h.Add(e.GetNextTurn());
        h.Add(e.GetAcceleration());
        h.Add(e.GetTopSpeed());
        h.Add(e.GetGlowAmount());
        h.Add(e.GetGlowRate());
        AddAnimated(h, e.GetBody());
    });

    o.world.tanker.HashInto(h);
    h.Add(static_cast<std::int64_t>(o.general.IsTankerUsed()));
    // How many tankers the game has called is among the statistics below, as
    // what this level added to it.

    // What the collision checks change: the score and lives, the level's
    // kills, shots and hits, every statistic, and their own memory.
    const General& general = o.general;
    h.Add(static_cast<std::int64_t>(general.GetScore()));
    h.Add(static_cast<std::int64_t>(general.GetLives()));
    for (int i = 0; i < 20; ++i)
        h.Add(static_cast<std::int64_t>(general.IsExtraLifeFlagSet(i)));
    h.Add(static_cast<std::int64_t>(general.GetLevelTargetsDestroyed()));
    h.Add(static_cast<std::int64_t>(general.GetLevelShots()));
    h.Add(static_cast<std::int64_t>(general.GetLevelHits()));
    const CombatMemory& memory = o.world.combatMemory;
    h.Add(static_cast<std::int64_t>(memory.LevelBonusGoodies(general.GetBonusGoodies())));
    // What the level added to the game's totals (a replay starts from other
    // totals).
    for (int i = 0; i < General::kStatisticCount; ++i)
        h.Add(static_cast<std::int64_t>(general.GetStatistics()[i] - memory.levelStatistics[static_cast<std::size_t>(i)]));
    memory.HashInto(h);

    AddPool(h, o.world.islands, [&h](const Island& e) { AddSprite(h, e); });
    // The surface targets: installations on islands and at sea, and the boats.
    AddPool(h, o.world.landInstallations, [&h](const LandInstallation& e) {
        AddInstallation(h, e);
        h.Add(static_cast<std::int64_t>(e.IsDestroyed()));
    });
    AddPool(h, o.world.seaInstallations, [&h](const SeaInstallation& e) {
        AddInstallation(h, e);
        h.Add(static_cast<std::int64_t>(e.GetState()));
        h.Add(e.GetDestroyedAt());
        AddAnimated(h, e.GetWake());
    });
    h.Add(static_cast<std::int64_t>(o.world.boats.GetTotal()));
    h.Add(static_cast<std::int64_t>(o.world.boats.GetBoatsRemaining()));
    AddPool(h, o.world.boats, [&h](const Boat& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetState()));
        h.Add(e.GetBoatX());
        h.Add(e.GetBoatY());
        h.Add(e.GetHeading());
        h.Add(e.GetBoatSpeed());
        h.Add(e.GetBaseSpeed());
        h.Add(e.GetMaximumYawRate());
        h.Add(e.GetTurnRate());
        h.Add(e.GetSteeringDirection());
        h.Add(e.GetSteeringStrength());
        h.Add(e.GetNextWake());
        h.Add(e.GetNextGunShot());
        h.Add(e.GetNextMissileShot());
        h.Add(e.GetLastSmoke());
        h.Add(e.GetShields());
        h.Add(e.GetDyingStart());
        AddSprite(h, e);
    });
    AddPool(h, o.world.clouds, [&h](const Cloud& e) {
        AddSprite(h, e);
        h.Add(e.GetHeading());
        h.Add(e.GetSpeed());
    });
    AddPool(h, o.world.waves, [&h](const Wave& e) { AddAnimated(h, e); });
    AddChain(h, o.world.burnMarks, [&h](const BurnMark& e) { AddSprite(h, e); });
    AddChain(h, o.world.splashes, [&h](const Splash& e) { AddAnimated(h, e); });
    AddChain(h, o.world.groundParticles, [&h](const Particle& e) {
        h.Add(e.GetX());
        h.Add(e.GetY());
    });
    AddChain(h, o.world.airParticles, [&h](const Particle& e) {
        h.Add(e.GetX());
        h.Add(e.GetY());
    });
    AddChain(h, o.world.debris, [&h](const Debris& e) { AddAnimated(h, e); });
    AddChain(h, o.world.groundExplosions, [&h](const Explosion& e) { AddAnimated(h, e); });
    AddChain(h, o.world.airExplosions, [&h](const Explosion& e) { AddAnimated(h, e); });
    // A spark's drawing angle is its spin angle, which goes on from wherever
    // the pooled element last stopped: it tells what flew before the level,
    // not how the level went, so its spin rate stands in for it.
    AddChain(h, o.world.sparks, [&h](const Spark& e) {
        h.Add(e.GetX());
        h.Add(e.GetY());
        h.Add(e.GetAltitude());
        h.Add(static_cast<std::int64_t>(e.GetFrame()));
        h.Add(e.GetPosition());
        h.Add(e.GetFramesPerSecond());
        h.Add(e.GetSpinRate());
    });
    AddChain(h, o.world.groundAuras, [&h](const Aura& e) { AddSprite(h, e); });
    AddChain(h, o.world.airAuras, [&h](const Aura& e) { AddSprite(h, e); });
    // The messages of the world, without the live game's announcements.
    std::int64_t messages = 0;
    for (auto* node = o.world.messages.GetHead(); node; node = node->next)
        messages += node->element.IsActive() && !node->element.IsAnnouncement() ? 1 : 0;
    h.Add(messages);
    for (auto* node = o.world.messages.GetHead(); node; node = node->next)
        if (node->element.IsActive() && !node->element.IsAnnouncement()) {
            h.Add(node->element.GetX());
            h.Add(node->element.GetY());
        }

    // The boss with its turrets.
    o.world.boss.HashInto(h);
    AddChain(h, o.world.bossProjectiles, [&h](const BossProjectile& e) {
        h.Add(static_cast<std::int64_t>(e.GetKind()));
        h.Add(static_cast<std::int64_t>(e.GetState()));
        h.Add(e.GetX());
        h.Add(e.GetY());
        h.Add(e.GetHeading());
        h.Add(e.GetStartSpeed());
        h.Add(e.GetFinalSpeed());
        h.Add(e.GetDeceleration());
        h.Add(e.GetStartTime());
        h.Add(e.GetCoastStart());
        h.Add(e.GetEndTime());
        h.Add(e.GetTurnRate());
        AddAnimated(h, e);
    });
    // The time sifter with its turrets and craters.
    o.world.timeSifter.HashInto(h);
    o.world.runway.HashStateInto(h);

    // The head-up display's timeline: which lines it accepts decides what
    // the game does next.
    o.hudDisplay.HashInto(h);
    return h.Value();
}
