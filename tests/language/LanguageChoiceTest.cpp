/*
 * Checks ChooseLanguage against a table of locale settings, each naming the catalogue it should
 * choose. The test supplies a predicate that reports only en, en_GB and ja as installed. The cases
 * cover dropping the codeset and modifier, the C and POSIX locales, which variable wins, and a
 * colon-separated LANGUAGE list tried in order. They also cover the fallback to en when nothing
 * installed matches.
 */
#include <gtest/gtest.h>

#include <set>

#include "language/LanguageChoice.h"

namespace {

struct ChoiceCase {
    const char* description;
    // The four values go in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as the case
    // descriptions place them.
    LocaleVariables locale;
    const char* expected;
};

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, FollowsTheLocaleAsGettextReadsIt)
{
    const std::set<std::string> installed = {"en", "en_GB", "ja"};
    // A full name is found before its bare language, so en_GB.UTF-8 gives en_GB while en_US.UTF-8
    // falls back to en.
    const auto hasCatalogue = [&](const std::string& name) { return installed.contains(name); };
    EXPECT_EQ(ChooseLanguage(GetParam().locale, hasCatalogue), GetParam().expected)
        << GetParam().description;
}

// Cases are named by index because gtest parameter names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageChoiceTest,
    ::testing::Values(
        ChoiceCase{"Japanese locale", {"", "", "", "ja_JP.UTF-8"}, "ja"},
        ChoiceCase{"Japanese without codeset", {"", "", "", "ja_JP"}, "ja"},
        ChoiceCase{"American English", {"", "", "", "en_US.UTF-8"}, "en"},
        ChoiceCase{"British English has its own catalogue", {"", "", "", "en_GB.UTF-8"}, "en_GB"},
        ChoiceCase{"no locale at all", {"", "", "", ""}, "en"},
        ChoiceCase{"C", {"", "", "", "C"}, "en"},
        ChoiceCase{"C.UTF-8", {"", "", "", "C.UTF-8"}, "en"},
        ChoiceCase{"POSIX", {"", "POSIX", "", "ja_JP.UTF-8"}, "en"},
        ChoiceCase{"a language without catalogue", {"", "", "", "fr_FR.UTF-8"}, "en"},
        ChoiceCase{"LC_ALL before LANG", {"", "en_US.UTF-8", "", "ja_JP.UTF-8"}, "en"},
        ChoiceCase{"LC_MESSAGES before LANG", {"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},
        ChoiceCase{"LC_ALL before LC_MESSAGES", {"", "ja_JP.UTF-8", "en_US.UTF-8", ""}, "ja"},
        ChoiceCase{"LANGUAGE before the locale", {"ja", "", "", "en_US.UTF-8"}, "ja"},
        ChoiceCase{
            "LANGUAGE list, first known", {"fr:de:en_GB:ja", "", "", "fr_FR.UTF-8"}, "en_GB"},
        ChoiceCase{"LANGUAGE list, nothing known", {"fr:de", "", "", "de_DE.UTF-8"}, "en"},
        ChoiceCase{"LANGUAGE ignored under C", {"ja", "", "", "C"}, "en"},
        ChoiceCase{"modifier ignored", {"", "", "", "ja_JP.eucJP@mod"}, "ja"}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

}  // namespace
