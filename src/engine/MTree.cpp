/*
 * Builds, copies and resets a tree: its growth program of MGrowItem entries, its four part-image
 * slots, its growth parameters and its walker. The Add*Item methods append to the program. Item 0
 * must be the branch root, and every later item names an existing branch item as parent. They
 * return 0 or an error code, and on error the program is left unchanged. Part slots are reached by
 * PartSlot through SlotImages, while partHeld records which slots count as held. InitNewTree and
 * InitTreeFrom reset a tree for fresh growth, and PlantTree places it and restarts its program at
 * item 0.
 */
#include "engine/MTree.h"

#include "imaging/Random.h"

namespace {

// The built-in tree's parameters, walker and brush.
constexpr std::int32_t kNewGrowSpeed = 8;
constexpr std::int32_t kNewStepOfPosition = 42;
constexpr std::int32_t kNewStepVariance = 5000;
constexpr std::int32_t kNewSpreadNumRate = 1;
constexpr std::int32_t kNewLoopRate = 30;
constexpr std::int32_t kNewHeniRate = 20;
constexpr std::int32_t kNewBuhinLenVariety = 1;

}  // namespace

// Without the self check, AllocPartSlot would empty each slot that is also being read, so a
// self-copy would lose its images.
void MTree::CopyFrom(const MTree& other)
{
    if (&other == this) {
        return;
    }
    Type = other.Type;
    HeniFlag = other.HeniFlag;
    GrowSpeed = other.GrowSpeed;
    StepOfPosition = other.StepOfPosition;
    StepVariance = other.StepVariance;
    SpreadRate = other.SpreadRate;
    SpreadNumRate = other.SpreadNumRate;
    LoopRate = other.LoopRate;
    HeniRate = other.HeniRate;
    BuhinLenVariety = other.BuhinLenVariety;
    EdaLenVariety = other.EdaLenVariety;
    status = other.status;
    items = other.items;
    Eda = other.Eda;
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<PartSlot>(i);
        const std::vector<MPartImage>& theirs = other.SlotImages(slot);
        // A slot the other tree marks as not held is emptied, even when its vector holds images.
        if (other.partHeld[i] == 0) {
            FreePartSlot(slot);
            continue;
        }
        AllocPartSlot(slot, static_cast<int>(theirs.size()));
        std::vector<MPartImage>& mine = SlotImages(slot);
        for (std::size_t n = 0; n < mine.size(); ++n) {
            mine[n].CopyFrom(theirs[n]);
        }
    }
    // Copied after the slots, since FreePartSlot and AllocPartSlot set the flags on their own; the
    // other's flags then win, even for a held slot with no images.
    partHeld = other.partHeld;
    name = other.name;
    fileName = other.fileName;
    hasHanaItem = other.hasHanaItem;
    hasHappaItem = other.hasHappaItem;
    startX = other.startX;
    startY = other.startY;
    programPos = other.programPos;
}

void MTree::ClearProgram()
{
    // shrink_to_fit also asks the vector to give back its storage, not only its items.
    items.clear();
    items.shrink_to_fit();
}

// Leaves n default items with every field 0, so their op matches no GrowOp until they are filled.
void MTree::AllocProgram(std::uint32_t n)
{
    ClearProgram();
    items.resize(n);
}

void MTree::AppendItem(const MGrowItem& item)
{
    items.push_back(item);
}

// Returns 0 or kBadParent; while the program is empty, the length and parent given are ignored.
int MTree::AddBranchItem(int angle, int length, int parent, int branchParam)
{
    if (items.empty()) {
        // The root starts where the tree starts: it has no length and no parent.
        items.push_back(MGrowItem{OpBranch, angle, 0, 0, branchParam});
        return 0;
    }
    // Compared unsigned, as the count is: a negative parent is out of range too.
    if (static_cast<std::uint32_t>(parent) >= itemCount() || items[parent].op != OpBranch) {
        // Only branch items can be parents, so nothing hangs from a flower, leaf or loop item.
        return kBadParent;
    }
    items.push_back(MGrowItem{OpBranch, angle, length, parent, branchParam});
    return 0;
}

