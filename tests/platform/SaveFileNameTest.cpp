// The name a save dialog gives back: the filter's extension added where the typed name lacks
// it, names that are only an extension refused.
#include <gtest/gtest.h>

#include "platform/SaveFileName.h"

namespace {

// Each filter pairs a label with semicolon-separated patterns; the first pattern's extension is
// the one appended, as the kCanvas and kPng cases show.
const FileFilter kCanvas{"QOB (*.QOB)", "*.qob;*.QOB"};
const FileFilter kPng{"PNG (*.PNG)", "*.png;*.PNG"};

// One row of the table: the typed path, the filter chosen in the dialog, and the expected result,
// where an empty string means the name is refused.
struct NameCase {
    const char* typed;
    const FileFilter* filter;
    const char* expected;
};

class CompleteSaveNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CompleteSaveNameTest, GivesThePathToSave)
{
    EXPECT_EQ(CompleteSaveName(GetParam().typed, *GetParam().filter), GetParam().expected);
}

// A name matching any pattern in any case ("garden.Png") is kept. Another filter's extension
// ("garden.qob" with PNG) or a dot inside the name ("v1.2") still gets the filter's extension. An
// empty final name, a bare extension or ".." is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, CompleteSaveNameTest,
    ::testing::Values(NameCase{"/home/u/garden", &kCanvas, "/home/u/garden.qob"},
                      NameCase{"/home/u/garden", &kPng, "/home/u/garden.png"},
                      NameCase{"/home/u/garden.qob", &kCanvas, "/home/u/garden.qob"},
                      NameCase{"/home/u/garden.QOB", &kCanvas, "/home/u/garden.QOB"},
                      NameCase{"/home/u/garden.Png", &kPng, "/home/u/garden.Png"},
                      NameCase{"/home/u/garden.qob", &kPng, "/home/u/garden.qob.png"},
                      NameCase{"/home/u/v1.2", &kCanvas, "/home/u/v1.2.qob"},
                      NameCase{"/home/u/.qob", &kCanvas, ""},
                      NameCase{"/home/u/.QOB", &kCanvas, ""}, NameCase{"/home/u/.png", &kPng, ""},
                      NameCase{"/home/u/", &kCanvas, ""}, NameCase{"/home/u/..", &kCanvas, ""},
                      NameCase{".qob", &kCanvas, ""}, NameCase{"garden", &kCanvas, "garden.qob"}));

// A pattern of only "*" yields no extension, so the typed name comes back unchanged.
TEST(FilterExtensionsTest, PatternsInOrderWithoutDots)
{
    EXPECT_EQ(FilterExtensions(kCanvas), (std::vector<std::string>{"qob", "QOB"}));
    EXPECT_EQ(FilterExtensions({"All", "*"}), std::vector<std::string>{});
    EXPECT_EQ(CompleteSaveName("/a/b", {"All", "*"}), "/a/b");
}

}  // namespace
