#include "media/SpriteImage.h"

#include "media/Renderer.h"

#include "platform/DataPath.h"
#include "platform/ReadOnlyFile.h"
#include "platform/Trace.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {
constexpr char kMagic[16] = {'Q', 'X', '-', 'O', 'p', 'e', 'n', 'G', 'L', 'S', 'p', 'r', 'i', 't', 'e', ' '};
constexpr std::size_t kMaxFileSize = std::size_t{1} << 28;
constexpr double kRadiansToDegrees = -57.295779506;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

std::uint32_t Be32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint16_t Be16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void LogScale(const char* label, double value)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s%f", label, value);
    ZX_LOG(text);
}

void LogBadMagic(const std::uint8_t* image)
{
    std::string text = "  Sprite format incorrect: ";
    text.append(reinterpret_cast<const char*>(image), 16);
    ZX_LOG(text.c_str());
}

// The OpenGL format of a pixel format code, 0 for an unknown code.
unsigned int FormatOfCode(std::uint32_t code)
{
    switch (code) {
    case 0: return GL_RGB;
    case 1: return GL_RGBA;
    case 2: return GL_LUMINANCE;
    case 3: return GL_LUMINANCE_ALPHA;
    case 4: return GL_ALPHA;
    default: return 0;
    }
}

const char* FormatTrace(std::uint32_t code)
{
    switch (code) {
    case 0: return "  Format ................ GL_RGB";
    case 1: return "  Format ................ GL_RGBA";
    case 2: return "  Format ................ GL_LUMINANCE";
    case 3: return "  Format ................ GL_LUMINANCE_ALPHA";
    case 4: return "  Format ................ GL_ALPHA";
    default: return nullptr;
    }
}

struct EffectColour {
    // Each component: 0 = 0, 1 = 1, 2 = l (1 - amount).
    unsigned char r, g, b, a;
};

// Colours of effects 2..22 (entries 0 and 1 unused), in terms of l.
constexpr EffectColour kEffectColours[23] = {
    {1, 1, 1, 1}, {1, 1, 1, 1}, {2, 2, 2, 1},                                           // 0..2
    {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, // 3..8
    {1, 0, 1, 1},                                                                       // 9
    {2, 2, 2, 2}, {1, 2, 2, 1}, {2, 1, 2, 1}, {2, 2, 1, 1}, {1, 1, 2, 1}, {2, 1, 1, 1}, // 10..15
    {1, 2, 1, 1}, {1, 2, 2, 2}, {2, 1, 2, 2}, {2, 2, 1, 2}, {1, 1, 2, 2}, {2, 1, 1, 2}, // 16..21
    {1, 2, 1, 2},                                                                       // 22
};

double Component(unsigned char code, double l)
{
    return code == 0 ? 0.0 : code == 1 ? 1.0 : l;
}
} // namespace

SpriteImage::SpriteImage()
{
    Reset();
}

SpriteImage::~SpriteImage()
{
    DropFileImage();
}

void SpriteImage::TakeFileImage(std::vector<std::uint8_t>&& image)
{
    DropFileImage();
    m_fileImage = std::move(image);
    CountFileBytes(static_cast<std::ptrdiff_t>(HeldFileBytes()));
    m_pixels = m_fileImage.data() + kHeaderSize;
}

void SpriteImage::TakeFileImage(MappedFile&& file)
{
    DropFileImage();
    m_file = std::move(file);
    CountFileBytes(static_cast<std::ptrdiff_t>(HeldFileBytes()));
    m_pixels = m_file.Data() + kHeaderSize;
}

std::size_t SpriteImage::HeldFileBytes() const
{
    return m_fileImage.capacity() + m_alpha.capacity() + m_file.Size();
}

void SpriteImage::CountFileBytes(std::ptrdiff_t bytes)
{
    if (m_renderer)
        m_renderer->AddFileBytes(bytes);
}

void SpriteImage::DropFileImage()
{
    CountFileBytes(-static_cast<std::ptrdiff_t>(HeldFileBytes()));
    m_file.Close();
    std::vector<std::uint8_t>().swap(m_fileImage);
    std::vector<std::uint8_t>().swap(m_alpha);
    m_pixels = nullptr;
}

