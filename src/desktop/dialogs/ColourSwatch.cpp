#include "desktop/dialogs/ColourSwatch.h"

#include <algorithm>

#include "canvas/MCanvas.h"
#include "platform/Platform.h"
#include "settings/MInitInfo.h"

namespace {

// The device pixel ratio of the surface so far (1 before the first one).
qreal SurfaceRatio(const SwatchMemory& memory)
{
    return memory.surface.isNull() ? 1.0 : memory.surface.devicePixelRatio();
}

// The swatch's side in device pixels.
int DeviceSide(qreal ratio)
{
    return qRound(kSwatchSize * ratio);
}

void FillSurface(SwatchMemory& memory, qreal ratio)
{
    memory.surface = QImage(DeviceSide(ratio), DeviceSide(ratio), QImage::Format_RGB32);
    memory.surface.setDevicePixelRatio(ratio);
    memory.surface.fill(
        QColor(memory.chosen & 0xFF, (memory.chosen >> 8) & 0xFF, (memory.chosen >> 16) & 0xFF));
}

bool HoldsPixels(const MImage& picture)
{
    return picture.width > 0 && picture.height > 0 &&
           picture.pixels.length >= static_cast<std::int64_t>(picture.stride) * picture.height;
}

// For each memory row i and column k of a side x side picture, `put` gets the source pixel (three
// bytes) in memory row trunc(i x ry) and column trunc(k x rx). Memory rows are bottom-up on both
// sides, so the picture stays upright.
template <typename Put>
void SampleNearest(const MImage& source, int side, Put put)
{
    const float rx = static_cast<float>(source.width) / static_cast<float>(side);
    const float ry = static_cast<float>(source.height) / static_cast<float>(side);
    for (int i = 0; i < side; ++i) {
        const int row = std::min(static_cast<int>(static_cast<float>(i) * ry), source.height - 1);
        for (int k = 0; k < side; ++k) {
            const int column =
                std::min(static_cast<int>(static_cast<float>(k) * rx), source.width - 1);
            put(i, k,
                source.pixels.data.get() + static_cast<std::int64_t>(row) * source.stride +
                    3 * column);
        }
    }
}

// `picture` sampled into the 50 x 50 swatch image.
void SampleIntoSwatch(MImage& swatch, const MImage& picture)
{
    SampleNearest(picture, kSwatchSize, [&](int i, int k, const std::uint8_t* from) {
        std::copy(from, from + 3,
                  swatch.pixels.data.get() + static_cast<std::int64_t>(i) * swatch.stride + 3 * k);
    });
}

// A black 50 x 50 swatch image with its headers.
void ClearSwatch(MImage& swatch)
{
    swatch.SetSizeFilled(kSwatchSize, kSwatchSize, 0);
    swatch.FillBmpHeaders();
}

// `picture` sampled over the surface's device pixels; at ratio 1 exactly the swatch's sampling.
QImage SampledSurface(const MImage& picture, qreal ratio)
{
    const int side = DeviceSide(ratio);
    QImage surface(side, side, QImage::Format_RGB32);
    if (surface.isNull()) {
        return surface;
    }
    SampleNearest(picture, side, [&](int i, int k, const std::uint8_t* bgr) {
        reinterpret_cast<QRgb*>(surface.scanLine(side - 1 - i))[k] = qRgb(bgr[2], bgr[1], bgr[0]);
    });
    surface.setDevicePixelRatio(ratio);
    return surface;
}

}  // namespace

void InitSwatch(SwatchMemory& memory, const MInitInfo& info)
{
    memory.chosen = static_cast<std::uint32_t>(info.backRed & 0xFF) +
                    256u * static_cast<std::uint32_t>(info.backGreen & 0xFF) +
                    65536u * static_cast<std::uint32_t>(info.backBlue & 0xFF);
    memory.customColours[0] = memory.chosen;
    ClearSwatch(memory.swatch);
    FillSurface(memory, SurfaceRatio(memory));
}

void InitSwatchFromCanvas(SwatchMemory& memory, const MCanvas& canvas)
{
    memory.chosen = canvas.backgroundColour & 0xFFFFFFu;
    memory.customColours[0] = memory.chosen;
    memory.source = MImage();
    memory.pictureFlag = canvas.backgroundImageFlag == 1 ? 1 : 0;
    ClearSwatch(memory.swatch);
    if (memory.pictureFlag == 1 && HoldsPixels(canvas.backgroundLayer)) {
        SampleIntoSwatch(memory.swatch, canvas.backgroundLayer);
    }
    RenderSwatchSurface(memory, SurfaceRatio(memory));
}

bool SwatchChangesBackground(const SwatchMemory& memory, const MCanvas& canvas)
{
    if (memory.pictureFlag == 1) {
        return HoldsPixels(memory.source);
    }
    return canvas.backgroundImageFlag == 1 ||
           memory.chosen != (canvas.backgroundColour & 0xFFFFFFu);
}

bool ChooseSwatchColour(SwatchMemory& memory, CommandTarget* owner)
{
    const std::optional<std::uint32_t> colour =
        Platform().colourDialog->ChooseColour({memory.chosen, &memory.customColours, owner});
    if (!colour) {
        return false;
    }
    memory.chosen = *colour;
    memory.pictureFlag = 0;
    FillSurface(memory, SurfaceRatio(memory));
    return true;
}

bool PictureIntoSwatch(SwatchMemory& memory)
{
    if (!HoldsPixels(memory.source)) {
        return false;
    }
    memory.pictureFlag = 1;
    SampleIntoSwatch(memory.swatch, memory.source);
    RenderSwatchSurface(memory, SurfaceRatio(memory));
    if (memory.surface.isNull()) {
        ShowMessage("Hello!", "Hello", MainWindow());
    }
    return true;
}

void RenderSwatchSurface(SwatchMemory& memory, qreal ratio)
{
    if (memory.pictureFlag == 0) {
        FillSurface(memory, ratio);
    } else {
        // Once the canvas has its background the source is released; the swatch keeps its own
        // pixels.
        memory.surface =
            SampledSurface(HoldsPixels(memory.source) ? memory.source : memory.swatch, ratio);
    }
}

void ReleaseSourcePicture(SwatchMemory& memory)
{
    memory.source = MImage();
}

void StoreSwatchColour(MInitInfo& info, std::uint32_t colour)
{
    info.backRed = static_cast<std::int32_t>(colour & 0xFF);
    info.backGreen = static_cast<std::int32_t>((colour >> 8) & 0xFF);
    info.backBlue = static_cast<std::int32_t>((colour >> 16) & 0xFF);
}
