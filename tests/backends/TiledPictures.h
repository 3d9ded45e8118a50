#pragma once
// Pictures for the tests of screen-sized tiling: a tile whose every pixel differs from its
// neighbours, so any shift or scaling shows, the count of screen pixels that are not the tile
// repeated from the top-left corner, and a fixture that hands a setter such a tile.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "backends/linux/ScreenTiledPicture.h"
#include "imaging/BmpFile.h"
#include "imaging/MImage.h"
#include "support/TestPlatform.h"

inline MImage DistinctPixelTile(int width, int height)
{
    MImage picture;
    picture.SetSizeFilled(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* bgr = picture.pixels.begin() + picture.PixelOffset(x, y);
            bgr[0] = static_cast<std::uint8_t>(x * 31 + y);
            bgr[1] = static_cast<std::uint8_t>(y * 17);
            bgr[2] = static_cast<std::uint8_t>(x + 100);
        }
    }
    return picture;
}

inline int TileMismatches(const MImage& screen, const MImage& tile)
{
    int mismatches = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const std::uint8_t* got = screen.pixels.begin() + screen.PixelOffset(x, y);
            const std::uint8_t* want =
                tile.pixels.begin() + tile.PixelOffset(x % tile.width, y % tile.height);
            mismatches += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
        }
    }
    return mismatches;
}

// The setter gets wallpaper-1.bmp, a second name of the program's default.bmp holding `tile`, as
// the fresh-name rule makes.
class HandedTileTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        tile = DistinctPixelTile(7, 5);
        ASSERT_EQ(WriteBmp(nullptr, TempPath("default.bmp"), tile), 0);
        std::filesystem::create_hard_link(TempPath("default.bmp"), Handed());
    }

    std::string Handed() const { return TempPath("wallpaper-1.bmp"); }

    MImage Loaded(const std::string& path) const
    {
        MImage picture;
        EXPECT_GE(LoadBmp(picture, path), 0) << path;
        return picture;
    }

    // The handed file holds the tile repeated over `screen`; the program's own picture, linked
    // under the fresh name before, is left as it was.
    void ExpectHandedTiledTo(ScreenSize screen) const
    {
        const MImage handed = Loaded(Handed());
        EXPECT_EQ(handed.width, screen.width);
        EXPECT_EQ(handed.height, screen.height);
        EXPECT_EQ(TileMismatches(handed, tile), 0);
        EXPECT_EQ(TileMismatches(Loaded(TempPath("default.bmp")), tile), 0);
        EXPECT_EQ(Loaded(TempPath("default.bmp")).width, tile.width);
    }

    MImage tile;
};
