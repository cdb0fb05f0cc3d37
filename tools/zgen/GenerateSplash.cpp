// The start-up picture: a 640 x 480 title painting cut into six uncompressed
// TGA tiles, two rows of 256, 256 and 128 pixels wide, 256 pixels high. The
// lower row holds the picture's bottom 224 rows in its first 224 texture rows
// (top row first once converted); its last 32 rows repeat the bottom edge.
#include "Generator.h"
#include "WriteFileAtomically.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// The picture size has to agree with kTiles: 256 + 256 + 128 columns make 640, and 256 + 224 rows
// make 480.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Sky, sea and sun are placed from this row and move with it, while the cloud, aircraft and title
// positions are plain numbers that would stay behind.
constexpr int kHorizon = 292; // picture row of the horizon, from the top
constexpr double kPi = 3.14159265358979323846;

struct Tile {
    const char* name;
    int x;        // left column in the picture
    int width;
    int firstRow; // picture row (from the top) shown in the tile's first texture row
    // firstRow + rows must not pass kHeight, nor x + width pass kWidth, because EncodeTile reads
    // the surface without a bounds check.
    int rows;     // picture rows the tile shows
};

constexpr Tile kTiles[6] = {
    {"splash00.dat", 0, 256, 0, 256},     {"splash01.dat", 256, 256, 0, 256},
    {"splash02.dat", 512, 128, 0, 256},   {"splash10.dat", 0, 256, 256, 224},
    {"splash11.dat", 256, 256, 256, 224}, {"splash12.dat", 512, 128, 256, 224},
};
constexpr int kTileHeight = 256;

// A small fixed sequence for the decoration, so every run paints the same picture.
struct Sequence {
    // Starts as the seed. The unsigned arithmetic wraps at 32 bits, which the sequence relies on.
    std::uint32_t state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat soonest in such a sequence. The other 24,
        // divided by 2^24, give a value from 0 up to but not including 1.
        return (state >> 8) / 16777216.0;
    }
};

void PaintSky(cairo_t* cr)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.04, 0.07, 0.32);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.20, 0.32, 0.68);
    cairo_pattern_add_color_stop_rgb(sky, 0.85, 0.78, 0.62, 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.98, 0.80, 0.52);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kWidth, kHorizon);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // The low sun and its glow.
    cairo_pattern_t* glow = cairo_pattern_create_radial(470, kHorizon - 10, 8, 470, kHorizon - 10, 220);
    // The colour is solid within 8 pixels of the centre, and the second stop lies at 8 + 0.12 *
    // 212, about 33 pixels out. The last stop needs alpha 0, because Cairo extends it over the
    // rest of the rectangle.
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.96, 0.80, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.12, 1.0, 0.86, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.70, 0.40, 0.0);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, 0, 0, kWidth, kHorizon);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void PaintClouds(cairo_t* cr)
{
    // A bank takes 3 draws and then 3 for each of its 9 puffs, 30 in all. Adding, removing or
    // reordering a draw changes everything painted after it.
    Sequence seq{20240611u};
    for (int bank = 0; bank < 7; ++bank) {
        double cx = 40 + seq.Next() * 560;
        double cy = 120 + seq.Next() * 140;
        double scale = 0.6 + seq.Next() * 0.8;
        for (int puff = 0; puff < 9; ++puff) {
            double px = cx + (seq.Next() - 0.5) * 120 * scale;
            double py = cy + (seq.Next() - 0.5) * 18 * scale;
            double r = (14 + seq.Next() * 22) * scale;
            // The inner point sits 0.3 r above the centre, so the puff is brightest near its top.
            cairo_pattern_t* p = cairo_pattern_create_radial(px, py - r * 0.3, 0, px, py, r);
            cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 0.95, 0.92, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1.0, 0.95, 0.80, 0.78, 0.0);
            // Cairo fixes a pattern to the coordinates in force when it is set. Setting it before
            // the scale keeps the gradient round and in picture coordinates while only the outline
            // is flattened.
            cairo_set_source(cr, p);
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, 1.0, 0.45);
            cairo_arc(cr, 0, 0, r * 1.6, 0, 2 * kPi);
            // The path outlives the restore, so the ellipse can be filled afterwards. It is 1.6 r
            // by 0.72 r in half-axes, but the gradient is already clear at r, so the visible puff
            // is about 2 r wide.
            cairo_restore(cr);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
}

