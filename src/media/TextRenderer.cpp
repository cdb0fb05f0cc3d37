/*
 * Draws text from sprite sheets and breaks text pages into lines that fit a width. Initialize must
 * succeed first: it stores the caller's sheets and advance tables and allocates the line buffer.
 * LoadTextFile reads a page and passes it to WrapPage, which fills that buffer with text, font,
 * indent and colour; DrawTextLines later draws those records. The string drawing methods end in
 * DrawGlyphs, which steps by the same advances the wrapping measures with.
 */
#include "media/TextRenderer.h"

#include "media/TextColours.h"
#include "media/SpriteImage.h"
#include "platform/AtomicFile.h"
#include "platform/DataPath.h"
#include "platform/ReadOnlyFile.h"
#include "platform/Trace.h"

#include <array>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {
// One advance per character from 32 to 127, so the entry is the code less 32: 'A' is 65 and reads
// entry 33, which is 18.
constexpr double kFont0[96] = {
    8,  10, 10, 23, 16, 29, 22, 5,  11, 11, 15, 25, 8,  10, 8,  9,  16, 16, 16, 16, 16, 16, 16, 16,
    16, 16, 8,  8,  25, 25, 25, 12, 30, 18, 19, 21, 22, 17, 15, 22, 22, 9,  9,  19, 16, 29, 23, 23,
    18, 23, 19, 16, 18, 23, 17, 28, 21, 16, 20, 12, 9,  12, 30, 15, 15, 16, 16, 14, 16, 15, 9,  15,
    16, 7,  7,  15, 7,  25, 16, 16, 16, 16, 12, 11, 11, 16, 12, 21, 14, 13, 14, 15, 15, 15, 25, 18};
constexpr double kFont1[96] = {
    4, 5, 5, 11, 7, 14, 10, 2, 5, 5,  7, 12, 4, 5, 4, 4, 7,  7, 7, 7, 7,  7,  7, 7,
    7, 7, 4, 4,  12, 12, 12, 6, 14, 8, 9, 10, 10, 8, 7, 10, 10, 4, 4, 9, 7, 13, 11, 11,
    8, 11, 9, 7,  8, 11, 8, 13, 10, 8, 9, 6,  4, 6, 14, 7, 7, 7, 7, 7, 7, 7, 4, 7,
    7, 3, 3, 7,  3, 12, 7, 7,  8, 7, 6, 5,  5, 7, 6, 10, 7, 6, 6, 7, 7, 7, 12, 8};
constexpr double kFont2[96] = {
    3, 3, 3, 8, 5, 10, 7, 2, 4, 4, 5, 8, 3, 3, 3, 3,  5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 3, 3, 8, 8,  8, 4, 10, 6, 6, 7, 7, 6, 5, 7, 7, 3, 3, 6, 5, 10, 8, 8,
    6, 8, 6, 5, 6, 8,  6, 9, 7, 5, 7, 4, 3, 4, 10, 5, 5, 5, 5, 5, 5, 5, 3, 5,
    5, 2, 2, 5, 2, 8,  5, 5, 5, 5, 4, 4, 4, 5, 4, 7,  5, 4, 5, 5, 5, 5, 8, 6};
constexpr double kFont3[96] = {
    4, 4, 7, 12, 8, 13, 10, 4, 6, 6, 7, 10, 4, 5, 4, 6, 9, 4, 9, 8,  8, 9, 9,  7,
    9, 9, 4, 4,  11, 10, 11, 8, 12, 7, 9, 9, 9, 7, 7, 9, 9, 4, 7, 7,  6, 10, 8, 9,
    9, 9, 9, 8,  6, 9,  7, 9, 7, 6, 7, 5, 4, 6, 9, 9, 6, 8, 7, 7,  7, 6, 6, 7,
    7, 3, 6, 7,  6, 9,  7, 7, 7, 7, 7, 6, 7, 7, 8, 8, 7, 7, 8, 8, 10, 8, 10, 13};

