#pragma once
// The second pool: a fixed array of nodes like ObjectList, whose nodes in use
// are chained in the order they were taken. Update and the draw passes walk
// only the chain, so a pass costs in proportion to the live objects. A free
// node is found by a circular scan from nextFree: the slot freed last, or the
// one after the slot taken last.
//
// Used for short-lived effects and projectiles. Other code may kill an element
// between two Update passes; its node stays chained (and must draw nothing)
// until the next Update unlinks it, and AddObject never takes it before then.
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/WorldGeometry.h"

#include <cstddef>
#include <cstdint>
#include <new>

template <class T>
struct LinkedObjectNode {
    T element;
    std::uint16_t index = 0;
    LinkedObjectNode* next = nullptr;
    LinkedObjectNode* prev = nullptr;
    // Set while the node is in the chain, even after its element was killed.
    bool inChain = false;
};

template <class T>
class LinkedObjectList {
public:
    using Node = LinkedObjectNode<T>;
    static constexpr std::size_t kSpareObjects = 128;

    LinkedObjectList() = default;
    ~LinkedObjectList() { Release(); }
    LinkedObjectList(const LinkedObjectList&) = delete;
    LinkedObjectList& operator=(const LinkedObjectList&) = delete;

    bool Allocate(std::uint16_t n)
    {
        ZX_TRACE("Allocate");
        if (m_numberAllocated != 0 && m_objects) {
            ZX_LOGF("Deleting %d previously allocated objects.", static_cast<int>(m_numberAllocated));
        }
        Release();
        ZX_LOGF("Allocating space for %d new objects.", static_cast<int>(n));
        ZX_LOGF("Total space required = %d bytes.", static_cast<int>(n * sizeof(T)));
        m_objects = new (std::nothrow) Node[static_cast<std::size_t>(n) + kSpareObjects];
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

    // Clears and numbers the allocated nodes and empties the chain; the
    // maximum and the scan start carry over.
    bool Initialize()
    {
        ZX_TRACE("Initialize");
        ZX_LOGF("Initializing %d objects.", static_cast<int>(m_numberAllocated));
        if (m_numberAllocated == 0 || !m_objects) {
            ZX_LOG("No objects are allocated, so initialization is impossible!");
            return false;
        }
        for (std::uint16_t i = 0; i < m_numberAllocated; ++i) {
            m_objects[i].element.Clear();
            m_objects[i].index = i;
            m_objects[i].inChain = false;
        }
        m_numberObjects = 0;
        m_head = m_tail = nullptr;
        m_initialized = 1;
        ZX_LOG("Initialization of objects successful.");
        return true;
    }

    // Takes an inactive node that is not chained, by the circular scan, and
    // appends it at the tail. Null when the chain is full or no node is free.
    T* AddObject()
    {
        if (!m_objects || m_numberObjects >= m_maximumObjects)
            return nullptr;
        std::uint16_t i = m_nextFree < m_numberAllocated ? m_nextFree : 0;
        Node* found = nullptr;
        for (std::uint16_t tries = 0; tries < m_maximumObjects; ++tries) {
            Node& node = m_objects[i];
            if (!node.inChain && !node.element.IsActive()) {
                found = &node;
                break;
            }
            i = static_cast<std::uint16_t>(i + 1 >= m_maximumObjects ? 0 : i + 1);
        }
        if (!found)
            return nullptr;
        found->next = nullptr;
        if (!m_head || !m_tail) {
            m_head = m_tail = found;
            found->prev = nullptr;
        } else {
            m_tail->next = found;
            found->prev = m_tail;
            m_tail = found;
        }
        found->inChain = true;
        ++m_numberObjects;
        m_nextFree = static_cast<std::uint16_t>(i + 1 >= m_maximumObjects ? 0 : i + 1);
        return &found->element;
    }

    // Updates every chained active element, then unlinks the nodes whose
    // element is inactive. Nodes appended during the walk are reached too.
    void Update()
    {
        if (!m_initialized || !m_objects)
            return;
        Node* node = m_head;
        while (node) {
            if (node->element.IsActive())
                node->element.Update();
            Node* following = node->next;
            if (!node->element.IsActive()) {
                m_nextFree = node->index;
                Unlink(node);
            }
            node = following;
        }
    }

    // Oldest first, newest last (on top).
    void Draw()
    {
        if (!m_initialized || !m_objects)
            return;
        for (Node* node = m_head; node; node = node->next)
            node->element.Draw();
    }

    void DrawShadow()
    {
        if (!m_initialized || !m_objects)
            return;
        for (Node* node = m_head; node; node = node->next)
            node->element.DrawShadow();
    }

    // Node i's element (index held below the allocation), chained or not.
    T* GetObject(std::uint16_t i)
    {
        if (!m_initialized || !m_objects || m_numberAllocated == 0)
            return nullptr;
        if (i >= m_numberAllocated)
            i = static_cast<std::uint16_t>(m_numberAllocated - 1);
        return &m_objects[i].element;
    }

    T* GetAllocatedObject(std::uint16_t i)
    {
        if (!m_objects || i >= m_numberAllocated)
            return nullptr;
        return &m_objects[i].element;
    }

    // Active elements among the nodes below the maximum.
    std::uint16_t CountActive() const
    {
        std::uint16_t count = 0;
        if (!m_objects)
            return 0;
        for (std::uint16_t i = 0; i < m_maximumObjects; ++i)
            if (m_objects[i].element.IsActive())
                ++count;
        return count;
    }
    void RecountObjects() { m_numberObjects = CountActive(); }

    std::uint16_t GetNumberAllocated() const { return m_numberAllocated; }
    std::uint16_t GetMaximumObjects() const { return m_maximumObjects; }
    std::uint16_t GetNumberObjects() const { return m_numberObjects; }
    std::uint16_t GetNextFree() const { return m_nextFree; }
    bool IsInitialized() const { return m_initialized != 0; }

    // A value above the allocation is held at the allocation.
    void SetMaximumObjects(std::uint16_t n)
    {
        m_maximumObjects = n <= m_numberAllocated ? n : m_numberAllocated;
    }
    void RestoreMaximumObjects() { m_maximumObjects = m_numberAllocated; }

    // The chain, oldest first, for callers that walk it themselves.
    Node* GetHead() const { return m_head; }
    Node* GetTail() const { return m_tail; }

protected:
    void Decrement()
    {
        if (m_numberObjects > 0)
            --m_numberObjects;
        else
            RecountObjects();
    }

    void Unlink(Node* node)
    {
        node->inChain = false;
        if (!node->next) {
            if (node == m_head) {
                m_head = m_tail = nullptr;
                m_numberObjects = 0;
            } else if (node == m_tail) {
                m_tail = node->prev;
                if (m_tail)
                    m_tail->next = nullptr;
                Decrement();
            } else {
                RecountObjects();
            }
        } else if (!node->prev) {
            if (node == m_tail) {
                m_head = m_tail = nullptr;
                m_numberObjects = 0;
            } else if (node == m_head) {
                m_head = node->next;
                m_head->prev = nullptr;
                Decrement();
            } else {
                RecountObjects();
            }
        } else {
            node->prev->next = node->next;
            node->next->prev = node->prev;
            Decrement();
        }
    }

    void Release()
    {
        delete[] m_objects;
        m_objects = nullptr;
        m_numberAllocated = 0;
        m_maximumObjects = 0;
        m_numberObjects = 0;
        m_head = m_tail = nullptr;
    }

    std::uint8_t m_initialized = 0;
    std::uint16_t m_numberAllocated = 0;
    std::uint16_t m_maximumObjects = 0;
    std::uint16_t m_numberObjects = 0;
    Node* m_objects = nullptr;
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::uint16_t m_nextFree = 0;
    Random m_random;
    WorldGeometry m_geometry;
};
