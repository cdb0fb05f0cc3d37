/*
 * Answers queries about formations and their aircraft from one of two sources: the live
 * EnemyFormationList when m_formationList is set, otherwise the object's own m_formations records.
 * The two are not mixed within a query. A formation index that fails its test gives a neutral
 * answer, false, 0 or 0.0, instead of an error.
 */
#include "world/MissileTargets.h"

#include "world/EnemyFormationList.h"

const EnemyFormation* MissileTargets::Live(int f) const
{
    // The index is tested as an int before the cast below, which would turn -1 into 65535.
    if (!m_formationList || f < 0 || f >= m_formationList->GetNumberObjects())
        return nullptr;
    return m_formationList->GetObject(static_cast<std::uint16_t>(f));
}

int MissileTargets::GetFormationCount() const
{
    // The pointer alone picks the source: a list that is set but empty gives 0, not the stored
    // count.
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
        // Only the index is checked, not whether the formation is active. A result of 0.0 can be a
        // real position or a bad index; IsFormationActive returns false for the latter.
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

bool MissileTargets::IsAircraftAlive(int f, int a) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        return formation && formation->IsPlaneAlive(static_cast<std::int16_t>(a));
    }
    return InAircraft(f, a) && Plane(f, a).alive;
}

bool MissileTargets::IsAircraftDying(int f, int a) const
{
    if (m_formationList) {
        const EnemyFormation* formation = Live(f);
        // The list keeps one state per member, where the stored records hold separate alive and
        // dying flags.
        return formation && formation->GetMemberState(static_cast<std::int16_t>(a)) == EnemyPlane::Dying;
    }
    return InAircraft(f, a) && Plane(f, a).dying;
}

double MissileTargets::GetAircraftX(int f, int a) const
{
    if (m_formationList) {
        double x = 0.0, y = 0.0;
        const EnemyFormation* formation = Live(f);
        // GetPlanePosition fills both coordinates in one call, and its result decides whether x
        // counts; on false the answer is 0.0 whatever x holds.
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
