/*
 * Edits a tree's name, its growth parameters and branch pen, the colour shifts of its flower and
 * leaf parts, and its four part images. Two tables of Feature rows hold each number's label, range
 * and get/set functions. TreeFeaturesTemplate lays out one edit per row, and the constructor and
 * OnOk walk the same rows, so control numbers follow table order. Part lists come from the imga
 * folder. A chosen part is loaded into chosen_ and previewed, but the tree changes only on OK,
 * once every field has been read and range-checked; then a save command goes to the main window.
 */
#include "desktop/dialogs/TreeFeaturesDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <utility>

#include "desktop/dialogs/DialogHost.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/widgets/ImageAdapter.h"
#include "desktop/widgets/PartComposition.h"
#include "parts/PartLibrary.h"
#include "platform/CommandTarget.h"
#include "platform/Platform.h"
#include "platform/TextEncoding.h"
#include "settings/ProcessValues.h"

namespace {

using K = ControlKind;

// The 14 parameter edits take 1101 to 1114, the part lists 1120 to 1123, their previews 1124 to
// 1127 and the six shift edits 1130 to 1135; these ranges must not overlap.
constexpr int kNameEdit = 1100;
constexpr int kFirstParameterEdit = 1101;
constexpr int kFirstPartChoice = 1120;
constexpr int kFirstPartPreview = 1124;
constexpr int kFirstShiftEdit = 1130;
// Two bytes per character in the tree file's 260-byte name field, with room for the NUL.
constexpr int kNameCharacters = 129;

// One number of the form: its label, the tree's field (shown as the field's tip), its range and
// where it lives in the tree. A feature whose values are choices says what each one means beside
// its field instead of the bare range.
struct Feature {
    const char* label;
    const char* field;
    int min;
    int max;
    // Plain function pointers, so every row's accessor must be a captureless lambda.
    int (*get)(const MTree&);
    void (*set)(MTree&, int);
    // Null means the template shows the numeric range beside the field; field is null for the
    // shift rows, which then get no tip.
    const char* meanings = nullptr;
};

MPartImage* FirstPart(MTree& tree, PartSlot slot)
{
    return tree.SlotImage(slot);
}

const MPartImage* FirstPart(const MTree& tree, PartSlot slot)
{
    return tree.SlotImage(slot);
}

// The growth parameters and the branch pen, in the form's order.
const std::array<Feature, 14>& Parameters()
{
    // Built once and never moved, so the pointers NumberedFeatures hands out stay valid.
    static const std::array<Feature, 14> table = {{
        {"種類", "Type", 0, 1, [](const MTree& t) { return t.Type; },
         [](MTree& t, int v) { t.Type = v; }, "(0 自由、1 地面から)"},
        {"変異種", "HeniFlag", 0, 1, [](const MTree& t) { return static_cast<int>(t.HeniFlag); },
         [](MTree& t, int v) { t.HeniFlag = static_cast<std::uint8_t>(v); }, "(0 いいえ、1 はい)"},
        {"成長の速さ", "GrowSpeed", 1, 1000, [](const MTree& t) { return t.GrowSpeed; },
         [](MTree& t, int v) { t.GrowSpeed = v; }},
        {"広がる距離", "StepOfPosition", 0, 1000, [](const MTree& t) { return t.StepOfPosition; },
         [](MTree& t, int v) { t.StepOfPosition = v; }},
        {"広がる確率", "SpreadRate", 0, 100, [](const MTree& t) { return t.SpreadRate; },
         [](MTree& t, int v) { t.SpreadRate = v; }},
        {"広がる数", "SpreadNumRate", 0, 100, [](const MTree& t) { return t.SpreadNumRate; },
         [](MTree& t, int v) { t.SpreadNumRate = v; }},
        {"枝分かれの確率", "LoopRate", 0, 100, [](const MTree& t) { return t.LoopRate; },
         [](MTree& t, int v) { t.LoopRate = v; }},
        {"変異の確率", "HeniRate", 0, 100, [](const MTree& t) { return t.HeniRate; },
         [](MTree& t, int v) { t.HeniRate = v; }},
        {"部品の長さの揺らぎ", "BuhinLenVariety", 0, 100,
         [](const MTree& t) { return t.BuhinLenVariety; },
         [](MTree& t, int v) { t.BuhinLenVariety = v; }},
        {"枝の曲がり", "Eda.Variance", 0, 90, [](const MTree& t) { return t.Eda.Variance; },
         [](MTree& t, int v) { t.Eda.Variance = v; }},
        {"枝の色（赤）", "Eda.Pen_R", 0, 255, [](const MTree& t) { return t.Eda.Pen_R; },
         [](MTree& t, int v) { t.Eda.Pen_R = v; }},
        {"枝の色（緑）", "Eda.Pen_G", 0, 255, [](const MTree& t) { return t.Eda.Pen_G; },
         [](MTree& t, int v) { t.Eda.Pen_G = v; }},
        {"枝の色（青）", "Eda.Pen_B", 0, 255, [](const MTree& t) { return t.Eda.Pen_B; },
         [](MTree& t, int v) { t.Eda.Pen_B = v; }},
        {"枝の描画間隔", "Eda.DrawStep", 0, 100, [](const MTree& t) { return t.Eda.DrawStep; },
         [](MTree& t, int v) { t.Eda.DrawStep = v; }},
    }};
    return table;
}

// The colour shifts of the flower and the leaf part (0 shown for a slot without a part).
template <PartSlot slot, std::int32_t MPartImage::*shift>
Feature Shift(const char* label)
{
    // The slot and the member pointer are template arguments so that the lambdas need no captures
    // and still convert to function pointers.
    return {label,
            nullptr,
            -255,
            255,
            [](const MTree& t) {
                const MPartImage* part = FirstPart(t, slot);
                return part == nullptr ? 0 : part->*shift;
            },
            [](MTree& t, int v) {
                if (MPartImage* part = FirstPart(t, slot); part != nullptr) {
                    // Without a part in the slot the typed value is dropped.
                    part->*shift = v;
                }
            }};
}

const std::array<Feature, 6>& Shifts()
{
    // Row order matters: row i gets edit 1130+i, so flower rows 0 to 2 and leaf rows 3 to 5 match
    // the template's 1130+3*row+column grid.
    static const std::array<Feature, 6> table = {
        Shift<PartSlot::Hana, &MPartImage::brightShift>("花の明るさ"),
        Shift<PartSlot::Hana, &MPartImage::hueShift>("花の色相"),
        Shift<PartSlot::Hana, &MPartImage::satShift>("花の彩度"),
        Shift<PartSlot::Happa, &MPartImage::brightShift>("葉の明るさ"),
        Shift<PartSlot::Happa, &MPartImage::hueShift>("葉の色相"),
        Shift<PartSlot::Happa, &MPartImage::satShift>("葉の彩度"),
    };
    return table;
}

// Every number of the form with its edit field's number.
std::vector<std::pair<int, const Feature*>> NumberedFeatures()
{
    // Parameters first, then shifts; OnOk reports the first invalid field in this order.
    std::vector<std::pair<int, const Feature*>> all;
    for (std::size_t i = 0; i < Parameters().size(); ++i) {
        all.emplace_back(kFirstParameterEdit + static_cast<int>(i), &Parameters()[i]);
    }
    for (std::size_t i = 0; i < Shifts().size(); ++i) {
        all.emplace_back(kFirstShiftEdit + static_cast<int>(i), &Shifts()[i]);
    }
    return all;
}

// Both arrays are indexed by PartSlot's numeric value.
const std::array<const char*, 4> kPartLabels = {"花", "つぼみ", "葉", "枝"};
// How the library's image-info files of each kind end.
const std::array<const char*, 4> kPartSuffixes = {"_hana.txt", "_tsubomi.txt", "_happa.txt",
                                                  "_eda.txt"};

// The field as a whole decimal number within the feature's range.
std::optional<int> ReadFeature(const QLineEdit& edit, const Feature& feature)
{
    bool ok = false;
    const int value = edit.text().trimmed().toInt(&ok, 10);
    // Unlike ItemInt, a bad or out-of-range entry is refused rather than read as 0; for example,
    // "256" fails the 0 to 255 pen range.
    if (!ok || value < feature.min || value > feature.max) {
        return std::nullopt;
    }
    return value;
}

std::uint32_t PreviewColour()
{
    const MInitInfo& info = InitInfo();
    // Red goes in the low byte, then green, then blue; red 0x12, green 0x34 and blue 0x56 give
    // 0x563412.
    return static_cast<std::uint32_t>(info.backRed & 0xFF) |
           static_cast<std::uint32_t>(info.backGreen & 0xFF) << 8 |
           static_cast<std::uint32_t>(info.backBlue & 0xFF) << 16;
}

}  // namespace

