// zx_replay_check RECORDING [HASHES]
//
// Replays a recorded level (a "game.N.dat" of the game's own format) through
// the game's level loop with drawing off, on game objects started from the
// generated data in a temporary game folder, and prints the steps replayed
// and the world's hash after the last. Without HASHES it writes the world
// after every step (support/ReplayHashes.h) to <recording's name>.hashes in
// the working folder; with HASHES it holds the replay against that stream
// and exits 1 at the first differing step, naming it and its first
// differing kind.
//
// A stream says how its replay was made; one made any other way than this
// tool's (a test row's replay with hooks or a start of its own, or a stream
// that does not say) is refused before the replay, with the reason: the tool
// could not reproduce it, and would report a difference that is none.
//
// Exit status: 0 the replay ran (and matched), 1 it differs, 2 it could not
// be replayed or the stream is not one it can reproduce.
#include "media/NullRenderBackEnd.h"
#include "game/Journal.h"
#include "platform/CLogFile.h"
#include "platform/PlatformGlobals.h"
#include "platform/StartVideo.h"
#include "platform/VideoTimer.h"
#include "support/GameWorld.h"
#include "support/ReplayHashes.h"
#include "support/ScriptedClock.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestGame::ReplayHashes;

// The world after each step while the recorded level is being replayed.
struct Replay {
    GameObjects* objects = nullptr;
    int level = 0;
    bool ownLevel = true;
    ReplayHashes hashes;
};
Replay s_replay;

void Observe(CGameEngine&)
{
    Replay& r = s_replay;
    r.ownLevel = r.ownLevel && r.objects->general.GetLevel() == r.level;
    if (r.ownLevel)
        r.hashes.Take(*r.objects);
}

// A hidden window with the GL context the game's pictures are loaded into.
class HiddenContext {
public:
    HiddenContext()
    {
        if (!StartVideo(VideoUse::Hidden))
            return;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_window = SDL_CreateWindow("zx replay check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window)
            m_context = SDL_GL_CreateContext(m_window);
    }
    ~HiddenContext()
    {
        if (m_context)
            SDL_GL_DeleteContext(m_context);
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HiddenContext(const HiddenContext&) = delete;
    HiddenContext& operator=(const HiddenContext&) = delete;
    bool Ok() const { return m_context != nullptr; }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

std::vector<std::uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replays the recording; false when it could not.
bool ReplayRecording(const fs::path& recording, ReplayHashes& out)
{
    const std::vector<std::uint8_t> file = ReadAll(recording);
    if (file.size() < Journal::kHeaderSize || !Journal::IsHeaderValid(Journal::DecodeHeader(file.data()))) {
        std::fprintf(stderr, "%s: not a recording the game would replay\n", recording.c_str());
        return false;
    }
    const int level = Journal::DecodeHeader(file.data()).level;

    TempDir dir;
    TestGame::PrepareFolder(dir.Path());
    for (int n : Journal::ExistingRecordings())
        fs::remove(Journal::FileName(n));
    fs::copy_file(recording, Journal::FileName(0));
    if (!g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()))
        return false;
    HiddenContext context;
    if (!context.Ok()) {
        std::fprintf(stderr, "no GL context: %s\n", SDL_GetError());
        return false;
    }
    bool replayed = false;
    {
        // The program objects go before the context their textures belong to.
        auto program = std::make_unique<TestGame::TestProgram>();
        if (!TestGame::StartGlobals()) {
            std::fprintf(stderr, "the game objects did not start\n");
            return false;
        }
        TestGame::BindKeys();
        // The pacing clock of the replay tests.
        ScriptedClock clock;
        Random::SetSharedSeed(5);
        s_replay = Replay{program->objects.get(), level, true, {}};
        // The frames go undrawn.
        NullRenderBackEnd drawNothing;
        program->objects->renderer.SetBackEnd(&drawNothing);
        Engine().SetStepObserver(&Observe);
        g_DirectInput.KeyboardState.fill(0);
        replayed = Engine().BeginGame(false);
        Engine().SetStepObserver(nullptr);
        program->objects->renderer.SetBackEnd(nullptr);
    }
    g_LogFile.Close();
    out = std::move(s_replay.hashes);
    if (!replayed || out.Steps() == 0)
        std::fprintf(stderr, "%s: the level was not replayed\n", recording.c_str());
    return replayed && out.Steps() > 0;
}

// A stored text as it may be printed: control bytes, bytes above 0x7e and the
// backslash written as escapes, so a damaged or hostile stream cannot reach
// the terminal with its own bytes.
std::string Printable(const std::string& stored)
{
    std::string out;
    for (const char c : stored) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7f) {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", b);
            out += escape;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s RECORDING [HASHES]\n", argv[0]);
        return 2;
    }
    const fs::path recording = fs::absolute(argv[1]);
    const fs::path given = argc == 3 ? fs::absolute(argv[2]) : fs::path();
    ReplayHashes stored;
    if (!given.empty() && !TestGame::ReplayHashFile::Load(given, stored)) {
        std::fprintf(stderr, "%s: not a stream of world hashes\n", given.c_str());
        return 2;
    }
    if (!given.empty() && stored.making != TestGame::kToolMaking) {
        if (stored.making.empty())
            std::fprintf(stderr, "%s: the stream does not say how it was made, so this replay cannot be held to it\n",
                         given.c_str());
        else
            std::fprintf(stderr, "%s: made by %s; the tool makes %s, so it cannot reproduce it\n", given.c_str(),
                         Printable(stored.making).c_str(), TestGame::kToolMaking);
        return 2;
    }
    ReplayHashes now;
    if (!ReplayRecording(recording, now))
        return 2;
    std::printf("%d steps, final hash %016" PRIx64 "\n", now.Steps(), now.world.back());
    now.making = TestGame::kToolMaking;
    if (given.empty()) {
        const fs::path out = fs::current_path() / recording.filename().replace_extension(".hashes");
        if (!TestGame::ReplayHashFile::Save(out, now)) {
            std::fprintf(stderr, "%s: could not be written\n", out.c_str());
            return 2;
        }
        std::printf("wrote %s\n", out.c_str());
        return 0;
    }
    const TestGame::ReplayDifference d = TestGame::FirstDifference(stored, now);
    // The kind names in it are the stream's own.
    std::printf("%s\n", Printable(TestGame::Describe(d)).c_str());
    return d.step == 0 ? 0 : 1;
}
