#pragma once
// All text of the game: strings in four bitmap fonts, placed in screen or
// world coordinates, aligned, coloured, faded and scaled, with shadow,
// outline, engraved and glow styles; and pages of tagged text read from
// "zephyrix/TEXT.<n>.dat", wrapped into line records and drawn line by line.
//
// Font f is two sprite sheets: the low sheet (frames 0..31 = characters
// 32..63, sprite 17000 + f) and the high sheet (frames 0..63 = characters
// 64..127, sprite 17100 + f). Advances come from GlyphAdvanceTables, never
// from the images. A character outside 32..127 draws and measures as a blank.
//
// Page files: lines end with a carriage return; a line may begin with tags of
// four characters: "<iN>" indent N x 8, "<cN>" colour N of TextColours,
// "<fL>", "<fM>", "<fS>", "<fC>" font 0..3.
#include "platform/WorldView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class PlayerShip;
class SpriteImage;

// The advance widths of characters 32..127 for fonts 0..3.
extern const std::array<const double*, 4> GlyphAdvanceTables;

struct TextLine {
    static constexpr int kMaxChars = 515;

    unsigned char nonEmpty = 0;
    unsigned char hasColour = 0;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double indent = 0.0;
    std::int32_t font = 0;
    char text[kMaxChars + 1] = {};
};

class TextRenderer {
public:
    static constexpr int kFontCount = 4;
    static constexpr int kMaxLines = 63;

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // lowSheets and highSheets point at four images each; advanceTables at
    // four tables of 96 advances. True at once when already initialized.
    bool Initialize(PlayerShip* newShip, SpriteImage* newLowSheets, SpriteImage* newHighSheets,
                    const double* const* newAdvanceTables);
    void Release();
    // The view text at world coordinates (screen 0) is placed through; kept
    // by Initialize and Release. Without one such text is not drawn.
    void SetWorldView(const WorldView* view) { m_worldView = view; }

    // screen 0: x, y are world coordinates; alignment 0 left, 1 centred,
    // 2 right; y is the glyphs' vertical centre; fade 0 opaque, 1 invisible.
    void DrawString(const char* text, std::int32_t font, double x, double y, std::int32_t screen,
                    std::int32_t alignment, double red, double green, double blue, double fade,
                    double scale);
    // Each glyph's drop shadow (shadowOffset right and down, half the light
    // below taken away at fade 0) is drawn right before the glyph.
    void DrawStringShadowed(const char* text, std::int32_t font, double x, double y,
                            double shadowOffset, std::int32_t screen, std::int32_t alignment,
                            double red, double green, double blue, double fade, double scale);
    void DrawStringOutlined(const char* text, std::int32_t font, double x, double y,
                            std::int32_t screen, std::int32_t alignment, double red, double green,
                            double blue, double fade, double scale);
    void DrawEngraved(const char* text, double x, double y, std::int32_t alignment);
    void DrawGlowBlue(const char* text, double x, double y, std::int32_t alignment);
    void DrawGlowDarkBlue(const char* text, double x, double y, std::int32_t alignment);

    // Unscaled width of the first count characters (all when count < 0).
    double StringWidth(const char* text, std::int32_t font, std::int32_t count) const;

    // Reads and wraps a page; false (previous page kept) when it does not open.
    bool LoadTextFile(std::int16_t pageNumber, std::int32_t defaultFont, double wrapWidth);
    void DrawTextLines(double x, double y, double lineSpacing, double shadowOffset,
                       std::int32_t alignment, double red, double green, double blue, double fade,
                       double scale);

    bool IsValid() const { return m_valid != 0; }
    std::int32_t GetLineCount() const { return m_lineCount; }
    std::int32_t GetDefaultFont() const { return m_defaultFont; }
    // Record i of the loaded page, null outside 0..line count - 1.
    const TextLine* GetLine(std::int32_t index) const;

    // Wraps page bytes into records as LoadTextFile does (for a renderer that
    // is valid); the record count.
    std::int32_t WrapPage(const unsigned char* data, std::size_t size, std::int32_t defaultFont,
                          double wrapWidth);

private:
    double Advance(std::int32_t font, unsigned char c) const;
    void DrawGlyphs(const char* text, std::int32_t font, double x, double y, bool shadowed,
                    double shadowOffset, std::int32_t screen, std::int32_t alignment, double red,
                    double green, double blue, double fade, double scale);
    void DrawGlow(const char* text, double x, double y, std::int32_t alignment, double red,
                  double green, double blue);

    unsigned char m_valid = 0;
    PlayerShip* m_ship = nullptr;
    SpriteImage* m_lowSheets = nullptr;
    SpriteImage* m_highSheets = nullptr;
    std::array<const double*, kFontCount> m_advances{};
    std::unique_ptr<TextLine[]> m_lineBuffer;
    std::int32_t m_lineCount = 0;
    std::int32_t m_defaultFont = 0;
    TextLine* m_lines = nullptr;
    const WorldView* m_worldView = nullptr;
};
