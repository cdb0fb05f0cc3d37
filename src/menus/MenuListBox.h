#pragma once
// A scrolling list of short texts with a scroll bar on its right (load and
// save game screens). A press in the list selects a row, a press in the bar
// scrolls; both act on every frame while a mouse button is held.
//
// The item buffers are allocated by Allocate and freed by Free (or the next
// Allocate, or destruction); frames allocate nothing.
#include <array>
#include <cstdint>
#include <memory>

class MenuServices;

class MenuListBox {
public:
    static constexpr std::size_t kItemSize = 32;
    static constexpr std::int32_t kRowHeight = 16;
    static constexpr std::int32_t kBarWidth = 16;
    using Item = std::array<char, kItemSize>;

    MenuListBox() = default;
    MenuListBox(const MenuListBox&) = delete;
    MenuListBox& operator=(const MenuListBox&) = delete;

    // Releases any items held first; a count of 0 or less holds none.
    void Allocate(std::int32_t count);
    void Free();
    void SetRect(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    // Copies at most 31 characters into the next item; nothing past the count.
    void AddItem(const char* text);
    // Item i, or an empty text outside 0..count - 1.
    const char* GetItem(std::int32_t i) const;
    std::int32_t GetSelection() const { return m_selection; }
    bool IsSet() const { return m_rectSet != 0; }
    void SetMousePos(std::int32_t packed);

    // Acts on every frame the services report a mouse button down.
    void Update(const MenuServices& services);
    void Draw(MenuServices& services) const;

    std::int32_t GetCount() const { return m_count; }
    std::int32_t GetLastItem() const { return m_lastItem; }
    std::int32_t GetVisibleRows() const { return m_visibleRows; }
    std::int32_t GetFirstVisible() const { return m_firstVisible; }
    std::int32_t GetScrollRange() const { return m_scrollRange; }
    std::int32_t GetThumbStep() const { return m_thumbStep; }
    // The top of the thumb in the drawing space.
    double GetThumbTop() const;

private:
    // Half the thumb step is under a pixel: the bar maps proportionally.
    bool Proportional() const { return m_thumbStep / 2 < 1; }

    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
    std::unique_ptr<Item[]> m_items;
    std::uint8_t m_rectSet = 0;
    std::int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    std::int32_t m_drawLeft = 0, m_drawTop = 0, m_drawRight = 0, m_drawBottom = 0;
    std::int32_t m_lastItem = -1;
    std::int32_t m_count = 0;
    std::int32_t m_visibleRows = 0;
    std::int32_t m_selection = 0;
    std::int32_t m_firstVisible = 0;
    std::int32_t m_scrollRange = 0;
    std::int32_t m_thumbStep = 0;
};
