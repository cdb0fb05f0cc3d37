#pragma once
// The second pool: a fixed array of nodes like ObjectList, whose nodes in use
// are chained in the order they were taken. Update and the draw passes walk
// only the chain, so a pass costs in proportion to the live objects. A free
// node is found by a circular scan from nextFree: the slot freed last, or the
// one after the slot taken last.
//
// The array, its allocation, the counts and the spawn limit are the
// storage's (ObjectStorage), as for ObjectList; the chain is the pool's own.
//
// Used for short-lived effects and projectiles. Other code may kill an element
// between two Update passes; its node stays chained (and must draw nothing)
// until the next Update unlinks it, and AddObject never takes it before then.
#include "game/ObjectStorage.h"
#include "platform/Random.h"

#include <cstdint>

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
class LinkedObjectList : public ObjectStorage<T, LinkedObjectNode<T>> {
    using Storage = ObjectStorage<T, LinkedObjectNode<T>>;

public:
    using Node = LinkedObjectNode<T>;

    // Builds the array of n + 128 nodes, replacing an earlier one; the old
    // chain goes with it.
    bool Allocate(std::uint16_t n)
    {
        m_head = m_tail = nullptr;
        return Storage::Allocate(n);
    }

    // Clears and numbers the allocated nodes and empties the chain; the
    // maximum and the scan start carry over.
    bool Initialize()
    {
        const bool armed = Storage::Arm("Initialization of objects successful.", [](Node& node, std::uint16_t i) {
            node.element.Clear();
            node.index = i;
            node.inChain = false;
        });
        if (armed)
            m_head = m_tail = nullptr;
        return armed;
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
        if (!Storage::IsArmed())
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
        if (!Storage::IsArmed())
            return;
        for (Node* node = m_head; node; node = node->next)
            node->element.Draw();
    }

    void DrawShadow()
    {
        if (!Storage::IsArmed())
            return;
        for (Node* node = m_head; node; node = node->next)
            node->element.DrawShadow();
    }

    // Node i's element (index held below the allocation), chained or not;
    // null before Initialize.
    T* GetObject(std::uint16_t i)
    {
        Node* node = Storage::ArmedSlot(i);
        return node ? &node->element : nullptr;
    }

    T* GetAllocatedObject(std::uint16_t i)
    {
        Node* node = Storage::AllocatedSlot(i);
        return node ? &node->element : nullptr;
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

    std::uint16_t GetNextFree() const { return m_nextFree; }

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

    using Storage::m_maximumObjects;
    using Storage::m_numberAllocated;
    using Storage::m_numberObjects;
    using Storage::m_objects;

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    std::uint16_t m_nextFree = 0;
    Random m_random;
};
