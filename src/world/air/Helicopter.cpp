/*
 * Flies one helicopter on top of the shared LargeCraft steps, keeping two headings: the body
 * heading aims the sprite, rotors and missiles, while the course heading moves the craft.
 * Initialize links the collaborators once, and each Start resets the flight and arms the craft.
 * Update then turns or dies, moves, places the sprites, fires and registers with the collision
 * grid, in that order, because each stage reads what the one before it wrote. The rotors are
 * separate sprites that have to be carried along with the body by hand.
 */
#include "world/air/Helicopter.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "platform/VideoTimer.h"
#include "platform/WorldGeometry.h"
#include "world/combat/Collisions.h"
#include "world/air/EnemyBulletList.h"
#include "world/air/EnemyMissileList.h"
#include "world/effects/ParticleList.h"
#include "world/player/PlayerShip.h"
#include "world/WeaponTimer.h"
#include "world/sprites/SpriteHash.h"

namespace {

// One step of a turn towards its full size: the done part grows by the
// step's share and stops exactly at the change.
double AdvanceTurn(double done, double change, double rate, double dt)
{
    // The exact comparison works because the clamp below stores the change itself. With change
    // -0.5, rate -1.0 and dt 0.2 the done part runs -0.2, -0.4, then -0.6 cut back to -0.5, and
    // stays there. The sign of the rate decides which side counts as past the end.
    if (done == change)
        return done;
    done += dt * rate;
    if (rate >= 0.0 ? done > change : done < change)
        done = change;
    return done;
}

} // namespace

// Rows are indexed by kind, so their order must match the kind numbers. Offsets run along the
// body, positive towards the nose: the Chinook has a rotor 12.7 ahead and one 11.5 behind. The hit
// radii are stored squared, so 64, 196 and 400 stand for 8, 14 and 20.
const Helicopter::KindRecord Helicopter::kKindTable[kKinds] = {
    {3.6923, 0.0, -12.566370614, 64.0, 7},  // Apache
    {3.6923, 0.0, -25.132741228, 64.0, 8},  // Cobra
    {5.5385, 0.0, -6.283185307, 196.0, 11}, // Stallion
    {12.7, -11.5, -9.424777961, 400.0, 9},  // Chinook
};

Helicopter::Helicopter() : LargeCraft()
{
    Clear();
}

void Helicopter::Clear()
{
    LargeCraft::ClearCraft();
    m_bodyImage = nullptr;
    m_rotorImage = nullptr;
    m_enemyMissiles = nullptr;
    m_parameters = nullptr;
}

bool Helicopter::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                            EnemyMissileList* enemyMissiles, ExplosionList* airExplosions, DebrisList* debris,
                            ParticleList* airParticles, AuraList* airAuras, Collisions* grid,
                            const Parameters* parameters, std::uint16_t index)
{
    m_isInitialized = 0;
    // Old pointers are dropped before linking, so a call that fails part way keeps none from an
    // earlier one. Enlist comes last because it is what allows Start to succeed.
    Clear();
    if (!Link(general, ship, timer, enemyBullets, airExplosions, debris, airParticles, airAuras, grid))
        return false;
    m_enemyMissiles = enemyMissiles;
    if (!m_enemyMissiles)
        return false;
    m_parameters = parameters;
    if (!m_parameters)
        return false;
    Enlist(index);
    return true;
}

