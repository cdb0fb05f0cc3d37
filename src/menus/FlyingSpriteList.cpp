/*
 * Takes nodes from the pool and starts sprites on them. Initialize prepares every node with one
 * shared generator and sets m_ready last, and the add methods refuse until then. AddStillFromEdge
 * is AddFromEdge at a frame rate of 0, while AddFrom lets the caller choose the start point.
 */
#include "menus/FlyingSpriteList.h"

#include "platform/TickCount.h"

bool FlyingSpriteList::Initialize(VideoTimer* newTimer, SpriteImage* newDefaultImage)
{
    m_random.SetSeed(static_cast<std::int32_t>(TickCount() + 18u));
    m_ready = 0;
    if (!newTimer || !newDefaultImage)
        return false;
    if (!LinkedObjectList<FlyingSprite>::Initialize())
        return false;
    // Each node seeds the shared generator again, so the last node's seed is the one in force
    // afterwards. One failing node leaves the whole list not ready.
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i)
        if (!GetAllocatedObject(i)->Initialize(newTimer, newDefaultImage, &m_random))
            return false;
    m_ready = 1;
    return true;
}

bool FlyingSpriteList::AddFromEdge(SpriteImage* image, double targetX, double targetY, double framesPerSecond,
                                   double spinRate, double delay)
{
    // Checked before AddObject, so no node is taken for a start that would do nothing.
    if (!m_ready || !image)
        return false;
    FlyingSprite* sprite = AddObject();
    if (!sprite)
        return false;
    sprite->StartFromEdge(image, targetX, targetY, framesPerSecond, spinRate, delay);
    return true;
}

bool FlyingSpriteList::AddStillFromEdge(SpriteImage* image, double targetX, double targetY, double spinRate,
                                        double delay)
{
    return AddFromEdge(image, targetX, targetY, 0.0, spinRate, delay);
}

bool FlyingSpriteList::AddFrom(SpriteImage* image, double startX, double startY, double targetX, double targetY,
                               double spinRate, double delay)
{
    if (!m_ready || !image)
        return false;
    FlyingSprite* sprite = AddObject();
    if (!sprite)
        return false;
    sprite->StartFrom(image, startX, startY, targetX, targetY, 0.0, spinRate, delay);
    return true;
}

void FlyingSpriteList::PickEdgePoint(double& x, double& y)
{
    // The first bit chooses between the side edges and the top or bottom, the second picks the
    // edge. Bits 1 and 0 give x = -64 with a random y; bits 0 and 0 give y = 544 with a random x.
    const int sides = m_random.RandomBit();
    if (sides == 1) {
        const int side = m_random.RandomBit();
        x = side == 0 ? -FlyingSprite::kEdgeMargin : 640.0 + FlyingSprite::kEdgeMargin;
        y = m_random.RandomUpToOwn(480.0);
    } else {
        const int side = m_random.RandomBit();
        x = m_random.RandomUpToOwn(640.0);
        y = side == 0 ? 480.0 + FlyingSprite::kEdgeMargin : -FlyingSprite::kEdgeMargin;
    }
}
