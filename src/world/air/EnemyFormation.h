#pragma once
// A formation of one to nine enemy planes kept on a small grid around a
// moving reference point. The formation does the flying: it holds speed,
// heading and turn rate, steers by one of five flight modes (0 wander,
// 1 chase, 2 flee, 3 escort, 4 circle) and carries its members along. While
// the player's aircraft flies within 300 units it fires enemy bullets and
// missiles from a random flying member; it pays a wipe-out bonus when all its
// members are shot down quickly; a hit asks the list to split one member off.
//
// Member operations take an index 0 <= i < member count; outside that range
// readers answer 0 or false, GetMemberState answers 2 (gone) and operations
// change nothing.
#include "platform/Random.h"
#include "world/air/EnemyPlane.h"
#include "world/air/FormationParameters.h"

#include <array>
#include <cstdint>

class Collisions;
class DebrisList;
class EnemyBulletList;
class EnemyMissileList;
class ExplosionList;
class General;
class MessageList;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

class EnemyFormation {
public:
    static constexpr int kMaxMembers = 9;
    static constexpr int kModes = 5;
    static constexpr std::int32_t kAltitude = 32;
    static constexpr double kFireRange = 300.0;
    static constexpr double kSplitInterval = 10.0;
    static constexpr double kTrailInterval = 0.15;
    static constexpr double kTurnBackTolerance = 0.1963495408; // pi / 16

    enum Mode : std::int32_t { Wander = 0, Chase = 1, Flee = 2, Escort = 3, Circle = 4 };

    EnemyFormation();

