/*
 * Runs the tanker that comes when the aircraft's fuel is low, lets it dock, fills it up and flies
 * off. Update is a state machine over Absent, Wandering, Docked and Leaving: it reads fuel,
 * position, heading and state from PlayerShip and writes back position, fuel, controls and thrust.
 * Wander, HoldDocked and Leave each move the tanker and may change the state, after which Update
 * folds the position and places the sprites. What belongs to one level sits in m_level, and
 * Initialize must have succeeded before the other methods are of use.
 */
#include "world/player/Tanker.h"

#include "game/General.h"
#include "game/SoundNumbers.h"
#include "game/WorldHash.h"
#include "media/SoundEffects.h"
#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/effects/MessageList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/player/ShipState.h"

#include <array>

namespace {


struct EnginePoint {
    double across; // to the tanker's right
    double along;  // forward
};
// The outer pair sits 4 units further back than the inner pair. Leave turns these offsets by the
// tanker's heading to find where the trails start.
constexpr std::array<EnginePoint, 4> kEngines = {{{-19.0, -8.5}, {-12.0, -4.5}, {12.0, -4.5}, {19.0, -8.5}}};

// Adds or takes off a single turn, which is enough while a step changes the heading by less than
// one turn.
double FoldTurnOnce(double heading)
{
    if (heading >= Tanker::kTurn)
        return heading - Tanker::kTurn;
    if (heading < 0.0)
        return heading + Tanker::kTurn;
    return heading;
}

} // namespace

Tanker::Tanker() : MovingSprite() {}

bool Tanker::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* tankerImage,
                        SpriteImage* circleImage, ParticleList* particles, MessageList* messages,
                        std::uint16_t soundList, SoundEffects* sounds, const SpeechRequests* speech)
{
    // The flag is raised only after both sprites are set up, so a failure at any check leaves
    // Update and drawing switched off.
    m_initialized = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_tankerImage = tankerImage;
    if (!m_tankerImage)
        return false;
    m_circleImage = circleImage;
    if (!m_circleImage)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    if (!timer)
        return false;
    m_particles = particles;
    if (!m_particles)
        return false;
    m_messages = messages;
    if (!m_messages)
        return false;
    m_sounds = sounds;
    if (!m_sounds)
        return false;
    m_soundList = soundList;
    m_speech = speech;
    if (!m_speech)
        return false;
    if (!MovingSprite::Initialize(timer, m_tankerImage, kAltitude, 0.0))
        return false;
    if (!m_circle.Initialize(timer, m_circleImage, kAltitude, 0.0))
        return false;
    m_initialized = 1;
    // Nothing of an earlier level's tanker carries into this one.
    m_level = {};
    // The aircraft's speed and image width are read here, so it has to be set up before the
    // tanker.
    m_level.tankerSpeed = kSpeedFraction * m_ship->GetSpeed();
    const double shipWidth = m_ship->GetImageWidth();
    // The capture distance is where the aircraft's centre belongs behind the tanker's centre, with
    // the two images overlapping by 3 units; the docked distance is shorter by half the aircraft's
    // width and is where the circle is drawn. Widths of 100 and 40 would give 67 and 47.
    m_captureDistance = (m_tankerImage->GetWidth() + shipWidth - 6.0) * 0.5;
    m_dockedDistance = m_captureDistance - shipWidth * 0.5;
    return true;
}

void Tanker::ShowMessage(std::int16_t index)
{
    m_messages->StartTextMessage(index, m_ship->GetX(), m_ship->GetY(), m_ship->GetHeading() + 1.570796327);
}

void Tanker::PlaySound(std::int32_t sound, double x, double y)
{
    m_sounds->PlaySoundAt(m_soundList, sound, x, y, 1);
}

// Puts circleX and circleY at the capture point behind the tanker. Update later overwrites them
// with the drawn circle's place, so code that needs the capture point must call this first.
void Tanker::PlaceCapturePoint()
{
    m_level.circleX = WorldGeometry::Fold(m_level.posX - TrigTable::Sin(m_level.tankerHeading) * m_captureDistance);
    m_level.circleY = WorldGeometry::Fold(m_level.posY - TrigTable::Cos(m_level.tankerHeading) * m_captureDistance);
    m_circle.SetX(m_level.circleX);
    m_circle.SetY(m_level.circleY);
}

