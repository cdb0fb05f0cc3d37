#pragma once
// Records every run a renderer sends while the recorder lives, with copies of
// its arrays: a recording back-end put in front of the renderer's own, which
// still draws; the renderer's back-end is put back when the recorder goes.
#include "media/RecordingRenderBackEnd.h"
#include "media/Renderer.h"

#include <vector>

class QuadRunRecorder {
public:
    using Recorded = RecordingRenderBackEnd::Run;

    explicit QuadRunRecorder(Renderer& renderer)
        : m_renderer(renderer), m_previous(&renderer.BackEnd()), m_recording(m_previous), runs(m_recording.runs)
    {
        m_recording.recordSprites = false;
        renderer.SetBackEnd(&m_recording);
    }
    ~QuadRunRecorder() { m_renderer.SetBackEnd(m_previous); }
    QuadRunRecorder(const QuadRunRecorder&) = delete;
    QuadRunRecorder& operator=(const QuadRunRecorder&) = delete;

private:
    Renderer& m_renderer;
    RenderBackEnd* m_previous;
    RecordingRenderBackEnd m_recording;

public:
    std::vector<Recorded>& runs;

    // The quads sent, in order, as one stream of each array.
    Recorded Joined() const { return m_recording.Joined(); }
};
