/*
 * Keeps the start-up picture and its progress row on the screen. Nothing is drawn incrementally:
 * AddProgressIcon only raises a count, and Draw rebuilds black, splash and all icons from it.
 */
#include "app/StartupPicture.h"

#include "media/Draw2D.h"
#include "platform/PlatformGlobals.h"
#include "platform/Trace.h"

#include <vector>

// Call this before the first icon: AddProgressIcon takes its starting x from the width just once.
void StartupPicture::SetModeSize(int width, int height)
{
    m_modeWidth = width;
    m_modeHeight = height;
}

void StartupPicture::Draw() const
{
    m_draw.Clear(0.0f, 0.0f, 0.0f, 0.0f);
    m_splash.DrawPicture(m_modeWidth, m_modeHeight);
    m_draw.SetTexturing(false);
    m_draw.SetBlending(false);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    const double c = m_modeHeight / 2;
    // At width 640 this is 94, so the first icon spans x 86 to 94 and the second 100 to 108.
    const int firstRight = m_modeWidth / 2 - 240 + kIconSpacing;
    std::vector<Draw2D::Point> icons;
    for (int i = 1; i <= m_iconCount; ++i) {
        const double x = firstRight - kIconSpacing + kIconSpacing * i;
        icons.push_back({x - 8, c + 150});
        icons.push_back({x, c + 158});
    }
    // Two corner points were pushed per icon, while the count passed is in rectangles.
    m_draw.FillRects(icons.data(), m_iconCount);
}

void StartupPicture::ShowSplash() const
{
    m_draw.Clear(0.0f, 0.0f, 0.0f, 0.0f);
    m_splash.DrawPicture(m_modeWidth, m_modeHeight);
    m_draw.Flush();
    g_Window.SwapProgressFrame();
}

void StartupPicture::AddProgressIcon()
{
    ZX_TRACE("AddProgressIcon");
    // The first call replaces the marker with the row's real start. At width 640 that is 80 as
    // well, but the spacing added below moves it on to 94.
    if (m_progressX == kNoIconYet) {
        m_progressX = m_modeWidth / 2 - 240;
        m_iconCount = 0;
    }
    m_progressX += kIconSpacing;
    ++m_iconCount;
    // Both buffers get the whole picture, so it survives every swap of the start-up.
    for (int i = 0; i < 2; ++i) {
        Draw();
        m_draw.Flush();
        g_Window.SwapProgressFrame();
    }
    for (int i = 0; i < 5; ++i)
        g_Window.PumpMessages();
    ZX_LOGF("g_ProgressX = %d", m_progressX);
}
