// The include rules of the source tree. The build already stops a layer from
// including a header of a layer above it (each layer sees only its own
// folder and those below), but two routes stay open to the compiler: a
// relative include that climbs out of its folder, and the system headers of
// SDL and GL, which sit on the default include path of every layer. This
// test closes them, and names the upward includes too, with the file and line.
// The world (src/world and every folder in it) works on what it is given: it
// names no program-wide instance (the platform's g_VideoTimer, g_Random,
// g_Window ... or the program's own) and does not include their header.
// Nothing in src/ keeps the play view on the geometry class: where the view
// stands is a WorldView's, so the class-wide view calls stay gone.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Bottom to top; a file may include its own layer and those before it.
constexpr std::array<const char*, 8> kLayers = {"platform", "media", "game", "world",
                                                "hud",      "engine", "menus", "app"};

std::optional<int> LayerIndex(const std::string& name)
{
    for (int i = 0; i < static_cast<int>(kLayers.size()); ++i) {
        if (name == kLayers[i]) return i;
    }
    return std::nullopt;
}

// The included name of an #include line, or nothing.
std::optional<std::string> IncludedName(const std::string& line, bool& angled)
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return std::nullopt;
    angled = m[1] == "<";
    return m[2].str();
}

// What is wrong with one include line of a file in `layer` (empty: nothing).
// `layer` is empty for files outside src/ (tests, benchmarks, tools), which
// only have the relative-include rule.
std::string IncludeFault(const std::string& layer, const std::string& line)
{
    bool angled = false;
    const std::optional<std::string> name = IncludedName(line, angled);
    if (!name) return {};
    if (name->starts_with("../") || name->find("/../") != std::string::npos) {
        return "relative include out of its folder";
    }
    const std::optional<int> own = LayerIndex(layer);
    if (!own) return {};
    const std::string top = name->substr(0, name->find('/'));
    const bool graphics = top == "SDL2" || top == "GL" || top == "KHR" || name->starts_with("SDL");
    if (graphics && *own > *LayerIndex("media")) return "SDL or GL above the media layer";
    if (!angled) {
        const std::optional<int> included = LayerIndex(top);
        if (included && *included > *own) return "include of a layer above";
    }
    return {};
}

// What names a program-wide instance in one line of a world file (empty:
// nothing): an object of the g_ family outside a comment, or the header that
// declares the platform's.
std::string WorldInstanceFault(const std::string& line)
{
    static const std::regex instance(R"(\bg_[A-Z]\w*)");
    const std::string code = line.substr(0, line.find("//"));
    if (std::regex_search(code, instance)) return "program-wide instance in the world";
    if (code.find("platform/PlatformGlobals.h") != std::string::npos) return "program-wide instance in the world";
    return {};
}

// What keeps the play view as class-wide state in one line of a file of
// src/ (empty: nothing): a view call on the geometry class outside a comment.
std::string ViewStateFault(const std::string& line)
{
    static const std::regex view(R"(\bWorldGeometry\s*::\s*(SetView|GetView|WorldToScreen)\w*)");
    const std::string code = line.substr(0, line.find("//"));
    if (std::regex_search(code, view)) return "class-wide view state";
    return {};
}

