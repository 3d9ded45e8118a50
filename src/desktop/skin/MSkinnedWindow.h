#pragma once
// The skinned main window as the skin sees it: the face picture ("back.bmp") with its drawing
// surface, the skin values, the eight skinned child windows, and the see-through state. The
// window owns all of them for the whole run; the program's commands live in a subclass. The face
// is drawn at the screen's device pixel ratio, its pixels scaled once.
#include <QImage>
#include <QWidget>
#include <array>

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
    // The face at the window's device pixel ratio (empty for a face without pixels).
    const QImage& FaceSurface() const { return faceSurface_; }
    // A fresh surface holding the face, at the current device pixel ratio.
    void RebuildFaceSurface();
    // The window takes exactly the face's size and keeps it (tiling window managers float it).
    void FitToFace();

    MSkinButton& CloseButton() { return close_; }
    MSkinButton& MinimizeButton() { return minimize_; }
    MSkinButton& PlantTreeButton() { return plantTree_; }
    MMenuButton& MenuButton() { return menu0_; }
    MImageDisplay& HanaDisplay() { return hana_; }
    MImageDisplay& HappaDisplay() { return happa_; }
    MTextDisplay& KiNameDisplay() { return kiName_; }
    MTextDisplay& KiFileNameDisplay() { return kiFileName_; }

    // The see-through state ("layered"): flags bit 0 makes the pixels of `colourKey` in the face
    // see-through and lets clicks pass there; bit 1 gives the whole window the opacity
    // alpha / 255. By default a window mask cuts the key out (this works on any X server) and
    // the window opacity does the rest (which needs a compositor, and is otherwise a silent
    // no-op). Where the window system has neither shapes nor window opacity (Wayland) the window
    // is translucent and both are painted with alpha; the mask then only shapes the input.
    void SetLayered(std::uint32_t colourKey, std::uint8_t alpha, int flags);
    // Not see-through: no mask, fully opaque.
    void ClearLayered();
    bool IsLayered() const { return layerFlags_ != 0; }
    int LayerFlags() const { return layerFlags_; }
    std::uint32_t LayerColourKey() const { return layerKey_; }
    // The mask and the painted face follow a new face.
    void RefreshLayerMask();
    // Whether see-through is painted with alpha; chosen from the window system, changeable
    // before the window is first shown (tests paint on any platform).
    bool PaintsSeeThrough() const { return paintsSeeThrough_; }
    void SetPaintsSeeThrough(bool painted);
    // What a paint request draws as the face: the face surface, or with see-through painted,
    // the face with the key cleared and the opacity applied.
    const QImage& PaintedFace() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // F10 and the Menu key open the menu button's menu, wherever the focus is in the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::array<MSkinnedChild*, 8> SkinChildren();

    MSkin skin_;
    MImage face_;
    QImage faceSurface_;
    QImage paintedFace_;  // null unless see-through is painted
    int layerFlags_ = 0;
    std::uint32_t layerKey_ = 0;
    std::uint8_t layerAlpha_ = 255;
    bool paintsSeeThrough_ = false;
    MSkinButton close_;
    MSkinButton minimize_;
    MSkinButton plantTree_;
    MMenuButton menu0_;
    MImageDisplay hana_;
    MImageDisplay happa_;
    MTextDisplay kiName_;
    MTextDisplay kiFileName_;
};
