/*
 * Turns a value between two bounds into the position of a sliding picture and draws that picture
 * clipped to a box. Initialize must succeed before Draw shows anything; after that SetValue and
 * SetRange clamp the new value and pass through PlaceImage, so the stored position is current
 * before the next Draw.
 */
#include "hud/BarChart.h"

#include "media/Draw2D.h"
#include "platform/PlatformGlobals.h"
#include "media/SpriteImage.h"


#include <algorithm>

void BarChart::Clear()
{
    m_initialized = 0;
    m_general = nullptr;
    m_image = nullptr;
}

bool BarChart::Initialize(General* general, SpriteImage* image, double value, double boundA,
                          double boundB, double boxX, double boxY, double boxWidth, double boxHeight)
{
    m_initialized = 0;
    if (!general || !image)
        return false;
    m_general = general;
    m_image = image;
    m_minimum = std::min(boundA, boundB);
    m_maximum = std::max(boundA, boundB);
    // The bounds are ordered first because std::clamp is undefined when its low bound exceeds its
    // high one.
    m_value = std::clamp(value, m_minimum, m_maximum);
    m_boxX = boxX;
    m_boxY = boxY;
    m_boxWidth = boxWidth;
    m_boxHeight = boxHeight;
    m_boxRight = boxX + boxWidth;
    m_imageHalfWidth = image->GetHalfWidth();
    if (m_imageHalfWidth == 0.0)
        m_imageHalfWidth = 1.0;
    m_range = m_maximum - m_minimum;
    PlaceImage();
    m_initialized = 1;
    return true;
}

// At the maximum the picture's centre sits on the box's right edge; lower values move it left in
// proportion. With right edge 200, half width 100, bounds 0 to 50 and value 20, the centre is 200
// - 30 * 100 / 50 = 140.
void BarChart::PlaceImage()
{
    // With no room between the bounds (a maximum of 0 on a chart from 0)
    // the bar shows empty rather than dividing by zero.
    if (m_range > 0.0)
        m_imageX = m_boxRight - (m_maximum - m_value) * m_imageHalfWidth / m_range;
    else
        m_imageX = m_boxRight - m_imageHalfWidth;
    m_imageY = m_boxY + m_boxHeight / 2.0;
}

void BarChart::SetValue(double value)
{
    if (value < m_minimum)
        value = m_minimum;
    if (value > m_maximum)
        value = m_maximum;
    m_value = value;
    PlaceImage();
}

void BarChart::SetRange(double value, double boundA, double boundB)
{
    m_minimum = std::min(boundA, boundB);
    m_maximum = std::max(boundA, boundB);
    m_range = m_maximum - m_minimum;
    SetValue(value);
}

BarChart::PixelBox BarChart::ScissorBox(const CWindow::ViewRect& view) const
{
    return CWindow::MapToPixels(view, m_boxX, m_boxY, m_boxWidth, m_boxHeight);
}

void BarChart::Draw()
{
    Draw(g_Window.GetViewRect());
}

void BarChart::Draw(const CWindow::ViewRect& view)
{
    if (m_initialized != 1 || !m_image || !m_image->GetRenderer())
        return;
    Draw2D draw(*m_image->GetRenderer());
    const char* outerSection = draw.BeginPixelSection("bar charts");
    const PixelBox box = ScissorBox(view);
    draw.SetScissoring(true);
    draw.SetScissorPixels(box.x, box.y, std::max(box.width, 0), std::max(box.height, 0));
    m_image->Draw(m_imageX, m_imageY, 0.0);
    // Scissoring goes off again at once, or whatever is drawn next would be cut to this box.
    draw.SetScissoring(false);
    draw.BeginPixelSection(outerSection);
}
