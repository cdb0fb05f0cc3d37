#include "world/air/AirMine.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"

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
    if (!(m_general = general) || !(m_ship = ship) || !(m_mineTimer = timer) || !(m_glowImage = glowImage) ||
        !(m_airParticles = airParticles) || !(m_grid = grid))
        return false;
    m_index = index;
    m_isInitialized = 1;
    m_isActive = 0;
    m_glowAmount = kGlowHigh;
    m_glowRate = kGlowRate;
    return true;
}

void AirMine::ComputeVelocity()
{
    m_velocityX = m_speed * TrigTable::Sin(m_heading);
    m_velocityY = m_speed * TrigTable::Cos(m_heading);
}

void AirMine::NewDash()
{
    m_topSpeed = Random::RandomRange(200.0, 250.0);
    const double distance = Random::RandomRange(100.0, 200.0);
    m_acceleration = m_topSpeed * m_topSpeed / distance;
}

bool AirMine::Start(std::int32_t kind, SpriteImage* image, double x, double y)
{
    m_isActive = 0;
    m_kind = kind;
    if (!m_isInitialized || !image || kind < 0 || kind >= kKinds)
        return false;
    m_mineImage = image;
    if (!AnimatedSprite::Initialize(m_mineTimer, image, kAltitude))
        return false;
    BaseSprite::SetAltitude(kAltitude);
    if (!m_glow.Initialize(m_mineTimer, m_glowImage, kAltitude, 0.0))
        return false;

    m_posX = x;
    m_posY = y;
    m_heading = Random::RandomUpTo(kTurn);
    BaseSprite::SetPlacement(x, y, 0.0);
    m_glow.SetPlacement(x, y, 0.0);

    const double startFrame = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
    const double sign = Random::RandomSign();
    const double rate = Random::RandomRange(12.0, 24.0);
    AnimatedSprite::StartAnimation(image, true, sign * rate, static_cast<double>(static_cast<int>(startFrame)));

    m_halfWidth = image->GetHalfWidth();
    m_halfHeight = image->GetHalfHeight();
    m_isActive = 1;
    // What the other kinds use starts clear, not from the slot's last mine.
    m_nextTurn = 0.0;
    m_acceleration = 0.0;
    m_topSpeed = 0.0;

    if (kind == kFloater) {
        m_speed = Random::RandomRange(40.0, 80.0);
    } else if (kind == kBouncer) {
        m_speed = Random::RandomRange(100.0, 150.0);
        // The first wait counts from the start. The world set-up builds the
        // level on the level's own clock, from 0, live and in its replay.
        const double wait = Random::RandomRange(1.0, 3.0);
        m_nextTurn = m_mineTimer->GetCurrentTime() + wait;
    } else {
        m_speed = 0.0;
        NewDash();
    }
    ComputeVelocity();
    m_glowAmount = kGlowHigh;
    m_glowRate = kGlowRate;
    return true;
}

void AirMine::Update()
{
    if (!m_isActive)
        return;
    const double now = m_mineTimer->GetCurrentTime();
    const double dt = m_mineTimer->GetFrameTime();

    if (m_kind == kBouncer && now > m_nextTurn) {
        const double sign = Random::RandomSign();
        const double turn = Random::RandomRange(0.3490658504, 1.0471975512);
        m_heading += sign * turn;
        if (m_heading < 0.0)
            m_heading += kTurn;
        else if (m_heading >= kTurn)
            m_heading -= kTurn;
        m_speed = Random::RandomRange(100.0, 150.0);
        ComputeVelocity();
        const double wait = Random::RandomRange(1.0, 3.0);
        m_nextTurn = now + wait;
    } else if (m_kind == kZipper) {
        m_speed += dt * m_acceleration;
        ComputeVelocity();
        if (m_acceleration > 0.0 && m_speed > m_topSpeed) {
            m_acceleration = -m_acceleration;
            m_speed = m_topSpeed;
        } else if (m_acceleration < 0.0 && m_speed < 0.0) {
            m_speed = 0.0;
            NewDash();
            m_heading = Random::RandomUpTo(kTurn);
        }
    }

    m_posX = WorldGeometry::Fold(m_posX + dt * m_velocityX);
    m_posY = WorldGeometry::Fold(m_posY + dt * m_velocityY);

    AnimatedSprite::Animate();
    BaseSprite::SetX(m_posX);
    BaseSprite::SetY(m_posY);

    m_glowAmount += dt * m_glowRate;
    if (m_glowAmount > kGlowHigh) {
        m_glowRate = -m_glowRate;
        m_glowAmount = kGlowHigh;
    } else if (m_glowAmount < kGlowLow) {
        m_glowRate = -m_glowRate;
        m_glowAmount = kGlowLow;
    }
    m_glow.SetX(m_posX);
    m_glow.SetY(m_posY);

    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_halfWidth, m_halfHeight, 0,
                      static_cast<std::uint16_t>(m_index), CollisionAirMine);
}

void AirMine::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    m_glow.DrawEffect(SpriteImage::EffectGlow, m_glowAmount);
    AnimatedSprite::Draw();
}

void AirMine::DrawShadow()
{
    if (m_isInitialized && m_isActive)
        AnimatedSprite::DrawShadow();
}
