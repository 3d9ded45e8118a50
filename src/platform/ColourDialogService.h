#pragma once
// The colour chooser. Colours are 0x00BBGGRR; the custom colours persist between calls and belong
// to the caller.
#include <array>
#include <cstdint>
#include <optional>

class CommandTarget;

struct ColourDialogRequest {
    std::uint32_t initial = 0;
    std::array<std::uint32_t, 16>* customColours = nullptr;
    CommandTarget* owner = nullptr;
};

class ColourDialogService {
public:
    virtual ~ColourDialogService() = default;
    // The chosen colour, or nothing when the user cancelled.
    virtual std::optional<std::uint32_t> ChooseColour(const ColourDialogRequest& request) = 0;
};
