// Dialog 111: the current tree's features shown, changed, checked against their ranges, saved as
// a tree file that reads back with them, and the part images chosen from the library.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "WindowFixture.h"
#include "desktop/dialogs/TreeFeaturesDialog.h"
#include "desktop/widgets/CommandNumbers.h"
#include "parts/PartLibrary.h"
#include "platform/TextEncoding.h"

namespace {

// Each test starts from a new tree made with noMutantPrompt already set, and with the messages
// from startup cleared so that the message counts below see only what the test itself caused.
class TreeFeaturesDialogTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Start();
        InitInfo().noMutantPrompt = 1;
        window->HandleCommand(kCmdNewTree);
        platform.messages.clear();
    }
};

TEST_F(TreeFeaturesDialogTest, ShowsTheCurrentTree)
{
    const MTree& tree = window->CurrentTree();
    // The third argument is a callback handed to the dialog; here it redraws the window's current
    // tree.
    TreeFeaturesDialog dialog(*window, window->CurrentTree(),
                              [this] { window->ShowCurrentTree(); });
    EXPECT_EQ(dialog.windowTitle(), "樹の特徴");
    EXPECT_EQ(dialog.Button(1)->text(), "保存する");
    // The name field shows the new tree's default name as its text.
    EXPECT_EQ(dialog.Edit(1100)->text().toStdString(), "オキナワマツバボタン");
    EXPECT_EQ(dialog.ItemInt(1101), tree.Type);
    EXPECT_EQ(dialog.ItemInt(1103), tree.GrowSpeed);
    EXPECT_EQ(dialog.ItemInt(1111), tree.Eda.Pen_R);
    EXPECT_EQ(dialog.ItemInt(1114), tree.Eda.DrawStep);
    // Each number's field carries the tree field's own name as its tip.
    EXPECT_EQ(dialog.Edit(1101)->toolTip(), "Type");
    EXPECT_EQ(dialog.Edit(1111)->toolTip(), "Eda.Pen_R");
    // Each list keeps the tree's own part first, then the library's parts of that kind.
    QComboBox* flowers = dialog.PartChoice(PartSlot::Hana);
    EXPECT_EQ(flowers->currentIndex(), 0);
    // The index is at least 1, because index 0 stays the tree's own flower.
    EXPECT_GE(flowers->findText("sakura"), 1);
    // The library's sakura part is a flower, so it is absent from the branch list.
    EXPECT_EQ(dialog.PartChoice(PartSlot::Eda)->findText("sakura"), -1);
    EXPECT_FALSE(dialog.PartPreview(PartSlot::Hana)->pixmap().isNull());
}

