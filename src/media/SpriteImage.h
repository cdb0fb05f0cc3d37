#pragma once
// A sprite sheet: one numbered file "Graphics/OGLS.<n>.dat" turned into one
// OpenGL texture of up to 64 equal frames, drawn as a textured quad at a
// position, rotation, scale and frame, plainly or with one of 25 colour and
// blend effects. Coordinates are the virtual 640 x 480 screen (y up).
//
// File layout (multi-byte numbers big-endian), 112 header bytes:
//   0  16  magic "QX-OpenGLSprite "
//   84  4  pixel format code: 0 RGB, 1 RGBA, 2 luminance, 3 luminance+alpha, 4 alpha
//   88  4  sheet width (low 16 bits used)     92  4  sheet height
//   96  4  frames across                     100  4  frames down
//  104  2  horizontal scale, whole           106  2  horizontal scale, 1/65536ths
//  108  2  vertical scale, whole             110  2  vertical scale, 1/65536ths
//  112     the pixels, top row first, rows packed
//
// An RGBA sheet's file holds straight (unmultiplied) colour. Its texture
// holds the colour multiplied by the alpha, so that the filter never blends
// in the colour of a clear texel, and every way of drawing it blends for
// that: a plain draw with (GL_ONE, GL_ONE_MINUS_SRC_ALPHA), which is the
// straight "over"; the colour effects as they stand, made for such a
// texture; the additive glow with (GL_ONE, GL_ONE) and the amount in the
// colour. So a partly covered texel comes out at its straight composite
// whichever way the sheet is drawn. The other formats go to the GL as stored.
//
// Every drawing call enables blending, sets the texture environment, blend
// function and colour it needs, and disables blending when done. A plain draw
// of a sheet whose every texel is opaque leaves blending off: at source alpha
// 1 the blend gives the source itself, so the pixels are the same.
#include "media/GlTexture.h"
#include "platform/MappedFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Renderer;

class SpriteImage {
public:
    static constexpr std::size_t kHeaderSize = 112;
    static constexpr int kMaxFrames = 64;
    static constexpr std::uint32_t kEffectCount = 25;

    // Effect numbers the game uses by name.
    enum Effect : std::uint32_t {
        EffectPlain = 0,
        EffectShadow = 1,
        EffectDarken = 2,
        EffectFade = 10,
        EffectRedTint = 11,
        EffectGlow = 23,
        EffectTintedText = 24,
    };

    SpriteImage();
    ~SpriteImage();
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;

    // Back to the constructed state: invalid, no texture, no file image,
    // scales and tint 1.0.
    void Reset();

    // Loads "Graphics/OGLS.<spriteNumber>.dat" and makes its texture
    // through the renderer, which the image keeps and draws with.
    bool Initialize(std::int16_t spriteNumber, Renderer& renderer);
    // Builds this image as a 1/16-scale copy of another loaded sprite's file
    // image (its GetPixelData). The one-argument form is for a file image
    // that a SpriteImage has loaded (its header has been checked against its
    // size); the sized form checks the bytes itself.
    bool CreateRadarImage(const std::uint8_t* source, Renderer& renderer);
    bool CreateRadarImage(const std::uint8_t* source, std::size_t sourceSize, Renderer& renderer);
    // Creates the texture from the pixels through the renderer and computes
    // the derived fields.
    bool Finalize(Renderer& renderer);

    void Draw(double x, double y, double angle);
    void DrawScaled(double x, double y, double angle, double scale);
    void DrawFrame(double x, double y, std::uint16_t frame, double angle, double scale);
    void DrawWithEffect(double x, double y, double angle, double scale, std::uint32_t effect,
                        double amount);
    void DrawFrameWithEffect(double x, double y, std::uint16_t frame, double angle, double scale,
                             std::uint32_t effect, double amount);
    void DrawScaledXYWithEffect(double x, double y, double angle, double scaleX, double scaleY,
                                std::uint32_t effect, double amount);
    // Unturned frames of this sheet at one scale and effect, as one batch: the
    // same picture as one DrawFrameWithEffect each, with the state set once
    // (text runs draw this way).
    struct FramePlacement {
        double x = 0.0;
        double y = 0.0;
        std::uint16_t frame = 0;
    };
    void DrawFramesWithEffect(const FramePlacement* placements, int count, double scale, std::uint32_t effect,
                              double amount);
    // Text with a drop shadow: for each placement in turn, first its shadow
    // (the frame at (x + shadowOffset, y - shadowOffset) taking away
    // shadowAmount of the light below wherever it covers, as effect 1 does),
    // then the frame itself in the tinted-text effect at the fade, so shadow
    // and glyph alternate character by character. The shadow is drawn in
    // the text effect's blending with a black colour, which gives effect 1's
    // picture, so both go to the GL as one run.
    void DrawShadowedTextFrames(const FramePlacement* placements, int count, double scale, double shadowOffset,
                                double shadowAmount, double fade);
    // The common tail of every draw: one quad, frame at or past the total
    // drawing frame 0.
    void DrawQuad(double x, double y, std::uint16_t frame, double angle, double scaleX,
                  double scaleY);

