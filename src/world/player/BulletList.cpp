/*
 * Turns the player's power level into a set of guns and fires them together as volleys. The power
 * level picks a row of the gun table, and ConfigureGuns derives from it the guns, the ship's
 * drones, the bullet limit, the wave sizes and the gun display. FireBullets then takes one pooled
 * bullet per gun, and either all of them fly or none do. Initialize leaves the gun count at zero,
 * so a power level has to be set or restored before anything can fire.
 */
#include "world/player/BulletList.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "world/player/PlayerShip.h"

#include <algorithm>

bool BulletList::Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                            SpriteImage* bulletImages, SpriteImage* droneImages,
                            SpriteImage* discImage, SplashList* splashes, ParticleList* particles,
                            Collisions* grid)
{
    // Lowered before the checks, so FireBullets stays refused if any of them fails.
    m_ready = 0;
    if (!ObjectList<Bullet>::Initialize())
        return false;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    m_bulletImages = bulletImages;
    if (!m_bulletImages)
        return false;
    m_droneImages = droneImages;
    if (!m_droneImages)
        return false;
    m_discImage = discImage;
    if (!m_discImage)
        return false;
    m_timer = timer;

    for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
        // The first image only serves to set the sprite up; Fire gives each bullet the image of
        // its gun's kind.
        if (!m_objects[i].Initialize(m_general, timer, &m_bulletImages[0], splashes, particles, grid))
            return false;
    }

    m_bulletVelocity = m_general->GetParameter(RealParam::PlayerBulletsBulletVelocity);
    const double range = m_general->GetParameter(RealParam::PlayerBulletsBulletRangeDistance);
    // Range is kept as flying time: 400 units at 200 units per second would last 2 s. A velocity
    // of zero gives no life time instead of a division by zero.
    m_bulletLifeTime = m_bulletVelocity > 0.0 ? range / m_bulletVelocity : 0.0;
    if (m_general->IsSuperBullets())
        m_bulletDamage = kSuperBulletDamage;
    else
        m_bulletDamage = m_general->GetParameter(RealParam::PlayerBulletsBulletDamage);

    SpriteImage* displayImage = BulletImage(GetFirstGunKind());
    if (!m_gunDisplay.Initialize(timer, displayImage, 0.0))
        return false;
    m_gunDisplay.StartAnimation(displayImage, true, kDisplayFramesPerSecond, kDisplayStartFrame);

    m_ready = 1;
    m_gunCount = 0;
    return true;
}

SpriteImage* BulletList::BulletImage(std::int32_t kind) const
{
    if (!m_bulletImages)
        return nullptr;
    // The images form an array indexed by kind, so the clamp keeps an odd kind inside it.
    return &m_bulletImages[std::clamp(kind, std::int32_t{0}, std::int32_t{kBulletKinds - 1})];
}

std::int32_t BulletList::GetFirstGunKind() const
{
    // Entry 0 is the nose gun or, in a row without one, the first gun of the mounts.
    return m_guns[0].kind;
}

// ---- power level ----

void BulletList::SetPowerLevel(std::int16_t level)
{
    // A level out of range becomes 0 and is not clamped to the nearest end.
    m_powerLevel = (level < 0 || level > kMaxPowerLevel) ? std::int16_t{0} : level;
    if (m_powerLocked)
        m_powerLevel = m_lockedPowerLevel;
    // Power may not trail the game level by more than 10. At game level 15 the floor is 5, so a
    // level locked at 3 is raised to 5 and the lock is dropped.
    const int floor = (m_general ? m_general->GetLevel() : 0) - 10;
    if (m_powerLevel < floor) {
        m_powerLevel = static_cast<std::int16_t>(floor);
        m_powerLocked = 0;
    }
    if (m_powerLocked && m_general)
        m_general->SetCheatsUsed(1);
    ConfigureGuns();
}

void BulletList::RestorePowerLevel(std::int16_t level)
{
    // Skips the lock and the floor, so a level in range comes back exactly as given.
    m_powerLevel = (level < 0 || level > kMaxPowerLevel) ? std::int16_t{0} : level;
    ConfigureGuns();
}

void BulletList::PowerUp()
{
    if (m_powerLevel < kMaxPowerLevel)
        SetPowerLevel(static_cast<std::int16_t>(m_powerLevel + 1));
}

void BulletList::PowerDown()
{
    // Costs five levels but stops at the floor: at game level 16, power 8 drops to 6 and not to 3.
    int level = m_powerLevel - 5;
    const int floor = (m_general ? m_general->GetLevel() : 0) - 10;
    if (level < floor)
        level = floor;
    if (level < 0)
        level = 0;
    SetPowerLevel(static_cast<std::int16_t>(level));
}

void BulletList::LockPowerLevel(std::int16_t level)
{
    if (level >= 1 && level <= kMaxPowerLevel) {
        // Only stores the lock; the guns change at the next SetPowerLevel. Unlocking likewise
        // leaves the current power as it is.
        m_lockedPowerLevel = level;
        m_powerLocked = 1;
        if (m_general)
            m_general->SetCheatsUsed(1);
    } else {
        m_lockedPowerLevel = 0;
        m_powerLocked = 0;
    }
}

std::int16_t BulletList::CountMissingUpgrades() const
{
    // One gun upgrade is due at each of the game levels 0..29.
    static constexpr std::array<int, 30> kUpgradeThresholds = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
        15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    const int gameLevel = m_general ? m_general->GetLevel() : 0;
    int n = 0;
    for (int threshold : kUpgradeThresholds) {
        // Stopping here relies on the thresholds being in ascending order. The current level's own
        // threshold does not count yet: at game level 12 there are 12 due, so power 9 is missing
        // 3.
        if (threshold >= gameLevel)
            break;
        ++n;
    }
    return n >= m_powerLevel ? static_cast<std::int16_t>(n - m_powerLevel) : std::int16_t{0};
}

