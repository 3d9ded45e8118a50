// The sample trees beside the program: the committed files are exactly what the designs give,
// each reads as a tree named after its plant with the plant's parts, and each can both loop and
// spread, so that a garden of them goes on growing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SampleTrees.h"
#include "engine/MGrowItem.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "platform/TextEncoding.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(SYLVOSEER_SOURCE_DIR) / "data";

bool HasLoopItem(const MTree& tree)
{
    for (const MGrowItem& item : tree.items) {
        if (item.op == OpLoop) {
            return true;
        }
    }
    return false;
}

}  // namespace

class SampleTreesTest : public TestPlatform {};

TEST_F(SampleTreesTest, TheCommittedFilesAreWhatTheDesignsWrite)
{
    ASSERT_EQ(WriteSampleTrees(kData.string(), TempPath("trees")), 0);
    for (const SampleTreeDesign& design : SampleTreeDesigns()) {
        const std::string written = ReadWholeFile(TempPath("trees/" + design.fileName));
        ASSERT_FALSE(written.empty()) << design.fileName;
        EXPECT_EQ(written, ReadWholeFile((kData / "trees" / design.fileName).string()))
            << design.fileName << ": run the regenerate-trees target";
    }
    EXPECT_EQ(platform.messages.size(), 0U);
}

TEST_F(SampleTreesTest, OneTreePerPlantOfThePartLibrary)
{
    int plants = 0;
    for (const auto& entry : fs::directory_iterator(kData / "imga")) {
        const std::string name = entry.path().filename().string();
        plants += name.ends_with("_hana.txt") ? 1 : 0;
    }
    int trees = 0;
    for (const auto& entry : fs::directory_iterator(kData / "trees")) {
        trees += entry.path().extension() == ".ki" ? 1 : 0;
    }
    EXPECT_EQ(plants, 5);
    EXPECT_EQ(trees, plants);
    ASSERT_EQ(SampleTreeDesigns().size(), static_cast<std::size_t>(plants));
}

// A garden keeps every plant it starts with: a tree whose program ends always leaves exactly one
// seedling (SpreadNumRate 1 or 2 gives one), and loop points start no trees that could crowd the
// other plants out.
TEST_F(SampleTreesTest, EachTreeIsNamedAfterItsPlantAndRenewsItselfOneForOne)
{
    for (const SampleTreeDesign& design : SampleTreeDesigns()) {
        SCOPED_TRACE(design.fileName);
        MTree tree;
        ASSERT_EQ(LoadKi(tree, nullptr, (kData / "trees" / design.fileName).string()), 0);
        EXPECT_EQ(Cp932ToUtf8(tree.name), design.name);
        EXPECT_NE(tree.name, design.name);  // kept as CP932 bytes, not UTF-8
        EXPECT_EQ(tree.status, 0);          // at rest until planted
        EXPECT_EQ(tree.SpreadRate, 100);
        EXPECT_GE(tree.SpreadNumRate, 1);
        EXPECT_LE(tree.SpreadNumRate, 2);
        EXPECT_EQ(tree.LoopRate, 0);
        EXPECT_TRUE(HasLoopItem(tree));
        EXPECT_GT(tree.GrowSpeed, 0);
        for (const PartSlot slot : {PartSlot::Hana, PartSlot::Happa}) {
            const MPartImage* part = tree.SlotImage(slot);
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(part->IsComplete());
        }
    }
}
