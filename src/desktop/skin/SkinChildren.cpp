/*
 * Lays out the main window's eight skinned children from the rectangles in the window's skin.
 * CreateSkinChildren builds them once, and ReapplySkinChildren moves them and re-reads their
 * pictures after a skin change. Both paths use the same tables of picture names, so a child always
 * reads the same files from whichever folder is current. Creation ends by giving every child an
 * accessible name, and re-laying leaves those names alone.
 */
#include "desktop/skin/SkinChildren.h"

#include "desktop/skin/MSkinnedWindow.h"
#include "desktop/widgets/CommandNumbers.h"
#include "language/ShownText.h"

namespace {

// These are the normal, pointer-over and pressed pictures of each button, in the order
// ButtonPictureNames declares. The names are relative, so they resolve against the current folder.
const ButtonPictureNames kClosePictures{"close_n.bmp", "close_o.bmp", "close_d.bmp"};
const ButtonPictureNames kMinimizePictures{"mini_n.bmp", "mini_o.bmp", "mini_d.bmp"};
const ButtonPictureNames kPlantPictures{"plant_n.bmp", "plant_o.bmp", "plant_d.bmp"};
const ButtonPictureNames kMenuPictures{"menu0_n.bmp", "menu0_o.bmp", "menu0_d.bmp"};
constexpr const char* kHanaFrame = "hana_img_disp.bmp";
constexpr const char* kHappaFrame = "happa_img_disp.bmp";
constexpr const char* kKiNameBackground = "ki_name_disp.bmp";
constexpr const char* kKiFileNameBackground = "ki_file_name_disp.bmp";

// Copies the skin's position, font height and colour for a text display into the display's own
// style type.
TextStyle StyleOf(const SkinText& text)
{
    return TextStyle{text.x, text.y, text.fontHeight, text.colour};
}

// The name passes through ShownText and is then turned from std::string into a QString for Qt's
// accessibility interface.
void Name(QWidget& child, const char* name)
{
    child.setAccessibleName(QString::fromStdString(ShownText(name)));
}

// What a screen reader calls each child.
void NameSkinChildren(MSkinnedWindow& window)
{
    Name(window.MenuButton(), "メニュー");
    Name(window.PlantTreeButton(), "樹を植える");
    Name(window.MinimizeButton(), "ウインドウを隠す");
    Name(window.CloseButton(), "閉じる");
    Name(window.HanaDisplay(), "花の部品");
    Name(window.HappaDisplay(), "葉の部品");
    Name(window.KiNameDisplay(), "樹の名前");
    Name(window.KiFileNameDisplay(), "樹のファイル名");
}

// One helper serves both MSkinButton and MMenuButton, which share MPictureButton::Reapply. A
// button keeps its command or popup index; only its place and pictures change.
template <typename Button>
void ReapplyButton(Button& button, const SkinRect& r, const ButtonPictureNames& names)
{
    button.Reapply(r.left, r.top, r.width, r.height, names);
}

}  // namespace

void CreateSkinChildren(MSkinnedWindow& window)
{
    const MSkin& s = window.Skin();
    // Rectangles are passed unchecked here, whereas Reapply ignores invalid ones.
    window.CloseButton().Create(s.close.left, s.close.top, s.close.width, s.close.height,
                                kClosePictures, kCmdClose);
    window.MinimizeButton().Create(s.minimize.left, s.minimize.top, s.minimize.width,
                                   s.minimize.height, kMinimizePictures, kCmdMinimize);
    window.PlantTreeButton().Create(s.plantTree.left, s.plantTree.top, s.plantTree.width,
                                    s.plantTree.height, kPlantPictures, kCmdPlantTree);
    // For the menu button the last argument is the popup index into the menu resource, not a
    // command number.
    window.MenuButton().Create(s.menu0.left, s.menu0.top, s.menu0.width, s.menu0.height,
                               kMenuPictures, kMenuButtonPopup);
    window.HanaDisplay().Create(s.hanaImgDisp.left, s.hanaImgDisp.top, s.hanaImgDisp.width,
                                s.hanaImgDisp.height, kHanaFrame);
    window.HappaDisplay().Create(s.happaImgDisp.left, s.happaImgDisp.top, s.happaImgDisp.width,
                                 s.happaImgDisp.height, kHappaFrame);
    window.KiNameDisplay().Create(s.kiName.left, s.kiName.top, s.kiName.width, s.kiName.height,
                                  StyleOf(s.kiNameText), kKiNameBackground);
    window.KiFileNameDisplay().Create(s.kiFileName.left, s.kiFileName.top, s.kiFileName.width,
                                      s.kiFileName.height, StyleOf(s.kiFileNameText),
                                      kKiFileNameBackground);
    // Naming comes last, after every child has been created.
    NameSkinChildren(window);
}

void ReapplySkinChildren(MSkinnedWindow& window)
{
    const MSkin& s = window.Skin();
    ReapplyButton(window.CloseButton(), s.close, kClosePictures);
    ReapplyButton(window.MinimizeButton(), s.minimize, kMinimizePictures);
    ReapplyButton(window.PlantTreeButton(), s.plantTree, kPlantPictures);
    ReapplyButton(window.MenuButton(), s.menu0, kMenuPictures);
    const SkinRect& hana = s.hanaImgDisp;
    // FrameDraw::Now draws the newly read frame at once. Reapply has also dropped any part preview
    // that was shown, so the display shows only its frame until a part is drawn again.
    window.HanaDisplay().Reapply(hana.left, hana.top, hana.width, hana.height, kHanaFrame,
                                 FrameDraw::Now);
    const SkinRect& happa = s.happaImgDisp;
    window.HappaDisplay().Reapply(happa.left, happa.top, happa.width, happa.height, kHappaFrame,
                                  FrameDraw::Now);
    // Both text displays follow the new skin entirely, so that a skin's text settings apply
    // without a restart.
    const SkinRect& name = s.kiName;
    // The style is set before Reapply, so it is already in place while the display is re-laid.
    window.KiNameDisplay().SetStyle(StyleOf(s.kiNameText));
    window.KiNameDisplay().Reapply(name.left, name.top, name.width, name.height, kKiNameBackground);
    const SkinRect& file = s.kiFileName;
    window.KiFileNameDisplay().SetStyle(StyleOf(s.kiFileNameText));
    window.KiFileNameDisplay().Reapply(file.left, file.top, file.width, file.height,
                                       kKiFileNameBackground);
}
