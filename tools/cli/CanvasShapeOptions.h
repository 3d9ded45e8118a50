#pragma once
// The size and background colour of a new canvas as the commands that make one read them:
// --width, --height (1 to 8192 pixels) and --colour (0xBBGGRR).
#include <cstdint>
#include <optional>

#include "Command.h"

struct CanvasShape {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t colour = 0;
};

// The options, with the given default size and colour; nothing after a usage error has been
// reported (then *exitCode is set).
std::optional<CanvasShape> CanvasShapeOptions(const Invocation& call, std::int32_t defaultWidth,
                                              std::int32_t defaultHeight, int* exitCode,
                                              std::uint32_t defaultColour = 0);
