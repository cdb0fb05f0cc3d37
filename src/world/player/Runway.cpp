/*
 * Moves the runway through a level and, once it is ready for landing, acts as the autopilot that
 * brings the aircraft down on it. Appear fixes the position, the approach zones and the descent
 * and braking rates in m_level; Update then reads the aircraft's state, compares its commanded
 * position with those zones and writes state, heading, altitude and speed back through
 * PlayerShip's setters. Initialize has to succeed before Appear or Update does anything, and
 * PlaceAtStart follows it because Initialize leaves the runway in state 3. Coordinates wrap in a
 * world 2048 units wide, so comparisons go through the wrapped deltas of WorldGeometry.
 */
#include "world/player/Runway.h"

#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"
#include "world/effects/MessageList.h"
#include "world/player/PlayerShip.h"

namespace {
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kAppearDistance = 1024.0;
constexpr double kAppearScatter = 100.0;
// The aircraft's line runs one unit right of the sprite's centre; ComputeBounds and the approach
// steering add the 1.0 back to posX for the same reason.
constexpr double kStartOffsetX = -1.0;
constexpr double kStartOffsetY = 105.0;
constexpr double kDriftAcceleration = 50.0;
constexpr double kGoneDistance = 480.0;
// Both zone distances are measured outward from a runway end, so an approach zone is 50 units deep
// and starts 25 units short of the strip.
constexpr double kZoneNear = 25.0;
constexpr double kZoneFar = 75.0;
constexpr double kFlyingAltitude = 32.0;
constexpr double kGroundAltitude = 2.0;
} // namespace

Runway::Runway() : MovingSprite()
{
    Clear();
}

// Takes off or adds one world width at most, so the input must lie within 3072 of zero: 1100
// becomes -948, while exactly 1024 or -1024 stays as it is.
double Runway::FoldOnce(double c)
{
    if (c > 1024.0)
        return c - 2048.0;
    if (c < -1024.0)
        return c + 2048.0;
    return c;
}

void Runway::Clear()
{
    m_initialized = 0;
    m_level = {};
    m_general = nullptr;
    m_ship = nullptr;
    m_clock = nullptr;
    m_runwayImage = nullptr;
    m_messages = nullptr;
    m_soundEffects = nullptr;
    m_music = nullptr;
    BaseSprite::SetPlacement(0.0, 0.0, 0.0);
}

bool Runway::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                        MessageList* messages, std::uint16_t soundList, SoundEffects* soundEffects,
                        Music* music)
{
    // A failed set-up leaves the flag at 0, which keeps Appear, Update and both draw methods idle.
    m_initialized = 0;
    Clear();
    if (!general || !ship || !timer || !image || !messages || !soundEffects || !music)
        return false;
    m_general = general;
    m_ship = ship;
    m_clock = timer;
    m_runwayImage = image;
    m_messages = messages;
    m_soundList = soundList;
    m_soundEffects = soundEffects;
    m_music = music;
    if (!MovingSprite::Initialize(timer, image, kFlyingAltitude, 0.0))
        return false;
    m_initialized = 1;
    m_level.state = 3;
    return true;
}

void Runway::PlaceAtStart()
{
    m_level.runwayActive = 1;
    m_level.state = 0;
    m_level.posX = m_ship ? m_ship->GetX() + kStartOffsetX : kStartOffsetX;
    m_level.posY = m_ship ? m_ship->GetY() + kStartOffsetY : kStartOffsetY;
    m_level.driftSpeed = 0.0;
    // The game clock starts again at 0 every level: a warning time kept from
    // the last level would silence the too-fast message for minutes.
    m_level.lastWarning = 0.0;
    Place();
}

// The strip's length runs along y but is taken from the image's width; without an image it counts
// as 0.
double Runway::GetHalfLength() const
{
    return m_runwayImage ? m_runwayImage->GetScaledHalfWidth() : 0.0;
}

// Folds each edge on its own, so a left edge can be numerically greater than the right one. With
// posX 1010 the centre is 1011, the left edge 986 and the right edge 1036, folded to -1012. Plain
// < and > on these fields would therefore fail near the world's border.
void Runway::ComputeBounds()
{
    const double h = GetHalfLength();
    const double centre = m_level.posX + 1.0;
    m_level.bandLeft = FoldOnce(centre - kBandHalfWidth);
    m_level.bandRight = FoldOnce(centre + kBandHalfWidth);
    m_level.southFar = FoldOnce(m_level.posY - h - kZoneFar);
    m_level.southNear = FoldOnce(m_level.posY - h - kZoneNear);
    m_level.northNear = FoldOnce(m_level.posY + h + kZoneNear);
    m_level.northFar = FoldOnce(m_level.posY + h + kZoneFar);
}

