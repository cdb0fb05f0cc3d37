/*
 * Flies a homing missile from launch to splash and draws it with its lock brackets. Launch begins
 * a fresh m_flight and makes a first target search; after that Update checks the life time,
 * replaces a lost target through AcquireTarget, lets Steer set heading and speed, moves the
 * position and copies it to the sprite. The target is held as a kind plus slot numbers, not as a
 * pointer, so its state and position are asked of m_targets anew each time. Launch refuses until
 * Initialize has succeeded.
 */
#include "world/player/Missile.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/player/MissileTargets.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/effects/SplashList.h"
#include "world/sprites/SpriteHash.h"

#include <algorithm>
#include <cmath>

Missile::Missile() : MovingSprite()
{
    Clear();
}

void Missile::Clear()
{
    m_ship = nullptr;
    m_targets = nullptr;
    m_splashes = nullptr;
    m_particles = nullptr;
    m_grid = nullptr;
    m_isInitialized = 0;
    m_isActive = 0;
    m_flight.cellX = 0;
    m_flight.cellY = 0;
    m_flight.locked = 0;
    m_flight.targetKind = NoTarget;
    m_flight.targetIndex = 0;
    m_flight.targetAircraft = 0;
}

bool Missile::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* image,
                         SpriteImage* bracketImage, MissileTargets* targets, SplashList* splashes,
                         ParticleList* particles, Collisions* grid)
{
    // Cleared before the first test and set only at the end, so a failure at any point leaves a
    // missile that Launch refuses, even if an earlier Initialize had succeeded.
    m_isInitialized = 0;
    m_isActive = 0;
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    if (!timer)
        return false;
    m_targets = targets;
    if (!m_targets)
        return false;
    m_splashes = splashes;
    if (!m_splashes)
        return false;
    m_particles = particles;
    if (!m_particles)
        return false;
    m_grid = grid;
    if (!m_grid)
        return false;
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    if (!m_brackets.Initialize(timer, bracketImage, 0.0, 0.0))
        return false;
    m_flight.framePosition = 0.0;
    m_flight.lastSmokeTime = 0.0;
    m_isInitialized = 1;
    return true;
}

bool Missile::Launch(SpriteImage* image, std::int32_t kind, double x, double y, double speed, double heading,
                     double lifeTime, double damage)
{
    // The flight is reset before the tests, so even a refused launch wipes the old one: its state
    // becomes Done and its target is gone. Kinds are clamped, so 7 flies as kind 2 and -1 as kind
    // 0.
    m_flight = {};
    m_flight.kind = std::clamp(kind, std::int32_t{0}, std::int32_t{2});
    if (!m_isInitialized)
        return false;
    if (!image) {
        m_image = nullptr;
        m_isActive = 0;
        return false;
    }
    m_isActive = 1;
    m_flight.posX = x;
    m_flight.posY = y;
    m_flight.FoldPosition();
    m_flight.speed = speed;
    m_flight.heading = WrapHeading(heading); // a non-finite one flies along 0

    BaseSprite::SetImage(image);
    BaseSprite::SetPlacement(m_flight.posX, m_flight.posY, m_flight.heading);
    BaseSprite::SetAltitude(kAltitude);
    MovingSprite::SetHeading(m_flight.heading);

    // The search reads m_flight.heading, so it must follow the lines that store it. Finding
    // nothing does not stop the launch; Update searches again each frame.
    AcquireTarget(kLaunchCone);
    // Steer divides this product by a turn rate between pi and 2 pi: a launch speed of 300 stays
    // 300 with the target dead ahead and drops to 150 with it right behind.
    if (m_flight.kind == 2)
        m_flight.fullSpeedProduct = speed * kPi;

    m_flight.expiryTime = m_timer->GetCurrentTime() + lifeTime;
    m_flight.damage = damage;
    BaseSprite::SetAltitude(kAltitude);
    m_flight.flightState = Flying;
    m_general->AddShotsTaken(1);
    m_general->AddMissileUsed();
    return true;
}

double Missile::GetVelocityX() const
{
    // Headings run from +y towards +x, hence the sine for x and the cosine for y: at pi/2 the
    // whole speed goes into x.
    return TrigTable::Sin(m_flight.heading) * m_flight.speed;
}

double Missile::GetVelocityY() const
{
    return TrigTable::Cos(m_flight.heading) * m_flight.speed;
}

