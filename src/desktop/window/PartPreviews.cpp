/*
 * Redraws the main window's flower and leaf previews and its two name lines for the current tree
 * in slot 0. The background colour is packed from the settings with red in the low byte, green in
 * the next and blue in bits 16–23, so red 0x12, green 0x34, blue 0x56 gives 0x563412. The
 * previewTransparent setting chooses between two paths: composing onto each display's skin frame,
 * or composing onto that flat colour and drawing the result centred.
 */
#include "desktop/window/PartPreviews.h"

#include <filesystem>

#include "desktop/window/MMainWindow.h"
#include "engine/TreeFile.h"
#include "imaging/MImage.h"
#include "language/ShownText.h"
#include "parts/MPartImage.h"
#include "platform/TextEncoding.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

namespace {

const MPartImage* FirstPart(const std::vector<MPartImage>& slot)
{
    return slot.empty() ? nullptr : &slot.front();
}

}  // namespace

int RefreshPartPreviews(MMainWindow& window)
{
    const MInitInfo& info = InitInfo();
    const std::uint32_t colour = static_cast<std::uint32_t>(info.backRed & 0xFF) |
                                 static_cast<std::uint32_t>(info.backGreen & 0xFF) << 8 |
                                 static_cast<std::uint32_t>(info.backBlue & 0xFF) << 16;
    MTree& tree = window.CurrentTree();
    // A name that is empty or starts with its terminator counts as no name; then nothing is
    // redrawn and both name lines keep their old text.
    if (tree.name.empty() || tree.name.front() == '\0') {
        return -1;
    }
    // A tree without a flower or leaf slot shows the frame (or the colour) alone.
    const MPartImage empty;
    // Only the first part of each slot is shown. An empty slot falls back to the
    // default-constructed part, which lives until the function returns, so the reference stays
    // valid.
    const MPartImage& hana = FirstPart(tree.hanaPart) ? *FirstPart(tree.hanaPart) : empty;
    const MPartImage& happa = FirstPart(tree.happaPart) ? *FirstPart(tree.happaPart) : empty;
    // The part is stamped only when the flag is exactly 1; any other value skips it.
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
    window.KiNameDisplay().update();
    // The second line depends on the wallpaper state as well as on the tree, so it is set again on
    // every refresh.
    ShowTreeFileLine(window);
    return 0;
}

void ShowTreeFileLine(MMainWindow& window)
{
    // An empty path shows the tree's file name. Otherwise only the picture's file-name part is
    // shown, so "pictures/default.bmp" gives "default.bmp".
    const std::string& unset = UnsetWallpaperPicture();
    window.KiFileNameDisplay().SetText(
        unset.empty()
            ? CurrentTreeFileName()
            : ShownText("壁紙未設定: " + std::filesystem::path(unset).filename().string()));
    window.KiFileNameDisplay().update();
}
