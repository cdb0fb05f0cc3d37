// A menu frame allocates nothing: every control, item and list is built
// before the first frame. Counted with a replacement of the global allocator
// (not in the sanitizer build, whose allocator must stay its own).
#include "MenuTestWorld.h"

#include <atomic>
#include <execinfo.h>
#include <dlfcn.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#ifndef __SANITIZE_ADDRESS__
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// The software GL driver compiles its shader variants with LLVM, which
// allocates through this operator too, partly through the string code of this
// binary: an allocation with the driver or LLVM among its nearest callers is
// the driver's, and not counted.
bool InTheDriver(void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return false;
    return std::strstr(info.dli_fname, "LLVM") != nullptr || std::strstr(info.dli_fname, "dri") != nullptr;
}

bool CalledFromTheGame()
{
    void* frames[8] = {};
    const int n = backtrace(frames, 8);
    for (int i = 1; i < n; ++i)
        if (InTheDriver(frames[i]))
            return false;
    return true;
}
} // namespace

void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed) && CalledFromTheGame())
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting.load(std::memory_order_relaxed) && CalledFromTheGame())
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

using MenuFrameAllocationTest = MenuTestWorld;

TEST_F(MenuFrameAllocationTest, AHundredFramesOfAFullScreenAllocateNothing)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator is not replaced";
#else
    auto menu = MakeMenu();
    g_VideoTimer.Init(VideoTimer::RealTime);
    ASSERT_TRUE(m_globals.InitializeFlyingItems());
    for (int i = 0; i < CMenuEngine::kButtonCount; ++i) {
        MenuButton& b = menu->Button(i);
        b.SetKind(i % 3 == 0 ? MenuButtonPush : (i % 3 == 1 ? MenuButtonRadio : MenuButtonBar0 + i % 11));
        b.SetRect(10 * (i % 60), 10 * (i % 60) + 9, 300, 330);
        b.SetLabel("Label");
    }
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(m_menuObjects.flyingTexts.AddText("Flying text", 320, 240 - i % 200, 1, 1, 1, 1, 1, 0, 1, i % 2, 0));
    ASSERT_TRUE(m_menuObjects.flyingSprites.AddFromEdge(&m_objects.assets.shipImages[0], 100, 100, 10, 1, 0));
    menu->SeedBackground();
    menu->SetFrameHook([] { MenuTestWorld::Advance(MenuTestWorld::kFrameTime); });
    CalledFromTheGame(); // the unwinder loads itself on its first use
    for (std::int32_t type : {CMenuEngine::ScreenPause, CMenuEngine::ScreenGameInterface}) {
        menu->SetScreenType(type);
        menu->DrawScreen(); // the first frame may set up the driver's own state
        g_allocations = 0;
        g_counting = true;
        for (int frame = 0; frame < 100; ++frame) {
            menu->OnMouseMove(static_cast<std::int32_t>((240u << 16) | static_cast<std::uint32_t>(frame * 6)));
            menu->DrawScreen();
        }
        g_counting = false;
        EXPECT_EQ(g_allocations.load(), 0) << "screen type " << type;
    }
    ASSERT_TRUE(m_globals.InitializeFlyingItems());
#endif
}
