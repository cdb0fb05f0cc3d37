/*
 * Moves and draws an air mine that drifts across the folding world in one of three ways: at
 * constant speed, with random turns at random intervals, or in dashes that speed up and brake to a
 * stop. Initialize must succeed before Start, which resets the flight state, draws random values
 * for the kind and makes the mine active. Update then advances motion, animation and glow from the
 * timer's frame time and enters the mine in the collision grid. Drawing only reads the state
 * Update left, and HashInto adds that state to a world hash.
 */
#include "world/air/AirMine.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/sprites/SpriteHash.h"

AirMine::AirMine() : AnimatedSprite()
{
    Clear();
}

void AirMine::Clear()
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_ship = nullptr;
    m_mineTimer = nullptr;
    m_mineImage = nullptr;
    m_airParticles = nullptr;
    m_grid = nullptr;
    BaseSprite::ClearPosition();
}

bool AirMine::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, SpriteImage* glowImage,
                         ParticleList* airParticles, Collisions* grid, std::int16_t index)
{
    m_isInitialized = 0;
    Clear();
    // Each pointer is stored and tested from left to right, stopping at the first null. A failure
    // leaves m_isInitialized at 0, so Start refuses to run.
    if (!(m_general = general) || !(m_ship = ship) || !(m_mineTimer = timer) || !(m_glowImage = glowImage) ||
        !(m_airParticles = airParticles) || !(m_grid = grid))
        return false;
    m_index = index;
    m_isInitialized = 1;
    m_isActive = 0;
    m_flight.glowAmount = kGlowHigh;
    m_flight.glowRate = kGlowRate;
    return true;
}

void AirMine::ComputeVelocity()
{
    // Sine goes to X and cosine to Y, so heading 0 points along positive Y. The velocity is a
    // stored result: call this after changing speed or heading, or the mine keeps its old course.
    m_flight.velocityX = m_flight.speed * TrigTable::Sin(m_flight.heading);
    m_flight.velocityY = m_flight.speed * TrigTable::Cos(m_flight.heading);
}

void AirMine::NewDash()
{
    m_flight.topSpeed = Random::RandomRange(200.0, 250.0);
    const double distance = Random::RandomRange(100.0, 200.0);
    // Speeding up from rest to topSpeed at this rate covers half of distance, and braking at the
    // same rate covers the other half. With topSpeed 200 and distance 100 the rate is 400: half a
    // second up over 50 units, then half a second down over 50.
    m_flight.acceleration = m_flight.topSpeed * m_flight.topSpeed / distance;
}

bool AirMine::Start(std::int32_t kind, SpriteImage* image, double x, double y)
{
    // The reset comes before the checks, so a refused Start also ends any earlier flight. It wipes
    // the glow values from Initialize too, which is why they are set again at the end.
    m_flight = {};
    m_isActive = 0;
    m_flight.kind = kind;
    if (!m_isInitialized || !image || kind < 0 || kind >= kKinds)
        return false;
    m_mineImage = image;
    if (!AnimatedSprite::Initialize(m_mineTimer, image, kAltitude))
        return false;
    BaseSprite::SetAltitude(kAltitude);
    if (!m_glow.Initialize(m_mineTimer, m_glowImage, kAltitude, 0.0))
        return false;

    m_flight.posX = x;
    m_flight.posY = y;
    m_flight.heading = Random::RandomUpTo(kTurn);
    BaseSprite::SetPlacement(x, y, 0.0);
    m_glow.SetPlacement(x, y, 0.0);

    const double startFrame = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
    // Sign and rate are drawn in separate statements because C++ does not fix the order in which
    // the operands of a product are evaluated; this way the random sequence is used in the same
    // order everywhere.
    const double sign = Random::RandomSign();
    const double rate = Random::RandomRange(12.0, 24.0);
    AnimatedSprite::StartAnimation(image, true, sign * rate, static_cast<double>(static_cast<int>(startFrame)));

    m_flight.halfWidth = image->GetHalfWidth();
    m_flight.halfHeight = image->GetHalfHeight();
    m_isActive = 1;

    if (kind == kFloater) {
        m_flight.speed = Random::RandomRange(40.0, 80.0);
    } else if (kind == kBouncer) {
        m_flight.speed = Random::RandomRange(100.0, 150.0);
        // The first wait counts from the start. The world set-up builds the
        // level on the level's own clock, from 0, live and in its replay.
        const double wait = Random::RandomRange(1.0, 3.0);
        m_flight.nextTurn = m_mineTimer->GetCurrentTime() + wait;
    } else {
        m_flight.speed = 0.0;
        // A dash begins at rest, and the positive acceleration from NewDash gets the mine moving
        // in Update.
        NewDash();
    }
    ComputeVelocity();
    m_flight.glowAmount = kGlowHigh;
    m_flight.glowRate = kGlowRate;
    return true;
}

