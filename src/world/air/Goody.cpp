/*
 * Moves, animates and retires a bonus item from its start until it has faded out. Initialize
 * stores the collaborators once, and Start then begins each flight from a fresh record. Collect
 * and TakeHit only change the state and note the time; Update does the rest, advancing the fade
 * and dropping the item when it ends. Draw picks plain, tinted or fading output from that same
 * state.
 */
#include "world/air/Goody.h"

#include "game/General.h"
#include "media/SpriteImage.h"
#include "platform/VideoTimer.h"
#include "world/combat/Collisions.h"
#include "world/sprites/SpriteHash.h"

Goody::Goody() : MovingSprite()
{
    Clear();
}

void Goody::Clear()
{
    m_isInitialized = 0;
    m_isActive = 0;
    m_flight.state = Waiting;
    m_general = nullptr;
    m_ship = nullptr;
    m_timer = nullptr;
    m_goodyImage = nullptr;
    m_particles = nullptr;
    m_auras = nullptr;
    m_grid = nullptr;
    m_flight.blinkTimer = 0.0;
    BaseSprite::ClearPosition();
}

bool Goody::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, DebrisList* debris,
                       ParticleList* particles, AuraList* auras, Collisions* grid, std::uint16_t index)
{
    m_isInitialized = 0;
    // Has to come before the assignments below, since it nulls the pointers they store.
    Clear();
    m_general = general;
    if (!m_general)
        return false;
    m_ship = ship;
    if (!m_ship)
        return false;
    m_timer = timer;
    if (!m_timer)
        return false;
    m_debris = debris;
    if (!m_debris)
        return false;
    m_particles = particles;
    if (!m_particles)
        return false;
    m_auras = auras;
    if (!m_auras)
        return false;
    m_grid = grid;
    if (!m_grid)
        return false;
    m_index = index;
    m_isInitialized = 1;
    m_isActive = 0;
    return true;
}

bool Goody::Start(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading)
{
    // The fresh record also sets the state to Waiting and disarms the goody, so nothing of a
    // previous flight carries over.
    m_flight = {};
    m_isActive = 0;
    m_flight.kind = kind;
    if (!image || !m_isInitialized)
        return false;
    m_goodyImage = image;
    VideoTimer* timer = m_timer;
    if (!MovingSprite::Initialize(timer, image, kAltitude, 0.0))
        return false;
    BaseSprite::SetPlacement(x, y, 0.0);
    MovingSprite::SetSpeed(speed);
    MovingSprite::SetHeading(heading);
    // Drawn only after all checks have passed, so a refused start uses up no random number.
    m_flight.framePosition = Random::RandomUpTo(static_cast<double>(image->GetNumberFrames()));
    BaseSprite::SetFrame(static_cast<std::uint16_t>(m_flight.framePosition));
    m_flight.halfWidth = image->GetHalfWidth();
    m_flight.halfHeight = image->GetHalfHeight();
    m_isActive = 1;
    return true;
}

void Goody::Update()
{
    if (!m_isActive)
        return;
    if (m_flight.state == Gone) {
        m_isActive = 0;
        return;
    }
    const double dt = m_timer->GetFrameTime();
    const double now = m_timer->GetCurrentTime();
    MovingSprite::Move();

    const std::uint16_t frames = m_goodyImage ? m_goodyImage->GetNumberFrames() : 0;
    m_flight.framePosition += kFramesPerSecond * dt;
    // One subtraction keeps the fraction: with 16 frames, 15.9 plus 0.32 gives 16.22 and wraps to
    // 0.22.
    if (frames > 0 && m_flight.framePosition >= frames)
        m_flight.framePosition -= frames;
    auto frame = static_cast<std::uint16_t>(m_flight.framePosition);
    // A step longer than a whole loop can still be past the end after one subtraction: 10 + 24 =
    // 34 becomes 18 of 16 frames. Only the shown frame is held at 15; the position itself wraps
    // further on later steps.
    if (frames > 0 && frame >= frames)
        frame = static_cast<std::uint16_t>(frames - 1);
    BaseSprite::SetFrame(frame);

    if (m_flight.state == Waiting && m_flight.armed) {
        m_flight.blinkTimer += dt;
        // The timer runs from -0.15 to 0.25 and IsTinted is true below zero, so each 0.4 s cycle
        // shows about 0.15 s of red and 0.25 s of the plain image.
        if (m_flight.blinkTimer >= kBlinkEnd)
            m_flight.blinkTimer = kBlinkStart;
    }
    if (m_flight.state == Taken) {
        // Grows from 0 to 1 over kFadeTime: 0.2 s after the pickup it is 0.4.
        m_flight.fade = (now - m_flight.takenTime) / kFadeTime;
        if (now >= m_flight.takenTime + kFadeTime) {
            m_flight.state = Gone;
            m_isActive = 0;
            // Leaves before the grid call, so a goody that has just finished is not registered
            // again.
            return;
        }
    }
    // A fading goody is still registered; the state tests in Collect and TakeHit are what make
    // further contacts do nothing.
    m_grid->AddObject(BaseSprite::GetX(), BaseSprite::GetY(), m_flight.halfWidth, m_flight.halfHeight, 0, m_index,
                      kCollisionKind);
}

void Goody::Draw()
{
    if (!m_isInitialized || !m_isActive)
        return;
    if (m_flight.state == Waiting) {
        // The tint applies only while waiting; an armed goody that is taken goes straight to the
        // fade.
        if (IsTinted())
            BaseSprite::DrawEffect(11, kArmedTint);
        else
            BaseSprite::Draw();
    } else if (m_flight.state == Taken) {
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_flight.fade);
    }
}

void Goody::DrawShadow()
{
    if (!m_isInitialized || !m_isActive)
        return;
    BaseSprite::DrawShadow();
}

void Goody::Collect()
{
    // Without this test, repeated contact during the fade would keep moving takenTime and the item
    // would not finish fading.
    if (m_flight.state != Waiting)
        return;
    m_flight.state = Taken;
    m_flight.takenTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
}

bool Goody::TakeHit()
{
    if (m_flight.state != Waiting)
        return false;
    // Tested before arming, so a protected goody keeps its armed flag and its blink phase
    // unchanged.
    if (m_general && m_general->IsGoodyProtected())
        return false;
    if (m_flight.armed) {
        m_flight.state = Taken;
        m_flight.takenTime = m_timer ? m_timer->GetCurrentTime() : 0.0;
        return true;
    }
    m_flight.armed = 1;
    // Starting at the negative end makes the goody turn red at once, as visible feedback for the
    // first hit.
    m_flight.blinkTimer = kBlinkStart;
    return false;
}

void Goody::HashInto(WorldHash& h) const
{
    h.Add(static_cast<std::int64_t>(GetKind()));
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(static_cast<std::int64_t>(IsArmed()));
    h.Add(GetBlinkTimer());
    h.Add(GetTakenTime());
    h.Add(GetFade());
    h.Add(GetFramePosition());
    h.Add(GetSpeed());
    h.Add(GetHeading());
    HashSprite(h, *this);
}