bool Helicopter::Start(std::int32_t kind, SpriteImage* bodyImage, SpriteImage* rotorImage, double x, double y,
                       double speed, double heading)
{
    // Zeroes nextTurn and both weapon times as well, so the first flying step with a clock above
    // zero draws a turn at once.
    m_flight = {};
    if (!BeginStart(kind, kKinds, bodyImage) || !rotorImage)
        return false;
    m_bodyImage = bodyImage;
    m_rotorImage = rotorImage;
    VideoTimer* timer = m_timer;
    if (!BindSprite(bodyImage))
        return false;

    const KindRecord& record = kKindTable[kind];
    m_flight.rotor1Offset = record.rotor1Offset;
    m_flight.rotor2Offset = record.rotor2Offset;
    m_flight.hitRadiusSquared = record.hitRadiusSquared;

    m_rotor1.Initialize(timer, rotorImage, kAltitude, 0.0);
    // The second rotor is set up and gets its angle drawn for every kind, so a start uses the same
    // number of draws whichever kind it is. It spins against the first.
    m_rotor2.Initialize(timer, rotorImage, kAltitude, 0.0);
    m_rotor1.SetSpinRate(record.rotor1Spin);
    m_rotor2.SetSpinRate(-record.rotor1Spin);

    m_flight.bodyHeading = heading;
    m_flight.courseHeading = heading;
    m_flight.turnBase = heading;
    const double s = TrigTable::Sin(heading);
    const double c = TrigTable::Cos(heading);
    // Heading 0 points along +y: sine 0 and cosine 1 put a 12.7 offset at (0, 12.7).
    m_flight.rotor1Dx = s * m_flight.rotor1Offset;
    m_flight.rotor1Dy = c * m_flight.rotor1Offset;
    m_flight.rotor2Dx = s * m_flight.rotor2Offset;
    m_flight.rotor2Dy = c * m_flight.rotor2Offset;
    Place(x, y, speed);

    const double angle1 = Random::RandomRange(0.0, kTurn);
    m_rotor1.SetPlacement(WorldGeometry::WrapAdd(x, m_flight.rotor1Dx), WorldGeometry::WrapAdd(y, m_flight.rotor1Dy),
                          angle1);
    m_rotor1.SetHeading(angle1); // the spin goes on from the drawn angle
    const double angle2 = Random::RandomRange(0.0, kTurn);
    m_rotor2.SetPlacement(WorldGeometry::WrapAdd(x, m_flight.rotor2Dx), WorldGeometry::WrapAdd(y, m_flight.rotor2Dy),
                          angle2);
    m_rotor2.SetHeading(angle2);

    // Arming comes last because it makes the craft active; a start that fails earlier leaves it
    // out of play.
    Arm(*bodyImage, m_parameters->shields);
    return true;
}

// Draws a new turn when the last one has run its time, then moves both headings from the common
// base towards the same change. With a change of 0.9 over 2 seconds the body turns at 0.45 and the
// course at about 0.15, so the course arrives after about 6 seconds. The turn time divides both
// rates and so has to be above zero.
void Helicopter::Turn(double now, double dt)
{
    const Parameters& p = *m_parameters;
    if (now > m_flight.nextTurn) {
        m_flight.turnBase = m_flight.bodyHeading;
        const double t = Random::RandomRange(p.minimumTurnTime, p.maximumTurnTime);
        const double sign = Random::RandomSign();
        const double change = Random::RandomRange(p.minimumBearingChange, p.maximumBearingChange);
        m_flight.bearingChange = sign * change;
        m_flight.bodyTurnRate = m_flight.bearingChange / t;
        m_flight.courseTurnRate = m_flight.bearingChange * kCourseRatio / t;
        const double delay = Random::RandomRange(p.minimumTurnDelay, p.maximumTurnDelay);
        // The wait covers the slower course turn, t / kCourseRatio, plus the delay. By then both
        // headings should agree; a shorter wait would make the course jump when it restarts from
        // the body heading.
        m_flight.nextTurn = now + t / kCourseRatio + delay;
        m_flight.bodyTurned = 0.0;
        m_flight.courseTurned = 0.0;
    }
    m_flight.bodyTurned = AdvanceTurn(m_flight.bodyTurned, m_flight.bearingChange, m_flight.bodyTurnRate, dt);
    m_flight.courseTurned = AdvanceTurn(m_flight.courseTurned, m_flight.bearingChange, m_flight.courseTurnRate, dt);
    m_flight.bodyHeading = FoldHeading(m_flight.turnBase + m_flight.bodyTurned);
    m_flight.courseHeading = FoldHeading(m_flight.turnBase + m_flight.courseTurned);
}

void Helicopter::Die(double now, double dt)
{
    // Unlike a blimp, it turns inactive in the step its dying time runs out.
    if (FadeOut(now, dt, kDyingTime))
        m_isActive = 0;
    // The body spins on the way its last turn went.
    const double spin = m_flight.bodyTurned >= 0.0 ? kDyingSpin : -kDyingSpin;
    // Only the body heading changes here, so the wreck keeps drifting along its last course while
    // it spins.
    m_flight.bodyHeading = FoldHeading(m_flight.bodyHeading + dt * spin);
}

