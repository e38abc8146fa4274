#include "skin/edits/OneLineText.h"

#include <gtest/gtest.h>

TEST(OneLineText, KeepsTheFirstLineWithTabsAsSpaces)
{
    struct {
        const wchar_t* text;
        const wchar_t* line;
    } cases[] = {
        {L"", L""},
        {L"plain", L"plain"},
        {L"one\r\ntwo", L"one"},
        {L"one\ntwo", L"one"},
        {L"one\rtwo", L"one"},
        {L"\r\nafter a leading break", L""},
        {L"a\tb\t", L"a b "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText(c.text), String(c.line)) << static_cast<int>(String(c.text).size());
}

TEST(OneLineText, DropsTypedLineBreaksAndTabsOnly)
{
    for (wchar_t c : {L'\n', L'\r', L'\t'})
        EXPECT_TRUE(IsOneLineBreakOrTab(c)) << static_cast<int>(c);
    for (wchar_t c : {L' ', L'a', wchar_t(8), wchar_t(22), wchar_t(27)})
        EXPECT_FALSE(IsOneLineBreakOrTab(c)) << static_cast<int>(c);
}