// Needs a root first, returning kEmptyProgram on an empty program; branchParam and loopStart stay
// 0.
int MTree::AddFlowerItem(int angle, int length, int parent, int partParam, int partAngle)
{
    if (items.empty()) {
        return kEmptyProgram;
    }
    if (static_cast<std::uint32_t>(parent) >= itemCount() || items[parent].op != OpBranch) {
        return kBadParent;
    }
    items.push_back(MGrowItem{OpFlower, angle, length, parent, 0, partParam, partAngle});
    return 0;
}

// Built as a flower item and retyped, so it shares the flower's checks and codes; on failure
// nothing was appended, and the previous last item keeps its op.
int MTree::AddLeafItem(int angle, int length, int parent, int partParam, int partAngle)
{
    const int result = AddFlowerItem(angle, length, parent, partParam, partAngle);
    if (result == 0) {
        items.back().op = OpLeaf;
    }
    return result;
}

// partParam and partAngle stay 0; loopStart is stored as given.
int MTree::AddLoopItem(int angle, int length, int parent, int loopStart)
{
    if (items.empty()) {
        return kEmptyProgram;
    }
    if (static_cast<std::uint32_t>(parent) >= itemCount() || items[parent].op != OpBranch) {
        return kBadParent;
    }
    items.push_back(MGrowItem{OpLoop, angle, length, parent, 0, 0, 0, loopStart});
    return 0;
}

// Eda is reached both by its case and after the switch, so a PartSlot value outside the four named
// ones also gets the branch slot's images.
std::vector<MPartImage>& MTree::SlotImages(PartSlot slot)
{
    switch (slot) {
        case PartSlot::Hana:
            return hanaPart;
        case PartSlot::Tsubomi:
            return tsubomiPart;
        case PartSlot::Happa:
            return happaPart;
        case PartSlot::Eda:
            break;
    }
    return edaPart;
}

// The const overloads reuse the non-const ones through const_cast; neither overload changes the
// tree.
const std::vector<MPartImage>& MTree::SlotImages(PartSlot slot) const
{
    return const_cast<MTree*>(this)->SlotImages(slot);
}

// The slot's first image, or null when the slot holds none; StampSlot and GrowTree take the null
// to mean an empty slot.
MPartImage* MTree::SlotImage(PartSlot slot)
{
    std::vector<MPartImage>& images = SlotImages(slot);
    return images.empty() ? nullptr : &images.front();
}

const MPartImage* MTree::SlotImage(PartSlot slot) const
{
    return const_cast<MTree*>(this)->SlotImage(slot);
}

// Always frees first, so an n of 0 or less leaves the slot empty with its flag at 0. Otherwise the
// slot gets n default images and its flag is set to 1. For example, Hana with n of 2 gets two
// fresh images, whatever it held before.
void MTree::AllocPartSlot(PartSlot slot, int n)
{
    FreePartSlot(slot);
    if (n <= 0) {
        return;
    }
    SlotImages(slot) = std::vector<MPartImage>(static_cast<std::size_t>(n));
    partHeld[static_cast<int>(slot)] = 1;
}

void MTree::FreePartSlot(PartSlot slot)
{
    // Swapping with a temporary also gives up the storage, which clear would keep.
    std::vector<MPartImage>().swap(SlotImages(slot));
    partHeld[static_cast<int>(slot)] = 0;
}

void MTree::CopyPartImages(const MPartImage& hana, const MPartImage& tsubomi,
                           const MPartImage& happa, const MPartImage& eda)
{
    // The sources may be this tree's own images: copy them out before the slots are replaced.
    const MPartImage* sources[4] = {&hana, &tsubomi, &happa, &eda};
    std::array<MPartImage, 4> copies;
    for (int i = 0; i < 4; ++i) {
        copies[i].CopyFrom(*sources[i]);
    }
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<PartSlot>(i);
        // Each slot ends with exactly one image and its flag at 1.
        AllocPartSlot(slot, 1);
        SlotImages(slot).front() = std::move(copies[i]);
    }
}

