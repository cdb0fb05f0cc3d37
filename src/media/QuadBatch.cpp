#include "media/QuadBatch.h"

#include "media/PixelCount.h"
#include "media/RenderBackEnd.h"
#include "platform/PendingDraws.h"

#include <algorithm>
#include <cstddef>

QuadBatch::QuadBatch(PixelCount& count, RenderBackEnd& backEnd)
    : m_pixels(&count),
      m_backEnd(&backEnd),
      m_draws(backEnd.Draws()),
      m_positions(std::make_unique<float[]>(kMaxQuads * 8)),
      m_texCoords(std::make_unique<float[]>(kMaxQuads * 8)),
      m_colours(std::make_unique<float[]>(kMaxQuads * 16))
{
}

QuadBatch::~QuadBatch()
{
    if (m_installed && PendingDraws::Context() == this)
        PendingDraws::SetFlusher(nullptr, nullptr);
}

void QuadBatch::FlushPending(void* batch)
{
    static_cast<QuadBatch*>(batch)->SyncAndForget();
}

void QuadBatch::TakeOver()
{
    if (m_installed && PendingDraws::Context() == this)
        return;
    // Another batch in this context (a test's beside the game's) sends its
    // quads and forgets what it knew of the GL's state before this one
    // draws or sets any.
    PendingDraws::Flush();
    PendingDraws::SetFlusher(&QuadBatch::FlushPending, this);
    m_installed = true;
}

bool QuadBatch::AnotherIsInstalled() const
{
    return PendingDraws::Context() != nullptr && PendingDraws::Context() != this;
}

void QuadBatch::SetBackEnd(RenderBackEnd& backEnd)
{
    Submit();
    m_backEnd = &backEnd;
    m_draws = backEnd.Draws();
    m_currentDirty = true;
}

bool QuadBatch::SameForQuads(const State& a, const State& b)
{
    // What a disabled stage holds does not change a pixel.
    if (a.blending != b.blending || a.texturing != b.texturing)
        return false;
    if (a.blending && (a.blendSource != b.blendSource || a.blendDestination != b.blendDestination))
        return false;
    if (a.texturing && (a.texture != b.texture || a.textureMode != b.textureMode))
        return false;
    return true;
}

void QuadBatch::SetBlending(bool on)
{
    m_want.blending = on;
}

void QuadBatch::SetBlendFunction(unsigned int source, unsigned int destination)
{
    m_want.blendSource = source;
    m_want.blendDestination = destination;
}

void QuadBatch::SetTexturing(bool on)
{
    m_want.texturing = on;
}

void QuadBatch::BindTexture(unsigned int texture)
{
    m_want.texture = texture;
}

void QuadBatch::SetTextureMode(int mode)
{
    m_want.textureMode = mode;
}

void QuadBatch::SetColour(float r, float g, float b, float a)
{
    m_colour[0] = r;
    m_colour[1] = g;
    m_colour[2] = b;
    m_colour[3] = a;
    m_currentDirty = true;
}

void QuadBatch::GetColour(float rgba[4]) const
{
    for (int i = 0; i < 4; ++i)
        rgba[i] = m_colour[i];
}

void QuadBatch::WriteQuad(float* p, float* st, float* c, const double x[4], const double y[4], const double* s,
                          const double* t, const float (*colours)[4])
{
    for (int i = 0; i < 4; ++i) {
        // The same conversions glVertex2d, glTexCoord2d and glColor make.
        p[2 * i] = static_cast<float>(x[i]);
        p[2 * i + 1] = static_cast<float>(y[i]);
        if (s && t) {
            m_texCoord[0] = static_cast<float>(s[i]);
            m_texCoord[1] = static_cast<float>(t[i]);
        }
        st[2 * i] = m_texCoord[0];
        st[2 * i + 1] = m_texCoord[1];
        if (colours)
            for (int k = 0; k < 4; ++k)
                m_colour[k] = colours[i][k];
        for (int k = 0; k < 4; ++k)
            c[4 * i + k] = m_colour[k];
    }
    m_currentDirty = true;
}

bool QuadBatch::AddsInAnyOrder(const State& state)
{
    constexpr unsigned int kOne = 1;         // GL_ONE
    constexpr unsigned int kSrcAlpha = 0x0302; // GL_SRC_ALPHA
    return state.blending && state.blendDestination == kOne &&
           (state.blendSource == kOne || state.blendSource == kSrcAlpha);
}

