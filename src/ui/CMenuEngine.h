#pragma once
// The menu engine: the one object whose blocking screen methods run the menus.
// For now it holds the title loop and the frame services the window and the
// start-up rely on; the real screens and controls come with the menus.
#include <cstdint>
#include <ctime>

class CMenuEngine {
public:
    CMenuEngine() = default;

    // The title screen: loops (pump one message, draw a frame) until the
    // window's quit message arrives. Always returns true.
    bool GameInterfaceScreen();

    bool IsInMenu() const { return m_inMenu != 0; }
    void LeaveMenu() { m_inMenu = 0; }

    // Draws one frame of the current screen, flushes and swaps buffers.
    void DrawScreen();

    // The packed window position of a mouse move: x in the low 16 bits, y in the
    // high 16 bits (signed, window pixels from the top left of the view),
    // scaled into the 640 x 480 layout space.
    void OnMouseMove(std::int32_t packedPosition);

    // Stamps the last-activity time (calendar seconds) of the idle timer.
    void ResetIdleTimer();

    std::int16_t GetMouseX() const { return m_mouseX; }
    std::int16_t GetMouseY() const { return m_mouseY; }
    std::time_t GetLastActivityTime() const { return m_lastActivityTime; }

private:
    void DrawTitleBackdrop();

    unsigned char m_inMenu = 0;
    unsigned char m_running = 0;
    std::time_t m_lastActivityTime = 0;
    std::int16_t m_mouseX = 0;
    std::int16_t m_mouseY = 0;
};
