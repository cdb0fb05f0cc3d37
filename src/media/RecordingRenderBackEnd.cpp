/*
 * Copies runs and sprite draws into vectors and forwards calls to m_passOn when there is one.
 * Draws is not overridden and so stays true, which makes QuadBatch build its quads even when
 * nothing lies behind the recorder. Calls other than SendRun and NoteSprite are forwarded without
 * being recorded.
 */
#include "media/RecordingRenderBackEnd.h"

#include <utility>

RecordingRenderBackEnd::Run RecordingRenderBackEnd::Joined() const
{
    // The state keeps its defaults, since the joined runs may differ in it. Runs of 3 and 2 quads
    // give 5 quads, 40 positions and 80 colours.
    Run all;
    for (const Run& r : runs) {
        all.quads += r.quads;
        all.culled += r.culled;
        all.positions.insert(all.positions.end(), r.positions.begin(), r.positions.end());
        all.texCoords.insert(all.texCoords.end(), r.texCoords.begin(), r.texCoords.end());
        all.colours.insert(all.colours.end(), r.colours.begin(), r.colours.end());
    }
    return all;
}

std::vector<RecordingRenderBackEnd::SpriteDraw> RecordingRenderBackEnd::TakeSprites()
{
    std::vector<SpriteDraw> taken;
    // The swap leaves sprites empty and copies no elements.
    taken.swap(sprites);
    return taken;
}

int RecordingRenderBackEnd::SendRun(const QuadBatch::State& state, float* positions, float* texCoords,
                                    float* colours, int count)
{
    // Passed on before recording, because the back-end moves the quads it keeps to the front of
    // the arrays. The first kept quads are then exactly those sent: 3 kept of 5 records 24
    // positions, 48 colours and 2 culled.
    const int kept = m_passOn ? m_passOn->SendRun(state, positions, texCoords, colours, count) : count;
    if (!recordRuns)
        return kept;
    Run r;
    r.state = state;
    r.quads = kept;
    r.culled = count - kept;
    r.positions.assign(positions, positions + kept * 8);
    r.texCoords.assign(texCoords, texCoords + kept * 8);
    r.colours.assign(colours, colours + kept * 16);
    // A run with no quad kept is still recorded, with empty arrays.
    runs.push_back(std::move(r));
    return kept;
}

void RecordingRenderBackEnd::SetState(const QuadBatch::State& state, const float colour[4],
                                      const float texCoord[2], bool current)
{
    if (m_passOn)
        m_passOn->SetState(state, colour, texCoord, current);
}

void RecordingRenderBackEnd::ForgetState()
{
    if (m_passOn)
        m_passOn->ForgetState();
}

void RecordingRenderBackEnd::ForgetBinding()
{
    if (m_passOn)
        m_passOn->ForgetBinding();
}

void RecordingRenderBackEnd::SetScissoring(bool on)
{
    if (m_passOn)
        m_passOn->SetScissoring(on);
}

void RecordingRenderBackEnd::SetScissorBox(int x, int y, int width, int height)
{
    if (m_passOn)
        m_passOn->SetScissorBox(x, y, width, height);
}

void RecordingRenderBackEnd::Clear(float r, float g, float b, float a)
{
    if (m_passOn)
        m_passOn->Clear(r, g, b, a);
}

void RecordingRenderBackEnd::SetProjection(double width, double height)
{
    if (m_passOn)
        m_passOn->SetProjection(width, height);
}

void RecordingRenderBackEnd::DrawLineLoop(const Draw2D::Point* points, int count, float width)
{
    if (m_passOn)
        m_passOn->DrawLineLoop(points, count, width);
}

void RecordingRenderBackEnd::Flush()
{
    if (m_passOn)
        m_passOn->Flush();
}

void RecordingRenderBackEnd::Finish()
{
    if (m_passOn)
        m_passOn->Finish();
}

void RecordingRenderBackEnd::DrawPixels(const PixelCopy& copy, PixelCount& count)
{
    if (m_passOn)
        m_passOn->DrawPixels(copy, count);
}

void RecordingRenderBackEnd::NoteSprite(const SpriteImage& image, std::uint16_t frame, double x, double y,
                                        double angle)
{
    // Checked at each call, so recording can be switched at any time although NotesSprites is
    // asked only once. The address of the image is stored, so the image must outlive the record's
    // use.
    if (recordSprites)
        sprites.push_back({&image, frame, x, y, angle});
    if (m_passOn)
        m_passOn->NoteSprite(image, frame, x, y, angle);
}
