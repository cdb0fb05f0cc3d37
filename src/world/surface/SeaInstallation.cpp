/*
 * Runs one sea platform and its wave ring from start to sinking. The state goes from Standing to
 * Destroyed when TakeDamage brings the shields below zero, and from there to Gone in Update once
 * the sinking time is over. Destroy hands the splashes to a shared list, so they do not depend on
 * the platform staying active.
 */
#include "world/surface/SeaInstallation.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/VideoTimer.h"
#include "world/effects/SplashList.h"
#include "world/sprites/SpriteHash.h"

void SeaInstallation::Clear()
{
    ClearInstallation();
    m_seaFlight.state = Standing;
    m_wavesImage = nullptr;
    m_splashes = nullptr;
    m_seaFlight.destroyedAt = 0.0;
}

bool SeaInstallation::Initialize(PlayerShip* ship, VideoTimer* timer, const InstallationParameters* parameters,
                                 EnemyBulletList* enemyBullets, EnemyMissileList* enemyMissiles,
                                 ExplosionList* groundExplosions, DebrisList* debris, ParticleList* groundParticles,
                                 AuraList* groundAuras, SplashList* splashes, Collisions* collisions,
                                 std::uint16_t index)
{
    m_initialized = 0;
    // Must come before m_splashes is set below, because it nulls that pointer.
    Clear();
    if (!Bind(ship, timer, parameters, enemyBullets, enemyMissiles, groundExplosions, debris, groundParticles,
              groundAuras, collisions, index))
        return false;
    // Refusing a null list here lets Destroy use m_splashes without a test.
    if (!(m_splashes = splashes))
        return false;
    m_initialized = 1;
    m_active = 0;
    return true;
}

bool SeaInstallation::Start(std::int32_t kind, SpriteImage* liveBase, SpriteImage* liveTop, SpriteImage* waves,
                            double x, double y, double angle)
{
    m_seaFlight = {};
    m_active = 0;
    if (!m_initialized || !liveBase || !liveTop || !waves)
        return false;
    m_wavesImage = waves;
    if (!StartSprites(liveBase, liveTop) || !m_wake.Initialize(m_timer, waves, 0.0))
        return false;
    m_wake.SetPlacement(x, y, angle);
    // A random first frame keeps neighbouring wave rings out of step. It is drawn after the
    // checks, so a refused start does not reach this draw.
    const double startFrame = Random::RandomUpTo(static_cast<double>(waves->GetNumberFrames()));
    m_wake.StartAnimation(waves, true, kWaveFramesPerSecond, startFrame);
    StartStanding(kind, x, y, angle);
    return true;
}

void SeaInstallation::Update()
{
    const double now = m_timer->GetCurrentTime();
    const double dt = m_timer->GetFrameTime();
    if (m_seaFlight.state == Destroyed) {
        // Hit at 10.0, the platform is still drawn at 10.5 and goes on the first update after
        // that. Meanwhile the ring and base stay frozen and unregistered.
        if (now > m_seaFlight.destroyedAt + kSinkTime) {
            m_seaFlight.state = Gone;
            m_active = 0;
            return;
        }
    } else if (m_seaFlight.state == Standing) {
        m_wake.Animate();
        Animate(dt, kFramesPerSecond);
        MoveTurret(now, dt);
        Register(kCollisionKind);
    }
    FiringWindow(now, m_seaFlight.state == Standing, BulletKindOf(m_flight.kind));
}

void SeaInstallation::Draw()
{
    if (!m_initialized || !m_active)
        return;
    m_wake.Draw();
    m_base.Draw();
    if (m_seaFlight.state == Standing)
        m_turret.Draw();
}

bool SeaInstallation::TakeDamage(double amount)
{
    // The state test keeps a second hit on a sinking platform from starting another splash chain.
    if (!m_active || m_seaFlight.state != Standing)
        return false;
    m_flight.shields -= amount;
    if (m_flight.shields < 0.0) {
        Destroy();
        return true;
    }
    return false;
}

void SeaInstallation::Destroy()
{
    const double now = m_timer->GetCurrentTime();
    const double w = m_liveBaseImage->GetWidth();
    const double h = m_liveBaseImage->GetHeight();
    m_splashes->SpawnSplash(m_flight.x, m_flight.y, kFirstSplashDelay, kSplashFramesPerSecond);
    // The first splash is dead centre; the other 13 scatter wider and later with k. At k = 13 the
    // spread is 1.3, so a base 100 wide gives offsets within 130 either side, with a delay of 0.7
    // + 1.3 = 2.0.
    for (int k = 1; k < kSplashes; ++k) {
        const double spread = kSplashStep * k;
        // Drawn before dx; swapping the two would change which random number goes to which axis.
        const double dy = Random::RandomRange(-spread * h, spread * h);
        const double dx = Random::RandomRange(-spread * w, spread * w);
        m_splashes->SpawnSplash(m_flight.x + dx, m_flight.y + dy, kFirstSplashDelay + kSplashStep * k,
                                kSplashFramesPerSecond);
    }
    m_seaFlight.destroyedAt = now;
    m_seaFlight.state = Destroyed;
}

void SeaInstallation::HashInto(WorldHash& h) const
{
    Installation::HashInto(h);
    h.Add(static_cast<std::int64_t>(GetState()));
    h.Add(GetDestroyedAt());
    // The ring starts on a random frame, so it is part of what a flight changes.
    HashAnimated(h, GetWake());
}
