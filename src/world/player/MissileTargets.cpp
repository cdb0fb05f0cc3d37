/*
 * Answers a missile's questions about possible targets from one of two sources, chosen anew on
 * each call. Formation queries use the attached formation list when there is one, and object
 * queries use the enemy lists only when all four are attached; otherwise the local tables answer.
 * The two choices are independent of each other. An index outside the source's range reads as
 * false, 0 or 0.0, so a caller may ask about a slot that does not exist. Object queries on the
 * lists all pass through ReadObject.
 */
#include "world/player/MissileTargets.h"

#include "world/air/AirMineList.h"
#include "world/air/BlimpList.h"
#include "world/boss/Boss.h"
#include "world/air/EnemyFormationList.h"
#include "world/air/HelicopterList.h"

// The range is checked on the int before the cast, since narrowing would turn 65536 into slot 0
// and -1 into 65535.
const EnemyFormation* MissileTargets::Live(int f) const
{
    if (!m_formationList || f < 0 || f >= m_formationList->GetNumberObjects())
        return nullptr;
    return m_formationList->GetObject(static_cast<std::uint16_t>(f));
}

int MissileTargets::GetFormationCount() const
{
    return m_formationList ? m_formationList->GetNumberObjects() : m_formationCount;
}

bool MissileTargets::IsFormationActive(int f) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation && formation->IsActive();
    }
    return InFormations(f) && m_formations[Index(f)].active;
}

double MissileTargets::GetFormationX(int f) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation ? formation->GetX() : 0.0;
    }
    return InFormations(f) ? m_formations[Index(f)].x : 0.0;
}

double MissileTargets::GetFormationY(int f) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation ? formation->GetY() : 0.0;
    }
    return InFormations(f) ? m_formations[Index(f)].y : 0.0;
}

int MissileTargets::GetAircraftCount(int f) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation ? formation->GetPlaneCount() : 0;
    }
    return InFormations(f) ? m_formations[Index(f)].aircraftCount : 0;
}

// With a list attached, a is passed on narrowed to 16 bits, so it has to fit that range. The table
// branch checks it against the formation's aircraft count.
bool MissileTargets::IsAircraftAlive(int f, int a) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation && formation->IsPlaneAlive(static_cast<std::int16_t>(a));
    }
    return InAircraft(f, a) && Plane(f, a).alive;
}

// The list derives this from the member's state, while the tables hold a separate flag that can be
// set together with alive.
bool MissileTargets::IsAircraftDying(int f, int a) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation && formation->GetMemberState(static_cast<std::int16_t>(a)) == EnemyPlane::Dying;
    }
    return InAircraft(f, a) && Plane(f, a).dying;
}

// The conditional takes the whole && expression as its test, so a missing formation and a refused
// position both give 0.0. That is also a valid coordinate; GetLiveAircraftPosition has a result
// that tells the two apart.
double MissileTargets::GetAircraftX(int f, int a) const
{
    if (m_formationList) {
        double x = 0.0, y = 0.0;
        const EnemyFormation* formation = Live(f);
        return formation && formation->GetPlanePosition(static_cast<std::int16_t>(a), x, y) ? x : 0.0;
    }
    return InAircraft(f, a) ? Plane(f, a).x : 0.0;
}

double MissileTargets::GetAircraftY(int f, int a) const
{
    if (m_formationList) {
        double x = 0.0, y = 0.0;
        const EnemyFormation* formation = Live(f);
        return formation && formation->GetPlanePosition(static_cast<std::int16_t>(a), x, y) ? y : 0.0;
    }
    return InAircraft(f, a) ? Plane(f, a).y : 0.0;
}

bool MissileTargets::GetLiveAircraftPosition(int f, int a, double& x, double& y) const
{
    // Zeroed before any return, so the outputs are defined even when the formation or aircraft
    // does not exist.
    x = 0.0;
    y = 0.0;
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation && formation->GetLivePlanePosition(static_cast<std::int16_t>(a), x, y);
    }
    if (!InAircraft(f, a) || !Plane(f, a).alive)
        return false;
    x = Plane(f, a).x;
    y = Plane(f, a).y;
    return true;
}

