// The screen's size under Wayland, from the compositor's own answers on a private session bus
// (the test plays mutter and plasmashell): the bounding box of every monitor as the compositor
// lays them out, or a failure that says why.
#include <gtest/gtest.h>

#include "PrivateSessionBus.h"
#include "backends/linux/CompositorScreenSize.h"

namespace {

// The GVariant type of GetCurrentState's reply. The fake compositor parses each answer text
// against it, so every text built below must match it exactly.
constexpr char kStateType[] = "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})";

// The compositor's bus name taken on a private bus, every call answered by `answer`.
class CompositorBus {
public:
    // The checks use EXPECT because a constructor cannot stop the test; a bus that is not ready
    // then shows up as a failed reading as well.
    CompositorBus(const std::string& name, PrivateSessionBus::Answerer answer)
    {
        EXPECT_TRUE(bus.ready());
        EXPECT_TRUE(bus.Own(name));
        bus.Answer(std::move(answer));
    }

    PrivateSessionBus bus;
    // Declared after bus, so the bus exists and has an address before the client connects to it.
    SessionBus client{bus.address()};
};

// One monitor of GetCurrentState's answer with its modes ("1920x1080", current or not).
std::string Monitor(const std::string& connector,
                    const std::vector<std::pair<std::string, bool>>& modes)
{
    // Only the connector varies between monitors. The other three identity fields are the ones
    // Place writes, so a logical monitor refers to its monitor through the connector.
    std::string text = "(('" + connector + "', 'MetaProducts Inc.', 'MetaMonitor', '0x1234'), [";
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const std::string& size = modes[i].first;
        // Splits "1920x1080" at the x into width "1920" and height "1080", both written as
        // integers in the mode tuple.
        const std::string width = size.substr(0, size.find('x'));
        const std::string height = size.substr(size.find('x') + 1);
        // Every mode is marked preferred, and only the current one carries is-current, so the
        // reader must choose the current mode and not the preferred one.
        text += (i > 0 ? ", " : "") +
                ("('" + size + "@60.000', " + width + ", " + height + ", 60.0, 1.0, [1.0, 2.0], {" +
                 (modes[i].second ? "'is-current': <true>, " : "") + "'is-preferred': <true>})");
    }
    // The display name contains an apostrophe and escaped double quotes, so the answer text must
    // parse with quoting in it.
    return text + "], {'is-builtin': <false>, 'display-name': <\"Meta's \\\"13\\\"\">})";
}

// A logical monitor at (x, y) with its scale and transform, showing `connector`.
std::string Place(int x, int y, const std::string& scale, int transform,
                  const std::string& connector)
{
    // The logical monitor tuple holds x, y, scale, the transform as uint32, a true flag and the
    // single monitor it shows.
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + scale + ", uint32 " +
           std::to_string(transform) + ", true, [('" + connector +
           "', 'MetaProducts Inc.', 'MetaMonitor', '0x1234')], @a{sv} {})";
}

// Builds the full reply: serial 7, the monitors, the logical monitors, and a property map holding
// layout-mode.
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
    const std::string answer = GetParam().answer;
    // The answer text is captured by value, so the callback does not depend on the test
    // parameter's lifetime.
    CompositorBus mutter("org.gnome.Mutter.DisplayConfig", [answer](const std::string&, GVariant*) {
        return g_variant_parse(G_VARIANT_TYPE(kStateType), answer.c_str(), nullptr, nullptr,
                               nullptr);
    });
    const ScreenReading reading = MutterScreenSize(mutter.client);
    // Exactly one call is made, and it is GetCurrentState.
    EXPECT_EQ(mutter.bus.Calls(), std::vector<std::string>{"GetCurrentState"});
    // When the presence of a size differs from the expected case, the reading's failure text is
    // printed.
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

// Worked cases. Side by side: eDP-1's current mode of 1920 wide starts at 0 and HDMI-1's 1280
// starts at 1920, giving 3200 x 1080. Turned: transform 3 swaps the sides to 1080 x 1920. Scaled,
// with layout-mode 1: 2560 x 1600 at scale 2 covers 1280 x 800, and HDMI-1 at x 1280 adds 1920,
// giving 3200 x max(800, 1080).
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
        MutterCase{
            "AMonitorThatIsNotListed",
            State(Monitor("Meta-0", {{"1600x1000", true}}), Place(0, 0, "1.0", 0, "DP-9"), 2),
            std::nullopt}),
    [](const ::testing::TestParamInfo<MutterCase>& tested) { return tested.param.name; });

