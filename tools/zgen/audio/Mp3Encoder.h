#pragma once
// Stereo float samples to an MP3 stream with libmp3lame: constant bit rate,
// no ID3 tag, the encoder-delay ("Info") frame filled in so decoders can cut
// the padding and a song loops more cleanly.
#include <cstdint>
#include <string>
#include <vector>

namespace zaudio {

// left and right hold the same number of samples in [-1, 1].
bool EncodeMp3(const std::vector<float>& left, const std::vector<float>& right, int rate, int kbps,
               std::vector<std::uint8_t>& out, std::string& error);

} // namespace zaudio
