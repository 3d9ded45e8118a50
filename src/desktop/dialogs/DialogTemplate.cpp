#include "desktop/dialogs/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>

#include "desktop/dialogs/DialogLayout.h"
#include "desktop/widgets/UiFonts.h"

namespace {

using K = ControlKind;

// The window system's rounding of a * b / c.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

std::unique_ptr<QWidget> MakeControl(QDialog& dialog, const ControlTemplate& c)
{
    const QString text = QString::fromUtf8(c.text == nullptr ? "" : c.text);
    switch (c.kind) {
        case K::DefaultButton:
        case K::Button: {
            auto button = std::make_unique<QPushButton>(text, &dialog);
            button->setAutoDefault(false);
            button->setDefault(c.kind == K::DefaultButton);
            return button;
        }
        case K::GroupBox:
            return std::make_unique<QGroupBox>(text, &dialog);
        case K::Label:
            return std::make_unique<QLabel>(text, &dialog);
        case K::Edit:
            return std::make_unique<QLineEdit>(&dialog);
        case K::ReadOnlyEdit: {
            auto edit = std::make_unique<QLineEdit>(&dialog);
            edit->setReadOnly(true);
            edit->setFrame(false);
            return edit;
        }
        case K::CheckBox:
            return std::make_unique<QCheckBox>(text, &dialog);
        case K::RadioButton: {
            auto radio = std::make_unique<QRadioButton>(text, &dialog);
            radio->setFocusPolicy(Qt::ClickFocus);  // radio buttons are no tab stops
            return radio;
        }
        case K::ComboBox:
            return std::make_unique<QComboBox>(&dialog);
        case K::Picture: {
            auto picture = std::make_unique<QLabel>(&dialog);
            picture->setFrameShape(QFrame::Box);
            picture->setAlignment(Qt::AlignCenter);
            return picture;
        }
        case K::Swatch: {
            auto place = std::make_unique<QWidget>(&dialog);
            place->setObjectName(QStringLiteral("swatch"));
            return place;
        }
    }
    return nullptr;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (width / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(MulDiv(x, baseX_, 4), MulDiv(y, baseY_, 8), MulDiv(width, baseX_, 4),
                 MulDiv(height, baseY_, 8));
}

std::vector<std::unique_ptr<QWidget>> BuildDialog(QDialog& dialog, const DialogTemplate& source)
{
    std::vector<std::unique_ptr<QWidget>> controls;
    QFont font(QString::fromUtf8(kDialogFontFace));
    font.setPointSize(9);
    dialog.setFont(font);
    dialog.setWindowTitle(QString::fromUtf8(source.title));
    dialog.setObjectName(QString::number(source.number));
    const DialogUnits units(font);
    std::vector<PlacedControl> places;
    for (const ControlTemplate& c : source.controls) {
        std::unique_ptr<QWidget> control = MakeControl(dialog, c);
        if (c.number >= 0) {
            control->setObjectName(QString::number(c.number));
        }
        if (c.kind == K::GroupBox) {
            control->lower();
        }
        places.push_back({control.get(), c.kind, units.ToPixels(c.x, c.y, c.width, c.height)});
        controls.push_back(std::move(control));
    }
    const QSize size =
        FitControls(places, units.ToPixels(0, 0, source.width, source.height).size(),
                    TitleWidth(dialog.windowTitle()), units.ToPixels(0, 0, 7, 7).size());
    dialog.setFixedSize(size);
    // A dialog of fixed size offers only its close button: nothing to minimise or maximise.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return controls;
}

const std::vector<DialogTemplate>& DialogTemplates()
{
    static const std::vector<DialogTemplate> templates{
        {101,
         "キャンバスの新規作成",
         143,
         207,
         {{K::DefaultButton, 1, "OK", 13, 186, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 78, 186, 50, 14},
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
          {K::Label, -1, "(0 は1日1回の更新)", 37, 163, 59, 8}}},
        {102,
         "設定",
         166,
         107,
         {{K::DefaultButton, 1, "OK", 14, 86, 50, 14},
          {K::Button, 2, "ｷｬﾝｾﾙ", 79, 86, 50, 14},
          {K::Label, -1, "・背景色", 7, 11, 25, 8},
          {K::Button, 1003, "背景色の設定", 74, 7, 63, 14},
          {K::Button, 1005, "背景画像の設定", 74, 27, 63, 14},
          {K::Swatch, -1, nullptr, 37, 7, 30, 27},
          {K::Label, -1, "・キャンバスの更新時間間隔", 7, 53, 84, 8},
          {K::Label, -1, "(0～1440)", 91, 53, 30, 8},
          {K::Edit, 1006, nullptr, 126, 54, 22, 14},
          {K::Label, -1, "分", 151, 58, 8, 8},
          {K::Label, -1, "（ 0 は1日1回の更新）", 7, 63, 64, 8}}},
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
          {K::Label, -1, "SYLVOSEER version 0.2", 7, 7, 120, 11},
          {K::Label, -1, "完成日：2026年12月16日", 7, 21, 120, 8},
          {K::Label, -1, "作者名：sylvoseer の開発者", 7, 35, 120, 8},
          {K::Label, -1, "ホームページ：", 7, 49, 44, 8},
          {K::ReadOnlyEdit, 1015, nullptr, 51, 49, 129, 12}}},
    };
    return templates;
}

const DialogTemplate& DialogTemplateNumbered(int number)
{
    const std::vector<DialogTemplate>& templates = DialogTemplates();
    const auto found =
        std::find_if(templates.begin(), templates.end(),
                     [number](const DialogTemplate& t) { return t.number == number; });
    if (found == templates.end()) {
        std::abort();  // a dialog without a template is a fault of the program itself
    }
    return *found;
}