void SpriteImage::KeepOnlyAlpha()
{
    if (m_format != GL_RGBA || !m_pixels)
        return;
    const std::size_t texels = std::size_t{m_sheetWidth} * m_sheetHeight;
    std::vector<std::uint8_t> alpha(texels);
    for (std::size_t i = 0; i < texels; ++i)
        alpha[i] = m_pixels[i * 4 + 3];
    DropFileImage();
    m_alpha = std::move(alpha);
    CountFileBytes(static_cast<std::ptrdiff_t>(HeldFileBytes()));
}

void SpriteImage::CopyFileImage()
{
    if (!m_file.Data())
        return;
    std::vector<std::uint8_t> copy(m_file.Data(), m_file.Data() + m_file.Size());
    TakeFileImage(std::move(copy));
}

bool SpriteImage::HasAlpha() const
{
    return m_format == GL_RGBA && (m_pixels || !m_alpha.empty());
}

void SpriteImage::ReleaseFileImage()
{
    DropFileImage();
}

void SpriteImage::Reset()
{
    m_valid = 0;
    m_spriteNumber = 0;
    m_sheetWidth = m_sheetHeight = 0;
    m_frameWidth = m_frameHeight = 0;
    m_framesAcross = m_framesDown = 0;
    m_stepAcross = m_stepDown = 0.0;
    m_totalFrames = 0;
    m_halfWidth = m_halfHeight = m_negHalfWidth = m_negHalfHeight = 0.0;
    m_scaledHalfWidth = m_scaledHalfHeight = m_scaledNegHalfWidth = m_scaledNegHalfHeight = 0.0;
    m_scaleX = m_scaleY = 1.0;
    m_radius = 0.0;
    m_texture.Release();
    m_format = 0;
    m_opaque = 0;
    DropFileImage();
    m_left.fill(0.0);
    m_right.fill(0.0);
    m_top.fill(0.0);
    m_lower.fill(0.0);
    m_tintRed = m_tintGreen = m_tintBlue = 1.0;
}

int SpriteImage::BytesPerPixel(std::uint32_t formatCode)
{
    switch (formatCode) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 1;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
    }
}

double SpriteImage::CutScale(std::uint16_t whole, std::uint16_t fraction)
{
    const double scale = static_cast<double>(whole) + static_cast<double>(fraction) / 65536.0;
    return static_cast<double>(static_cast<std::int64_t>(scale * 10.0)) * 0.1;
}

void SpriteImage::ShrinkBy16(const std::uint8_t* source, int sourceWidth, int sourceHeight,
                             std::uint8_t* destination)
{
    const int width = sourceWidth / 16;
    const int height = sourceHeight / 16;
    const std::size_t stride = static_cast<std::size_t>(sourceWidth) * 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each colour weighted by its texel's alpha: a clear texel's
            // colour never shows, so it must not darken the mean.
            std::uint32_t weighted[3] = {0, 0, 0};
            std::uint32_t alpha = 0;
            for (int row = 0; row < 16; ++row) {
                const std::uint8_t* p = source + static_cast<std::size_t>(y * 16 + row) * stride +
                                        static_cast<std::size_t>(x * 16) * 4;
                for (int col = 0; col < 16; ++col, p += 4) {
                    weighted[0] += std::uint32_t{p[0]} * p[3];
                    weighted[1] += std::uint32_t{p[1]} * p[3];
                    weighted[2] += std::uint32_t{p[2]} * p[3];
                    alpha += p[3];
                }
            }
            std::uint8_t* out = destination + (static_cast<std::size_t>(y) * width + x) * 4;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : weighted[c] / alpha);
            out[3] = static_cast<std::uint8_t>(alpha / 256);
        }
    }
}

