// The catalogues against the sources. English: every Japanese text the programs show has an
// entry, and every entry is a text they show. Japanese: every English sentence of the
// command-line tool (its help, usage errors and failures) has an entry, and every entry is one
// of them. An entry is a whole text, or a pattern whose fixed parts are in the sources. The
// sources are read as C++: string literals outside comments, adjacent literals joined as the
// compiler joins them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "language/TextPatterns.h"

namespace {

namespace fs = std::filesystem;

// Files whose Japanese literals are not texts for the catalogue, and why.
const std::map<std::string, std::string> kNotCatalogued = {
    {"src/desktop/widgets/UiFonts.h", "font face names"},
    {"src/backends/linux/DocumentTypes.cpp",
     "the file types' Japanese names in the MIME package, which the desktop picks by locale"},
};

// Tool literals with English words that are not sentences for a person to read, and why.
const std::map<std::string, std::string> kNotSentences = {
    {"timelapse tick", "the progress line names its steps by the command's own words"},
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Kana, kanji, CJK punctuation and full-width forms, by their UTF-8 lead bytes.
bool HasJapanese(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (b == 0xE3 || (b >= 0xE4 && b <= 0xE9) || (b == 0xEF && next >= 0xBC && next <= 0xBF)) {
            return true;
        }
    }
    return false;
}

char Unescaped(char c)
{
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return c;
    }
}

// The string literals of a C++ source, adjacent ones joined.
std::vector<std::string> Literals(const std::string& source)
{
    std::vector<std::string> literals;
    bool joining = false;
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2) + 2;
            continue;
        }
        // A quote between digits separates them (1'000); any other opens a character.
        const bool separator = i > 0 && i + 1 < source.size() &&
                               std::isdigit(static_cast<unsigned char>(source[i - 1])) &&
                               std::isdigit(static_cast<unsigned char>(source[i + 1]));
        if (c == '\'' && !separator) {
            for (++i; i < source.size() && source[i] != '\''; i += source[i] == '\\' ? 2 : 1) {
            }
            ++i;
            joining = false;
            continue;
        }
        if (c == '"') {
            std::string text;
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                text += source[i] == '\\' ? Unescaped(source[++i]) : source[i];
            }
            ++i;
            if (joining) {
                literals.back() += text;
            } else {
                literals.push_back(text);
            }
            joining = true;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) {
            joining = false;
        }
        ++i;
    }
    return literals;
}

struct SourceText {
    std::string text;
    std::string file;
};

// Every literal of the C++ files under `folders` (files of kNotCatalogued left out).
std::vector<SourceText> SourceLiterals(std::initializer_list<const char*> folders)
{
    std::vector<SourceText> texts;
    const fs::path root = SYLVOSEER_SOURCE_DIR;
    for (const char* folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            const std::string file = entry.path().lexically_relative(root).string();
            if ((extension != ".cpp" && extension != ".h") || kNotCatalogued.contains(file)) {
                continue;
            }
            for (std::string& literal : Literals(ReadFile(entry.path()))) {
                texts.push_back({std::move(literal), file});
            }
        }
    }
    return texts;
}

std::vector<SourceText> JapaneseSourceTexts()
{
    std::vector<SourceText> texts = SourceLiterals({"src", "tools/cli"});
    std::erase_if(texts, [](const SourceText& source) { return !HasJapanese(source.text); });
    return texts;
}

// Two English words in a row ("needs a value", "Try 'sylvoseer-cli"): a sentence, where option
// names, file names, JSON keys and formats are single words.
bool IsEnglishSentence(const std::string& text)
{
    static const std::regex kTwoWords(R"([A-Za-z]+[,.;:]? '?[A-Za-z]+)");
    return !HasJapanese(text) && !kNotSentences.contains(text) &&
           std::regex_search(text, kTwoWords);
}

// msgid -> msgstr of a .po file (the header entry left out).
std::map<std::string, std::string> ReadCatalogue(const fs::path& path)
{
    std::map<std::string, std::string> entries;
    std::istringstream lines(ReadFile(path));
    std::string line;
    std::string id;
    std::string translation;
    std::string* current = nullptr;
    const auto finish = [&] {
        if (!id.empty()) {
            entries[id] = translation;
        }
        id.clear();
        translation.clear();
        current = nullptr;
    };
    while (std::getline(lines, line)) {
        if (line.starts_with("msgid ")) {
            finish();
            current = &id;
        } else if (line.starts_with("msgstr ")) {
            current = &translation;
        } else if (!line.starts_with("\"")) {
            continue;
        }
        const std::vector<std::string> quoted = Literals(line.substr(line.find('"')));
        if (current != nullptr && !quoted.empty()) {
            *current += quoted.front();
        }
    }
    finish();
    return entries;
}

std::vector<std::string> FixedParts(const std::string& pattern)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t mark; (mark = pattern.find("%s", start)) != std::string::npos;
         start = mark + 2) {
        parts.push_back(pattern.substr(start, mark - start));
    }
    parts.push_back(pattern.substr(start));
    std::erase(parts, std::string());
    return parts;
}

// The count of each printf directive ("%s", "%d", "%ld"...) of a text.
std::map<std::string, int> Directives(const std::string& text)
{
    static const std::regex kDirective(R"(%[-0-9.*]*l*[sdiuxXc])");
    std::map<std::string, int> counts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kDirective);
         it != std::sregex_iterator(); ++it) {
        ++counts[it->str()];
    }
    return counts;
}

