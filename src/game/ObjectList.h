#pragma once
// A fixed-capacity pool of world objects of one kind (islands, clouds, player
// bullets, formations, helicopters, goodies, ...). The array is built once at
// start-up and re-armed at every level; nothing is allocated while a game runs.
//
// A slot is free when its element reports inactive; there is no free list.
// GetNextObject hands out the lowest free slot below the maximum. Every pass
// stops at numberObjects, the high-water slot count (1 + the highest slot in
// use), so a pass costs in proportion to the highest slot in use.
//
// The element class provides a default constructor, Clear, IsActive, Update,
// Draw and (for pools that draw shadows) DrawShadow. Draw and DrawShadow are
// called for inactive slots below the high-water mark too and must draw
// nothing for them.
//
// The array, its allocation, the counts and the spawn limit are the
// storage's (ObjectStorage); Allocate(n) builds n + 128 elements.
#include "game/ObjectStorage.h"
#include "platform/Random.h"
#include "platform/Trace.h"

#include <cstdint>

template <class T>
class ObjectList : public ObjectStorage<T> {
    using Storage = ObjectStorage<T>;

public:
    // Clears the allocated elements and arms the pool; the maximum stays.
    bool Initialize()
    {
        return Storage::Arm("Objects initialized successfully.", [](T& element, std::uint16_t) { element.Clear(); });
    }

    // One game step of every active element below the high-water mark. An
    // element started during the pass above the current bound raises the bound
    // and is reached in the same pass.
    void Update()
    {
        if (!Storage::IsArmed())
            return;
        std::uint16_t count = 0;
        for (std::uint16_t i = 0; i < m_numberObjects; ++i) {
            if (m_objects[i].IsActive()) {
                m_objects[i].Update();
                count = static_cast<std::uint16_t>(i + 1);
            }
        }
        m_numberObjects = count;
    }

    void Draw()
    {
        if (!Storage::IsArmed())
            return;
        for (std::uint16_t i = 0; i < m_numberObjects; ++i)
            m_objects[i].Draw();
    }

    void DrawShadow()
    {
        if (!Storage::IsArmed())
            return;
        for (std::uint16_t i = 0; i < m_numberObjects; ++i)
            m_objects[i].DrawShadow();
    }

    // The lowest free slot below the maximum, or null when all are in play.
    // The slot is not reserved: it is taken once the caller starts it.
    T* GetNextObject()
    {
        if (!m_objects)
            return nullptr;
        for (std::uint16_t i = 0; i < m_maximumObjects; ++i) {
            if (m_objects[i].IsActive())
                continue;
            if (i == m_numberObjects) {
                ZX_TRACE("GetNextObject");
                m_numberObjects = static_cast<std::uint16_t>(i + 1);
                ZX_LOGF("Number objects increased to %d", static_cast<int>(m_numberObjects));
            } else if (i > m_numberObjects) {
                ZX_TRACE("GetNextObject");
                m_numberObjects = static_cast<std::uint16_t>(i + 1);
                ZX_LOGF("Number objects now set to %d", static_cast<int>(m_numberObjects));
            }
            return &m_objects[i];
        }
        return nullptr;
    }

    // A slot below the high-water mark (the index held below the allocation),
    // whether active or not; null before Initialize.
    T* GetObject(std::uint16_t i)
    {
        T* slot = Storage::ArmedSlot(i);
        return slot && slot - m_objects < m_numberObjects ? slot : nullptr;
    }

    // Slot i of the allocation, armed or not.
    T* GetAllocatedObject(std::uint16_t i) { return Storage::AllocatedSlot(i); }

    // Used by the world set-up before it starts scenery slots by index; held
    // within the allocation so no pass can run past the array.
    void SetNumberObjects(std::uint16_t n)
    {
        m_numberObjects = n <= m_numberAllocated ? n : m_numberAllocated;
    }

    // numberObjects := 1 + the highest active slot below the maximum, or 0.
    void RecountObjects()
    {
        m_numberObjects = 0;
        if (!m_objects)
            return;
        for (std::uint16_t i = 0; i < m_maximumObjects; ++i)
            if (m_objects[i].IsActive())
                m_numberObjects = static_cast<std::uint16_t>(i + 1);
    }

protected:
    using Storage::m_maximumObjects;
    using Storage::m_numberAllocated;
    using Storage::m_numberObjects;
    using Storage::m_objects;

    Random m_random;
};
