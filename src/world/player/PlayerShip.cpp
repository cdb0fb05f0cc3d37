#include "world/player/PlayerShip.h"

#include "game/General.h"
#include "platform/CWindow.h"
#include "media/SpriteImage.h"
#include "platform/CWindow.h"
#include "platform/VideoTimer.h"
#include "world/combat/Collisions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFlyingAltitude = 32.0;
constexpr double kClimbTop = 48.0;
constexpr double kRunwayAltitude = 2.0;
constexpr double kInvulnerableTime = 3.0;
constexpr double kRespawnPause = 0.5;
constexpr double kWaitAfterLoss = 5.0;
constexpr double kDyingTime = 0.5;
constexpr double kRollOutTime = 1.0;
constexpr double kRunwayWait = 1.0;
constexpr double kFallGravity = 48.0;

// Moves a control deflection in -1..1 by step towards full left (-1) or full
// right (+1), or with neither held back towards the centre, stopping there.
double Deflect(double value, bool left, bool right, double step)
{
    if (left) {
        if (value > -1.0)
            return std::max(value - step, -1.0);
    } else if (right) {
        if (value < 1.0)
            return std::min(value + step, 1.0);
    } else if (value > 0.0) {
        return std::max(value - step, 0.0);
    } else if (value < 0.0) {
        return std::min(value + step, 0.0);
    }
    return value;
}

// The approach, descent and braking of either landing run.
bool IsOnLandingRun(ShipState state)
{
    switch (state) {
    case ShipState::ApproachFromSouth:
    case ShipState::DescentFromSouth:
    case ShipState::BrakingFromSouth:
    case ShipState::ApproachFromNorth:
    case ShipState::DescentFromNorth:
    case ShipState::BrakingFromNorth:
        return true;
    default:
        return false;
    }
}

// Shot down, waiting after a loss or out of play, the aircraft is not drawn
// (while invulnerable it is, faded).
bool IsOutOfSight(ShipState state)
{
    return state == ShipState::ShotDown || state == ShipState::WaitingAfterLoss || state == ShipState::OutOfPlay;
}
} // namespace

PlayerShip::PlayerShip() : BaseSprite()
{
    Clear();
}

double PlayerShip::FoldPosition(double c)
{
    if (c >= 1024.0)
        return c - 2048.0;
    if (c < -1024.0)
        return c + 2048.0;
    return c;
}

void PlayerShip::Clear()
{
    m_timer = nullptr;
    m_general = nullptr;
    m_shipImages = nullptr;
    m_sphereImage = nullptr;
    m_collisions = nullptr;
    m_droneImages = nullptr;
    m_droneCount = 0;
    m_state = ShipState::OutOfPlay;
    m_initialized = 0;
    m_inPlay = 0;
    m_controlsEnabled = 0;
    m_thrustEnabled = 0;
    m_landingTime = 0.0;
    SetInvulnerable(false);
}

// Take-off finished or respawn pause over: the player has the aircraft,
// shielded for the first seconds.
void PlayerShip::EnterControlledFlight(double now)
{
    m_state = ShipState::Flying;
    m_stateTime = now;
    m_controlsEnabled = 1;
    m_thrustEnabled = 1;
    SetInvulnerable(true);
}

void PlayerShip::SetFlightFlags()
{
    m_initialized = 1;
    m_inPlay = 1;
    m_controlsEnabled = 1;
    m_thrustEnabled = 1;
    m_turnedLeft = 0;
    m_turnedRight = 0;
    m_strafeLeft = 0;
    m_strafeRight = 0;
    m_bank = 0.0;
    m_strafe = 0.0;
    m_afterburnerRequest = 0;
    m_boost = 1.0;
    m_lastTrailTime = 0.0;
    m_overlayState = OverlayHidden;
    m_overlayAlpha = 0.0;
    m_overlayAngle = 0.0;
}

