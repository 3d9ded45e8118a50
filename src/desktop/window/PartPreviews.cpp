#include "desktop/window/PartPreviews.h"

#include "desktop/window/MMainWindow.h"
#include "engine/StampPart.h"
#include "engine/TreeFile.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "parts/MPartImage.h"
#include "platform/TextEncoding.h"
#include "settings/ProcessValues.h"

namespace {

// A black image of w x h with its headers, and a mask of the same pixels, all 255.
void PrepareWork(MImage& work, MBytes& mask, int w, int h)
{
    work.SetSizeFilled(w, h, 0);
    work.FillBmpHeaders();
    mask.AllocateFilled(w * h, 255);
}

// work += mask x source / 255 per channel, the source byte given per pixel and channel.
template <typename SourceByte>
void AddMasked(MImage& work, const MBytes& mask, SourceByte source)
{
    if (mask.length < work.width * work.height) {
        return;
    }
    for (int row = 0; row < work.height; ++row) {
        std::uint8_t* pixel = work.pixels.begin() + static_cast<std::int64_t>(row) * work.stride;
        const std::uint8_t* m = mask.begin() + static_cast<std::int64_t>(row) * work.width;
        for (int x = 0; x < work.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                pixel[3 * x + c] =
                    static_cast<std::uint8_t>(pixel[3 * x + c] + m[x] * source(row, x, c) / 255);
            }
        }
    }
}

const MPartImage* FirstPart(const std::vector<MPartImage>& slot)
{
    return slot.empty() ? nullptr : &slot.front();
}

}  // namespace

void ComposeOnColour(const MPartImage& part, MImage& work, std::uint32_t colour, StampChoice stamp)
{
    MBytes mask;
    PrepareWork(work, mask, part.image.width, part.image.height);
    if (stamp == StampChoice::Stamp) {
        StampPart(work, mask, part, part.rootX, part.rootY, 0, 90);
    }
    // Blue is the first byte of a pixel, red the third.
    const int bytes[3] = {static_cast<int>((colour >> 16) & 0xFF),
                          static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF)};
    AddMasked(work, mask, [&](int, int, int c) { return bytes[c]; });
}

void ComposeOnFrame(const MPartImage& part, const MImage& frame, MImage& work, StampChoice stamp)
{
    MBytes mask;
    PrepareWork(work, mask, frame.width, frame.height);
    if (stamp == StampChoice::Stamp) {
        StampPart(work, mask, part, part.rootX + (frame.width - part.image.width) / 2,
                  part.rootY + (frame.height - part.image.height) / 2, 0, 90);
    }
    if (frame.pixels.length < static_cast<std::int64_t>(frame.stride) * frame.height) {
        return;
    }
    AddMasked(work, mask, [&](int row, int x, int c) {
        return static_cast<int>(
            frame.pixels.begin()[static_cast<std::int64_t>(row) * frame.stride + 3 * x + c]);
    });
}

int RefreshPartPreviews(MMainWindow& window)
{
    const MInitInfo& info = InitInfo();
    const std::uint32_t colour = static_cast<std::uint32_t>(info.backRed & 0xFF) |
                                 static_cast<std::uint32_t>(info.backGreen & 0xFF) << 8 |
                                 static_cast<std::uint32_t>(info.backBlue & 0xFF) << 16;
    MTree& tree = window.CurrentTree();
    if (tree.name.empty() || tree.name.front() == '\0') {
        return -1;
    }
    // A tree without a flower or leaf slot shows the frame (or the colour) alone.
    const MPartImage empty;
    const MPartImage& hana = FirstPart(tree.hanaPart) ? *FirstPart(tree.hanaPart) : empty;
    const MPartImage& happa = FirstPart(tree.happaPart) ? *FirstPart(tree.happaPart) : empty;
    const StampChoice hanaStamp = tree.hasHanaItem == 1 ? StampChoice::Stamp : StampChoice::Skip;
    const StampChoice happaStamp = tree.hasHappaItem == 1 ? StampChoice::Stamp : StampChoice::Skip;
    if (info.previewTransparent != 0) {
        ComposeOnFrame(hana, window.HanaDisplay().Frame(), window.HanaWork(), hanaStamp);
        window.HanaDisplay().ShowImage(window.HanaWork());
        ComposeOnFrame(happa, window.HappaDisplay().Frame(), window.HappaWork(), happaStamp);
        window.HappaDisplay().ShowImage(window.HappaWork());
    } else {
        ComposeOnColour(hana, window.HanaWork(), colour, hanaStamp);
        window.HanaDisplay().DrawCentredOnColour(window.HanaWork(), colour);
        ComposeOnColour(happa, window.HappaWork(), colour, happaStamp);
        window.HappaDisplay().DrawCentredOnColour(window.HappaWork(), colour);
    }
    // The name is kept as the file's CP932 bytes up to its terminator.
    const std::string name(tree.name.c_str());
    window.KiNameDisplay().SetText(Cp932ToUtf8(name));
    window.KiFileNameDisplay().SetText(CurrentTreeFileName());
    window.KiNameDisplay().update();
    window.KiFileNameDisplay().update();
    return 0;
}
