#pragma once
// While it lives, a renderer draws nothing (its back-end is a null one): for
// runs that only follow the world. The renderer's back-end is put back when
// it goes.
#include "media/NullRenderBackEnd.h"
#include "media/Renderer.h"

class NoDrawing {
public:
    explicit NoDrawing(Renderer& renderer) : m_renderer(renderer), m_previous(&renderer.BackEnd())
    {
        renderer.SetBackEnd(&m_nothing);
    }
    ~NoDrawing() { m_renderer.SetBackEnd(m_previous); }
    NoDrawing(const NoDrawing&) = delete;
    NoDrawing& operator=(const NoDrawing&) = delete;

private:
    Renderer& m_renderer;
    RenderBackEnd* m_previous;
    NullRenderBackEnd m_nothing;
};