void AirMine::Update()
{
    if (!m_isActive)
        return;
    const double now = m_mineTimer->GetCurrentTime();
    const double dt = m_mineTimer->GetFrameTime();

    if (m_flight.kind == kBouncer && now > m_flight.nextTurn) {
        const double sign = Random::RandomSign();
        const double turn = Random::RandomRange(0.3490658504, 1.0471975512);
        m_flight.heading += sign * turn;
        // Brings the heading back into the range from 0 up to, but not including, kTurn.
        if (m_flight.heading < 0.0)
            m_flight.heading += kTurn;
        else if (m_flight.heading >= kTurn)
            m_flight.heading -= kTurn;
        m_flight.speed = Random::RandomRange(100.0, 150.0);
        ComputeVelocity();
        const double wait = Random::RandomRange(1.0, 3.0);
        m_flight.nextTurn = now + wait;
    } else if (m_flight.kind == kZipper) {
        m_flight.speed += dt * m_flight.acceleration;
        ComputeVelocity();
        // The sign of the acceleration tells which half of the dash is running. The velocity was
        // computed just above, so a limited speed or a new heading reaches it in the next update.
        if (m_flight.acceleration > 0.0 && m_flight.speed > m_flight.topSpeed) {
            m_flight.acceleration = -m_flight.acceleration;
            m_flight.speed = m_flight.topSpeed;
        } else if (m_flight.acceleration < 0.0 && m_flight.speed < 0.0) {
            m_flight.speed = 0.0;
            NewDash();
            m_flight.heading = Random::RandomUpTo(kTurn);
        }
    }

    m_flight.posX = WorldGeometry::Fold(m_flight.posX + dt * m_flight.velocityX);
    m_flight.posY = WorldGeometry::Fold(m_flight.posY + dt * m_flight.velocityY);

    AnimatedSprite::Animate();
    BaseSprite::SetX(m_flight.posX);
    BaseSprite::SetY(m_flight.posY);

    m_flight.glowAmount += dt * m_flight.glowRate;
    // Setting the amount exactly to the limit matters: the tests are strict, so the next update
    // does not reverse the rate a second time and leave the glow stuck at its edge.
    if (m_flight.glowAmount > kGlowHigh) {
        m_flight.glowRate = -m_flight.glowRate;
        m_flight.glowAmount = kGlowHigh;
    } else if (m_flight.glowAmount < kGlowLow) {
        m_flight.glowRate = -m_flight.glowRate;
        m_flight.glowAmount = kGlowLow;
    }
    m_glow.SetX(m_flight.posX);
    m_glow.SetY(m_flight.posY);

    // Comes after SetX and SetY, so the grid gets this step's position. The index identifies the
    // mine in its entry.
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_flight.halfWidth, m_flight.halfHeight, 0,
                      static_cast<std::uint16_t>(m_index), CollisionAirMine);
}

void AirMine::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    // The glow is drawn first so that the body lies on top of it.
    m_glow.DrawEffect(SpriteImage::EffectGlow, m_flight.glowAmount);
    AnimatedSprite::Draw();
}

void AirMine::DrawShadow()
{
    if (m_isInitialized && m_isActive)
        AnimatedSprite::DrawShadow();
}

void AirMine::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetType()));
    h.Add(GetMineX());
    h.Add(GetMineY());
    h.Add(GetMineHeading());
    h.Add(GetMineSpeed());
    // Added for all kinds; for a kind that has no timed turns it is still the value from Start's
    // reset.
    h.Add(GetNextTurn());
    h.Add(GetAcceleration());
    h.Add(GetTopSpeed());
    h.Add(GetGlowAmount());
    h.Add(GetGlowRate());
    HashAnimated(h, GetBody());
}
