#pragma once
// A small pooled element for the pool tests: it counts its updates and draws,
// can be told to end its life on its next update, and can start another
// element of its pool from inside its update.
#include <functional>
#include <vector>

struct PoolTestElement {
    int id = -1;
    bool active = false;
    bool dieOnUpdate = false;
    int updates = 0;
    int clears = 0;
    std::function<void()> onUpdate;
    static std::vector<int>* drawLog;

    void Clear()
    {
        active = false;
        dieOnUpdate = false;
        updates = 0;
        ++clears;
        onUpdate = nullptr;
    }
    bool IsActive() const { return active; }
    void Update()
    {
        ++updates;
        if (dieOnUpdate)
            active = false;
        if (onUpdate) {
            auto action = onUpdate;
            onUpdate = nullptr;
            action();
        }
    }
    void Draw()
    {
        if (drawLog)
            drawLog->push_back(id);
    }
    void DrawShadow()
    {
        if (drawLog)
            drawLog->push_back(-1 - id);
    }
};

inline std::vector<int>* PoolTestElement::drawLog = nullptr;
