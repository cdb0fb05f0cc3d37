// The menus' own objects as the start-up object's rows reach them: allocated
// with the other lists and set up with the world at the rows the log shows
// them at, once registered; a start-up with no menus passes their rows by.
#include "menus/MenuObjects.h"

#include "engine/CGlobals.h"
#include "support/TestProgram.h"
#include "platform/PlatformGlobals.h"
#include "platform/Random.h"
#include "platform/WorldGeometry.h"
#include "support/Files.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"
#include "support/PlatformState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MenuObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok());
        TestGame::PrepareFolder(dir.Path());
        ASSERT_TRUE(g_LogFile.Open((dir.Path() / "LogFile.txt").c_str()));
        Random::SetSharedSeed(12345);
    }
    void TearDown() override { g_LogFile.Close(); }
    // The list allocation and the world set-up as the start-up runs them.
    void StartUp()
    {
        ASSERT_TRUE(globals->AllocateListObjects());
        ASSERT_TRUE(globals->InitializePlayerShip());
        ASSERT_TRUE(globals->InitializeObjects());
    }
    std::string CloseLog()
    {
        g_LogFile.Close();
        return ReadText(dir.Path() / "LogFile.txt");
    }

    SavedPlatformState platform; // the shared seed, the frame timer, the open log
    TempDir dir;
    GlTestContext gl;
    TestGame::OwnedGlobals globals = TestGame::MakeGlobals();
    std::unique_ptr<MenuObjects> menus = std::make_unique<MenuObjects>(globals->objects);
};

} // namespace

TEST_F(MenuObjectsTest, RegisteredTheyAreAllocatedAndSetUpAtTheirRowsOfTheStartUp)
{
    globals->SetMenuObjects(menus.get());
    StartUp();
    EXPECT_EQ(menus->flyingSprites.GetNumberAllocated(), FlyingSpriteList::kCapacity);
    EXPECT_EQ(menus->flyingTexts.GetNumberAllocated(), FlyingTextList::kCapacity);
    EXPECT_TRUE(menus->flyingSprites.IsReady());
    EXPECT_TRUE(menus->flyingTexts.IsReady());
    EXPECT_TRUE(menus->titleCharacters.IsShown());
    EXPECT_TRUE(menus->flyingTexts.AddText("Flying text", 320, 240, 1, 1, 1, 1, 1, 0, 1, 0, 0));
    globals->SetMenuObjects(nullptr);

    // Each line after the one before it: the flying pools last of the
    // lists, the title characters between the head-up display and the text
    // renderer, the flying items after it, before the combat memory.
    const std::string log = CloseLog();
    const std::vector<std::string> inOrder = {
        "Allocating objects for air mines.",
        "Allocating objects for flying sprites.",
        "Allocating objects for flying text.",
        "Allocation successful for all objects.",
        "Function Entry: CGlobals::InitializeHudDisplay",
        "Function Entry: CGlobals::InitializeTitleCharacters",
        "Initializing title character display object.",
        "Function Entry: TitleCharacters::Initialize",
        "TitleCharacters initialization was successful.",
        "Title character display object initialization successful.",
        "Function Entry: CGlobals::InitializeTextRenderer",
        "Function Entry: CGlobals::InitializeFlyingItems",
        "Initializing flying sprite, fader and flying text lists.",
        "Flying sprite, fader and flying text list initialization successful.",
        "Function Entry: CGlobals::ResetCombatMemory",
    };
    std::size_t at = 0;
    for (const std::string& line : inOrder) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after position " << at << " in:\n" << log;
        at = found + line.size();
    }
}

TEST_F(MenuObjectsTest, WithoutMenusTheirRowsPassAndTakenBackTheyAreLeftAlone)
{
    // Registered and taken back again before the start-up: nothing of theirs
    // is allocated or set up, and the start-up still succeeds.
    globals->SetMenuObjects(menus.get());
    globals->SetMenuObjects(nullptr);
    StartUp();
    EXPECT_EQ(menus->flyingSprites.GetNumberAllocated(), 0);
    EXPECT_EQ(menus->flyingTexts.GetNumberAllocated(), 0);
    EXPECT_FALSE(menus->flyingSprites.IsReady());
    EXPECT_FALSE(menus->titleCharacters.IsShown());
    EXPECT_TRUE(globals->InitializeFlyingItems());

    const std::string log = CloseLog();
    EXPECT_NE(log.find("Allocating objects for flying text."), std::string::npos);
    EXPECT_NE(log.find("Function Entry: CGlobals::InitializeTitleCharacters"), std::string::npos);
    EXPECT_EQ(log.find("Initializing title character display object."), std::string::npos);
    EXPECT_EQ(log.find("Initializing flying sprite, fader and flying text lists."), std::string::npos);
}