bool PlayerShip::Initialize(General* general, VideoTimer* timer, SpriteImage* shipImages,
                            SpriteImage* sphereImage, Collisions* collisions, CWindow* window)
{
    m_initialized = 0;
    ResetPosition();
    if (!BaseSprite::Initialize(timer, shipImages, kFlyingAltitude, 0.0))
        return false;
    if (!m_overlay.Initialize(timer, sphereImage, kFlyingAltitude, 0.0))
        return false;
    if (!general || !collisions || !window)
        return false;
    m_general = general;
    m_window = window;
    m_shipImages = shipImages;
    m_sphereImage = sphereImage;
    m_collisions = collisions;
    SetFlightFlags();
    m_collisions->GetCellRange(m_drawnX, m_drawnY, m_halfWidth, m_halfHeight, m_cellMinX,
                               m_cellMinY, m_cellMaxX, m_cellMaxY);
    m_shipType = 0;
    m_middleFrame = MiddleFrameFor(shipImages->GetNumberFrames());
    m_frameSwing = static_cast<double>(m_middleFrame) - 1.0;
    m_droneCount = 0;
    LoadParameters();
    ResetShields();
    SelectShipImage();
    SetAltitude(m_storedAltitude);
    SetFrame(static_cast<std::uint16_t>(std::max<std::int16_t>(m_middleFrame, 0)));
    return true;
}

void PlayerShip::ResetForLevel()
{
    SetFlightFlags();
    // A shake running when the last level ended must not carry over: the
    // game clock restarts at 0 and a stale end time would shake for minutes.
    m_shaking = 0;
    m_shakeEnd = 0.0;
    LoadParameters();
    SelectShipImage();
    RefreshMaxShields();
    SetAltitude(m_storedAltitude);
    SetFrame(static_cast<std::uint16_t>(std::max<std::int16_t>(m_middleFrame, 0)));
}

void PlayerShip::LoadParameters()
{
    m_state = ShipState::OnRunway;
    m_controlsEnabled = 1;
    m_thrustEnabled = 1;
    if (m_general) {
        m_speed = m_general->GetParameter(RealParam::PlayerShipVelocity);
        m_yawRate = m_general->GetParameter(RealParam::PlayerShipYawRate);
    }
    m_heading = 0.0;
    m_storedAltitude = kRunwayAltitude;
    m_takeOffAcceleration = m_speed / (140.0 / m_speed);
    m_climbRate = 46.0 / (75.0 / m_speed);
    m_descentRate = 16.0 / (75.0 / m_speed);
    m_fuel = 100.0;
    if (m_general)
        m_fuelRate = 100.0 / m_general->GetParameter(RealParam::PlayerShipFuelTime);
    m_commandedX = 0.0;
    m_commandedY = 0.0;
    m_drawnX = m_commandedX;
    m_drawnY = m_commandedY;
    m_drawnVelocityX = 0.0;
    m_drawnVelocityY = 0.0;
    m_springScale = 1.0;
    m_springDamping = 10.0;
    m_springStiffness = 30.0;
    m_cellMinX = m_cellMinY = m_cellMaxX = m_cellMaxY = 0;
    m_halfWidth = 0.0;
    m_halfHeight = 0.0;
    if (m_general) {
        for (int n = 29; n >= 0; --n) {
            const std::int16_t type =
                m_general->GetIntParameter(IntParam::PlayerShipShipTypes, static_cast<std::int16_t>(n));
            if (type >= 1 && type <= 3)
                m_firstLevelOfType[type - 1] = static_cast<std::int16_t>(n);
        }
    }
}

void PlayerShip::ResetPosition()
{
    m_commandedX = 0.0;
    m_commandedY = 0.0;
    m_drawnX = 0.0;
    m_drawnY = 0.0;
    WorldGeometry::SetViewCenter(0.0, 0.0);
    BaseSprite::SetX(0.0);
    BaseSprite::SetY(0.0);
}

