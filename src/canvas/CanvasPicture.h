#pragma once
// The composed picture of a canvas, kept from one update to the next so that an update composes
// again only the rows the trees drew on since. The growth that draws marks its rows in Changes();
// anything else that changes the planes (a new, loaded or resized canvas, new background
// settings) changes the canvas's planes stamp or its planes' storage, and the whole picture is
// composed again. The owner (the window) keeps it beside its canvas.
#include <cstdint>
#include <optional>

#include "imaging/ChangedRows.h"
#include "imaging/MImage.h"

class MCanvas;

class CanvasPicture {
public:
    // The rows growth must mark between two updates (GrowthTickOptions::changedRows).
    ChangedRows* Changes() { return &changes_; }
    // Brings the picture up to date with `canvas` and returns it: only the marked rows when the
    // picture was composed from the same planes, otherwise all of it. The marks are then cleared.
    const MImage& Update(const MCanvas& canvas);
    // Forgets what the picture was composed from: the next Update composes all of it.
    void Invalidate() { composedFrom_.reset(); }

private:
    // What a composed picture depends on besides the pixels growth marks.
    struct Source {
        std::uint64_t planesStamp = 0;
        const void* trees = nullptr;
        const void* mask = nullptr;
        const void* background = nullptr;
        std::int64_t maskBytes = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t backgroundWidth = 0;
        std::int32_t backgroundHeight = 0;
        std::uint32_t backgroundColour = 0;
        std::uint8_t backgroundImageFlag = 0;
        bool operator==(const Source&) const = default;
    };
    static Source SourceOf(const MCanvas& canvas);

    MImage picture_;
    ChangedRows changes_;
    std::optional<Source> composedFrom_;
};
