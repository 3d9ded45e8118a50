#pragma once
// The canvas the trees grow on and the wallpaper is made from: a background layer, a tree layer
// and a cover mask of one size, the background settings, the growth schedule with its elapsed
// clock, and the 100 tree slots with the count of live trees. The canvas owns its planes and
// trees. The commands it raises (wallpaper 40005,
// interval update 41004, daily update 41005) go to the window the caller names.
#include <array>
#include <cstdint>
#include <string>

#include "canvas/RenewalField.h"
#include "engine/MTree.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "platform/Clock.h"

class ChangedRows;
class CommandTarget;

enum CanvasCommand : int {
    kCommandWallpaper = 40005,
    kCommandIntervalUpdate = 41004,
    kCommandDailyUpdate = 41005,
};

// Whether a background rebuild makes the background plane, or only settles the background settings
// (for callers that never compose the canvas; the plane is then left empty).
enum class BackgroundPlane { Build, Skip };

class MCanvas {
public:
    static constexpr int kTreeSlots = 100;

    MCanvas() = default;
    MCanvas(MCanvas&&) noexcept = default;
    MCanvas& operator=(MCanvas&&) noexcept = default;

    // Every slot empty with its program position 0; no live trees.
    void ClearTreeSlots();

    // A new canvas of w x h: empty tree slots, black tree layer, a mask of 255, the background
    // filled, the schedule started now, no renewal; then the wallpaper command. Result 0.
    int CreateCanvas(CommandTarget* window, std::int32_t w, std::int32_t h, std::uint32_t colour,
                     std::uint8_t imageFlag, const MImage& source, std::int32_t interval);
    // A new background and schedule on the existing trees; then the wallpaper command. The
    // background always takes the tree layer's size. Result 0.
    int RebuildBackground(CommandTarget* window, std::int32_t w, std::int32_t h,
                          std::uint32_t colour, std::uint8_t imageFlag, const MImage& source,
                          std::int32_t interval, BackgroundPlane plane = BackgroundPlane::Build);
    // A new update interval in minutes, its countdown started again; the background stays.
    void SetUpdateInterval(std::int32_t interval);
    // out = background x mask / 255 + tree layer per channel (at most 255), zero row fill, at the
    // tree layer's size. A solid background is composed from its colour (its plane is not read);
    // a picture background from its plane. Planes of differing sizes compose to zeros.
    int ComposeCanvas(MImage& out) const;
    // Composes again only the rows `changed` marks, into an `out` that holds this canvas composed
    // before those rows were drawn on. An `out` of another size, or marks for another height,
    // get the whole picture composed. Result 0.
    int ComposeChangedRows(MImage& out, const ChangedRows& changed) const;
    // One second of the elapsed clock; at each full minute CheckUpdateSchedule. Result 0.
    int TickElapsedClock(CommandTarget* window);
    // Sends 41004 when the interval countdown runs out, or 41005 on a new day of month when the
    // interval is 0 or less. Result 0.
    int CheckUpdateSchedule(CommandTarget* window);

    int SetTreeCount(std::int32_t n);
    int IncrementTreeCount();
    int DecrementTreeCount();

    MImage backgroundLayer;
    MImage treeLayer;  // the trees' colour, already multiplied by their coverage
    MBytes coverMask;  // width x height bytes, bottom row first; 255 = background shows fully
    std::uint32_t backgroundColour = 0;    // 0x00BBGGRR
    std::uint8_t backgroundImageFlag = 0;  // 1 = tiled picture, otherwise solid colour
    std::string backgroundImagePath;
    // How fast old paint fades back to the background, as the canvas file keeps it.
    RenewalField renewal;
    std::int32_t updateInterval = 0;  // minutes; 0 or less = once a day
    std::int32_t updateCountdown = 0;
    LocalTime lastDailyUpdate;
    std::int32_t elapsedHours = 0;    // 0..98
    std::int32_t elapsedMinutes = 0;  // 0..59
    std::int32_t elapsedSeconds = 0;  // 0..59
    std::int32_t treeCount = 0;
    // The trees; slot 0 is also the current tree the main window shows.
    std::array<MTree, kTreeSlots> slots;
    std::uint8_t canvasExists = 0;
    std::uint8_t savedUnderName = 0;
    std::string currentCanvasPath;
    // Taken anew, unique in the process, whenever the planes are made anew or the background is
    // filled again (a new, loaded or resized canvas, new background settings): a picture composed
    // under another stamp is stale as a whole.
    std::uint64_t planesStamp = 0;
    // Whether a solid background gets a plane filled with its colour. Composing reads the colour
    // itself, so an owner that only composes (the window) turns this off and holds no plane for
    // a solid colour; the canvas file never reads the plane. Kept across new, loaded and rebuilt
    // canvases.
    bool planeForSolidColour = true;

private:
    bool PlanesAgree() const;
    void FillBackground(std::int32_t w, std::int32_t h, std::uint8_t imageFlag,
                        const MImage& source, BackgroundPlane plane);
};