DialogTemplate TreeFeaturesTemplate()
{
    // Texts made here (the ranges) live as long as the program: the template table keeps them.
    static std::deque<std::string> texts;
    constexpr int kRowPitch = 15;
    constexpr int kRightColumn = 240;
    DialogTemplate t{111,
                     "樹の特徴",
                     391,
                     271,
                     {{K::DefaultButton, 1, "保存する", 123, 250, 60, 14},
                      {K::Button, 2, "ｷｬﾝｾﾙ", 208, 250, 60, 14},
                      {K::Label, -1, "・名前", 7, 11, 30, 8},
                      {K::Edit, kNameEdit, nullptr, 40, 9, 140, 12}}};
    for (std::size_t i = 0; i < Parameters().size(); ++i) {
        const Feature& f = Parameters()[i];
        const int y = 30 + kRowPitch * static_cast<int>(i);
        const char* beside = f.meanings;
        if (beside == nullptr) {
            // A row without meanings shows its range, for example "(1～1000)" for the growth speed.
            texts.push_back("(" + std::to_string(f.min) + "～" + std::to_string(f.max) + ")");
            beside = texts.back().c_str();
        }
        t.controls.push_back({K::Label, -1, f.label, 7, y, 80, 8});
        t.controls.push_back(
            {K::Edit, kFirstParameterEdit + static_cast<int>(i), nullptr, 90, y - 2, 40, 12});
        t.controls.push_back({K::Label, -1, beside, 134, y, 102, 8});
    }
    t.controls.push_back({K::GroupBox, -1, "部品", kRightColumn, 7, 144, 171});
    for (int k = 0; k < 4; ++k) {
        const int y = 22 + 40 * k;
        t.controls.push_back(
            {K::Label, -1, kPartLabels[static_cast<std::size_t>(k)], kRightColumn + 7, y, 26, 8});
        // The list's first entry keeps the tree's own part; the library's follow it.
        t.controls.push_back(
            {K::ComboBox, kFirstPartChoice + k, "（今の部品）", kRightColumn + 34, y - 2, 70, 12});
        t.controls.push_back(
            {K::Picture, kFirstPartPreview + k, nullptr, kRightColumn + 108, y - 6, 30, 36});
    }
    t.controls.push_back({K::GroupBox, -1, "色の調整 (-255～255)", kRightColumn, 184, 144, 62});
    const std::array<const char*, 3> columns = {"明るさ", "色相", "彩度"};
    for (int c = 0; c < 3; ++c) {
        t.controls.push_back({K::Label, -1, columns[static_cast<std::size_t>(c)],
                              kRightColumn + 34 + 36 * c, 197, 34, 8});
    }
    for (int row = 0; row < 2; ++row) {
        const int y = 211 + 16 * row;
        t.controls.push_back({K::Label, -1, row == 0 ? "花" : "葉", kRightColumn + 7, y, 26, 8});
        for (int c = 0; c < 3; ++c) {
            // Matches the order of Shifts: row 0 flower, row 1 leaf, columns brightness, hue and
            // saturation.
            t.controls.push_back({K::Edit, kFirstShiftEdit + 3 * row + c, nullptr,
                                  kRightColumn + 34 + 36 * c, y - 2, 32, 12});
        }
    }
    return t;
}

