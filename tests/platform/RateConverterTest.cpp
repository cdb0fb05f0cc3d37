#include "platform/RateConverter.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Pages of writable memory followed by one that faults on any access, so a
// read past the end of a buffer placed against it ends the test at once.
class GuardedBuffer {
public:
    GuardedBuffer()
    {
        m_page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        m_size = 4 * m_page;
        void* made = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (made == MAP_FAILED)
            return;
        m_base = static_cast<std::uint8_t*>(made);
        if (mprotect(m_base + m_size - m_page, m_page, PROT_NONE) != 0) {
            munmap(m_base, m_size);
            m_base = nullptr;
        }
    }
    ~GuardedBuffer()
    {
        if (m_base)
            munmap(m_base, m_size);
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    bool IsReady() const { return m_base != nullptr; }
    // Room for `frames` stereo float frames that ends where the guard page starts.
    float* Ending(std::size_t frames) const
    {
        return reinterpret_cast<float*>(m_base + m_size - m_page) - 2 * frames;
    }

private:
    std::uint8_t* m_base = nullptr;
    std::size_t m_page = 0;
    std::size_t m_size = 0;
};

std::size_t Tone(void* /*state*/, const void** data, std::size_t wanted)
{
    static const std::array<float, 2 * RateConverter::MaxPull> samples = [] {
        std::array<float, 2 * RateConverter::MaxPull> s{};
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<float>(static_cast<int>(i % 64) - 32) / 32.0f;
        return s;
    }();
    *data = samples.data();
    return std::min(wanted, RateConverter::MaxPull);
}

struct ConverterCase {
    double from;
    double to;
    RateConverter::Filter filter;
};

} // namespace

// libsoxr reads a few bytes past every output buffer it fills; a buffer with
// the converter's spare frame after the frames asked for is enough for it at
// every rate the game converts between, with either filter, primed or not.
TEST(RateConverterTest, AReadStaysWithinItsFramesAndTheSpareFrame)
{
    GuardedBuffer guarded;
    ASSERT_TRUE(guarded.IsReady());
    const ConverterCase cases[] = {
        {22050.0, 22250.0, RateConverter::Filter::Short}, {22050.0, 44100.0, RateConverter::Filter::Short},
        {22050.0, 48000.0, RateConverter::Filter::Short}, {44100.0, 22250.0, RateConverter::Filter::Long},
        {44100.0, 48000.0, RateConverter::Filter::Long},  {22050.0, 48000.0, RateConverter::Filter::Long},
        {48000.0, 44100.0, RateConverter::Filter::Long},
    };
    for (const ConverterCase& c : cases) {
        for (bool primed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.from << " Hz to " << c.to << " Hz, "
                                            << (c.filter == RateConverter::Filter::Short ? "short" : "long")
                                            << (primed ? ", primed" : ""));
            RateConverter converter;
            ASSERT_TRUE(converter.Open(c.from, c.to, RateConverter::Input::Float, c.filter, &Tone, nullptr));
            if (primed)
                converter.Prime();
            std::size_t total = 0;
            for (std::size_t i = 0; i < 60; ++i) {
                const std::size_t frames = 1 + (i * 53) % 512;
                float* out = guarded.Ending(frames + RateConverter::SpareFrames);
                total += converter.Read(out, frames);
            }
            EXPECT_GT(total, 0u);
        }
    }
}
