/*
 * Range checks for the canvas dialogs' interval and half-life edits, and the routing of their
 * swatch buttons to the colour dialog or the picture chooser.
 */
#include "desktop/dialogs/CanvasDialogControls.h"

#include "canvas/RenewalField.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/MTemplateDialog.h"
#include "imaging/PictureFile.h"
#include "settings/ProcessValues.h"

bool IntervalInRange(int interval)
{
    return interval >= 0 && interval <= 1440;
}

bool RenewalInRange(int days)
{
    return days >= 0 && days <= RenewalField::kLongestHalfLife;
}

void SwatchControl(MTemplateDialog& dialog, SwatchMemory& memory, int number)
{
    if (number == 1003) {
        if (ChooseSwatchColour(memory, &dialog)) {
            dialog.update();
        }
    } else if (number == 1005) {
        // The dialog repaints only when ChoosePicture returns 0 and PictureIntoSwatch finds pixels
        // in the source.
        if (ChoosePicture(&dialog, memory.source, "背景画像を開く",
                          InitInfo().backgroundPictureFolder) == 0 &&
            PictureIntoSwatch(memory)) {
            dialog.update();
        }
    }
}
