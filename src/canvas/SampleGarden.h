#pragma once
// The garden a first start offers (and `sylvoseer-cli new-canvas --garden` makes): a tended
// canvas (GardenCare.h) with the built-in tree grown at once, copies of every sample tree of the
// program folder's "trees" planted as in a garden (trees on the ground line, climbers on the
// ground or on another plant, where the seed puts them), renewal at its default, and its first
// day of half-hourly updates already grown, so that the first picture shows every tree. The
// canvas belongs to the caller.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

class ChangedRows;
class CommandTarget;
struct GrowthTickOptions;
class MCanvas;
class MImage;

inline constexpr std::int32_t kGardenInterval = 30;         // minutes between growth updates
inline constexpr std::int32_t kGardenRenewalDays = 40;      // the half-life of its paint
inline constexpr std::uint32_t kGardenColour = 0x00E3EEF3;  // a soft ivory (0x00BBGGRR)

struct SampleGardenPlan {
    // The logical size of the desktop, and the zoom its wallpaper shows each canvas pixel at (the
    // screen's scale): the garden looks the same at every scale.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t zoom = 1;
    // The background: a tiled picture when given (its path is kept), otherwise the colour (which
    // also stands in should the picture be gone when the canvas is opened again).
    const MImage* picture = nullptr;
    std::uint32_t colour = kGardenColour;
    std::string programFolder;  // holds imga/ and trees/
    // The first day's update i is seeded with seed + i, all of them at `now`; the built-in tree's
    // first growth and the places of the plants are drawn from the seed as well.
    std::uint32_t seed = 0;
    LocalTime now;
    // Called once the first plants stand (the built-in tree grown, the trees and half of the
    // climbers planted), before the first day grows, which takes a while: a caller that must not
    // lose the garden writes it there. It must leave the canvas as it is.
    std::function<void()> planted;
    // When given, every row the first day's growth draws on from then on is marked.
    ChangedRows* changedRows = nullptr;
};

// The built-in tree of a new garden into slot 0 as the current tree, planted a little below and
// right of the canvas's centre heading up, as the only live tree, and grown at once with
// `options`. Messages are owned by `window`. Result 0.
int GrowDefaultTree(CommandTarget* window, MCanvas& canvas, const std::string& programFolder,
                    const GrowthTickOptions& options);

// Makes the whole garden on `canvas` (whatever it held before) without sending any command;
// the caller shows it. Messages (a sample tree that cannot be read) are owned by `window`; the
// mutant question is never asked. Result 0.
int MakeSampleGarden(CommandTarget* window, MCanvas& canvas, const SampleGardenPlan& plan);
