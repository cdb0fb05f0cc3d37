#pragma once
// The start-up picture: 640 x 480 pixels in six tiles (two rows of 256, 256
// and 128 pixels wide), drawn centred in a mode of the given size under the
// pixel projection the start-up sets.
#include "media/Draw2D.h"
#include "media/GlTexture.h"
#include "media/TargaImage.h"

#include <array>

class Renderer;

class SplashScreen {
public:
    static constexpr int kTileCount = 6;

    // The tiles' textures are made in the renderer's context and drawn with it.
    explicit SplashScreen(Renderer& renderer) : m_renderer(renderer), m_draw(renderer) {}
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // Loads, converts and uploads the six tiles; stops at the first tile that
    // fails (its error text says why), leaving no texture made.
    void Load();
    // Draws the six tiles centred in a mode of width x height; nothing when
    // the textures are missing. No swap.
    void DrawPicture(int modeWidth, int modeHeight) const;
    // The pixels are on the card once loaded; the files' copies can go.
    void FreePixels();
    // Deletes the six textures, if made.
    void Release();
    bool TexturesLoaded() const { return m_texturesMade; }
    const TargaImage& GetTile(int i) const { return m_tiles[static_cast<std::size_t>(i)]; }

private:
    Renderer& m_renderer;
    Draw2D m_draw;
    std::array<TargaImage, kTileCount> m_tiles;
    std::array<GlTexture, kTileCount> m_textures;
    bool m_texturesMade = false;
};