    bool IsValid() const { return m_valid != 0; }
    bool IsOpaque() const { return m_opaque != 0; }
    std::int16_t GetSpriteNumber() const { return m_spriteNumber; }
    std::uint16_t GetWidth() const { return m_frameWidth; }
    std::uint16_t GetHeight() const { return m_frameHeight; }
    std::uint16_t GetSheetWidth() const { return m_sheetWidth; }
    std::uint16_t GetSheetHeight() const { return m_sheetHeight; }
    std::uint16_t GetFramesAcross() const { return m_framesAcross; }
    std::uint16_t GetFramesDown() const { return m_framesDown; }
    double GetHalfWidth() const { return m_halfWidth; }
    double GetHalfHeight() const { return m_halfHeight; }
    double GetScaledHalfWidth() const { return m_scaledHalfWidth; }
    double GetScaledHalfHeight() const { return m_scaledHalfHeight; }
    double GetRadius() const { return m_radius; }
    double GetScaleX() const { return m_scaleX; }
    double GetScaleY() const { return m_scaleY; }
    std::uint16_t GetNumberFrames() const { return m_totalFrames; }
    // The OpenGL pixel format (GL_RGB, GL_RGBA, GL_LUMINANCE,
    // GL_LUMINANCE_ALPHA, GL_ALPHA), 0 when none.
    unsigned int GetFormat() const { return m_format; }
    unsigned int GetTextureName() const { return m_texture.Name(); }
    // The renderer the image was loaded through and draws with; null before
    // the first load.
    Renderer* GetRenderer() const { return m_renderer; }
    // Gives back the file image once the texture holds the pixels: the
    // sheet still draws as before, and GetPixels and GetPixelData are null.
    // For sheets whose pixels nothing reads after loading.
    void ReleaseFileImage();
    // Of an RGBA sheet's file pixels, keeps only the alpha (one byte a
    // texel, in the sheet's rows) and gives back the rest: for sheets whose
    // coverage is read after loading but not their colour. GetPixels and
    // GetPixelData are then null; HasAlpha and GetAlphaAt answer as before.
    // Does nothing to other formats or without a file image.
    void KeepOnlyAlpha();
    // Moves a loaded sheet's file image from its mapped file into memory:
    // for sheets whose pixels are read long after loading, when their file
    // may have been rewritten in place (a mapping read past the file's new
    // end kills the program). The file image reads the same.
    void CopyFileImage();
    // Whether GetAlphaAt can answer: an RGBA sheet with its file pixels or
    // their alpha held.
    bool HasAlpha() const;
    // The file alpha of the texel at (column, row) of the sheet, row 0 at the
    // top; both must be inside the sheet, and HasAlpha true.
    std::uint8_t GetAlphaAt(std::size_t column, std::size_t row) const
    {
        const std::size_t at = row * m_sheetWidth + column;
        return m_pixels ? m_pixels[at * 4 + 3] : m_alpha[at];
    }
    // The first pixel (top left of the sheet); null when nothing is loaded
    // or the file image was given back.
    const std::uint8_t* GetPixels() const { return m_pixels; }
    // The whole file image, header included; null when nothing is loaded.
    const std::uint8_t* GetPixelData() const { return m_fileImage.empty() ? m_file.Data() : m_fileImage.data(); }
    std::size_t GetPixelDataSize() const { return m_fileImage.empty() ? m_file.Size() : m_fileImage.size(); }
    void SetTint(double red, double green, double blue)
    {
        m_tintRed = red;
        m_tintGreen = green;
        m_tintBlue = blue;
    }

    // Texture coordinates of a frame (left s, right s, top t, lower t); false
    // for a frame at or past the total.
    bool GetFrameTexCoords(std::uint16_t frame, double& left, double& right, double& top,
                           double& lower) const;