// Checks and takes the header of a file image of size bytes. For a radar copy
// the source must be RGBA and the sheet sizes are those of the 1/16 copy.
bool SpriteImage::ReadHeader(const std::uint8_t* image, std::size_t size, bool radar)
{
    if (size < kHeaderSize) {
        ZX_LOGF("  Sprite file too short for its header: %d bytes", static_cast<int>(size));
        return false;
    }
    if (std::memcmp(image, kMagic, sizeof kMagic) != 0) {
        LogBadMagic(image);
        return false;
    }
    const std::uint32_t code = Be32(image + 84);
    const unsigned int format = FormatOfCode(code);
    if (format == 0) {
        ZX_LOGF("  Unknown pixel format code: %d", static_cast<int>(code & 0x7FFFFFFF));
        return false;
    }
    ZX_LOG(FormatTrace(code));
    if (radar && format != GL_RGBA) {
        ZX_LOG("  A radar image can only be made from an RGBA sprite.");
        return false;
    }

    const std::uint16_t sourceWidth = static_cast<std::uint16_t>(Be32(image + 88));
    const std::uint16_t sourceHeight = static_cast<std::uint16_t>(Be32(image + 92));
    const std::uint16_t across = static_cast<std::uint16_t>(Be32(image + 96));
    const std::uint16_t down = static_cast<std::uint16_t>(Be32(image + 100));
    const std::uint16_t width = radar ? static_cast<std::uint16_t>(sourceWidth / 16) : sourceWidth;
    const std::uint16_t height = radar ? static_cast<std::uint16_t>(sourceHeight / 16) : sourceHeight;
    ZX_LOGF("  Total sprite width .... %d", width);
    ZX_LOGF("  Total sprite height ... %d", height);
    ZX_LOGF("  Horizontal frames ..... %d", across);
    ZX_LOGF("  Vertical frames ....... %d", down);
    if (across == 0 || down == 0) {
        ZX_LOG("  A sprite needs at least one frame across and down.");
        return false;
    }
    const std::uint32_t total = std::uint32_t{across} * down;
    ZX_LOGF("  Total frames .......... %d", static_cast<int>(total));
    ZX_LOGF("  Frame width ........... %d", width / across);
    ZX_LOGF("  Frame height .......... %d", height / down);
    if (total > static_cast<std::uint32_t>(kMaxFrames)) {
        g_LogFile.LogFormatted(ZX_SOURCE, __LINE__, "  Too many frames used (more than 64): %d",
                               static_cast<int>(total));
        return false;
    }

    const std::uint64_t needed = std::uint64_t{kHeaderSize} + std::uint64_t{sourceWidth} *
                                                                  std::uint64_t{sourceHeight} *
                                                                  static_cast<std::uint64_t>(BytesPerPixel(code));
    if (needed > size) {
        ZX_LOGF("  Sprite file too short for its pixels: %d bytes", static_cast<int>(size));
        return false;
    }
    if (radar && (width == 0 || height == 0)) {
        ZX_LOG("  The source sprite is too small for a radar image.");
        return false;
    }

    m_format = format;
    m_sheetWidth = width;
    m_sheetHeight = height;
    m_framesAcross = across;
    m_framesDown = down;
    m_totalFrames = static_cast<std::uint16_t>(total);
    m_frameWidth = static_cast<std::uint16_t>(width / across);
    m_frameHeight = static_cast<std::uint16_t>(height / down);
    m_scaleX = CutScale(Be16(image + 104), Be16(image + 106));
    m_scaleY = CutScale(Be16(image + 108), Be16(image + 110));
    LogScale("  Horizontal scaling .... ", m_scaleX);
    LogScale("  Vertical scaling ...... ", m_scaleY);
    ComputeHalfSizes();
    return true;
}

void SpriteImage::ComputeHalfSizes()
{
    m_halfWidth = m_frameWidth / 2.0;
    m_halfHeight = m_frameHeight / 2.0;
    m_negHalfWidth = -m_halfWidth;
    m_negHalfHeight = -m_halfHeight;
    m_scaledHalfWidth = m_scaleX * m_halfWidth;
    m_scaledHalfHeight = m_scaleY * m_halfHeight;
    m_scaledNegHalfWidth = m_scaleX * m_negHalfWidth;
    m_scaledNegHalfHeight = m_scaleY * m_negHalfHeight;
}

bool SpriteImage::Initialize(std::int16_t spriteNumber, Renderer& renderer)
{
    ZX_TRACE("SpriteImage::Initialize");
    ZX_LOG("Creating new sprite.");
    ZX_LOGF("  Resource .............. %d", spriteNumber);
    m_spriteNumber = spriteNumber;
    m_texture.Release();
    DropFileImage();
    m_valid = 0;
    m_renderer = &renderer;

    const std::string path = "Graphics/OGLS." + std::to_string(spriteNumber) + ".dat";
    MappedFile file;
    const std::string resolved = DataPath::Resolve(path);
    if (!file.Open(resolved, kMaxFileSize)) {
        ZX_LOGF("Could Not Create........... %s: %s", resolved.c_str(), ReadOnlyFile::Describe(file.Error()));
        return false;
    }
    if (!ReadHeader(file.Data(), file.Size(), false)) {
        ZX_LOG("  Sprite initialization failed!");
        return false;
    }
    TakeFileImage(std::move(file));
    if (!Finalize(renderer)) {
        ZX_LOG("  Sprite initialization failed!");
        DropFileImage();
        return false;
    }
    ZX_LOG("  Sprite initialization complete and successful.");
    return true;
}