// Must run after PaintClouds, since its opaque fill cuts the clouds off at the horizon. A puff
// centre can lie as low as row 272.6 with a half-height of 36, which would reach row 309.
void PaintSea(cairo_t* cr)
{
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, kHorizon, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sea, 0.0, 0.42, 0.50, 0.62);
    cairo_pattern_add_color_stop_rgb(sea, 0.25, 0.10, 0.30, 0.48);
    cairo_pattern_add_color_stop_rgb(sea, 1.0, 0.02, 0.10, 0.24);
    cairo_set_source(cr, sea);
    cairo_rectangle(cr, 0, kHorizon, kWidth, kHeight - kHorizon);
    cairo_fill(cr);

    // The sun's path on the water.
    cairo_pattern_t* path = cairo_pattern_create_linear(380, 0, 560, 0);
    // The gradient peaks at x 470, straight below the sun, and is clear at 380 and 560. The shape
    // is 340 to 600 wide at the bottom, so its slanted edges vanish there instead of showing as
    // lines.
    cairo_pattern_add_color_stop_rgba(path, 0.0, 1.0, 0.85, 0.55, 0.0);
    cairo_pattern_add_color_stop_rgba(path, 0.5, 1.0, 0.88, 0.60, 0.45);
    cairo_pattern_add_color_stop_rgba(path, 1.0, 1.0, 0.85, 0.55, 0.0);
    cairo_set_source(cr, path);
    cairo_move_to(cr, 455, kHorizon);
    cairo_line_to(cr, 485, kHorizon);
    cairo_line_to(cr, 600, kHeight);
    cairo_line_to(cr, 340, kHeight);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(path);
    cairo_pattern_destroy(sea);

    // Wave crests, thin near the horizon and longer towards the viewer.
    Sequence seq{77u};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 140; ++i) {
        double depth = seq.Next();
        // Squaring the depth crowds the crests towards the horizon: depth 0.5 gives 296 + 0.25 *
        // 184 = row 342, not the middle row 388.
        double y = kHorizon + 4 + depth * depth * (kHeight - kHorizon - 4);
        double x = seq.Next() * kWidth;
        double len = 6 + depth * 40;
        cairo_set_line_width(cr, 0.6 + depth * 1.6);
        cairo_set_source_rgba(cr, 0.85, 0.92, 1.0, 0.20 + depth * 0.25);
        cairo_move_to(cr, x - len / 2, y);
        // Picture rows count downwards, so subtracting from y lifts the middle of the crest.
        cairo_curve_to(cr, x - len / 4, y - 1.5 * depth - 0.5, x + len / 4, y - 1.5 * depth - 0.5, x + len / 2, y);
        cairo_stroke(cr);
    }
}

// A swept-wing fighter seen from above, nose up, centred at the origin.
void AircraftPath(cairo_t* cr)
{
    // Only adds to the current path. The caller sets the transform first and then fills or
    // strokes, which lets the shadow and the aircraft share one outline.
    cairo_move_to(cr, 0, -62);    // nose
    cairo_curve_to(cr, 6, -52, 8, -36, 8, -20);
    cairo_line_to(cr, 58, 8);     // right wing leading edge
    cairo_line_to(cr, 58, 18);
    cairo_line_to(cr, 10, 10);
    cairo_line_to(cr, 9, 34);
    cairo_line_to(cr, 26, 48);    // right tailplane
    cairo_line_to(cr, 26, 55);
    cairo_line_to(cr, 5, 50);
    cairo_line_to(cr, 0, 56);     // tail
    // From here the left side repeats the right in reverse order with x negated. A changed point
    // needs the same change on its mirror, or the aircraft becomes lopsided.
    cairo_line_to(cr, -5, 50);
    cairo_line_to(cr, -26, 55);
    cairo_line_to(cr, -26, 48);
    cairo_line_to(cr, -9, 34);
    cairo_line_to(cr, -10, 10);
    cairo_line_to(cr, -58, 18);
    cairo_line_to(cr, -58, 8);
    cairo_line_to(cr, -8, -20);
    cairo_curve_to(cr, -8, -36, -6, -52, 0, -62);
    cairo_close_path(cr);
}

