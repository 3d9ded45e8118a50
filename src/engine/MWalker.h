#pragma once
// The growing tip of a tree: it turns by a Gaussian amount each step, moves one pixel over the
// wrapping canvas and every DrawStep + 1 steps leaves a dab of its brush or a stamp of the branch
// picture. The walker owns its brush; the canvas planes it draws on belong to the caller.
#include <cstdint>
#include <cstdio>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "parts/MBrush.h"

class MWalker {
public:
    static constexpr int kBrushMode = 1;
    static constexpr int kStampMode = 0;
    static constexpr long kRecordSize = 64;
    static constexpr long kRecordSizeWithBrush = 88;

    MWalker();

    // One step: turn, move, wrap, maybe mark, count. Result 0.
    int StepWalker(MImage& treeLayer, MBytes& coverMask, const MImage& branchPicture,
                   const MBytes& branchAlpha);
    // The two halves of a step, for callers that must know where the walker draws before it
    // does: the turn, the move and the wrap over a w x h canvas; then the countdown, the mark
    // when it is due and the count. Result 0.
    void TurnAndMove(std::int32_t w, std::int32_t h);
    int DrawWhenDue(MImage& treeLayer, MBytes& coverMask, const MImage& branchPicture,
                    const MBytes& branchAlpha);
    // Whether the next DrawWhenDue draws (every DrawStep + 1 steps).
    bool DrawIsDue() const { return drawCountdown <= 0; }
    // One dab of a random brush frame centred at (x, y), y counted from the top. Result 0.
    int DrawEdaBrush(MImage& treeLayer, MBytes& coverMask, int atX, int atY);
    // One unrotated stamp of the picture centred at (x, y). Result 0.
    int DrawEdaStamp(MImage& treeLayer, MBytes& coverMask, const MImage& picture,
                     const MBytes& alpha, int atX, int atY);

    // The walker record (docs/formats/walker-record.md): 64 bytes, 88 with the brush values.
    int WriteWalkerRecord(std::FILE* file) const;
    // 0 on success; -1 when the stream ends inside the record (the walker is then unchanged).
    int ReadWalkerRecord(std::FILE* file);

    std::int32_t direction = 0;
    std::int32_t stepCount = 0;
    std::int32_t Variance = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    MBrush brush;
    std::int32_t drawMode = kBrushMode;
    std::int32_t Pen_R = 221;
    std::int32_t Pen_G = 213;
    std::int32_t Pen_B = 159;
    std::int32_t DrawStep = 0;
    std::int32_t drawCountdown = 0;
};