void PlayerShip::Respawn()
{
    m_state = ShipState::Respawned;
    m_stateTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
    if (m_general) {
        m_speed = m_general->GetParameter(RealParam::PlayerShipVelocity);
        m_shields = m_general->GetParameter(RealParam::PlayerShipShields);
    }
    m_fuel = 100.0;
    m_controlsEnabled = 1;
    m_afterburnerRequest = 0;
    m_boost = 1.0;
    m_storedAltitude = kFlyingAltitude;
    SetAltitude(kFlyingAltitude);
    SetInvulnerable(true);
}

// ---- steering ----

void PlayerShip::RotateLeft()
{
    if (!m_inPlay || !m_controlsEnabled || !m_timer)
        return;
    m_heading -= m_timer->GetFrameTime() * m_yawRate / m_boost;
    if (m_heading < 0.0)
        m_heading += kTurn;
    m_turnedLeft = 1;
}

void PlayerShip::RotateRight()
{
    if (!m_inPlay || !m_controlsEnabled || !m_timer)
        return;
    m_heading += m_timer->GetFrameTime() * m_yawRate / m_boost;
    if (m_heading >= kTurn)
        m_heading -= kTurn;
    m_turnedRight = 1;
}

void PlayerShip::StrafeLeft()
{
    if (m_inPlay && m_controlsEnabled)
        m_strafeLeft = 1;
}

void PlayerShip::StrafeRight()
{
    if (m_inPlay && m_controlsEnabled)
        m_strafeRight = 1;
}

void PlayerShip::RequestAfterburner()
{
    if (m_thrustEnabled)
        m_afterburnerRequest = 1;
}

// ---- setters ----

void PlayerShip::SetHeading(double heading)
{
    if (!std::isfinite(heading))
        return; // keep the last good heading rather than loop forever
    if (heading >= 65536.0 || heading <= -65536.0)
        heading = std::fmod(heading, kTurn);
    while (heading < 0.0)
        heading += kTurn;
    while (heading >= kTurn)
        heading -= kTurn;
    m_heading = heading;
}

void PlayerShip::SetAltitude(double altitude)
{
    m_storedAltitude = altitude;
    BaseSprite::SetAltitude(altitude);
    for (AnimatedSprite& drone : m_drones)
        drone.SetAltitude(altitude);
}

void PlayerShip::StartDocking(double heading)
{
    m_heading = heading;
    m_controlsEnabled = 0;
    m_thrustEnabled = 0;
}

void PlayerShip::SetLandingState(ShipState state)
{
    if (m_state == ShipState::Flying) {
        if (state == ShipState::ApproachFromSouth || state == ShipState::ApproachFromNorth) {
            m_state = state;
            m_controlsEnabled = 0;
            m_thrustEnabled = 0;
        }
        return;
    }
    if (IsOnLandingRun(m_state))
        m_state = state;
}

void PlayerShip::SetFuel(double fuel)
{
    if (fuel >= 0.0)
        m_fuel = fuel;
}

void PlayerShip::AddFuel()
{
    m_fuel = std::min(m_fuel + 10.0, 100.0);
}

void PlayerShip::ResetShields()
{
    if (!m_general)
        return;
    m_maxShields = m_general->GetParameter(RealParam::PlayerShipShields);
    m_shields = m_maxShields;
}

void PlayerShip::RefreshMaxShields()
{
    if (m_general)
        m_maxShields = m_general->GetParameter(RealParam::PlayerShipShields);
}

void PlayerShip::RechargeShields()
{
    RefreshMaxShields();
    m_shields = std::min(m_shields + 0.1 * m_maxShields, m_maxShields);
}

