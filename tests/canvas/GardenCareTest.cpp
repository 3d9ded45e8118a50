// A tended garden: mutants' seedlings take back their plant's own parts, climbers start on a plant
// or on the ground, and the garden a first start makes plants like a garden, where its seed says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/GardenCare.h"
#include "canvas/MCanvas.h"
#include "canvas/SampleGarden.h"
#include "canvas/SampleTrees.h"
#include "engine/MTree.h"
#include "imaging/Random.h"
#include "support/TestPlatform.h"

namespace {

// The sample trees and the garden's program folder; SetUp makes it the current directory, so
// ReadSampleTrees, given an empty folder, reads from here.
const std::string kProgramFolder = SYLVOSEER_SOURCE_DIR "/data";

// A 40 by 30 canvas with a solid background and no picture; the index arithmetic in ClimberSite
// assumes this width and height.
std::unique_ptr<MCanvas> BareCanvas()
{
    auto canvas = std::make_unique<MCanvas>();
    canvas->CreateCanvas(nullptr, 40, 30, 0x00E3EEF3, 0, MImage(), 30);
    return canvas;
}

// Picks the first sample whose type is grounded (or not, when grounded is false), ignoring names;
// nullptr when no sample matches.
const MTree* SampleNamed(const std::vector<MTree>& samples, bool grounded)
{
    for (const MTree& sample : samples) {
        if ((sample.Type == MTree::kTypeGrounded) == grounded) {
            return &sample;
        }
    }
    return nullptr;
}

// Copies a part's pixel bytes into a vector so two parts can be compared with one EXPECT_EQ.
std::vector<std::uint8_t> Pixels(const MPartImage& part)
{
    return {part.image.pixels.begin(), part.image.pixels.end()};
}

}  // namespace

class GardenCareTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        // Changes the process's current directory, so every later test in the process runs from
        // the data folder too.
        std::filesystem::current_path(kProgramFolder);
        samples = ReadSampleTrees(nullptr, "");
        // An ASSERT in SetUp stops the test before its body, so the body may dereference climber
        // without checking it.
        ASSERT_EQ(samples.size(), 5u);
        climber = SampleNamed(samples, false);
        ASSERT_NE(climber, nullptr);
    }

    // A seedling of `parent` as the tick makes it: the parent's parts, name and kind.
    static void Seedling(const MTree& parent, MTree& seedling)
    {
        // Both startY and Eda.y are set to 3, so a test can tell whether tending moved the
        // seedling; x stays 5, the column ClimberSite paints.
        seedling.CopyFrom(parent);
        seedling.startX = 5;
        seedling.startY = 3;
        seedling.Eda.x = 5;
        seedling.Eda.y = 3;
    }

    std::vector<MTree> samples;
    const MTree* climber = nullptr;
};

TEST_F(GardenCareTest, AMutantsSeedlingTakesBackItsPlantsOwnParts)
{
    const auto canvas = BareCanvas();
    MTree mutant;
    // The mutant starts as the climber sample, flagged, with a shifted hue and one flipped pixel
    // on Hana; tending must undo both by taking the sample's parts back.
    mutant.CopyFrom(*climber);
    mutant.HeniFlag = 1;
    mutant.SlotImage(PartSlot::Hana)->hueShift += 90;
    mutant.SlotImage(PartSlot::Hana)->image.pixels.begin()[0] ^= 0xFF;
    MTree seedling;
    Seedling(mutant, seedling);
    TendSeedling(nullptr, *canvas, mutant, seedling);
    EXPECT_EQ(seedling.HeniFlag, 0);
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        const MPartImage* own = climber->SlotImage(slot);
        const MPartImage* got = seedling.SlotImage(slot);
        // A slot the sample lacks must stay absent on the seedling, and a slot it has must be
        // present.
        ASSERT_EQ(own == nullptr, got == nullptr);
        if (own != nullptr) {
            EXPECT_EQ(got->hueShift, own->hueShift);
            EXPECT_EQ(Pixels(*got), Pixels(*own));
        }
    }
}