bool SpriteImage::CreateRadarImage(const std::uint8_t* source, Renderer& renderer)
{
    if (!source)
        return CreateRadarImage(source, 0, renderer);
    // A loaded sprite's file image holds at least its header and the pixels
    // that header announces.
    const std::size_t pixels = static_cast<std::size_t>(static_cast<std::uint16_t>(Be32(source + 88))) *
                               static_cast<std::uint16_t>(Be32(source + 92)) *
                               static_cast<std::size_t>(BytesPerPixel(Be32(source + 84)));
    return CreateRadarImage(source, kHeaderSize + pixels, renderer);
}

bool SpriteImage::CreateRadarImage(const std::uint8_t* source, std::size_t sourceSize, Renderer& renderer)
{
    ZX_TRACE("SpriteImage::CreateRadarImage");
    ZX_LOG("Creating image suitable for radar display from another sprite.");
    if (!source)
        return false;
    m_texture.Release();
    DropFileImage();
    m_valid = 0;
    m_renderer = &renderer;

    if (!ReadHeader(source, sourceSize, true)) {
        ZX_LOG("Incoming image format invalid!");
        return false;
    }
    const std::size_t pixelBytes = std::size_t{m_sheetWidth} * m_sheetHeight * 4;
    std::vector<std::uint8_t> image;
    try {
        image.assign(kHeaderSize + pixelBytes, 0);
    } catch (const std::bad_alloc&) {
        ZX_LOG("Unable to create a new handle to store the new graphic!");
        return false;
    }
    // The format code and what precedes it are the source's; the sizes and
    // scales that follow stay zero.
    std::memcpy(image.data(), source, 88);
    ZX_LOG("Scaling radar image by 1/16.");
    ShrinkBy16(source + kHeaderSize, static_cast<std::uint16_t>(Be32(source + 88)),
               static_cast<std::uint16_t>(Be32(source + 92)), image.data() + kHeaderSize);
    TakeFileImage(std::move(image));
    if (!Finalize(renderer)) {
        ZX_LOG("Could not finalize texture so SpriteImage initialization failed!");
        DropFileImage();
        return false;
    }
    ZX_LOG("Creation of radar image based on other graphic was successful.");
    return true;
}

bool SpriteImage::Finalize(Renderer& renderer)
{
    ZX_TRACE("SpriteImage::Finalize");
    ZX_LOG("Finalizing sprite and loading to display card.");
    m_valid = 0;
    if (!m_pixels || m_format == 0 || m_totalFrames == 0) {
        ZX_LOG("  No pixels to load.");
        return false;
    }
    if (m_renderer != &renderer) {
        // The file image's bytes move to the renderer that holds the texture.
        CountFileBytes(-static_cast<std::ptrdiff_t>(HeldFileBytes()));
        m_renderer = &renderer;
        CountFileBytes(static_cast<std::ptrdiff_t>(HeldFileBytes()));
    }
    const unsigned int name = m_texture.Generate(renderer);
    ZX_LOGF("  Generated new texture identifier: %d", static_cast<int>(name));
    if (name == 0) {
        ZX_LOG("  Texture identifier zero!");
        return false;
    }
    // The upload binds the new texture behind the batch's back.
    renderer.Batch().ForgetBinding();
    // Errors left over by earlier calls must not be taken for ours.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // Clamped to the edge texels: GL_CLAMP would filter the border colour
    // (clear black) into the outermost half texel, a dark seam around every
    // sheet drawn larger than its texels or off the pixel grid (buttons,
    // panels, the sky's stretched gradient).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // An RGBA sheet holds straight colour; its texture holds the colour
    // times the alpha, so the filter never mixes in the colour of a clear
    // texel and every way of drawing it blends for that (BlendByFormat,
    // BeginEffect). The file image keeps the straight colour.
    std::vector<std::uint8_t> premultiplied;
    const std::uint8_t* upload = m_pixels;
    if (m_format == GL_RGBA) {
        premultiplied = Premultiplied(m_pixels, std::size_t{m_sheetWidth} * m_sheetHeight);
        upload = premultiplied.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_format), m_sheetWidth, m_sheetHeight, 0,
                 m_format, GL_UNSIGNED_BYTE, upload);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        ZX_LOGF("  Texture upload failed with OpenGL error %d", static_cast<int>(error));
        m_texture.Release();
        return false;
    }

    m_opaque = 0;
    if (m_format == GL_RGBA) {
        const std::size_t texels = std::size_t{m_sheetWidth} * m_sheetHeight;
        std::size_t i = 0;
        while (i < texels && m_pixels[i * 4 + 3] == 255)
            ++i;
        m_opaque = i == texels ? 1 : 0;
    } else if (m_format == GL_RGB) {
        m_opaque = 1;
    }
    m_stepAcross = 1.0 / m_framesAcross;
    m_stepDown = 1.0 / m_framesDown;
    ComputeHalfSizes();
    m_radius = std::sqrt(m_scaledHalfWidth * m_scaledHalfWidth + m_scaledHalfHeight * m_scaledHalfHeight);
    m_valid = 1;
    for (int k = 0; k < m_totalFrames; ++k) {
        const int column = k % m_framesAcross;
        const int row = k / m_framesAcross;
        m_left[static_cast<std::size_t>(k)] = column * m_stepAcross;
        m_right[static_cast<std::size_t>(k)] = (column + 1) * m_stepAcross;
        m_top[static_cast<std::size_t>(k)] = row * m_stepDown;
        m_lower[static_cast<std::size_t>(k)] = (row + 1) * m_stepDown;
    }
    FindShowingParts();
    ZX_LOG("Sprite finalized and loaded to display card successfully.");
    return true;
}

