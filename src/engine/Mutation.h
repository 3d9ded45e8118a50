#pragma once
// How a tree made from another inherits its parent's part images and, with the parent's HeniRate
// as the percent chance, becomes a mutant: its images crossed with a living tree's, their colour
// shifts drifted, and the user offered to save it. The trees belong to the caller (the canvas).
#include <span>
#include <string>

class CommandTarget;
class MPartImage;
class MTree;

// Commands the save prompt sends to its window around the modal box, so that no growth tick
// starts while it is open. The window stops and restarts its growth timer (1000 ms) and shows
// ShowValue(324) itself when the timer cannot be started again.
enum MutantPromptCommand : int {
    kCommandStopGrowthTimer = 41006,
    kCommandStartGrowthTimer = 41007,
};

struct MutationContext {
    CommandTarget* window = nullptr;    // owner of the prompt, receiver of the timer commands
    std::span<const MTree> trees;       // the canvas's tree slots, where a partner is chosen
    bool promptForSave = true;          // false when the settings turn the prompt off
    std::string* saveFolder = nullptr;  // the remembered tree-save folder (may be null)
};

// The child gets copies of the parent's four part images, then may mutate (draws: the chance,
// the partner and one crossing kind per part, the drift, in that order). Result 0.
int InheritAndMutate(const MutationContext& context, const MTree& parent, MTree& child);

// Mix the partner's colour into the target where both are opaque, the two root points laid on
// one spot; the partner's leftmost column is never used. Result 0; the alpha planes and the
// partner stay as they were.
int CrossAligned(MPartImage& target, const MPartImage& partner);
// The same with the partner repeated from the top-left corner over the target. A partner without
// pixels changes nothing.
int CrossTiled(MPartImage& target, const MPartImage& partner);
