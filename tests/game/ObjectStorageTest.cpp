// The storage both pools share: the lines an allocation, a reallocation and
// an arming write, in order, and the closing line that is each pool's own.
#include "game/LinkedObjectList.h"
#include "game/ObjectList.h"
#include "platform/WorldView.h"

#include "PoolTestElement.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Allocates 3, reallocates 5 and arms a fresh pool; the log it wrote.
template <class Pool>
std::string AllocateTwiceAndArm(const TempDir& dir)
{
    EXPECT_TRUE(g_LogFile.Open("LogFile.txt"));
    {
        Pool pool;
        EXPECT_TRUE(pool.Allocate(3));
        EXPECT_TRUE(pool.Allocate(5));
        EXPECT_TRUE(pool.Initialize());
        EXPECT_EQ(pool.GetNumberAllocated(), 5);
        EXPECT_EQ(pool.GetMaximumObjects(), 5);
        EXPECT_EQ(pool.GetNumberObjects(), 0);
        EXPECT_TRUE(pool.IsInitialized());
    }
    g_LogFile.Close();
    return ReadText(dir.Path() / "LogFile.txt");
}

TEST(ObjectStorageTest, BothPoolsLogTheSameStorageLinesAndTheirOwnClosingLine)
{
    const std::string bytes3 = std::to_string(3 * sizeof(PoolTestElement));
    const std::string bytes5 = std::to_string(5 * sizeof(PoolTestElement));
    struct Case {
        const char* name;
        std::string (*run)(const TempDir&);
        const char* closing;
        const char* otherClosing;
    };
    const Case cases[] = {
        {"plain pool", &AllocateTwiceAndArm<ObjectList<PoolTestElement>>, "Objects initialized successfully.",
         "Initialization of objects successful."},
        {"linked pool", &AllocateTwiceAndArm<LinkedObjectList<PoolTestElement>>,
         "Initialization of objects successful.", "Objects initialized successfully."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string log = c.run(dir);
        // The space logged is that of the elements, not of the nodes around them.
        const std::vector<std::string> lines = {
            "Function Entry: Allocate()",
            "Allocating space for 3 new objects.",
            "Total space required = " + bytes3 + " bytes.",
            "Allocation for 3 objects successful.",
            "Function Exit:  Allocate()",
            "Function Entry: Allocate()",
            "Deleting 3 previously allocated objects.",
            "Allocating space for 5 new objects.",
            "Total space required = " + bytes5 + " bytes.",
            "Allocation for 5 objects successful.",
            "Function Entry: Initialize()",
            "Initializing 5 objects.",
            c.closing,
            "Function Exit:  Initialize()",
        };
        std::size_t at = 0;
        for (const std::string& line : lines) {
            const std::size_t found = log.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << "\n" << log;
            at = found + line.size();
        }
        EXPECT_EQ(log.find(c.otherClosing), std::string::npos) << log;
        EXPECT_EQ(log.find("Deleting 5"), std::string::npos) << log; // the destructor logs nothing
    }
}

// The storage's traced operations are inline in its header, which a layer
// includes through its link in the build folder: their lines name the
// header from its layer folder, as the lines of source files do.
TEST(ObjectStorageTest, TracedLinesFromTheHeaderNameItFromItsLayerFolder)
{
    TempDir dir;
    ASSERT_TRUE(g_LogFile.Open("LogFile.txt"));
    {
        ObjectList<PoolTestElement> pool;
        EXPECT_TRUE(pool.Allocate(2));
        EXPECT_TRUE(pool.Initialize());
    }
    g_LogFile.Close();
    const std::string log = ReadText(dir.Path() / "LogFile.txt");
    std::size_t lines = 0;
    for (std::size_t at = 0; at < log.size();) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        while (line.rfind(" -> ", 0) == 0)
            line.erase(0, 4);
        SCOPED_TRACE(line);
        const std::string source = line.substr(0, line.find(" ["));
        EXPECT_EQ(source, "game/ObjectStorage.h");
        EXPECT_EQ(line.find(ZX_BINARY_DIR), std::string::npos);
        ++lines;
    }
    EXPECT_GE(lines, 8u); // Allocate and Initialize: entry, messages, exit
}

// An element that draws in the world: it remembers the view it was bound to.
struct ViewElement {
    const WorldView* view = nullptr;
    bool active = false;
    void Clear() { active = false; }
    bool IsActive() const { return active; }
    void Update() {}
    void Draw() {}
    void DrawShadow() {}
    void BindView(const WorldView& newView) { view = &newView; }
};

// Every element of the pool's allocation is bound to view.
template <class Pool>
int UnboundElements(Pool& pool, const WorldView& view)
{
    int unbound = 0;
    for (std::uint16_t i = 0; i < pool.GetNumberAllocated(); ++i)
        unbound += pool.GetAllocatedObject(i)->view == &view ? 0 : 1;
    return unbound;
}

// A view given before the allocation binds the elements as they are built,
// one given after binds those already there, an allocation made again binds
// its new elements, and arming keeps the binding.
template <class Pool>
void BindsEveryElement()
{
    const WorldView first;
    const WorldView second;
    Pool early;
    early.BindView(first);
    ASSERT_TRUE(early.Allocate(4));
    EXPECT_EQ(early.GetView(), &first);
    EXPECT_EQ(UnboundElements(early, first), 0);
    ASSERT_TRUE(early.Allocate(7));
    EXPECT_EQ(UnboundElements(early, first), 0);
    ASSERT_TRUE(early.Initialize());
    EXPECT_EQ(UnboundElements(early, first), 0);

    Pool late;
    ASSERT_TRUE(late.Allocate(3));
    EXPECT_EQ(late.GetView(), nullptr);
    EXPECT_EQ(UnboundElements(late, second), 3);
    late.BindView(second);
    EXPECT_EQ(UnboundElements(late, second), 0);
    // The other pool's elements keep their own view.
    EXPECT_EQ(UnboundElements(early, first), 0);
}

TEST(ObjectStorageTest, BothPoolsBindEveryElementToTheirView)
{
    {
        SCOPED_TRACE("plain pool");
        BindsEveryElement<ObjectList<ViewElement>>();
    }
    {
        SCOPED_TRACE("linked pool");
        BindsEveryElement<LinkedObjectList<ViewElement>>();
    }
}

} // namespace
