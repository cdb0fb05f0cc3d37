#pragma once
// The pool of the player's homing missiles (20), the two launchers carried
// beside the aircraft, the ammunition and the ammunition panel in the side
// panel. From game level 5 on the level has missiles: kind 0 on levels 5 to
// 10, kind 1 on 11 to 16, kind 2 from 17; below 5 there are none (kind 4).
//
// The ammunition is not touched by the per-level Initialize: it carries over
// from level to level, is refilled to 10 at a new game and at every respawn,
// and grows with missile goodies and completed levels.
//
// The panel is drawn only after a change: in the two render passes that
// follow it, or in every pass while it shows "Unavailable" or "Empty !".
#include "game/ObjectList.h"
#include "world/sprites/BaseSprite.h"
#include "world/player/Missile.h"

#include <cstdint>

class Collisions;
class General;
class MissileTargets;
class ParticleList;
class PlayerShip;
class SplashList;
class SpriteImage;
class TextRenderer;
class VideoTimer;

class MissileList : public ObjectList<Missile> {
public:
    static constexpr std::uint16_t kCapacity = 20;
    static constexpr int kKinds = 3;
    static constexpr std::int32_t kNoMissiles = 4;
    static constexpr std::int32_t kStartingAmmunition = 10;
    static constexpr double kSuperMissileDamage = 1000000.0;
    static constexpr double kLauncherAcross = 7.0;
    static constexpr int kMaxPanelIcons = 12;

    MissileList() = default;

    // Arms the pool, both launchers and every missile, reads the level's
    // missile values and chooses the level's kind. missileImages points at
    // the first of three consecutive sheets (kinds 0..2). False when nothing
    // is allocated or at the first null collaborator.
    bool Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* missileImages,
                    SpriteImage* bracketImage, MissileTargets* targets, SplashList* splashes,
                    ParticleList* particles, TextRenderer* textRenderer, Collisions* grid);
    bool IsReady() const { return m_ready != 0; }

    // The level's kind and launcher placement, from the game level.
    void SelectMissileKind();

    // One missile from (x, y) along heading. False, with nothing changed, on
    // a level without missiles, without ammunition, with all 20 in flight or
    // when the launch refuses.
    bool FireMissile(double x, double y, double heading);

    void Update();
    void Draw();
    void DrawShadows();
    // The missiles and both launchers draw through the view.
    void BindView(const WorldView& view)
    {
        ObjectList<Missile>::BindView(view);
        m_leftLauncher.BindView(view);
        m_rightLauncher.BindView(view);
    }
    // The panel in the side panel (screen coordinates), when a redraw is due.
    void DrawAmmoPanel();
    // The panel is painted over by the side-panel picture: draw it again.
    void RequestPanelRedraw();

    void ResetAmmo();
    // 2, 3 or 4 more, from one shared draw.
    void AddMissiles();
    // A saved or recorded count; a negative one keeps the current count.
    void RestoreMissiles(std::int32_t n);
    std::int32_t GetMissileCount() const { return m_ammunition; }
    std::int32_t GetMissileType() const { return m_missileType; }
    bool IsLockedOn() const { return m_lockedOn != 0; }

    double GetMissileVelocity() const { return m_missileVelocity; }
    double GetMissileLifeTime() const { return m_missileLifeTime; }
    double GetMissileDamage() const { return m_missileDamage; }
    double GetLauncherAcross() const { return m_launcherAcross; }
    double GetLauncherAlong() const { return m_launcherAlong; }
    bool IsPanelRedrawDue() const { return m_panelRedraw != 0; }
    bool IsPanelDrawnOnce() const { return m_panelDrawnOnce != 0; }
    const BaseSprite& GetLeftLauncher() const { return m_leftLauncher; }
    const BaseSprite& GetRightLauncher() const { return m_rightLauncher; }
    // Whether the launchers are drawn in this aircraft state.
    bool AreLaunchersShown() const;

private:
    void PanelChanged()
    {
        m_panelRedraw = 1;
        m_panelDrawnOnce = 0;
    }

    std::uint8_t m_ready = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    VideoTimer* m_timer = nullptr;
    SpriteImage* m_missileImages = nullptr;
    SpriteImage* m_bracketImage = nullptr;
    MissileTargets* m_targets = nullptr;
    SplashList* m_splashes = nullptr;
    ParticleList* m_particles = nullptr;
    TextRenderer* m_textRenderer = nullptr;
    Collisions* m_grid = nullptr;
    BaseSprite m_leftLauncher;
    BaseSprite m_rightLauncher;
    double m_launcherAcross = kLauncherAcross;
    double m_launcherAlong = 0.0;
    std::int32_t m_ammunition = 0;
    std::int32_t m_missileType = kNoMissiles;
    double m_missileVelocity = 0.0;
    double m_missileLifeTime = 0.0;
    double m_missileDamage = 0.0;
    std::uint8_t m_lockedOn = 0;
    std::uint8_t m_panelRedraw = 0;
    std::uint8_t m_panelDrawnOnce = 0;
};
