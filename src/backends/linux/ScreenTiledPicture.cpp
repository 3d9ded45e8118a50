/*
 * Replaces a 24-bit BMP with a screen-sized picture that repeats it from the top-left corner, row
 * by row. TileBmpToScreenNow asks the screen source for its size first and turns each failure into
 * a message.
 */
#include "backends/linux/ScreenTiledPicture.h"

#include <algorithm>
#include <cstring>

#include "imaging/BmpFile.h"
#include "imaging/MImage.h"

namespace {

// Larger than any X screen can be, so nothing real is refused.
constexpr int kMostScreenSide = 32767;

// Fills one row of `target` with the source row repeated from its first pixel.
void RepeatRow(const std::uint8_t* source, int sourceWidth, std::uint8_t* target, int width)
{
    // Each pixel is 3 bytes. E.g. a 100-pixel source row on a 250-pixel screen copies 300, 300,
    // then 150 bytes. A zero-width source would never advance, which the caller's width check
    // rules out.
    const std::size_t sourceBytes = 3 * static_cast<std::size_t>(sourceWidth);
    const std::size_t targetBytes = 3 * static_cast<std::size_t>(width);
    for (std::size_t done = 0; done < targetBytes; done += sourceBytes) {
        std::memcpy(target + done, source, std::min(sourceBytes, targetBytes - done));
    }
}

}  // namespace

bool TileBmpToScreen(const std::string& path, ScreenSize screen)
{
    if (screen.width < 1 || screen.height < 1 || screen.width > kMostScreenSide ||
        screen.height > kMostScreenSide) {
        return false;
    }
    MImage tile;
    if (LoadBmp(tile, path) < 0 || tile.width < 1 || tile.height < 1) {
        return false;
    }
    MImage tiled;
    if (tiled.SetSizeFilled(screen.width, screen.height, 0) < 0) {
        return false;
    }
    for (int y = 0; y < screen.height; ++y) {
        // y % tile.height starts the picture's rows over, so row 0 of the screen is row 0 of the
        // picture.
        RepeatRow(tile.pixels.begin() + tile.PixelOffset(0, y % tile.height), tile.width,
                  tiled.pixels.begin() + tiled.PixelOffset(0, y), screen.width);
    }
    // The file at `path` is overwritten only here; any earlier failure leaves it as it was.
    return WriteBmp(nullptr, path, tiled) == 0;
}

std::string TileBmpToScreenNow(const std::string& path, const ScreenSizeSource& screen)
{
    const ScreenReading reading = screen();
    if (!reading.size) {
        return "画面の大きさが分かりませんでした。\n" + reading.failure;
    }
    if (!TileBmpToScreen(path, *reading.size)) {
        return "画面の大きさの壁紙 " + path + " を書けませんでした。";
    }
    // An empty message means the file now holds the tiled picture.
    return "";
}
