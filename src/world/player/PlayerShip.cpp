/*
 * Flies the player's aircraft as a state machine: from the runway through take-off, flight and
 * landing, or through loss and respawn, one step for each Update. Turning changes the heading at
 * once, while strafing and the afterburner leave requests that the flight step consumes, so input
 * has to come before Update. UpdateState runs the handler for the current state and gets a
 * velocity from it; unless it returns false, Move applies that velocity. The commanded position
 * takes it exactly, while the drawn position, which the drones, the sphere and the collision cells
 * follow, trails on a spring. What belongs to one level sits in m_level and is wiped by
 * ResetForLevel; shields, ship type and drones live outside it. Nothing moves or is drawn until
 * Initialize has succeeded.
 */
#include "world/player/PlayerShip.h"

#include "game/General.h"
#include "game/WorldHash.h"
#include "platform/CWindow.h"
#include "media/SpriteImage.h"
#include "platform/CWindow.h"
#include "platform/VideoTimer.h"
#include "world/combat/Collisions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFlyingAltitude = 32.0;
// Take-off overshoots to this height and then sinks to kFlyingAltitude. The climb and descent
// rates in LoadParameters hold the differences as plain numbers, 46 (48 - 2) and 16 (48 - 32), so
// they have to change along with these three altitudes.
constexpr double kClimbTop = 48.0;
constexpr double kRunwayAltitude = 2.0;
constexpr double kInvulnerableTime = 3.0;
constexpr double kRespawnPause = 0.5;
// Counted from dyingEnd, which is the end of the dying time after a hit, or the moment of ditching
// after running dry.
constexpr double kWaitAfterLoss = 5.0;
// Tied to the factor 2.0 in UpdateShotDown, which brings the speed to zero after exactly half a
// second. With a longer time here the aircraft would start to fly backwards.
constexpr double kDyingTime = 0.5;
constexpr double kRollOutTime = 1.0;
constexpr double kRunwayWait = 1.0;
constexpr double kFallGravity = 48.0;

