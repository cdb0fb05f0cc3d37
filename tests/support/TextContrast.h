#pragma once
// What the text contrast tests share: a frame is drawn once with its texts
// and once without them (the fonts unloaded for that one draw, FontSwitch),
// and at the glyphs' inner pixels the contrast ratio of the two frames
// (WCAG's relative luminance, (L1 + 0.05) / (L2 + 0.05)) tells how well a
// text stands out from what lies behind it; a group of inner pixels is
// judged by the 10th percentile of their ratios, so the few that an edge or
// a shadow still touches do not count.
#include "engine/Assets.h"
#include "media/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace TextContrast {

inline double Linear(int level)
{
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(const std::uint8_t* p)
{
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

inline double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The 10th percentile of a group's ratios (sorted in place); none: 0.
inline double TenthPercentile(std::vector<double>& ratios)
{
    if (ratios.empty())
        return 0.0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[(ratios.size() - 1) / 10];
}

// The fonts of the game objects' assets unloaded (no text is drawn) or
// loaded again from the sprite numbers they had when this was made.
class FontSwitch {
public:
    FontSwitch(Assets& assets, Renderer& renderer) : m_assets(assets), m_renderer(renderer)
    {
        for (auto* sheets : {&m_assets.fontSpecialImages, &m_assets.fontAlphaImages})
            for (SpriteImage& image : *sheets)
                m_numbers.push_back(image.GetSpriteNumber());
    }
    void ShowTexts(bool shown)
    {
        std::size_t n = 0;
        for (auto* sheets : {&m_assets.fontSpecialImages, &m_assets.fontAlphaImages})
            for (SpriteImage& image : *sheets) {
                if (shown)
                    EXPECT_TRUE(image.Initialize(m_numbers[n], m_renderer));
                else
                    image.Reset();
                ++n;
            }
    }

private:
    Assets& m_assets;
    Renderer& m_renderer;
    std::vector<std::int16_t> m_numbers;
};

} // namespace TextContrast
