#include "rtl/String.h"

#include <gtest/gtest.h>

namespace {

String Units(std::u32string_view codePoints)
{
    String text;
    for (char32_t c : codePoints)
        AppendCodePoint(text, c);
    return text;
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u32string decoded;
};

TEST(String, Utf8DecodesValidAndReplacesMalformedSequences)
{
    const Utf8Case cases[] = {
        {"ascii", "abc", U"abc"},
        {"two, three and four byte forms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00e9\u20ac\U0001F600"},
        {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE2\x82", U"a\uFFFD"},
        {"truncated before ascii keeps the ascii", "\xE2\x82z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead byte", "\xFF", U"\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Units(c.decoded), Utf8ToString(c.utf8)) << c.name;
}

TEST(String, Utf8RoundTripsEveryPlane)
{
    const String text = Units(U"A\u00e9\u20ac\U0001F600\U0010FFFF");
    EXPECT_EQ(text, Utf8ToString(StringToUtf8(text)));
    EXPECT_EQ("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", StringToUtf8(text));
}

TEST(String, AstralCharactersAreSurrogatePairsOnWindows)
{
    const String text = Units(U"\U0001F600");
    if constexpr (sizeof(wchar_t) == 2) {
        ASSERT_EQ(2u, text.size());
        EXPECT_EQ(0xD83D, static_cast<int>(text[0]));
        EXPECT_EQ(0xDE00, static_cast<int>(text[1]));
    } else {
        EXPECT_EQ(1u, text.size());
    }
}

TEST(String, UnpairedSurrogateEncodesAsReplacement)
{
    String text;
    text.push_back(static_cast<wchar_t>(0xD800));
    text.push_back(L'x');
    EXPECT_EQ("\xEF\xBF\xBDx", StringToUtf8(text));
}

}  // namespace