// ---- guns ----

void BulletList::ConfigureGuns()
{
    // Clamped again because the floor in SetPowerLevel follows the game level and is not checked
    // against the table's size.
    const int p = std::clamp<int>(m_powerLevel, 0, kMaxPowerLevel);
    const GunTableRow& row = GunTable[static_cast<std::size_t>(p)];

    m_gunCount = 0;
    if (row.noseGun != kNoGun) {
        m_guns[0] = PlayerGun{row.noseGun, 0.0, kNoseGunY, 1};
        m_gunCount = 1;
    }

    int drones = 0;
    for (const GunMount& mount : row.mounts) {
        // A mount without a drone is skipped together with its guns.
        if (mount.droneKind == kNoGun)
            continue;
        const auto d = static_cast<std::size_t>(drones);
        m_droneImageOf[d] = m_droneImages ? &m_droneImages[std::clamp(mount.droneKind, 0, kBulletKinds - 1)]
                                          : nullptr;
        m_droneX[d] = mount.x;
        m_droneY[d] = mount.y;
        m_droneRate[d] = kDroneFramesPerSecond;
        ++drones;
        // One mount can add both a forward and a rear gun. When the gun limit is reached further
        // guns are dropped, but the drone is still shown.
        if (mount.forwardGun != kNoGun && m_gunCount < kMaxGuns)
            m_guns[static_cast<std::size_t>(m_gunCount++)] = PlayerGun{mount.forwardGun, mount.x, mount.y, 1};
        if (mount.rearGun != kNoGun && m_gunCount < kMaxGuns)
            m_guns[static_cast<std::size_t>(m_gunCount++)] = PlayerGun{mount.rearGun, mount.x, mount.y, 0};
    }
    m_droneCount = drones;
    // Called for zero drones too, so the ship learns of a row that has none.
    if (m_ship)
        m_ship->SetupAttachments(drones, m_droneImageOf.data(), m_droneX.data(), m_droneY.data(),
                                 m_droneRate.data());

    // The limit grows with the guns, so a larger volley does not use up the pool sooner.
    SetMaximumObjects(static_cast<std::uint16_t>(m_gunCount * kBulletsPerGun));
    if (m_ready && m_general && m_general->IsUnlimitedBulletsCheat())
        RestoreMaximumObjects();

    // Both sizes grow with power: level 2 gives 3 / 30, so the wave starts at 0.4 and may reach
    // 3.4.
    m_waveStartAmplitude = (p + 1) / 30.0 * 4.0;
    m_waveMaximumAmplitude = (p + 1) / 30.0 * 14.0 + 2.0;

    m_gunDisplay.StartAnimation(BulletImage(GetFirstGunKind()), true, kDisplayFramesPerSecond,
                                kDisplayStartFrame);
}

bool BulletList::FireBullets(double x, double y, double heading)
{
    // Without guns nothing can fly, so no volley is reported (and no firing
    // sound follows).
    if (!m_ready || m_gunCount <= 0)
        return false;

    std::array<Bullet*, kMaxGuns> taken{};
    for (int i = 0; i < m_gunCount; ++i) {
        // All bullets are collected before any is fired. If five guns find only three free slots,
        // the three are released and nothing flies.
        Bullet* bullet = GetNextObject();
        if (!bullet) {
            for (int j = 0; j < i; ++j)
                taken[static_cast<std::size_t>(j)]->Release();
            return false;
        }
        ArmBullet(*bullet);
        taken[static_cast<std::size_t>(i)] = bullet;
    }

    const double s = TrigTable::Sin(heading);
    const double c = TrigTable::Cos(heading);
    double phase = 0.0;
    for (int i = 0; i < m_gunCount; ++i) {
        const PlayerGun& gun = m_guns[static_cast<std::size_t>(i)];
        // Rotates the gun's offset by the heading, with gun.x to the side and gun.y ahead. At a
        // quarter turn, sine 1 and cosine 0, the muzzle lies at x + gun.y and y - gun.x.
        const double muzzleX = x + c * gun.x + s * gun.y;
        const double muzzleY = y - s * gun.x + c * gun.y;
        // Rear bullets have the same life time at half the speed, so they reach half as far.
        const double speed = gun.forward ? m_bulletVelocity : m_bulletVelocity * 0.5;
        // The sum may exceed a full turn; Fire wraps it.
        const double direction = gun.forward ? heading : heading + kPi;
        taken[static_cast<std::size_t>(i)]->Fire(BulletImage(gun.kind), gun.kind, muzzleX, muzzleY,
                                                 speed, direction, phase, m_waveStartAmplitude,
                                                 m_waveMaximumAmplitude, m_bulletLifeTime,
                                                 m_bulletDamage);
        // Only waving guns advance the phase, so four of them start at 0, a quarter, a half and
        // three quarters of a turn, whatever straight guns lie between them.
        if (gun.kind == Bullet::kWeaveKind || gun.kind == Bullet::kCircleKind)
            phase += kQuarterTurn;
    }
    return true;
}

// ---- gun display ----

void BulletList::AnimateGunDisplay()
{
    m_gunDisplay.Animate();
}

void BulletList::DrawGunDisplay()
{
    // The disc is drawn first, so the gun's image lies on top of it.
    if (m_discImage)
        m_discImage->Draw(kDisplayX, kDisplayY, 0.0);
    DrawGunDisplaySprite(kDisplayX, kDisplayY);
}

void BulletList::DrawGunDisplaySprite(double x, double y)
{
    m_gunDisplay.DrawAt(x, y);
}