bool PlayerShip::TakeDamage(double amount)
{
    // Only a flying aircraft can be hurt: one already lost in this step
    // must not be lost again.
    if (m_state != ShipState::Flying)
        return false;
    if (m_invulnerable)
        return false;
    if (m_general && m_general->IsInvulnerableCheat())
        return false;
    m_shields -= amount;
    if (m_shields > 0.0)
        return false;
    m_shields = 0.0;
    BeginDying();
    if (m_general)
        m_general->AddShipLost();
    return true;
}

void PlayerShip::BeginDying()
{
    const double now = m_timer ? m_timer->GetCurrentTime() : 0.0;
    m_state = ShipState::ShotDown;
    m_dyingStart = now;
    m_dyingEnd = now + kDyingTime;
    m_controlsEnabled = 0;
    m_thrustEnabled = 0;
    m_shaking = 0;
}

void PlayerShip::StartShake(double duration, double amplitude)
{
    const double now = m_timer ? m_timer->GetCurrentTime() : 0.0;
    m_shaking = 1;
    m_shakeRate = 1.0 / duration;
    m_shakeEnd = now + duration;
    m_shakeAmplitude = amplitude;
}

void PlayerShip::SetInvulnerable(bool invulnerable)
{
    m_invulnerable = invulnerable ? 1 : 0;
    if (invulnerable) {
        m_overlayState = OverlayFadingIn;
        m_overlayAlpha = 0.0;
    } else {
        m_overlayState = OverlayFadingOut;
        m_overlayAlpha = 1.0;
    }
}

double PlayerShip::GetImageWidth() const
{
    return m_shipImages ? static_cast<double>(m_shipImages->GetWidth()) : 0.0;
}

double PlayerShip::GetHalfWidth() const
{
    return m_shipImages ? m_shipImages->GetHalfWidth() : 0.0;
}

double PlayerShip::GetTimeSinceLevelComplete() const
{
    if (m_state != ShipState::Landed)
        return 0.0;
    return VideoTimer::GetTime() - m_landingTime;
}

// ---- one step ----

void PlayerShip::Update()
{
    if (!m_inPlay) {
        m_state = ShipState::OutOfPlay;
        return;
    }
    if (!m_initialized || !m_timer)
        return;
    const double dt = m_timer->GetFrameTime();
    const double now = m_timer->GetCurrentTime();
    Velocity v;
    if (UpdateState(dt, now, v))
        Move(dt, now, v);
}

bool PlayerShip::UpdateState(double dt, double now, Velocity& v)
{
    switch (m_state) {
    case ShipState::OnRunway:
    case ShipState::WaitingOnRunway:
        UpdateOnRunway(now);
        break;
    case ShipState::TakeOffRoll:
        UpdateTakeOffRoll(now, v);
        break;
    case ShipState::Climbing:
        UpdateClimb(now, v);
        break;
    case ShipState::Descending:
        UpdateDescent(now, v);
        break;
    case ShipState::Respawned:
    case ShipState::RespawnPause:
        UpdateRespawn(now, v);
        break;
    case ShipState::Flying:
        UpdateFlight(dt, now, v);
        break;
    case ShipState::ApproachFromSouth:
    case ShipState::DescentFromSouth:
    case ShipState::BrakingFromSouth:
    case ShipState::ApproachFromNorth:
    case ShipState::DescentFromNorth:
    case ShipState::BrakingFromNorth:
        UpdateLandingRun(v);
        break;
    case ShipState::StoppedFromSouth:
    case ShipState::StoppedFromNorth:
    case ShipState::RollingOut:
        UpdateRollOut(now);
        break;
    case ShipState::ShotDown:
        return UpdateShotDown(now, v);
    case ShipState::OutOfFuel:
    case ShipState::Falling:
    case ShipState::Ditched:
        UpdateDitching(dt, now, v);
        break;
    case ShipState::WaitingAfterLoss:
        return UpdateWaitAfterLoss(now);
    case ShipState::Landed:
    case ShipState::OutOfPlay:
        break;
    }
    return true;
}