// Characters outside the font's range stand as blanks.
unsigned char Printable(unsigned char c)
{
    // Keeping the result within 32 to 127 is what holds the table index and the frame number in
    // range.
    return (c < 32 || c > 127) ? static_cast<unsigned char>(' ') : c;
}

bool ValidFont(std::int32_t font)
{
    return font >= 0 && font < TextRenderer::kFontCount;
}

// A tag's font letter, -1 when it names none.
int FontOfLetter(unsigned char letter)
{
    // The numbers index the advance tables and sheet arrays given to Initialize, so those must
    // follow the same order.
    switch (letter) {
    case 'L': return 0;
    case 'M': return 1;
    case 'S': return 2;
    case 'C': return 3;
    default: return -1;
    }
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

const std::array<const double*, 4> GlyphAdvanceTables = {kFont0, kFont1, kFont2, kFont3};

TextRenderer::~TextRenderer()
{
    Release();
}

bool TextRenderer::Initialize(PlayerShip* newShip, SpriteImage* newLowSheets,
                              SpriteImage* newHighSheets, const double* const* newAdvanceTables)
{
    // A second call keeps the first call's pointers, even if others are passed; Release has to
    // come before a change.
    if (m_valid)
        return true;
    m_ship = nullptr;
    m_lowSheets = nullptr;
    m_highSheets = nullptr;
    m_advances.fill(nullptr);
    m_lineBuffer.reset();
    m_lines = nullptr;
    m_lineCount = 0;
    m_defaultFont = 0;

    if (!newShip || !newLowSheets || !newHighSheets || !newAdvanceTables)
        return false;
    m_ship = newShip;
    m_lowSheets = newLowSheets;
    m_highSheets = newHighSheets;
    for (int f = 0; f < kFontCount; ++f) {
        if (!newAdvanceTables[f])
            return false;
        m_advances[static_cast<std::size_t>(f)] = newAdvanceTables[f];
    }
    m_lineBuffer.reset(new (std::nothrow) TextLine[kMaxLines]);
    if (!m_lineBuffer)
        return false;
    m_lines = m_lineBuffer.get();
    // Set last, once sheets, tables and line buffer are all in place, because DrawGlyphs relies on
    // this flag alone before using them.
    m_valid = 1;
    return true;
}

// Frees the line buffer but not the sheets and tables, which are borrowed. Pointers from GetLine
// end here, and Initialize may run again afterwards.
void TextRenderer::Release()
{
    m_lineBuffer.reset();
    m_lines = nullptr;
    m_lineCount = 0;
    m_valid = 0;
}

double TextRenderer::Advance(std::int32_t font, unsigned char c) const
{
    if (!ValidFont(font))
        return 0.0;
    return m_advances[static_cast<std::size_t>(font)][Printable(c) - 32];
}

double TextRenderer::StringWidth(const char* text, std::int32_t font, std::int32_t count) const
{
    // A negative count measures the whole string, a positive one at most that many characters. The
    // result is unscaled.
    if (!m_valid || count == 0 || !text || !ValidFont(font))
        return 0.0;
    double width = 0.0;
    for (std::int32_t i = 0; text[i] != '\0'; ++i) {
        if (count >= 0 && i >= count)
            break;
        width += Advance(font, static_cast<unsigned char>(text[i]));
    }
    return width;
}

void TextRenderer::DrawGlyphs(const char* text, std::int32_t font, double x, double y, bool shadowed,
                              double shadowOffset, std::int32_t screen, std::int32_t alignment,
                              double red, double green, double blue, double fade, double scale)
{
    if (!m_valid || !text || text[0] == '\0' || !ValidFont(font))
        return;
    const double h = scale * 0.5;
    const double width = StringWidth(text, font, -1);
    if (alignment == 1)
        x -= width * h;
    else if (alignment == 2)
        x -= width * scale;
    // Alignment has already moved x, so in world drawing that shift counts in world units. This
    // starting point alone is converted, and the glyph steps after it are screen units.
    if (screen == 0) {
        if (!m_worldView)
            return;
        double sx = 0.0, sy = 0.0;
        m_worldView->WorldToScreen(x, y, sx, sy);
        x = sx;
        y = sy;
    }
    SpriteImage& low = m_lowSheets[font];
    SpriteImage& high = m_highSheets[font];
    low.SetTint(red, green, blue);
    high.SetTint(red, green, blue);
    const double shadowAmount = (1.0 - fade) * 0.5;
    // Glyphs go out in runs on one sheet: one batch of quads per run instead
    // of one per glyph. A shadowed run draws each glyph's shadow right
    // before the glyph, in the same batch.
    constexpr int kRunLength = 64;
    std::array<SpriteImage::FramePlacement, kRunLength> run;
    int runLength = 0;
    SpriteImage* runSheet = nullptr;
    // Draws the pending glyphs and empties the run. The zero test also covers the first glyph,
    // when runSheet is still null.
    auto flush = [&] {
        if (runLength == 0)
            return;
        if (shadowed)
            runSheet->DrawShadowedTextFrames(run.data(), runLength, scale, shadowOffset, shadowAmount, fade);
        else
            runSheet->DrawFramesWithEffect(run.data(), runLength, scale, SpriteImage::EffectTintedText, fade);
        runLength = 0;
    };
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = Printable(static_cast<unsigned char>(*p));
        const double advance = Advance(font, c);
        // x moves to the glyph's middle, the placement is taken there, and the other half follows
        // below: at scale 1 an advance of 18 places the glyph at x + 9 and the next one starts at
        // x + 18.
        x += h * advance;
        // Codes 32 to 63 lie on the low sheet and 64 to 127 on the high one. Blanks are low, so "a
        // b" goes out as three runs.
        SpriteImage* sheet = c < 64 ? &low : &high;
        if (sheet != runSheet || runLength == kRunLength) {
            flush();
            runSheet = sheet;
        }
        // '1' is 49 and becomes low frame 17; 'A' is 65 and becomes high frame 1.
        const std::uint16_t frame = static_cast<std::uint16_t>(c < 64 ? c - 32 : c - 64);
        run[static_cast<std::size_t>(runLength)] = {x, y, frame};
        ++runLength;
        x += h * advance;
    }
    flush();
}

