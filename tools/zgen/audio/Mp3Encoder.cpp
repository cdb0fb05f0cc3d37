/*
 * Runs stereo float samples through LAME in fixed-size pieces and gathers the MP3 bytes in the
 * caller's vector. The encoder handle is set up first, then fed, then flushed, and last asked for
 * its tag frame, which replaces the placeholder at the front of the stream. A failing step writes
 * a reason to error and returns false, and the handle is closed on whichever path is taken.
 */
#include "audio/Mp3Encoder.h"

#include <algorithm>
#include <lame/lame.h>
#include <memory>

namespace zaudio {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};

} // namespace

bool EncodeMp3(const std::vector<float>& left, const std::vector<float>& right, int rate, int kbps,
               std::vector<std::uint8_t>& out, std::string& error)
{
    out.clear();
    if (left.size() != right.size() || left.empty()) {
        error = "channels differ in length";
        return false;
    }
    std::unique_ptr<lame_global_flags, LameCloser> gfp(lame_init());
    if (!gfp) {
        error = "lame_init failed";
        return false;
    }
    lame_set_in_samplerate(gfp.get(), rate);
    lame_set_out_samplerate(gfp.get(), rate);
    lame_set_num_channels(gfp.get(), 2);
    lame_set_mode(gfp.get(), JOINT_STEREO);
    lame_set_brate(gfp.get(), kbps);
    lame_set_VBR(gfp.get(), vbr_off);
    lame_set_quality(gfp.get(), 5);
    lame_set_bWriteVbrTag(gfp.get(), 1);
    // With no ID3 block ahead of it, the tag frame sits at byte 0, where the final copy puts it.
    lame_set_write_id3tag_automatic(gfp.get(), 0);
    if (lame_init_params(gfp.get()) < 0) {
        error = "lame_init_params failed";
        return false;
    }
    const int chunk = 8192;
    // LAME's worst case is 1.25 bytes per sample plus 7200, so 8192 samples need 17440 bytes. The
    // flush reuses the same buffer.
    std::vector<unsigned char> buf(static_cast<std::size_t>(chunk * 5 / 4 + 7200));
    for (std::size_t at = 0; at < left.size(); at += chunk) {
        int n = static_cast<int>(std::min<std::size_t>(chunk, left.size() - at));
        int got = lame_encode_buffer_ieee_float(gfp.get(), left.data() + at, right.data() + at, n, buf.data(),
                                                static_cast<int>(buf.size()));
        if (got < 0) {
            error = "lame_encode_buffer_ieee_float failed";
            return false;
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gfp.get(), buf.data(), static_cast<int>(buf.size()));
    if (got < 0) {
        error = "lame_encode_flush failed";
        return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + got);
    std::vector<unsigned char> tag(4096);
    // Asked for only after the flush, when the stream's totals are final.
    std::size_t tagSize = lame_get_lametag_frame(gfp.get(), tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= tag.size() && tagSize <= out.size())
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return true;
}

} // namespace zaudio
