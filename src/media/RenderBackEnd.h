#pragma once
// Where the renderer's draws go: the GL (GlRenderBackEnd), a record of them
// for tests (RecordingRenderBackEnd), or nowhere (NullRenderBackEnd). The
// quad batch (QuadBatch) hands a back-end its runs and the state it wants;
// the 2D calls (Draw2D) and the picture copy (PictureImage) the rest.
#include "media/Draw2D.h"
#include "media/QuadBatch.h"

#include <cstdint>

class PixelCount;
class SpriteImage;

class RenderBackEnd {
public:
    RenderBackEnd() = default;
    RenderBackEnd(const RenderBackEnd&) = delete;
    RenderBackEnd& operator=(const RenderBackEnd&) = delete;
    virtual ~RenderBackEnd() = default;

    // False for a back-end that draws nothing: the renderer then builds no
    // quads, and the game may leave out what only draws.
    virtual bool Draws() const { return true; }

    // Sends count quads (8 positions, 8 texture coordinates and 16 colours
    // each) in the state; may leave out quads that cover nothing, moving the
    // kept ones to the front of the arrays. Gives the quads sent.
    virtual int SendRun(const QuadBatch::State& state, float* positions, float* texCoords, float* colours,
                        int count) = 0;
    // The state, and when current is set the current colour and texture
    // coordinate, set for drawing outside the batch.
    virtual void SetState(const QuadBatch::State& state, const float colour[4], const float texCoord[2],
                          bool current) = 0;
    // Nothing is assumed of the GL's state from now on (the end of a frame).
    virtual void ForgetState() = 0;
    // The texture binding changed outside the batch (an upload).
    virtual void ForgetBinding() = 0;

    virtual void SetScissoring(bool on) = 0;
    virtual void SetScissorBox(int x, int y, int width, int height) = 0;
    virtual void Clear(float r, float g, float b, float a) = 0;
    virtual void SetProjection(double width, double height) = 0;
    virtual void DrawLineLoop(const Draw2D::Point* points, int count, float width) = 0;
    virtual void Flush() = 0;
    virtual void Finish() = 0;

    // A picture's pixels copied with their lower left at (x, y), zoomed;
    // textured tells whether texturing is on, which the copy must not use.
    // The copy's window rectangle goes to the count when it counts.
    struct PixelCopy {
        double x = 0.0, y = 0.0;
        int width = 0, height = 0;
        unsigned int format = 0;
        const std::uint8_t* pixels = nullptr;
        float zoomX = 1.0f, zoomY = 1.0f;
        bool blended = false;  // for the count
        bool textured = false;
    };
    virtual void DrawPixels(const PixelCopy& copy, PixelCount& count) = 0;

    // Whether the back-end is told of every sprite quad (NoteSprite); asked
    // once, when the back-end is set.
    virtual bool NotesSprites() const { return false; }
    // A sprite drew one quad of a frame centred at (x, y), turned by angle.
    virtual void NoteSprite(const SpriteImage& image, std::uint16_t frame, double x, double y, double angle)
    {
        (void)image;
        (void)frame;
        (void)x;
        (void)y;
        (void)angle;
    }
};
