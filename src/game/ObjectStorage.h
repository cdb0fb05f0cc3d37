#pragma once
// The fixed array under both object pools (ObjectList and LinkedObjectList):
// the slots, how many of them were asked for, the spawn limit and the
// high-water count, with the allocation and the arming every pool logs the
// same way. What a slot is free for, and in what order passes visit the
// slots, is the pool's own business.
//
// T is the pooled element; Slot is what the array holds (the element itself,
// or a node around it). The space logged is that of the elements asked for.
//
// Elements that draw in the world (those with a BindView) are bound to the
// pool's view: every slot when the view is given, and every slot of a later
// allocation as it is built.
#include "game/AllocationGate.h"
#include "platform/Trace.h"
#include "platform/WorldView.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

template <class T, class Slot = T>
class ObjectStorage {
public:
    // Slots built beyond the requested count; nothing hands them out.
    static constexpr std::size_t kSpareObjects = 128;

    ObjectStorage() = default;
    ~ObjectStorage() { Release(); }
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    // Builds the array of n + 128 slots, replacing an earlier one. The
    // maximum becomes n and the high-water count 0; an earlier Initialize
    // still counts.
    bool Allocate(std::uint16_t n)
    {
        ZX_TRACE("Allocate");
        if (m_numberAllocated != 0 && m_objects) {
            ZX_LOGF("Deleting %d previously allocated objects.", static_cast<int>(m_numberAllocated));
        }
        Release();
        ZX_LOGF("Allocating space for %d new objects.", static_cast<int>(n));
        ZX_LOGF("Total space required = %d bytes.", static_cast<int>(n * sizeof(T)));
        if (AllocationGate::Allows(n))
            m_objects = new (std::nothrow) Slot[static_cast<std::size_t>(n) + kSpareObjects];
        if (!m_objects) {
            ZX_LOGF("Allocation for %d objects failed!", static_cast<int>(n));
            return false;
        }
        m_numberAllocated = n;
        m_maximumObjects = n;
        m_numberObjects = 0;
        BindSlots();
        ZX_LOGF("Allocation for %d objects successful.", static_cast<int>(n));
        return true;
    }

    // The view every element draws through, from now on and for every later
    // allocation.
    void BindView(const WorldView& view)
    {
        m_view = &view;
        BindSlots();
    }
    const WorldView* GetView() const { return m_view; }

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

protected:
    // Clears the allocated slots with clearSlot(slot, index), empties the
    // high-water count and marks the pool initialized; the maximum stays.
    // success is the pool's own closing line.
    template <class ClearSlot>
    bool Arm(const char* success, ClearSlot clearSlot)
    {
        ZX_TRACE("Initialize");
        ZX_LOGF("Initializing %d objects.", static_cast<int>(m_numberAllocated));
        if (m_numberAllocated == 0 || !m_objects) {
            ZX_LOG("No objects are allocated, so initialization is impossible!");
            return false;
        }
        for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
            clearSlot(m_objects[i], i);
        m_numberObjects = 0;
        m_initialized = 1;
        ZX_LOG(success);
        return true;
    }

    // True once initialized while an array exists: the passes run only then.
    bool IsArmed() const { return m_initialized != 0 && m_objects; }

    // Slot i of the allocation (i held below it), or null before Initialize
    // or without an allocation.
    Slot* ArmedSlot(std::uint16_t i)
    {
        if (!m_initialized || !m_objects || m_numberAllocated == 0)
            return nullptr;
        if (i >= m_numberAllocated)
            i = static_cast<std::uint16_t>(m_numberAllocated - 1);
        return &m_objects[i];
    }

    // Slot i of the allocation, armed or not; null beyond it.
    Slot* AllocatedSlot(std::uint16_t i)
    {
        if (!m_objects || i >= m_numberAllocated)
            return nullptr;
        return &m_objects[i];
    }

    std::uint8_t m_initialized = 0;
    std::uint16_t m_numberAllocated = 0;
    std::uint16_t m_maximumObjects = 0;
    std::uint16_t m_numberObjects = 0;
    Slot* m_objects = nullptr;

private:
    static T& ElementOf(Slot& slot)
    {
        if constexpr (std::is_same_v<T, Slot>)
            return slot;
        else
            return slot.element;
    }

    void BindSlots()
    {
        if constexpr (requires(T& element, const WorldView& view) { element.BindView(view); }) {
            if (!m_view || !m_objects)
                return;
            for (std::uint16_t i = 0; i < m_numberAllocated; ++i)
                ElementOf(m_objects[i]).BindView(*m_view);
        }
    }

    void Release()
    {
        delete[] m_objects;
        m_objects = nullptr;
        m_numberAllocated = 0;
        m_maximumObjects = 0;
        m_numberObjects = 0;
    }

    const WorldView* m_view = nullptr;
};