void Runway::Place()
{
    BaseSprite::SetX(m_level.posX);
    BaseSprite::SetY(m_level.posY);
}

void Runway::Appear()
{
    // State 2 returns at once, so repeated calls neither move a runway that is already placed nor
    // draw new random numbers.
    if (!m_initialized || !m_ship || m_level.state == 2)
        return;
    m_level.runwayActive = 1;
    m_level.state = 2;
    const double sx = m_ship->GetX();
    const double sy = m_ship->GetY();
    const double a = m_ship->GetHeading();
    m_level.posX = sx + kAppearDistance * TrigTable::Sin(a);
    m_level.posY = sy + kAppearDistance * TrigTable::Cos(a);
    // Sign and size are drawn in separate statements because C++ leaves the evaluation order of a
    // product's operands open, and swapped draws would give another position.
    const double signX = Random::RandomSign();
    const double sizeX = Random::RandomUpTo(kAppearScatter);
    m_level.posX += signX * sizeX;
    const double signY = Random::RandomSign();
    const double sizeY = Random::RandomUpTo(kAppearScatter);
    m_level.posY += signY * sizeY;
    m_level.posX = FoldOnce(m_level.posX);
    m_level.posY = FoldOnce(m_level.posY);
    ComputeBounds();
    // Braking from v at v * v / 280 takes 280 / v seconds and 140 units; the descent loses 30
    // units of altitude over 150 units of ground. At a speed of 140 that is a deceleration of 70
    // for 2 s and a sink rate of 28. The rates belong to the speed at this moment.
    const double v = m_ship->GetSpeed();
    m_level.deceleration = v / (280.0 / v);
    m_level.descentRate = 30.0 / (150.0 / v);
    const double w = m_ship->GetImageWidth();
    if (m_messages)
        m_messages->StartTextMessage(MessageText::RunwayAhead, sx + w * TrigTable::Cos(a + kHalfPi),
                                     sy + w * TrigTable::Sin(a + kHalfPi), a + kHalfPi);
    Place();
}

