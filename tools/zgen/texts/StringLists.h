#pragma once
// The game's string lists: 1000 (the in-world messages), 2000 (the mission
// briefing lines, printf formats) and 3000 (the bonus screen's labels).
// Written one string per line, LF line ends, plain ASCII.
#include <string>
#include <vector>

namespace ztext {

constexpr int kMessageCount = 37;
constexpr int kBriefingLineCount = 22;
constexpr int kBonusLineCount = 6;

const std::vector<std::string>& MessageLines();   // list 1000
const std::vector<std::string>& BriefingLines();  // list 2000
const std::vector<std::string>& BonusLines();     // list 3000

// The conversions each briefing line must carry, in order ("" for none),
// e.g. "dsd" for "%d ... %s ... %d". The briefing screen fills them.
const std::vector<std::string>& BriefingConversions();

// The conversion letters of a format, in order; '?' for anything but %d and
// %s, and "%%" skipped.
std::string ConversionsOf(const std::string& format);

// The bytes of a list file: every line ended by LF.
std::string StringListFile(const std::vector<std::string>& lines);

} // namespace ztext
