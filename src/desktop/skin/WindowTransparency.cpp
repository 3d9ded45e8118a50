/*
 * Turns the settings record's transparency mode, together with the skin's layer values, into the
 * window's see-through state.
 */
#include "desktop/skin/WindowTransparency.h"

#include "desktop/skin/MSkinnedWindow.h"
#include "settings/ProcessValues.h"

namespace {

// This sets flags bit 1 only: window opacity without a colour key.
constexpr int kUseAlpha = 2;

}  // namespace

void ApplyWindowTransparency(MSkinnedWindow& window)
{
    const MInitInfo& info = InitInfo();
    const MSkin& skin = window.Skin();
    switch (info.transparencyMode) {
        case 0:
            // Without layered windows the window keeps its current see-through state.
            if (!LayeredWindowsAvailable()) {
                break;
            }
            if (skin.layerType == 0) {
                window.ClearLayered();
            } else {
                window.SetLayered(skin.layerColour,
                                  static_cast<std::uint8_t>(skin.layerAlpha & 0xFF),
                                  skin.layerType);
            }
            break;
        case 1:
            if (!LayeredWindowsAvailable()) {
                break;
            }
            window.SetLayered(skin.layerColour, static_cast<std::uint8_t>(info.opacity & 0xFF),
                              kUseAlpha);
            break;
        default:
            window.ClearLayered();
            break;
    }
    window.setAcceptDrops(true);
}
