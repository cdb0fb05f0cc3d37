#pragma once
// The game's text pages "zephyrix/TEXT.<n>.dat": eleven help pages
// (1000..1010), the name-entry pages after a lost (2000) and a won (3000)
// game, and the victory page (4000). Lines end with a single CR.
#include <string>
#include <vector>

namespace ztext {

struct TextPage {
    int number;
    double wrapWidth;     // the width the screen wraps the page at
    int maxRecords;       // wrapped lines that fit the screen's text area
    std::vector<std::string> lines;
};

const std::vector<TextPage>& TextPages();

// The file bytes: each line followed by CR (13).
std::string TextPageFile(const TextPage& page);

} // namespace ztext
