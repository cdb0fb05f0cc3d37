#pragma once
// The co-pilot as a world without the head-up display hears it: the lines
// the combat asks for (SpeechRequests), one at a time. A line is taken when
// its type is one of the 22 and no line taken before is still queued or
// being spoken (a line lasts kLineSeconds after its delay on the world's
// clock); every request is kept in order, taken or not, so two worlds can be
// held to the same requests.
#include "game/WorldHash.h"
#include "platform/VideoTimer.h"
#include "world/SpeechRequests.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace worldtest {

class CoPilotStandIn {
public:
    static constexpr int kSpeechTypeCount = 22;
    static constexpr double kLineSeconds = 2.0;

    struct Request {
        int type;
        double delay;
        bool taken;
    };

    explicit CoPilotStandIn(const VideoTimer& timer) : m_timer(timer) {}
    CoPilotStandIn(const CoPilotStandIn&) = delete;
    CoPilotStandIn& operator=(const CoPilotStandIn&) = delete;

    // What the world is handed.
    SpeechRequests Requests() { return SpeechRequests{this, &SayTo}; }

    bool Say(int type, double delay)
    {
        const double now = m_timer.GetCurrentTime();
        const bool taken = type >= 0 && type < kSpeechTypeCount && std::isfinite(delay) && now >= m_busyUntil;
        if (taken)
            m_busyUntil = now + (delay > 0.0 ? delay : 0.0) + kLineSeconds;
        m_heard.push_back({type, delay, taken});
        return taken;
    }

    // A display set up again: nothing queued or spoken, nothing heard.
    void Reset()
    {
        m_busyUntil = -1.0e300;
        m_heard.clear();
    }

    bool IsBusy() const { return m_timer.GetCurrentTime() < m_busyUntil; }
    const std::vector<Request>& Heard() const { return m_heard; }

    void HashInto(WorldHash& h) const
    {
        h.Add(m_busyUntil);
        h.Add(static_cast<std::int64_t>(m_heard.size()));
        for (const Request& r : m_heard) {
            h.Add(static_cast<std::int64_t>(r.type));
            h.Add(r.delay);
            h.Add(static_cast<std::int64_t>(r.taken));
        }
    }

private:
    static bool SayTo(void* owner, int type, double delay)
    {
        return static_cast<CoPilotStandIn*>(owner)->Say(type, delay);
    }

    const VideoTimer& m_timer;
    double m_busyUntil = -1.0e300;
    std::vector<Request> m_heard;
};

} // namespace worldtest