PlayerShip::Velocity PlayerShip::Ahead(double speed) const
{
    Velocity v;
    v.x = speed * TrigTable::Sin(m_heading);
    v.y = speed * TrigTable::Cos(m_heading);
    return v;
}

// Placed for the level: the controls wait while the aircraft stands for a
// second, then the take-off roll starts.
void PlayerShip::UpdateOnRunway(double now)
{
    if (m_state == ShipState::OnRunway) {
        m_state = ShipState::WaitingOnRunway;
        m_stateTime = now + kRunwayWait;
        m_controlsEnabled = 0;
        m_thrustEnabled = 0;
    } else if (now >= m_stateTime) {
        m_stateTime = now;
        m_state = ShipState::TakeOffRoll;
    }
}

void PlayerShip::UpdateTakeOffRoll(double now, Velocity& v)
{
    double speedNow = (now - m_stateTime) * m_takeOffAcceleration;
    if (speedNow >= m_speed) {
        speedNow = m_speed;
        m_state = ShipState::Climbing;
        m_stateTime = now;
    }
    v = Ahead(speedNow);
}

void PlayerShip::UpdateClimb(double now, Velocity& v)
{
    m_storedAltitude = kRunwayAltitude + (now - m_stateTime) * m_climbRate;
    if (m_storedAltitude >= kClimbTop) {
        m_storedAltitude = kClimbTop;
        m_state = ShipState::Descending;
        m_stateTime = now;
    }
    SetAltitude(m_storedAltitude);
    v = Ahead(m_speed);
}

void PlayerShip::UpdateDescent(double now, Velocity& v)
{
    const double a = kClimbTop - (now - m_stateTime) * m_descentRate;
    SetAltitude(a);
    if (a <= kFlyingAltitude) {
        EnterControlledFlight(now);
        SetAltitude(kFlyingAltitude);
    }
    v = Ahead(m_speed);
}

// Back in the air after a loss: straight ahead for a moment before the
// player has the aircraft again.
void PlayerShip::UpdateRespawn(double now, Velocity& v)
{
    if (m_state == ShipState::Respawned) {
        m_state = ShipState::RespawnPause;
        m_stateTime = now;
        return;
    }
    if (now > m_stateTime + kRespawnPause)
        EnterControlledFlight(now);
    v = Ahead(m_speed);
}

void PlayerShip::UpdateFlight(double dt, double now, Velocity& v)
{
    if (m_invulnerable && now > m_stateTime + kInvulnerableTime) {
        m_stateTime = now;
        m_controlsEnabled = 1;
        m_thrustEnabled = 1;
        SetInvulnerable(false);
    }
    if (m_afterburnerRequest) {
        m_afterburnerRequest = 0;
        m_boost = std::min(m_boost + 0.5 * dt, 2.0);
    } else {
        m_boost = std::max(m_boost - 0.5 * dt, 1.0);
    }
    if (!(m_general && m_general->IsUnlimitedFuelCheat())) {
        m_fuel -= dt * m_fuelRate * (1.0 + 5.0 * (m_boost - 1.0));
        if (m_fuel <= 0.0) {
            m_state = ShipState::OutOfFuel;
            m_controlsEnabled = 0;
            m_thrustEnabled = 0;
            if (m_fuel < 0.0)
                m_fuel = 0.0;
        }
    }
    m_bank = Deflect(m_bank, m_turnedLeft != 0, m_turnedRight != 0, 4.0 * dt);
    m_strafe = Deflect(m_strafe, m_strafeLeft != 0, m_strafeRight != 0, 2.0 * dt);
    const double s = TrigTable::Sin(m_heading);
    const double c = TrigTable::Cos(m_heading);
    const double forward = (1.0 - std::fabs(m_strafe) / 2.0) * m_boost * m_speed;
    v.x = s * forward + c * m_strafe * m_speed;
    v.y = c * forward - s * m_strafe * m_speed;
    m_turnedLeft = 0;
    m_turnedRight = 0;
    m_strafeLeft = 0;
    m_strafeRight = 0;
}

