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
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/WorldGeometry.h"

#include <cstddef>
#include <cstdint>
#include <new>

template <class T>
class ObjectList {
public:
    // Elements built beyond the requested count; nothing hands them out.
    static constexpr std::size_t kSpareObjects = 128;

    ObjectList() = default;
    ~ObjectList() { Release(); }
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    // Builds the array of n + 128 elements, replacing an earlier one.
    bool Allocate(std::uint16_t n)
    {
        ZX_TRACE("Allocate");
        if (m_numberAllocated != 0 && m_objects) {
            ZX_LOGF("Deleting %d previously allocated objects.", static_cast<int>(m_numberAllocated));
        }
        Release();
        ZX_LOGF("Allocating space for %d new objects.", static_cast<int>(n));
        ZX_LOGF("Total space required = %d bytes.", static_cast<int>(n * sizeof(T)));
        m_objects = new (std::nothrow) T[static_cast<std::size_t>(n) + kSpareObjects];
        if (!m_objects) {
            ZX_LOGF("Allocation for %d objects failed!", static_cast<int>(n));
            return false;
        }
        m_numberAllocated = n;
        m_maximumObjects = n;
        m_numberObjects = 0;
        ZX_LOGF("Allocation for %d objects successful.", static_cast<int>(n));
        return true;
    }

    // Clears the allocated elements and arms the pool; the maximum stays.
    bool Initialize()
    {
        ZX_TRACE("Initialize");
        ZX_LOGF("Initializing %d objects.", static_cast<int>(m_numberAllocated));
        if (m_numberAllocated == 0 || !m_objects) {
            ZX_LOG("No objects are allocated, so initialization is impossible!");
            return false;
        }
        for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
            m_objects[i].Clear();
        m_numberObjects = 0;
        m_initialized = 1;
        ZX_LOG("Objects initialized successfully.");
        return true;
    }

    // One game step of every active element below the high-water mark. An
    // element started during the pass above the current bound raises the bound
    // and is reached in the same pass.
    void Update()
    {
        if (!m_initialized || !m_objects)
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
        if (!m_initialized || !m_objects)
            return;
        for (std::uint16_t i = 0; i < m_numberObjects; ++i)
            m_objects[i].Draw();
    }

    void DrawShadow()
    {
        if (!m_initialized || !m_objects)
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
        if (!m_initialized || !m_objects || m_numberAllocated == 0)
            return nullptr;
        if (i >= m_numberAllocated)
            i = static_cast<std::uint16_t>(m_numberAllocated - 1);
        return i < m_numberObjects ? &m_objects[i] : nullptr;
    }

    // Slot i of the allocation, armed or not.
    T* GetAllocatedObject(std::uint16_t i)
    {
        if (!m_objects || i >= m_numberAllocated)
            return nullptr;
        return &m_objects[i];
    }

    std::uint16_t GetNumberAllocated() const { return m_numberAllocated; }
    std::uint16_t GetMaximumObjects() const { return m_maximumObjects; }
    std::uint16_t GetNumberObjects() const { return m_numberObjects; }
    bool IsInitialized() const { return m_initialized != 0; }

    // A value above the allocation is held at the allocation, so the limit
    // never depends on what an earlier level set.
    void SetMaximumObjects(std::uint16_t n)
    {
        m_maximumObjects = n <= m_numberAllocated ? n : m_numberAllocated;
    }
    void RestoreMaximumObjects() { m_maximumObjects = m_numberAllocated; }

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
    void Release()
    {
        delete[] m_objects;
        m_objects = nullptr;
        m_numberAllocated = 0;
        m_maximumObjects = 0;
        m_numberObjects = 0;
    }

    std::uint8_t m_initialized = 0;
    std::uint16_t m_numberAllocated = 0;
    std::uint16_t m_maximumObjects = 0;
    std::uint16_t m_numberObjects = 0;
    T* m_objects = nullptr;
    Random m_random;
    WorldGeometry m_geometry;
};
