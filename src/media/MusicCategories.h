#pragma once
// The nine song folders under "Music/", in category order.
#include <array>

extern const std::array<const char*, 9> MusicCategoryNames;
