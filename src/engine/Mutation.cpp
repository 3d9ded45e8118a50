#include "engine/Mutation.h"

#include <cstdint>
#include <cstdlib>

#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/Random.h"
#include "platform/CommandTarget.h"
#include "platform/Platform.h"
#include "platform/TextEncoding.h"

namespace {

constexpr int kMutationChance = 100;
constexpr int kCrossingKinds = 3;  // 0 none, 1 aligned, 2 tiled
constexpr std::int64_t kShiftLimit = 255;
constexpr std::int64_t kJitterLimit = 100;

// Alpha of the pixel at column c, screen row r (counted from the top); rows are stored bottom-up.
std::uint8_t AlphaAt(const MPartImage& part, std::int64_t c, std::int64_t r)
{
    const std::int64_t w = part.image.width;
    return part.mask.begin()[(part.image.height - 1 - r) * w + c];
}

// The weights 155 and 100 sum to 255, so the mix never leaves 0..255.
std::uint8_t Mix(std::uint8_t partner, std::uint8_t own)
{
    return static_cast<std::uint8_t>((155 * partner + 100 * own) / 255);
}

// Mixes every opaque target pixel with the partner pixel `partnerAt` names (when it names one
// and that one is opaque). Parts without complete pixels and masks are left alone.
template <class PartnerAt>
void CrossWith(MPartImage& target, const MPartImage& partner, PartnerAt partnerAt)
{
    if (!target.IsComplete() || !partner.IsComplete()) {
        return;
    }
    for (std::int64_t r = 0; r < target.image.height; ++r) {
        for (std::int64_t c = 0; c < target.image.width; ++c) {
            std::int64_t pc = 0;
            std::int64_t pr = 0;
            if (AlphaAt(target, c, r) == 0 || !partnerAt(c, r, pc, pr) ||
                AlphaAt(partner, pc, pr) == 0) {
                continue;
            }
            std::uint8_t* own = target.image.pixels.begin() +
                                target.image.PixelOffset(static_cast<std::int32_t>(c),
                                                         static_cast<std::int32_t>(r));
            const std::uint8_t* theirs = partner.image.pixels.begin() +
                                         partner.image.PixelOffset(static_cast<std::int32_t>(pc),
                                                                   static_cast<std::int32_t>(pr));
            for (int channel = 0; channel < 3; ++channel) {
                own[channel] = Mix(theirs[channel], own[channel]);
            }
        }
    }
}

// A shift moves by up to step - 1 either way, the sign drawn before the magnitude; one that
// leaves -255..255 is drawn anew.
void DriftShift(std::int32_t& shift, int step)
{
    const bool up = (NextRandom() & 1) != 0;
    const std::int64_t change = NextRandom() % step;
    std::int64_t value = static_cast<std::int64_t>(shift) + (up ? change : -change);
    if (std::llabs(value) > kShiftLimit) {
        value = NextRandom() % kShiftLimit;
    }
    shift = static_cast<std::int32_t>(value);
}

// A jitter grows by up to 9; one above 100 is drawn anew.
void DriftJitter(std::int32_t& jitter)
{
    std::int64_t value = static_cast<std::int64_t>(jitter) + NextRandom() % 10;
    if (value > kJitterLimit) {
        value = NextRandom() % kJitterLimit;
    }
    jitter = static_cast<std::int32_t>(value);
}

void Drift(MPartImage& part)
{
    DriftShift(part.brightShift, 10);
    DriftShift(part.hueShift, 30);
    DriftShift(part.satShift, 30);
    DriftJitter(part.brightJitter);
    DriftJitter(part.hueJitter);
    DriftJitter(part.satJitter);
}

// The partner is one of the living trees counted from slot 0 up to the first slot that is not
// living; each part kind is then crossed in its own way, or not at all.
void Cross(std::span<const MTree> trees, MTree& child)
{
    std::size_t living = 0;
    while (living < trees.size() && (trees[living].status == 1 || trees[living].status == 2)) {
        ++living;
    }
    if (living == 0) {
        return;
    }
    const MTree& partner = trees[static_cast<std::size_t>(NextRandom()) % living];
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        const int kind = NextRandom() % kCrossingKinds;
        MPartImage* target = child.SlotImage(slot);
        const MPartImage* source = partner.SlotImage(slot);
        if (target == nullptr || source == nullptr) {
            continue;
        }
        if (kind == 1) {
            CrossAligned(*target, *source);
        } else if (kind == 2) {
            CrossTiled(*target, *source);
        }
    }
}

// Asks whether to save the mutant, with the growth timer stopped while the box is open.
void PromptForSave(const MutationContext& context, const MTree& parent, MTree& child)
{
    SendCommand(context.window, kCommandStopGrowthTimer);
    const std::string text = Cp932ToUtf8(parent.name) + "の変異種が発生しました。保存しますか？";
    if (ShowMessage(text, "変異種発生", context.window, MessageButtons::YesNo) ==
        MessageAnswer::Yes) {
        child.programPos = 0;
        std::string scratchFolder;
        SaveTreeDialog(child, context.window,
                       context.saveFolder != nullptr ? *context.saveFolder : scratchFolder);
    }
    SendCommand(context.window, kCommandStartGrowthTimer);
}

}  // namespace

int InheritAndMutate(const MutationContext& context, const MTree& parent, MTree& child)
{
    const MPartImage empty;
    const auto imageOf = [&](PartSlot slot) -> const MPartImage& {
        const MPartImage* image = parent.SlotImage(slot);
        return image != nullptr ? *image : empty;
    };
    child.CopyPartImages(imageOf(PartSlot::Hana), imageOf(PartSlot::Tsubomi),
                         imageOf(PartSlot::Happa), imageOf(PartSlot::Eda));
    if (NextRandom() % kMutationChance >= parent.HeniRate) {
        return 0;
    }
    child.HeniFlag = 1;
    Cross(context.trees, child);
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Happa, PartSlot::Eda, PartSlot::Tsubomi}) {
        Drift(*child.SlotImage(slot));
    }
    if (child.itemCount() != 0 && context.promptForSave) {
        PromptForSave(context, parent, child);
    }
    return 0;
}

int CrossAligned(MPartImage& target, const MPartImage& partner)
{
    const std::int64_t dx = static_cast<std::int64_t>(partner.rootX) - target.rootX;
    const std::int64_t dy = static_cast<std::int64_t>(partner.rootY) - target.rootY;
    CrossWith(
        target, partner, [&](std::int64_t c, std::int64_t r, std::int64_t& pc, std::int64_t& pr) {
            pc = c + dx;
            pr = r + dy;
            return pc >= 1 && pc < partner.image.width && pr >= 0 && pr < partner.image.height;
        });
    return 0;
}

int CrossTiled(MPartImage& target, const MPartImage& partner)
{
    CrossWith(target, partner,
              [&](std::int64_t c, std::int64_t r, std::int64_t& pc, std::int64_t& pr) {
                  pc = c % partner.image.width;
                  pr = r % partner.image.height;
                  return true;
              });
    return 0;
}
