#pragma once
// One play view of the wrapping world: its centre and half size, and the
// mapping of world points into the 480 x 480 view around that centre. Each
// holder keeps its own; the world owns the one the game draws through.
class WorldView {
public:
    void SetCenter(double x, double y)
    {
        m_centerX = x;
        m_centerY = y;
    }
    void SetHalfSize(double halfWidth, double halfHeight)
    {
        m_halfWidth = halfWidth;
        m_halfHeight = halfHeight;
    }
    double GetCenterX() const { return m_centerX; }
    double GetCenterY() const { return m_centerY; }
    double GetHalfWidth() const { return m_halfWidth; }
    double GetHalfHeight() const { return m_halfHeight; }

    // View coordinates (0..480 from the view's lower-left corner) of the
    // wrapped copy of (x, y) nearest the view.
    void WorldToScreen(double x, double y, double& sx, double& sy) const;
    // As WorldToScreen, picking the copy with a bounding radius as margin; the
    // offset is a shadow's displacement (0 for the object itself).
    void WorldToScreenWithRadius(double radius, double x, double y, double& sx, double& sy, double offset) const;
    // The same with the image's bounding radius (GetRadius); no image counts
    // as radius 0.
    template <class Image>
    void WorldToScreenWithMargin(Image* image, double x, double y, double& sx, double& sy, double offset) const
    {
        const double radius = image ? static_cast<double>(image->GetRadius()) : 0.0;
        WorldToScreenWithRadius(radius, x, y, sx, sy, offset);
    }

private:
    double m_centerX = 0.0;
    double m_centerY = 0.0;
    double m_halfWidth = 0.0;
    double m_halfHeight = 0.0;
};