void Tanker::Update()
{
    if (!m_initialized)
        return;
    const double dt = m_timer->GetFrameTime();
    const double now = m_timer->GetCurrentTime();

    if (m_level.state == Absent) {
        // While absent, the tanker costs one fuel test per step; the rest of Update is not
        // reached.
        if (!(m_ship->GetFuel() < kCallFuel))
            return;
        ShowMessage(MessageText::TankerApproaching);
        m_speech->Say(Speech::TankerComing, 0.0);
        m_level.state = Wandering;
        // Half a world away on both axes is the furthest point from the aircraft in a world 2048
        // wide.
        m_level.posX = WorldGeometry::Fold(m_ship->GetX() + 1024.0);
        m_level.posY = WorldGeometry::Fold(m_ship->GetY() + 1024.0);
        m_level.tankerSpeed = kSpeedFraction * m_ship->GetSpeed();
        m_level.tankerHeading = Random::RandomUpTo(kTurn);
        // A next turn time of 0 makes Wander pick a turn rate as soon as the clock is past 0.
        m_level.nextTurn = 0.0;
        m_level.turnRate = 0.0;
        m_level.armed = 1;
        m_level.tooFastShown = 0;
        m_level.warned18 = 0;
        m_level.warned10 = 0;
        m_level.pulling = 0;
    }
    // Fuel gained without docking also sends the tanker away; a docked one leaves by the rules in
    // HoldDocked.
    if (m_level.state == Wandering && m_ship->GetFuel() > kLeaveFuel)
        m_level.state = Leaving;
    // Separate tests in this order, not a switch, let a change act within the same step: a capture
    // in Wander goes on into HoldDocked, and a full tank there goes on into Leave. A return from
    // Docked to Wandering waits for the next step.
    if (m_level.state == Wandering)
        Wander(now, dt);
    if (m_level.state == Docked)
        HoldDocked(now, dt);
    if (m_level.state == Leaving)
        Leave(now, dt);

    m_level.posX = WorldGeometry::Fold(m_level.posX);
    m_level.posY = WorldGeometry::Fold(m_level.posY);
    // From here circleX and circleY hold the drawn circle's place, nearer to the tanker than the
    // capture point that Wander tested.
    if (m_level.state == Docked || m_level.circleVisible) {
        m_level.circleX = WorldGeometry::Fold(m_level.posX - TrigTable::Sin(m_level.tankerHeading) * m_dockedDistance);
        m_level.circleY = WorldGeometry::Fold(m_level.posY - TrigTable::Cos(m_level.tankerHeading) * m_dockedDistance);
        m_circle.SetPlacement(m_level.circleX, m_level.circleY, m_level.tankerHeading);
    }
    BaseSprite::SetX(m_level.posX);
    BaseSprite::SetY(m_level.posY);
    MovingSprite::SetHeading(m_level.tankerHeading);
    if (m_level.state == Leaving &&
        WorldGeometry::WrappedDistanceSquared(m_level.posX, m_level.posY, m_ship->GetX(), m_ship->GetY()) > kGoneDistanceSquared)
        m_level.state = Absent;
}

