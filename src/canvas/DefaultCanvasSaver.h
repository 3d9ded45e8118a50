#pragma once
// Saves a living canvas to "default.qob" again and again at little cost: it keeps the compressed
// bands of the canvas picture it last wrote (or read) and the rows drawn on since, so each save
// compresses only the bands those rows fall in and copies the others. Every save is whole or
// nothing. The owner (the window) keeps one beside its canvas; growth marks its rows in
// Changes() (or hands them over with TakeMarks). Anything else that changes the planes makes them
// anew (a new, loaded or resized canvas), which the saver notices: the next save is whole.
#include <cstdint>
#include <optional>
#include <string>

#include "imaging/ChangedRows.h"
#include "imaging/PngBandStream.h"

class CommandTarget;
class MCanvas;

class DefaultCanvasSaver {
public:
    // Whether a failed save is shown every time, or only the first of a run of failures (a save
    // that runs on a schedule must not stack a box per update while the disk stays full).
    enum class Report { Always, FirstOfRun };

    // The rows drawn on since the last save.
    ChangedRows* Changes() { return &changes_; }
    // Adds the rows `rows` marks (a picture of the same height) to Changes().
    void TakeMarks(const ChangedRows& rows);

    // Writes "default.qob" in the program folder (made current) as SaveKi2 does. 0, or -1 after
    // its message (shown as `report` says).
    int Save(CommandTarget* window, const MCanvas& canvas, const std::string& programFolder,
             Report report = Report::Always);
    // Opens a canvas file as OpenCanvas does, keeping its picture's bands: the next save of the
    // loaded canvas compresses only what grew since. 0 or -1.
    int Open(CommandTarget* window, MCanvas& canvas, const std::string& path);

private:
    // What the kept bands were made from, besides the pixels growth marks.
    struct Planes {
        std::uint64_t stamp = 0;
        const void* trees = nullptr;
        const void* mask = nullptr;
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool operator==(const Planes&) const = default;
    };
    static Planes PlanesOf(const MCanvas& canvas);
    // The bands now describe `canvas` as it is; no row is marked.
    void Settle(const MCanvas& canvas);

    PngBandCache bands_;
    ChangedRows changes_;
    std::optional<Planes> bandsOf_;
    bool failureShown_ = false;
};
