#pragma once
// Records every sprite quad drawn while it lives (image, frame, centre,
// angle), through the sprite image's draw observer; the observer is removed
// again when the recorder goes. Only images that really draw (loaded, with a
// texture) are seen.
#include "media/SpriteImage.h"

#include <cstdint>
#include <vector>

class SpriteDrawRecorder {
public:
    struct Draw {
        const SpriteImage* image = nullptr;
        std::uint16_t frame = 0;
        double x = 0.0;
        double y = 0.0;
        double angle = 0.0;
    };

    SpriteDrawRecorder()
    {
        SpriteImage::DrawObserver observer;
        observer.onDraw = &SpriteDrawRecorder::Record;
        observer.context = this;
        SpriteImage::SetDrawObserver(observer);
    }
    ~SpriteDrawRecorder() { SpriteImage::SetDrawObserver(SpriteImage::DrawObserver{}); }
    SpriteDrawRecorder(const SpriteDrawRecorder&) = delete;
    SpriteDrawRecorder& operator=(const SpriteDrawRecorder&) = delete;

    const std::vector<Draw>& Draws() const { return m_draws; }
    // The draws since the last call, then a fresh start.
    std::vector<Draw> Take()
    {
        std::vector<Draw> taken;
        taken.swap(m_draws);
        return taken;
    }

private:
    static void Record(void* context, const SpriteImage& image, std::uint16_t frame, double x, double y,
                       double angle)
    {
        static_cast<SpriteDrawRecorder*>(context)->m_draws.push_back({&image, frame, x, y, angle});
    }

    std::vector<Draw> m_draws;
};