    void Clear();
    // The list's per-level set-up of one slot: inactive, one member set up
    // from pattern 0 and a fresh flight mode. False at the first null
    // collaborator (a null image clears all five).
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer,
                    const std::array<SpriteImage*, EnemyPlane::kKinds>& images,
                    ExplosionList* airExplosions, DebrisList* debris, EnemyBulletList* enemyBullets,
                    EnemyMissileList* enemyMissiles, MessageList* messages, ParticleList* airParticles,
                    Collisions* grid, const FormationParameters* parameters, std::int16_t listIndex);
    // Speed and turning from the limits, and the wipe-out bonus.
    void SetupFlight();
    // Starts the formation of the pattern (clamped to 0..201) at (x, y).
    bool Start(std::int32_t pattern, double x, double y, double heading, double altitude);

    void Update();
    void Draw();
    void DrawShadow();
    // Every member's plane draws through the view.
    void BindView(const WorldView& view)
    {
        for (EnemyPlane& member : m_members)
            member.BindView(view);
    }

    void UpdateWeaponMask();

    // ---- steering geometry ----
    // The heading from point 1 to point 2 across the wrap.
    static double BearingTo(double x1, double y1, double x2, double y2);
    // The signed turn from heading to that bearing, in [-pi, pi]; 0 when
    // either angle is not finite.
    static double BearingError(double heading, double x1, double y1, double x2, double y2);

    // ---- what the collisions, weapons, radar and drones read ----
    bool IsActive() const { return m_active != 0; }
    bool IsInitialized() const { return m_initialized != 0; }
    double GetX() const { return m_flight.centreX; }
    double GetY() const { return m_flight.centreY; }
    std::int16_t GetPlaneCount() const { return static_cast<std::int16_t>(m_flight.memberCount); }
    bool IsPlaneAlive(std::int16_t i) const;
    std::int32_t GetMemberState(std::int16_t i) const;
    std::int16_t GetLeadMember() const { return static_cast<std::int16_t>(m_leadMember); }
    std::int32_t GetWeaponMask() const { return m_flight.weaponMask; }
    // A flying member's position; false for a dying one, which the
    // collisions and the missiles' homing no longer meet.
    bool GetPlanePosition(std::int16_t i, double& x, double& y) const;
    // The position of a member still alive, flying or dying (where the
    // brackets of a missile locked on it are drawn); false once it is gone.
    bool GetLivePlanePosition(std::int16_t i, double& x, double& y) const;
    double GetPlaneBoxSize(std::int16_t i) const;
    double GetPlaneHitRadiusSquared(std::int16_t i) const;
    std::int32_t GetPlaneKind(std::int16_t i) const;
    std::int16_t GetPlaneDebrisKind(std::int16_t i) const;
    double GetPlaneRamDamageToShip(std::int16_t i) const;
    double GetPlaneRamDamageToPlane(std::int16_t i) const;
    bool GetMemberHeading(std::int16_t i, double& heading) const;
    // True when member i is shot down by this hit; any hit more than 10 s
    // after the last split asks for a split.
    bool DamagePlane(std::int16_t i, double amount);

    // ---- the split ----
    bool CheckSplit();
    std::int16_t PickRandomLiveMember();
    // Kind and image only; a kind outside 0..4 is refused.
    bool SetMemberKind(std::int16_t i, std::int32_t kind);
    void BoostAfterSplit();
    void RemoveMember(std::int16_t i);
    void DeactivateMember(std::int16_t i);

    // ---- state readers (tests, the world hash) ----
    const EnemyPlane& GetMember(int i) const { return m_members[static_cast<std::size_t>(i)]; }
    std::int32_t GetFlightMode() const { return m_flightMode; }
    void SetFlightMode(std::int32_t mode) { m_flightMode = mode >= 0 && mode < kModes ? mode : m_flightMode; }
    std::int32_t GetPattern() const { return m_flight.pattern; }
    std::int32_t GetLiveCount() const { return m_flight.liveCount; }
    bool IsTurningBack() const { return m_flight.turningBack != 0; }
    double GetTurnBackHeading() const { return m_flight.turnBackHeading; }
    double GetLastTrailTime() const { return m_flight.lastTrailTime; }
    double GetMemberShields(int kind) const { return m_flight.memberShields[static_cast<std::size_t>(kind)]; }
    double GetReferenceX() const { return m_flight.referenceX; }
    double GetReferenceY() const { return m_flight.referenceY; }
    double GetSpeed() const { return m_flight.speed; }
    double GetHeading() const { return m_flight.heading; }
    double GetYawRate() const { return m_flight.yawRate; }
    double GetTargetYawRate() const { return m_flight.targetYawRate; }
    double GetYawAcceleration() const { return m_flight.yawAcceleration; }
    double GetTurnRadius() const { return m_flight.turnRadius; }
    double GetNextBulletTime() const { return m_flight.nextBulletTime; }
    double GetNextMissileTime() const { return m_flight.nextMissileTime; }
    double GetFirstLossTime() const { return m_flight.firstLossTime; }
    double GetSlowBonusWindow() const { return m_flight.slowBonusWindow; }
    double GetFastBonusWindow() const { return m_flight.fastBonusWindow; }
    std::int32_t GetSlowBonus() const { return m_flight.slowBonus; }
    std::int32_t GetFastBonus() const { return m_flight.fastBonus; }
    bool IsSplitRequested() const { return m_flight.splitFlag != 0; }
    double GetLastSplitTime() const { return m_lastSplitTime; }
    std::int16_t GetListIndex() const { return m_listIndex; }
    double GetMinimumVelocity() const { return m_flight.minimumVelocity; }
    double GetMaximumVelocity() const { return m_flight.maximumVelocity; }
    double GetMinimumYawRate() const { return m_flight.minimumYawRate; }
    double GetMaximumYawRate() const { return m_flight.maximumYawRate; }
    double GetMinimumYawRateChange() const { return m_flight.minimumYawRateChange; }
    double GetMaximumYawRateChange() const { return m_flight.maximumYawRateChange; }
    double GetChaseOffsetX() const { return m_chaseOffsetX; }
    double GetChaseOffsetY() const { return m_chaseOffsetY; }
    double GetNextOffsetTime() const { return m_nextOffsetTime; }
    // Test hooks for the steering state.
    void SetHeadingAndYawRate(double heading, double yawRate);

    // Adds what this flight has changed to the world hash.
    void HashInto(WorldHash& h) const;