TEST(SourceIncludesTest, TheViewRuleNamesEveryClassWideViewCall)
{
    struct Row {
        const char* line;
        bool fault;
    };
    const Row rows[] = {
        {"    WorldGeometry::SetViewCenter(m_level.commandedX, m_level.commandedY);", true},
        {"    WorldGeometry::SetViewHalfSize(240.0, 240.0);", true},
        {"    const double x = WorldGeometry::GetViewCenterX();", true},
        {"        WorldGeometry::WorldToScreen(x, y, sx, sy);", true},
        {"    WorldGeometry::WorldToScreenWithMargin(m_craterImage, x, y, sx, sy, 0.0);", true},
        {"    WorldGeometry :: WorldToScreenWithRadius(r, x, y, sx, sy, 0.0);", true},
        {"    m_view->WorldToScreenWithMargin(m_image, m_x, m_y, sx, sy, offset);", false},
        {"    objects.world.view.SetHalfSize(240.0, 240.0);", false},
        {"    return WorldGeometry::IsOnScreen(sx, sy, m_image->GetRadius());", false},
        {"    const double d = WorldGeometry::WrappedDeltaX(a, b);", false},
        {"    // once WorldGeometry::SetViewCenter, now the world's view", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(!ViewStateFault(row.line).empty(), row.fault) << row.line;
    }
}

TEST(SourceIncludesTest, TheWorldRuleNamesEveryProgramWideInstance)
{
    struct Row {
        const char* line;
        bool fault;
    };
    const Row rows[] = {
        {"    const double now = g_VideoTimer.GetCurrentTime();", true},
        {"    const std::uint32_t value = g_Random.NextOwn();", true},
        {"        mark->Start(&g_VideoTimer, &world.burnMarkImage);", true},
        {"    g_Window.ResizeWindow(640, 480);", true},
        {"    g_GameEngine.SetLive(true);", true},
        {"#include \"platform/PlatformGlobals.h\"", true},
        {"    const double now = world.timer.GetCurrentTime();", false},
        {"    const std::uint32_t value = world.random.NextOwn();", false},
        {"    int big_Total = 0; // the g_Random of the program is not ours", false},
        {"#include \"platform/Random.h\"", false},
        {"    m_timer->GetFrameTime();", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(!WorldInstanceFault(row.line).empty(), row.fault) << row.line;
    }
}

TEST(SourceIncludesTest, EachRuleNamesItsFaultAndLetsThePermittedIncludesBe)
{
    struct Row {
        const char* layer;
        const char* line;
        const char* fault;
    };
    const Row rows[] = {
        {"world", "#include \"world/player/Runway.h\"", ""},
        {"world", "#include \"game/General.h\"", ""},
        {"world", "#include \"engine/CGameEngine.h\"", "include of a layer above"},
        {"hud", "#include \"world/boss/Boss.h\"", ""},
        {"world", "#include \"hud/Radar.h\"", "include of a layer above"},
        {"menus", "  #  include \"app/ProgramEntry.h\"", "include of a layer above"},
        {"world", "#include \"../engine/CGameEngine.h\"", "relative include out of its folder"},
        {"", "#include \"support/../../src/engine/GameObjects.h\"", "relative include out of its folder"},
        {"game", "#include <SDL2/SDL.h>", "SDL or GL above the media layer"},
        {"engine", "#include <GL/gl.h>", "SDL or GL above the media layer"},
        {"app", "#include \"SDL_opengl.h\"", "SDL or GL above the media layer"},
        {"media", "#include <SDL2/SDL.h>", ""},
        {"platform", "#include <GL/gl.h>", ""},
        {"engine", "#include <vector>", ""},
        {"", "#include <SDL2/SDL.h>", ""},
        {"world", "// #include \"engine/CGameEngine.h\" is not an include", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IncludeFault(row.layer, row.line), row.fault) << row.layer << ": " << row.line;
    }
}

TEST(SourceIncludesTest, NoFileOfTheTreeBreaksARule)
{
    namespace fs = std::filesystem;
    const fs::path root = ZX_SOURCE_DIR;
    std::vector<std::string> faults;
    int files = 0;
    for (const char* top : {"src", "tests", "bench", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc")) continue;
            const fs::path relative = fs::relative(entry.path(), root);
            // src/<layer>/...: the file's layer is its first folder.
            std::string layer;
            if (std::string(top) == "src") layer = (++relative.begin())->string();
            const bool world = layer == "world";
            // This file spells the faults it looks for.
            if (relative == fs::path("tests/app/SourceIncludesTest.cpp")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::string fault = IncludeFault(layer, line);
                if (fault.empty() && world) fault = WorldInstanceFault(line);
                if (fault.empty() && !layer.empty()) fault = ViewStateFault(line);
                if (!fault.empty()) {
                    faults.push_back(relative.string() + ":" + std::to_string(number) + ": " + fault + ": " + line);
                }
            }
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found at " << root;
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

} // namespace