// Resets program, parameters and walker to the built-in values, but keeps the part slots.
// SpreadRate becomes 0, while EdaLenVariety, status and partHeld are not touched. It always
// returns 0.
int MTree::InitNewTree(const std::string& treeName, std::int32_t type, std::uint8_t heniFlag,
                       std::int32_t x, std::int32_t y, std::int32_t heading)
{
    ClearProgram();
    name = treeName;
    HeniFlag = heniFlag;
    Type = type;
    startX = x;
    startY = y;
    // PlantTree overwrites this heading with its own.
    Eda.direction = heading;

    GrowSpeed = kNewGrowSpeed;
    StepOfPosition = kNewStepOfPosition;
    StepVariance = kNewStepVariance;
    SpreadRate = 0;
    SpreadNumRate = kNewSpreadNumRate;
    LoopRate = kNewLoopRate;
    HeniRate = kNewHeniRate;
    BuhinLenVariety = kNewBuhinLenVariety;

    Eda.stepCount = 0;
    Eda.x = startX;
    Eda.y = startY;
    Eda.Variance = 1;
    Eda.drawMode = MWalker::kBrushMode;
    Eda.brush.InitBrush(1, 4, 4, 200, 200, 90);
    Eda.Pen_R = 200;
    Eda.Pen_G = 2;
    Eda.Pen_B = 137;
    Eda.DrawStep = 4;

    // Only the flower slot's first image has its shifts and jitters cleared; a tree with no flower
    // image skips this.
    if (MPartImage* hana = SlotImage(PartSlot::Hana)) {
        hana->brightShift = hana->hueShift = hana->satShift = 0;
        hana->brightJitter = hana->hueJitter = hana->satJitter = 0;
    }
    // With the program empty, GrowTree reports kProgramEnded until items are added.
    programPos = 0;
    return 0;
}

// Like InitNewTree, but takes its parameters from params and its walker settings from source; the
// part slots and the flower image's shifts are left as they are. It always returns 0.
int MTree::InitTreeFrom(const std::string& treeName, std::int32_t type, std::uint8_t heniFlag,
                        std::int32_t x, std::int32_t y, std::int32_t heading,
                        const InheritedParams& params, const MWalker& source)
{
    // The source may be this tree's own walker (or its name this tree's name): take copies of
    // what is needed before anything is overwritten.
    const MBrush& brush = source.brush;
    const std::array<std::int32_t, 6> brushValues{brush.shape,       brush.brushWidth,
                                                  brush.brushHeight, brush.strength,
                                                  brush.edgeLevel,   brush.density};
    const std::array<std::int32_t, 6> walkerValues{source.Variance, source.drawMode,
                                                   source.Pen_R,    source.Pen_G,
                                                   source.Pen_B,    source.DrawStep};
    const std::string newName = treeName;

    ClearProgram();
    name = newName;
    HeniFlag = heniFlag;
    Type = type;
    startX = x;
    startY = y;
    Eda.direction = heading;

    // EdaLenVariety and status are kept, since params does not carry them.
    StepOfPosition = params.StepOfPosition;
    StepVariance = params.StepVariance;
    GrowSpeed = params.GrowSpeed;
    SpreadRate = params.SpreadRate;
    SpreadNumRate = params.SpreadNumRate;
    LoopRate = params.LoopRate;
    HeniRate = params.HeniRate;
    BuhinLenVariety = params.BuhinLenVariety;

    Eda.stepCount = 0;
    Eda.x = startX;
    Eda.y = startY;
    Eda.Variance = walkerValues[0];
    Eda.drawMode = walkerValues[1];
    Eda.brush.InitBrush(brushValues[0], brushValues[1], brushValues[2], brushValues[3],
                        brushValues[4], brushValues[5]);
    Eda.Pen_R = walkerValues[2];
    Eda.Pen_G = walkerValues[3];
    Eda.Pen_B = walkerValues[4];
    Eda.DrawStep = walkerValues[5];

    programPos = 0;
    return 0;
}

// The eight values InitTreeFrom reads back from params, in the same order.
InheritedParams MTree::Inherited() const
{
    return InheritedParams{StepOfPosition, StepVariance, GrowSpeed, SpreadRate,
                           SpreadNumRate,  LoopRate,     HeniRate,  BuhinLenVariety};
}

// Restarts the program at item 0 with status 1 from the new start point; stepCount is left as it
// was.
int MTree::PlantTree(std::int32_t x, std::int32_t y)
{
    startX = x;
    startY = y;
    // A grounded tree always heads 90; any other type takes the generator's next value modulo 360,
    // so only those trees draw from it.
    Eda.direction = Type == kTypeGrounded ? 90 : NextRandom() % 360;
    Eda.x = x;
    Eda.y = y;
    programPos = 0;
    status = 1;
    return 0;
}