void SpriteImage::FindShowingParts()
{
    m_shows.fill(Shows{});
    if (m_format != GL_RGBA || m_opaque || !m_pixels || m_framesAcross == 0 || m_framesDown == 0 ||
        m_sheetWidth % m_framesAcross != 0 || m_sheetHeight % m_framesDown != 0)
        return;
    const int fw = m_sheetWidth / m_framesAcross;
    const int fh = m_sheetHeight / m_framesDown;
    for (int k = 0; k < m_totalFrames; ++k) {
        const int x0 = (k % m_framesAcross) * fw;
        const int y0 = (k / m_framesAcross) * fh;
        int left = fw, right = -1, top = fh, lower = -1;
        for (int y = 0; y < fh; ++y) {
            const std::uint8_t* row = m_pixels + (std::size_t{static_cast<std::size_t>(y0 + y)} * m_sheetWidth + x0) * 4;
            for (int x = 0; x < fw; ++x)
                if (row[x * 4 + 3] != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    lower = std::max(lower, y);
                }
        }
        Shows& shows = m_shows[static_cast<std::size_t>(k)];
        if (right < 0) {
            shows = {0.0, 0.0, 0.0, 0.0};
            continue;
        }
        // A linear filter reads the texels within one texel of its sample.
        shows.left = std::max(0, left - 1) / static_cast<double>(fw);
        shows.right = std::min(fw, right + 2) / static_cast<double>(fw);
        shows.top = std::max(0, top - 1) / static_cast<double>(fh);
        shows.lower = std::min(fh, lower + 2) / static_cast<double>(fh);
    }
}

bool SpriteImage::TransparentTexelsLeaveThePicture() const
{
    // A fully transparent texel of the premultiplied texture is (0, 0, 0, 0):
    // replacing or modulated it stays so, and blended it adds nothing where
    // the destination keeps its whole colour.
    const QuadBatch::State& want = m_renderer->Batch().Wanted();
    return m_format == GL_RGBA && want.blending &&
           (want.textureMode == GL_MODULATE || want.textureMode == GL_REPLACE) &&
           (want.blendDestination == GL_ONE || want.blendDestination == GL_ONE_MINUS_SRC_ALPHA ||
            want.blendDestination == GL_ONE_MINUS_SRC_COLOR);
}

bool SpriteImage::GetFrameTexCoords(std::uint16_t frame, double& left, double& right, double& top,
                                    double& lower) const
{
    if (frame >= m_totalFrames)
        return false;
    left = m_left[frame];
    right = m_right[frame];
    top = m_top[frame];
    lower = m_lower[frame];
    return true;
}

