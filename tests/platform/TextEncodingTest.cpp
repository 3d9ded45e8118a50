/*
 * Converts between UTF-8 and the CP932 form of Shift JIS: ten katakana become twenty bytes and
 * convert back unchanged, while unmappable characters and a cut double-byte sequence are replaced
 * rather than dropped.
 */
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncodingTest, KatakanaRoundTripsThroughShiftJis)
{
    const std::string utf8 = "オキナワマツバボタン";
    const std::string sjis = Utf8ToCp932(utf8);
    ASSERT_EQ(sjis.size(), 20u);
    EXPECT_EQ(static_cast<unsigned char>(sjis[0]), 0x83);  // オ = 83 49
    EXPECT_EQ(static_cast<unsigned char>(sjis[1]), 0x49);
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
}

TEST(TextEncodingTest, UnmappableAndBrokenInputIsReplaced)
{
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x8C\xB3z"), "a?z");  // an emoji has no CP932 form
    EXPECT_EQ(Utf8ToCp932("plain.ki"), "plain.ki");
    EXPECT_EQ(Cp932ToUtf8("x\x83"), "x\xEF\xBF\xBD");  // cut double-byte sequence
}
