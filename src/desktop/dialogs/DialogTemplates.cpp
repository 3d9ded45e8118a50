// The table of every dialog template of the program.
#include <algorithm>
#include <cstdlib>

#include "desktop/dialogs/DialogTemplate.h"
#include "desktop/dialogs/TreeFeaturesDialog.h"

namespace {

using K = ControlKind;

}  // namespace

const std::vector<DialogTemplate>& DialogTemplates()
{
    // A function-local static, so the table is built once on the first call (thread-safe since
    // C++11) and every reference handed out stays valid until the program ends. The controls are
    // listed in the order BuildDialog creates them, which is Qt's default tab order and the order
    // FitControls keeps for controls starting at the same spot. Control numbers are unique only
    // within one dialog: 1006 is the wallpaper button in 101 but the interval edit in 102, and
    // 1002 fits the desktop size in 101 but makes the background transparent in 112.
    static const std::vector<DialogTemplate> templates{
        {101,
         "キャンバスの新規作成",
         143,
         235,
         {{K::DefaultButton, 1, "OK", 13, 214, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 78, 214, 50, 14},
          {K::GroupBox, -1, "サイズ", 7, 7, 129, 63},
          {K::Label, -1, "・幅", 13, 21, 11, 8},
          {K::Edit, 1000, nullptr, 33, 19, 32, 12},
          {K::Label, -1, "・高さ", 13, 37, 16, 8},
          {K::Edit, 1001, nullptr, 33, 35, 32, 12},
          {K::CheckBox, 1002, "デスクトップのサイズに合わせる", 18, 55, 110, 10},
          {K::Label, -1, "・背景", 7, 83, 18, 8},
          {K::Button, 1006, "現在の壁紙を用いる", 73, 82, 63, 14},
          {K::Button, 1003, "背景色の設定", 73, 102, 63, 14},
          {K::Button, 1005, "背景画像の設定", 73, 121, 63, 14},
          {K::Swatch, -1, nullptr, 13, 96, 30, 27},
          {K::Label, -1, "・キャンバスの更新時間間隔", 7, 154, 84, 8},
          {K::Edit, 1004, nullptr, 103, 156, 22, 14},
          {K::Label, -1, "分", 128, 160, 8, 8},
          {K::Label, -1, "(0～1440)", 7, 163, 30, 8},
          {K::Label, -1, "(0 は1日1回の更新)", 37, 163, 59, 8},
          {K::Label, -1, "・古い樹が薄れる半減期", 7, 182, 84, 8},
          {K::Edit, 1020, nullptr, 103, 184, 22, 14},
          {K::Label, -1, "日", 128, 188, 8, 8},
          {K::Label, -1, "(0～365)", 7, 191, 30, 8},
          {K::Label, -1, "(0 は薄れない)", 37, 191, 59, 8}}},
        {102,
         "設定",
         166,
         127,
         {{K::DefaultButton, 1, "OK", 14, 106, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 79, 106, 50, 14},
          {K::Label, -1, "・背景色", 7, 11, 25, 8},
          {K::Button, 1003, "背景色の設定", 74, 7, 63, 14},
          {K::Button, 1005, "背景画像の設定", 74, 27, 63, 14},
          {K::Swatch, -1, nullptr, 37, 7, 30, 27},
          {K::Label, -1, "・キャンバスの更新時間間隔", 7, 53, 84, 8},
          {K::Label, -1, "(0～1440)", 91, 53, 30, 8},
          {K::Edit, 1006, nullptr, 126, 54, 22, 14},
          {K::Label, -1, "分", 151, 58, 8, 8},
          {K::Label, -1, "（ 0 は1日1回の更新）", 7, 63, 64, 8},
          {K::Label, -1, "・古い樹が薄れる半減期", 7, 78, 84, 8},
          {K::Label, -1, "(0～365)", 91, 78, 30, 8},
          {K::Edit, 1020, nullptr, 126, 79, 22, 14},
          {K::Label, -1, "日", 151, 83, 8, 8},
          {K::Label, -1, "（ 0 は薄れない）", 7, 88, 64, 8}}},
        // The map view: no controls, the canvas fills it; its size is the first one only.
        {103, "マップ", 187, 93, {}},
        {104,
         "動作の設定",
         202,
         233,
         {{K::DefaultButton, 1, "OK", 37, 212, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 115, 212, 50, 14},
          {K::CheckBox, 1007, "変異種が発生しても、保存ダイアログボックスを表示しない", 7, 10, 188,
           10},
          {K::GroupBox, -1, "アプリケーション終了時のQOBファイルの保存", 7, 30, 188, 62},
          {K::RadioButton, 1010, "保存せずに終了する", 14, 45, 174, 10},
          {K::RadioButton, 1008, "自動保存する", 14, 59, 174, 10},
          {K::RadioButton, 1009, "保存するかをダイアログボックスで確認する", 14, 73, 174, 10},
          {K::GroupBox, -1, "関連付け", 7, 102, 188, 48},
          {K::CheckBox, 1012, "QOBファイルに関連付けする", 14, 117, 174, 10},
          {K::CheckBox, 1013, "KIファイルに関連付けする", 14, 132, 174, 10},
          {K::CheckBox, 1014, "スタートアップに登録する", 7, 162, 188, 10}}},
        // 1012 is not in the original template: without it every OK would remove the canvas-file
        // association, so the dialog shows it and its OK follows it.
        {112,
         "アプリケーションの設定",
         171,
         129,
         {{K::DefaultButton, 1, "OK", 21, 108, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 99, 108, 50, 14},
          {K::CheckBox, 1013, "KIファイルに関連付けする", 7, 17, 91, 10},
          {K::CheckBox, 1012, "QOBファイルに関連付けする", 7, 29, 95, 10},
          {K::Button, 1003, "背景色の設定", 7, 44, 50, 14},
          {K::Label, -1, "・背景色", 69, 47, 25, 8},
          {K::Swatch, -1, nullptr, 104, 42, 30, 27},
          {K::CheckBox, 1002, "背景は透明", 7, 66, 50, 10}}},
        {127,
         "透過ウインドウの設定",
         191,
         97,
         {{K::DefaultButton, 1, "OK", 33, 76, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 112, 76, 50, 14},
          {K::RadioButton, 1131, "スキンの設定に合わせる（デフォルト）", 7, 7, 125, 10},
          {K::RadioButton, 1132, "シースルーウインドウにする(不透明度：0-255)", 7, 26, 149, 10},
          {K::Edit, 1168, nullptr, 160, 24, 24, 12},
          {K::RadioButton, 1133, "ウインドウの透過は行わない", 7, 45, 98, 10}}},
        {110,
         "バージョン情報",
         187,
         89,
         {{K::DefaultButton, 1, "OK", 69, 68, 50, 14},
          {K::Label, -1, "SYLVOSEER version " SYLVOSEER_VERSION, 7, 7, 120, 11},
          {K::Label, -1, "完成日：2026年12月16日", 7, 21, 120, 8},
          {K::Label, -1, "作者名：sylvoseer の開発者", 7, 35, 120, 8},
          {K::Label, -1, "ホームページ：", 7, 49, 44, 8},
          {K::ReadOnlyEdit, 1015, nullptr, 51, 49, 129, 12}}},
        // Its rows follow the form's table of features (names and ranges).
        TreeFeaturesTemplate(),
    };
    // Returns the same vector on each call; at a base of 6 by 15 pixels, dialog 101's 143 x 235
    // units come to 215 x 441 pixels (MulDiv rounds 214.5 and 440.6) before FitControls grows
    // anything.
    return templates;
}

const DialogTemplate& DialogTemplateNumbered(int number)
{
    const std::vector<DialogTemplate>& templates = DialogTemplates();
    // A linear search over a handful of entries; should two templates share a number, the first
    // one in the table would be returned.
    const auto found =
        std::find_if(templates.begin(), templates.end(),
                     [number](const DialogTemplate& t) { return t.number == number; });
    if (found == templates.end()) {
        // Without a template no dialog can be built, so the program stops here instead of
        // returning a reference to nothing; callers therefore never check the result.
        std::abort();  // a dialog without a template is a fault of the program itself
    }
    // The reference points into the static table, so a caller may keep it after this call returns.
    return *found;
}
