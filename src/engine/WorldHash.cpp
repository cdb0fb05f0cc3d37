#include "game/WorldHash.h"

#include "engine/GameObjects.h"
#include "platform/Random.h"
#include "world/sprites/SpriteHash.h"

namespace {

void AddSteering(WorldHash& h, const CraftSteering& s)
{
    h.Add(s.GetYawRate());
    h.Add(s.GetTargetYawRate());
    h.Add(s.GetYawAcceleration());
}

// Every active element of a plain pool, with its slot index.
template <class List>
void AddPool(WorldHash& h, List& list)
{
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (std::uint16_t i = 0; i < list.GetNumberAllocated(); ++i) {
        auto* e = list.GetAllocatedObject(i);
        if (e && e->IsActive()) {
            h.Add(static_cast<std::int64_t>(i));
            e->HashInto(h);
        }
    }
}

// Every active element of a chained pool, in chain order.
template <class List>
void AddChain(WorldHash& h, List& list)
{
    h.Add(static_cast<std::int64_t>(list.GetNumberObjects()));
    for (auto* node = list.GetHead(); node; node = node->next)
        if (node->element.IsActive())
            node->element.HashInto(h);
}

} // namespace

std::uint64_t WorldHash::Of(GameObjects& o)
{
    WorldHash h;
    h.Add(static_cast<std::int64_t>(Random::GetSharedSeed()));
    h.Add(static_cast<std::int64_t>(o.general.GetLevel()));
    h.Add(static_cast<std::int64_t>(o.general.GetDifficulty()));
    h.Add(static_cast<std::int64_t>(o.islandImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.tankerImage.GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.enemyAircraftImages[0].GetSpriteNumber()));
    h.Add(static_cast<std::int64_t>(o.bossImage.GetSpriteNumber()));

    const PlayerShip& ship = o.playerShip;
    h.Add(static_cast<std::int64_t>(ship.GetState())); // the state's fixed number, 1..24
    h.Add(ship.GetX());
    h.Add(ship.GetY());
    h.Add(ship.GetDrawnX());
    h.Add(ship.GetDrawnY());
    h.Add(ship.GetHeading());
    h.Add(ship.GetAltitude());
    h.Add(ship.GetSpeed());
    h.Add(ship.GetFuel());
    h.Add(ship.GetShields());

    // A parachute at rest keeps where it last came down; only a falling one counts.
    h.Add(static_cast<std::int64_t>(o.parachute.IsActive()));
    if (o.parachute.IsActive()) {
        h.Add(o.parachute.GetX());
        h.Add(o.parachute.GetY());
    }
    h.Add(o.runway.GetX());
    h.Add(o.runway.GetY());

    const BulletList& bullets = o.playerBullets;
    h.Add(static_cast<std::int64_t>(bullets.GetPowerLevel()));
    h.Add(static_cast<std::int64_t>(bullets.IsPowerLevelLocked()));
    h.Add(static_cast<std::int64_t>(bullets.GetGunCount()));
    h.Add(static_cast<std::int64_t>(bullets.GetMaximumObjects()));
    AddPool(h, o.playerBullets);

    const MissileList& missiles = o.playerMissiles;
    h.Add(static_cast<std::int64_t>(missiles.GetMissileCount()));
    h.Add(static_cast<std::int64_t>(missiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(missiles.IsLockedOn()));
    // The launchers are placed only while missiles are left; otherwise they
    // keep wherever an earlier level left them.
    if (missiles.GetMissileType() != MissileList::kNoMissiles && missiles.GetMissileCount() > 0) {
        HashSprite(h, missiles.GetLeftLauncher());
        HashSprite(h, missiles.GetRightLauncher());
    }
    AddPool(h, o.playerMissiles);

    const BombList& bombs = o.playerBombs;
    h.Add(static_cast<std::int64_t>(bombs.GetBombCount()));
    h.Add(bombs.GetSightX());
    h.Add(bombs.GetSightY());
    AddPool(h, o.playerBombs);

    h.Add(static_cast<std::int64_t>(o.enemyBullets.GetMaximumObjects()));
    AddChain(h, o.enemyBullets);
    h.Add(static_cast<std::int64_t>(o.bossBullets.GetMaximumObjects()));
    AddChain(h, o.bossBullets);
    h.Add(static_cast<std::int64_t>(o.enemyMissiles.GetMissileType()));
    h.Add(static_cast<std::int64_t>(o.enemyMissiles.GetMaximumObjects()));
    AddPool(h, o.enemyMissiles);

    AddPool(h, o.goodies);

    const EnemyFormationList& formations = o.enemyFormations;
    h.Add(static_cast<std::int64_t>(formations.GetFormationCount()));
    h.Add(static_cast<std::int64_t>(formations.GetTotalAircraft()));
    AddPool(h, o.enemyFormations);

    h.Add(static_cast<std::int64_t>(o.helicopters.GetNumberStarted()));
    AddPool(h, o.helicopters);
    h.Add(static_cast<std::int64_t>(o.blimps.GetNumberStarted()));
    AddPool(h, o.blimps);

    AddPool(h, o.airMines);

    const Tanker& tanker = o.tanker;
    h.Add(static_cast<std::int64_t>(tanker.GetState()));
    h.Add(tanker.GetTankerX());
    h.Add(tanker.GetTankerY());
    h.Add(tanker.GetTankerHeading());
    h.Add(tanker.GetTankerSpeed());
    h.Add(tanker.GetTurnRate());
    h.Add(tanker.GetNextTurn());
    h.Add(static_cast<std::int64_t>(tanker.IsArmed()));
    h.Add(tanker.GetRearmTime());
    h.Add(static_cast<std::int64_t>(tanker.IsPulling()));
    h.Add(tanker.GetPullVelocityX());
    h.Add(tanker.GetPullVelocityY());
    h.Add(tanker.GetPullEnd());
    h.Add(tanker.GetCircleX());
    h.Add(tanker.GetCircleY());
    h.Add(static_cast<std::int64_t>(tanker.IsCircleVisible()));
    h.Add(static_cast<std::int64_t>(tanker.IsTooFastShown()));
    h.Add(static_cast<std::int64_t>(tanker.IsWarned18()));
    h.Add(static_cast<std::int64_t>(tanker.IsWarned10()));
    h.Add(tanker.GetLastSmoke());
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
    const CombatMemory& memory = o.combatMemory;
    h.Add(static_cast<std::int64_t>(memory.LevelBonusGoodies(general.GetBonusGoodies())));
    // What the level added to the game's totals (a replay starts from other
    // totals).
    for (int i = 0; i < General::kStatisticCount; ++i)
        h.Add(static_cast<std::int64_t>(general.GetStatistics()[i] - memory.levelStatistics[static_cast<std::size_t>(i)]));
    h.Add(static_cast<std::int64_t>(memory.formationIndex));
    h.Add(static_cast<std::int64_t>(memory.memberIndex));
    h.Add(memory.formationRamTime);
    h.Add(static_cast<std::int64_t>(memory.blimpIndex));
    h.Add(memory.blimpRamTime);
    h.Add(static_cast<std::int64_t>(memory.helicopterIndex));
    h.Add(memory.helicopterRamTime);
    h.Add(memory.bossRamTime);
    h.Add(memory.ricochetMessageTime);

    AddPool(h, o.islands);
    // The surface targets: installations on islands and at sea, and the boats.
    AddPool(h, o.landInstallations);
    AddPool(h, o.seaInstallations);
    h.Add(static_cast<std::int64_t>(o.boats.GetTotal()));
    h.Add(static_cast<std::int64_t>(o.boats.GetBoatsRemaining()));
    AddPool(h, o.boats);
    AddPool(h, o.clouds);
    AddPool(h, o.waves);
    AddChain(h, o.burnMarks);
    AddChain(h, o.splashes);
    AddChain(h, o.groundParticles);
    AddChain(h, o.airParticles);
    AddChain(h, o.debris);
    AddChain(h, o.groundExplosions);
    AddChain(h, o.airExplosions);
    AddChain(h, o.sparks);
    AddChain(h, o.groundAuras);
    AddChain(h, o.airAuras);
    // The messages of the world, without the live game's announcements.
    std::int64_t messages = 0;
    for (auto* node = o.messages.GetHead(); node; node = node->next)
        messages += node->element.IsActive() && !node->element.IsAnnouncement() ? 1 : 0;
    h.Add(messages);
    for (auto* node = o.messages.GetHead(); node; node = node->next)
        if (node->element.IsActive() && !node->element.IsAnnouncement())
            node->element.HashInto(h);

    // The boss with its turrets.
    const Boss& boss = o.boss;
    h.Add(static_cast<std::int64_t>(boss.GetState()));
    h.Add(static_cast<std::int64_t>(boss.IsActive()));
    h.Add(static_cast<std::int64_t>(boss.IsStarted()));
    h.Add(static_cast<std::int64_t>(boss.IsPlayerInRange()));
    h.Add(static_cast<std::int64_t>(boss.IsRangeAlertShown()));
    h.Add(static_cast<std::int64_t>(boss.GetDebrisKind()));
    h.Add(boss.GetBossX());
    h.Add(boss.GetBossY());
    h.Add(boss.GetHeading());
    h.Add(boss.GetHeadingSine());
    h.Add(boss.GetHeadingCosine());
    h.Add(boss.GetBossSpeed());
    AddSteering(h, boss.GetSteering());
    h.Add(boss.GetShields());
    h.Add(boss.GetDeathTime());
    h.Add(boss.GetNextProjectileTime());
    h.Add(static_cast<std::int64_t>(boss.GetWeaponCount()));
    for (int i = 0; i < boss.GetWeaponCount(); ++i) {
        const BossWeapon& w = boss.GetWeapon(i);
        h.Add(static_cast<std::int64_t>(w.IsActive()));
        h.Add(static_cast<std::int64_t>(w.GetState()));
        h.Add(w.GetFacing());
        h.Add(w.GetNextShotTime());
        h.Add(w.GetLastSmokeTime());
    }
    AddChain(h, o.bossProjectiles);
    // The time sifter with its turrets and craters.
    const TimeSifter& sifter = o.timeSifter;
    h.Add(static_cast<std::int64_t>(sifter.GetState()));
    h.Add(static_cast<std::int64_t>(sifter.IsActive()));
    h.Add(static_cast<std::int64_t>(sifter.IsStarted()));
    h.Add(static_cast<std::int64_t>(sifter.IsVulnerable()));
    h.Add(static_cast<std::int64_t>(sifter.IsPlayerInRange()));
    h.Add(static_cast<std::int64_t>(sifter.IsRangeAlertShown()));
    h.Add(static_cast<std::int64_t>(sifter.GetSeed()));
    h.Add(sifter.GetSifterX());
    h.Add(sifter.GetSifterY());
    h.Add(sifter.GetHeading());
    h.Add(sifter.GetHeadingSine());
    h.Add(sifter.GetHeadingCosine());
    h.Add(sifter.GetSifterSpeed());
    AddSteering(h, sifter.GetSteering());
    h.Add(sifter.GetShields());
    h.Add(sifter.GetDeathTime());
    h.Add(static_cast<std::int64_t>(sifter.GetWeaponCount()));
    for (int i = 0; i < sifter.GetWeaponCount(); ++i) {
        const TimeSifterWeapon& w = sifter.GetWeapon(i);
        h.Add(static_cast<std::int64_t>(w.IsPresent()));
        h.Add(static_cast<std::int64_t>(w.GetState()));
        h.Add(w.GetShields());
        h.Add(w.GetFacing());
        h.Add(w.GetNextShotTime());
        h.Add(w.GetLastSmokeTime());
        for (int b = 0; b < 2; ++b) {
            h.Add(w.GetSlide(b));
            h.Add(static_cast<std::int64_t>(w.IsRecoiling(b)));
            h.Add(static_cast<std::int64_t>(w.IsReturning(b)));
        }
    }
    h.Add(static_cast<std::int64_t>(sifter.GetCraterCount()));
    for (int i = 0; i < sifter.GetCraterCount(); ++i) {
        const TimeSifter::Crater& c = sifter.GetCrater(i);
        h.Add(c.dx);
        h.Add(c.dy);
        h.Add(c.angle);
        h.Add(c.lastSmokeTime);
    }
    h.Add(static_cast<std::int64_t>(o.runway.GetState()));

    // The head-up display's timeline: which lines it accepts decides what
    // the game does next.
    const HudDisplay& hud = o.hudDisplay;
    h.Add(static_cast<std::int64_t>(hud.GetState()));
    h.Add(static_cast<std::int64_t>(hud.GetSpeechType()));
    h.Add(static_cast<std::int64_t>(hud.GetMood()));
    h.Add(static_cast<std::int64_t>(hud.GetJenMouthStep()));
    h.Add(static_cast<std::int64_t>(hud.GetBaronMouthStep()));
    h.Add(hud.GetStateStartTime());
    h.Add(hud.GetNextMouthChangeTime());
    h.Add(hud.GetClipDuration());
    h.Add(hud.GetLastLineEndTime());
    h.Add(static_cast<std::int64_t>(hud.IsReplyPending()));
    h.Add(static_cast<std::int64_t>(hud.GetReplyType()));
    h.Add(hud.GetReplyDueTime());
    h.Add(hud.GetIdleReferenceTime());
    h.Add(static_cast<std::int64_t>(hud.GetLockOnFrame()));
    h.Add(static_cast<std::int64_t>(hud.GetSeed()));
    return h.Value();
}