TreeFeaturesDialog::TreeFeaturesDialog(DialogHost& host, MTree& tree,
                                       std::function<void()> showCurrentTree)
    : MTemplateDialog(host.DialogParent(), DialogTemplateNumbered(111)),
      host_(host),
      tree_(tree),
      showCurrentTree_(std::move(showCurrentTree))
{
    Edit(kNameEdit)->setMaxLength(kNameCharacters);
    // The stored name is CP932 and is converted for display; OnOk converts it back.
    Edit(kNameEdit)->setText(QString::fromStdString(Cp932ToUtf8(tree.name.c_str())));
    for (const auto& [number, feature] : NumberedFeatures()) {
        SetItemInt(number, feature->get(tree));
        if (feature->field != nullptr) {
            Edit(number)->setToolTip(QString::fromUtf8(feature->field));
        }
    }
    for (int k = 0; k < 4; ++k) {
        const auto slot = static_cast<PartSlot>(k);
        FillPartChoices(slot);
        ShowPreview(slot);
        // Connected only after the list is filled and the first preview drawn, so building the
        // list does not run ChoosePart.
        connect(PartChoice(slot), &QComboBox::currentIndexChanged, this,
                [this, slot](int index) { ChoosePart(slot, index); });
    }
}

TreeFeaturesDialog::~TreeFeaturesDialog() = default;

