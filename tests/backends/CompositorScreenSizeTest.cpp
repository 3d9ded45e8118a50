// The screen's size under Wayland, from the compositor's own answers over the session bus (here a
// scripted answer in the form gdbus and dbus-send print): the bounding box of every monitor as
// the compositor lays them out, or a failure that says why.
#include <gtest/gtest.h>

#include "DesktopProbes.h"
#include "backends/linux/CompositorScreenSize.h"
#include "backends/linux/GVariantText.h"
#include "support/TestPlatform.h"

namespace {

using Argv = std::vector<std::string>;

// One monitor of GetCurrentState's answer with its modes ("1920x1080", current or not).
std::string Monitor(const std::string& connector,
                    const std::vector<std::pair<std::string, bool>>& modes)
{
    std::string text = "(('" + connector + "', 'MetaProducts Inc.', 'MetaMonitor', '0x1234'), [";
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const std::string& size = modes[i].first;
        const std::string width = size.substr(0, size.find('x'));
        const std::string height = size.substr(size.find('x') + 1);
        text += (i > 0 ? ", " : "") +
                ("('" + size + "@60.000', " + width + ", " + height + ", 60.0, 1.0, [1.0, 2.0], {" +
                 (modes[i].second ? "'is-current': <true>, " : "") + "'is-preferred': <true>})");
    }
    return text + "], {'is-builtin': <false>, 'display-name': <\"Meta's \\\"13\\\"\">})";
}

// A logical monitor at (x, y) with its scale and transform, showing `connector`.
std::string Place(int x, int y, const std::string& scale, int transform,
                  const std::string& connector)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + scale + ", uint32 " +
           std::to_string(transform) + ", true, [('" + connector +
           "', 'MetaProducts Inc.', 'MetaMonitor', '0x1234')], @a{sv} {})";
}

std::string State(const std::string& monitors, const std::string& places, int layoutMode)
{
    return "(uint32 7, [" + monitors + "], [" + places + "], {'layout-mode': <uint32 " +
           std::to_string(layoutMode) + ">, 'supports-changing-layout-mode': <false>})\n";
}

struct MutterCase {
    std::string name;
    std::string answer;
    std::optional<ScreenSize> size;
};

class MutterScreenSizeTest : public ::testing::TestWithParam<MutterCase> {};

