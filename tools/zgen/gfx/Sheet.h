#pragma once
// Sprite sheets and pictures as the game reads them: a big-endian header, then
// the pixels. Sheets are drawn with cairo one frame cell at a time and stored
// as straight (unmultiplied) RGBA, the colour of each texel as it would be
// fully covered; the game multiplies by the alpha when it makes the texture.
// A clear texel stores black.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gfx {

struct SheetSpec {
    int number = 0;
    int width = 0, height = 0;   // sheet size in pixels, powers of two
    int across = 1, down = 1;    // frame grid
    double scaleX = 1.0, scaleY = 1.0;
};

// Draws one frame into a cell whose top-left corner is the origin, w x h
// pixels. The frame index runs row by row from the top left.
using FrameDrawer = std::function<void(cairo_t* cr, int frame, double w, double h)>;

// Renders a sheet and returns the whole file: header + RGBA pixels, top row first.
std::vector<std::uint8_t> RenderSheet(const SheetSpec& spec, const FrameDrawer& draw);

// Builds the file bytes from straight RGBA pixels (width*height*4).
std::vector<std::uint8_t> BuildSheetFile(const SheetSpec& spec, const std::vector<std::uint8_t>& rgba);

// A premultiplied colour level divided by its alpha, rounded (0 for a
// clear texel).
std::uint8_t Unmultiplied(std::uint8_t premultiplied, std::uint8_t alpha);

// Copies a cairo ARGB32 surface (premultiplied) into straight RGBA bytes, top
// row first.
std::vector<std::uint8_t> SurfaceToRgba(cairo_surface_t* surface);

// The side-panel picture: RGB, lowest row first. rgbTopFirst holds width*height*3 bytes.
std::vector<std::uint8_t> BuildPictureFile(int width, int height, const std::vector<std::uint8_t>& rgbTopFirst);

// Path of sprite sheet n below the game folder.
std::string SheetPath(const std::string& gameFolder, int number);

} // namespace gfx
