/*
 * Collects quads in waiting arrays, sorts them into runs of equal state and hands the runs to the
 * back-end. AddQuad asks RunToJoin for a run, writes the corners and links the quad into that
 * run's chain; SendWaiting later walks the chains and empties the lists. The state setters touch
 * only m_want, which is copied when a run starts. Batches share one PendingDraws slot, so a batch
 * must take it over before it draws, which flushes the batch that held it.
 */
#include "media/QuadBatch.h"

#include "media/PixelCount.h"
#include "media/RenderBackEnd.h"
#include "platform/PendingDraws.h"

#include <algorithm>
#include <cstddef>

// A quad has four corners, hence 8 floats for positions, 8 for texture coordinates and 16 for
// colours. The waiting arrays are left to the first AddQuad that builds a quad.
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
    // PendingDraws must not keep a pointer to a destroyed batch, but a registration made since by
    // another batch has to stay.
    if (m_installed && PendingDraws::Context() == this)
        PendingDraws::SetFlusher(nullptr, nullptr);
}

void QuadBatch::FlushPending(void* batch)
{
    // The pointer is the one TakeOver registered along with this function.
    static_cast<QuadBatch*>(batch)->SyncAndForget();
}

void QuadBatch::TakeOver()
{
    // m_installed stays true after another batch takes the slot, so the context has to be compared
    // as well.
    if (m_installed && PendingDraws::Context() == this)
        return;
    // Another batch in this context (a test's beside the game's) sends its
    // quads and forgets what it knew of the GL's state before this one
    // draws or sets any.
    PendingDraws::Flush();
    // Registered after the flush, which is meant for the batch that held the slot before.
    PendingDraws::SetFlusher(&QuadBatch::FlushPending, this);
    m_installed = true;
}

bool QuadBatch::AnotherIsInstalled() const
{
    return PendingDraws::Context() != nullptr && PendingDraws::Context() != this;
}

void QuadBatch::SetBackEnd(RenderBackEnd& backEnd)
{
    // Must come before m_backEnd changes, or the waiting quads would go to the new back-end.
    Submit();
    m_backEnd = &backEnd;
    m_draws = backEnd.Draws();
    // The new back-end has not been given our current colour and texture coordinate yet.
    m_currentDirty = true;
}

bool QuadBatch::SameForQuads(const State& a, const State& b)
{
    // What a disabled stage holds does not change a pixel.
    if (a.blending != b.blending || a.texturing != b.texturing)
        return false;
    // With blending off in both states, different blend functions still count as the same.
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
    // Each corner passes through m_texCoord and m_colour, so the fourth corner's values remain as
    // the current ones. Where an array is absent, all four corners repeat the current value; s and
    // t count only as a pair.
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
    constexpr unsigned int kOne = 1;           // GL_ONE
    constexpr unsigned int kSrcAlpha = 0x0302; // GL_SRC_ALPHA
    // With GL_ONE as destination factor, what lies below is kept whole, and these source factors
    // depend on the quad alone. The result is a plain sum, which has no order.
    return state.blending && state.blendDestination == kOne &&
           (state.blendSource == kOne || state.blendSource == kSrcAlpha);
}

int QuadBatch::RunToJoin(const Box& box) const
{
    // The last run of the state: an earlier one would have the same quads
    // and more to pass.
    int run = m_runCount - 1;
    while (run >= 0 && !SameForQuads(m_runState[run], m_want))
        --run;
    // Joining the newest run passes no quads, so no boxes need checking.
    if (run < 0 || run == m_runCount - 1)
        return run;
    const bool adds = AddsInAnyOrder(m_want);
    // Boxes meeting within this much are taken to overlap: the corners
    // reach the window through the GL's own rounding.
    constexpr float kMargin = 0.01f;
    int passed = 0;
    // Quads before this index came when only runs up to the chosen one existed, so they go out no
    // later than it. With A, B, A waiting as runs 0, 1, 0, a new A starts at index 1, passes B and
    // skips the second A.
    for (int q = m_runStart[run + 1]; q < m_waiting; ++q) {
        const int other = m_waitRun[static_cast<std::size_t>(q)];
        if (other <= run)
            continue;
        // The 64th quad passed is still allowed; the 65th makes the new quad start its own run.
        if (++passed > kMostPassed)
            return -1;
        if (adds && AddsInAnyOrder(m_runState[other]))
            continue;
        const Box& b = m_waitBox[static_cast<std::size_t>(q)];
        // Boxes overlap only if they meet on both axes. A right edge at 10 and a left edge at
        // 10.005 meet within the margin; 10.02 does not.
        if (box.left <= b.right + kMargin && b.left <= box.right + kMargin && box.bottom <= b.top + kMargin &&
            b.bottom <= box.top + kMargin)
            return -1;
    }
    return run;
}