// Moves a control deflection in -1..1 by step towards full left (-1) or full
// right (+1), or with neither held back towards the centre, stopping there.
double Deflect(double value, bool left, bool right, double step)
{
    // Left is tested first, so it wins when both are held. Moving over from the other side passes
    // through the centre at the same step: 0.5 with left held and a step of 0.2 gives 0.3.
    if (left) {
        if (value > -1.0)
            return std::max(value - step, -1.0);
    } else if (right) {
        if (value < 1.0)
            return std::min(value + step, 1.0);
    } else if (value > 0.0) {
        // The bound at 0 keeps a large step from overshooting, which would leave the value
        // flickering about the centre instead of resting there.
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

// Brings a coordinate back into -1024 up to but not including 1024, on a world 2048 across: 1030
// becomes -1018, and 1024 itself becomes -1024. It folds once, so the input may be at most one
// world width outside the range; a single step's movement or a shake offset is expected to stay
// well within that.
double PlayerShip::FoldPosition(double c)
{
    if (c >= 1024.0)
        return c - 2048.0;
    if (c < -1024.0)
        return c + 2048.0;
    return c;
}

// Forgets the borrowed objects without deleting them, so their owners remain responsible for them.
// A view bound earlier stays bound.
void PlayerShip::Clear()
{
    m_timer = nullptr;
    m_general = nullptr;
    m_shipImages = nullptr;
    m_sphereImage = nullptr;
    m_collisions = nullptr;
    m_droneImages = nullptr;
    m_droneCount = 0;
    m_initialized = 0;
    // Out of play, not invulnerable, the sphere fading out.
    m_level = {};
}

// Take-off finished or respawn pause over: the player has the aircraft,
// shielded for the first seconds.
void PlayerShip::EnterControlledFlight(double now)
{
    m_level.state = ShipState::Flying;
    // Starts the invulnerable time: UpdateFlight compares this stamp with kInvulnerableTime to
    // decide when the shield drops.
    m_level.stateTime = now;
    m_level.controlsEnabled = 1;
    m_level.thrustEnabled = 1;
    SetInvulnerable(true);
}

// Puts the per-flight switches at their starting values. It also sets m_initialized, so Initialize
// calls it only once every check has passed.
void PlayerShip::SetFlightFlags()
{
    m_initialized = 1;
    m_level.inPlay = 1;
    m_level.controlsEnabled = 1;
    m_level.thrustEnabled = 1;
    m_level.turnedLeft = 0;
    m_level.turnedRight = 0;
    m_level.strafeLeft = 0;
    m_level.strafeRight = 0;
    m_level.bank = 0.0;
    m_level.strafe = 0.0;
    m_level.afterburnerRequest = 0;
    // Boost is a multiplier on forward speed in 1..2, so 1 means no afterburner. It also divides
    // the yaw rate, so it must not be 0.
    m_level.boost = 1.0;
    m_level.lastTrailTime = 0.0;
    m_level.overlayState = OverlayHidden;
    m_level.overlayAlpha = 0.0;
    m_level.overlayAngle = 0.0;
}

bool PlayerShip::Initialize(General* general, VideoTimer* timer, SpriteImage* shipImages,
                            SpriteImage* sphereImage, Collisions* collisions, CWindow* window)
{
    // Cleared first, so that a failure further down leaves an object that neither moves nor draws,
    // even if an earlier Initialize had succeeded.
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
    m_collisions->GetCellRange(m_level.drawnX, m_level.drawnY, m_level.halfWidth, m_level.halfHeight, m_level.cellMinX,
                               m_level.cellMinY, m_level.cellMaxX, m_level.cellMaxY);
    m_shipType = 0;
    // Taken from the first ship image and not worked out again when SelectShipImage switches to
    // another, so the sheets are expected to have the same number of frames.
    m_middleFrame = MiddleFrameFor(shipImages->GetNumberFrames());
    m_frameSwing = static_cast<double>(m_middleFrame) - 1.0;
    m_droneCount = 0;
    LoadParameters();
    ResetShields();
    SelectShipImage();
    // LoadParameters has just stored the runway altitude; this passes it on to the sprite and the
    // drones, replacing the flying altitude the sprite was initialized with.
    SetAltitude(m_level.storedAltitude);
    SetFrame(static_cast<std::uint16_t>(std::max<std::int16_t>(m_middleFrame, 0)));
    return true;
}

void PlayerShip::ResetForLevel()
{
    // Nothing of the last level's flight carries over: the game clock
    // restarts at 0, and a stale end time (a shake's) would run for minutes.
    m_level = {};
    SetFlightFlags();
    LoadParameters();
    SelectShipImage();
    // Refreshes the maximum but leaves the current shields alone, so damage carries over into the
    // next level. Initialize, by contrast, fills them up.
    RefreshMaxShields();
    SetAltitude(m_level.storedAltitude);
    SetFrame(static_cast<std::uint16_t>(std::max<std::int16_t>(m_middleFrame, 0)));
}

void PlayerShip::LoadParameters()
{
    m_level.state = ShipState::OnRunway;
    m_level.controlsEnabled = 1;
    m_level.thrustEnabled = 1;
    // Speed has to be read before the rates below, which are all derived from it.
    if (m_general) {
        m_level.speed = m_general->GetParameter(RealParam::PlayerShipVelocity);
        m_level.yawRate = m_general->GetParameter(RealParam::PlayerShipYawRate);
    }
    m_level.heading = 0.0;
    m_level.storedAltitude = kRunwayAltitude;
    // Equals speed squared / 140. At a speed of 70 that is 35 per second, so full speed comes
    // after 2 seconds and 70 units of runway; at any speed the roll covers 70 units.
    m_level.takeOffAcceleration = m_level.speed / (140.0 / m_level.speed);
    // Spreads the 46 units of climb over 75 units of travel, whatever the speed. At a speed of 150
    // those take half a second, so the climb rate is 92. The descent below covers its 16 units
    // over the same distance.
    m_level.climbRate = 46.0 / (75.0 / m_level.speed);
    m_level.descentRate = 16.0 / (75.0 / m_level.speed);
    m_level.fuel = 100.0;
    // Percent per second: without boost a full tank lasts exactly the fuel time parameter, in
    // seconds.
    if (m_general)
        m_level.fuelRate = 100.0 / m_general->GetParameter(RealParam::PlayerShipFuelTime);
    m_level.commandedX = 0.0;
    m_level.commandedY = 0.0;
    m_level.drawnX = m_level.commandedX;
    m_level.drawnY = m_level.commandedY;
    m_level.drawnVelocityX = 0.0;
    m_level.drawnVelocityY = 0.0;
    m_level.springScale = 1.0;
    m_level.springDamping = 10.0;
    m_level.springStiffness = 30.0;
    m_level.cellMinX = m_level.cellMinY = m_level.cellMaxX = m_level.cellMaxY = 0;
    m_level.halfWidth = 0.0;
    m_level.halfHeight = 0.0;
    if (m_general) {
        // Runs downwards so that the lowest index is written last and wins: if entries 4 and 9
        // both hold type 2, slot 1 ends up with 4. A type that appears nowhere keeps its slot as
        // it was, and type 0 has no slot.
        for (int n = 29; n >= 0; --n) {
            const std::int16_t type =
                m_general->GetIntParameter(IntParam::PlayerShipShipTypes, static_cast<std::int16_t>(n));
            if (type >= 1 && type <= 3)
                m_firstLevelOfType[type - 1] = static_cast<std::int16_t>(n);
        }
    }
}

// Moves the commanded and drawn positions, the view and the sprite together. Left apart, the
// spring in Move would drag the drawn aircraft across the gap.
void PlayerShip::ResetPosition()
{
    m_level.commandedX = 0.0;
    m_level.commandedY = 0.0;
    m_level.drawnX = 0.0;
    m_level.drawnY = 0.0;
    if (m_centredView)
        m_centredView->SetCenter(0.0, 0.0);
    BaseSprite::SetX(0.0);
    BaseSprite::SetY(0.0);
}

// The drones and the sphere are sprites of their own, so each needs the view as well. The aircraft
// keeps a second pointer because it also moves the view's centre, which it skips while none is
// bound.
void PlayerShip::BindView(WorldView& view)
{
    m_centredView = &view;
    BaseSprite::BindView(view);
    for (AnimatedSprite& drone : m_drones)
        drone.BindView(view);
    m_overlay.BindView(view);
}

// Puts the aircraft back in the air where it was lost: position and heading are left alone, while
// fuel, shields, boost and altitude start afresh. UpdateRespawn takes over from the Respawned
// state in the next step.
void PlayerShip::Respawn()
{
    m_level.state = ShipState::Respawned;
    m_level.stateTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
    if (m_general) {
        m_level.speed = m_general->GetParameter(RealParam::PlayerShipVelocity);
        m_shields = m_general->GetParameter(RealParam::PlayerShipShields);
    }
    m_level.fuel = 100.0;
    m_level.controlsEnabled = 1;
    m_level.afterburnerRequest = 0;
    m_level.boost = 1.0;
    m_level.storedAltitude = kFlyingAltitude;
    SetAltitude(kFlyingAltitude);
    // The sphere stays at zero strength during the pause, since Move updates it only while Flying.
    // EnterControlledFlight then calls this again and starts the fade-in.
    SetInvulnerable(true);
}

// ---- steering ----

void PlayerShip::RotateLeft()
{
    if (!m_level.inPlay || !m_level.controlsEnabled || !m_timer)
        return;
    // Boost divides the turn rate, so at full afterburner (2.0) the aircraft turns half as fast.
    m_level.heading -= m_timer->GetFrameTime() * m_level.yawRate / m_level.boost;
    // One correction is enough as long as a single step turns less than a full circle. It keeps
    // the heading within 0..kTurn.
    if (m_level.heading < 0.0)
        m_level.heading += kTurn;
    // Only drives the banking animation in UpdateFlight; the heading has already changed here.
    m_level.turnedLeft = 1;
}

void PlayerShip::RotateRight()
{
    if (!m_level.inPlay || !m_level.controlsEnabled || !m_timer)
        return;
    m_level.heading += m_timer->GetFrameTime() * m_level.yawRate / m_level.boost;
    if (m_level.heading >= kTurn)
        m_level.heading -= kTurn;
    m_level.turnedRight = 1;
}

void PlayerShip::StrafeLeft()
{
    // A request for one step: UpdateFlight eases the strafe towards it and then clears it, so a
    // held key has to call this in each step.
    if (m_level.inPlay && m_level.controlsEnabled)
        m_level.strafeLeft = 1;
}

void PlayerShip::StrafeRight()
{
    if (m_level.inPlay && m_level.controlsEnabled)
        m_level.strafeRight = 1;
}

void PlayerShip::RequestAfterburner()
{
    // UpdateFlight uses the request up, so the boost starts to fall again in the first step
    // without one.
    if (m_level.thrustEnabled)
        m_level.afterburnerRequest = 1;
}

// ---- setters ----

void PlayerShip::SetHeading(double heading)
{
    if (!std::isfinite(heading))
        return; // keep the last good heading rather than loop forever
    // Cuts large values down before the loops below. At a size like 1e20, taking off one turn no
    // longer changes a double, and the loop would never end. fmod keeps the sign, so a negative
    // rest is still left for the first loop to lift.
    if (heading >= 65536.0 || heading <= -65536.0)
        heading = std::fmod(heading, kTurn);
    while (heading < 0.0)
        heading += kTurn;
    while (heading >= kTurn)
        heading -= kTurn;
    m_level.heading = heading;
}

// Keeps the stored altitude, the sprite and the drones at one height. All the drone slots are set,
// not just those in use.
void PlayerShip::SetAltitude(double altitude)
{
    m_level.storedAltitude = altitude;
    BaseSprite::SetAltitude(altitude);
    for (AnimatedSprite& drone : m_drones)
        drone.SetAltitude(altitude);
}

// Takes the aircraft out of the player's hands on a given heading but leaves its state alone, so a
// flying aircraft goes on through UpdateFlight. The heading is stored as given, without wrapping.
void PlayerShip::StartDocking(double heading)
{
    m_level.heading = heading;
    m_level.controlsEnabled = 0;
    m_level.thrustEnabled = 0;
}

void PlayerShip::SetLandingState(ShipState state)
{
    // A landing can begin only from free flight and only with an approach. A request that comes
    // after the aircraft was shot down or ran dry is ignored, so it cannot bring the aircraft
    // back.
    if (m_level.state == ShipState::Flying) {
        if (state == ShipState::ApproachFromSouth || state == ShipState::ApproachFromNorth) {
            m_level.state = state;
            m_level.controlsEnabled = 0;
            m_level.thrustEnabled = 0;
        }
        return;
    }
    // Once on the run, whatever state is passed is taken. After a stopped state this no longer
    // holds, and UpdateRollOut finishes the landing by itself.
    if (IsOnLandingRun(m_level.state))
        m_level.state = state;
}

void PlayerShip::SetFuel(double fuel)
{
    // Negative values and NaN both fail this test and leave the fuel alone. There is no upper
    // limit here, unlike in AddFuel.
    if (fuel >= 0.0)
        m_level.fuel = fuel;
}

void PlayerShip::AddFuel()
{
    m_level.fuel = std::min(m_level.fuel + 10.0, 100.0);
}

void PlayerShip::ResetShields()
{
    if (!m_general)
        return;
    m_maxShields = m_general->GetParameter(RealParam::PlayerShipShields);
    m_shields = m_maxShields;
}

// Follows a changed shield parameter without repairing anything; ResetShields is the one that also
// fills up.
void PlayerShip::RefreshMaxShields()
{
    if (m_general)
        m_maxShields = m_general->GetParameter(RealParam::PlayerShipShields);
}

void PlayerShip::RechargeShields()
{
    RefreshMaxShields();
    // Adds a tenth of the maximum, not of what is left: with a maximum of 100, 40 becomes 50 and
    // 95 stops at 100.
    m_shields = std::min(m_shields + 0.1 * m_maxShields, m_maxShields);
}

bool PlayerShip::TakeDamage(double amount)
{
    // Only a flying aircraft can be hurt: one already lost in this step
    // must not be lost again.
    if (m_level.state != ShipState::Flying)
        return false;
    if (m_level.invulnerable)
        return false;
    if (m_general && m_general->IsInvulnerableCheat())
        return false;
    m_shields -= amount;
    // Shields at exactly zero count as a loss. The result is true only for the hit that brings the
    // aircraft down, so a caller can react to it once.
    if (m_shields > 0.0)
        return false;
    m_shields = 0.0;
    BeginDying();
    // Counts the loss at once, while the life itself goes later, in UpdateWaitAfterLoss.
    if (m_general)
        m_general->AddShipLost();
    return true;
}

// The change of state is what makes TakeDamage ignore further hits. It also sets the two times
// UpdateShotDown works from, and dyingEnd starts the wait for the respawn.
void PlayerShip::BeginDying()
{
    const double now = m_timer ? m_timer->GetCurrentTime() : 0.0;
    m_level.state = ShipState::ShotDown;
    m_level.dyingStart = now;
    m_level.dyingEnd = now + kDyingTime;
    m_level.controlsEnabled = 0;
    m_level.thrustEnabled = 0;
    // Ends a running shake, so the view rests on the commanded position while the aircraft goes
    // down.
    m_level.shaking = 0;
}

void PlayerShip::StartShake(double duration, double amplitude)
{
    const double now = m_timer ? m_timer->GetCurrentTime() : 0.0;
    m_level.shaking = 1;
    // Stored as a rate so that CentreView can scale the amplitude by the share of time left. A new
    // shake replaces a running one outright.
    m_level.shakeRate = 1.0 / duration;
    m_level.shakeEnd = now + duration;
    m_level.shakeAmplitude = amplitude;
}

// Restarts the sphere's fade from its far end each time, even if the flag was already set. The
// sphere goes on fading out for a second after the protection has ended.
void PlayerShip::SetInvulnerable(bool invulnerable)
{
    m_level.invulnerable = invulnerable ? 1 : 0;
    if (invulnerable) {
        m_level.overlayState = OverlayFadingIn;
        m_level.overlayAlpha = 0.0;
    } else {
        m_level.overlayState = OverlayFadingOut;
        m_level.overlayAlpha = 1.0;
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
    if (m_level.state != ShipState::Landed)
        return 0.0;
    // Uses the real clock, the same one landingTime was taken from; the game clock must not be
    // mixed in here.
    return VideoTimer::GetTime() - m_level.landingTime;
}

// ---- one step ----

void PlayerShip::Update()
{
    // Tested before anything else, so that an aircraft without lives settles in OutOfPlay whatever
    // its last state was.
    if (!m_level.inPlay) {
        m_level.state = ShipState::OutOfPlay;
        return;
    }
    if (!m_initialized || !m_timer)
        return;
    const double dt = m_timer->GetFrameTime();
    const double now = m_timer->GetCurrentTime();
    Velocity v;
    // When a handler returns false the whole of Move is skipped: position, view, drones and
    // collision cells stay as they were for that step.
    if (UpdateState(dt, now, v))
        Move(dt, now, v);
}

bool PlayerShip::UpdateState(double dt, double now, Velocity& v)
{
    switch (m_level.state) {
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
    // Nothing to decide, yet Move still runs, so a landed aircraft's spring and drones go on
    // settling.
    case ShipState::Landed:
    case ShipState::OutOfPlay:
        break;
    }
    return true;
}

PlayerShip::Velocity PlayerShip::Ahead(double speed) const
{
    Velocity v;
    // Heading 0 points towards +y and a quarter turn towards +x, hence sine for x and cosine for
    // y.
    v.x = speed * TrigTable::Sin(m_level.heading);
    v.y = speed * TrigTable::Cos(m_level.heading);
    return v;
}

// Placed for the level: the controls wait while the aircraft stands for a
// second, then the take-off roll starts.
void PlayerShip::UpdateOnRunway(double now)
{
    if (m_level.state == ShipState::OnRunway) {
        m_level.state = ShipState::WaitingOnRunway;
        // Here stateTime is the moment the wait ends, not the moment the state began. The branch
        // below stamps it anew, because the take-off roll measures from its start.
        m_level.stateTime = now + kRunwayWait;
        m_level.controlsEnabled = 0;
        m_level.thrustEnabled = 0;
    } else if (now >= m_level.stateTime) {
        m_level.stateTime = now;
        m_level.state = ShipState::TakeOffRoll;
    }
}

void PlayerShip::UpdateTakeOffRoll(double now, Velocity& v)
{
    // Worked out from the time elapsed rather than added up step by step, so the roll does not
    // depend on the frame rate.
    double speedNow = (now - m_level.stateTime) * m_level.takeOffAcceleration;
    if (speedNow >= m_level.speed) {
        speedNow = m_level.speed;
        m_level.state = ShipState::Climbing;
        m_level.stateTime = now;
    }
    v = Ahead(speedNow);
}

void PlayerShip::UpdateClimb(double now, Velocity& v)
{
    m_level.storedAltitude = kRunwayAltitude + (now - m_level.stateTime) * m_level.climbRate;
    // Clamped and stamped in the same step, so the descent starts from exactly kClimbTop.
    if (m_level.storedAltitude >= kClimbTop) {
        m_level.storedAltitude = kClimbTop;
        m_level.state = ShipState::Descending;
        m_level.stateTime = now;
    }
    SetAltitude(m_level.storedAltitude);
    v = Ahead(m_level.speed);
}

void PlayerShip::UpdateDescent(double now, Velocity& v)
{
    const double a = kClimbTop - (now - m_level.stateTime) * m_level.descentRate;
    SetAltitude(a);
    if (a <= kFlyingAltitude) {
        EnterControlledFlight(now);
        // The last step usually lands slightly below the flying altitude; this snaps it back so
        // that flight is at one fixed height.
        SetAltitude(kFlyingAltitude);
    }
    v = Ahead(m_level.speed);
}

// Back in the air after a loss: straight ahead for a moment before the
// player has the aircraft again.
void PlayerShip::UpdateRespawn(double now, Velocity& v)
{
    if (m_level.state == ShipState::Respawned) {
        m_level.state = ShipState::RespawnPause;
        m_level.stateTime = now;
        return;
    }
    if (now > m_level.stateTime + kRespawnPause)
        EnterControlledFlight(now);
    v = Ahead(m_level.speed);
}

void PlayerShip::UpdateFlight(double dt, double now, Velocity& v)
{
    // stateTime was set on entering controlled flight, so protection lasts three seconds of
    // flying; the respawn pause before it does not count.
    if (m_level.invulnerable && now > m_level.stateTime + kInvulnerableTime) {
        m_level.stateTime = now;
        m_level.controlsEnabled = 1;
        m_level.thrustEnabled = 1;
        SetInvulnerable(false);
    }
    if (m_level.afterburnerRequest) {
        m_level.afterburnerRequest = 0;
        // Half a unit per second: it takes two seconds to go from 1 to full boost at 2, and as
        // long to fall back.
        m_level.boost = std::min(m_level.boost + 0.5 * dt, 2.0);
    } else {
        m_level.boost = std::max(m_level.boost - 0.5 * dt, 1.0);
    }
    if (!(m_general && m_general->IsUnlimitedFuelCheat())) {
        // Extra boost costs five times its share: a boost of 1.0 burns at the normal rate, 1.5 at
        // 3.5 times and 2.0 at six times.
        m_level.fuel -= dt * m_level.fuelRate * (1.0 + 5.0 * (m_level.boost - 1.0));
        if (m_level.fuel <= 0.0) {
            // The rest of this step still flies normally; UpdateDitching takes over in the next
            // one.
            m_level.state = ShipState::OutOfFuel;
            m_level.controlsEnabled = 0;
            m_level.thrustEnabled = 0;
            if (m_level.fuel < 0.0)
                m_level.fuel = 0.0;
        }
    }
    // Banking reaches full deflection in a quarter of a second and strafing in half a second, each
    // returning to the centre at the same pace.
    m_level.bank = Deflect(m_level.bank, m_level.turnedLeft != 0, m_level.turnedRight != 0, 4.0 * dt);
    m_level.strafe = Deflect(m_level.strafe, m_level.strafeLeft != 0, m_level.strafeRight != 0, 2.0 * dt);
    const double s = TrigTable::Sin(m_level.heading);
    const double c = TrigTable::Cos(m_level.heading);
    // Full strafe halves the forward speed, while boost acts only on the forward part. With
    // heading 0, speed 100, no boost and full right strafe, the velocity comes to 100 in x and 50
    // in y.
    const double forward = (1.0 - std::fabs(m_level.strafe) / 2.0) * m_level.boost * m_level.speed;
    v.x = s * forward + c * m_level.strafe * m_level.speed;
    v.y = c * forward - s * m_level.strafe * m_level.speed;
    m_level.turnedLeft = 0;
    m_level.turnedRight = 0;
    m_level.strafeLeft = 0;
    m_level.strafeRight = 0;
}

// The runway steers the heading, altitude and speed along the landing run;
// the aircraft flies level and straight along its heading. These use the
// library sine and cosine, not the table.
void PlayerShip::UpdateLandingRun(Velocity& v)
{
    // Cleared so that the aircraft comes in on its middle frame, without leftover sideways motion.
    m_level.strafe = 0.0;
    m_level.bank = 0.0;
    v.x = m_level.speed * std::sin(m_level.heading);
    v.y = m_level.speed * std::cos(m_level.heading);
}

// Stopped on the runway: a second of rolling out, then the level is
// complete on the real clock and the cursor comes back.
void PlayerShip::UpdateRollOut(double now)
{
    if (m_level.state == ShipState::StoppedFromSouth || m_level.state == ShipState::StoppedFromNorth) {
        m_level.state = ShipState::RollingOut;
        m_level.stateTime = now;
    } else if (now > m_level.stateTime + kRollOutTime) {
        m_level.state = ShipState::Landed;
        m_level.landingTime = VideoTimer::GetTime();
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
    if (now > m_level.dyingEnd) {
        m_level.state = ShipState::WaitingAfterLoss;
        m_level.stateTime = now;
        return false;
    }
    // Falls in a straight line: half the speed after 0.25 seconds, none after 0.5.
    v = Ahead((1.0 - 2.0 * (now - m_level.dyingStart)) * m_level.speed);
    return true;
}

// Out of fuel: the pilot bails out (the game step sees OutOfFuel for that
// one step), the aircraft falls along its heading and ditches in the sea.
void PlayerShip::UpdateDitching(double dt, double now, Velocity& v)
{
    switch (m_level.state) {
    case ShipState::OutOfFuel:
        m_level.state = ShipState::Falling;
        // A fall from an earlier loss in the same level may have left its speed behind.
        m_level.fallSpeed = 0.0;
        break;
    case ShipState::Falling:
        // Speed is updated before height. From 32 units up, the fall takes a little under 1.2
        // seconds.
        m_level.fallSpeed += kFallGravity * dt;
        m_level.storedAltitude -= m_level.fallSpeed * dt;
        if (m_level.storedAltitude >= 0.0) {
            // Reached only above or at sea level, so the sprite is not placed below the surface;
            // the step that crosses it just changes the state.
            SetAltitude(m_level.storedAltitude);
            v = Ahead(m_level.speed);
        } else {
            m_level.state = ShipState::Ditched;
        }
        break;
    case ShipState::Ditched:
        m_level.state = ShipState::WaitingAfterLoss;
        // There was no dying time here, so the wait for the respawn starts with the ditching.
        m_level.dyingEnd = now;
        break;
    default:
        break;
    }
}

// After a loss: the life goes and the aircraft respawns, or with none left it
// leaves play, and that step moves nothing.
bool PlayerShip::UpdateWaitAfterLoss(double now)
{
    if (now > m_level.dyingEnd + kWaitAfterLoss) {
        // LoseLife returns true when no life is left. Without a General there are no lives to draw
        // on, so the aircraft leaves play as well.
        if (!m_general || m_general->LoseLife()) {
            m_level.inPlay = 0;
            m_level.state = ShipState::OutOfPlay;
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
    m_level.commandedX = FoldPosition(m_level.commandedX + v.x * dt);
    m_level.commandedY = FoldPosition(m_level.commandedY + v.y * dt);

    // The difference is taken the short way round the world. With one position at 1020 and the
    // other at -1020 they are 8 apart, and a plain subtraction would fling the drawn aircraft
    // right across the map.
    const double dx = WorldGeometry::WrappedDeltaX(m_level.commandedX, m_level.drawnX);
    const double dy = WorldGeometry::WrappedDeltaY(m_level.commandedY, m_level.drawnY);
    // The damping acts on the difference from the commanded velocity, not on the speed itself, so
    // in steady flight the drawn aircraft catches up fully instead of trailing behind.
    m_level.drawnVelocityX += dt * (-m_level.springScale *
                              (m_level.springStiffness * dx + m_level.springDamping * (m_level.drawnVelocityX - v.x)));
    m_level.drawnVelocityY += dt * (-m_level.springScale *
                              (m_level.springStiffness * dy + m_level.springDamping * (m_level.drawnVelocityY - v.y)));
    m_level.drawnX = FoldPosition(m_level.drawnX + m_level.drawnVelocityX * dt);
    m_level.drawnY = FoldPosition(m_level.drawnY + m_level.drawnVelocityY * dt);

    CentreView(now);

    BaseSprite::SetPlacement(m_level.drawnX, m_level.drawnY, m_level.heading);

    // The sphere is frozen outside free flight. UpdateOverlay also hands it the drawn position, so
    // this has to come after the spring.
    if (m_level.state == ShipState::Flying && m_level.overlayState != OverlayHidden)
        UpdateOverlay(dt);
    if (m_droneCount > 0)
        UpdateDrones(dt);

    // The cells follow the drawn aircraft, not the commanded position, so they have to be worked
    // out after it has moved.
    if (m_collisions)
        m_collisions->GetCellRange(m_level.drawnX, m_level.drawnY, m_level.halfWidth, m_level.halfHeight, m_level.cellMinX,
                                   m_level.cellMinY, m_level.cellMaxX, m_level.cellMaxY);
}

// The view centres on the commanded position, shaken while a shake runs (two
// shared draws a step, y before x).
void PlayerShip::CentreView(double now)
{
    if (!m_level.shaking) {
        if (m_centredView)
            m_centredView->SetCenter(m_level.commandedX, m_level.commandedY);
    } else if (now < m_level.shakeEnd) {
        // Fades in a straight line to nothing. For a shake of 2 seconds and amplitude 8, with half
        // a second left, the view moves by at most 2 either way.
        const double a = (m_level.shakeEnd - now) * m_level.shakeAmplitude * m_level.shakeRate;
        // Drawn even when no view is bound, so the shared random sequence runs the same either
        // way. Two separate statements fix the order, which C++ would leave open for function
        // arguments.
        const double offsetY = Random::RandomRange(-a, a);
        const double offsetX = Random::RandomRange(-a, a);
        if (m_centredView)
            m_centredView->SetCenter(FoldPosition(m_level.commandedX + offsetX),
                                     FoldPosition(m_level.commandedY + offsetY));
    } else {
        m_level.shaking = 0;
    }
}

// ---- attachments and drawing ----

void PlayerShip::SelectShipImage()
{
    std::uint16_t type = 0;
    if (m_general)
        type = static_cast<std::uint16_t>(m_general->GetIntParameter(IntParam::PlayerShipShipTypes));
    // A negative parameter turns into a large unsigned number in the cast and so also ends up as
    // type 3.
    if (type > 3)
        type = 3;
    m_shipType = type;
    // The ship images are an array indexed by type, so it has to hold at least four.
    if (m_shipImages)
        BaseSprite::SetImage(m_shipImages + type);
}

bool PlayerShip::SetupAttachments(std::int32_t count, SpriteImage** images, const double* targetX,
                                  const double* targetY, const double* framesPerSecond)
{
    // A call refused here or below leaves the present drones as they were. A timer is needed too,
    // so Initialize comes first.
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
        if (!m_drones[i].Initialize(m_timer, image, m_level.storedAltitude))
            return false;
        const double start = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
        m_drones[i].StartAnimation(image, true, framesPerSecond[i], start);
        m_targetX[i] = targetX[i];
        m_targetY[i] = targetY[i];
        m_accelerationX[i] = m_accelerationY[i] = 0.0;
        m_velocityX[i] = m_velocityY[i] = 0.0;
        // Each drone starts at the aircraft's own position and springs out to its target place.
        m_localX[i] = m_localY[i] = 0.0;
        m_offsetX[i] = m_offsetY[i] = 0.0;
        // A spread of a tenth either way, 54 to 66 here and 7.2 to 8.8 for the damping, so that
        // the drones do not swing in unison. The order of the three random draws for a drone
        // affects everything drawn later from the shared sequence.
        const double stiffness = Random::RandomRange(-6.0, 6.0);
        m_droneStiffness[i] = 60.0 + stiffness;
        const double damping = Random::RandomRange(-0.8, 0.8);
        m_droneDamping[i] = 8.0 + damping;
    }
    m_droneCount = count;
    return true;
}

// Rounds so that 15 and 16 frames both give 8. With 16, the swing of 7 set in Initialize reaches
// frames 1 to 15, evenly on both sides, and frame 0 is not used.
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
    // Written as a negated test so that NaN is caught too and becomes -1; casting NaN to an
    // integer is undefined.
    if (!(t >= -1.0))
        t = -1.0;
    if (t > 1.0)
        t = 1.0;
    // Truncating towards zero keeps left and right even: with middle 8 and swing 7, half
    // deflection gives frame 5 or 11.
    long frame = static_cast<long>(middleFrame) + static_cast<long>(std::trunc(t * frameSwing));
    // An odd frame count would put the full bank one past the sheet.
    const long last = frameCount > 0 ? static_cast<long>(frameCount) - 1 : 0;
    frame = std::clamp(frame, 0L, last);
    return static_cast<std::uint16_t>(frame);
}

std::uint16_t PlayerShip::GetBankingFrame() const
{
    const std::uint16_t n = m_image ? m_image->GetNumberFrames() : 0;
    return BankingFrame(m_level.bank, m_level.strafe, m_middleFrame, m_frameSwing, n);
}

void PlayerShip::UpdateOverlay(double dt)
{
    m_overlay.SetX(m_level.drawnX);
    m_overlay.SetY(m_level.drawnY);
    if (m_level.overlayState == OverlayFadingIn) {
        // Takes one second from nothing to full, and as long to fade out again. Once Hidden is
        // reached, Move stops calling this.
        m_level.overlayAlpha += dt;
        if (m_level.overlayAlpha > 1.0) {
            m_level.overlayAlpha = 1.0;
            m_level.overlayState = OverlayShown;
        }
    } else if (m_level.overlayState == OverlayFadingOut) {
        m_level.overlayAlpha -= dt;
        if (m_level.overlayAlpha < 0.0) {
            m_level.overlayAlpha = 0.0;
            m_level.overlayState = OverlayHidden;
        }
    }
    m_level.overlayAngle += dt * kQuarterTurn;
    if (m_level.overlayAngle >= kTurn)
        m_level.overlayAngle -= kTurn;
    m_overlay.SetAngle(m_level.overlayAngle);
}

void PlayerShip::UpdateDrones(double dt)
{
    const double s = TrigTable::Sin(m_level.heading);
    const double c = TrigTable::Cos(m_level.heading);
    for (int i = 0; i < m_droneCount; ++i) {
        // Turns the offset from world axes into the aircraft's own, where the targets are fixed.
        // After a quarter turn of heading, an offset of 10 in +y becomes -10 in local x, which is
        // the left side.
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
        // The reverse of the rotation above. Storing the offset in world axes is what makes the
        // drones lag and swing round when the aircraft turns; kept in local axes they would turn
        // rigidly with it.
        m_offsetX[i] = s * m_localY[i] + c * m_localX[i];
        m_offsetY[i] = c * m_localY[i] - s * m_localX[i];
        m_drones[i].SetPlacement(m_level.drawnX + m_offsetX[i], m_level.drawnY + m_offsetY[i], m_level.heading);
        m_drones[i].Animate();
    }
}

void PlayerShip::Draw()
{
    if (!m_initialized || !m_level.inPlay)
        return;
    // Comes before the test for being out of sight, so a protected aircraft is drawn, at half
    // strength, whatever its state. The sphere goes on last, over the aircraft and drones.
    if (m_level.invulnerable) {
        for (int i = 0; i < m_droneCount; ++i)
            m_drones[i].DrawEffect(SpriteImage::EffectFade, 0.5);
        SetFrame(GetBankingFrame());
        BaseSprite::DrawEffect(SpriteImage::EffectFade, 0.5);
        m_overlay.DrawEffect(SpriteImage::EffectGlow, m_level.overlayAlpha);
        return;
    }
    if (IsOutOfSight(m_level.state))
        return;
    for (int i = 0; i < m_droneCount; ++i)
        m_drones[i].Draw();
    SetFrame(GetBankingFrame());
    BaseSprite::Draw();
    // Shows the sphere while it fades out, when the aircraft is already solid again.
    if (m_level.overlayState != OverlayHidden)
        m_overlay.DrawEffect(SpriteImage::EffectGlow, m_level.overlayAlpha);
}

void PlayerShip::DrawShadow()
{
    if (!m_initialized || !m_level.inPlay)
        return;
    if (IsOutOfSight(m_level.state))
        return;
    for (int i = 0; i < m_droneCount; ++i)
        m_drones[i].DrawShadow();
    BaseSprite::DrawShadow();
}

void PlayerShip::HashInto(WorldHash& h) const
{
    // Boost, bank, strafe, the drones and the sphere are not hashed themselves; a difference in
    // strafe or boost shows once it has changed a position or the fuel.
    h.Add(static_cast<std::int64_t>(GetState())); // the state's fixed number, 1..24
    h.Add(GetX());
    h.Add(GetY());
    h.Add(GetDrawnX());
    h.Add(GetDrawnY());
    h.Add(GetHeading());
    h.Add(GetAltitude());
    h.Add(GetSpeed());
    h.Add(GetFuel());
    h.Add(GetShields());
}
