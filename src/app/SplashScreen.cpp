/*
 * Shows one large picture that is stored as six texture tiles. Load reads all the files, converts
 * them and uploads them, and sets m_texturesMade only when the last tile is up. DrawPicture relies
 * on that flag alone, so a failed load or a Release makes it draw nothing. The pixel copies and
 * the textures are dropped separately, and the pixels must stay until Load has uploaded them.
 */
#include "app/SplashScreen.h"

#include "media/Draw2D.h"
#include "platform/DataPath.h"

namespace {
// The tile's rectangle within the 640 x 480 picture, and the texture coordinate reached at its y0
// edge; the y1 edge has 0. A tile 224 high uses 224 / 256 = 0.875 of its texture.
struct SplashTile {
    const char* file;
    int x0, x1, y0, y1;
    double tMax;
};

constexpr SplashTile kTiles[SplashScreen::kTileCount] = {
    {"zephyrix/splash00.dat", 0, 256, 224, 480, 1.0},
    {"zephyrix/splash01.dat", 256, 512, 224, 480, 1.0},
    {"zephyrix/splash02.dat", 512, 640, 224, 480, 1.0},
    {"zephyrix/splash10.dat", 0, 256, 0, 224, 0.875},
    {"zephyrix/splash11.dat", 256, 512, 0, 224, 0.875},
    {"zephyrix/splash12.dat", 512, 640, 0, 224, 0.875},
};
} // namespace

void SplashScreen::Load()
{
    // All files are read before the first upload, so an unreadable one ends the load with no
    // texture made by this call.
    for (int i = 0; i < kTileCount; ++i)
        if (!m_tiles[static_cast<std::size_t>(i)].Load(DataPath::Resolve(kTiles[i].file)))
            return;
    for (auto& tile : m_tiles)
        tile.Convert(true);
    for (int i = 0; i < kTileCount; ++i) {
        const TargaImage& tile = m_tiles[static_cast<std::size_t>(i)];
        if (!m_textures[static_cast<std::size_t>(i)].UploadPicture(m_renderer, tile.GetPixels(), tile.GetWidth(),
                                                                   tile.GetHeight(), tile.GetBytesPerPixel() == 4)) {
            // Drops the tiles already uploaded: if tile 3 fails, 0 to 2 go again, so a partial
            // picture is never drawn.
            Release();
            return;
        }
    }
    m_draw.SetTexturing(false);
    m_texturesMade = true;
}

void SplashScreen::DrawPicture(int modeWidth, int modeHeight) const
{
    // Without textures (a tile failed to load) the picture is left out and
    // the progress icons stand on black.
    if (!m_texturesMade)
        return;
    // The halves are whole numbers: 1024 x 768 gives the offset 192, 144 and 640 x 480 gives 0, 0.
    const double ox = modeWidth / 2 - 320;
    const double oy = modeHeight / 2 - 240;
    m_draw.SetBlending(false);
    m_draw.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < kTileCount; ++i) {
        const SplashTile& t = kTiles[i];
        const Draw2D::TexturedPoint corners[4] = {
            {ox + t.x0, oy + t.y1, 0.0, 0.0},
            {ox + t.x1, oy + t.y1, 1.0, 0.0},
            {ox + t.x1, oy + t.y0, 1.0, t.tMax},
            {ox + t.x0, oy + t.y0, 0.0, t.tMax},
        };
        m_draw.DrawTexturedQuad(m_textures[static_cast<std::size_t>(i)], corners);
    }
    m_draw.SetTexturing(false);
}

void SplashScreen::FreePixels()
{
    for (auto& tile : m_tiles)
        tile.FreePixels();
}

void SplashScreen::Release()
{
    for (auto& texture : m_textures)
        texture.Release();
    m_texturesMade = false;
}
