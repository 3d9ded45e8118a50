/*
 * Tests how a new tree inherits its parent's part images and how mutation changes them. It covers
 * the two crossings that mix a partner's colour into a part, the chance draw set by HeniRate, the
 * save prompt given while the growth timer is stopped, the choice of partner and crossing kind for
 * each part, and the limits on drift. The random tests seed the shared generator, replay the draws
 * InheritAndMutate is expected to make, then compare the generator state or the resulting pixels.
 * A scripted platform answers and records message boxes and save dialogs, while a Recorder window
 * logs timer commands.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/MTree.h"
#include "engine/Mutation.h"
#include "engine/SampleTrees.h"
#include "imaging/Random.h"
#include "platform/CommandTarget.h"
#include "support/TestPlatform.h"

namespace {

// A w x h part of one colour byte, opaque where `alpha` (rows from the top) says 1.
MPartImage Solid(int w, int h, std::uint8_t value, const std::vector<std::string>& alpha = {})
{
    // Every pixel byte takes `value`, and the mask starts at 255, so with no `alpha` rows the
    // whole part is opaque.
    MPartImage part;
    part.image.SetSizeFilled(w, h, value);
    part.mask.AllocateFilled(w * h, 255);
    for (int r = 0; r < static_cast<int>(alpha.size()); ++r) {
        for (int c = 0; c < w; ++c) {
            // The mask is stored bottom row first: for h = 4, alpha row 0 (the top) writes mask
            // row 3, and rows past alpha.size() stay opaque.
            part.mask.begin()[(h - 1 - r) * w + c] = alpha[r][c] == '1' ? 255 : 0;
        }
    }
    return part;
}

std::uint8_t Blue(const MPartImage& part, int c, int r)
{
    // Reads the first byte of pixel (c, r), the blue channel; Solid fills every channel alike, so
    // blue stands for the whole colour.
    return part.image.pixels.begin()[part.image.PixelOffset(c, r)];
}

// The picture's blue bytes as rows of '.', 'x' (mixed to 160) or '?' (anything else).
std::vector<std::string> Picture(const MPartImage& part, std::uint8_t unchanged)
{
    std::vector<std::string> rows;
    for (int r = 0; r < part.image.height; ++r) {
        std::string row;
        for (int c = 0; c < part.image.width; ++c) {
            const std::uint8_t b = Blue(part, c, r);
            row += b == unchanged ? '.' : b == 160 ? 'x' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Logs each command sent to the window with the number of message boxes shown by then, so a test
// can tell whether the timer was stopped before the prompt and restarted after it.
class Recorder : public CommandTarget {
public:
    explicit Recorder(const ScriptedPlatform& platform) : platform_(platform) {}
    void HandleCommand(int command) override
    {
        log.push_back({command, platform_.messages.size()});
    }
    struct Entry {
        int command;
        std::size_t messagesBefore;
    };
    std::vector<Entry> log;

private:
    const ScriptedPlatform& platform_;
};

}  // namespace

TEST(CrossTest, MixOfPartner200AndOwn100Is160)
{
    MPartImage own = Solid(1, 1, 100);
    const MPartImage partner = Solid(1, 1, 200);
    // The 1 x 1 tiled crossing returns 0, mixes all three colour bytes to 160, and leaves the
    // partner's pixel and its own mask as they were.
    EXPECT_EQ(CrossTiled(own, partner), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(own.image.pixels.begin(), own.image.pixels.begin() + 3),
              (std::vector<std::uint8_t>{160, 160, 160}));
    EXPECT_EQ(Blue(partner, 0, 0), 200);
    EXPECT_EQ(own.mask.begin()[0], 255);
}

TEST(CrossTest, AlignedMixesOnlyTheOpaqueOverlapAndNeverThePartnersFirstColumn)
{
    MPartImage own = Solid(5, 4, 100, {"11111", "11111", "11011", "11111"});
    own.rootX = 2;
    own.rootY = 3;
    // The partner's root (1, 1) lands on the target's (2, 3): its columns 0..2 cover target
    // columns 1..3 and its rows 0..1 target rows 2..3.
    MPartImage partner = Solid(3, 2, 200, {"111", "110"});
    partner.rootX = 1;
    partner.rootY = 1;
    CrossAligned(own, partner);
    // Column 1 meets the partner's first column; (2, 2) is transparent in the target and (3, 3)
    // in the partner.
    EXPECT_EQ(Picture(own, 100), (std::vector<std::string>{".....",  //
                                                           ".....",  //
                                                           "...x.",  //
                                                           "..x.."}));
}

TEST(CrossTest, TiledRepeatsThePartnerFromTheTopLeftCorner)
{
    MPartImage own = Solid(8, 8, 100);
    MPartImage partner = Solid(2, 2, 200, {"10", "01"});
    // Each target pixel (c, r) meets partner pixel (c mod 2, r mod 2), so the partner's opaque
    // diagonal becomes a checkerboard across all 8 x 8 pixels.
    CrossTiled(own, partner);
    EXPECT_EQ(Picture(own, 100),
              (std::vector<std::string>{"x.x.x.x.", ".x.x.x.x", "x.x.x.x.", ".x.x.x.x", "x.x.x.x.",
                                        ".x.x.x.x", "x.x.x.x.", ".x.x.x.x"}));
}

TEST(CrossTest, TiledWithAnEmptyPartnerChangesNothing)
{
    MPartImage own = Solid(3, 3, 100);
    // Zero width, zero height or both: neither crossing may read from a partner that has no
    // pixels.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {3, 0}}) {
        MPartImage partner;
        partner.image.width = w;
        partner.image.height = h;
        CrossTiled(own, partner);
        CrossAligned(own, partner);
    }
    // A partner with pixels but no mask allocated must leave the target untouched too.
    const MPartImage noMask = [] {
        MPartImage part;
        part.image.SetSizeFilled(2, 2, 200);
        return part;
    }();
    CrossTiled(own, noMask);
    EXPECT_EQ(Picture(own, 100), (std::vector<std::string>{"...", "...", "..."}));
}

class MutationTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        // Both trees start from the same sample so their pixels can be compared. The child's parts
        // are then emptied so only InheritAndMutate can fill them, and both HeniFlags are cleared
        // from the sample's 1 so that a 1 afterwards shows a mutation.
        parent = SampleTree();
        child = SampleTree();
        child.CopyPartImages(MPartImage{}, MPartImage{}, MPartImage{}, MPartImage{});
        child.HeniFlag = 0;
        parent.HeniFlag = 0;
    }
    MutationContext Context(std::span<const MTree> trees)
    {
        // The window receives the timer commands and owns the prompt; slot 0 of `trees` decides
        // whether crossing happens; prompting stays on unless a test clears promptForSave; and the
        // chosen save folder is written back into `folder`.
        return MutationContext{&window, trees, true, &folder};
    }
    void ExpectSamePixels(PartSlot slot)
    {
        const MPartImage* a = parent.SlotImage(slot);
        const MPartImage* b = child.SlotImage(slot);
        // A failed ASSERT returns from this helper early, before the child's missing image is
        // dereferenced.
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(std::equal(a->image.pixels.begin(), a->image.pixels.end(),
                               b->image.pixels.begin(), b->image.pixels.end()));
        EXPECT_TRUE(std::equal(a->mask.begin(), a->mask.end(), b->mask.begin(), b->mask.end()));
    }

    MTree parent;
    MTree child;
    // `platform` belongs to the TestPlatform base, which is built before this member, so the
    // reference already points at a live object.
    Recorder window{platform};
    std::string folder = "/trees";
    // Default trees act as empty slots; tests fill them and set their status.
    std::array<MTree, 3> canvasSlots;
};

TEST_F(MutationTest, HeniRateZeroGivesExactCopiesWithOneDraw)
{
    parent.HeniRate = 0;
    canvasSlots[0] = SampleTree();
    canvasSlots[0].status = 1;
    // Replays one draw from seed 5: at rate 0 only the mutation chance is drawn, even though slot
    // 0 holds a partner.
    SeedRandom(5);
    NextRandom();
    const std::uint32_t afterOneDraw = RandomState();
    SeedRandom(5);
    EXPECT_EQ(InheritAndMutate(Context(canvasSlots), parent, child), 0);
    EXPECT_EQ(RandomState(), afterOneDraw);
    EXPECT_EQ(child.HeniFlag, 0);
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        ExpectSamePixels(slot);
        EXPECT_EQ(child.SlotImage(slot)->hueShift, parent.SlotImage(slot)->hueShift);
        EXPECT_EQ(child.SlotImage(slot)->satJitter, parent.SlotImage(slot)->satJitter);
    }
    // All four parts are marked as held after inheriting.
    EXPECT_EQ(child.partHeld, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(window.log.empty());
}

TEST_F(MutationTest, HeniRateHundredPromptsWithTheTimerStoppedAndNoLeavesTheMutantUnsaved)
{
    parent.HeniRate = 100;
    child.programPos = 2;
    // The scripted platform answers the single prompt with No.
    platform.messageAnswers.push_back(MessageAnswer::No);
    InheritAndMutate(Context(canvasSlots), parent, child);
    EXPECT_EQ(child.HeniFlag, 1);
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].text,
              "オキナワマツバボタンの変異種が発生しました。保存しますか？");
    EXPECT_EQ(platform.messages[0].caption, "変異種発生");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.messages[0].owner, &window);
    // Stop was logged with no message shown yet and start after exactly one, so the timer is off
    // for the whole prompt.
    ASSERT_EQ(window.log.size(), 2U);
    EXPECT_EQ(window.log[0].command, kCommandStopGrowthTimer);
    EXPECT_EQ(window.log[0].messagesBefore, 0U);
    EXPECT_EQ(window.log[1].command, kCommandStartGrowthTimer);
    EXPECT_EQ(window.log[1].messagesBefore, 1U);
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_EQ(child.programPos, 2U);
}

TEST_F(MutationTest, YesSavesTheMutantFromTheStartOfItsProgram)
{
    parent.HeniRate = 100;
    child.programPos = 2;
    const std::string path = TempPath("mutant.ki");
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    // The save dialog accepts and returns `path`.
    platform.saveAnswers.push_back({true, path, 1});
    // Captured before the call and restored after it, so a change of working directory during the
    // save cannot reach later tests.
    const auto previousFolder = std::filesystem::current_path();
    InheritAndMutate(Context(canvasSlots), parent, child);
    std::filesystem::current_path(previousFolder);
    ASSERT_EQ(platform.saveRequests.size(), 1U);
    EXPECT_EQ(platform.saveRequests[0].initialFolder, "/trees");
    // Saving rewinds the child's program from position 2 to 0.
    EXPECT_EQ(child.programPos, 0U);
    EXPECT_FALSE(ReadWholeFile(path).empty());
    // `folder` now holds tempDir, the folder of the saved file.
    EXPECT_EQ(folder, tempDir.string());
    ASSERT_EQ(window.log.size(), 2U);
    EXPECT_EQ(window.log[1].command, kCommandStartGrowthTimer);
}

TEST_F(MutationTest, NoPromptWhenTurnedOffOrTheProgramIsEmpty)
{
    parent.HeniRate = 100;
    MutationContext quiet = Context(canvasSlots);
    quiet.promptForSave = false;
    InheritAndMutate(quiet, parent, child);
    EXPECT_EQ(child.HeniFlag, 1);
    MTree empty;
    // A default MTree has no program; it still mutates, but no prompt is shown.
    InheritAndMutate(Context(canvasSlots), parent, empty);
    EXPECT_EQ(empty.HeniFlag, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(window.log.empty());
}

TEST_F(MutationTest, AnEmptySlotZeroMeansNoCrossing)
{
    parent.HeniRate = 100;
    canvasSlots[1] = SampleTree();
    // Slot 1 holds a ready partner with parts of value 1, yet none is crossed in because slot 0 is
    // empty.
    canvasSlots[1].CopyPartImages(Solid(5, 4, 1), Solid(5, 4, 1), Solid(5, 4, 1), Solid(5, 4, 1));
    canvasSlots[1].status = 1;
    MutationContext quiet = Context(canvasSlots);
    quiet.promptForSave = false;
    InheritAndMutate(quiet, parent, child);
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        ExpectSamePixels(slot);
    }
}

TEST_F(MutationTest, CrossingDrawsThePartnerThenOneKindPerPart)
{
    parent.HeniRate = 100;
    parent.CopyPartImages(Solid(4, 4, 100), Solid(4, 4, 100), Solid(4, 4, 100), Solid(4, 4, 100));
    // All three slots hold parts of 200, so whichever partner is drawn mixes to 160.
    for (MTree& slot : canvasSlots) {
        slot.CopyPartImages(Solid(4, 4, 200), Solid(4, 4, 200), Solid(4, 4, 200), Solid(4, 4, 200));
        slot.status = 2;
    }
    MutationContext quiet = Context(canvasSlots);
    quiet.promptForSave = false;
    // The expectations below read kind 0 as no crossing, 1 as the aligned crossing and 2 as the
    // tiled one.
    for (std::uint32_t seed = 1; seed < 12; ++seed) {
        SeedRandom(seed);
        NextRandom();  // the chance
        NextRandom();  // the partner
        std::array<int, 4> kinds{};
        for (int& kind : kinds) {
            // One kind per part, drawn in the order Hana, Tsubomi, Happa, Eda.
            kind = NextRandom() % 3;
        }
        MTree mutant;
        SeedRandom(seed);
        InheritAndMutate(quiet, parent, mutant);
        const std::array<PartSlot, 4> order{PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa,
                                            PartSlot::Eda};
        for (int i = 0; i < 4; ++i) {
            const MPartImage& part = *mutant.SlotImage(order[i]);
            // Pixel (2, 1) meets a partner pixel in both crossings (roots 0, 0: column 2).
            EXPECT_EQ(Blue(part, 2, 1), kinds[i] == 0 ? 100 : 160) << "seed " << seed;
            // Column 0 is mixed by the tiled crossing only.
            EXPECT_EQ(Blue(part, 0, 1), kinds[i] == 2 ? 160 : 100) << "seed " << seed;
        }
    }
}

TEST_F(MutationTest, DriftKeepsShiftsWithin255AndJittersWithin100)
{
    // Find a seed whose draws take the flower's hueShift of 250 up by 9: the chance, the
    // brightness sign and step, then an odd hue sign and a hue step of 9.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        SeedRandom(seed);
        NextRandom();
        NextRandom();
        NextRandom();
        // 250 + 9 = 259 leaves 0..255, so the hue is redrawn from the following draw, captured
        // below as `redrawn`.
        if ((NextRandom() & 1) != 0 && NextRandom() % 30 == 9) {
            break;
        }
    }
    const int redrawn = NextRandom() % 255;
    parent.HeniRate = 100;
    // Starting at 0, the flower's brightness is not the value pushed out of range; the hue at 250
    // is.
    parent.SlotImage(PartSlot::Hana)->brightShift = 0;
    parent.SlotImage(PartSlot::Hana)->hueShift = 250;
    // Values near INT_MAX check that adding a drift step does not overflow and that the result is
    // brought back within range.
    parent.SlotImage(PartSlot::Happa)->satShift = 0x7FFFFFF0;
    parent.SlotImage(PartSlot::Happa)->hueJitter = 0x7FFFFFF0;
    // An empty slot list, so no partner or kind draws fall between the drift draws that the seed
    // search counts.
    MutationContext quiet = Context({});
    quiet.promptForSave = false;
    SeedRandom(seed);
    InheritAndMutate(quiet, parent, child);
    EXPECT_EQ(child.SlotImage(PartSlot::Hana)->hueShift, redrawn);
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        const MPartImage& part = *child.SlotImage(slot);
        for (const std::int32_t shift : {part.brightShift, part.hueShift, part.satShift}) {
            EXPECT_LE(std::abs(shift), 255);
        }
        for (const std::int32_t jitter : {part.brightJitter, part.hueJitter, part.satJitter}) {
            EXPECT_LE(jitter, 100);
        }
    }
}
