// The text forms handed to desktop tools and written into desktop files.
#include <gtest/gtest.h>

#include "backends/linux/DesktopEntry.h"
#include "backends/linux/DesktopText.h"
#include "backends/linux/MimeAppsList.h"

// Spaces, quotes, %, the backslash and each UTF-8 byte of é (two bytes, %C3%A9) are escaped, while
// letters, '/', '.' and '-' pass through. PathOfUri undoes this and accepts an empty or
// "localhost" host or a bare path. It gives nullopt for another host or scheme.
TEST(DesktopText, FileUriEncodesEverythingButPlainCharacters)
{
    EXPECT_EQ(FileUri("/home/u/a b/it's \"x\"%\\é.bmp"),
              "file:///home/u/a%20b/it%27s%20%22x%22%25%5C%C3%A9.bmp");
    EXPECT_EQ(PathOfUri(FileUri("/home/u/a b/it's \"x\"%\\é.bmp")),
              "/home/u/a b/it's \"x\"%\\é.bmp");
    EXPECT_EQ(PathOfUri("file://localhost/tmp/x"), "/tmp/x");
    EXPECT_EQ(PathOfUri("/tmp/plain"), "/tmp/plain");
    EXPECT_EQ(PathOfUri("file://server/share/x"), std::nullopt);
    EXPECT_EQ(PathOfUri("https://example.org/x.png"), std::nullopt);
    // Malformed escapes such as %zz or a trailing %4 are kept as written instead of failing the
    // whole URI.
    EXPECT_EQ(PathOfUri("file:///tmp/bad%zzescape%4"), "/tmp/bad%zzescape%4");
}

// The writer single-quotes and backslash-escapes ' and \. The reader also takes double quotes and
// the trailing newline gsettings prints, but refuses an unterminated string or a typed value such
// as "@as []".
TEST(DesktopText, GVariantStringsRoundTrip)
{
    EXPECT_EQ(GVariantString("it's a \\ path"), "'it\\'s a \\\\ path'");
    EXPECT_EQ(ParseGVariantString("'it\\'s a \\\\ path'\n"), "it's a \\ path");
    EXPECT_EQ(ParseGVariantString("\"it's\"\n"), "it's");
    EXPECT_EQ(ParseGVariantString("'unterminated"), std::nullopt);
    EXPECT_EQ(ParseGVariantString("@as []"), std::nullopt);
}

TEST(DesktopText, PlainPaths)
{
    EXPECT_TRUE(IsPlainPath("/home/u/sylvoseer/wallpaper/wallpaper-3.bmp"));
    // The empty string counts as not plain, as do a leading ~ and any shell-special character
    // listed here.
    for (const char* odd : {"/a b", "/a'b", "/a\"b", "/$HOME", "/a;b", "/a,b", "~/x", "/a*", ""}) {
        EXPECT_FALSE(IsPlainPath(odd)) << odd;
    }
}

TEST(DesktopEntry, ExecArgumentQuotesForBothSyntaxes)
{
    // A space alone needs only the surrounding double quotes. A % is doubled to %% so it is not
    // read as a field code.
    EXPECT_EQ(ExecArgument("/opt/a b/sylvoseer"), "\"/opt/a b/sylvoseer\"");
    // Quote-level escapes for " ` $ \, then the string level doubles every backslash again.
    EXPECT_EQ(ExecArgument("/o\"p`t$x\\y%z"), "\"/o\\\"p\\`t\\$x\\\\\\\\y%%z\"");
    // Newlines and tabs are refused outright with nullopt, not escaped.
    EXPECT_EQ(ExecArgument("/opt/a\nb"), std::nullopt);
    EXPECT_EQ(ExecArgument("/opt/a\tb"), std::nullopt);
}

TEST(MimeAppsList, SetsReplacesAndRemovesOnlyItsOwnLine)
{
    // With no file text, the group header is written along with the line, and every value ends in
    // ';'.
    EXPECT_EQ(WithDefaultApplication("", "a/b", "x.desktop"),
              "[Default Applications]\na/b=x.desktop;\n");
    EXPECT_EQ(WithDefaultApplication("[Default Applications]\na/b=old.desktop;\nc/d=y.desktop;\n",
                                     "a/b", "x.desktop"),
              "[Default Applications]\na/b=x.desktop;\nc/d=y.desktop;\n");
    // When only other groups exist, the [Default Applications] group is appended after them.
    EXPECT_EQ(WithDefaultApplication("[Added Associations]\nc/d=y.desktop;\n", "a/b", "x.desktop"),
              "[Added Associations]\nc/d=y.desktop;\n[Default Applications]\na/b=x.desktop;\n");
    // Another program's default for the type is not ours to remove.
    const std::string other = "[Default Applications]\na/b=other.desktop;\n";
    EXPECT_EQ(WithoutDefaultApplication(other, "a/b", "x.desktop"), other);
    // Removing the group's last line drops its header too, so here the result is an empty text.
    EXPECT_EQ(
        WithoutDefaultApplication("[Default Applications]\na/b=x.desktop;\n", "a/b", "x.desktop"),
        "");
    EXPECT_EQ(WithoutDefaultApplication("[Default Applications]\na/b=x.desktop;\n[X]\nk=v\n", "a/b",
                                        "x.desktop"),
              "[X]\nk=v\n");
}
