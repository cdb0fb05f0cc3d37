#pragma once
// Short generated tunes for the nine music folders, a few per folder with
// their own moods: a seeded melody over a chord loop with bass, pad, arpeggio
// and drums, rendered circularly so the end runs into the start, then
// encoded to MP3.
#include <cstdint>
#include <string>
#include <vector>

namespace zaudio {

constexpr int kSongRate = 44100;
constexpr int kSongKbps = 128;
constexpr int kMusicCategoryCount = 9;
constexpr int kSongsPerCategory = 3;

// Folder names under "Music", by category 0..8.
extern const char* const kMusicCategoryNames[kMusicCategoryCount];

struct SongInfo {
    int category;
    int index;            // 0..kSongsPerCategory-1
    std::string fileName; // "<title>.mp3"
};

std::vector<SongInfo> SongList();

// Renders the song as stereo samples at kSongRate.
void RenderSong(int category, int index, std::vector<float>& left, std::vector<float>& right);

// Renders and encodes; false with a reason on failure.
bool MakeSongMp3(int category, int index, std::vector<std::uint8_t>& mp3, std::string& error);

} // namespace zaudio