std::vector<std::uint8_t> SpriteImage::Premultiplied(const std::uint8_t* rgba, std::size_t texels)
{
    std::vector<std::uint8_t> out(rgba, rgba + texels * 4);
    for (std::size_t i = 0; i < texels; ++i) {
        std::uint8_t* p = &out[i * 4];
        const unsigned a = p[3];
        // Rounded to the nearest level: a colour that was divided by its
        // alpha and rounded comes back to the very level it came from.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>((p[c] * a + 127u) / 255u);
    }
    return out;
}

void SpriteImage::BlendByFormat(unsigned int texEnv)
{
    m_renderer->Batch().SetTextureMode(static_cast<int>(texEnv));
    if (m_format == GL_ALPHA || m_format == GL_LUMINANCE || m_format == GL_LUMINANCE_ALPHA)
        m_renderer->Batch().SetBlendFunction(GL_SRC_ALPHA, GL_ONE);
    else if (m_format == GL_RGBA)
        // The "over" of a straight colour, on a texture that holds it
        // multiplied by its alpha already.
        m_renderer->Batch().SetBlendFunction(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        m_renderer->Batch().SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_renderer->Batch().SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void SpriteImage::BeginDraw(unsigned int texEnv, unsigned int srcFactor, unsigned int dstFactor,
                            double r, double g, double b, double a)
{
    m_renderer->Batch().SetTextureMode(static_cast<int>(texEnv));
    m_renderer->Batch().SetBlendFunction(srcFactor, dstFactor);
    // The conversion glColor4d makes.
    m_renderer->Batch().SetColour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                         static_cast<float>(a));
}

void SpriteImage::Draw(double x, double y, double angle)
{
    if (!m_valid || m_texture.Name() == 0)
        return;
    m_renderer->Batch().SetBlending(m_opaque == 0);
    BlendByFormat(GL_MODULATE);
    DrawQuad(x, y, 0, angle, 1.0, 1.0);
    m_renderer->Batch().SetBlending(false);
}

void SpriteImage::DrawScaled(double x, double y, double angle, double scale)
{
    if (!m_valid || m_texture.Name() == 0)
        return;
    m_renderer->Batch().SetBlending(m_opaque == 0);
    BlendByFormat(GL_MODULATE);
    DrawQuad(x, y, 0, angle, scale, scale);
    m_renderer->Batch().SetBlending(false);
}

void SpriteImage::DrawFrame(double x, double y, std::uint16_t frame, double angle, double scale)
{
    if (!m_valid || m_texture.Name() == 0)
        return;
    m_renderer->Batch().SetBlending(m_opaque == 0);
    BlendByFormat(GL_REPLACE);
    DrawQuad(x, y, frame, angle, scale, scale);
    m_renderer->Batch().SetBlending(false);
}

void SpriteImage::DrawWithEffect(double x, double y, double angle, double scale, std::uint32_t effect,
                                 double amount)
{
    DrawEffectQuads(x, y, 0, angle, scale, scale, effect, amount);
}

void SpriteImage::DrawFrameWithEffect(double x, double y, std::uint16_t frame, double angle,
                                      double scale, std::uint32_t effect, double amount)
{
    DrawEffectQuads(x, y, frame, angle, scale, scale, effect, amount);
}

void SpriteImage::DrawScaledXYWithEffect(double x, double y, double angle, double scaleX,
                                         double scaleY, std::uint32_t effect, double amount)
{
    DrawEffectQuads(x, y, 0, angle, scaleX, scaleY, effect, amount);
}

void SpriteImage::BeginEffect(std::uint32_t effect, double amount)
{
    const double a = amount;
    const double l = 1.0 - amount;
    if (effect == EffectShadow) {
        BeginDraw(GL_BLEND, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, 1.0, 1.0, 1.0, a);
    } else if (effect == EffectGlow && m_format == GL_RGBA) {
        // The texel's colour times its alpha times the amount, added: on
        // the premultiplied texture the amount goes into the colour.
        BeginDraw(GL_MODULATE, GL_ONE, GL_ONE, a, a, a, a);
    } else if (effect == EffectGlow) {
        BeginDraw(GL_MODULATE, GL_SRC_ALPHA, GL_ONE, 1.0, 1.0, 1.0, a);
    } else if (effect == EffectTintedText) {
        BeginDraw(GL_MODULATE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, m_tintRed - a, m_tintGreen - a,
                  m_tintBlue - a, l);
    } else if (effect < 23) {
        const EffectColour& c = kEffectColours[effect];
        BeginDraw(GL_MODULATE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, Component(c.r, l), Component(c.g, l),
                  Component(c.b, l), Component(c.a, l));
    }
    // Effects from 25 on set nothing: the quad takes whatever state is current.
}

void SpriteImage::DrawEffectQuads(double x, double y, std::uint16_t frame, double angle, double scaleX,
                                  double scaleY, std::uint32_t effect, double amount)
{
    if (!m_valid || m_texture.Name() == 0)
        return;
    const double l = 1.0 - amount;
    m_renderer->Batch().SetBlending(true);
    BeginEffect(effect, amount);
    DrawQuad(x, y, frame, angle, scaleX, scaleY);
    if (effect >= 3 && effect <= 9) {
        BeginDraw(GL_MODULATE, GL_ONE, GL_ONE, l, l, l, 1.0);
        DrawQuad(x, y, frame, angle, scaleX, scaleY);
    }
    m_renderer->Batch().SetBlending(false);
}

void SpriteImage::DrawFramesWithEffect(const FramePlacement* placements, int count, double scale,
                                       std::uint32_t effect, double amount)
{
    if (!m_valid || m_texture.Name() == 0 || !placements || count <= 0)
        return;
    const double l = 1.0 - amount;
    m_renderer->Batch().SetBlending(true);
    BeginEffect(effect, amount);
    DrawUnturnedQuads(placements, count, scale);
    if (effect >= 3 && effect <= 9) {
        BeginDraw(GL_MODULATE, GL_ONE, GL_ONE, l, l, l, 1.0);
        DrawUnturnedQuads(placements, count, scale);
    }
    m_renderer->Batch().SetBlending(false);
}

void SpriteImage::DrawQuad(double x, double y, std::uint16_t frame, double angle, double scaleX,
                           double scaleY)
{
    if (!m_valid || m_texture.Name() == 0)
        return;
    m_renderer->NoteSprite(*this, frame, x, y, angle);
    if (!m_renderer->Draws())
        return;
    double left = 0.0, right = 1.0, top = 0.0, lower = 1.0;
    if (m_totalFrames > 1) {
        if (frame >= m_totalFrames)
            frame = 0;
        left = m_left[frame];
        right = m_right[frame];
        top = m_top[frame];
        lower = m_lower[frame];
    }
    // Only the part of the frame that can show is sent: the rest would
    // leave the picture as it is and cost its pixels all the same.
    Shows shows;
    if (TransparentTexelsLeaveThePicture()) {
        shows = m_shows[m_totalFrames > 1 ? frame : 0];
        if (!(shows.right > shows.left && shows.lower > shows.top))
            return;
    }
    // The corners are placed here, scaled, turned by the angle and moved to
    // (x, y), rather than by a matrix of the quad's own: quads of one sheet
    // drawn one after another then go to the GL as one run. The turn is the
    // one glRotated would make of the same angle; worked out in double
    // rather than through the GL's single-precision matrices, an edge pixel
    // here and there comes out a level or two of colour apart.
    const double sx = scaleX * m_scaleX;
    const double sy = scaleY * m_scaleY;
    const double turn = angle * kRadiansToDegrees * kDegreesToRadians;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double width = m_halfWidth - m_negHalfWidth;
    const double height = m_halfHeight - m_negHalfHeight;
    const double showLeft = m_negHalfWidth + shows.left * width;
    const double showRight = m_negHalfWidth + shows.right * width;
    const double showTop = m_halfHeight - shows.top * height;
    const double showLower = m_halfHeight - shows.lower * height;
    const double cornerX[4] = {showLeft, showLeft, showRight, showRight};
    const double cornerY[4] = {showTop, showLower, showLower, showTop};
    double qx[4], qy[4];
    for (int i = 0; i < 4; ++i) {
        const double px = sx * cornerX[i];
        const double py = sy * cornerY[i];
        qx[i] = x + (c * px - s * py);
        qy[i] = y + (s * px + c * py);
    }
    QuadBatch& batch = m_renderer->Batch();
    batch.SetTexturing(true);
    batch.BindTexture(m_texture.Name());
    const double sLeft = left + shows.left * (right - left);
    const double sRight = left + shows.right * (right - left);
    const double tTop = top + shows.top * (lower - top);
    const double tLower = top + shows.lower * (lower - top);
    const double qs[4] = {sLeft, sLeft, sRight, sRight};
    const double qt[4] = {tTop, tLower, tLower, tTop};
    m_renderer->AddQuad(qx, qy, qs, qt);
}

void SpriteImage::AddUnturnedQuad(double x, double y, std::uint16_t frame, double scale, const float* colour)
{
    m_renderer->NoteSprite(*this, frame, x, y, 0.0);
    const double sx = scale * m_scaleX;
    const double sy = scale * m_scaleY;
    double left = 0.0, right = 1.0, top = 0.0, lower = 1.0;
    const std::uint16_t f = frame >= m_totalFrames ? 0 : frame;
    if (m_totalFrames > 1) {
        left = m_left[f];
        right = m_right[f];
        top = m_top[f];
        lower = m_lower[f];
    }
    double qx[4] = {x + sx * m_negHalfWidth, x + sx * m_negHalfWidth, x + sx * m_halfWidth, x + sx * m_halfWidth};
    double qy[4] = {y + sy * m_halfHeight, y + sy * m_negHalfHeight, y + sy * m_negHalfHeight, y + sy * m_halfHeight};
    double qs[4] = {left, left, right, right};
    double qt[4] = {top, lower, lower, top};
    // As DrawQuad: only the part of the frame that can show is sent (a
    // glyph's ink box and the texel round it); a blank frame sends nothing.
    if (TransparentTexelsLeaveThePicture()) {
        const Shows& shows = m_shows[m_totalFrames > 1 ? f : 0];
        if (!(shows.right > shows.left && shows.lower > shows.top))
            return;
        const double width = m_halfWidth - m_negHalfWidth;
        const double height = m_halfHeight - m_negHalfHeight;
        const double showLeft = x + sx * (m_negHalfWidth + shows.left * width);
        const double showRight = x + sx * (m_negHalfWidth + shows.right * width);
        const double showTop = y + sy * (m_halfHeight - shows.top * height);
        const double showLower = y + sy * (m_halfHeight - shows.lower * height);
        const double sLeft = left + shows.left * (right - left);
        const double sRight = left + shows.right * (right - left);
        const double tTop = top + shows.top * (lower - top);
        const double tLower = top + shows.lower * (lower - top);
        qx[0] = qx[1] = showLeft;
        qx[2] = qx[3] = showRight;
        qy[0] = qy[3] = showTop;
        qy[1] = qy[2] = showLower;
        qs[0] = qs[1] = sLeft;
        qs[2] = qs[3] = sRight;
        qt[0] = qt[3] = tTop;
        qt[1] = qt[2] = tLower;
    }
    if (colour) {
        const float corners[4][4] = {{colour[0], colour[1], colour[2], colour[3]},
                                     {colour[0], colour[1], colour[2], colour[3]},
                                     {colour[0], colour[1], colour[2], colour[3]},
                                     {colour[0], colour[1], colour[2], colour[3]}};
        m_renderer->AddQuad(qx, qy, qs, qt, corners);
    } else {
        m_renderer->AddQuad(qx, qy, qs, qt);
    }
}

void SpriteImage::DrawUnturnedQuads(const FramePlacement* placements, int count, double scale)
{
    m_renderer->Batch().SetTexturing(true);
    m_renderer->Batch().BindTexture(m_texture.Name());
    for (int i = 0; i < count; ++i)
        AddUnturnedQuad(placements[i].x, placements[i].y, placements[i].frame, scale, nullptr);
}

void SpriteImage::DrawShadowedTextFrames(const FramePlacement* placements, int count, double scale,
                                         double shadowOffset, double shadowAmount, double fade)
{
    if (!m_valid || m_texture.Name() == 0 || !placements || count <= 0)
        return;
    m_renderer->Batch().SetBlending(true);
    BeginEffect(EffectTintedText, fade);
    float glyph[4];
    m_renderer->Batch().GetColour(glyph);
    // Black in the text's blending (GL_ONE, GL_ONE_MINUS_SRC_ALPHA) adds no
    // light and keeps 1 - alpha x amount of what lies below: effect 1.
    const float shadow[4] = {0.0f, 0.0f, 0.0f, static_cast<float>(shadowAmount)};
    m_renderer->Batch().SetTexturing(true);
    m_renderer->Batch().BindTexture(m_texture.Name());
    for (int i = 0; i < count; ++i) {
        const FramePlacement& p = placements[i];
        AddUnturnedQuad(p.x + shadowOffset, p.y - shadowOffset, p.frame, scale, shadow);
        AddUnturnedQuad(p.x, p.y, p.frame, scale, glyph);
    }
    m_renderer->Batch().SetBlending(false);
}
