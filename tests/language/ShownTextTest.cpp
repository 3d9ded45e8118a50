#include <gtest/gtest.h>

#include "backends/scripted/ScriptedPlatform.h"
#include "language/LanguageChoice.h"
#include "language/ShownText.h"
#include "platform/MessageFile.h"

namespace {

class ShownTextTest : public ::testing::Test {
protected:
    void TearDown() override { UseLanguage(kSourceLanguage); }
};

struct TextCase {
    const char* japanese;
    const char* english;
};

TEST_F(ShownTextTest, EnglishCatalogueGivesWholeTextsLinesAndPatterns)
{
    UseLanguage("en");
    const TextCase cases[] = {
        {"壁紙を設定できませんでした。", "Could not set the wallpaper."},
        {"ｷｬﾝｾﾙ", "Cancel"},
        // A text of several lines that the catalogue has whole.
        {"現在の壁紙を読み込めませんでした。\nこのデスクトップは壁紙の画像を知らせていません。",
         "Could not read the current wallpaper.\n"
         "This desktop does not tell which picture its wallpaper is."},
        // A sentence and a reason on the next line, each looked up on its own.
        {"壁紙を設定できませんでした。\nfeh を実行できません（インストールされていないようです）。",
         "Could not set the wallpaper.\nCannot run feh (it does not seem to be installed)."},
        // Patterns: a name in front, several names, a name at the end.
        {"さくらの変異種が発生しました。保存しますか？",
         "A mutant of さくら has appeared. Save it?"},
        {"xfconf-query が終了コード 3 で終わりました。", "xfconf-query ended with exit code 3."},
        // The program's internal names stay out of the English.
        {"ファイルのオープンに失敗しました。SaveKi3", "Could not open the file."},
        {"このファイルには対応していません。Load_QOB", "This file is not supported."},
        // A named part the catalogue knows (a form's label) is shown translated too.
        {"成長の速さ は 1～1000 までの値にして下さい。",
         "Growth speed must be between 1 and 1000."},
        // A range beside a field, in any dialog: a hyphen, not the Japanese wave dash.
        {"(0～1440)", "(0-1440) "},
        {"(1～1000)", "(1-1000) "},
        // What the catalogue lacks is shown as it is: names, paths, other texts.
        {"/home/ユーザー/樹.ki", "/home/ユーザー/樹.ki"},
        {"Display", "Display"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ShownText(c.japanese), c.english) << c.japanese;
    }
}

// Save and Save As share their Japanese title; English tells them apart by the message context.
TEST_F(ShownTextTest, AMessageContextTellsTwoUsesOfOneTextApart)
{
    const char* const title = "キャンバスを保存する";
    UseLanguage("en");
    EXPECT_EQ(ShownTextIn("", title), "Save Canvas");
    EXPECT_EQ(ShownTextIn("save as", title), "Save Canvas As");
    // A context the catalogue lacks reads as the text without one.
    EXPECT_EQ(ShownTextIn("elsewhere", title), "Save Canvas");
    UseLanguage("ja");
    EXPECT_EQ(ShownTextIn("save as", title), title);
}

TEST_F(ShownTextTest, PatternNeedsEveryNamedPartPresent)
{
    UseLanguage("en");
    // Only the fixed parts, nothing named: not the pattern's shape.
    EXPECT_EQ(ShownText("の変異種が発生しました。保存しますか？"),
              "の変異種が発生しました。保存しますか？");
    EXPECT_EQ(ShownText(" が終了コード  で終わりました。"), " が終了コード  で終わりました。");
}

TEST_F(ShownTextTest, JapaneseShowsEveryTextExactlyAsWritten)
{
    UseLanguage("ja");
    for (const char* text : {"壁紙を設定できませんでした。", "ｷｬﾝｾﾙ", "ファイル(&F)",
                             "さくらの変異種が発生しました。保存しますか？"}) {
        EXPECT_EQ(ShownText(text), text);
    }
}

// The command-line tool's own words are English: the Japanese catalogue has them, while the
// program's Japanese texts pass through it untouched, and the English choice leaves them alone.
TEST_F(ShownTextTest, ToolWordsAreJapaneseUnderJapaneseAndUntouchedUnderEnglish)
{
    const TextCase cases[] = {
        {"キャンバスの画像が壊れています", "the canvas picture is damaged"},
        {"オプション '--seed' には 0～9 の整数を指定してください（指定された値: 'x'）",
         "option '--seed' needs a whole number from 0 to 9, not 'x'"},
        // A named part that is an entry itself is shown translated too.
        {"書き出しませんでした: WebP エンコーダーを作れませんでした",
         "not written: the WebP encoder could not be made"},
        {"'sylvoseer-cli tick --help' で詳しい使い方を表示できます。",
         "Try 'sylvoseer-cli tick --help'."},
    };
    UseLanguage("ja");
    for (const TextCase& c : cases) {
        EXPECT_EQ(ShownText(c.english), c.japanese) << c.english;
    }
    EXPECT_EQ(ShownText("壁紙を設定できませんでした。"), "壁紙を設定できませんでした。");
    EXPECT_EQ(ShownText("not a word the tool says"), "not a word the tool says");
    UseLanguage("en");
    for (const TextCase& c : cases) {
        EXPECT_EQ(ShownText(c.english), c.english);
    }
}

TEST_F(ShownTextTest, LocaleVariablesChooseTheLanguage)
{
    const struct {
        const char* lang;
        const char* language;
        const char* shown;
    } cases[] = {{"en_US.UTF-8", "en", "Error"},
                 {"ja_JP.UTF-8", "ja", "エラー"},
                 {"C", "en", "Error"},
                 {"de_DE.UTF-8", "en", "Error"}};
    for (const auto& c : cases) {
        ::setenv("LANG", c.lang, 1);
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        UseLocaleLanguage();
        EXPECT_EQ(ShownLanguage(), c.language) << c.lang;
        EXPECT_EQ(ShownText("エラー"), c.shown) << c.lang;
    }
}

TEST_F(ShownTextTest, ScriptedMessageBoxesAreReadInTheLanguageChosen)
{
    ScriptedPlatform platform;
    platform.Install();
    UseLanguage("en");
    ShowMessage("キャンバスの樹がいっぱいです。これ以上植えられません。", "エラー");
    UseLanguage("ja");
    ShowMessage("キャンバスの樹がいっぱいです。これ以上植えられません。", "エラー");
    ASSERT_EQ(platform.shownMessages.size(), 2u);
    EXPECT_EQ(platform.shownMessages[0].text,
              "The canvas is full of trees. No more can be planted.");
    EXPECT_EQ(platform.shownMessages[0].caption, "Error");
    EXPECT_EQ(platform.shownMessages[1].text,
              "キャンバスの樹がいっぱいです。これ以上植えられません。");
    EXPECT_EQ(platform.shownMessages[1].caption, "エラー");
    // The program's own request stays as it made it.
    EXPECT_EQ(platform.messages[0].caption, "エラー");
}

// A message about a file shows the text as the language has it, then the file's name as it is,
// on a line of its own.
TEST_F(ShownTextTest, MessagesAboutAFileNameItOnALineOfItsOwn)
{
    ScriptedPlatform platform;
    platform.Install();
    const std::string path = "/home/ユーザー/庭.qob";
    for (const char* language : {"en", "ja"}) {
        UseLanguage(language);
        const MessageFile about(path);
        ShowMessage("このファイルには対応していません。Load_QOB", "エラー");
    }
    ShowMessage("キャンバスの樹がいっぱいです。これ以上植えられません。", "エラー");
    ASSERT_EQ(platform.shownMessages.size(), 3u);
    EXPECT_EQ(platform.shownMessages[0].text, "This file is not supported.\n" + path);
    EXPECT_EQ(platform.shownMessages[1].text,
              "このファイルには対応していません。Load_QOB\n" + path);
    EXPECT_EQ(platform.messages[1].text, "このファイルには対応していません。Load_QOB");
    EXPECT_EQ(platform.messages[1].file, path);
    // Once the file's work is over, messages name no file.
    EXPECT_EQ(platform.messages[2].file, "");
}

}  // namespace