QComboBox* TreeFeaturesDialog::PartChoice(PartSlot slot) const
{
    return findChild<QComboBox*>(QString::number(kFirstPartChoice + static_cast<int>(slot)));
}

QLabel* TreeFeaturesDialog::PartPreview(PartSlot slot) const
{
    return findChild<QLabel*>(QString::number(kFirstPartPreview + static_cast<int>(slot)));
}

void TreeFeaturesDialog::FillPartChoices(PartSlot slot)
{
    const auto k = static_cast<std::size_t>(slot);
    const std::string suffix = kPartSuffixes[k];
    std::vector<std::string> stems;
    std::error_code error;
    // The error_code form does not throw, so a missing imga folder simply leaves only the first
    // entry in the list.
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder() + "imga", error)) {
        const std::string file = entry.path().filename().string();
        // The size test skips a file named only by the suffix, which would give an empty stem.
        if (file.size() > suffix.size() && file.ends_with(suffix)) {
            stems.push_back(file.substr(0, file.size() - suffix.size()));
        }
    }
    // After sorting, libraryFiles_[k][i] and list entry i+1 name the same part.
    std::sort(stems.begin(), stems.end());
    QComboBox* choice = PartChoice(slot);
    for (const std::string& stem : stems) {
        libraryFiles_[k].push_back("imga/" + stem + suffix);
        choice->addItem(QString::fromStdString(stem));
    }
}

void TreeFeaturesDialog::ChoosePart(PartSlot slot, int index)
{
    const auto k = static_cast<std::size_t>(slot);
    // Reset first, so index 0 or an index out of range falls back to the tree's own part.
    chosen_[k].reset();
    if (index >= 1 && static_cast<std::size_t>(index) <= libraryFiles_[k].size()) {
        auto part = std::make_unique<MPartImage>();
        std::array<std::string, 4> files;
        std::array<MPartImage*, 4> parts{};
        files[k] = libraryFiles_[k][static_cast<std::size_t>(index - 1)];
        parts[k] = part.get();
        // Only slot k has a file and a target; the other entries stay empty and null.
        LoadPartImagesFromInfo(this, ProgramFolder(), files, parts);
        std::error_code ignored;
        // The working directory is set back to the program folder afterwards, and any error is
        // ignored.
        std::filesystem::current_path(ProgramFolder(), ignored);
        chosen_[k] = std::move(part);
    }
    ShowPreview(slot);
}