    // A file scale: whole + fraction / 65536, cut toward zero to one decimal.
    static double CutScale(std::uint16_t whole, std::uint16_t fraction);
    // The radar box filter: every destination pixel's alpha is the truncated
    // mean of the alpha over its 16 x 16 source block, and each of its
    // colours the truncated mean of that colour weighted by the alpha (black
    // for a block with no alpha), so the copy's texture, multiplied by its
    // alpha, holds the block's mean coverage of colour. The source
    // is RGBA, sourceWidth x sourceHeight, rows packed; the destination holds
    // (sourceWidth / 16) x (sourceHeight / 16) RGBA pixels.
    static void ShrinkBy16(const std::uint8_t* source, int sourceWidth, int sourceHeight,
                           std::uint8_t* destination);
    // Bytes a pixel of a format code, 0 for an unknown code.
    static int BytesPerPixel(std::uint32_t formatCode);
    // Straight RGBA texels with each colour multiplied by its alpha, rounded.
    static std::vector<std::uint8_t> Premultiplied(const std::uint8_t* rgba, std::size_t texels);

private:
    bool ReadHeader(const std::uint8_t* image, std::size_t size, bool radar);
    void TakeFileImage(std::vector<std::uint8_t>&& image);
    void TakeFileImage(MappedFile&& file);
    void DropFileImage();
    // The bytes of the file image, its alpha or its mapped file held, and
    // their count at the renderer that holds the texture.
    std::size_t HeldFileBytes() const;
    void CountFileBytes(std::ptrdiff_t bytes);
    void ComputeHalfSizes();
    void FindShowingParts();
    // Quads drawn in the wanted state leave the picture as it is where their
    // texels are fully transparent (so may be cut to the part that shows).
    bool TransparentTexelsLeaveThePicture() const;
    void BeginDraw(unsigned int texEnv, unsigned int srcFactor, unsigned int dstFactor, double r,
                   double g, double b, double a);
    void BlendByFormat(unsigned int texEnv);
    void DrawEffectQuads(double x, double y, std::uint16_t frame, double angle, double scaleX,
                         double scaleY, std::uint32_t effect, double amount);
    // The colour and blending of an effect; the effects from 25 on set
    // nothing and take whatever state is current.
    void BeginEffect(std::uint32_t effect, double amount);
    void DrawUnturnedQuads(const FramePlacement* placements, int count, double scale);
    // One unturned frame at (x, y) at the scale; colour null takes the current one.
    void AddUnturnedQuad(double x, double y, std::uint16_t frame, double scale, const float* colour);

    unsigned char m_valid = 0;
    std::int16_t m_spriteNumber = 0;
    std::uint16_t m_sheetWidth = 0;
    std::uint16_t m_sheetHeight = 0;
    std::uint16_t m_frameWidth = 0;
    std::uint16_t m_frameHeight = 0;
    std::uint16_t m_framesAcross = 0;
    std::uint16_t m_framesDown = 0;
    double m_stepAcross = 0.0;
    double m_stepDown = 0.0;
    std::uint16_t m_totalFrames = 0;
    double m_halfWidth = 0.0;
    double m_halfHeight = 0.0;
    double m_negHalfWidth = 0.0;
    double m_negHalfHeight = 0.0;
    double m_scaledHalfWidth = 0.0;
    double m_scaledHalfHeight = 0.0;
    double m_scaledNegHalfWidth = 0.0;
    double m_scaledNegHalfHeight = 0.0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_radius = 0.0;
    GlTexture m_texture;
    unsigned int m_format = 0;
    // Every texel fully opaque: a plain draw then covers what is under it
    // whether blended or not, and is drawn unblended.
    unsigned char m_opaque = 0;
    // A loaded sheet's file image is its file, mapped (its bytes never come
    // onto the heap, so reading hundreds of sheets leaves no holes there); a
    // made one (a radar image), or one copied out of its mapping
    // (CopyFileImage), is held in m_fileImage.
    MappedFile m_file;
    std::vector<std::uint8_t> m_fileImage;
    const std::uint8_t* m_pixels = nullptr;
    std::vector<std::uint8_t> m_alpha; // KeepOnlyAlpha's
    std::array<double, kMaxFrames> m_left{};
    std::array<double, kMaxFrames> m_right{};
    std::array<double, kMaxFrames> m_top{};
    std::array<double, kMaxFrames> m_lower{};
    // Each frame's part that can show, as shares of the frame from its left
    // and top edges: the box of its texels that are not fully transparent,
    // a texel to spare on each side for the filter (whole frames for other
    // formats). Empty (left >= right) for a frame with no texel that shows.
    struct Shows {
        double left = 0.0, right = 1.0, top = 0.0, lower = 1.0;
    };
    std::array<Shows, kMaxFrames> m_shows{};
    double m_tintRed = 1.0;
    double m_tintGreen = 1.0;
    double m_tintBlue = 1.0;
    // The renderer the texture was made through (and the file image counted
    // in); null until the first load.
    Renderer* m_renderer = nullptr;
};
