#pragma once
// The pool of the menus' flying sprites: 400 linked nodes allocated at
// start-up, emptied by every screen's set-up, updated and drawn once per menu
// frame. Its generator runs on its own instance seed.
#include "menus/FlyingSprite.h"
#include "game/LinkedObjectList.h"

class FlyingSpriteList : public LinkedObjectList<FlyingSprite> {
public:
    static constexpr std::uint16_t kCapacity = 400;

    // Every node holds the default image until it is started; false for a
    // null timer or image, when nothing is allocated or a node fails.
    bool Initialize(VideoTimer* newTimer, SpriteImage* newDefaultImage);
    bool IsReady() const { return m_ready != 0; }

    // Each takes a free node and starts it; false unless the list is ready,
    // the image is given and a node is free.
    bool AddFromEdge(SpriteImage* image, double targetX, double targetY, double framesPerSecond, double spinRate,
                     double delay);
    bool AddStillFromEdge(SpriteImage* image, double targetX, double targetY, double spinRate, double delay);
    bool AddFrom(SpriteImage* image, double startX, double startY, double targetX, double targetY, double spinRate,
                 double delay);
    // A random point 64 units outside one of the four screen edges.
    void PickEdgePoint(double& x, double& y);

private:
    std::uint8_t m_ready = 0;
};
