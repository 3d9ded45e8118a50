#include "desktop/dialogs/ColourSwatch.h"

#include <algorithm>

#include "desktop/widgets/ImageAdapter.h"
#include "platform/Platform.h"
#include "settings/MInitInfo.h"

namespace {

void FillSurface(SwatchMemory& memory)
{
    memory.surface = QImage(kSwatchSize, kSwatchSize, QImage::Format_RGB32);
    memory.surface.fill(
        QColor(memory.chosen & 0xFF, (memory.chosen >> 8) & 0xFF, (memory.chosen >> 16) & 0xFF));
}

}  // namespace

void InitSwatch(SwatchMemory& memory, const MInitInfo& info)
{
    memory.chosen = static_cast<std::uint32_t>(info.backRed & 0xFF) +
                    256u * static_cast<std::uint32_t>(info.backGreen & 0xFF) +
                    65536u * static_cast<std::uint32_t>(info.backBlue & 0xFF);
    memory.customColours[0] = memory.chosen;
    memory.swatch.SetSizeFilled(kSwatchSize, kSwatchSize, 0);
    memory.swatch.FillBmpHeaders();
    FillSurface(memory);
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
    FillSurface(memory);
    return true;
}

bool PictureIntoSwatch(SwatchMemory& memory)
{
    const MImage& source = memory.source;
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.length < static_cast<std::int64_t>(source.stride) * source.height) {
        return false;
    }
    memory.pictureFlag = 1;
    const float rx = static_cast<float>(source.width) / 50.0f;
    const float ry = static_cast<float>(source.height) / 50.0f;
    MImage& swatch = memory.swatch;
    // Memory rows are bottom-up on both sides, so the picture stays upright.
    for (int i = 0; i < kSwatchSize; ++i) {
        const int row = std::min(static_cast<int>(static_cast<float>(i) * ry), source.height - 1);
        for (int k = 0; k < kSwatchSize; ++k) {
            const int column =
                std::min(static_cast<int>(static_cast<float>(k) * rx), source.width - 1);
            const std::uint8_t* from = source.pixels.data.get() +
                                       static_cast<std::int64_t>(row) * source.stride + 3 * column;
            std::uint8_t* to =
                swatch.pixels.data.get() + static_cast<std::int64_t>(i) * swatch.stride + 3 * k;
            std::copy(from, from + 3, to);
        }
    }
    memory.surface = ToQImage(swatch);
    if (memory.surface.isNull()) {
        ShowMessage("Hello!", "Hello", MainWindow());
    }
    return true;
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
