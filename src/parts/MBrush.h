#pragma once
// The walker's brush: six random frames of a width x height mask of float blend weights, generated
// from a shape number and five values. The brush owns its weights; it is rebuilt whole by
// InitBrush.
#include <cstdint>
#include <vector>

class MBrush {
public:
    static constexpr int kFrameCount = 6;
    // Brushes larger than this (per frame) are kept without storage and generate nothing, so that
    // values read from a file cannot demand an unbounded allocation or an endless generation.
    static constexpr std::int32_t kMaxSide = 1024;
    static constexpr std::int32_t kMaxCells = 256 * 256;
    // The program makes 2x2 and 4x4 brushes. A larger one (only a file can hold it) keeps its
    // values but is generated and drawn at most this wide and high, so that one dab costs a
    // tick at most 256 cells and the brush's rebuild at most 6 x 256 draws.
    static constexpr std::int32_t kMostDrawnSide = 16;

    // Releases the weights; rowLength and rowCount become 0.
    void FreeMasks();
    // Stores the six values and regenerates all six frames (random draws in a fixed order).
    int InitBrush(std::int32_t shapeNumber, std::int32_t w, std::int32_t h, std::int32_t s,
                  std::int32_t e, std::int32_t d);

    bool HasStorage() const { return rowLength != 0 && rowCount != 0; }
    // The size of every frame as it is drawn: brushWidth x brushHeight held to kMostDrawnSide.
    std::int32_t DrawnWidth() const { return rowLength; }
    std::int32_t DrawnHeight() const { return rowCount / kFrameCount; }
    // Weight of frame f (0..5), mask row j, column k; callers stay inside the drawn size.
    float Weight(int f, int j, int k) const
    {
        return masks[static_cast<std::size_t>(f * DrawnHeight() + j) * rowLength + k];
    }

    // Frame f, row j is row f * DrawnHeight() + j; each row holds rowLength weights.
    std::vector<float> masks;
    std::int32_t rowLength = 0;
    std::int32_t rowCount = 0;
    std::int32_t shape = 0;
    std::int32_t brushWidth = 0;
    std::int32_t brushHeight = 0;
    std::int32_t strength = 0;
    std::int32_t edgeLevel = 0;
    std::int32_t density = 0;
};