bool Missile::AcquireTarget(double cone)
{
    // No target keeps no slot: a missile taken from the pool must not carry
    // the last flight's target into this one (the replay's pool is not the
    // recorded game's).
    m_flight.targetKind = NoTarget;
    m_flight.targetIndex = 0;
    m_flight.targetAircraft = 0;
    if (!m_targets || !m_ship)
        return false;
    const MissileTargets& t = *m_targets;
    // Distance and direction are taken from the aircraft, but the cone opens around the missile's
    // heading, which after a turn may differ from the aircraft's.
    const double sx = m_ship->GetX();
    const double sy = m_ship->GetY();
    const double heading = m_flight.heading;
    auto inCone = [&](double x, double y) {
        const double dx = WorldGeometry::WrappedDeltaX(sx, x);
        const double dy = WorldGeometry::WrappedDeltaY(sy, y);
        return WorldGeometry::AngleDifference(WorldGeometry::DirectionOf(dy, dx), heading) <= cone;
    };

    // Kind 1: any live aircraft of a formation whose centre lies in range.
    double bestAircraft = 1e14;
    int bestFormation = -1;
    int bestPlane = -1;
    for (int f = 0; f < t.GetFormationCount(); ++f) {
        if (!t.IsFormationActive(f))
            continue;
        // Only the formation's centre is held against the range. A member of an accepted formation
        // may lie further out and still be chosen.
        if (WorldGeometry::WrappedDistanceSquared(sx, sy, t.GetFormationX(f), t.GetFormationY(f)) >=
            kSearchRangeSquared)
            continue;
        for (int a = 0; a < t.GetAircraftCount(f); ++a) {
            if (!t.IsAircraftAlive(f, a) || t.IsAircraftDying(f, a))
                continue;
            const double x = t.GetAircraftX(f, a);
            const double y = t.GetAircraftY(f, a);
            const double d2 = WorldGeometry::WrappedDistanceSquared(sx, sy, x, y);
            if (d2 < bestAircraft && inCone(x, y)) {
                bestAircraft = d2;
                bestFormation = f;
                bestPlane = a;
            }
        }
    }

    // Kinds 2 to 5, each its own best.
    double bestObject[6] = {0.0, 0.0, 1e14, 1e14, 1e14, 1e14};
    int bestSlot[6] = {-1, -1, -1, -1, -1, -1};
    for (int kind = Blimp; kind <= Boss; ++kind) {
        const int count = t.GetObjectCount(kind);
        for (int i = 0; i < count; ++i) {
            MissileTargets::Object object;
            if (!t.ReadObjectState(kind, i, object) || !object.active)
                continue;
            // Air mines are taken while active, whatever their state.
            if (kind != AirMine && object.destroyed)
                continue;
            const double x = object.x;
            const double y = object.y;
            const double d2 = WorldGeometry::WrappedDistanceSquared(sx, sy, x, y);
            // The range limit is strict: an object 180 units across and 240 ahead gives 32400 +
            // 57600 = 90000 and is just out of reach.
            if (d2 < bestObject[kind] && d2 < kSearchRangeSquared && inCone(x, y)) {
                bestObject[kind] = d2;
                bestSlot[kind] = i;
            }
        }
    }

    // The earlier kind wins a tie.
    double best = 1e12;
    if (bestFormation >= 0 && bestAircraft < best) {
        best = bestAircraft;
        m_flight.targetKind = Aircraft;
        m_flight.targetIndex = bestFormation;
        m_flight.targetAircraft = bestPlane;
    }
    for (int kind = Blimp; kind <= Boss; ++kind) {
        if (bestSlot[kind] >= 0 && bestObject[kind] < best) {
            best = bestObject[kind];
            m_flight.targetKind = kind;
            m_flight.targetIndex = bestSlot[kind];
        }
    }
    return m_flight.targetKind != NoTarget;
}

// Tells only whether the slot still holds something alive or active. A dying aircraft can pass,
// which is why Update asks IsTargetDestroyed as well.
bool Missile::IsTargetValid() const
{
    if (!m_targets)
        return false;
    switch (m_flight.targetKind) {
    case Aircraft:
        return m_targets->IsAircraftAlive(m_flight.targetIndex, m_flight.targetAircraft);
    case Blimp:
    case Helicopter:
    case AirMine:
    case Boss:
        return m_targets->IsObjectActive(m_flight.targetKind, m_flight.targetIndex);
    default:
        return false;
    }
}

