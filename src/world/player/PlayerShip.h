#pragma once
// The player's aircraft: one global object. It takes off from the runway at
// the start of every level, flies at altitude 32 under the turn, strafe and
// afterburner controls while burning fuel, dies when its shields are gone or
// ditches when the fuel runs out, respawns while lives remain, and lands on
// the runway at the end of the level.
//
// Two positions: the commanded position (GetX/GetY) integrates the steered
// velocity exactly and is the view centre and the point enemies aim at; the
// drawn position (GetDrawnX/GetDrawnY) follows it through a damped spring and
// is where the aircraft is drawn, where collisions are tested and where the
// weapons start.
//
// Its states are in world/ShipState.h; Update runs one handler per state or
// group of states, then moves the aircraft.
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/WorldGeometry.h"
#include "world/sprites/AnimatedSprite.h"
#include "world/sprites/BaseSprite.h"
#include "world/player/ShipState.h"

#include <cstdint>

class Collisions;
class WorldHash;
class General;
class SpriteImage;
class VideoTimer;
class CWindow;

class PlayerShip : public BaseSprite {
public:
    static constexpr int kMaxDrones = 6;
    static constexpr double kTurn = 6.283185307;
    static constexpr double kQuarterTurn = 1.570796327;

    enum OverlayState : std::int32_t {
        OverlayFadingIn = 0,
        OverlayFadingOut = 1,
        OverlayShown = 2,
        OverlayHidden = 3,
    };

    PlayerShip();
    PlayerShip(const PlayerShip&) = delete;
    PlayerShip& operator=(const PlayerShip&) = delete;

    // ---- set-up and life cycle ----
    void Clear();
    // shipImages points at the first of four consecutive images (types 0..3).
    // window: shows the cursor again once the aircraft has landed.
    bool Initialize(General* general, VideoTimer* timer, SpriteImage* shipImages,
                    SpriteImage* sphereImage, Collisions* collisions, CWindow* window);
    void ResetForLevel();
    void LoadParameters();
    // The view centre goes back to the origin with the aircraft.
    void ResetPosition();
    void Respawn();
    void Update();
    // The view the aircraft centres as it flies, and the one its sprites (the
    // aircraft, its drones and its overlay) draw through.
    void BindView(WorldView& view);

    // ---- steering (the input pass, before Update) ----
    void RotateLeft();
    void RotateRight();
    void StrafeLeft();
    void StrafeRight();
    void RequestAfterburner();

    // ---- queries and setters ----
    ShipState GetState() const { return m_level.state; }
    bool IsInitialized() const { return m_initialized != 0; }
    bool IsInPlay() const { return m_level.inPlay != 0; }
    double GetX() const { return m_level.commandedX; }
    double GetY() const { return m_level.commandedY; }
    void SetX(double x) { m_level.commandedX = x; }
    void SetY(double y) { m_level.commandedY = y; }
    double GetDrawnX() const { return m_level.drawnX; }
    double GetDrawnY() const { return m_level.drawnY; }
    double GetVelocityX() const { return m_level.drawnVelocityX; }
    double GetVelocityY() const { return m_level.drawnVelocityY; }
    double GetHeading() const { return m_level.heading; }
    void SetHeading(double heading);
    double GetSpeed() const { return m_level.speed; }
    void SetSpeed(double speed) { m_level.speed = speed; }
    double GetAltitude() const { return BaseSprite::GetAltitude(); }
    double GetStoredAltitude() const { return m_level.storedAltitude; }
    void SetAltitude(double altitude);
    double GetBoost() const { return m_level.boost; }
    bool IsBoosting() const { return m_level.boost > 1.0; }
    double GetBank() const { return m_level.bank; }
    double GetStrafe() const { return m_level.strafe; }
    bool AreControlsEnabled() const { return m_level.controlsEnabled != 0; }
    void EnableControls() { m_level.controlsEnabled = 1; }
    bool IsThrustEnabled() const { return m_level.thrustEnabled != 0; }
    void EnableThrust() { m_level.thrustEnabled = 1; }
    void StartDocking(double heading);
    // The runway's landing steps: from Flying only to an approach (which
    // takes the controls away); along a landing run to any state; otherwise
    // nothing changes.
    void SetLandingState(ShipState state);
    double GetFuel() const { return m_level.fuel; }
    void SetFuel(double fuel);
    void AddFuel();
    double GetFuelRate() const { return m_level.fuelRate; }
    double GetShields() const { return m_shields; }
    double GetMaxShields() const { return m_maxShields; }
    void ResetShields();
    void RefreshMaxShields();
    void RechargeShields();
    void RestoreShields(double shields) { m_shields = shields; }
    // False (nothing changes) outside the flying state, while invulnerable or
    // with the invulnerability cheat; true when this hit brought the shields to 0 (the aircraft dies).
    bool TakeDamage(double amount);
    void BeginDying();
    void StartShake(double duration, double amplitude);
    bool IsShaking() const { return m_level.shaking != 0; }
    double GetShakeEnd() const { return m_level.shakeEnd; }
    double GetShakeAmplitude() const { return m_level.shakeAmplitude; }
    bool IsInvulnerable() const { return m_level.invulnerable != 0; }
    void SetInvulnerable(bool invulnerable);
    std::uint16_t GetShipType() const { return (m_shipType >= 1 && m_shipType <= 3) ? m_shipType : 0; }
    std::int16_t GetShipTypeLevel1() const { return m_firstLevelOfType[0]; }
    std::int16_t GetShipTypeLevel2() const { return m_firstLevelOfType[1]; }
    std::int16_t GetShipTypeLevel3() const { return m_firstLevelOfType[2]; }
    double GetImageWidth() const;
    double GetHalfWidth() const;
    std::uint16_t GetCellX() const { return m_level.cellMinX; }
    std::uint16_t GetCellY() const { return m_level.cellMinY; }
    std::uint16_t GetCellX2() const { return m_level.cellMaxX; }
    std::uint16_t GetCellY2() const { return m_level.cellMaxY; }
    double GetLastTrailTime() const { return m_level.lastTrailTime; }
    void SetLastTrailTime(double t) { m_level.lastTrailTime = t; }
    // Landed: real-clock seconds since the landing; otherwise 0.
    double GetTimeSinceLevelComplete() const;
    double GetStateTime() const { return m_level.stateTime; }

