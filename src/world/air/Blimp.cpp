/*
 * Flies one large enemy aircraft from launch to fade-out, using LargeCraft for the linking,
 * arming, movement and gun steps. Initialize must succeed before Start, which resets the flight
 * record and copies the kind's hit circles into it; Update then steers, smokes, moves, fires and
 * registers the craft. The heading ties the parts together: Turn changes it, and the movement, the
 * sprite, the second smoke point and the hit circles all read it.
 */
#include "world/air/Blimp.h"

#include "media/SpriteImage.h"
#include "platform/Random.h"
#include "platform/TrigTable.h"
#include "world/combat/Collisions.h"
#include "world/effects/ParticleList.h"
#include "world/sprites/SpriteHash.h"

// Rows are indexed by kind, so their order must match kFat and kSlim. Radii are stored squared: a
// Fat blimp has a circle of radius 14 at its centre and circles of radius 13 lying 19 ahead and 17
// behind.
const Blimp::KindRecord Blimp::kKindTable[kKinds] = {
    {{0.0, 19.0, -17.0}, {196.0, 169.0, 169.0}, 2}, // Fat
    {{0.0, 17.0, -19.0}, {144.0, 144.0, 144.0}, 3}, // Slim
};

Blimp::Blimp() : LargeCraft()
{
    Clear();
}

void Blimp::Clear()
{
    LargeCraft::ClearCraft();
    m_blimpImage = nullptr;
    m_parameters = nullptr;
}

bool Blimp::Initialize(General* general, PlayerShip* ship, VideoTimer* timer, EnemyBulletList* enemyBullets,
                       ExplosionList* airExplosions, DebrisList* debris, ParticleList* airParticles,
                       AuraList* airAuras, Collisions* grid, const Parameters* parameters, std::uint16_t index)
{
    m_isInitialized = 0;
    Clear();
    if (!Link(general, ship, timer, enemyBullets, airExplosions, debris, airParticles, airAuras, grid))
        return false;
    m_parameters = parameters;
    if (!m_parameters)
        return false;
    Enlist(index);
    return true;
}

bool Blimp::Start(std::int32_t kind, SpriteImage* image, double x, double y, double speed, double heading)
{
    // A fresh record has nextTurn at 0, so the first flying update with a clock above 0 draws a
    // turn at once.
    m_flight = {};
    if (!BeginStart(kind, kKinds, image))
        return false;
    m_blimpImage = image;
    if (!BindSprite(image))
        return false;
    Place(x, y, speed);
    m_flight.blimpHeading = heading;

    const KindRecord& record = kKindTable[kind];
    for (int i = 0; i < 3; ++i) {
        m_flight.hitOffset[i] = record.offset[i];
        m_flight.hitRadiusSquared[i] = record.radiusSquared[i];
    }
    Arm(*image, m_parameters->shields);
    return true;
}

void Blimp::Turn(double now, double dt)
{
    const Parameters& p = *m_parameters;
    if (now > m_flight.nextTurn) {
        const double t = Random::RandomRange(p.minimumTurnTime, p.maximumTurnTime);
        const double sign = Random::RandomSign();
        const double change = Random::RandomRange(p.minimumBearingChange, p.maximumBearingChange);
        // The drawn change is spread evenly over the turn: 1.0 radian over 4 s gives 0.25 radians
        // per second.
        m_flight.turnRate = sign * change / t;
        m_flight.turnEnd = now + t;
        // The delay range may run from the larger value to the smaller: the
        // draw lies between the two all the same.
        const double delay = Random::RandomRange(p.minimumTurnDelay, p.maximumTurnDelay);
        // The delay counts from the end of the turn, so it is the time spent flying straight.
        m_flight.nextTurn = m_flight.turnEnd + delay;
    }
    if (now > m_flight.turnEnd)
        m_flight.turnRate = 0.0;
    m_flight.blimpHeading = FoldHeading(m_flight.blimpHeading + dt * m_flight.turnRate);
}

// The base call comes first and gates the second puff, so the point ahead smokes only in a step
// where the base call returned true.
void Blimp::Smoke(double now)
{
    // Below half shields a second puff rises from the point ahead.
    if (LargeCraft::Smoke(now, kSmokeInterval) && m_craft.shields < 0.5 * m_craft.maxShields)
        m_airParticles->AddSmoke(m_craft.posX + TrigTable::Sin(m_flight.blimpHeading) * m_flight.hitOffset[1],
                                 m_craft.posY + TrigTable::Cos(m_flight.blimpHeading) * m_flight.hitOffset[1]);
}

void Blimp::Update()
{
    double now = 0.0;
    double dt = 0.0;
    if (!BeginStep(now, dt))
        return;
    if (m_craft.state == Flying) {
        Turn(now, dt);
        Smoke(now);
    } else if (m_craft.state == Dying) {
        FadeOut(now, dt, kDyingTime);
    }

    // A dying blimp still moves, but along its last heading, as Turn runs only while it is flying.
    Advance(m_flight.blimpHeading, dt);
    BaseSprite::SetX(m_craft.posX);
    BaseSprite::SetY(m_craft.posY);
    MovingSprite::SetHeading(m_flight.blimpHeading);

    if (m_isActive && m_craft.state == Flying)
        Fire();
    Register(CollisionBlimp);
}

void Blimp::Fire()
{
    FireGun(m_flight.nextShot, kKindTable[m_craft.kind].bulletKind, *m_parameters);
}

void Blimp::Draw()
{
    if (!IsDrawn())
        return;
    if (m_craft.state == Flying)
        BaseSprite::Draw();
    else if (m_craft.state == Dying)
        BaseSprite::DrawEffect(SpriteImage::EffectFade, m_craft.fade);
}

void Blimp::DrawShadow()
{
    if (!IsDrawn())
        return;
    BaseSprite::DrawShadow();
}

bool Blimp::GetHitCircle(int i, double& x, double& y, double& r2) const
{
    // A wrong index leaves x, y and r2 untouched.
    if (i < 0 || i >= 3)
        return false;
    const double offset = m_flight.hitOffset[i];
    // At heading 0 the sine is 0 and the cosine 1, so an offset of 19 moves the centre 19 along y
    // only.
    x = BaseSprite::GetX() + offset * TrigTable::Sin(m_flight.blimpHeading);
    y = BaseSprite::GetY() + offset * TrigTable::Cos(m_flight.blimpHeading);
    r2 = m_flight.hitRadiusSquared[i];
    return true;
}

void Blimp::HashInto(WorldHash& h) const
{
    // The hit circles stay out, since Start copies them from the kind's row and the flight never
    // changes them.
    HashHead(h);
    h.Add(GetHeading());
    h.Add(GetTurnRate());
    h.Add(GetTurnEnd());
    h.Add(GetNextTurn());
    HashCondition(h);
    h.Add(GetNextShot());
    h.Add(GetFade());
    HashSprite(h, *this);
}