void TextRenderer::DrawString(const char* text, std::int32_t font, double x, double y,
                              std::int32_t screen, std::int32_t alignment, double red, double green,
                              double blue, double fade, double scale)
{
    DrawGlyphs(text, font, x, y, false, 0.0, screen, alignment, red, green, blue, fade, scale);
}

void TextRenderer::DrawStringShadowed(const char* text, std::int32_t font, double x, double y,
                                      double shadowOffset, std::int32_t screen,
                                      std::int32_t alignment, double red, double green,
                                      double blue, double fade, double scale)
{
    DrawGlyphs(text, font, x, y, true, shadowOffset, screen, alignment, red, green, blue, fade, scale);
}

void TextRenderer::DrawStringOutlined(const char* text, std::int32_t font, double x, double y,
                                      std::int32_t screen, std::int32_t alignment, double red,
                                      double green, double blue, double fade, double scale)
{
    if (!m_valid || !text || text[0] == '\0')
        return;
    // Four black copies, one step off on each diagonal, go down first so the coloured text lies on
    // top. The offsets are applied before any world conversion, so with screen 0 they are world
    // units.
    DrawString(text, font, x - 1.0, y + 1.0, screen, alignment, 0.0, 0.0, 0.0, fade, scale);
    DrawString(text, font, x + 1.0, y + 1.0, screen, alignment, 0.0, 0.0, 0.0, fade, scale);
    DrawString(text, font, x + 1.0, y - 1.0, screen, alignment, 0.0, 0.0, 0.0, fade, scale);
    DrawString(text, font, x - 1.0, y - 1.0, screen, alignment, 0.0, 0.0, 0.0, fade, scale);
    DrawString(text, font, x, y, screen, alignment, red, green, blue, fade, scale);
}

