/*
 * Turns a data path into the spelling the disk has, one component at a time from the left. Each
 * component is looked up in the folder resolved so far, so an earlier match decides where the next
 * one is sought. Writing uses the same walk and then makes the missing folders.
 */
#include "platform/DataPath.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of dir spelled like name: the exact spelling when it exists,
// else the first match by case-folded name order, else name unchanged.
std::string MatchComponent(const fs::path& dir, const std::string& name)
{
    // The error_code overloads do not throw: a missing or unreadable folder simply gives name
    // back.
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return name;
    std::string best;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // Folders list in no fixed order, so the smallest spelling wins: of "Save.dat" and
        // "SAVE.dat", "save.dat" gets "SAVE.dat".
        if (SameIgnoringCase(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    return best.empty() ? name : best;
}
} // namespace

std::string DataPath::Resolve(std::string_view relative)
{
    fs::path result;
    std::size_t start = 0;
    bool absolute = !relative.empty() && relative.front() == '/';
    if (absolute)
        result = "/";
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = relative.size();
        std::string part(relative.substr(start, end - start));
        // Doubled or trailing separators give empty parts, skipped here.
        if (!part.empty() && part != ".") {
            if (part == "..")
                result /= part;
            else
                result /= MatchComponent(result, part);
        }
        start = end + 1;
    }
    return result.string();
}

std::string DataPath::ResolveForWrite(std::string_view relative)
{
    std::string path = Resolve(relative);
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        // A failure is not reported here; the path is returned all the same.
        std::error_code ec;
        fs::create_directories(parent, ec);
    }
    return path;
}