void Runway::Update()
{
    if (!m_initialized || !m_level.runwayActive || !m_ship || !m_clock)
        return;
    const double dt = m_clock->GetFrameTime();
    const double now = m_clock->GetCurrentTime();
    const ShipState shipState = m_ship->GetState();

    switch (m_level.state) {
    case 0:
        if (shipState == ShipState::Flying)
            m_level.state = 1;
        break;
    case 1: {
        // The speed grows more negative from 0, so the strip starts gently and then accelerates
        // towards smaller y.
        m_level.driftSpeed -= kDriftAcceleration * dt;
        m_level.posY += m_level.driftSpeed * dt;
        const double d = WorldGeometry::WrappedDeltaY(m_level.posY, m_ship->GetY());
        if (d > kGoneDistance || d < -kGoneDistance) {
            m_level.runwayActive = 0;
            m_level.state = 3;
            return;
        }
        break;
    }
    case 2: {
        const double h = GetHalfLength();
        const double sx = m_ship->GetX();
        const double sy = m_ship->GetY();
        const double heading = m_ship->GetHeading();
        // shipState was read before the switch, so a landing state set below is acted on in a
        // later step.
        switch (shipState) {
        case ShipState::Flying: {
            const bool inBand = WorldGeometry::WrappedDeltaX(m_level.bandLeft, sx) > 0.0 &&
                                WorldGeometry::WrappedDeltaX(sx, m_level.bandRight) > 0.0;
            if (!inBand)
                break;
            const bool inSouth = WorldGeometry::WrappedDeltaY(m_level.southFar, sy) > 0.0 &&
                                 WorldGeometry::WrappedDeltaY(sy, m_level.southNear) > 0.0;
            const bool inNorth = WorldGeometry::WrappedDeltaY(m_level.northNear, sy) > 0.0 &&
                                 WorldGeometry::WrappedDeltaY(sy, m_level.northFar) > 0.0;
            // Heading 0 points towards greater y, so the south end wants a heading near 0 and the
            // north end one near half a turn.
            const bool southOk =
                inSouth && WorldGeometry::AngleDifference(0.0, heading) <= kCaptureAngle;
            const bool northOk =
                !southOk && inNorth && WorldGeometry::AngleDifference(kPi, heading) <= kCaptureAngle;
            if (!southOk && !northOk)
                break;
            // The aircraft is refused while boosting, and the message repeats no sooner than 2 s
            // after the last one, though this test runs each step spent in the zone.
            if (m_ship->GetBoost() > 1.0) {
                if (now - m_level.lastWarning > kWarningInterval) {
                    if (m_messages)
                        m_messages->StartTextMessage(MessageText::LandingRefused, sx, sy, heading + kHalfPi);
                    m_level.lastWarning = now;
                }
                break;
            }
            // Aims at the near end of the centre line instead of straight ahead, which takes out
            // the sideways error before touchdown.
            const double endY = southOk ? m_level.posY - h : m_level.posY + h;
            m_ship->SetLandingState(southOk ? ShipState::ApproachFromSouth : ShipState::ApproachFromNorth);
            const double dx = WorldGeometry::WrappedDeltaX(sx, m_level.posX + 1.0);
            const double dy = WorldGeometry::WrappedDeltaY(sy, endY);
            m_ship->SetHeading(WorldGeometry::DirectionOf(dy, dx));
            break;
        }
        case ShipState::ApproachFromSouth:
            // Capture happens at least 25 units outside the end, so the distance to the centre
            // starts above h and drops below it as the aircraft crosses the end. The heading is
            // then set exactly along the strip.
            if (WorldGeometry::WrappedDeltaY(sy, m_level.posY) < h) {
                m_ship->SetLandingState(ShipState::DescentFromSouth);
                m_ship->SetHeading(0.0);
                m_level.phaseStart = now;
            }
            break;
        case ShipState::ApproachFromNorth:
            if (WorldGeometry::WrappedDeltaY(m_level.posY, sy) < h) {
                m_ship->SetLandingState(ShipState::DescentFromNorth);
                m_ship->SetHeading(kPi);
                m_level.phaseStart = now;
            }
            break;
        case ShipState::DescentFromSouth:
        case ShipState::DescentFromNorth:
            // Altitude comes from the time since the phase began, not from a running sum, so step
            // length does not change the glide. The last step may overshoot and is set back to 2.
            m_ship->SetAltitude(kFlyingAltitude - (now - m_level.phaseStart) * m_level.descentRate);
            if (m_ship->GetAltitude() <= kGroundAltitude) {
                m_ship->SetLandingState(shipState == ShipState::DescentFromSouth ? ShipState::BrakingFromSouth
                                                                                   : ShipState::BrakingFromNorth);
                m_ship->SetAltitude(kGroundAltitude);
                m_level.phaseStart = now;
                m_level.brakeStartSpeed = m_ship->GetSpeed();
                if (m_soundEffects)
                    m_soundEffects->PlaySoundAt(m_soundList, Sound::TouchDown, sx, sy, 1);
            }
            break;
        case ShipState::BrakingFromSouth:
        case ShipState::BrakingFromNorth:
            // The same elapsed-time form as the descent; a result below 0 is replaced by 0 before
            // the aircraft counts as stopped.
            m_ship->SetSpeed(m_level.brakeStartSpeed - (now - m_level.phaseStart) * m_level.deceleration);
            if (m_ship->GetSpeed() <= 0.0) {
                m_ship->SetSpeed(0.0);
                m_ship->SetLandingState(shipState == ShipState::BrakingFromSouth ? ShipState::StoppedFromSouth
                                                                                 : ShipState::StoppedFromNorth);
            }
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }

    m_level.posX = FoldOnce(m_level.posX);
    m_level.posY = FoldOnce(m_level.posY);
    // The sprite keeps its own position for drawing, so the folded one has to be copied over after
    // each move.
    Place();
    MovingSprite::SetHeading(0.0);
}

void Runway::Draw()
{
    if (m_initialized && m_level.runwayActive && m_level.state >= 0 && m_level.state <= 2)
        BaseSprite::Draw();
}

void Runway::DrawShadow()
{
    if (m_initialized && m_level.runwayActive && m_level.state >= 0 && m_level.state <= 2)
        BaseSprite::DrawShadow();
}

void Runway::HashInto(WorldHash& h) const
{
    h.Add(GetX());
    h.Add(GetY());
}

void Runway::HashStateInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetState()));
}
