// Canvas files for `info` and `convert`.
#include <cerrno>
#include <cstring>
#include <memory>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "InfoKinds.h"
#include "JsonWriter.h"
#include "TreeJson.h"
#include "canvas/MCanvas.h"
#include "imaging/FileHandle.h"
#include "parts/RecordFields.h"

namespace {

// The header as stored (docs/formats/canvas-file.md): reading the canvas restarts the update
// countdown, and the stored value is worth seeing.
constexpr long kCountdownOffset = 120;

// Fields in file order from kCountdownOffset: two int32 counts, 16 bytes holding eight 16-bit
// values, three elapsed int32s, the tree count, then the entry count.
struct StoredHeader {
    std::int32_t updateCountdown = 0;
    std::int32_t updateInterval = 0;
    std::uint16_t lastDailyUpdate[8] = {};
    std::int32_t elapsed[3] = {};  // hours, minutes, seconds
    std::int32_t treeCount = 0;
    std::int32_t entries = 0;
};

bool ReadStoredHeader(const std::string& path, StoredHeader& header)
{
    FileHandle file = OpenStream(path, "rb");
    std::int32_t counts[2];
    std::uint8_t time[16];
    // Any failed seek or short read gives false, possibly with some fields already filled. The
    // caller uses the header only when this returns true.
    if (!file || std::fseek(file.get(), kCountdownOffset, SEEK_SET) != 0 ||
        !ReadInt32s(file.get(), counts) || std::fread(time, 1, sizeof time, file.get()) != 16 ||
        !ReadInt32s(file.get(), header.elapsed) ||
        !ReadInt32s(file.get(), std::span(&header.treeCount, 1)) ||
        !ReadInt32s(file.get(), std::span(&header.entries, 1))) {
        return false;
    }
    header.updateCountdown = counts[0];
    header.updateInterval = counts[1];
    for (int i = 0; i < 8; ++i) {
        // Each value is assembled little-endian from a byte pair, whatever the host order. For
        // example, bytes 0x34 0x12 give 0x1234.
        header.lastDailyUpdate[i] = static_cast<std::uint16_t>(time[2 * i] | time[2 * i + 1] << 8);
    }
    return true;
}

void DescribeHeader(const StoredHeader& header, JsonWriter& json)
{
    json.Number("updateCountdown", header.updateCountdown);
    json.Number("updateInterval", header.updateInterval);
    json.BeginObject("lastDailyUpdate");
    const char* const names[] = {"year", "month",  "dayOfWeek", "day",
                                 "hour", "minute", "second",    "milliseconds"};
    for (int i = 0; i < 8; ++i) {
        json.Number(names[i], header.lastDailyUpdate[i]);
    }
    json.EndObject();
    json.Number("elapsedHours", header.elapsed[0]);
    json.Number("elapsedMinutes", header.elapsed[1]);
    json.Number("elapsedSeconds", header.elapsed[2]);
    json.Number("treeCount", header.treeCount);
    json.Number("treeEntries", header.entries);
}

void DescribeCanvas(const MCanvas& canvas, const PngPictureSize& picture, JsonWriter& json)
{
    json.Number("backgroundImageFlag", canvas.backgroundImageFlag);
    json.String("backgroundImagePath", canvas.backgroundImagePath);
    json.Number("backgroundColour", canvas.backgroundColour);
    json.Number("renewalHalfLife", canvas.renewal.HalfLife());
    json.Bool("tended", canvas.renewal.Tended());
    json.Number("zoom", canvas.renewal.Zoom());
    json.Number("canvasExists", canvas.canvasExists);
    // Width and height come from `picture`, not the canvas, because a header-only read leaves the
    // tree layer unloaded.
    json.Number("width", picture.width);
    json.Number("height", picture.height);
    json.BeginArray("trees");
    for (int slot = 0; slot < MCanvas::kTreeSlots; ++slot) {
        const MTree& tree = canvas.slots[slot];
        // Only slots with status 1 or 2 are listed. "slot" keeps the index, so an empty slot shows
        // up as a gap in the numbering.
        if (tree.status == 1 || tree.status == 2) {
            json.BeginObject();
            json.Number("slot", slot);
            SummariseTree(tree, json);
            json.EndObject();
        }
    }
    json.EndArray();
}

}  // namespace

int DescribeCanvasFile(const std::string& path, JsonWriter* json, PictureCheck check)
{
    auto canvas = std::make_unique<MCanvas>();
    // Nothing here composes; unchecked, the picture is read only as far as its size.
    CanvasFileOptions options;
    options.background = BackgroundPlane::Skip;
    PngPictureSize picture;
    if (check == PictureCheck::HeaderOnly) {
        // With HeaderOnly, the reader fills `picture` from the picture header. With Whole, the
        // size is taken from the loaded tree layer afterwards.
        options.pictureHeaderOnly = &picture;
    }
    const int result = ReadCanvasFile(path, *canvas, options);
    if (check == PictureCheck::Whole) {
        picture = {canvas->treeLayer.width, canvas->treeLayer.height};
    }
    StoredHeader header;
    // The stored header is read through a second open of the file, and only when the reader
    // accepted the file and JSON was asked for. The return value is always the reader's own code.
    if (result == 0 && json != nullptr && ReadStoredHeader(path, header)) {
        DescribeHeader(header, *json);
        DescribeCanvas(*canvas, picture, *json);
    }
    return result;
}
