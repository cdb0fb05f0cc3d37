/*
 * Prepares the pool's text nodes with one shared generator, then hands out free nodes to new texts
 * and dismisses them together. AddText works only after Initialize has succeeded.
 */
#include "menus/FlyingTextList.h"

#include "platform/TickCount.h"

bool FlyingTextList::Initialize(VideoTimer* newTimer, TextRenderer* newRenderer)
{
    m_random.SetSeed(static_cast<std::int32_t>(TickCount()));
    // Cleared before the checks, so a repeated call that fails leaves the list refusing new texts.
    m_ready = 0;
    if (!newTimer)
        return false;
    if (!LinkedObjectList<FlyingText>::Initialize())
        return false;
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i)
        if (!GetAllocatedObject(i)->Initialize(newTimer, newRenderer, &m_random))
            return false;
    m_ready = 1;
    return true;
}

bool FlyingTextList::AddText(const char* text, double targetX, double targetY, int font, int alignment, double red,
                             double green, double blue, double fade, double scale, double shadow, double delay)
{
    if (!m_ready || !text)
        return false;
    FlyingText* node = AddObject();
    if (!node)
        return false;
    node->StartFromEdge(text, targetX, targetY, font, alignment, red, green, blue, fade, scale, shadow, delay);
    return true;
}

void FlyingTextList::DismissAll()
{
    // Walks every allocated node, in use or not; Dismiss ignores the inactive ones.
    for (std::uint16_t i = 0; i < GetNumberAllocated(); ++i)
        GetAllocatedObject(i)->Dismiss();
}