// The runway steers the heading, altitude and speed along the landing run;
// the aircraft flies level and straight along its heading. These use the
// library sine and cosine, not the table.
void PlayerShip::UpdateLandingRun(Velocity& v)
{
    m_strafe = 0.0;
    m_bank = 0.0;
    v.x = m_speed * std::sin(m_heading);
    v.y = m_speed * std::cos(m_heading);
}

// Stopped on the runway: a second of rolling out, then the level is
// complete on the real clock and the cursor comes back.
void PlayerShip::UpdateRollOut(double now)
{
    if (m_state == ShipState::StoppedFromSouth || m_state == ShipState::StoppedFromNorth) {
        m_state = ShipState::RollingOut;
        m_stateTime = now;
    } else if (now > m_stateTime + kRollOutTime) {
        m_state = ShipState::Landed;
        m_landingTime = VideoTimer::GetTime();
        // The level's own time runs on the game clock; the wait after
        // landing is on the real one.
        if (m_general)
            m_general->SetLevelEndTime(now);
        m_window->ShowGameCursor();
    }
}

// Slows to a stop over the dying time, then waits; the step it stops in
// moves nothing.
bool PlayerShip::UpdateShotDown(double now, Velocity& v)
{
    if (now > m_dyingEnd) {
        m_state = ShipState::WaitingAfterLoss;
        m_stateTime = now;
        return false;
    }
    v = Ahead((1.0 - 2.0 * (now - m_dyingStart)) * m_speed);
    return true;
}

// Out of fuel: the pilot bails out (the game step sees OutOfFuel for that
// one step), the aircraft falls along its heading and ditches in the sea.
void PlayerShip::UpdateDitching(double dt, double now, Velocity& v)
{
    switch (m_state) {
    case ShipState::OutOfFuel:
        m_state = ShipState::Falling;
        m_fallSpeed = 0.0;
        break;
    case ShipState::Falling:
        m_fallSpeed += kFallGravity * dt;
        m_storedAltitude -= m_fallSpeed * dt;
        if (m_storedAltitude >= 0.0) {
            SetAltitude(m_storedAltitude);
            v = Ahead(m_speed);
        } else {
            m_state = ShipState::Ditched;
        }
        break;
    case ShipState::Ditched:
        m_state = ShipState::WaitingAfterLoss;
        m_dyingEnd = now;
        break;
    default:
        break;
    }
}

// After a loss: the life goes and the aircraft respawns, or with none left it
// leaves play, and that step moves nothing.
bool PlayerShip::UpdateWaitAfterLoss(double now)
{
    if (now > m_dyingEnd + kWaitAfterLoss) {
        if (!m_general || m_general->LoseLife()) {
            m_inPlay = 0;
            m_state = ShipState::OutOfPlay;
            return false;
        }
        Respawn();
    }
    return true;
}

// The commanded position takes the velocity exactly; the drawn one follows
// on its spring. Then the view, the overlay, the drones and the cells.
void PlayerShip::Move(double dt, double now, const Velocity& v)
{
    m_commandedX = FoldPosition(m_commandedX + v.x * dt);
    m_commandedY = FoldPosition(m_commandedY + v.y * dt);

    const double dx = WorldGeometry::WrappedDeltaX(m_commandedX, m_drawnX);
    const double dy = WorldGeometry::WrappedDeltaY(m_commandedY, m_drawnY);
    m_drawnVelocityX += dt * (-m_springScale *
                              (m_springStiffness * dx + m_springDamping * (m_drawnVelocityX - v.x)));
    m_drawnVelocityY += dt * (-m_springScale *
                              (m_springStiffness * dy + m_springDamping * (m_drawnVelocityY - v.y)));
    m_drawnX = FoldPosition(m_drawnX + m_drawnVelocityX * dt);
    m_drawnY = FoldPosition(m_drawnY + m_drawnVelocityY * dt);

    CentreView(now);

    BaseSprite::SetPlacement(m_drawnX, m_drawnY, m_heading);

    if (m_state == ShipState::Flying && m_overlayState != OverlayHidden)
        UpdateOverlay(dt);
    if (m_droneCount > 0)
        UpdateDrones(dt);

    if (m_collisions)
        m_collisions->GetCellRange(m_drawnX, m_drawnY, m_halfWidth, m_halfHeight, m_cellMinX,
                                   m_cellMinY, m_cellMaxX, m_cellMaxY);
}