void Helicopter::PlaceRotors()
{
    const bool second = m_craft.kind == kChinook;
    m_rotor1.Update();
    if (second)
        m_rotor2.Update();
    // The offsets follow the body heading, not the course, because the rotors sit on the body even
    // while it slews.
    const double s = TrigTable::Sin(m_flight.bodyHeading);
    const double c = TrigTable::Cos(m_flight.bodyHeading);
    m_flight.rotor1Dx = s * m_flight.rotor1Offset;
    m_flight.rotor1Dy = c * m_flight.rotor1Offset;
    if (second) {
        m_flight.rotor2Dx = s * m_flight.rotor2Offset;
        m_flight.rotor2Dy = c * m_flight.rotor2Offset;
    }
    BaseSprite::SetX(m_craft.posX);
    BaseSprite::SetY(m_craft.posY);
    MovingSprite::SetHeading(m_flight.bodyHeading);
    // Wrapped addition keeps a rotor inside the world when the craft is near an edge and the
    // offset reaches across it.
    m_rotor1.SetX(WorldGeometry::WrapAdd(m_craft.posX, m_flight.rotor1Dx));
    m_rotor1.SetY(WorldGeometry::WrapAdd(m_craft.posY, m_flight.rotor1Dy));
    if (second) {
        m_rotor2.SetX(WorldGeometry::WrapAdd(m_craft.posX, m_flight.rotor2Dx));
        m_rotor2.SetY(WorldGeometry::WrapAdd(m_craft.posY, m_flight.rotor2Dy));
    }
}

void Helicopter::Update()
{
    double now = 0.0;
    double dt = 0.0;
    if (!BeginStep(now, dt))
        return;
    if (m_craft.state == Flying) {
        Turn(now, dt);
        LargeCraft::Smoke(now, kSmokeInterval);
    } else if (m_craft.state == Dying) {
        Die(now, dt);
    }

    // Runs after Turn so that the move uses this step's course, and before firing so that shots
    // leave from the new position.
    Advance(m_flight.courseHeading, dt);
    PlaceRotors();

    if (m_isActive && m_craft.state == Flying) {
        FireGun();
        FireMissile();
    }
    // Needs PlaceRotors to have run, since the grid is given the sprite's position rather than the
    // craft's. A dying helicopter is registered too.
    Register(CollisionHelicopter);
}

void Helicopter::FireGun()
{
    // The gun's next-shot time is passed by reference and is separate from the missile's, so the
    // two weapons reload independently.
    LargeCraft::FireGun(m_flight.nextGunShot, kKindTable[m_craft.kind].bulletKind, *m_parameters);
}

void Helicopter::FireMissile()
{
    const Parameters& p = *m_parameters;
    const double now = m_timer->GetCurrentTime();
    if (!WeaponTimer::Due(m_flight.nextMissileShot, InFireWindow(), now, p.minimumInitialMissileTime,
                          p.maximumInitialMissileTime))
        return;
    // The reload is set whether or not the list takes the shot.
    m_enemyMissiles->Fire(m_craft.posX, m_craft.posY, m_flight.bodyHeading);
    WeaponTimer::Reload(m_flight.nextMissileShot, now, p.minimumReloadMissileTime, p.maximumReloadMissileTime);
}

void Helicopter::Draw()
{
    if (!IsDrawn())
        return;
    const bool second = m_craft.kind == kChinook;
    if (m_craft.state == Flying) {
        BaseSprite::Draw();
        m_rotor1.Draw();
        if (second)
            m_rotor2.Draw();
    } else if (m_craft.state == Dying) {
        // The body and rotors share one fade value, so they vanish together.
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_craft.fade);
        m_rotor1.DrawEffect(SpriteImage::EffectFade, m_craft.fade);
        if (second)
            m_rotor2.DrawEffect(SpriteImage::EffectFade, m_craft.fade);
    }
}

void Helicopter::DrawShadow()
{
    if (!IsDrawn())
        return;
    BaseSprite::DrawShadow();
    m_rotor1.DrawShadow();
    if (m_craft.kind == kChinook)
        m_rotor2.DrawShadow();
}

void Helicopter::HashInto(WorldHash& h) const
{
    // The rotor offsets and the hit radius are left out because they follow from the kind and body
    // heading, which are hashed. The second rotor counts only on the Chinook, the one kind that
    // updates it.
    HashHead(h);
    h.Add(GetTurnBase());
    h.Add(GetBodyHeading());
    h.Add(GetCourseHeading());
    h.Add(GetBearingChange());
    h.Add(GetBodyTurned());
    h.Add(GetCourseTurned());
    h.Add(GetBodyTurnRate());
    h.Add(GetCourseTurnRate());
    h.Add(GetNextTurn());
    HashCondition(h);
    h.Add(GetNextGunShot());
    h.Add(GetNextMissileShot());
    h.Add(GetFade());
    HashSprite(h, *this);
    HashSprite(h, GetRotor1());
    if (HasSecondRotor())
        HashSprite(h, GetRotor2());
}