// A reply of another type, an error and a bus without mutter each fail with the bus's reason.
TEST(MutterScreenSize, AnAnswerThatIsNoStateOrNoMutterSaysWhy)
{
    CompositorBus wrongType("org.gnome.Mutter.DisplayConfig", [](const std::string&, GVariant*) {
        return g_variant_new("(s)", "Error: something else");
    });
    ScreenReading reading = MutterScreenSize(wrongType.client);
    EXPECT_FALSE(reading.size.has_value());
    // rfind with position 0 tests only for a prefix. The expected type follows in the message and
    // is not compared.
    EXPECT_EQ(reading.failure.rfind("org.gnome.Mutter.DisplayConfig GetCurrentState: Method "
                                    "“GetCurrentState” returned type “(s)”, but expected",
                                    0),
              0u)
        << reading.failure;

    // A null answer makes the bus refuse the call, and the refusal text is passed on after the bus
    // name and method.
    CompositorBus refusing("org.gnome.Mutter.DisplayConfig",
                           [](const std::string&, GVariant*) { return nullptr; });
    EXPECT_EQ(MutterScreenSize(refusing.client).failure,
              "org.gnome.Mutter.DisplayConfig GetCurrentState: GetCurrentState refused");

    // A bus on which no one owns mutter's name, so the call itself fails.
    PrivateSessionBus empty;
    SessionBus client(empty.address());
    reading = MutterScreenSize(client);
    EXPECT_FALSE(reading.size.has_value());
    EXPECT_EQ(reading.failure.rfind("org.gnome.Mutter.DisplayConfig GetCurrentState: ", 0), 0u)
        << reading.failure;
    EXPECT_NE(reading.failure.find("org.gnome.Mutter.DisplayConfig"), std::string::npos);
}

struct PlasmaCase {
    std::string output;
    std::optional<ScreenSize> size;
};

class PlasmaScreenSizeTest : public ::testing::TestWithParam<PlasmaCase> {};

TEST_P(PlasmaScreenSizeTest, TheBoundingBoxOfEveryScreen)
{
    const std::string output = GetParam().output;
    // Each call is answered with one string: the script output for the screens.
    CompositorBus plasma("org.kde.plasmashell", [output](const std::string&, GVariant*) {
        return g_variant_new("(s)", output.c_str());
    });
    const ScreenReading reading = PlasmaScreenSize(plasma.client);
    const std::vector<std::string> calls = plasma.bus.Calls();
    // A single evaluateScript call, whose script starts with "var out" and reads screenGeometry(i)
    // for each screen.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("evaluateScript var out", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find("screenGeometry(i)"), std::string::npos);
    ASSERT_EQ(reading.size.has_value(), GetParam().size.has_value()) << reading.failure;
    if (GetParam().size) {
        EXPECT_EQ(reading.size->width, GetParam().size->width);
        EXPECT_EQ(reading.size->height, GetParam().size->height);
    } else {
        EXPECT_EQ(reading.failure, "plasmashell から画面の大きさを読めませんでした。");
    }
}

// The output holds four numbers per screen: x, y, width and height. Two screens at x 0 and x 1600
// with widths 1600 and 1280 give 2880 x max(1000, 1024). Blank output, an incomplete group of
// numbers, or a stray word fails.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlasmaScreenSizeTest,
    ::testing::Values(PlasmaCase{"   0 0 1600 1000 \n", ScreenSize{1600, 1000}},
                      PlasmaCase{"   0 0 1600 1000 1600 0 1280 1024 \n", ScreenSize{2880, 1024}},
                      PlasmaCase{"   \n", std::nullopt}, PlasmaCase{"   0 0 1600 \n", std::nullopt},
                      PlasmaCase{"   0 0 1600 1000 x\n", std::nullopt}));

TEST(SessionBus, WithoutABusEveryQuestionFailsAndSaysWhy)
{
    // An empty address stands for no session bus at all. HasOwner then answers nullopt, meaning
    // unknown, and not false.
    SessionBus none("");
    EXPECT_EQ(none.HasOwner("org.gnome.Shell"), std::nullopt);
    EXPECT_EQ(
        none.Failure(),
        "セッションの D-Bus が見つかりません（DBUS_SESSION_BUS_ADDRESS が設定されていません）。");
    // Mutter's reading passes on the bus's own reason unchanged.
    EXPECT_EQ(MutterScreenSize(none).failure, none.Failure());

    // An address whose socket does not exist: the failure begins with the address, and the
    // connection error follows it.
    SessionBus gone("unix:path=/nonexistent/bus");
    EXPECT_EQ(gone.HasOwner("org.gnome.Shell"), std::nullopt);
    EXPECT_EQ(gone.Failure().rfind(
                  "セッションの D-Bus（unix:path=/nonexistent/bus）に接続できませんでした: ", 0),
              0u)
        << gone.Failure();
}

// A name has an owner only after Own, and a successful question leaves Failure empty.
TEST(SessionBus, NamesHaveOwnersOnlyWhileTaken)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.ready());
    SessionBus client(bus.address());
    EXPECT_EQ(client.HasOwner("org.kde.plasmashell"), false);
    ASSERT_TRUE(bus.Own("org.kde.plasmashell"));
    EXPECT_EQ(client.HasOwner("org.kde.plasmashell"), true);
    EXPECT_EQ(client.Failure(), "");
}

}  // namespace