void PaintAircraft(cairo_t* cr)
{
    // Its shadow on the sea, then the aircraft banking above it.
    cairo_save(cr);
    cairo_translate(cr, 250, 410);
    // Cairo applies the last transform to the points first, so the shape is squashed along its own
    // axes, then turned, then moved. The angle, about 35 degrees clockwise, must match the
    // aircraft's below.
    cairo_rotate(cr, 0.62);
    cairo_scale(cr, 0.9, 0.55);
    AircraftPath(cr);
    cairo_set_source_rgba(cr, 0.0, 0.03, 0.08, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 205, 300);
    cairo_rotate(cr, 0.62);
    cairo_scale(cr, 1.15, 1.15);
    AircraftPath(cr);
    // Created and set under the aircraft's transform, so the shading runs from wing tip to wing
    // tip and turns with it.
    cairo_pattern_t* body = cairo_pattern_create_linear(-58, 0, 58, 0);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 0.10, 0.11, 0.14);
    cairo_pattern_add_color_stop_rgb(body, 0.55, 0.24, 0.26, 0.31);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 0.12, 0.12, 0.16);
    cairo_set_source(cr, body);
    // Keeps the path for the outline stroke below, which then clears it before the canopy is
    // drawn.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.6, 0.7);
    cairo_stroke(cr);
    // Canopy.
    cairo_save(cr);
    cairo_translate(cr, 0, -34);
    // Stretches a circle of radius 3.6 to a half-length of 9.36 along the fuselage. The inner
    // restore returns to the aircraft's own coordinates.
    cairo_scale(cr, 1.0, 2.6);
    cairo_arc(cr, 0, 0, 3.6, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.55, 0.78, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintTitle(cairo_t* cr)
{
    const char* title = "Zephyrix: Skelvane";
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 54);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title, &ext);
    // Centres the inked part, not the text origin. With a width of 500 and a bearing of 4, x is 66
    // and the ink runs from 70 to 570.
    double x = (kWidth - ext.width) / 2 - ext.x_bearing;
    double y = 176;
    cairo_move_to(cr, x + 3, y + 3);
    cairo_set_source_rgba(cr, 0.0, 0.02, 0.12, 0.7);
    cairo_show_text(cr, title);
    // Showing the shadow text moved the current point to its end, so the title needs its own
    // starting point.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, title);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y - 44, 0, y + 6);
    cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.97, 0.82);
    cairo_pattern_add_color_stop_rgb(gold, 0.6, 1.0, 0.78, 0.32);
    cairo_pattern_add_color_stop_rgb(gold, 1.0, 0.78, 0.45, 0.12);
    cairo_set_source(cr, gold);
    // Filling before stroking lets the dark outline lie over the gold edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.25, 0.12, 0.02);
    cairo_stroke(cr);

    const char* sub = "Loading...";
    // The font must be chosen before measuring, because the extents depend on it. ext is
    // overwritten here, when the title no longer needs it.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 18);
    cairo_text_extents(cr, sub, &ext);
    cairo_move_to(cr, (kWidth - ext.width) / 2 - ext.x_bearing, 212);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
    cairo_show_text(cr, sub);
}

// One tile as a TGA file image: 24 bits, blue-green-red, bottom row first.
std::vector<std::uint8_t> EncodeTile(const Tile& tile, const unsigned char* pixels, int stride)
{
    std::vector<std::uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Sizes are stored low byte first: 256 becomes 0 then 1. With the 12 bytes above and the two
    // below, the header is 18 bytes.
    out.push_back(static_cast<std::uint8_t>(tile.width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(tile.width >> 8));
    out.push_back(static_cast<std::uint8_t>(kTileHeight & 0xFF));
    out.push_back(static_cast<std::uint8_t>(kTileHeight >> 8));
    out.push_back(24);
    out.push_back(0);
    for (int fileRow = 0; fileRow < kTileHeight; ++fileRow) {
        // For a lower tile, file row 0 is texture row 255, held to row 223, which is picture row
        // 479. File row 32 is the first to reach 223 unclamped, and file row 255 gives picture row
        // 256.
        int textureRow = kTileHeight - 1 - fileRow;
        int row = textureRow < tile.rows ? textureRow : tile.rows - 1;
        // stride is in bytes and comes from Cairo, which may pad rows, so it must not be replaced
        // by kWidth * 4.
        const unsigned char* src = pixels + static_cast<std::size_t>(tile.firstRow + row) * stride;
        for (int col = 0; col < tile.width; ++col) {
            // Cairo's RGB24 keeps each pixel as a native 32-bit 0x00RRGGBB.
            std::uint32_t v;
            std::memcpy(&v, src + static_cast<std::size_t>(tile.x + col) * 4, 4);
            // Shifting the loaded value, rather than copying bytes, gives blue, green, red on
            // either byte order.
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
            out.push_back(static_cast<std::uint8_t>((v >> 16) & 0xFF));
        }
    }
    return out;
}

} // namespace

bool GenerateSplash(const std::string& gameFolder)
{
    std::filesystem::path folder = std::filesystem::path(gameFolder) / "zephyrix";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "zgen: cannot create %s\n", folder.c_str());
        return false;
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // The order is back to front, and each painter covers what lies under it.
    PaintSky(cr);
    PaintClouds(cr);
    PaintSea(cr);
    PaintAircraft(cr);
    PaintTitle(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // landed.
    cairo_surface_flush(surface);

    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // A surface that could not be created yields null here, and drawing on it did nothing, so this
    // one test covers that failure.
    bool ok = pixels != nullptr;
    for (const Tile& tile : kTiles) {
        // Leaves the loop rather than the function, so the surface is still destroyed. Tiles
        // written before a failure stay on disk.
        if (!ok)
            break;
        ok = WriteFileAtomically((folder / tile.name).string(), EncodeTile(tile, pixels, stride));
    }
    // pixels points into the surface, so it can go only after the last tile is encoded.
    cairo_surface_destroy(surface);
    return ok;
}
