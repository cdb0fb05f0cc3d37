/*
 * Switches the batch's back-end, null meaning m_gl, and refreshes m_notesSprites.
 */
#include "media/Renderer.h"

void Renderer::SetBackEnd(RenderBackEnd* backEnd)
{
    m_batch.SetBackEnd(backEnd ? *backEnd : m_gl);
    m_notesSprites = m_batch.BackEnd().NotesSprites();
}
