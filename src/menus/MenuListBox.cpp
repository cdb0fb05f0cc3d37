/*
 * Keeps a fixed number of short texts and turns mouse presses into a selected row or a new first
 * visible row. Allocate comes before SetRect, because it clears the scroll state through Free and
 * SetRect works the scroll range out from the item count. Update changes only the selection and
 * the first visible row, which Draw and GetThumbTop then read. Mouse tests use the rectangle with
 * y downwards, drawing a copy flipped about 480.
 */
#include "menus/MenuListBox.h"

#include "media/Draw2D.h"
#include "media/TextRenderer.h"
#include "menus/MenuServices.h"

#include <algorithm>
#include <new>

void MenuListBox::Free()
{
    m_items.reset();
    m_count = 0;
    m_rectSet = 0;
    m_lastItem = -1;
    m_selection = 0;
    m_visibleRows = 0;
    m_firstVisible = 0;
    m_scrollRange = 0;
    m_thumbStep = 0;
}

void MenuListBox::Allocate(std::int32_t count)
{
    Free();
    if (count <= 0)
        return;
    // A failed allocation leaves the count at 0, so AddItem and GetItem then treat the list as
    // empty.
    m_items.reset(new (std::nothrow) Item[static_cast<std::size_t>(count)]());
    if (m_items)
        m_count = count;
}

void MenuListBox::SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    m_drawLeft = left;
    m_drawRight = right;
    m_drawTop = 480 - top;
    m_drawBottom = 480 - bottom;
    m_visibleRows = static_cast<std::int32_t>((bottom - top) / 16.0);
    m_firstVisible = 0;
    m_scrollRange = m_count - m_visibleRows > 0 ? m_count - m_visibleRows : 0;
    // In a box 160 high with 10 rows, 14 items give a range of 4 and a step of 160 / 4 - 20 = 20.
    // With 20 items the range is 10 and the step -4, which makes the bar proportional.
    m_thumbStep = m_scrollRange > 0 ? (bottom - top) / m_scrollRange - 20 : 0;
    m_rectSet = 1;
}

void MenuListBox::AddItem(const char* text)
{
    if (!m_items || m_lastItem + 1 >= m_count)
        return;
    Item& item = m_items[static_cast<std::size_t>(m_lastItem + 1)];
    item.fill('\0');
    if (text)
        for (std::size_t i = 0; i + 1 < kItemSize && text[i] != '\0'; ++i)
            item[i] = text[i];
    ++m_lastItem;
}

const char* MenuListBox::GetItem(std::int32_t i) const
{
    // Items not yet added were zeroed by Allocate and read as empty texts.
    if (!m_items || i < 0 || i >= m_count)
        return "";
    return m_items[static_cast<std::size_t>(i)].data();
}

void MenuListBox::SetMousePos(std::int32_t packed)
{
    const auto bits = static_cast<std::uint32_t>(packed);
    m_mouseX = static_cast<std::int16_t>(bits & 0xFFFFu);
    m_mouseY = static_cast<std::int16_t>((bits >> 16) & 0xFFFFu);
}

void MenuListBox::Update(const MenuServices& services)
{
    if (!services.IsMouseButtonDown())
        return;
    const bool inRows = m_top < m_mouseY && m_mouseY < m_bottom;
    if (m_left < m_mouseX && m_mouseX < m_right - kBarWidth && inRows) {
        // A press 40 below the top is 2.5 rows down and selects the third visible row,
        // m_firstVisible + 2.
        m_selection = m_firstVisible + static_cast<std::int32_t>((m_mouseY - m_top) / 16.0);
        return;
    }
    if (!(m_right - kBarWidth < m_mouseX && m_mouseX < m_right && inRows) || m_scrollRange == 0)
        return;
    std::int32_t first = 0;
    if (!Proportional()) {
        // Proportional() is false here, so half the step is at least 1 and the division cannot be
        // by zero.
        first = (m_mouseY - m_top) / (m_thumbStep / 2);
    } else {
        const std::int32_t travel = std::max(m_bottom - m_top - 16, 1);
        // With a height of 160 and a range of 10 the travel is 144: a press 72 down gives 720 /
        // 144 = 5.
        first = (m_mouseY - m_top) * m_scrollRange / travel;
    }
    // Near the lower end the result can pass the range: 159 * 10 / 144 is 11 and is cut to 10.
    m_firstVisible = std::clamp(first, 0, m_scrollRange);
}

double MenuListBox::GetThumbTop() const
{
    // A range of 0 must leave here, before the division by it below.
    if (!Proportional() || m_scrollRange == 0)
        return static_cast<double>(m_drawTop - m_firstVisible * m_thumbStep);
    const double travel = static_cast<double>(std::max(m_bottom - m_top - 16, 1));
    return m_drawTop - static_cast<double>(m_firstVisible) * travel / m_scrollRange;
}

void MenuListBox::Draw(MenuServices& services) const
{
    if (!services.renderer)
        return;
    Draw2D draw(*services.renderer);
    const double L = m_drawLeft, R = m_drawRight, T = m_drawTop, B = m_drawBottom;
    draw.SetTexturing(false);
    draw.SetAlphaBlending();
    draw.SetColour(0.1f, 0.2f, 0.5f, 0.5f);
    draw.FillRect(L, B, R - 16.0, T);
    draw.SetColour(0.2f, 0.4f, 0.9f, 0.7f);
    draw.FillRect(R - 16.0, B, R, T);
    const double y0 = GetThumbTop();
    draw.SetColour(0.1f, 0.3f, 0.5f, 0.9f);
    draw.FillRect(R - 14.0, y0 - 16.0, R - 2.0, y0 - 2.0);
    if (m_firstVisible <= m_selection && m_selection < m_firstVisible + m_visibleRows) {
        const double row = m_selection - m_firstVisible;
        draw.SetColour(0.3f, 0.5f, 1.0f, 0.8f);
        draw.FillRect(L, T - (row + 1.0) * 16.0, R - 16.0, T - row * 16.0);
    }
    draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    draw.SetTexturing(true);
    // Stops at the item count, so a short list leaves its lower rows blank. The text sits 9 above
    // the lower edge of its row.
    if (services.text)
        for (std::int32_t i = 0; i < m_visibleRows && m_firstVisible + i < m_count; ++i)
            services.text->DrawString(GetItem(m_firstVisible + i), 1, L + 8.0, T + 9.0 - 16.0 * (i + 1), 1, 0,
                                      0.0, 1.0, 1.0, 0.0, 1.0);
    draw.SetBlending(false);
}
