#pragma once
// The boats of a level (100): Small, Medium, Large and Sail boats by the
// level's counts, each placed well away from the islands, the sea platforms
// and the boats before it. The update pass is the list's own: every live boat
// is steered away from what is near it and then updated, and the boats still
// counted as targets (all but sail boats) are recounted.
#include "game/ObjectList.h"
#include "world/surface/Boat.h"
#include "world/scenery/IslandList.h"

#include <array>
#include <cstdint>

class EnemyBulletList;
class EnemyMissileList;
class SeaInstallationList;

class BoatList : public ObjectList<Boat> {
public:
    static constexpr std::uint16_t kCapacity = 100;
    static constexpr int kCandidates = 1001;
    static constexpr double kClearance = 25000.0; // squared, from islands, platforms and boats
    // Avoidance ranges (squared) and weights.
    static constexpr double kIslandRange = 65536.0;
    static constexpr double kPlatformRange = 4096.0;
    static constexpr double kBoatRange = 16384.0;
    static constexpr double kIslandWeight = 1.0;
    static constexpr double kPlatformWeight = 0.25;
    static constexpr double kBoatWeight = 0.5;
    static constexpr double kLeastPush = 3.814697265625e-06; // 2^-18

    BoatList() = default;

    // boatImages points at four consecutive sheets, one per kind.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* boatImages, IslandList* islands,
                    SeaInstallationList* seaInstallations, EnemyBulletList* enemyBullets,
                    EnemyMissileList* enemyMissiles, ExplosionList* groundExplosions, DebrisList* debris,
                    ParticleList* groundParticles, AuraList* groundAuras, Collisions* collisions);
    bool IsReady() const { return m_ready != 0; }
    void ReadLevelParameters();

    // The level's boats kind by kind in slots 0, 1, ...; false when the list
    // is not set up or a boat cannot start. A crowded sea never fails.
    bool StartBoats();
    // Slot's boat of kind 0..3 at (x, y) on a random heading; false for
    // another kind (no draw) or a slot past the allocation.
    bool StartBoat(std::uint16_t slot, std::int32_t kind, double x, double y);

    // The steering of one boat: command 0, 1 or 2 with its direction and
    // strength, from the islands, active platforms and other active boats.
    struct Steering {
        std::int32_t command = Boat::Straight;
        double direction = 0.0;
        double strength = 0.0;
    };
    Steering SteeringFor(std::uint16_t slot);
    void Update();

    std::int16_t GetBoatsRemaining() const { return m_armedCount; }
    std::int16_t GetTotal() const { return m_total; }
    std::int16_t GetCount(std::int32_t kind) const { return m_counts[static_cast<std::size_t>(kind)]; }
    bool AppearsInLevel(std::int32_t kind) const;
    const BoatParameters& GetParameters() const { return m_parameters; }

private:
    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_images = nullptr;
    IslandList* m_islands = nullptr;
    SeaInstallationList* m_seaInstallations = nullptr;
    std::array<std::int16_t, Boat::kKinds> m_counts{};
    std::int16_t m_total = 0;
    std::int16_t m_armedCount = 0;
    BoatParameters m_parameters;
    std::array<std::int16_t, Boat::kKinds> m_firstLevels{-1, -1, -1, -1};
    // During Update, taken when the pass begins: the islands' positions and
    // those of the active platforms, in slot order (nothing the boats do in
    // their pass moves an island or takes a platform out of play), and the
    // slots whose boat was active, in slot order. Boats only leave play
    // during the pass, so the steering looks at these instead of the whole
    // allocation (and still asks each one whether it is active). Without
    // room for all of them the steering reads the lists themselves.
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    static constexpr int kObstacleCapacity = 256;
    bool ListForPass();
    std::array<Point, kObstacleCapacity> m_islandPoints{};
    std::uint16_t m_islandCount = 0;
    std::array<Point, kObstacleCapacity> m_platformPoints{};
    std::uint16_t m_platformCount = 0;
    std::array<std::uint16_t, kCapacity> m_liveSlots{};
    std::uint16_t m_liveCount = 0;
    bool m_liveListed = false;
};