void TextRenderer::DrawEngraved(const char* text, double x, double y, std::int32_t alignment)
{
    // The two light copies come first and the black text last; another order would put a light
    // copy over the letters.
    DrawString(text, 3, x - 1.0, y - 1.0, 1, alignment, 0.75, 0.75, 0.75, 0.5, 1.0);
    DrawString(text, 3, x + 1.0, y + 1.0, 1, alignment, 1.0, 1.0, 1.0, 0.25, 1.0);
    DrawString(text, 3, x, y, 1, alignment, 0.0, 0.0, 0.0, 0.0, 1.0);
}

void TextRenderer::DrawGlow(const char* text, double x, double y, std::int32_t alignment, double red,
                            double green, double blue)
{
    static constexpr double kOffsets[8][2] = {{-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
                                              {2, 1},   {2, -1}, {1, -2}, {-1, -2}};
    for (const auto& offset : kOffsets)
        DrawString(text, 3, x + offset[0], y + offset[1], 1, alignment, red, green, blue, 0.75, 1.0);
    // After the coloured ring comes a black copy one step off, then the white text at fade 0 on
    // top.
    DrawString(text, 3, x + 1.0, y - 1.0, 1, alignment, 0.0, 0.0, 0.0, 0.5, 1.0);
    DrawString(text, 3, x, y, 1, alignment, 1.0, 1.0, 1.0, 0.0, 1.0);
}

void TextRenderer::DrawGlowBlue(const char* text, double x, double y, std::int32_t alignment)
{
    DrawGlow(text, x, y, alignment, 0.0, 0.6, 1.0);
}

void TextRenderer::DrawGlowDarkBlue(const char* text, double x, double y, std::int32_t alignment)
{
    DrawGlow(text, x, y, alignment, 0.0, 0.5, 0.8);
}

// The pointer leads into the line buffer: the next WrapPage may overwrite the record and Release
// frees it.
const TextLine* TextRenderer::GetLine(std::int32_t index) const
{
    if (!m_lines || index < 0 || index >= m_lineCount)
        return nullptr;
    return &m_lines[index];
}

bool TextRenderer::LoadTextFile(std::int16_t pageNumber, std::int32_t defaultFont, double wrapWidth)
{
    ZX_TRACE("TextRenderer::LoadTextFile");
    const std::string path = "zephyrix/TEXT." + std::to_string(pageNumber) + ".dat";
    if (!m_valid) {
        ZX_LOGF("Could not load %s", path.c_str());
        return false;
    }
    const std::string resolved = DataPath::Resolve(path);
    std::vector<std::uint8_t> bytes;
    int error = 0;
    // On failure the lines of the page before stay in place, since WrapPage has not run.
    if (!AtomicFile::ReadAll(resolved, bytes, AtomicFile::kMaxReadSize, &error)) {
        ZX_LOGF("Could not load %s: %s", resolved.c_str(), ReadOnlyFile::Describe(error));
        return false;
    }
    WrapPage(bytes.data(), bytes.size(), defaultFont, wrapWidth);
    return true;
}

// Turns page bytes into records, one per pass: leading tags, inherited layout, fitting, stepping
// back to a break, copying. The body runs before the first test, so an empty page still gives one
// empty record.
std::int32_t TextRenderer::WrapPage(const unsigned char* data, std::size_t size,
                                    std::int32_t defaultFont, double wrapWidth)
{
    if (!m_valid || !m_lines)
        return 0;
    if (!data)
        size = 0;
    m_defaultFont = defaultFont;
    m_lineCount = 0;
    bool wrapped = false;
    std::size_t pos = 0;
    const std::size_t end = size;
    do {
        TextLine& record = m_lines[m_lineCount];
        record = TextLine{};
        record.font = defaultFont;

        // Tags: four characters, wholly inside the page, before any text.
        while (pos + 3 < end && data[pos] == '<' && data[pos + 3] == '>') {
            const unsigned char letter = data[pos + 1];
            const unsigned char argument = data[pos + 2];
            if (letter == 'i' && IsDigit(argument)) {
                // The digit counts steps of 8: "<i3>" gives an indent of 24.
                record.indent = (argument - '0') * 8.0;
            } else if (letter == 'c' && IsDigit(argument)) {
                const TextColour& colour = TextColours[static_cast<std::size_t>(argument - '0')];
                record.hasColour = 1;
                record.red = colour.r;
                record.green = colour.g;
                record.blue = colour.b;
            } else if (letter == 'f' && FontOfLetter(argument) >= 0) {
                record.font = FontOfLetter(argument);
            } else {
                // pos stays on a tag of another form, so its four characters are kept as text.
                break;
            }
            pos += 4;
        }

        // A record after a wrap goes on with the previous one's layout.
        if (m_lineCount > 0 && wrapped) {
            const TextLine& previous = m_lines[m_lineCount - 1];
            // Indent and font come from the previous record even if tags were just read; a tag's
            // colour stays when the previous record had none.
            record.indent = previous.indent;
            record.font = previous.font;
            if (previous.hasColour) {
                record.hasColour = 1;
                record.red = previous.red;
                record.green = previous.green;
                record.blue = previous.blue;
            }
        }
        wrapped = false;

        // Fit: p stops at a line end, at the end of the page, at the record's
        // capacity, or one character past the longest prefix that fits.
        const double limit = wrapWidth - record.indent;
        std::size_t p = 0;
        double width = 0.0;
        while (pos + p < end && data[pos + p] != '\r' && !(width > limit) &&
               p < static_cast<std::size_t>(TextLine::kMaxChars)) {
            // The width is tested before the next character is added, so the one that passes the
            // limit is counted in p: with advances of 18 and limit 40 the sums are 18, 36, 54 and
            // p stops at 3.
            width += Advance(record.font, data[pos + p]);
            ++p;
        }

        // Wrap back to a blank or hyphen when the line goes on. A hyphen that
        // already begins the record is no break point.
        if (p > 1 && pos + p < end && data[pos + p] != '\r') {
            bool breakable = false;
            for (std::size_t i = 0; i < p && !breakable; ++i)
                breakable = data[pos + i] == ' ' || (data[pos + i] == '-' && i > 0);
            // Without a break point the record is cut where it stands and wrapped stays false, so
            // the next one starts from the default layout.
            if (breakable) {
                wrapped = true;
                // The search above guarantees a stop. In font 0 at limit 50, "go home" sums to 55
                // at the h with p 4; p falls to 2, giving "go", and the blank is skipped below so
                // "home" comes next.
                while (!(data[pos + p] == ' ' || (data[pos + p] == '-' && p > 0)))
                    --p;
            }
        }

        // An empty page may come without any bytes behind data: copy nothing then.
        if (p > 0)
            std::memcpy(record.text, data + pos, p);
        record.text[p] = '\0';
        pos += p;
        if (pos < end && data[pos] == '\r') {
            // One carriage return is taken per record, so two in a row leave an empty record, a
            // blank line on the page.
            ++pos;
            wrapped = false;
        }
        // Blanks at a break or after a carriage return vanish, so indenting such a line takes a
        // tag.
        while (pos < end && data[pos] == ' ')
            ++pos;
        record.nonEmpty = p > 0 ? 1 : 0;
        ++m_lineCount;
    } while (pos < end && m_lineCount < kMaxLines);
    return m_lineCount;
}

void TextRenderer::DrawTextLines(double x, double y, double lineSpacing, double shadowOffset,
                                 std::int32_t alignment, double red, double green, double blue,
                                 double fade, double scale)
{
    if (!m_valid || !m_lines)
        return;
    for (std::int32_t i = 0; i < m_lineCount; ++i) {
        const TextLine& record = m_lines[i];
        if (record.nonEmpty) {
            // A colour tag in the page wins over the caller's colour, line by line.
            const double r = record.hasColour ? record.red : red;
            const double g = record.hasColour ? record.green : green;
            const double b = record.hasColour ? record.blue : blue;
            if (shadowOffset != 0.0)
                DrawStringShadowed(record.text, record.font, x + record.indent, y, shadowOffset, 1,
                                   alignment, r, g, b, fade, scale);
            else
                DrawString(record.text, record.font, x + record.indent, y, 1, alignment, r, g, b,
                           fade, scale);
        }
        // This stands outside the test, so an empty record still takes up a line.
        y -= lineSpacing;
    }
}