TEST_F(GardenCareTest, ASeedlingOfAPlainParentOrOfAPlantNotInTheFolderKeepsItsParts)
{
    const auto canvas = BareCanvas();
    MTree parent;
    parent.CopyFrom(*climber);
    parent.SlotImage(PartSlot::Hana)->hueShift += 90;  // a mutation of this very seedling
    for (const char* name : {"", "another plant"}) {
        // The first pass has HeniFlag 0 and the sample's name; the second has HeniFlag 1 and a
        // name no sample has. The +90 hue shift must survive both passes.
        parent.HeniFlag = name[0] == '\0' ? 0 : 1;
        if (name[0] != '\0') {
            parent.name = name;
        }
        MTree seedling;
        Seedling(parent, seedling);
        TendSeedling(nullptr, *canvas, parent, seedling);
        EXPECT_EQ(seedling.SlotImage(PartSlot::Hana)->hueShift,
                  parent.SlotImage(PartSlot::Hana)->hueShift)
            << name;
        EXPECT_EQ(seedling.HeniFlag, parent.HeniFlag) << name;
    }
}

struct ClimberStart {
    const char* what;
    int paintedRow;  // a row of column 5 with paint (from the top), or -1
    bool grounded;   // a grounded tree instead of a climber
    int heading;
    std::int32_t wantY;  // the start row after tending
    int wantHeading;
};

class ClimberSite : public GardenCareTest, public ::testing::WithParamInterface<ClimberStart> {};

