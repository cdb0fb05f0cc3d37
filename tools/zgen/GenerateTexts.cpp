/*
 * Writes the game's string lists and text pages. CheckLists first tests the lists against the
 * expected counts and text limits, and nothing is written if it fails. GenerateTexts then writes
 * the three lists and lays out each page to see whether it fits its screen.
 */
#include "Generator.h"
#include "WriteFileAtomically.h"
#include "texts/PageLayout.h"
#include "texts/StringLists.h"
#include "texts/TextPages.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace {

bool WriteText(const std::string& path, const std::string& text)
{
    return WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Plain ASCII 32..127 only, as the readers keep nothing else.
bool IsPlain(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

bool CheckLists()
{
    using namespace ztext;
    bool ok = MessageLines().size() == kMessageCount && BriefingLines().size() == kBriefingLineCount &&
              BonusLines().size() == kBonusLineCount;
    // The ok test in the condition keeps a wrong line count from reaching the indexing below.
    for (std::size_t i = 0; ok && i < BriefingLines().size(); ++i)
        ok = ConversionsOf(BriefingLines()[i]) == BriefingConversions()[i];
    for (const auto* list : {&MessageLines(), &BriefingLines(), &BonusLines()})
        for (const std::string& l : *list)
            ok = ok && IsPlain(l) && !l.empty() && l.size() <= 255;
    if (!ok)
        std::fprintf(stderr, "zgen: a string list breaks its rules\n");
    return ok;
}

} // namespace

bool GenerateTexts(const std::string& game)
{
    using namespace ztext;
    if (!CheckLists())
        return false;
    const std::string dir = game + "/zephyrix/";
    // The first list that fails skips the lists after it, but the pages are still tried.
    bool ok = WriteText(dir + "1000.str", StringListFile(MessageLines())) &&
              WriteText(dir + "2000.str", StringListFile(BriefingLines())) &&
              WriteText(dir + "3000.str", StringListFile(BonusLines()));
    for (const TextPage& page : TextPages()) {
        std::string bytes = TextPageFile(page);
        // Counts the lines from the very bytes to be written. A page that is too long is reported
        // and still written, but the run returns false.
        std::size_t records = LayOutPage(bytes, 1, page.wrapWidth).size();
        if (static_cast<int>(records) > page.maxRecords) {
            std::fprintf(stderr, "zgen: text page %d needs %zu lines, its screen shows %d\n", page.number, records,
                         page.maxRecords);
            ok = false;
        }
        // The write stands before ok, so an earlier failure does not skip the remaining pages.
        ok = WriteText(dir + "TEXT." + std::to_string(page.number) + ".dat", bytes) && ok;
    }
    return ok;
}
