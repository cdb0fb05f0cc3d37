#pragma once
// The pool of the player's bullets (100) and the aircraft's guns. A power
// level 0..29 selects one row of GunTable: how many guns the aircraft carries,
// where each sits, which bullet kind it fires, whether it fires ahead or
// astern, and which gun drones hang beside the aircraft. The power level rises
// by one with each gun-power goody, falls by five when the aircraft is lost,
// never lies more than ten below the game level, and can be locked by a cheat.
//
// At most five volleys' worth of bullets fly at once (the unlimited-bullets
// cheat lifts the limit to the whole pool). A volley fires from every gun or
// from none.
//
// The update, draw and shadow passes are the plain ObjectList passes.
#include "game/ObjectList.h"
#include "game/GameTables.h"
#include "world/sprites/AnimatedSprite.h"
#include "world/player/Bullet.h"

#include <array>
#include <cstdint>

class Collisions;
class General;
class ParticleList;
class PlayerShip;
class SplashList;
class SpriteImage;
class VideoTimer;

struct PlayerGun {
    std::int32_t kind = 0; // bullet kind 0..5
    double x = 0.0;        // units to the right of the aircraft
    double y = 0.0;        // units ahead of the aircraft
    std::uint8_t forward = 1; // 1 fires ahead, 0 astern
};

class BulletList : public ObjectList<Bullet> {
public:
    static constexpr std::uint16_t kCapacity = 100;
    static constexpr int kBulletKinds = 6;
    static constexpr int kMaxGuns = 13;
    static constexpr int kMounts = 6;
    static constexpr std::int16_t kMaxPowerLevel = 29;
    static constexpr int kBulletsPerGun = 5;
    static constexpr double kNoseGunY = 14.0;
    static constexpr double kDroneFramesPerSecond = 32.0;
    static constexpr double kDisplayFramesPerSecond = 32.0;
    static constexpr double kDisplayStartFrame = 32.0;
    static constexpr double kDisplayX = 504.0;
    static constexpr double kDisplayY = 273.0;
    static constexpr double kPi = 3.141592654;
    static constexpr double kQuarterTurn = 1.570796327;
    static constexpr double kSuperBulletDamage = 1000000.0;

    BulletList() = default;

    // Arms the pool and every bullet, reads the level's bullet speed, range
    // and damage and starts the gun display. bulletImages and droneImages
    // point at the first of six consecutive sheets (kinds 0..5). False when
    // nothing is allocated or at the first null collaborator. No gun fires
    // until the guns of a power level are configured.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* bulletImages,
                    SpriteImage* droneImages, SpriteImage* discImage, SplashList* splashes,
                    ParticleList* particles, Collisions* grid);
    bool IsReady() const { return m_ready != 0; }

    // ---- power level ----
    // n outside 0..29 gives 0; a lock replaces it; below the game level - 10
    // it becomes that floor and the lock is cleared; a lock still standing
    // sets the cheats-used flag. Then ConfigureGuns.
    void SetPowerLevel(std::int16_t level);
    // A recorded level's power, exactly as it was when the level began (no
    // floor, no lock), with its guns set up.
    void RestorePowerLevel(std::int16_t level);
    // One level up while below 29; at 29 nothing at all happens.
    void PowerUp();
    // Five levels down, but not below the game level - 10 nor below 0.
    void PowerDown();
    // 1..29 locks at that level (taking effect at the next SetPowerLevel)
    // and sets the cheats-used flag; any other value unlocks.
    void LockPowerLevel(std::int16_t level);
    std::int16_t GetGunType() const { return m_powerLevel; }
    std::int16_t GetPowerLevel() const { return m_powerLevel; }
    bool IsPowerLevelLocked() const { return m_powerLocked != 0; }
    std::int16_t GetLockedPowerLevel() const { return m_lockedPowerLevel; }
    // How many gun upgrades the power level lags behind the game level.
    std::int16_t CountMissingUpgrades() const;

    // ---- guns ----
    // Builds the guns, the drones, the bullet limit, the wave amplitudes and
    // the gun display of the current power level.
    void ConfigureGuns();
    // One volley from the aircraft at (x, y) facing heading: every gun fires
    // or none does. False before Initialize or when a gun finds no free
    // bullet below the limit; then no bullet stays taken.
    bool FireBullets(double x, double y, double heading);
    // A bullet taken for a volley: active and reserved.
    static void ArmBullet(Bullet& bullet) { bullet.Reserve(); }
    std::int32_t GetFirstGunKind() const;
    std::int16_t GetGunCount() const { return m_gunCount; }
    const PlayerGun& GetGun(int i) const { return m_guns[static_cast<std::size_t>(i)]; }
    double GetWaveStartAmplitude() const { return m_waveStartAmplitude; }
    double GetWaveMaximumAmplitude() const { return m_waveMaximumAmplitude; }
    double GetBulletVelocity() const { return m_bulletVelocity; }
    double GetBulletLifeTime() const { return m_bulletLifeTime; }
    double GetBulletDamage() const { return m_bulletDamage; }
    // Drones set up by the last ConfigureGuns (the images handed to the aircraft).
    int GetDroneCount() const { return m_droneCount; }

    // ---- the gun display in the side panel ----
    void AnimateGunDisplay();
    // The blanking disc and then the display sprite at screen (504, 273).
    void DrawGunDisplay();
    void DrawGunDisplaySprite(double x, double y);
    const AnimatedSprite& GetGunDisplay() const { return m_gunDisplay; }

private:
    SpriteImage* BulletImage(std::int32_t kind) const;

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_bulletImages = nullptr;
    SpriteImage* m_droneImages = nullptr;
    SpriteImage* m_discImage = nullptr;
    AnimatedSprite m_gunDisplay;
    double m_bulletVelocity = 0.0;
    double m_bulletLifeTime = 0.0;
    double m_bulletDamage = 0.0;
    std::int16_t m_powerLevel = 0;
    std::int16_t m_lockedPowerLevel = 0;
    std::uint8_t m_powerLocked = 0;
    std::int16_t m_gunCount = 0;
    std::array<PlayerGun, kMaxGuns> m_guns{};
    double m_waveStartAmplitude = 0.0;
    double m_waveMaximumAmplitude = 0.0;
    // The drone set-up handed to the aircraft, which keeps the image array.
    int m_droneCount = 0;
    std::array<SpriteImage*, kMounts> m_droneImageOf{};
    std::array<double, kMounts> m_droneX{};
    std::array<double, kMounts> m_droneY{};
    std::array<double, kMounts> m_droneRate{};
};
