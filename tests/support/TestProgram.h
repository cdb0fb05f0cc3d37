#pragma once
// A test's own program objects: a fresh holder of game objects, the start-up
// object and the game engine working on it, built on the heap when the test
// begins and gone when it ends. While one lives, the test support reaches it
// through Objects(), Globals() and Engine(); no engine test binary holds the
// program's own instances (src/app), so nothing carries from one test into
// the next but the platform services.
#include "engine/CGameEngine.h"
#include "engine/CGlobals.h"
#include "engine/GameObjects.h"

#include <cassert>
#include <memory>

namespace TestGame {

// The program objects the test support works on: a test's own
// (TestProgram), or in the benchmarks the program's.
struct ProgramInUse {
    GameObjects* objects = nullptr;
    CGlobals* globals = nullptr;
    CGameEngine* engine = nullptr;

    static ProgramInUse& Current()
    {
        static ProgramInUse current;
        return current;
    }
};

// The holders below come with the world's view set up, as CGlobals::Init
// sets it before the start-up rows the tests run one by one.
class TestProgram {
public:
    TestProgram()
    {
        objects->world.SetUpView();
        ProgramInUse::Current() = {objects.get(), &globals, &engine};
    }
    ~TestProgram()
    {
        if (ProgramInUse::Current().objects == objects.get())
            ProgramInUse::Current() = {};
    }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    std::unique_ptr<GameObjects> objects = std::make_unique<GameObjects>();
    CGlobals globals{*objects};
    CGameEngine engine{*objects, globals};
};

// A start-up object of its own with a fresh holder of game objects it owns,
// for tests that build worlds side by side (both go when it goes).
struct OwnedGlobalsDeleter {
    void operator()(CGlobals* globals) const
    {
        GameObjects* objects = &globals->objects;
        delete globals;
        delete objects;
    }
};
using OwnedGlobals = std::unique_ptr<CGlobals, OwnedGlobalsDeleter>;
inline OwnedGlobals MakeGlobals()
{
    auto objects = std::make_unique<GameObjects>();
    objects->world.SetUpView();
    OwnedGlobals globals(new CGlobals(*objects));
    objects.release();
    return globals;
}

} // namespace TestGame

inline GameObjects& Objects()
{
    assert(TestGame::ProgramInUse::Current().objects);
    return *TestGame::ProgramInUse::Current().objects;
}
inline CGlobals& Globals()
{
    assert(TestGame::ProgramInUse::Current().globals);
    return *TestGame::ProgramInUse::Current().globals;
}
inline CGameEngine& Engine()
{
    assert(TestGame::ProgramInUse::Current().engine);
    return *TestGame::ProgramInUse::Current().engine;
}