// The view centres on the commanded position, shaken while a shake runs (two
// shared draws a step, y before x).
void PlayerShip::CentreView(double now)
{
    if (!m_shaking) {
        WorldGeometry::SetViewCenter(m_commandedX, m_commandedY);
    } else if (now < m_shakeEnd) {
        const double a = (m_shakeEnd - now) * m_shakeAmplitude * m_shakeRate;
        const double offsetY = Random::RandomRange(-a, a);
        const double offsetX = Random::RandomRange(-a, a);
        WorldGeometry::SetViewCenter(FoldPosition(m_commandedX + offsetX),
                                     FoldPosition(m_commandedY + offsetY));
    } else {
        m_shaking = 0;
    }
}

// ---- attachments and drawing ----

void PlayerShip::SelectShipImage()
{
    std::uint16_t type = 0;
    if (m_general)
        type = static_cast<std::uint16_t>(m_general->GetIntParameter(IntParam::PlayerShipShipTypes));
    if (type > 3)
        type = 3;
    m_shipType = type;
    if (m_shipImages)
        BaseSprite::SetImage(m_shipImages + type);
}

bool PlayerShip::SetupAttachments(std::int32_t count, SpriteImage** images, const double* targetX,
                                  const double* targetY, const double* framesPerSecond)
{
    if (count < 0 || count > kMaxDrones)
        return false;
    if (!images || (count > 0 && (!targetX || !targetY || !framesPerSecond)))
        return false;
    // The drones are rebuilt one by one; until all of them are ready none
    // is shown, so a failure halfway never leaves a count over broken drones.
    m_droneCount = 0;
    m_droneImages = images;
    for (int i = 0; i < count; ++i) {
        SpriteImage* image = images[i];
        if (!m_drones[i].Initialize(m_timer, image, m_storedAltitude))
            return false;
        const double start = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
        m_drones[i].StartAnimation(image, true, framesPerSecond[i], start);
        m_targetX[i] = targetX[i];
        m_targetY[i] = targetY[i];
        m_accelerationX[i] = m_accelerationY[i] = 0.0;
        m_velocityX[i] = m_velocityY[i] = 0.0;
        m_localX[i] = m_localY[i] = 0.0;
        m_offsetX[i] = m_offsetY[i] = 0.0;
        const double stiffness = Random::RandomRange(-6.0, 6.0);
        m_droneStiffness[i] = 60.0 + stiffness;
        const double damping = Random::RandomRange(-0.8, 0.8);
        m_droneDamping[i] = 8.0 + damping;
    }
    m_droneCount = count;
    return true;
}

std::int16_t PlayerShip::MiddleFrameFor(std::uint16_t frameCount)
{
    if (frameCount == 0)
        return 0;
    return static_cast<std::int16_t>((frameCount - 1) / 2 + 1);
}

std::uint16_t PlayerShip::BankingFrame(double bank, double strafe, std::int16_t middleFrame,
                                       double frameSwing, std::uint16_t frameCount)
{
    double t = bank + strafe;
    if (!(t >= -1.0))
        t = -1.0;
    if (t > 1.0)
        t = 1.0;
    long frame = static_cast<long>(middleFrame) + static_cast<long>(std::trunc(t * frameSwing));
    // An odd frame count would put the full bank one past the sheet.
    const long last = frameCount > 0 ? static_cast<long>(frameCount) - 1 : 0;
    frame = std::clamp(frame, 0L, last);
    return static_cast<std::uint16_t>(frame);
}

