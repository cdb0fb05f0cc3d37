#pragma once
// Contact sheets: every sprite sheet of a game folder laid out on PNG pages
// for looking at the art.
#include <string>

namespace gfx {

// Writes contact-NN.png pages into outFolder; returns the number of pages, -1 on failure.
int WriteContactSheets(const std::string& gameFolder, const std::string& outFolder);

} // namespace gfx