bool Missile::IsTargetDestroyed() const
{
    if (!m_targets)
        return false;
    switch (m_flight.targetKind) {
    case Aircraft:
        return m_targets->IsAircraftDying(m_flight.targetIndex, m_flight.targetAircraft);
    case Blimp:
    case Helicopter:
    case AirMine:
    case Boss:
        return m_targets->IsObjectDestroyed(m_flight.targetKind, m_flight.targetIndex);
    default:
        return false;
    }
}

void Missile::GetTargetPosition(double& x, double& y) const
{
    // Without a target the result is (0, 0) with no sign of failure, so callers rule out NoTarget
    // first, as Steer and GetBracketPosition do.
    x = 0.0;
    y = 0.0;
    if (!m_targets)
        return;
    if (m_flight.targetKind == Aircraft) {
        x = m_targets->GetAircraftX(m_flight.targetIndex, m_flight.targetAircraft);
        y = m_targets->GetAircraftY(m_flight.targetIndex, m_flight.targetAircraft);
    } else if (m_flight.targetKind != NoTarget) {
        x = m_targets->GetObjectX(m_flight.targetKind, m_flight.targetIndex);
        y = m_targets->GetObjectY(m_flight.targetKind, m_flight.targetIndex);
    }
}

bool Missile::GetBracketPosition(double& x, double& y) const
{
    x = 0.0;
    y = 0.0;
    if (!m_targets || m_flight.targetKind == NoTarget)
        return false;
    // A member shot down in the collision pass is still a valid target until
    // the missile's next search, but no longer flies: its own position, not
    // the origin, keeps the brackets on it for that frame.
    if (m_flight.targetKind == Aircraft)
        return m_targets->GetLiveAircraftPosition(m_flight.targetIndex, m_flight.targetAircraft, x, y);
    GetTargetPosition(x, y);
    return true;
}

void Missile::Steer(double dt)
{
    if (m_flight.targetKind == NoTarget) {
        if (m_flight.kind == 2)
            m_flight.speed = m_flight.fullSpeedProduct / kPi;
        return;
    }
    const double vx = TrigTable::Sin(m_flight.heading) * m_flight.speed;
    const double vy = TrigTable::Cos(m_flight.heading) * m_flight.speed;
    double tx = 0.0;
    double ty = 0.0;
    GetTargetPosition(tx, ty);
    const double dx = WorldGeometry::WrappedDeltaX(m_flight.posX, tx);
    const double dy = WorldGeometry::WrappedDeltaY(m_flight.posY, ty);
    const double scale = std::sqrt(dx * dx + dy * dy) * m_flight.speed;
    // On top of its target, or without speed, the direction is undefined:
    // the missile keeps its heading.
    if (!(scale >= 1e-9))
        return;
    // The angle a between flight direction and target runs from 0 to pi and has no side; c
    // supplies the side. With heading 0 and the target straight to the right, vx * dy - vy * dx
    // equals -scale, so c is pi, sign is 1 and the heading grows to the right.
    const double a = ProjectileFlight::ArcCos((vx * dx + vy * dy) / scale);
    const double c = ProjectileFlight::ArcCos((vx * dy - vy * dx) / scale);

    double sign = c >= kHalfPi ? 1.0 : -1.0;
    double rate = m_flight.kind == 0 ? kHalfPi : kPi;
    if (m_flight.kind == 2) {
        if (a >= kHalfPi)
            sign = -sign;
        // The rate grows from pi with the target ahead to 2 pi with it behind, and the speed falls
        // so that their product stays constant. At a = pi/2 the rate is 1.5 pi, and a missile
        // launched at 300 flies at 200.
        rate = (a / 3.141592654) * 3.141592653 + 3.141592654;
        m_flight.speed = m_flight.fullSpeedProduct / rate;
    }
    double turn = sign * rate * dt;
    // Without this limit a missile almost on course would swing to and fro across its target. With
    // a = 0.01, kind 1 and a frame of 0.02 s, the step of about 0.063 is cut to 0.01.
    if (turn > a)
        turn = a;
    else if (turn < -a)
        turn = -a;
    m_flight.heading += turn;
    // One correction is enough, because the turn is at most pi either way.
    if (m_flight.heading >= kTurn)
        m_flight.heading -= kTurn;
    else if (m_flight.heading < 0.0)
        m_flight.heading += kTurn;
}

