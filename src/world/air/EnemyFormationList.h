#pragma once
// The pool of enemy formations (100). Every level the world set-up
// initializes every slot and places the level's formations; each game step
// the update pass flies every active formation and then carries out the
// splits that hits asked for, each into a free slot of its own.
#include "game/ObjectList.h"
#include "world/air/EnemyFormation.h"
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

class EnemyFormationList : public ObjectList<EnemyFormation> {
public:
    static constexpr std::uint16_t kCapacity = 100;

    EnemyFormationList() = default;

    // Reads the level's parameters and sets up every allocated slot; false at
    // the first null collaborator or failing slot.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image0,
                    SpriteImage* image1, SpriteImage* image2, SpriteImage* image3, SpriteImage* image4,
                    EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles, MessageList* messages,
                    ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                    Collisions* grid);
    void ReadLevelParameters();
    // The level's formations at random places, patterns and headings; false
    // at the first that cannot start.
    bool PlaceFormations();
    // Starts slot i with the pattern at (x, y) and a random heading.
    bool StartFormation(std::int32_t i, std::int32_t pattern, double x, double y);

    // The flights, then the splits.
    void Update();

    bool IsReady() const { return m_ready != 0; }
    std::int32_t GetTotalAircraft() const { return m_totalAircraft; }
    // The level's number of formations, then after every update 1 + the
    // last active slot.
    std::int32_t GetFormationCount() const { return m_formationCount; }
    const FormationParameters& GetParameters() const { return m_parameters; }
    // Slot i of the allocation (tests, the world hash, the radar, the drones).
    EnemyFormation* GetFormation(std::uint16_t i) { return GetAllocatedObject(i); }

private:
    void Split(EnemyFormation& formation);

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    FormationParameters m_parameters;
    std::int32_t m_formationCount = 0;
    std::int32_t m_previousCount = 0;
    std::int32_t m_totalAircraft = 0;
};
