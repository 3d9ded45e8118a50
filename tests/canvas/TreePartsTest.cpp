/*
 * Tests LoadPartsFromInfo, which fills a tree's four part slots from one info file per slot under
 * a program folder and takes the per-slot counts as partHeld. It loads the library from the source
 * tree's data/ folder, then a temporary folder where only the bud's info file exists and it names
 * a missing picture.
 */
#include <filesystem>

#include "canvas/TreeParts.h"
#include "parts/PartLibrary.h"
#include "support/TestPlatform.h"

namespace {

using TreePartsTest = TestPlatform;

TEST_F(TreePartsTest, DefaultLibraryFillsAllFourSlots)
{
    const std::string programFolder = std::string(SYLVOSEER_SOURCE_DIR) + "/data/";
    MTree tree;
    // A count of 1 in each slot; the call returns 0 and shows no message.
    EXPECT_EQ(LoadPartsFromInfo(tree, nullptr, {1, 1, 1, 1}, programFolder, kDefaultPartInfoFiles),
              0);
    EXPECT_TRUE(platform.messages.empty());
    for (PartSlot slot : {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        const MPartImage* part = tree.SlotImage(slot);
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->IsComplete()) << static_cast<int>(slot);
    }
    EXPECT_EQ(tree.partHeld, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    // Loading leaves the current directory at the program folder's imga subfolder, so later
    // relative paths resolve from there.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(programFolder) / "imga");
}

TEST_F(TreePartsTest, SlotWithoutImagesReadsNothing)
{
    std::filesystem::create_directory(tempDir / "imga");
    MTree tree;
    // Only the bud's file exists; the slots with a count of 0 look for none.
    WriteWholeFile(TempPath("imga/tsubomi.txt"), "none.bmp\nHANA_ROOT_X=6\n");
    // Counts of 0 and -1 both leave their slot empty.
    LoadPartsFromInfo(tree, nullptr, {0, 1, 0, -1}, tempDir.string() + "/",
                      {"imga/hana.txt", "imga/tsubomi.txt", "imga/happa.txt", "imga/eda.txt"});
    EXPECT_EQ(tree.SlotImage(PartSlot::Hana), nullptr);
    EXPECT_EQ(tree.SlotImage(PartSlot::Eda), nullptr);
    ASSERT_NE(tree.SlotImage(PartSlot::Tsubomi), nullptr);
    // The root X from the info file is kept although its picture failed to load.
    EXPECT_EQ(tree.SlotImage(PartSlot::Tsubomi)->rootX, 6);
    ASSERT_EQ(platform.messages.size(), 1u);  // the missing picture only
}

}  // namespace