class CatalogueTest : public ::testing::Test {
protected:
    const std::vector<SourceText> sources = JapaneseSourceTexts();
    const std::vector<SourceText> toolTexts = SourceLiterals({"tools/cli"});
    const std::map<std::string, std::string> english =
        ReadCatalogue(fs::path(SYLVOSEER_SOURCE_DIR) / "po" / "en.po");
    const std::map<std::string, std::string> japanese =
        ReadCatalogue(fs::path(SYLVOSEER_SOURCE_DIR) / "po" / "ja.po");
};

// A text is found whole, by a pattern, as a fixed part of a pattern, or (a text of several lines)
// line by line, as the lookup does. A pattern covers a text only when each named part that
// `needsEntry` is itself an entry, as the lookup translates named parts.
bool Covered(const std::map<std::string, std::string>& catalogue, const std::string& text,
             const std::function<bool(const std::string&)>& needsEntry)
{
    if (catalogue.contains(text)) {
        return true;
    }
    for (const auto& [id, translation] : catalogue) {
        if (id.find("%s") == std::string::npos) {
            continue;
        }
        const std::vector<std::string> parts = FixedParts(id);
        if (std::find(parts.begin(), parts.end(), text) != parts.end()) {
            return true;
        }
        if (const auto named = MatchTextPattern(id, text)) {
            if (std::all_of(named->begin(), named->end(), [&](const std::string& part) {
                    return !needsEntry(part) || catalogue.contains(part);
                })) {
                return true;
            }
        }
    }
    if (text.find('\n') == std::string::npos) {
        return false;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && !Covered(catalogue, line, needsEntry)) {
            return false;
        }
    }
    return true;
}

// Whole, or one line of a text of several lines; a pattern when each fixed part is in a text.
bool IsUsed(const std::string& id, const std::vector<SourceText>& sources)
{
    const auto anywhere = [&](const std::string& part) {
        return std::any_of(sources.begin(), sources.end(), [&](const SourceText& source) {
            return source.text.find(part) != std::string::npos;
        });
    };
    if (id.find("%s") != std::string::npos) {
        const std::vector<std::string> parts = FixedParts(id);
        return std::all_of(parts.begin(), parts.end(), anywhere);
    }
    return std::any_of(sources.begin(), sources.end(), [&](const SourceText& source) {
        return source.text == id ||
               ("\n" + source.text + "\n").find("\n" + id + "\n") != std::string::npos;
    });
}

// The tool sentences that have no entry in `catalogue`, with their files.
std::vector<std::string> UncoveredToolSentences(const std::map<std::string, std::string>& catalogue,
                                                const std::vector<SourceText>& toolTexts)
{
    std::vector<std::string> missing;
    for (const SourceText& source : toolTexts) {
        if (IsEnglishSentence(source.text) && !Covered(catalogue, source.text, IsEnglishSentence)) {
            missing.push_back(source.file + ": \"" + source.text + '"');
        }
    }
    return missing;
}

TEST_F(CatalogueTest, EveryShownTextHasAnEnglishEntry)
{
    ASSERT_GT(sources.size(), 100u);
    for (const SourceText& source : sources) {
        EXPECT_TRUE(Covered(english, source.text, HasJapanese))
            << source.file << ": no catalogue entry for \"" << source.text << '"';
    }
}

TEST_F(CatalogueTest, EveryEntryIsATextTheProgramsShow)
{
    for (const auto& [id, translation] : english) {
        EXPECT_FALSE(translation.empty()) << "untranslated: " << id;
        EXPECT_TRUE(IsUsed(id, sources)) << "stale catalogue entry: " << id;
    }
}

TEST_F(CatalogueTest, EveryToolSentenceHasAJapaneseEntry)
{
    ASSERT_GT(
        std::count_if(toolTexts.begin(), toolTexts.end(),
                      [](const SourceText& source) { return IsEnglishSentence(source.text); }),
        50);
    for (const std::string& missing : UncoveredToolSentences(japanese, toolTexts)) {
        ADD_FAILURE() << "no Japanese entry for " << missing;
    }
}

TEST_F(CatalogueTest, EveryJapaneseEntryIsAToolSentence)
{
    for (const auto& [id, translation] : japanese) {
        EXPECT_FALSE(translation.empty()) << "untranslated: " << id;
        EXPECT_FALSE(HasJapanese(id)) << "the tool's texts are English: " << id;
        EXPECT_TRUE(IsUsed(id, toolTexts)) << "stale catalogue entry: " << id;
    }
}

// The check above notices any entry taken away: each one is the only entry of some sentence.
TEST_F(CatalogueTest, RemovingAnyJapaneseEntryLeavesASentenceWithout)
{
    ASSERT_TRUE(UncoveredToolSentences(japanese, toolTexts).empty());
    for (const auto& [id, translation] : japanese) {
        std::map<std::string, std::string> fewer = japanese;
        fewer.erase(id);
        EXPECT_FALSE(UncoveredToolSentences(fewer, toolTexts).empty())
            << "nothing needs the entry " << id;
    }
}

TEST_F(CatalogueTest, TranslationsKeepEveryDirective)
{
    for (const auto* catalogue : {&english, &japanese}) {
        for (const auto& [id, translation] : *catalogue) {
            EXPECT_EQ(Directives(translation), Directives(id)) << id;
        }
    }
}

TEST_F(CatalogueTest, PatternEntriesAreThePatternsTheProgramMatches)
{
    std::set<std::string> catalogued;
    for (const auto* catalogue : {&english, &japanese}) {
        for (const auto& [id, translation] : *catalogue) {
            if (id.find("%s") != std::string::npos) {
                catalogued.insert(id);
            }
        }
    }
    std::set<std::string> matched;
    for (const std::string_view pattern : TextPatterns()) {
        matched.insert(std::string(pattern));
    }
    EXPECT_EQ(catalogued, matched);
}

}  // namespace
