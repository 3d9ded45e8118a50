#include "desktop/window/MyMenu.h"

#include "desktop/widgets/CommandNumbers.h"

namespace {

MenuEntry Item(int number, const char* text)
{
    return MenuEntry{number, text, {}, false};
}

MenuEntry Separator()
{
    return MenuEntry{};
}

MenuEntry Popup(const char* text, std::vector<MenuEntry> items)
{
    return MenuEntry{0, text, std::move(items), true};
}

// The text the resource gives a command number (its first occurrence).
std::string TextOf(const MenuResource& menu, int number)
{
    for (const MenuEntry& entry : menu) {
        if (entry.number == number && !entry.popup) {
            return entry.text;
        }
        for (const MenuEntry& item : entry.items) {
            if (item.number == number) {
                return item.text;
            }
        }
    }
    return {};
}

MenuResource BuildMyMenu()
{
    MenuResource menu = {
        Popup("ファイル(&F)",
              {Item(kCmdAppSettings, "アプリケーションの設定(&T)"),
               Item(kCmdTransparency, "透過ウインドウの設定"), Separator(),
               Item(kCmdChangeSkin, "スキンを変更する(&K)"), Separator(),
               Item(kCmdMinimize, "ウインドウを非表示(&C)"), Separator(),
               Item(kCmdVersion, "バージョン情報"), Separator(), Item(kCmdClose, "終了(&X)")}),
        Popup("タスクトレイ用",
              {Item(kCmdAppSettings, "アプリケーションの設定(&T)"), Separator(),
               Item(kCmdChangeSkin, "スキンを変更する(&K)"), Separator(),
               Item(kCmdShowWindow, "ウインドウを表示(&W)"),
               Item(kCmdMinimize, "ウインドウを非表示(&C)"), Item(kCmdClose, "終了(&X)")}),
        Item(kCmdWallpaper, "壁紙にする(&W)"),
        Item(kCmdNewTree, "樹の新規作成(&K)"),
        Item(kCmdSaveTree, "樹を保存する(&W)"),
        Popup("その他", {Item(kCmdMapPlant, "マップをクリックした"),
                         Item(kCmdMapCancel, "マップビューでキャンセルした"),
                         Item(kCmdGrowthTimer, "タイマー用ＩＤ"),
                         Item(kCmdTrayClick, "タスクトレイをクリックした")}),
        Popup("不用", {Item(kCmdCanvasSettings, "キャンバスの設定(&I)"), Separator(),
                       Item(kCmdExecute, "実行"), Separator(),
                       Item(kCmdNewCanvas, "キャンバスの新規作成(&N)"),
                       Item(kCmdSaveCanvas, "キャンバスを保存する(&S)"),
                       Item(kCmdSaveCanvasAs, "名前を付けてキャンバスを保存する(&A)"),
                       Item(kCmdOpenCanvas, "キャンバス（QOBファイル）を開く(&L)"), Separator(),
                       Item(kCmdPlantTree, "樹を植える(&M)"), Separator(),
                       Item(kCmdCanvasSettings, "キャンバスの設定(&I)")}),
    };
    // The canvas and growth commands sit in entries no popup of the resource shows; popup 0
    // reaches them through this submenu, right after the transparency item.
    std::vector<MenuEntry> canvasItems;
    for (int number :
         {kCmdNewCanvas, kCmdCanvasSettings, kCmdOpenCanvas, kCmdSaveCanvas, kCmdSaveCanvasAs}) {
        canvasItems.push_back(MenuEntry{number, TextOf(menu, number), {}, false});
    }
    canvasItems.push_back(Separator());
    for (int number : {kCmdNewTree, kCmdSaveTree}) {
        canvasItems.push_back(MenuEntry{number, TextOf(menu, number), {}, false});
    }
    // The resource gives the wallpaper and the tree-saving items the same key, W, which in one
    // menu would only reach the first; the wallpaper item takes P here.
    canvasItems.push_back(MenuEntry{kCmdWallpaper, "壁紙にする(&P)", {}, false});
    canvasItems.push_back(Separator());
    canvasItems.push_back(Item(kCmdMapView, "マップ(&M)"));
    std::vector<MenuEntry>& file = menu[kMenuButtonPopup].items;
    file.insert(file.begin() + 2, MenuEntry{0, "キャンバス", std::move(canvasItems), true});
    // The forms the resource kept without a way to them: the current tree's features, and the
    // settings of growth and of closing.
    file.insert(file.begin() + 1, Item(kCmdAppOptions, "動作の設定(&O)"));
    file.insert(file.begin() + 4, Item(kCmdTreeFeatures, "樹の特徴(&F)"));
    return menu;
}

}  // namespace

const MenuResource& MyMenu()
{
    static const MenuResource menu = BuildMyMenu();
    return menu;
}
