// Sprite sheets, the side-panel picture, the bitmap fonts, the window icon and the game cursor.
#include "Generator.h"
#include "WriteFileAtomically.h"

#include "gfx/Catalog.h"
#include "gfx/IconImages.h"
#include "gfx/Sheet.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// Makes the sheets on several threads, then the three single images on the calling thread. A
// failed write makes the result false, but the remaining files are still attempted.
bool GenerateGraphics(const std::string& gameFolder)
{
    std::vector<gfx::SheetJob> jobs = gfx::AllSheets();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&]() {
        for (;;) {
            // fetch_add returns the value before the addition, so no two workers get the same
            // sheet, and each stops once its index reaches the end.
            std::size_t i = next.fetch_add(1);
            if (i >= jobs.size())
                return;
            std::vector<std::uint8_t> bytes = jobs[i].make();
            if (!WriteFileAtomically(gfx::SheetPath(gameFolder, jobs[i].number), bytes))
                ok = false;
        }
    };
    unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker);
    // The workers use jobs, next and ok by reference, so they must end before the function
    // returns.
    for (std::thread& t : threads)
        t.join();
    if (!WriteFileAtomically(gameFolder + "/graphics/OGLP.1000.dat", gfx::MakeSidePanel()))
        ok = false;
    if (!WriteFileAtomically(gfx::WindowIconPath(gameFolder), gfx::MakeWindowIcon()))
        ok = false;
    if (!WriteFileAtomically(gfx::GameCursorPath(gameFolder), gfx::MakeGameCursor()))
        ok = false;
    return ok;
}