TEST_P(MutterScreenSizeTest, TheBoundingBoxOfTheLayout)
{
    ScriptedCommandRunner runner;
    runner.Answer(kMutterGetCurrentState, {true, 0, GetParam().answer, ""});
    const ScreenReading reading = MutterScreenSize(runner);
    EXPECT_EQ(runner.runs, std::vector<Argv>{kMutterGetCurrentState});
    ASSERT_EQ(reading.size.has_value(), GetParam().size.has_value()) << reading.failure;
    if (GetParam().size) {
        EXPECT_EQ(reading.size->width, GetParam().size->width);
        EXPECT_EQ(reading.size->height, GetParam().size->height);
        EXPECT_EQ(reading.failure, "");
    } else {
        EXPECT_EQ(reading.failure,
                  "mutter の画面構成（GetCurrentState）から画面の大きさを読めませんでした。");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MutterScreenSizeTest,
    ::testing::Values(
        MutterCase{
            "OneMonitor",
            State(Monitor("Meta-0", {{"1600x1000", true}}), Place(0, 0, "1.0", 0, "Meta-0"), 2),
            ScreenSize{1600, 1000}},
        // Only the current mode counts; the second monitor stands right of the first.
        MutterCase{
            "TwoMonitorsSideBySide",
            State(Monitor("eDP-1", {{"2560x1600", false}, {"1920x1080", true}}) + ", " +
                      Monitor("HDMI-1", {{"1280x1024", true}}),
                  Place(0, 0, "1.0", 0, "eDP-1") + ", " + Place(1920, 0, "1.0", 0, "HDMI-1"), 2),
            ScreenSize{3200, 1080}},
        MutterCase{"TurnedMonitor",
                   State(Monitor("DP-1", {{"1920x1080", true}}), Place(0, 0, "1.0", 3, "DP-1"), 2),
                   ScreenSize{1080, 1920}},
        // In the logical layout a monitor at scale 2 covers half its pixels in each direction.
        MutterCase{
            "LogicalLayoutWithAScaledMonitor",
            State(Monitor("eDP-1", {{"2560x1600", true}}) + ", " +
                      Monitor("HDMI-1", {{"1920x1080", true}}),
                  Place(0, 0, "2.0", 0, "eDP-1") + ", " + Place(1280, 0, "1.0", 0, "HDMI-1"), 1),
            ScreenSize{3200, 1080}},
        MutterCase{
            "NoCurrentMode",
            State(Monitor("Meta-0", {{"1600x1000", false}}), Place(0, 0, "1.0", 0, "Meta-0"), 2),
            std::nullopt},
        MutterCase{"NoLogicalMonitor", State(Monitor("Meta-0", {{"1600x1000", true}}), "", 2),
                   std::nullopt},
        MutterCase{"NotAnAnswer", "Error: something else\n", std::nullopt},
        MutterCase{"CutShort", "(uint32 7, [(('Meta-0', 'a", std::nullopt}),
    [](const ::testing::TestParamInfo<MutterCase>& tested) { return tested.param.name; });

TEST(MutterScreenSize, NoMutterOnTheBusSaysWhy)
{
    ScriptedCommandRunner runner;
    runner.Answer(kMutterGetCurrentState,
                  {true, 1, "",
                   "Error: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
                   "org.gnome.Mutter.DisplayConfig was not provided by any .service files\n"});
    const ScreenReading reading = MutterScreenSize(runner);
    EXPECT_FALSE(reading.size.has_value());
    EXPECT_EQ(reading.failure,
              "gdbus: Error: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
              "org.gnome.Mutter.DisplayConfig was not provided by any .service files");
    runner.missingPrograms.insert("gdbus");
    EXPECT_EQ(MutterScreenSize(runner).failure,
              "gdbus を実行できません（インストールされていないようです）。");
}

struct PlasmaCase {
    std::string output;
    std::optional<ScreenSize> size;
};

class PlasmaScreenSizeTest : public ::testing::TestWithParam<PlasmaCase> {};

TEST_P(PlasmaScreenSizeTest, TheBoundingBoxOfEveryScreen)
{
    ScriptedCommandRunner runner;
    runner.Answer({"dbus-send", "--session", "--dest=org.kde.plasmashell"},
                  {true, 0, GetParam().output, ""});
    const ScreenReading reading = PlasmaScreenSize(runner);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_NE(runner.runs[0].back().find("screenGeometry(i)"), std::string::npos);
    ASSERT_EQ(reading.size.has_value(), GetParam().size.has_value()) << reading.failure;
    if (GetParam().size) {
        EXPECT_EQ(reading.size->width, GetParam().size->width);
        EXPECT_EQ(reading.size->height, GetParam().size->height);
    } else {
        EXPECT_EQ(reading.failure, "plasmashell から画面の大きさを読めませんでした。");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlasmaScreenSizeTest,
    ::testing::Values(PlasmaCase{"   0 0 1600 1000 \n", ScreenSize{1600, 1000}},
                      PlasmaCase{"   0 0 1600 1000 1600 0 1280 1024 \n", ScreenSize{2880, 1024}},
                      PlasmaCase{"   \n", std::nullopt}, PlasmaCase{"   0 0 1600 \n", std::nullopt},
                      PlasmaCase{"   0 0 1600 1000 x\n", std::nullopt}));

struct TextCase {
    std::string text;
    bool whole;
};

class GVariantTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GVariantTextTest, ReadsWholeValuesOnly)
{
    EXPECT_EQ(ParseGVariantText(GetParam().text).has_value(), GetParam().whole) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GVariantTextTest,
    ::testing::Values(TextCase{"(uint32 1, [], @a{sv} {})", true}, TextCase{"(1,)", true},
                      TextCase{"{'a': <'b'>, 'c': <(1, 2.5)>}", true},
                      TextCase{"['it\\'s', \"say \\\"x\\\"\"]", true}, TextCase{"(1, 2", false},
                      TextCase{"'open", false}, TextCase{"(1) (2)", false},
                      TextCase{"{'a' 1}", false},
                      TextCase{std::string(100, '[') + std::string(100, ']'), false}));

TEST(GVariantText, StringsAndDictionaryValuesComeOutDecoded)
{
    const std::optional<GVariantNode> value =
        ParseGVariantText("({'name': <\"Meta's \\\"13\\\"\">, 'n': <uint32 2>}, 'a\\\\b')");
    ASSERT_TRUE(value.has_value());
    const GVariantNode* dictionary = value->Item(0);
    ASSERT_NE(dictionary, nullptr);
    ASSERT_NE(dictionary->Lookup("name"), nullptr);
    EXPECT_EQ(dictionary->Lookup("name")->text, "Meta's \"13\"");
    ASSERT_NE(dictionary->Lookup("n"), nullptr);
    EXPECT_EQ(dictionary->Lookup("n")->Number(), 2.0);
    EXPECT_EQ(dictionary->Lookup("absent"), nullptr);
    EXPECT_EQ(value->Item(1)->text, "a\\b");
    EXPECT_EQ(value->Item(2), nullptr);
}

}  // namespace
