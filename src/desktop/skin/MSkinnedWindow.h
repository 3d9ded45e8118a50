#pragma once
// The skinned main window as the skin sees it: the face picture ("back.bmp") with its drawing
// surface, the skin values, the eight skinned child windows, and the see-through state. The
// window owns all of them for the whole run; the program's commands live in a subclass.
#include <QImage>
#include <QWidget>

#include "desktop/skin/MSkin.h"
#include "desktop/widgets/MImageDisplay.h"
#include "desktop/widgets/MMenuButton.h"
#include "desktop/widgets/MSkinButton.h"
#include "desktop/widgets/MTextDisplay.h"
#include "imaging/MImage.h"
#include "platform/CommandTarget.h"

class MSkinnedWindow : public QWidget, public CommandTarget {
public:
    // `menu` is the menu resource whose popups the menu button shows; it must outlive the window.
    explicit MSkinnedWindow(const MenuResource& menu);

    MSkin& Skin() { return skin_; }
    MImage& Face() { return face_; }
    const QImage& FaceSurface() const { return faceSurface_; }
    // A fresh surface of the face's size holding the face (empty for a face without pixels).
    void RebuildFaceSurface();

    MSkinButton& CloseButton() { return close_; }
    MSkinButton& MinimizeButton() { return minimize_; }
    MSkinButton& PlantTreeButton() { return plantTree_; }
    MMenuButton& MenuButton() { return menu0_; }
    MImageDisplay& HanaDisplay() { return hana_; }
    MImageDisplay& HappaDisplay() { return happa_; }
    MTextDisplay& KiNameDisplay() { return kiName_; }
    MTextDisplay& KiFileNameDisplay() { return kiFileName_; }

    // The see-through state ("layered"): flags bit 0 cuts the pixels of `colourKey` out of the
    // face with a window mask (this works on any X server); bit 1 gives the whole window the
    // opacity alpha / 255 (which needs a compositor, and is otherwise a silent no-op).
    void SetLayered(std::uint32_t colourKey, std::uint8_t alpha, int flags);
    // Not see-through: no mask, fully opaque.
    void ClearLayered();
    bool IsLayered() const { return layerFlags_ != 0; }
    int LayerFlags() const { return layerFlags_; }
    std::uint32_t LayerColourKey() const { return layerKey_; }
    // The mask follows a new face.
    void RefreshLayerMask();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MSkin skin_;
    MImage face_;
    QImage faceSurface_;
    int layerFlags_ = 0;
    std::uint32_t layerKey_ = 0;
    MSkinButton close_;
    MSkinButton minimize_;
    MSkinButton plantTree_;
    MMenuButton menu0_;
    MImageDisplay hana_;
    MImageDisplay happa_;
    MTextDisplay kiName_;
    MTextDisplay kiFileName_;
};
