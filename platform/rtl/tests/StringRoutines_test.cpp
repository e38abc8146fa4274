#include "rtl/StringRoutines.h"

#include <gtest/gtest.h>

namespace {

TEST(StringRoutines, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(L"a b", Trim(L" \t\r\n a b \x01 "));
    EXPECT_EQ(L"a  ", TrimLeft(L"  a  "));
    EXPECT_EQ(L"  a", TrimRight(L"  a  "));
    EXPECT_EQ(L"", Trim(L"   "));
    EXPECT_EQ(L"\u00a0x\u00a0", Trim(L"\u00a0x\u00a0"));  // no-break space is text
}

TEST(StringRoutines, PlainCaseTouchesAsciiOnly)
{
    EXPECT_EQ(L"ABC\u00e9", UpperCase(L"abc\u00e9"));
    EXPECT_EQ(L"abc\u00c9", LowerCase(L"ABC\u00c9"));
    EXPECT_TRUE(SameText(L"Setting", L"SETTING"));
    EXPECT_FALSE(SameText(L"\u00e9", L"\u00c9"));
    EXPECT_FALSE(SameText(L"ab", L"abc"));
    EXPECT_LT(CompareText(L"apple", L"Banana"), 0);
    EXPECT_GT(CompareStr(L"apple", L"Banana"), 0);
    EXPECT_EQ(0, CompareText(L"X", L"x"));
}

TEST(StringRoutines, PrefixesAndByteTextsFollowThePlainCaseRule)
{
    EXPECT_TRUE(StartsWithText(String(L"Hello"), String(L"hEL")));
    EXPECT_TRUE(StartsWithText(String(L"Hello"), String()));
    EXPECT_FALSE(StartsWithText(String(L"He"), String(L"Hello")));
    EXPECT_FALSE(StartsWithText(String(L"\u00e9t\u00e9"), String(L"\u00c9")));
    EXPECT_TRUE(SameText(std::string_view("Magic"), std::string_view("mAGIC")));
    EXPECT_FALSE(SameText(std::string_view("\xe9"), std::string_view("\xc9")));
    EXPECT_FALSE(SameText(std::string_view("ab"), std::string_view("abc")));
    EXPECT_TRUE(StartsWithText(std::string_view("HTTPS://host"), std::string_view("https://")));
    EXPECT_FALSE(StartsWithText(std::string_view("http:"), std::string_view("http://")));
}

TEST(StringRoutines, AnsiCaseCoversLatinGreekAndCyrillic)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"\u00e9\u00e0\u00fe", L"\u00c9\u00c0\u00de"},
        {L"\u00ff", L"\u0178"},
        {L"\u0101\u013e\u017e", L"\u0100\u013d\u017d"},
        {L"\u03b1\u03c9", L"\u0391\u03a9"},
        {L"\u0430\u044f\u0451", L"\u0410\u042f\u0401"},
        {L"\u00f7\u00d7", L"\u00f7\u00d7"},  // division and multiplication signs have no case
    };
    for (const auto& [lower, upper] : cases) {
        EXPECT_EQ(String(upper), AnsiUpperCase(lower));
        EXPECT_EQ(String(lower), AnsiLowerCase(upper));
    }
    EXPECT_EQ(L"\u03a3", AnsiUpperCase(L"\u03c2"));  // final sigma
    EXPECT_TRUE(AnsiSameText(L"\u00c9t\u00e9", L"\u00e9T\u00c9"));
}

TEST(StringRoutines, StringReplaceAll)
{
    EXPECT_EQ(L"a\r\nb\r\n", StringReplaceAll(L"a<BR>b<BR>", L"<BR>", L"\r\n"));
    EXPECT_EQ(L"x x", StringReplaceAll(L"x<sp>x", L"<SP>", L" ", true));
    EXPECT_EQ(L"x<sp>x", StringReplaceAll(L"x<sp>x", L"<SP>", L" "));
    EXPECT_EQ(L"aaa", StringReplaceAll(L"aaa", L"", L"b"));
}

}  // namespace
