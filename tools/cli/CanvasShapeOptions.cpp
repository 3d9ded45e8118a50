/*
 * Reads the three new-canvas options through NumberOption, each with its own range and default,
 * and packs them into a CanvasShape.
 */
#include "CanvasShapeOptions.h"

#include "CommandSupport.h"

namespace {

// Three planes of this many pixels on a side stay within a few hundred megabytes.
constexpr std::int64_t kLargestSide = 8192;

}  // namespace

std::optional<CanvasShape> CanvasShapeOptions(const Invocation& call, std::int32_t defaultWidth,
                                              std::int32_t defaultHeight, int* exitCode,
                                              std::uint32_t defaultColour)
{
    const auto width = NumberOption(call, "--width", 1, kLargestSide, defaultWidth, exitCode);
    const auto height = NumberOption(call, "--height", 1, kLargestSide, defaultHeight, exitCode);
    const auto colour = NumberOption(call, "--colour", 0, 0xFFFFFF, defaultColour, exitCode);
    // All three are read before this check, so each bad value gets its own usage report, and
    // *exitCode keeps the last one set.
    if (!width || !height || !colour) {
        return std::nullopt;
    }
    // The ranges make these casts exact: a side is at most 8192 and the colour at most 0xFFFFFF.
    return CanvasShape{static_cast<std::int32_t>(*width), static_cast<std::int32_t>(*height),
                       static_cast<std::uint32_t>(*colour)};
}
