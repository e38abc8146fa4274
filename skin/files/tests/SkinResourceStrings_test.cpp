#include "rtl/StringList.h"
#include "skin/files/SkinResourceStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinResourceStrings, DefaultsAreTheEnglishTextsInOrder)
{
    TStringList lines;
    AddDefaultResourceStrings(lines);
    ASSERT_EQ(lines.Count(), 132);
    EXPECT_EQ(lines.Get(0), L"MI_MINCAPTION=Mi&nimize");
    EXPECT_EQ(lines.Get(lines.Count() - 1), L"CUSTOMCOLOR=Custom...");
    EXPECT_EQ(FindResourceString(lines, L"mi_mincaption"), L"Mi&nimize");
    EXPECT_EQ(FindResourceString(lines, L"MSG_CAP_SHOWFLAG"), L"Do not display this message again");
    EXPECT_EQ(FindResourceString(lines, L"FLV_LOOKIN"), L"Look in: ");
    EXPECT_EQ(FindResourceString(lines, L"PRNDLG_WARNING"), L"There are no printers in your system!");
    EXPECT_EQ(FindResourceString(lines, L"NO_SUCH_NAME"), L"");
    // Every line has a name of its own.
    for (int i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(lines.IndexOfName(lines.Names(i)), i) << i;
}

TEST(SkinResourceStrings, TheTextIsEverythingAfterTheFirstEqualsSign)
{
    TStringList lines;
    lines.Add(L"noequals");
    lines.Add(L"FORMULA=a=b");
    lines.Add(L"formula=second");
    EXPECT_EQ(FindResourceString(lines, L"Formula"), L"a=b");
    EXPECT_EQ(FindResourceString(lines, L"noequals"), L"");
}

}  // namespace
