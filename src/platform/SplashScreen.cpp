/*
 * Loads six picture tiles from disk, uploads them as textures and draws them as one 640 x 480
 * picture in the middle of the window. Loading, drawing and releasing need the GL context current,
 * and g_texturesMade ties them together: it is set only after the whole upload, drawing does
 * nothing without it, and release clears it. The tile table, the images and the texture names
 * share one index.
 */
#include "platform/SplashScreen.h"

#include "engine/GlobalObjects.h"
#include "platform/CWindow.h"
#include "platform/DataPath.h"
#include "platform/ProgramEntry.h"

#include <SDL_opengl.h>

TargaImage SplashImages[kSplashTileCount];
unsigned int SplashTextureNames[kSplashTileCount] = {};

namespace {
// Where a tile goes, in pixels from the picture's corner, and how much of its texture height is
// used.
struct SplashTile {
    const char* file;
    int x0, x1, y0, y1;
    double tMax;
};

// A tMax of 0.875 uses 224 rows of a 256-row texture, which matches the 224 pixels between y0 and
// y1 in those tiles.
constexpr SplashTile kTiles[kSplashTileCount] = {
    {"zephyrix/splash00.dat", 0, 256, 224, 480, 1.0},
    {"zephyrix/splash01.dat", 256, 512, 224, 480, 1.0},
    {"zephyrix/splash02.dat", 512, 640, 224, 480, 1.0},
    {"zephyrix/splash10.dat", 0, 256, 0, 224, 0.875},
    {"zephyrix/splash11.dat", 256, 512, 0, 224, 0.875},
    {"zephyrix/splash12.dat", 512, 640, 0, 224, 0.875},
};

bool g_texturesMade = false;
} // namespace

void LoadSplashScreens()
{
    // All the tiles are read before the first GL call, so a failure at any of them leaves no
    // partial set of textures.
    for (int i = 0; i < kSplashTileCount; ++i)
        if (!SplashImages[i].Load(DataPath::Resolve(kTiles[i].file)))
            return;
    for (auto& tile : SplashImages)
        tile.Convert(true);
    glGenTextures(kSplashTileCount, SplashTextureNames);
    // Rows are read back to back, without padding to four bytes. The setting stays in force for
    // later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < kSplashTileCount; ++i) {
        const TargaImage& tile = SplashImages[i];
        glBindTexture(GL_TEXTURE_2D, SplashTextureNames[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamp to the edge texels, so neighbouring tiles meet without dark seams.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLenum format = tile.GetBytesPerPixel() == 4 ? GL_RGBA : GL_RGB;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), tile.GetWidth(), tile.GetHeight(), 0,
                     format, GL_UNSIGNED_BYTE, tile.GetPixels());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    g_texturesMade = true;
}

bool SplashTexturesLoaded()
{
    return g_texturesMade;
}

void DrawSplashPicture()
{
    // Without textures (a tile failed to load) the picture is left out and
    // the progress icons stand on black.
    if (!g_texturesMade)
        return;
    // Centres the picture: in a 1024 x 768 window it starts at 192, 144. A window smaller than the
    // picture gives negative offsets, which crop it evenly.
    int ox = ScreenRect.width / 2 - 320;
    int oy = ScreenRect.height / 2 - 240;
    glDisable(GL_BLEND);
    // White under GL_MODULATE leaves the texture's colours as they are; a colour left over from
    // earlier drawing would tint them.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < kSplashTileCount; ++i) {
        const SplashTile& t = kTiles[i];
        glBindTexture(GL_TEXTURE_2D, SplashTextureNames[i]);
        glBegin(GL_QUADS);
        // Texture row 0 goes to y1 and tMax to y0, so t runs against y.
        glTexCoord2d(0.0, 0.0);
        glVertex2i(ox + t.x0, oy + t.y1);
        glTexCoord2d(1.0, 0.0);
        glVertex2i(ox + t.x1, oy + t.y1);
        glTexCoord2d(1.0, t.tMax);
        glVertex2i(ox + t.x1, oy + t.y0);
        glTexCoord2d(0.0, t.tMax);
        glVertex2i(ox + t.x0, oy + t.y0);
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Texturing and blending are both off on return; later drawing that wants them must turn them
    // on.
    glDisable(GL_TEXTURE_2D);
}

void DrawSplashScreen()
{
    glClear(GL_COLOR_BUFFER_BIT);
    DrawSplashPicture();
    glFlush();
    g_Window.SwapBuffers();
}

void ReleaseSplashScreens()
{
    // With the flag cleared below, a second call deletes nothing.
    if (g_texturesMade)
        glDeleteTextures(kSplashTileCount, SplashTextureNames);
    for (auto& name : SplashTextureNames)
        name = 0;
    g_texturesMade = false;
}