    // ---- attachments and drawing ----
    void SelectShipImage();
    // Gun drones on springs around the aircraft: count 0..6, one image per
    // drone, rest offsets in ship-local axes (x right, y ahead) and frame
    // rates. False for a bad count, no image array or a drone without image;
    // the count is taken only once every drone is set up.
    bool SetupAttachments(std::int32_t count, SpriteImage** images, const double* targetX,
                          const double* targetY, const double* framesPerSecond);
    std::int32_t GetDroneCount() const { return m_droneCount; }
    const AnimatedSprite& GetDrone(int i) const { return m_drones[i]; }
    const BaseSprite& GetOverlay() const { return m_overlay; }
    double GetDroneOffsetX(int i) const { return m_offsetX[i]; }
    double GetDroneOffsetY(int i) const { return m_offsetY[i]; }
    std::int32_t GetOverlayState() const { return m_level.overlayState; }
    double GetOverlayAlpha() const { return m_level.overlayAlpha; }
    double GetOverlayAngle() const { return m_level.overlayAngle; }
    std::int16_t GetMiddleFrame() const { return m_middleFrame; }
    // The banking frame now shown: middle + (bank + strafe, clamped to
    // -1..1) x swing, kept inside the sheet.
    std::uint16_t GetBankingFrame() const;
    static std::uint16_t BankingFrame(double bank, double strafe, std::int16_t middleFrame,
                                      double frameSwing, std::uint16_t frameCount);
    // Middle frame of a sheet of n frames: (n - 1) div 2 + 1.
    static std::int16_t MiddleFrameFor(std::uint16_t frameCount);
    void Draw();
    void DrawShadow();

    // The flight's state for the world hash: state, both positions, heading,
    // altitude, speed, fuel and shields.
    void HashInto(WorldHash& h) const;

private:
    // The velocity a state handler commands for this step (0 unless set).
    struct Velocity {
        double x = 0.0;
        double y = 0.0;
    };

    static double FoldPosition(double c);
    void SetFlightFlags();
    void EnterControlledFlight(double now);

    // ---- one step: a handler per state or group, then the movement ----
    // A handler sets the velocity its state commands; one that returns a
    // flag returns false when the step ends there, before anything moves.
    bool UpdateState(double dt, double now, Velocity& v);
    Velocity Ahead(double speed) const;
    // OnRunway, WaitingOnRunway
    void UpdateOnRunway(double now);
    void UpdateTakeOffRoll(double now, Velocity& v);
    void UpdateClimb(double now, Velocity& v);
    void UpdateDescent(double now, Velocity& v);
    // Respawned, RespawnPause
    void UpdateRespawn(double now, Velocity& v);
    void UpdateFlight(double dt, double now, Velocity& v);
    // Approach, descent and braking from either end
    void UpdateLandingRun(Velocity& v);
    // StoppedFromSouth, StoppedFromNorth, RollingOut
    void UpdateRollOut(double now);
    bool UpdateShotDown(double now, Velocity& v);
    // OutOfFuel, Falling, Ditched
    void UpdateDitching(double dt, double now, Velocity& v);
    bool UpdateWaitAfterLoss(double now);
    void Move(double dt, double now, const Velocity& v);
    void CentreView(double now);
    void UpdateOverlay(double dt);
    void UpdateDrones(double dt);

