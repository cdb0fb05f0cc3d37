#pragma once
// Records every run the quad batch sends while it lives, with copies of its
// arrays, through the batch's submit observer; the observer is removed again
// when the recorder goes.
#include "media/QuadBatch.h"

#include <utility>
#include <vector>

class QuadRunRecorder {
public:
    struct Recorded {
        QuadBatch::State state;
        int quads = 0;
        int culled = 0;
        std::vector<float> positions, texCoords, colours;
    };

    QuadRunRecorder()
    {
        QuadBatch::SubmitObserver observer;
        observer.onSubmit = &QuadRunRecorder::Record;
        observer.context = this;
        QuadBatch::SetSubmitObserver(observer);
    }
    ~QuadRunRecorder() { QuadBatch::SetSubmitObserver(QuadBatch::SubmitObserver{}); }
    QuadRunRecorder(const QuadRunRecorder&) = delete;
    QuadRunRecorder& operator=(const QuadRunRecorder&) = delete;

    std::vector<Recorded> runs;

    // The quads sent, in order, as one stream of each array.
    Recorded Joined() const
    {
        Recorded all;
        for (const Recorded& r : runs) {
            all.quads += r.quads;
            all.culled += r.culled;
            all.positions.insert(all.positions.end(), r.positions.begin(), r.positions.end());
            all.texCoords.insert(all.texCoords.end(), r.texCoords.begin(), r.texCoords.end());
            all.colours.insert(all.colours.end(), r.colours.begin(), r.colours.end());
        }
        return all;
    }

private:
    static void Record(void* context, const QuadBatch::Run& run)
    {
        Recorded r;
        r.state = run.state;
        r.quads = run.quads;
        r.culled = run.culled;
        r.positions.assign(run.positions, run.positions + run.quads * 8);
        r.texCoords.assign(run.texCoords, run.texCoords + run.quads * 8);
        r.colours.assign(run.colours, run.colours + run.quads * 16);
        static_cast<QuadRunRecorder*>(context)->runs.push_back(std::move(r));
    }
};
