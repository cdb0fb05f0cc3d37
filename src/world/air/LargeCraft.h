#pragma once
// What the blimp and the helicopter do alike: the collaborators they are
// armed with, the start of a flight (its state, place, speed and shields),
// the step's frame (gone, then flying or dying, then the move along a
// heading folded into the world), the smoke once damaged, slowing down and
// fading once shot down, the aimed guns while the player aircraft flies
// within the 300-unit box around it, the registration in the collision grid
// and the damage taken. Each kind keeps its own turns, extra smoke, spin,
// rotors, missiles and hit shapes.
#include "world/sprites/MovingSprite.h"

#include <cstdint>

struct CraftParameters;
class AuraList;
class Collisions;
class DebrisList;
class EnemyBulletList;
class ExplosionList;
class General;
class ParticleList;
class PlayerShip;
class SpriteImage;
class VideoTimer;
class WorldHash;

class LargeCraft : public MovingSprite {
public:
    static constexpr double kAltitude = 32.0;
    static constexpr double kDyingDeceleration = 300.0;
    static constexpr double kFireBox = 300.0;
    static constexpr double kTurn = 6.283185307;

    enum State : std::int32_t { Flying = 0, Dying = 1, Gone = 2 };

    // Shot down by this hit (false once dying, and for a hit it survives).
    bool TakeDamage(double amount);

    // ---- what the collision checks, missiles, radar and drones read ----
    bool IsActive() const { return m_isActive != 0; }
    bool IsInitialized() const { return m_isInitialized != 0; }
    // The state: non-zero once shot down.
    std::int32_t IsDestroyed() const { return m_craft.state; }
    double GetBoxSize() const { return m_craft.halfWidth; }
    double GetRamDamageToShip() const { return m_craft.ramDamageToShip; }

    // ---- state readers (tests, the world hash) ----
    std::int32_t GetState() const { return m_craft.state; }
    std::int32_t GetKind() const { return m_craft.kind; }
    std::uint16_t GetIndex() const { return m_index; }
    double GetHalfHeight() const { return m_craft.halfHeight; }
    double GetShields() const { return m_craft.shields; }
    double GetMaxShields() const { return m_craft.maxShields; }
    double GetDyingStart() const { return m_craft.dyingStart; }
    double GetLastSmoke() const { return m_craft.lastSmoke; }
    double GetFade() const { return m_craft.fade; }

protected:
    LargeCraft() = default;

    // A heading turned past a whole turn or below 0 brought back by one.
    static double FoldHeading(double heading);

    // Every collaborator null, inactive and not initialized, flying, the
    // sprite at the origin.
    void ClearCraft();
    // Stores the collaborators; false at the first null one, in argument
    // order.
    bool Link(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
              ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles, AuraList* airAuras,
              Collisions* grid);
    // The slot's index; initialized and inactive.
    void Enlist(std::uint16_t index);

    // A fresh flight of the kind, inactive; false for a kind outside
    // 0..kinds-1, a null image or before Initialize.
    bool BeginStart(std::int32_t kind, std::int32_t kinds, const SpriteImage* image);
    // Binds the drawn sprite to the image at the craft's altitude.
    bool BindSprite(SpriteImage* image);
    // At (x, y) at speed; the drawn sprite there, unmoving and at frame 0
    // (the craft keeps its own speed and heading).
    void Place(double x, double y, double speed);
    // The image's box, active, full shields, and the ram damages: 0.4 of the
    // aircraft's maximum shields to it, 0.2 of its own to the craft.
    void Arm(const SpriteImage& image, double shields);

    // The step's times; false, with nothing to do, for an inactive craft or
    // one gone (which turns inactive).
    bool BeginStep(double& now, double& dt);
    // Once damaged: the first step starts the smoke clock, then a puff at
    // the craft every interval; true at a puff.
    bool Smoke(double now, double interval);
    // Shot down: gone once the dying time has run out (true then), slowing
    // to a stop and fading meanwhile.
    bool FadeOut(double now, double dt, double dyingTime);
    // Flies on along the heading at its speed, folded into the world.
    void Advance(double heading, double dt);
    // Registers in the collision grid where the sprite lies; shot down, it
    // can still be flown into until it is gone.
    void Register(std::uint16_t collisionKind);

    // True while the player aircraft flies within the fire box.
    bool InFireWindow() const;
    // The aimed gun: armed on entering the window, shoots the bullet kind
    // once due and reloads.
    void FireGun(double& nextShot, std::int32_t bulletKind, const CraftParameters& p);

    bool IsDrawn() const { return m_isInitialized && m_isActive; }

    // Kind, state, position and speed.
    void HashHead(WorldHash& h) const;
    // Shields, maximum shields, dying start and last smoke.
    void HashCondition(WorldHash& h) const;

    std::uint8_t m_isInitialized = 0;
    std::uint8_t m_isActive = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    EnemyBulletList* m_enemyBullets = nullptr;
    ExplosionList* m_airExplosions = nullptr;
    DebrisList* m_debris = nullptr;
    ParticleList* m_airParticles = nullptr;
    AuraList* m_airAuras = nullptr;
    Collisions* m_grid = nullptr;
    std::uint16_t m_index = 0;
    // What one flight of either kind changes; each start begins from a
    // fresh one (the kind's own flight beside it as well).
    struct Craft {
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        std::int32_t kind = 0;
        std::int32_t state = Flying;
        double shields = 0.0;
        double maxShields = 0.0;
        double ramDamageToShip = 0.0;
        double ramDamageToSelf = 0.0;
        double dyingStart = 0.0;
        double lastSmoke = 0.0;
        double posX = 0.0;
        double posY = 0.0;
        double speed = 0.0;
        double fade = 0.0;
    };
    Craft m_craft;
};