TEST_F(TreeFeaturesDialogTest, SavedValuesReadBackFromTheTreeFile)
{
    TreeFeaturesDialog dialog(*window, window->CurrentTree(),
                              [this] { window->ShowCurrentTree(); });
    SetField(dialog, 1100, QStringLiteral("庭のサクラ"));
    // Fields 1101 to 1114 map in order onto the fourteen tree fields in got below. Fields 1130 to
    // 1135 are the brightness, hue and saturation shifts of the flower image and then the leaf
    // image, with -255 as an extreme.
    const std::vector<std::pair<int, int>> values = {
        {1101, 1},  {1102, 1},   {1103, 50}, {1104, 30},  {1105, 40}, {1106, 3},   {1107, 60},
        {1108, 10}, {1109, 5},   {1110, 2},  {1111, 10},  {1112, 20}, {1113, 30},  {1114, 6},
        {1130, 12}, {1131, -34}, {1132, 56}, {1133, -78}, {1134, 90}, {1135, -255}};
    for (const auto& [number, value] : values) {
        SetField(dialog, number, QString::number(value));
    }
    QComboBox* flowers = dialog.PartChoice(PartSlot::Hana);
    flowers->setCurrentIndex(flowers->findText("sakura"));
    // Queues the answer to the save prompt that the click raises, pointing it at a file in the
    // test's temporary folder.
    platform.saveAnswers.push_back({true, TempPath("features.ki"), 1});
    Click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No message means every field passed its range check.
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.saveRequests.size(), 1u);

    MTree read;
    // Reads the saved file back into a fresh tree; 0 means the read succeeded.
    ASSERT_EQ(LoadKi(read, nullptr, TempPath("features.ki")), 0);
    // The name is stored in CP932 and is compared after converting it back to UTF-8.
    EXPECT_EQ(Cp932ToUtf8(read.name.c_str()), "庭のサクラ");
    const std::vector<int> got = {
        read.Type,          read.HeniFlag,  read.GrowSpeed, read.StepOfPosition,  read.SpreadRate,
        read.SpreadNumRate, read.LoopRate,  read.HeniRate,  read.BuhinLenVariety, read.Eda.Variance,
        read.Eda.Pen_R,     read.Eda.Pen_G, read.Eda.Pen_B, read.Eda.DrawStep};
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], values[i].second) << values[i].first;
    }
    const MPartImage& hana = *read.SlotImage(PartSlot::Hana);
    const MPartImage& happa = *read.SlotImage(PartSlot::Happa);
    EXPECT_EQ((std::vector<int>{hana.brightShift, hana.hueShift, hana.satShift, happa.brightShift,
                                happa.hueShift, happa.satShift}),
              (std::vector<int>{12, -34, 56, -78, 90, -255}));
    // The flower is now the library's cherry blossom.
    MPartImage sakura;
    // Loads the library's sakura flower on its own, so that its size and root point can be
    // compared with the flower read back.
    LoadPartImagesFromInfo(nullptr, ProgramFolder(), {"imga/sakura_hana.txt", "", "", ""},
                           {&sakura, nullptr, nullptr, nullptr});
    EXPECT_EQ(hana.image.width, sakura.image.width);
    EXPECT_EQ(hana.image.height, sakura.image.height);
    EXPECT_EQ(hana.rootX, sakura.rootX);
    // After the save, the window's name display also shows the new name.
    EXPECT_EQ(window->KiNameDisplay().Text(), "庭のサクラ");
}

class OutOfRangeTest
    : public TreeFeaturesDialogTest,
      public ::testing::WithParamInterface<std::tuple<int, const char*, const char*>> {};

TEST_P(OutOfRangeTest, IsRefusedByNameAndNothingIsApplied)
{
    const auto [number, text, message] = GetParam();
    // Kept so the test can show that a refused save applies nothing, not even the valid 77 given
    // to field 1103 first.
    const std::int32_t speed = window->CurrentTree().GrowSpeed;
    TreeFeaturesDialog dialog(*window, window->CurrentTree(),
                              [this] { window->ShowCurrentTree(); });
    // A valid change is made before the bad field, so the check below proves the whole form is
    // held back rather than applied field by field.
    SetField(dialog, 1103, "77");
    SetField(dialog, number, text);
    Click(dialog, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, message);
    EXPECT_EQ(platform.messages[0].caption, "修正");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(window->CurrentTree().GrowSpeed, speed);
    EXPECT_TRUE(platform.saveRequests.empty());
}

// Each case gives a field number, its text and the expected message. The cases are a value one
// above its maximum, text that is not a number (reported with the same range message), a value one
// below its minimum, and an empty name.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeTest,
    ::testing::Values(std::make_tuple(1101, "2", "種類 は 0～1 までの値にして下さい。"),
                      std::make_tuple(1105, "101", "広がる確率 は 0～100 までの値にして下さい。"),
                      std::make_tuple(1111, "256", "枝の色（赤） は 0～255 までの値にして下さい。"),
                      std::make_tuple(1110, "abc", "枝の曲がり は 0～90 までの値にして下さい。"),
                      std::make_tuple(1135, "-256", "葉の彩度 は -255～255 までの値にして下さい。"),
                      std::make_tuple(1100, "", "樹の名前を入力して下さい。")));

TEST_F(TreeFeaturesDialogTest, WithoutATreeTheFormDoesNotOpen)
{
    // With the program cleared there is no tree, so the command opens no dialog and shows one
    // message captioned with the form's title.
    window->CurrentTree().ClearProgram();
    window->HandleCommand(kCmdTreeFeatures);
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, "樹の特徴");
}

TEST_F(TreeFeaturesDialogTest, CommandOpensTheForm)
{
    window->HandleCommand(kCmdTreeFeatures);
    // The dialogs list records the number of each dialog opened; 111 is this form.
    EXPECT_EQ(dialogs, std::vector<int>{111});
}

}  // namespace