void QuadBatch::AddQuad(const double x[4], const double y[4], const double* s, const double* t,
                        const float (*colours)[4])
{
    if (!m_draws) {
        // Nothing is built; the current colour and texture coordinate are
        // left as the quad would leave them.
        if (s && t) {
            // Index 3 is the last corner, the same one WriteQuad ends on.
            m_texCoord[0] = static_cast<float>(s[3]);
            m_texCoord[1] = static_cast<float>(t[3]);
        }
        if (colours)
            for (int k = 0; k < 4; ++k)
                m_colour[k] = colours[3][k];
        return;
    }
    TakeOver();
    if (!m_waitPositions) {
        m_waitPositions = std::make_unique<float[]>(kMaxQuads * 8);
        m_waitTexCoords = std::make_unique<float[]>(kMaxQuads * 8);
        m_waitColours = std::make_unique<float[]>(kMaxQuads * 16);
        m_waitBox = std::make_unique<Box[]>(kMaxQuads);
        m_waitNext = std::make_unique<std::int16_t[]>(kMaxQuads);
        m_waitRun = std::make_unique<std::uint8_t[]>(kMaxQuads);
    }
    // Emptied before the new quad is placed, so its index stays below 1024 and fits the arrays and
    // the 16-bit chain links.
    if (m_waiting == kMaxQuads)
        SendWaiting();
    Box box{static_cast<float>(x[0]), static_cast<float>(y[0]), static_cast<float>(x[0]), static_cast<float>(y[0])};
    for (int i = 1; i < 4; ++i) {
        box.left = std::min(box.left, static_cast<float>(x[i]));
        box.right = std::max(box.right, static_cast<float>(x[i]));
        box.bottom = std::min(box.bottom, static_cast<float>(y[i]));
        box.top = std::max(box.top, static_cast<float>(y[i]));
    }
    int run = RunToJoin(box);
    // All 16 runs are taken and none can be joined. Sending them resets m_runCount, so the quad
    // starts run 0.
    if (run < 0 && m_runCount == kMaxRuns)
        SendWaiting();
    if (run < 0) {
        run = m_runCount++;
        m_runState[run] = m_want;
        // -1 marks an empty chain here and the end of a chain in m_waitNext.
        m_runFirst[run] = -1;
        m_runStart[run] = m_waiting;
    }
    const int q = m_waiting++;
    const std::size_t at = static_cast<std::size_t>(q);
    WriteQuad(&m_waitPositions[at * 8], &m_waitTexCoords[at * 8], &m_waitColours[at * 16], x, y, s, t, colours);
    m_waitBox[at] = box;
    m_waitRun[at] = static_cast<std::uint8_t>(run);
    m_waitNext[at] = -1;
    // The first quad becomes the head of the chain; a later one is linked behind the run's last,
    // which keeps their order.
    if (m_runFirst[run] < 0)
        m_runFirst[run] = q;
    else
        m_waitNext[static_cast<std::size_t>(m_runLast[run])] = static_cast<std::int16_t>(q);
    m_runLast[run] = q;
    if (m_submitEachQuad)
        SendWaiting();
}

void QuadBatch::SendWaiting()
{
    if (m_runCount == 1) {
        // One run: its quads already lie in their order.
        m_run = m_runState[0];
        // Sent straight from the waiting arrays, without the copy that several runs need. The
        // back-end may rearrange them, as they are not read again.
        SendRun(m_waitPositions.get(), m_waitTexCoords.get(), m_waitColours.get(), m_waiting);
    }
    for (int run = 0; run < m_runCount && m_runCount > 1; ++run) {
        m_run = m_runState[run];
        // Quads 0, 1, 2 in runs 0, 1, 0 go out as 0 and 2, then 1.
        for (int q = m_runFirst[run]; q >= 0; q = m_waitNext[static_cast<std::size_t>(q)]) {
            if (m_count == kMaxQuads)
                SendGathered();
            const std::size_t from = static_cast<std::size_t>(q);
            const std::size_t to = static_cast<std::size_t>(m_count++);
            std::copy_n(&m_waitPositions[from * 8], 8, &m_positions[to * 8]);
            std::copy_n(&m_waitTexCoords[from * 8], 8, &m_texCoords[to * 8]);
            std::copy_n(&m_waitColours[from * 16], 16, &m_colours[to * 16]);
        }
        // Sent before the next run replaces m_run, so a batch of gathered quads has a single
        // state.
        SendGathered();
    }
    m_waiting = 0;
    m_runCount = 0;
}

void QuadBatch::Submit()
{
    SendWaiting();
}

void QuadBatch::SendGathered()
{
    SendRun(m_positions.get(), m_texCoords.get(), m_colours.get(), m_count);
    m_count = 0;
}

void QuadBatch::SendRun(float* positions, float* texCoords, float* colours, int count)
{
    // An empty run must not reach the back-end or raise the run count.
    if (count == 0)
        return;
    const int kept = m_backEnd->SendRun(m_run, positions, texCoords, colours, count);
    // The current colour and texture coordinate are no longer ours once a
    // run was drawn.
    if (kept > 0)
        m_currentDirty = true;
    // Counts a run even if all its quads were left out, while the pixel count hears only of runs
    // that drew. With 5 quads given and 3 kept, m_quadsCulled grows by 2.
    ++m_runsSubmitted;
    if (kept > 0 && m_pixels->IsCounting())
        m_pixels->AddRun();
    m_quadsCulled += static_cast<std::uint64_t>(count - kept);
}

void QuadBatch::Sync()
{
    if (m_draws && AnotherIsInstalled())
        TakeOver();
    Submit();
    // Follows Submit because sending runs may set other states; the wanted one has to be set last.
    m_backEnd->SetState(m_want, m_colour, m_texCoord, m_currentDirty);
    m_currentDirty = false;
}

void QuadBatch::SyncAndForget()
{
    Sync();
    m_backEnd->ForgetState();
    // Sync has just cleared the flag, so it is raised again for the next one to pass the colour
    // and texture coordinate on.
    m_currentDirty = true;
}

void QuadBatch::ForgetBinding()
{
    if (m_draws && AnotherIsInstalled())
        TakeOver();
    Submit();
    m_backEnd->ForgetBinding();
}
