#pragma once
// One value of the game shown as a horizontal bar in the side panel (the
// shields, the fuel and the level time left). The bar is a picture twice as
// wide as its box whose left half is the filled bar: the picture slides left
// as the value drops, and a scissor box cuts away what lies outside the box.
// Box coordinates are units of the 640 x 480 screen, origin lower left.
#include "platform/CWindow.h"

#include <cstdint>

class General;
class SpriteImage;

class BarChart {
public:
    // A window rectangle in pixels, origin lower left.
    using PixelBox = CWindow::PixelBox;

    BarChart() { Clear(); }

    // Not initialized, no collaborators.
    void Clear();
    // Minimum and maximum are the smaller and the larger bound; the value is
    // clamped into them. False for a null General or image.
    bool Initialize(General* general, SpriteImage* image, double value, double boundA, double boundB,
                    double boxX, double boxY, double boxWidth, double boxHeight);
    // Clamps the value into [minimum, maximum] and moves the picture.
    void SetValue(double value);
    // New bounds (either order), then the value as SetValue.
    void SetRange(double value, double boundA, double boundB);
    // The picture inside the scissor box of the game window's view.
    void Draw();
    // The same for a given view rectangle of the window.
    void Draw(const CWindow::ViewRect& view);

    bool IsInitialized() const { return m_initialized != 0; }
    double GetValue() const { return m_value; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetRange() const { return m_range; }
    double GetImageX() const { return m_imageX; }
    double GetImageY() const { return m_imageY; }
    double GetImageHalfWidth() const { return m_imageHalfWidth; }
    double GetBoxRight() const { return m_boxRight; }

    // The box in window pixels of that view (CWindow::MapToPixels).
    PixelBox ScissorBox(const CWindow::ViewRect& view) const;

private:
    void PlaceImage();

    std::uint8_t m_initialized = 0;
    General* m_general = nullptr;
    SpriteImage* m_image = nullptr;
    double m_value = 0.0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_range = 0.0;
    double m_imageHalfWidth = 1.0;
    double m_imageX = 0.0;
    double m_imageY = 0.0;
    double m_boxX = 0.0;
    double m_boxY = 0.0;
    double m_boxWidth = 0.0;
    double m_boxHeight = 0.0;
    double m_boxRight = 0.0;
};
