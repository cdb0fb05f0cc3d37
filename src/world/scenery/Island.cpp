/*
 * Answers whether a world point is on land, besides setting up and drawing the island. Covers is
 * the cheap square test and IsOpaqueAt the pixel test; IsOverLand runs them in that order.
 * IsOpaqueAt looks only at the picture, not at the two flags, so being in play is settled by
 * Covers.
 */
#include "world/scenery/Island.h"

#include "media/SpriteImage.h"
#include "platform/TrigTable.h"
#include "world/sprites/SpriteHash.h"

#include <cmath>
#include <cstddef>

void Island::Clear()
{
    m_initialized = 0;
    m_islandActive = 0;
    m_halfExtent = 0.0;
    ClearPosition();
}

bool Island::Initialize(VideoTimer* newTimer, SpriteImage* newImage, std::uint16_t radarImageIndex)
{
    m_initialized = 0;
    Clear();
    if (!BaseSprite::Initialize(newTimer, newImage, 0.0, 0.0))
        return false;
    m_initialized = 1;
    m_islandActive = 1;
    m_radarImageIndex = radarImageIndex;
    // newImage needs no check of its own, since the base Initialize has already refused null.
    m_halfExtent = newImage->GetRadius();
    return true;
}

void Island::Draw()
{
    if (m_initialized && m_islandActive)
        BaseSprite::Draw();
}

bool Island::Covers(double x, double y) const
{
    if (!m_initialized || !m_islandActive)
        return false;
    const double dx = WorldGeometry::Fold(x - m_x);
    const double dy = WorldGeometry::Fold(y - m_y);
    return m_halfExtent > std::fabs(dx) && m_halfExtent > std::fabs(dy);
}

bool Island::IsOpaqueAt(double x, double y) const
{
    if (!m_image)
        return false;
    if (!m_image->HasAlpha())
        return false;
    const double ox = WorldGeometry::Fold(x - m_x);
    const double oy = WorldGeometry::Fold(y - m_y);
    const double c = TrigTable::Cos(m_angle);
    const double s = TrigTable::Sin(m_angle);
    // Turns the offset by the island's angle into the picture's own axes. At a quarter turn, (10,
    // 0) becomes about u 0, v 10; v grows upward but rows count downward, so the row is half the
    // height less 10.
    const double u = c * ox - s * oy;
    const double v = s * ox + c * oy;
    const double column = std::trunc(m_image->GetHalfWidth() + u);
    const double row = std::trunc(m_image->GetHalfHeight() - v);
    const double width = m_image->GetSheetWidth();
    const double height = m_image->GetSheetHeight();
    // Also false for a non-finite point: every comparison with NaN fails.
    if (!(column >= 0.0 && column < width && row >= 0.0 && row < height))
        return false;
    return m_image->GetAlphaAt(static_cast<std::size_t>(column), static_cast<std::size_t>(row)) != 0;
}

void Island::HashInto(WorldHash& h) const
{
    HashSprite(h, *this);
}