void TreeFeaturesDialog::ShowPreview(PartSlot slot)
{
    // A part chosen in the dialog takes precedence over the tree's own part.
    const MPartImage* part = chosen_[static_cast<std::size_t>(slot)].get();
    if (part == nullptr) {
        part = tree_.SlotImage(slot);
    }
    QLabel* preview = PartPreview(slot);
    // A slot without a part, or with an empty image, shows a blank preview.
    if (part == nullptr || part->image.width <= 0) {
        preview->clear();
        return;
    }
    MImage work;
    ComposeOnColour(*part, work, PreviewColour(), StampChoice::Stamp);
    const qreal ratio = preview->devicePixelRatioF();
    // Scaled to the label's content size in device pixels and tagged with the ratio, so the
    // preview is sharp on a high-density screen.
    QImage picture =
        ToQImage(work).scaled((QSizeF(preview->contentsRect().size()) * ratio).toSize(),
                              Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    preview->setPixmap(QPixmap::fromImage(picture));
}

void TreeFeaturesDialog::RedrawPictures()
{
    for (int k = 0; k < 4; ++k) {
        ShowPreview(static_cast<PartSlot>(k));
    }
}

void TreeFeaturesDialog::ApplyParts(MTree& tree) const
{
    for (int k = 0; k < 4; ++k) {
        if (const MPartImage* part = chosen_[static_cast<std::size_t>(k)].get(); part != nullptr) {
            const auto slot = static_cast<PartSlot>(k);
            // Each chosen part is copied into a single-image slot, and the dialog keeps its own
            // copy.
            tree.AllocPartSlot(slot, 1);
            tree.SlotImages(slot).front().CopyFrom(*part);
        }
    }
}

void TreeFeaturesDialog::OnOk()
{
    const std::string name = Edit(kNameEdit)->text().trimmed().toStdString();
    if (name.empty()) {
        ShowMessage("樹の名前を入力して下さい。", "修正", this);
        return;
    }
    // All values are read before anything is written, so one bad field leaves the tree untouched.
    std::vector<std::pair<const Feature*, int>> values;
    for (const auto& [number, feature] : NumberedFeatures()) {
        const std::optional<int> value = ReadFeature(*Edit(number), *feature);
        if (!value) {
            ShowMessage(std::string(feature->label) + " は " + std::to_string(feature->min) + "～" +
                            std::to_string(feature->max) + " までの値にして下さい。",
                        "修正", this);
            Edit(number)->setFocus();
            return;
        }
        values.emplace_back(feature, *value);
    }
    MTree& tree = tree_;
    tree.name = Utf8ToCp932(name);
    // Parts are applied before the setters, so the typed colour shifts land on the newly chosen
    // parts and replace whatever shifts those parts were loaded with.
    ApplyParts(tree);
    for (const auto& [feature, value] : values) {
        feature->set(tree, value);
    }
    // The dialog closes first; then the main window is asked to save and the current tree is shown
    // again.
    accept();
    SendCommand(host_.CommandWindow(), kCmdSaveTree);
    showCurrentTree_();
}

void RunTreeFeaturesDialog(DialogHost& host, MTree& tree, std::function<void()> showCurrentTree)
{
    // With no current tree, the user gets a message and no dialog opens.
    if (tree.itemCount() == 0) {
        ShowMessage("現在の樹がありません。樹を読み込むか、樹を新規作成してください。", "樹の特徴",
                    host.CommandWindow());
        return;
    }
    TreeFeaturesDialog dialog(host, tree, std::move(showCurrentTree));
    host.RunDialog(dialog);
}
