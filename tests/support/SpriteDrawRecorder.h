#pragma once
// Records every sprite quad a renderer draws while the recorder lives (image,
// frame, centre, angle): a recording back-end put in front of the renderer's
// own, which still draws; the renderer's back-end is put back when the
// recorder goes. Only images that really draw (loaded, with a texture) are
// seen.
#include "media/RecordingRenderBackEnd.h"
#include "media/Renderer.h"

#include <vector>

class SpriteDrawRecorder {
public:
    using Draw = RecordingRenderBackEnd::SpriteDraw;

    explicit SpriteDrawRecorder(Renderer& renderer)
        : m_renderer(renderer), m_previous(&renderer.BackEnd()), m_recording(m_previous)
    {
        m_recording.recordRuns = false;
        renderer.SetBackEnd(&m_recording);
    }
    ~SpriteDrawRecorder() { m_renderer.SetBackEnd(m_previous); }
    SpriteDrawRecorder(const SpriteDrawRecorder&) = delete;
    SpriteDrawRecorder& operator=(const SpriteDrawRecorder&) = delete;

    const std::vector<Draw>& Draws() const { return m_recording.sprites; }
    // The draws since the last call, then a fresh start.
    std::vector<Draw> Take() { return m_recording.TakeSprites(); }

private:
    Renderer& m_renderer;
    RenderBackEnd* m_previous;
    RecordingRenderBackEnd m_recording;
};
