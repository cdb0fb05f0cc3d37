#pragma once
// The mission briefing's state: its string list, the composed lines and what
// the level meets first. Every set-up (on entry and after the pause screen)
// builds it afresh; the lines keep their texts until the next set-up.
#include "media/StringList.h"
#include "menus/BriefingNews.h"
#include "menus/MenuFormat.h"

#include <array>

struct BriefingState {
    static constexpr int kLineCount = 18;
    using Lines = std::array<MenuText, kLineCount>;

    StringList strings;
    Lines lines{};
    BriefingNews news{};
};
