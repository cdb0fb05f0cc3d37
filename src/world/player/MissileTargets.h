#pragma once
// What the player's missiles may home on: formation aircraft (kind 1),
// blimps (2), helicopters (3), air mines (4) and the boss (5), read through
// the same few accessors the enemy lists give. The game attaches its enemy
// lists, which are then read as they stand; a kind with no list attached
// reads the tables below, which tests fill.
//
// Slot numbers stay fixed while a target lives, so a missile keeps its target
// by kind and slot from one step to the next.
#include <array>
#include <cstdint>

class AirMineList;
class BlimpList;
class Boss;
class EnemyFormation;
class EnemyFormationList;
class HelicopterList;

class MissileTargets {
public:
    static constexpr int kMaxFormations = 8;
    static constexpr int kMaxAircraft = 8;
    static constexpr int kMaxObjects = 8;

    struct Aircraft {
        bool alive = false;
        bool dying = false;
        double x = 0.0;
        double y = 0.0;
    };
    struct Formation {
        bool active = false;
        double x = 0.0; // the formation's centre
        double y = 0.0;
        int aircraftCount = 0;
        std::array<Aircraft, kMaxAircraft> aircraft{};
    };
    // A blimp, helicopter, air mine or the boss. For a mine, destroyed is
    // its state 1 (flagged for removal).
    struct Object {
        bool active = false;
        bool destroyed = false;
        double x = 0.0;
        double y = 0.0;
    };

    MissileTargets() = default;

    // ---- the game's lists ----
    void AttachFormations(EnemyFormationList* formations) { m_formationList = formations; }
    // The blimps, helicopters, air mines and the boss; all four or none.
    void AttachObjects(BlimpList* blimps, HelicopterList* helicopters, AirMineList* airMines, Boss* boss)
    {
        m_blimpList = blimps;
        m_helicopterList = helicopters;
        m_airMineList = airMines;
        m_boss = boss;
    }

    // ---- formation aircraft ----
    int GetFormationCount() const;
    bool IsFormationActive(int f) const;
    double GetFormationX(int f) const;
    double GetFormationY(int f) const;
    int GetAircraftCount(int f) const;
    bool IsAircraftAlive(int f, int a) const;
    bool IsAircraftDying(int f, int a) const;
    // Where an aircraft flies; from the attached list 0 for one that is
    // dying or gone.
    double GetAircraftX(int f, int a) const;
    double GetAircraftY(int f, int a) const;
    // The position of an aircraft still alive, flying or dying; false
    // without one.
    bool GetLiveAircraftPosition(int f, int a, double& x, double& y) const;

    // ---- blimps (2), helicopters (3), air mines (4), the boss (5) ----
    // How many of the kind were started this level (the boss: 0 or 1).
    int GetObjectCount(int kind) const;
    bool IsObjectActive(int kind, int i) const;
    bool IsObjectDestroyed(int kind, int i) const;
    double GetObjectX(int kind, int i) const;
    double GetObjectY(int kind, int i) const;
    // The four readings above at once, in one look-up: false, with an
    // inactive object at (0, 0), where they would read nothing.
    bool ReadObjectState(int kind, int i, Object& state) const;

    // ---- the tables a kind with no list attached reads (tests fill them) ----
    void Clear() { *this = MissileTargets(); }
    // The next formation slot, or null when all are taken.
    Formation* AddFormation()
    {
        if (m_formationCount >= kMaxFormations)
            return nullptr;
        return &m_formations[static_cast<std::size_t>(m_formationCount++)];
    }
    Formation* GetFormation(int f) { return InFormations(f) ? &m_formations[Index(f)] : nullptr; }
    Object* AddObject(int kind)
    {
        if (!InKinds(kind) || m_objectCounts[KindIndex(kind)] >= kMaxObjects)
            return nullptr;
        return &m_objects[KindIndex(kind)][static_cast<std::size_t>(m_objectCounts[KindIndex(kind)]++)];
    }
    Object* GetObject(int kind, int i) { return InObjects(kind, i) ? &m_objects[KindIndex(kind)][Index(i)] : nullptr; }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    static bool InKinds(int kind) { return kind >= 2 && kind <= 5; }
    static std::size_t KindIndex(int kind) { return static_cast<std::size_t>(kind - 2); }
    bool InFormations(int f) const { return f >= 0 && f < m_formationCount; }
    bool InAircraft(int f, int a) const
    {
        return InFormations(f) && a >= 0 && a < m_formations[Index(f)].aircraftCount && a < kMaxAircraft;
    }
    bool InObjects(int kind, int i) const
    {
        return InKinds(kind) && i >= 0 && i < m_objectCounts[KindIndex(kind)];
    }
    const Aircraft& Plane(int f, int a) const { return m_formations[Index(f)].aircraft[Index(a)]; }
    // The attached list's formation f, or null outside it.
    const EnemyFormation* Live(int f) const;
    const Object& Thing(int kind, int i) const { return m_objects[KindIndex(kind)][Index(i)]; }

    // A live object's readings, from the attached lists.
    struct Reading {
        bool active = false;
        bool destroyed = false;
        double x = 0.0;
        double y = 0.0;
    };
    bool ReadObject(int kind, int i, Reading& r) const;
    bool HasObjectLists() const { return m_blimpList && m_helicopterList && m_airMineList && m_boss; }

    EnemyFormationList* m_formationList = nullptr;
    BlimpList* m_blimpList = nullptr;
    HelicopterList* m_helicopterList = nullptr;
    AirMineList* m_airMineList = nullptr;
    Boss* m_boss = nullptr;
    int m_formationCount = 0;
    std::array<Formation, kMaxFormations> m_formations{};
    std::array<int, 4> m_objectCounts{};
    std::array<std::array<Object, kMaxObjects>, 4> m_objects{};
};