private:
    bool ValidMember(std::int16_t i) const { return i >= 0 && i < m_flight.memberCount; }
    // Member i's value of a reader, or none for an index outside the formation.
    template <class T>
    T ReadMember(std::int16_t i, T (EnemyPlane::*read)() const, T none) const
    {
        return ValidMember(i) ? (m_members[static_cast<std::size_t>(i)].*read)() : none;
    }
    // The member that is active and flying, or null.
    const EnemyPlane* FlyingMember(std::int16_t i) const;
    // The pattern's counts and a fresh flight, both fire timers disarmed and
    // every member gone until it is set up.
    void BeginPattern();
    bool InitializeMember(int i);
    void Steer(double now, double dt);
    void SteerBy(double error, double dt);
    void DrawChaseOffset(double now);
    void PayWipeOutBonus(double now);
    // The shared firing window of both weapons: true when a shot is due now
    // (nextTime is disarmed, armed or left for later otherwise); shooter is
    // then the index of the flying member picked. An expired timer with no
    // flying member ends the formation.
    bool ShotDue(double& nextTime, double initialMin, double initialMax, int& shooter);
    void FireBullets();
    void FireMissiles();

    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    std::array<SpriteImage*, EnemyPlane::kKinds> m_images{};
    ExplosionList* m_airExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    EnemyMissileList* m_enemyMissiles = nullptr;
    MessageList* m_messages = nullptr;
    ParticleList* m_airParticles = nullptr;
    Collisions* m_grid = nullptr;
    const FormationParameters* m_parameters = nullptr;
    std::uint8_t m_initialized = 0;
    std::uint8_t m_active = 0;
    std::array<EnemyPlane, kMaxMembers> m_members;
    std::int16_t m_listIndex = 0;
    // Drawn or cleared when the level arms the slot, and kept by design over
    // the slot's flights within the level: the flight mode, the lead member,
    // the last split, and the chase offset with its next draw.
    std::int32_t m_flightMode = 0;
    std::int32_t m_leadMember = -1;
    double m_lastSplitTime = 0.0;
    double m_chaseOffsetX = 0.0;
    double m_chaseOffsetY = 0.0;
    double m_nextOffsetTime = 0.0;
    Random m_random;
    // What one flight changes; each start begins from a fresh one.
    struct Flight {
        std::int32_t pattern = 0;
        std::int32_t memberCount = 0;
        std::int32_t liveCount = 0;
        std::uint8_t turningBack = 0;
        double turnBackHeading = 0.0;
        double lastTrailTime = 0.0;
        std::array<double, EnemyPlane::kKinds> memberShields{};
        double referenceX = 0.0;
        double referenceY = 0.0;
        double centreX = 0.0;
        double centreY = 0.0;
        double speed = 0.0;
        double heading = 0.0;
        double yawRate = 0.0;
        double targetYawRate = 0.0;
        double yawAcceleration = 0.0;
        double turnRadius = 0.0;
        std::int32_t altitude = kAltitude;
        double nextBulletTime = 0.0;
        double nextMissileTime = 0.0;
        double firstLossTime = 0.0;
        double slowBonusWindow = 0.0;
        double fastBonusWindow = 0.0;
        std::int32_t slowBonus = 0;
        std::int32_t fastBonus = 0;
        std::int32_t weaponMask = 0;
        std::uint8_t splitFlag = 0;
        double minimumVelocity = 0.0;
        double maximumVelocity = 0.0;
        double minimumYawRate = 0.0;
        double maximumYawRate = 0.0;
        double minimumYawRateChange = 0.0;
        double maximumYawRateChange = 0.0;
    };
    Flight m_flight;
};
