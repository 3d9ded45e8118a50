// The gardens folder: each kept garden is a whole copy under the date and time, two in the same
// second get two names, the newest 20 stay (the oldest go first), and files the program did not
// put there are never touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "garden/KeptGardens.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

class KeptGardensTest : public TestPlatform {
protected:
    std::string Folder() const { return tempDir.string() + "/"; }

    // The kept gardens' file names, oldest first.
    std::vector<std::string> KeptNames() const
    {
        std::vector<std::string> names;
        for (const std::string& path : KeptGardens(Folder())) {
            names.push_back(fs::path(path).filename().string());
        }
        return names;
    }
};

TEST_F(KeptGardensTest, ACopyIsWholeAndNamedByItsDateAndTime)
{
    WriteWholeFile(TempPath("default.qob"), "the garden's bytes");
    const LocalTime now{2026, 3, 2, 7, 9, 5, 4, 0};
    const std::string copy = KeepGarden(nullptr, TempPath("default.qob"), Folder(), now);
    EXPECT_EQ(copy, TempPath("gardens/garden-2026-03-07-090504.qob"));
    EXPECT_EQ(ReadWholeFile(copy), "the garden's bytes");
    EXPECT_TRUE(platform.messages.empty());

    // The same second again: a second name, after the first.
    WriteWholeFile(TempPath("default.qob"), "grown further");
    EXPECT_EQ(KeepGarden(nullptr, TempPath("default.qob"), Folder(), now),
              TempPath("gardens/garden-2026-03-07-090504-2.qob"));
    EXPECT_EQ(KeptNames(), (std::vector<std::string>{"garden-2026-03-07-090504.qob",
                                                     "garden-2026-03-07-090504-2.qob"}));
}

TEST_F(KeptGardensTest, TheNewestTwentyStayAndOtherFilesAreLeftAlone)
{
    fs::create_directories(tempDir / "gardens");
    WriteWholeFile(TempPath("gardens/notes.txt"), "mine");
    WriteWholeFile(TempPath("gardens/my garden.qob"), "mine too");
    WriteWholeFile(TempPath("default.qob"), "garden");
    LocalTime now{2026, 12, 4, 31, 23, 59, 50, 0};
    for (int i = 0; i < 25; ++i) {
        // Across the new year, so that the order is the date's, not the day's number.
        if (i == 10) {
            now = LocalTime{2027, 1, 5, 1, 0, 0, 0, 0};
        }
        ASSERT_FALSE(KeepGarden(nullptr, TempPath("default.qob"), Folder(), now).empty());
        ++now.second;
    }
    const std::vector<std::string> kept = KeptNames();
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front(), "garden-2026-12-31-235955.qob");  // the first five are gone
    EXPECT_EQ(kept.back(), "garden-2027-01-01-000014.qob");
    EXPECT_EQ(ReadWholeFile(TempPath("gardens/notes.txt")), "mine");
    EXPECT_EQ(ReadWholeFile(TempPath("gardens/my garden.qob")), "mine too");
}

TEST_F(KeptGardensTest, AFileThatCannotBeReadIsNotKeptAndSaysSo)
{
    EXPECT_EQ(KeepGarden(nullptr, TempPath("missing.qob"), Folder(), LocalTime{}), "");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(KeptNames().empty());
    EXPECT_EQ(fs::directory_iterator(tempDir / "gardens"), fs::directory_iterator());
}

}  // namespace
