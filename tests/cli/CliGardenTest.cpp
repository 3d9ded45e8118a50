// The garden and renewal options of new-canvas end to end: the half-life in the canvas file's
// reserved bytes, the first-start garden made headless, and a seeded run's days of renewal.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "canvas/RenewalField.h"
#include "canvas/SampleGarden.h"
#include "cli/CliFixture.h"
#include "platform/TextEncoding.h"

namespace {

// The 100 bytes after the background colour: just before the image flag and the PNG stream.
std::string RenewalBytes(const std::string& file)
{
    const std::size_t png = file.find("\x89PNG");
    EXPECT_NE(png, std::string::npos);
    return png == std::string::npos
               ? std::string()
               : file.substr(png - 1 - RenewalField::kBytes, RenewalField::kBytes);
}

double CoveredShare(const MCanvas& canvas)
{
    long covered = 0;
    for (const std::uint8_t byte : canvas.coverMask) {
        covered += byte < 128 ? 1 : 0;
    }
    return static_cast<double>(covered) / canvas.coverMask.length;
}

// How much of the background the paint hides, 0 to 1, over the whole canvas.
double MeanPaint(const MCanvas& canvas)
{
    long paint = 0;
    for (const std::uint8_t byte : canvas.coverMask) {
        paint += 255 - byte;
    }
    return static_cast<double>(paint) / (255.0 * canvas.coverMask.length);
}

class CliGarden : public CliFixture {};

TEST_F(CliGarden, RenewStoresTheHalfLifeAfterTheBackgroundColour)
{
    Run({"new-canvas", "--renew", "14", "--out", "renewing.qob"});
    EXPECT_EQ(RenewalBytes(ReadWholeFile(TempPath("renewing.qob"))),
              std::string("RNWL\x0e\0\0\0", 8) + std::string(92, '\0'));
    EXPECT_EQ(LoadCanvas("renewing.qob")->renewal.HalfLife(), 14);
    EXPECT_NE(Run({"info", "renewing.qob"}).out.find("\"renewalHalfLife\": 14"), std::string::npos);

    Run({"new-canvas", "--out", "plain.qob"});
    EXPECT_EQ(RenewalBytes(ReadWholeFile(TempPath("plain.qob"))), std::string(100, '\0'));

    for (const char* wrong : {"-1", "366", "x"}) {
        const CliRun run = RunCli({"new-canvas", "--renew", wrong, "--out", "no.qob"}, tempDir);
        EXPECT_EQ(run.exitStatus, 2) << wrong;
    }
    const CliRun both =
        RunCli({"new-canvas", "--garden", "--interval", "5", "--out", "no.qob"}, tempDir);
    EXPECT_EQ(both.exitStatus, 2);
    EXPECT_FALSE(std::filesystem::exists(TempPath("no.qob")));
}

TEST_F(CliGarden, GardenHoldsEveryPlantGrownForADayAndIsTheSameForOneSeed)
{
    Run({"new-canvas", "--garden", "--seed", "5", "--width", "480", "--height", "270", "--out",
         "a.qob"});
    Run({"new-canvas", "--garden", "--seed", "5", "--width", "480", "--height", "270", "--out",
         "b.qob"});
    EXPECT_EQ(ReadWholeFile(TempPath("a.qob")), ReadWholeFile(TempPath("b.qob")));

    const auto garden = LoadCanvas("a.qob");
    EXPECT_EQ(garden->treeLayer.width, 480);
    EXPECT_EQ(garden->updateInterval, kGardenInterval);
    EXPECT_EQ(garden->renewal.HalfLife(), kGardenRenewalDays);
    EXPECT_EQ(garden->backgroundImageFlag, 0);
    EXPECT_EQ(garden->backgroundColour, kGardenColour);
    std::set<std::string> plants;
    for (const MTree& tree : garden->slots) {
        if (tree.status == 1 || tree.status == 2) {
            plants.insert(Cp932ToUtf8(tree.name));
            EXPECT_TRUE(tree.programPos > 0 || tree.status == 2) << "grown or just sprouted";
        }
    }
    // The built-in tree and the five sample plants.
    EXPECT_EQ(plants.size(), 5u);
    EXPECT_GT(CoveredShare(*garden), 0.01);
    EXPECT_LT(CoveredShare(*garden), 0.5);
}

// A garden for a 200 % screen is the garden of the logical size with a zoom of 2 beside its
// renewal; nothing else of the file differs.
TEST_F(CliGarden, ZoomIsKeptBesideTheRenewalAndTheTendedGarden)
{
    for (const char* zoom : {"1", "2"}) {
        Run({"new-canvas", "--garden", "--seed", "5", "--width", "240", "--height", "135", "--zoom",
             zoom, "--out", std::string("zoom-") + zoom + ".qob"});
    }
    const std::string plain = ReadWholeFile(TempPath("zoom-1.qob"));
    const std::string zoomed = ReadWholeFile(TempPath("zoom-2.qob"));
    EXPECT_EQ(RenewalBytes(plain),
              std::string("RNWL\x28\0\0\0GRDN\x01\0\0\0", 16) + std::string(84, '\0'));
    EXPECT_EQ(RenewalBytes(zoomed), std::string("RNWL\x28\0\0\0GRDN\x01\0\0\0ZOOM\x02\0\0\0", 24) +
                                        std::string(76, '\0'));
    ASSERT_EQ(plain.size(), zoomed.size());
    const std::size_t reserved = plain.find("\x89PNG") - 1 - RenewalField::kBytes;
    EXPECT_EQ(plain.substr(0, reserved + 16), zoomed.substr(0, reserved + 16));
    EXPECT_EQ(plain.substr(reserved + 24), zoomed.substr(reserved + 24));
    const std::string info = Run({"info", "zoom-2.qob"}).out;
    EXPECT_NE(info.find("\"zoom\": 2"), std::string::npos) << info;
    EXPECT_NE(info.find("\"tended\": true"), std::string::npos) << info;

    for (const char* wrong : {"0", "9", "x"}) {
        const CliRun run = RunCli({"new-canvas", "--zoom", wrong, "--out", "no.qob"}, tempDir);
        EXPECT_EQ(run.exitStatus, 2) << wrong;
    }
}

TEST_F(CliGarden, ASeededRunRenewsOncePerDayOfUpdates)
{
    // Two gardens alike but for renewal, grown four simulated days at half-hourly updates.
    for (const char* renew : {"0", "1"}) {
        const std::string name = std::string("renew-") + renew + ".qob";
        Run({"new-canvas", "--garden", "--seed", "0", "--width", "640", "--height", "400",
             "--renew", renew, "--out", name});
        Run({"tick", "--seed", "0", "--ticks", std::to_string(4 * 48), name});
    }
    const auto kept = LoadCanvas("renew-0.qob");
    const auto renewed = LoadCanvas("renew-1.qob");
    // Updates from 1970-01-01 00:00 to 01-04 23:30 (UTC): renewed on the 2nd, 3rd and 4th.
    EXPECT_EQ(renewed->lastDailyUpdate.day, 4);
    EXPECT_EQ(kept->lastDailyUpdate.day, 1);
    // With a half-life of a day, each day's paint is gone within three days.
    EXPECT_LT(MeanPaint(*renewed), MeanPaint(*kept));
}

}  // namespace