    General* m_general = nullptr;
    SpriteImage* m_shipImages = nullptr;
    SpriteImage* m_sphereImage = nullptr;
    Collisions* m_collisions = nullptr;
    CWindow* m_window = nullptr;
    std::uint8_t m_initialized = 0;
    // From the ship images, at Initialize.
    std::int16_t m_middleFrame = 0;
    double m_frameSwing = 0.0;

    // One level's flight: reset whole by every level's set-up (ResetForLevel)
    // before it loads the level's parameters, so no state, time, shake or
    // invulnerability of an earlier level reaches the next, where the game
    // clock has started again from 0. A fresh value is the aircraft as
    // built: out of play, not invulnerable, its sphere fading out.
    struct Level {
        ShipState state = ShipState::OutOfPlay;
        std::uint8_t inPlay = 0;
        std::uint8_t controlsEnabled = 0;
        std::uint8_t thrustEnabled = 0;
        std::uint8_t invulnerable = 0;
        std::uint8_t turnedLeft = 0;
        std::uint8_t turnedRight = 0;
        std::uint8_t strafeLeft = 0;
        std::uint8_t strafeRight = 0;
        std::int32_t shaking = 0;
        double shakeEnd = 0.0;
        double shakeRate = 0.0;
        double shakeAmplitude = 0.0;
        double commandedX = 0.0;
        double commandedY = 0.0;
        double speed = 0.0;
        double heading = 0.0;
        double yawRate = 0.0;
        double drawnX = 0.0;
        double drawnY = 0.0;
        double drawnVelocityX = 0.0;
        double drawnVelocityY = 0.0;
        double springScale = 1.0;
        double springDamping = 10.0;
        double springStiffness = 30.0;
        double takeOffAcceleration = 0.0;
        double storedAltitude = 0.0;
        double fallSpeed = 0.0;
        double climbRate = 0.0;
        double descentRate = 0.0;
        std::uint8_t afterburnerRequest = 0;
        double boost = 1.0;
        double bank = 0.0;
        double strafe = 0.0;
        std::uint16_t cellMinX = 0;
        std::uint16_t cellMinY = 0;
        std::uint16_t cellMaxX = 0;
        std::uint16_t cellMaxY = 0;
        double halfWidth = 0.0;
        double halfHeight = 0.0;
        double fuel = 0.0;
        double fuelRate = 0.0;
        double stateTime = 0.0;
        double dyingStart = 0.0;
        double dyingEnd = 0.0;
        double lastTrailTime = 0.0;
        double landingTime = 0.0;
        std::int32_t overlayState = OverlayFadingOut;
        double overlayAlpha = 1.0;
        double overlayAngle = 0.0;
    };
    Level m_level;

    // The shields go on from level to level (a saved game and a level's
    // recording carry them); only their maximum is read again each level.
    double m_maxShields = 0.0;
    double m_shields = 0.0;
    // From the parameters, at every level's set-up.
    std::int16_t m_firstLevelOfType[3] = {0, 0, 0};

    // attachments: the gun drones come with the gun power, which goes on
    // from level to level, and keep flying on their springs.
    std::int32_t m_droneCount = 0;
    AnimatedSprite m_drones[kMaxDrones];
    SpriteImage** m_droneImages = nullptr;
    double m_targetX[kMaxDrones] = {};
    double m_targetY[kMaxDrones] = {};
    double m_accelerationX[kMaxDrones] = {};
    double m_accelerationY[kMaxDrones] = {};
    double m_velocityX[kMaxDrones] = {};
    double m_velocityY[kMaxDrones] = {};
    double m_localX[kMaxDrones] = {};
    double m_localY[kMaxDrones] = {};
    double m_offsetX[kMaxDrones] = {};
    double m_offsetY[kMaxDrones] = {};
    double m_droneStiffness[kMaxDrones] = {};
    double m_droneDamping[kMaxDrones] = {};

    // invulnerability overlay
    BaseSprite m_overlay;
    // The view Update centres on the aircraft.
    WorldView* m_centredView = nullptr;
    // Chosen from the parameters at every level's set-up.
    std::uint16_t m_shipType = 0;

    Random m_random;
};