void Tanker::Wander(double now, double dt)
{
    m_level.tankerHeading = FoldTurnOnce(m_level.tankerHeading + dt * m_level.turnRate);
    m_level.posX += TrigTable::Sin(m_level.tankerHeading) * m_level.tankerSpeed * dt;
    m_level.posY += TrigTable::Cos(m_level.tankerHeading) * m_level.tankerSpeed * dt;

    // The tanker keeps one turn rate for 2 to 4 s, then draws a new one to either side. Sign and
    // rate are drawn in separate statements, which fixes the order of the random numbers.
    if (now > m_level.nextTurn) {
        m_level.nextTurn = now + Random::RandomRange(2.0, 4.0);
        const double sign = Random::RandomSign();
        const double rate = Random::RandomRange(0.0, kMaxTurnRate);
        m_level.turnRate = sign * rate;
    }

    const double fuel = m_ship->GetFuel();
    // Each warning is given once until its flag is cleared. If the fuel is already under both
    // limits, the first warning comes in this step and the second in the next.
    if (fuel < kFirstWarningFuel && !m_level.warned18) {
        ShowMessage(MessageText::FuelLow);
        m_speech->Say(Speech::LowFuel, 0.0);
        m_level.warned18 = 1;
    } else if (fuel < kSecondWarningFuel && !m_level.warned10) {
        ShowMessage(MessageText::FuelCritical);
        m_speech->Say(Speech::LowFuel, 0.0);
        m_level.warned10 = 1;
    }

    if (m_level.armed) {
        PlaceCapturePoint();
        const double d2 = WorldGeometry::WrappedDistanceSquared(m_level.circleX, m_level.circleY, m_ship->GetX(), m_ship->GetY());
        m_level.circleVisible = d2 < kCircleRangeSquared ? 1 : 0;
        // Only an aircraft under its own control can be taken in: a dying,
        // falling or landing one flies on.
        if (m_ship->GetState() == ShipState::Flying && d2 < kCaptureRangeSquared &&
            WorldGeometry::AngleDifference(m_level.tankerHeading, m_ship->GetHeading()) < kCaptureAngle) {
            // The flag keeps the message from repeating while the aircraft stays in reach with its
            // afterburner on; docking or leaving clears it.
            if (m_ship->GetBoost() > 1.0) {
                if (!m_level.tooFastShown) {
                    ShowMessage(MessageText::TooFastToDock);
                    m_level.tooFastShown = 1;
                }
            } else {
                m_level.state = Docked;
                m_general->SetRefuelled(1);
                m_ship->StartDocking(m_level.tankerHeading);
                m_general->CountRefuel();
                // The gap is measured the short way round the world and divided by the pull time,
                // so a constant extra velocity closes it just when the pull ends. It stays valid
                // because the docked tanker moves at the aircraft's own speed on an unchanged
                // heading.
                m_level.pullVelocityX = WorldGeometry::WrappedDeltaX(m_ship->GetX(), m_level.circleX) / kPullTime;
                m_level.pullVelocityY = WorldGeometry::WrappedDeltaY(m_ship->GetY(), m_level.circleY) / kPullTime;
                m_level.pullEnd = now + kPullTime;
                m_level.pulling = 1;
                PlaySound(Sound::TankerDocking, m_level.circleX, m_level.circleY);
                m_speech->Say(Speech::Docked, 0.5);
            }
        }
    } else if (now >= m_level.rearmTime) {
        m_level.armed = 1;
    }
}

void Tanker::HoldDocked(double now, double dt)
{
    m_level.tooFastShown = 0;
    if (m_level.pulling) {
        if (now <= m_level.pullEnd) {
            m_ship->SetX(WorldGeometry::Fold(m_ship->GetX() + m_level.pullVelocityX * dt));
            m_ship->SetY(WorldGeometry::Fold(m_ship->GetY() + m_level.pullVelocityY * dt));
        } else {
            // Steps rarely end exactly at pullEnd, so the aircraft is put on the capture point
            // itself. PlaceCapturePoint has to come first, since Update left the circle at the
            // shorter docked distance.
            m_level.pulling = 0;
            m_ship->EnableControls();
            PlaceCapturePoint();
            m_ship->SetX(m_level.circleX);
            m_ship->SetY(m_level.circleY);
        }
    }

    const double shipSpeed = m_ship->GetSpeed();
    m_level.posX += TrigTable::Sin(m_level.tankerHeading) * shipSpeed * dt;
    m_level.posY += TrigTable::Cos(m_level.tankerHeading) * shipSpeed * dt;

    double fuel = m_ship->GetFuel() + kRefuelRate * dt;
    m_ship->SetFuel(fuel);
    // Reads the fuel back so that the tests below go by what the aircraft actually holds.
    fuel = m_ship->GetFuel();
    // Refuelling past a limit arms its warning again, so a later shortage is announced anew.
    if (fuel >= kFirstWarningFuel)
        m_level.warned18 = 0;
    if (fuel >= kSecondWarningFuel)
        m_level.warned10 = 0;

    // A full tank is tested before the aircraft's state, so it counts as a normal end even in a
    // step where the aircraft is no longer flying.
    if (fuel >= 100.0) {
        ShowMessage(MessageText::TankFull);
        PlaySound(Sound::TankerFull, m_level.posX, m_level.posY);
        m_speech->Say(Speech::Undocked, 0.0);
        m_ship->SetFuel(100.0);
        m_level.state = Leaving;
        m_level.tankerSpeed = shipSpeed;
        m_level.warned18 = 0;
        m_level.warned10 = 0;
    } else if (m_ship->GetState() != ShipState::Flying) {
        // Shot down while docked.
        m_level.state = Leaving;
        m_level.tankerSpeed = shipSpeed;
    }
    // An ended docking must not stay in the pull, because GetCircleFrameShown tests pulling before
    // the state.
    if (m_level.state != Docked)
        m_level.pulling = 0;

    const double strafe = m_ship->GetStrafe();
    // Any turn or strafe undocks; the tiny tolerance only absorbs rounding. The pull is exempt, as
    // the aircraft is still being moved into place then.
    if (!m_level.pulling && (WorldGeometry::AngleDifference(m_level.tankerHeading, m_ship->GetHeading()) > 0.000001 ||
                       strafe > 0.000001 || strafe < -0.000001)) {
        ShowMessage(MessageText::Undocked);
        PlaySound(Sound::TankerUndocking, m_level.posX, m_level.posY);
        m_speech->Say(Speech::Undocked, 0.0);
        // An aircraft that breaks off with little fuel keeps the tanker nearby for another try.
        m_level.state = m_ship->GetFuel() < kStayFuel ? Wandering : Leaving;
        if (m_ship->GetState() == ShipState::Flying)
            m_ship->EnableThrust();
        m_level.pulling = 0;
        // Without this pause the aircraft, still at the capture point and nearly aligned, could be
        // taken in again at once.
        m_level.armed = 0;
        m_level.rearmTime = now + kRearmTime;
        m_level.tankerSpeed = kSpeedFraction * shipSpeed;
    }
}