std::uint16_t PlayerShip::GetBankingFrame() const
{
    const std::uint16_t n = m_image ? m_image->GetNumberFrames() : 0;
    return BankingFrame(m_bank, m_strafe, m_middleFrame, m_frameSwing, n);
}

void PlayerShip::UpdateOverlay(double dt)
{
    m_overlay.SetX(m_drawnX);
    m_overlay.SetY(m_drawnY);
    if (m_overlayState == OverlayFadingIn) {
        m_overlayAlpha += dt;
        if (m_overlayAlpha > 1.0) {
            m_overlayAlpha = 1.0;
            m_overlayState = OverlayShown;
        }
    } else if (m_overlayState == OverlayFadingOut) {
        m_overlayAlpha -= dt;
        if (m_overlayAlpha < 0.0) {
            m_overlayAlpha = 0.0;
            m_overlayState = OverlayHidden;
        }
    }
    m_overlayAngle += dt * kQuarterTurn;
    if (m_overlayAngle >= kTurn)
        m_overlayAngle -= kTurn;
    m_overlay.SetAngle(m_overlayAngle);
}

void PlayerShip::UpdateDrones(double dt)
{
    const double s = TrigTable::Sin(m_heading);
    const double c = TrigTable::Cos(m_heading);
    for (int i = 0; i < m_droneCount; ++i) {
        m_localX[i] = c * m_offsetX[i] - s * m_offsetY[i];
        m_localY[i] = c * m_offsetY[i] + s * m_offsetX[i];
        m_accelerationX[i] =
            m_droneStiffness[i] * (m_targetX[i] - m_localX[i]) - m_droneDamping[i] * m_velocityX[i];
        m_accelerationY[i] =
            m_droneStiffness[i] * (m_targetY[i] - m_localY[i]) - m_droneDamping[i] * m_velocityY[i];
        m_velocityX[i] += m_accelerationX[i] * dt;
        m_velocityY[i] += m_accelerationY[i] * dt;
        m_localX[i] += m_velocityX[i] * dt;
        m_localY[i] += m_velocityY[i] * dt;
        m_offsetX[i] = s * m_localY[i] + c * m_localX[i];
        m_offsetY[i] = c * m_localY[i] - s * m_localX[i];
        m_drones[i].SetPlacement(m_drawnX + m_offsetX[i], m_drawnY + m_offsetY[i], m_heading);
        m_drones[i].Animate();
    }
}

void PlayerShip::Draw()
{
    if (!m_initialized || !m_inPlay)
        return;
    if (m_invulnerable) {
        for (int i = 0; i < m_droneCount; ++i)
            m_drones[i].DrawEffect(SpriteImage::EffectFade, 0.5);
        SetFrame(GetBankingFrame());
        BaseSprite::DrawEffect(SpriteImage::EffectFade, 0.5);
        m_overlay.DrawEffect(SpriteImage::EffectGlow, m_overlayAlpha);
        return;
    }
    if (IsOutOfSight(m_state))
        return;
    for (int i = 0; i < m_droneCount; ++i)
        m_drones[i].Draw();
    SetFrame(GetBankingFrame());
    BaseSprite::Draw();
    if (m_overlayState != OverlayHidden)
        m_overlay.DrawEffect(SpriteImage::EffectGlow, m_overlayAlpha);
}

void PlayerShip::DrawShadow()
{
    if (!m_initialized || !m_inPlay)
        return;
    if (IsOutOfSight(m_state))
        return;
    for (int i = 0; i < m_droneCount; ++i)
        m_drones[i].DrawShadow();
    BaseSprite::DrawShadow();
}
