/*
 * Pins down how SetupDialog::MapChoice turns list indices and two flags into a DisplayModeChoice,
 * and ties the texts of the dialog's lists to those same indices. MapChoice is called without a
 * dialog object, so no window is needed. Reordering a list without changing the mapping, or the
 * reverse, fails here.
 */
#include "app/SetupDialog.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

TEST(SetupDialogTest, EveryResolutionIndexMapsToItsSize)
{
    struct Row {
        int index, width, height;
    };
    // Indices 4 and 5 map to sizes although the list stops at 3. Those outside the table, -1 and
    // 6, fall back to 800 x 600, not to entry 0.
    const Row rows[] = {{0, 640, 480},  {1, 800, 600},  {2, 1024, 768}, {3, 1152, 864},
                        {4, 1280, 720}, {5, 1280, 768}, {-1, 800, 600}, {6, 800, 600}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        DisplayModeChoice c = SetupDialog::MapChoice(r.index, 0, false, false);
        EXPECT_EQ(c.width, r.width);
        EXPECT_EQ(c.height, r.height);
    }
}

TEST(SetupDialogTest, DepthWindowedAndDefaultFlags)
{
    // OK on the untouched dialog: 640 x 480, 16 bits, full screen, ask again next time.
    DisplayModeChoice untouched = SetupDialog::MapChoice(0, 0, false, false);
    EXPECT_EQ(untouched.width, 640);
    EXPECT_EQ(untouched.height, 480);
    EXPECT_EQ(untouched.bitDepth, 16);
    EXPECT_EQ(untouched.fullscreen, 1);
    EXPECT_EQ(untouched.useDefault, 0);

    DisplayModeChoice c = SetupDialog::MapChoice(1, 1, true, true);
    EXPECT_EQ(c.bitDepth, 32);
    EXPECT_EQ(c.fullscreen, 0);
    EXPECT_EQ(c.useDefault, 1);
    // A depth index outside the list, on either side, gives 16 bits.
    EXPECT_EQ(SetupDialog::MapChoice(1, 2, true, true).bitDepth, 16);
    EXPECT_EQ(SetupDialog::MapChoice(1, -1, true, true).bitDepth, 16);
}

TEST(SetupDialogTest, TheListOffersTheFourSizesInOrder)
{
    // Exactly these entries, in this order, and each names the size its index
    // stands for: the two wide sizes of the index table are not offered.
    const std::vector<std::string> sizes(SetupDialog::kResolutions,
                                         SetupDialog::kResolutions + SetupDialog::kResolutionCount);
    // Comparing whole vectors also catches an added or dropped entry.
    EXPECT_EQ(sizes, (std::vector<std::string>{"640x480", "800x600", "1024x768", "1152x864"}));
    for (int i = 0; i < SetupDialog::kResolutionCount; ++i) {
        const DisplayModeChoice c = SetupDialog::MapChoice(i, 0, false, false);
        // The label is rebuilt from the mapped size: index 3 gives 1152 and 864, so "1152x864".
        EXPECT_EQ(std::to_string(c.width) + "x" + std::to_string(c.height), sizes[static_cast<std::size_t>(i)]) << i;
    }
    const std::vector<std::string> depths(std::begin(SetupDialog::kDepths), std::end(SetupDialog::kDepths));
    EXPECT_EQ(depths, (std::vector<std::string>{"16", "32"}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::to_string(SetupDialog::MapChoice(0, i, false, false).bitDepth), depths[static_cast<std::size_t>(i)])
            << i;
}