int MissileTargets::GetObjectCount(int kind) const
{
    // Keeps KindIndex within 0 to 3, for example kind 3 at index 1, and leaves kind 5 as the sole
    // value that can reach the default case below.
    if (!InKinds(kind))
        return 0;
    if (!HasObjectLists())
        return m_objectCounts[KindIndex(kind)];
    // How many were started this level: the slots they were started in.
    switch (kind) {
    case 2:
        return m_blimpList->GetNumberStarted();
    case 3:
        return m_helicopterList->GetNumberStarted();
    case 4:
        return m_airMineList->GetTotal();
    default:
        return m_boss->IsStarted() ? 1 : 0;
    }
}

// Call it only when HasObjectLists is true, because it uses the list pointers unchecked. On false,
// r is left as the caller passed it.
bool MissileTargets::ReadObject(int kind, int i, Reading& r) const
{
    // An unknown kind has a count of 0 and is refused here. The same test bounds i before it is
    // narrowed to a slot number.
    if (i < 0 || i >= GetObjectCount(kind))
        return false;
    const auto slot = static_cast<std::uint16_t>(i);
    switch (kind) {
    case 2: {
        Blimp* b = m_blimpList->GetAllocatedObject(slot);
        if (!b)
            return false;
        r = {b->IsActive(), b->IsDestroyed() != 0, b->GetBlimpX(), b->GetBlimpY()};
        return true;
    }
    case 3: {
        Helicopter* h = m_helicopterList->GetAllocatedObject(slot);
        if (!h)
            return false;
        r = {h->IsActive(), h->IsDestroyed() != 0, h->GetHeliX(), h->GetHeliY()};
        return true;
    }
    case 4: {
        AirMine* m = m_airMineList->GetAllocatedObject(slot);
        if (!m)
            return false;
        r = {m->IsActive(), m->GetState() == 1, m->GetMineX(), m->GetMineY()};
        return true;
    }
    case 5:
        // The slot is not needed, as the boss count is at most 1 and i is therefore 0. The
        // comparison relies on the order of the boss states: Dying and those numbered after it
        // count as destroyed.
        r = {m_boss->IsActive(), m_boss->GetState() >= Boss::Dying, m_boss->GetX(), m_boss->GetY()};
        return true;
    default:
        return false;
    }
}

bool MissileTargets::IsObjectActive(int kind, int i) const
{
    if (!HasObjectLists())
        return InObjects(kind, i) && Thing(kind, i).active;
    // A failed read ends the && before r.active is looked at; the other single readings below work
    // in the same way.
    Reading r;
    return ReadObject(kind, i, r) && r.active;
}

bool MissileTargets::IsObjectDestroyed(int kind, int i) const
{
    if (!HasObjectLists())
        return InObjects(kind, i) && Thing(kind, i).destroyed;
    Reading r;
    return ReadObject(kind, i, r) && r.destroyed;
}

double MissileTargets::GetObjectX(int kind, int i) const
{
    if (!HasObjectLists())
        return InObjects(kind, i) ? Thing(kind, i).x : 0.0;
    Reading r;
    return ReadObject(kind, i, r) ? r.x : 0.0;
}

double MissileTargets::GetObjectY(int kind, int i) const
{
    if (!HasObjectLists())
        return InObjects(kind, i) ? Thing(kind, i).y : 0.0;
    Reading r;
    return ReadObject(kind, i, r) ? r.y : 0.0;
}

// True means that the slot exists, not that its object is active, so the caller still has to test
// state.active.
bool MissileTargets::ReadObjectState(int kind, int i, Object& state) const
{
    // Reset first, so that a caller reusing one Object does not keep the previous target's values
    // after a false result.
    state = Object();
    if (!HasObjectLists()) {
        if (!InObjects(kind, i))
            return false;
        state = Thing(kind, i);
        return true;
    }
    Reading r;
    if (!ReadObject(kind, i, r))
        return false;
    state.active = r.active;
    state.destroyed = r.destroyed;
    state.x = r.x;
    state.y = r.y;
    return true;
}