TEST_P(ClimberSite, StartsOnAPlantOrOnTheGround)
{
    const ClimberStart& start = GetParam();
    const auto canvas = BareCanvas();
    if (start.paintedRow >= 0) {
        // Stored bottom row first.
        canvas->coverMask.begin()[(30 - 1 - start.paintedRow) * 40 + 5] = 20;
    }
    const MTree* parent = start.grounded ? SampleNamed(samples, true) : climber;
    ASSERT_NE(parent, nullptr);
    MTree seedling;
    Seedling(*parent, seedling);
    // The seedling starts at row 3. With paint at row 3 it stays there. With paint lower down, at
    // row 17, it moves down to 17. With paint only above it, at row 1, or with no paint, it goes
    // to the bottom row 29. The table's downward heading 250 then becomes 110, while 80 and 180
    // are kept.
    seedling.Eda.direction = start.heading;
    TendSeedling(nullptr, *canvas, *parent, seedling);
    EXPECT_EQ(seedling.startY, start.wantY) << start.what;
    EXPECT_EQ(seedling.Eda.y, start.wantY) << start.what;
    EXPECT_EQ(seedling.startX, 5) << start.what;
    EXPECT_EQ(seedling.Eda.direction, start.wantHeading) << start.what;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ClimberSite,
    ::testing::Values(ClimberStart{"on a plant", 3, false, 250, 3, 250},
                      ClimberStart{"above a plant", 17, false, 250, 17, 250},
                      ClimberStart{"below a plant", 1, false, 250, 29, 110},
                      ClimberStart{"in mid-air heading up", -1, false, 80, 29, 80},
                      ClimberStart{"in mid-air heading down", -1, false, 250, 29, 110},
                      ClimberStart{"in mid-air heading left", -1, false, 180, 29, 180},
                      ClimberStart{"a grounded tree is left alone", -1, true, 90, 3, 90}),
    [](const ::testing::TestParamInfo<ClimberStart>& param) {
        // gtest parameter names may hold only letters, digits and underscores, so spaces and
        // hyphens are replaced.
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

class GardenPlanting : public TestPlatform {
protected:
    std::unique_ptr<MCanvas> Garden(std::uint32_t seed, std::int32_t zoom = 1)
    {
        SampleGardenPlan plan;
        plan.width = 480;
        plan.height = 270;
        plan.zoom = zoom;
        plan.programFolder = kProgramFolder;
        plan.seed = seed;
        // A fixed time and SeedRandom(seed) just before planting leave the seed as the only input
        // that differs between calls with the same size and zoom.
        plan.now = LocalTime{2026, 12, 4, 17, 9, 0, 0, 0};
        SeedRandom(seed);
        auto canvas = std::make_unique<MCanvas>();
        MakeSampleGarden(nullptr, *canvas, plan);
        return canvas;
    }

    // Where the grounded trees stand.
    static std::set<std::pair<std::int32_t, std::int32_t>> GroundedStarts(const MCanvas& canvas)
    {
        // Collects the start positions of trees with status 1 or 2 and a grounded type. A set
        // makes the comparison independent of which slot holds which tree.
        std::set<std::pair<std::int32_t, std::int32_t>> starts;
        for (const MTree& tree : canvas.slots) {
            if ((tree.status == 1 || tree.status == 2) && tree.Type == MTree::kTypeGrounded) {
                starts.insert({tree.startX, tree.startY});
            }
        }
        return starts;
    }
};

TEST_F(GardenPlanting, TreesStandOnTheGroundClimbersOnTheGroundOrOnAPlant)
{
    const auto canvas = Garden(7);
    EXPECT_TRUE(canvas->renewal.Tended());
    int grounded = 0;
    int climbers = 0;
    // Slot 0 is skipped; only slots from 1 onward are counted.
    for (std::size_t k = 1; k < canvas->slots.size(); ++k) {
        const MTree& tree = canvas->slots[k];
        if (tree.status != 1 && tree.status != 2) {
            continue;
        }
        if (tree.Type == MTree::kTypeGrounded) {
            ++grounded;
            // Row 269 is the bottom row of the 270-high garden.
            EXPECT_EQ(tree.startY, 269) << "slot " << k;
        } else {
            ++climbers;
            // On the ground, or on paint: the first day is not renewed, so paint that was under
            // a climber when it started is still there.
            const std::uint8_t mask =
                canvas->coverMask.begin()[(269 - tree.startY) * 480 + tree.startX];
            EXPECT_TRUE(tree.startY == 269 || mask < 128)
                << "slot " << k << " at " << tree.startX << ", " << tree.startY;
        }
    }
    // At least eight of each kind must be planted, so that the checks above are not passing over
    // an empty garden.
    EXPECT_GE(grounded, 8);
    EXPECT_GE(climbers, 8);
}

TEST_F(GardenPlanting, WhereTheTreesStandDiffersWithTheSeedAndNothingElse)
{
    const auto first = Garden(7);
    const auto again = Garden(7);
    const auto other = Garden(8);
    EXPECT_EQ(GroundedStarts(*first), GroundedStarts(*again));
    EXPECT_NE(GroundedStarts(*first), GroundedStarts(*other));
}

// A garden made for a 200 % screen is the same garden as at 100 %, with the zoom kept.
TEST_F(GardenPlanting, TheZoomChangesNothingButItsSetting)
{
    const auto plain = Garden(7);
    const auto zoomed = Garden(7, 2);
    EXPECT_EQ(zoomed->renewal.Zoom(), 2);
    EXPECT_EQ(plain->renewal.Zoom(), 1);
    // Besides the stored zoom of 2, the cover mask and the tree layer must match the 100 % garden
    // byte for byte.
    EXPECT_EQ(std::vector<std::uint8_t>(plain->coverMask.begin(), plain->coverMask.end()),
              std::vector<std::uint8_t>(zoomed->coverMask.begin(), zoomed->coverMask.end()));
    EXPECT_EQ(
        std::vector<std::uint8_t>(plain->treeLayer.pixels.begin(), plain->treeLayer.pixels.end()),
        std::vector<std::uint8_t>(zoomed->treeLayer.pixels.begin(),
                                  zoomed->treeLayer.pixels.end()));
}
