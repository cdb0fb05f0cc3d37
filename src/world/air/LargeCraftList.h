#pragma once
// What the pools of blimps and of helicopters (100 each) do alike: they arm
// every craft of the pool, read the level's counts of each kind (their total
// cut to 100) and the tuning both kinds read from a row of parameter ids,
// tell the briefing on which level a kind is first met, and draw the place,
// speed and heading of each craft they start. Each list keeps its own
// images, the order it starts its kinds in and any tuning of its own. The
// passes are the plain ObjectList ones.
#include "game/General.h"
#include "game/ObjectList.h"
#include "platform/Random.h"
#include "world/air/CraftParameters.h"
#include "world/LevelKindCounts.h"

#include <array>
#include <cstdint>

class PlayerShip;

template <class Craft>
class LargeCraftList : public ObjectList<Craft> {
public:
    static constexpr std::uint16_t kCapacity = 100;
    static constexpr std::int16_t kMaxTotal = 100;
    static constexpr double kDegreesToRadians = 0.017453292519444445;

    bool IsInitialized() const { return m_initialized != 0; }

    // True on the level where the kind is first met (the briefing shows it).
    bool AppearsInLevel(std::int32_t kind) const
    {
        return m_general && m_counts.AppearsInLevel(kind, m_general->GetLevel());
    }
    // The level's total, whether or not all of it could start.
    std::uint16_t GetNumberStarted() const { return static_cast<std::uint16_t>(m_counts.GetTotal()); }
    std::int16_t GetCount(std::int32_t kind) const { return m_counts.GetCount(kind); }
    std::int16_t GetFirstLevel(std::int32_t kind) const { return m_counts.GetFirstLevel(kind); }
    const typename Craft::Parameters& GetParameters() const { return m_parameters; }

protected:
    using ObjectList<Craft>::m_numberAllocated;
    using ObjectList<Craft>::m_objects;

    // Where a craft starts: four shared draws, in this order.
    struct Launch {
        double x = 0.0;
        double y = 0.0;
        double speed = 0.0;
        double heading = 0.0;
    };

    // Arms the pool and every craft in it with armOne(craft, index); false
    // for an empty pool or at the first craft that cannot be armed.
    template <class ArmOne>
    bool ArmCraft(ArmOne armOne)
    {
        if (!ObjectList<Craft>::Initialize())
            return false;
        for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
            if (!armOne(m_objects[i], i))
                return false;
        }
        return true;
    }

    // The level's counts and the tuning both kinds read, the bearing
    // changes turned from degrees into radians.
    void ReadCraftParameters(const std::array<IntParam, Craft::kKinds>& countIds, const CraftParameters::Ids& ids)
    {
        m_counts.Read(*m_general, countIds, kMaxTotal);

        CraftParameters& p = m_parameters;
        p.minimumVelocity = m_general->GetParameter(ids.minimumVelocity);
        p.maximumVelocity = m_general->GetParameter(ids.maximumVelocity);
        p.minimumTurnTime = m_general->GetParameter(ids.minimumTurnTime);
        p.maximumTurnTime = m_general->GetParameter(ids.maximumTurnTime);
        p.minimumBearingChange = m_general->GetParameter(ids.minimumBearingChange) * kDegreesToRadians;
        p.maximumBearingChange = m_general->GetParameter(ids.maximumBearingChange) * kDegreesToRadians;
        p.minimumTurnDelay = m_general->GetParameter(ids.minimumTurnDelay);
        p.maximumTurnDelay = m_general->GetParameter(ids.maximumTurnDelay);
        p.minimumInitialBulletTime = m_general->GetParameter(ids.minimumInitialBulletTime);
        p.maximumInitialBulletTime = m_general->GetParameter(ids.maximumInitialBulletTime);
        p.minimumReloadBulletTime = m_general->GetParameter(ids.minimumReloadBulletTime);
        p.maximumReloadBulletTime = m_general->GetParameter(ids.maximumReloadBulletTime);
        p.shields = m_general->GetParameter(ids.shields);
    }

    // A free craft and its start, or null, with no draw, before Initialize,
    // for a kind outside the list's kinds or with no free slot.
    Craft* TakeCraft(std::int32_t kind, Launch& launch)
    {
        if (!m_initialized || kind < 0 || kind >= Craft::kKinds)
            return nullptr;
        Craft* craft = ObjectList<Craft>::GetNextObject();
        if (!craft)
            return nullptr;
        launch.x = Random::RandomRange(-1024.0, 1024.0);
        launch.y = Random::RandomRange(-1024.0, 1024.0);
        launch.speed = Random::RandomRange(m_parameters.minimumVelocity, m_parameters.maximumVelocity);
        launch.heading = Random::RandomRange(0.0, Craft::kTurn);
        return craft;
    }

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    PlayerShip* m_ship = nullptr;
    LevelKindCounts<Craft::kKinds> m_counts;
    typename Craft::Parameters m_parameters;
};
