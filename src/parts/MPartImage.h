#pragma once
// A part of a tree (flower, bud, leaf or branch): a colour picture, its alpha mask (one byte per
// pixel, same bottom-up row order, rows exactly `image.width` long) and twelve placement and colour
// shift parameters. The part image owns its picture and mask.
#include <cstdint>
#include <cstdio>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

class MPartImage {
public:
    MPartImage() = default;
    MPartImage(MPartImage&&) noexcept = default;
    MPartImage& operator=(MPartImage&&) noexcept = default;

    // Copies the parameters, the pixels (when other has any) and the mask (when other has one);
    // the path and the BMP headers are not copied.
    void CopyFrom(const MPartImage& other);
    // The part record (docs/formats/part-record.md) at the stream's position; result 0.
    int WritePartRecord(std::FILE* file) const;
    int ReadPartRecord(std::FILE* file);
    // Pixels present and a mask of exactly width x height bytes.
    bool IsComplete() const;

    MImage image;
    MBytes mask;
    std::int32_t alphaLevel = 0;
    std::int32_t rootX = 0;
    std::int32_t rootY = 0;
    std::int32_t bgR = 0;
    std::int32_t bgG = 0;
    std::int32_t bgB = 0;
    std::int32_t brightShift = 0;
    std::int32_t hueShift = 0;
    std::int32_t satShift = 0;
    std::int32_t brightJitter = 10;
    std::int32_t hueJitter = 10;
    std::int32_t satJitter = 10;
};