void Missile::Update()
{
    if (!m_isActive)
        return;
    if (m_flight.flightState == Done) {
        m_isActive = 0;
        return;
    }
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();

    if (!m_flight.HasExpired(now)) {
        // The interval counts from the last puff, and one update adds at most one, so a frame of
        // 0.1 s leaves a single puff, not five.
        if (now > m_flight.lastSmokeTime + kSmokeInterval) {
            m_particles->AddTurnTrail(m_flight.posX, m_flight.posY, 0.0);
            m_flight.lastSmokeTime = now;
        }
    } else {
        // Runs on each update after the life time ends, until the sprite is grounded. Move at the
        // end of Update does the falling, so a touchdown there is noticed here one update later.
        m_flight.flightState = Falling;
        BaseSprite::StartFalling();
        if (BaseSprite::IsGrounded()) {
            m_flight.flightState = Done;
            m_isActive = 0;
            m_flight.SplashDown(*m_splashes, *m_particles);
            return;
        }
    }

    // Set before the search below, so the flag tells whether a target was held when this update
    // began; one found now shows as a lock one update later.
    m_flight.locked = m_flight.targetKind != NoTarget ? 1 : 0;
    if (m_flight.targetKind == NoTarget || !IsTargetValid() || IsTargetDestroyed())
        AcquireTarget(m_flight.kind == 2 ? kWideCone : kLaunchCone);

    Steer(dt);

    // The sine or cosine, then the speed, then the step: replays depend on
    // this order of the products.
    m_flight.posX += TrigTable::Sin(m_flight.heading) * m_flight.speed * dt;
    m_flight.posY += TrigTable::Cos(m_flight.heading) * m_flight.speed * dt;
    m_flight.FoldPosition();
    m_flight.PlaceSprite(*this);
    MovingSprite::SetHeading(m_flight.heading);

    // Once the life time is over the cell is no longer renewed and stays the last one taken in
    // flight.
    if (m_flight.flightState == Flying)
        m_flight.TakeCell(*m_grid);

    std::uint16_t frame = 0;
    if (m_flight.AdvanceFrame(m_image ? m_image->GetNumberFrames() : 0, kFramesPerSecond, dt,
                              ProjectileFlight::FrameWrap::PastEnd, frame))
        BaseSprite::SetFrame(frame);

    MovingSprite::Move();
}

void Missile::Draw()
{
    if (!m_isActive)
        return;
    if (m_flight.flightState == Flying)
        BaseSprite::Draw();
    else
        BaseSprite::DrawEffect(SpriteImage::EffectDarken, 0.5);
    double tx = 0.0;
    double ty = 0.0;
    // The target may have gone since the last Update, so it is tested again. The missile is
    // already drawn, and only the brackets are left out.
    if (m_flight.targetKind == NoTarget || !IsTargetValid() || !GetBracketPosition(tx, ty))
        return;
    // One sprite serves all four corners, so it is moved and given a further quarter turn before
    // each draw. A target at (100, 200) gets brackets at (84, 216), (116, 216), (116, 184) and
    // (84, 184).
    m_brackets.SetPlacement(tx - kBracketOffset, ty + kBracketOffset, 0.0);
    m_brackets.Draw();
    m_brackets.SetPlacement(tx + kBracketOffset, ty + kBracketOffset, kHalfPi);
    m_brackets.Draw();
    m_brackets.SetPlacement(tx + kBracketOffset, ty - kBracketOffset, kPi);
    m_brackets.Draw();
    m_brackets.SetPlacement(tx - kBracketOffset, ty - kBracketOffset, 4.712388981);
    m_brackets.Draw();
}

void Missile::DrawShadow()
{
    if (!m_isActive)
        return;
    BaseSprite::DrawShadow();
}

// Hashes compare only between runs that add the same values in the same way, so a change here
// breaks comparison with stored ones. The damage and fullSpeedProduct are not added; both are set
// at launch and stay fixed in flight.
void Missile::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetFlightState()));
    h.Add(GetX());
    h.Add(GetY());
    h.Add(GetMissileHeading());
    h.Add(GetMissileSpeed());
    h.Add(GetExpiryTime());
    h.Add(GetLastSmokeTime());
    h.Add(GetFramePosition());
    h.Add(static_cast<std::int64_t>(GetTargetKind()));
    h.Add(static_cast<std::int64_t>(GetTargetIndex()));
    h.Add(static_cast<std::int64_t>(GetTargetAircraft()));
    h.Add(static_cast<std::int64_t>(IsLockedOn()));
    h.Add(static_cast<std::int64_t>(GetCellX()));
    h.Add(static_cast<std::int64_t>(GetCellY()));
    HashSprite(h, GetSprite());
}
