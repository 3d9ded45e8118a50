#pragma once
// One tree: its growth parameters, its growth program, its walker and its four part slots (flower,
// bud, leaf, branch). The tree owns all of them; the canvas owns the trees (its 100 tree slots).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MGrowItem.h"
#include "engine/MWalker.h"
#include "parts/MPartImage.h"

// The four part slots, in the order the tree file and partHeld keep them.
enum class PartSlot : int { Hana = 0, Tsubomi = 1, Happa = 2, Eda = 3 };

// The eight parameters a loop or spread tree takes over from its parent.
struct InheritedParams {
    std::int32_t StepOfPosition = 0;
    std::int32_t StepVariance = 0;
    std::int32_t GrowSpeed = 0;
    std::int32_t SpreadRate = 0;
    std::int32_t SpreadNumRate = 0;
    std::int32_t LoopRate = 0;
    std::int32_t HeniRate = 0;
    std::int32_t BuhinLenVariety = 0;
};

class MTree {
public:
    static constexpr int kTypeGrounded = 1;
    // Size of the name and file-name fields in the tree file (259 bytes and a NUL).
    static constexpr int kTextFieldBytes = 260;
    // Results of the add operations.
    static constexpr int kBadParent = -1;
    static constexpr int kEmptyProgram = -2;

    // Every field 0 or empty and a default walker; destruction releases the program, the part
    // images and the walker.
    MTree() = default;
    MTree(MTree&&) noexcept = default;
    MTree& operator=(MTree&&) noexcept = default;

    std::uint32_t itemCount() const { return static_cast<std::uint32_t>(items.size()); }

    // Makes this tree a whole copy of another: parameters, program, walker with its brush, the
    // part images of every held slot, name, file name and slot state.
    void CopyFrom(const MTree& other);

    void ClearProgram();
    // ClearProgram, then n all-zero items. Callers reading n from a file check it against the
    // bytes the file still holds first.
    void AllocProgram(std::uint32_t n);
    void AppendItem(const MGrowItem& item);
    // On an empty program the item becomes item 0 with length and parent 0. Otherwise
    // kBadParent (no change) unless parent names an earlier branch item.
    int AddBranchItem(int angle, int length, int parent, int branchParam);
    // kEmptyProgram or kBadParent, with no change, as above.
    int AddFlowerItem(int angle, int length, int parent, int partParam, int partAngle);
    int AddLeafItem(int angle, int length, int parent, int partParam, int partAngle);
    int AddLoopItem(int angle, int length, int parent, int loopStart);

    // The slot's images are replaced by n default part images (n <= 0 frees the slot).
    void AllocPartSlot(PartSlot slot, int n);
    void FreePartSlot(PartSlot slot);
    // One copy of each given image into its slot (hana, tsubomi, happa, eda).
    void CopyPartImages(const MPartImage& hana, const MPartImage& tsubomi, const MPartImage& happa,
                        const MPartImage& eda);
    std::vector<MPartImage>& SlotImages(PartSlot slot);
    const std::vector<MPartImage>& SlotImages(PartSlot slot) const;
    // The slot's first image, or nullptr when the slot holds none.
    MPartImage* SlotImage(PartSlot slot);
    const MPartImage* SlotImage(PartSlot slot) const;

    // A new tree with the built-in parameters and brush (random draws: the brush's). The flower
    // image's shifts and jitters become 0 when the flower slot holds an image. Result 0.
    int InitNewTree(const std::string& treeName, std::int32_t type, std::uint8_t heniFlag,
                    std::int32_t x, std::int32_t y, std::int32_t heading);
    // A tree taking its parameters and walker settings from another (the brush is regenerated
    // from the source's brush values); the program is left empty. Result 0.
    int InitTreeFrom(const std::string& treeName, std::int32_t type, std::uint8_t heniFlag,
                     std::int32_t x, std::int32_t y, std::int32_t heading,
                     const InheritedParams& params, const MWalker& source);
    InheritedParams Inherited() const;
    // Starts the tree again at (x, y): grounded trees head up, others draw a heading. Result 0.
    int PlantTree(std::int32_t x, std::int32_t y);

    std::int32_t Type = 0;
    std::uint8_t HeniFlag = 0;
    std::int32_t GrowSpeed = 0;
    std::int32_t StepOfPosition = 0;
    std::int32_t StepVariance = 0;
    std::int32_t SpreadRate = 0;
    std::int32_t SpreadNumRate = 0;
    std::int32_t LoopRate = 0;
    std::int32_t HeniRate = 0;
    std::int32_t BuhinLenVariety = 0;
    std::int32_t EdaLenVariety = 0;
    std::int32_t status = 0;  // 0 empty, 1 live and due, 2 live and handled in this tick
    std::vector<MGrowItem> items;
    MWalker Eda;
    std::vector<MPartImage> hanaPart;
    std::vector<MPartImage> tsubomiPart;
    std::vector<MPartImage> happaPart;
    std::vector<MPartImage> edaPart;
    std::string name;      // CP932 bytes as read or given
    std::string fileName;  // file part of the tree file last read
    std::int32_t hasHanaItem = 0;
    std::int32_t hasHappaItem = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::array<std::uint8_t, 4> partHeld{};  // hana, tsubomi, happa, eda
    std::uint32_t programPos = 0;
};