void Tanker::Leave(double now, double dt)
{
    // Starts from the speed the tanker had on leaving and keeps growing until Update finds it far
    // enough away.
    m_level.tankerSpeed += kLeavingAcceleration * dt;
    m_level.posX += TrigTable::Sin(m_level.tankerHeading) * m_level.tankerSpeed * dt;
    m_level.posY += TrigTable::Cos(m_level.tankerHeading) * m_level.tankerSpeed * dt;
    if (now > m_level.lastSmoke + kSmokeInterval) {
        m_level.lastSmoke = now;
        const double s = TrigTable::Sin(m_level.tankerHeading);
        const double c = TrigTable::Cos(m_level.tankerHeading);
        for (const EnginePoint& e : kEngines)
            m_particles->AddTurnTrail(m_level.posX + e.across * c + e.along * s, m_level.posY - e.across * s + e.along * c, 0.0);
    }
    // Only an aircraft in flight gets its thrust back: a dying or landing
    // one keeps what its own state gave it.
    if (m_ship->GetState() == ShipState::Flying)
        m_ship->EnableThrust();
    m_level.tooFastShown = 0;
}

// Gives the circle's sheet frame, or -1 for no circle. Pulling is tested before Docked because
// both hold during the pull.
int Tanker::GetCircleFrameShown() const
{
    if (!m_initialized || m_level.state == Absent)
        return -1;
    if (m_level.pulling)
        return 2;
    if (m_level.state == Docked)
        return 3;
    if (m_level.circleVisible && m_level.state != Leaving)
        return 1;
    return -1;
}

void Tanker::Draw()
{
    const int frame = GetCircleFrameShown();
    if (!m_initialized || m_level.state == Absent)
        return;
    if (frame >= 0)
        m_circle.SetFrame(static_cast<std::uint16_t>(frame));
    if (frame == 2) {
        m_circle.Draw();
    } else if (frame == 3) {
        // Time since the pull ended drives the fade and stops at kDockedFade, so the circle keeps
        // that last look while docked.
        double a = m_timer->GetCurrentTime() - m_level.pullEnd;
        if (a > kDockedFade)
            a = kDockedFade;
        m_circle.DrawEffect(SpriteImage::EffectFade, a);
    } else if (frame == 1) {
        m_circle.Draw();
    }
    BaseSprite::Draw();
}

void Tanker::DrawShadow()
{
    if (!m_initialized || m_level.state == Absent)
        return;
    BaseSprite::DrawShadow();
}

// Timers, turn rate and message flags go in beside the position, so two runs that differ there
// show it before the tanker's path does.
void Tanker::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetTankerX());
    h.Add(GetTankerY());
    h.Add(GetTankerHeading());
    h.Add(GetTankerSpeed());
    h.Add(GetTurnRate());
    h.Add(GetNextTurn());
    h.Add(static_cast<std::int64_t>(IsArmed()));
    h.Add(GetRearmTime());
    h.Add(static_cast<std::int64_t>(IsPulling()));
    h.Add(GetPullVelocityX());
    h.Add(GetPullVelocityY());
    h.Add(GetPullEnd());
    h.Add(GetCircleX());
    h.Add(GetCircleY());
    h.Add(static_cast<std::int64_t>(IsCircleVisible()));
    h.Add(static_cast<std::int64_t>(IsTooFastShown()));
    h.Add(static_cast<std::int64_t>(IsWarned18()));
    h.Add(static_cast<std::int64_t>(IsWarned10()));
    h.Add(GetLastSmoke());
}