void QuadBatch::AddQuad(const double x[4], const double y[4], const double* s, const double* t,
                        const float (*colours)[4])
{
    if (!m_draws) {
        // Nothing is built; the current colour and texture coordinate are
        // left as the quad would leave them.
        if (s && t) {
            m_texCoord[0] = static_cast<float>(s[3]);
            m_texCoord[1] = static_cast<float>(t[3]);
        }
        if (colours)
            for (int k = 0; k < 4; ++k)
                m_colour[k] = colours[3][k];
        return;
    }
    TakeOver();
    if (AddsInAnyOrder(m_want) && !m_submitEachQuad) {
        // The quads before it go first; it waits with the others that add.
        SendRun();
        int state = 0;
        while (state < m_addedStateCount && !SameForQuads(m_addedStates[state], m_want))
            ++state;
        if (m_addedCount == kMaxQuads || state == kMaxAddedStates) {
            SendAdded();
            state = 0;
        }
        if (!m_addedPositions) {
            m_addedPositions = std::make_unique<float[]>(kMaxQuads * 8);
            m_addedTexCoords = std::make_unique<float[]>(kMaxQuads * 8);
            m_addedColours = std::make_unique<float[]>(kMaxQuads * 16);
            m_addedState = std::make_unique<std::uint8_t[]>(kMaxQuads);
        }
        if (state == m_addedStateCount)
            m_addedStates[m_addedStateCount++] = m_want;
        const std::size_t at = static_cast<std::size_t>(m_addedCount++);
        m_addedState[at] = static_cast<std::uint8_t>(state);
        WriteQuad(&m_addedPositions[at * 8], &m_addedTexCoords[at * 8], &m_addedColours[at * 16], x, y, s, t,
                  colours);
        return;
    }
    SendAdded();
    // A quad wanting other state than the waiting ones ends their run.
    if (m_count == kMaxQuads || (m_count > 0 && !SameForQuads(m_want, m_run)))
        SendRun();
    if (m_count == 0)
        m_run = m_want;
    const std::size_t at = static_cast<std::size_t>(m_count);
    WriteQuad(&m_positions[at * 8], &m_texCoords[at * 8], &m_colours[at * 16], x, y, s, t, colours);
    ++m_count;
    if (m_submitEachQuad)
        SendRun();
}

void QuadBatch::SendAdded()
{
    if (m_addedCount == 0)
        return;
    SendRun();
    // Each state's quads in the order they came, the states in the order
    // their first quad came.
    for (int state = 0; state < m_addedStateCount; ++state) {
        m_run = m_addedStates[state];
        for (int q = 0; q < m_addedCount; ++q) {
            if (m_addedState[static_cast<std::size_t>(q)] != state)
                continue;
            if (m_count == kMaxQuads)
                SendRun();
            const std::size_t from = static_cast<std::size_t>(q);
            const std::size_t to = static_cast<std::size_t>(m_count++);
            std::copy_n(&m_addedPositions[from * 8], 8, &m_positions[to * 8]);
            std::copy_n(&m_addedTexCoords[from * 8], 8, &m_texCoords[to * 8]);
            std::copy_n(&m_addedColours[from * 16], 16, &m_colours[to * 16]);
        }
        SendRun();
    }
    m_addedCount = 0;
    m_addedStateCount = 0;
}

void QuadBatch::Submit()
{
    SendAdded();
    SendRun();
}

void QuadBatch::SendRun()
{
    if (m_count == 0)
        return;
    const int total = m_count;
    const int kept = m_backEnd->SendRun(m_run, m_positions.get(), m_texCoords.get(), m_colours.get(), total);
    // The current colour and texture coordinate are no longer ours once a
    // run was drawn.
    if (kept > 0)
        m_currentDirty = true;
    ++m_runsSubmitted;
    if (kept > 0 && m_pixels->IsCounting())
        m_pixels->AddRun();
    m_quadsCulled += static_cast<std::uint64_t>(total - kept);
    m_count = 0;
}

void QuadBatch::Sync()
{
    if (m_draws && AnotherIsInstalled())
        TakeOver();
    Submit();
    m_backEnd->SetState(m_want, m_colour, m_texCoord, m_currentDirty);
    m_currentDirty = false;
}

void QuadBatch::SyncAndForget()
{
    Sync();
    m_backEnd->ForgetState();
    m_currentDirty = true;
}

void QuadBatch::ForgetBinding()
{
    if (m_draws && AnotherIsInstalled())
        TakeOver();
    Submit();
    m_backEnd->ForgetBinding();
}
