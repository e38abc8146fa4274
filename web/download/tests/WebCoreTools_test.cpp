#include "web/download/WebCoreTools.h"
#include "web/download/WebTools.h"

#include "rtl/StringRoutines.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

#include <objbase.h>

TEST(CutAt, TakesTheTextBeforeTheDelimiter)
{
    String text = L"host:8080";
    EXPECT_EQ(L"host", CutAt(text, L":", true));
    EXPECT_EQ(L"8080", text);
    String none = L"plain";
    EXPECT_EQ(L"plain", CutAt(none, L":", false));
    EXPECT_EQ(L"plain", none);
    EXPECT_EQ(L"plain", CutAt(none, L":", true));
    EXPECT_EQ(L"", none);  // removing with no delimiter empties the text
}

TEST(ReversePos, LastOccurrenceAtOrBeforeStart)
{
    EXPECT_EQ(5, ReversePos(L"/", L"a/b//c", -1));
    EXPECT_EQ(2, ReversePos(L"/", L"a/b//c", 3));
    EXPECT_EQ(0, ReversePos(L"/", L"abc", -1));
    EXPECT_EQ(4, ReversePos(L"B", L"abcbx", 100));  // without regard to case; a late start is lowered
    EXPECT_EQ(0, CharPos(L'z', L"abc"));
    EXPECT_EQ(2, CharPos(L'b', L"abc"));
}

TEST(TaskMemory, CopiesWithATerminator)
{
    wchar_t* copy = WideToTaskMem(L"abc");
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ(L"abc", copy);
    ::CoTaskMemFree(copy);
}

TEST(Windows, FindParentByClassSkipsTheWindowItself)
{
    testing_support::TTestWindow outer(L"outer");
    HWND child = ::CreateWindowExW(0, L"STATIC", L"child", WS_CHILD, 0, 0, 10, 10, outer.Handle(), nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(outer.Handle(), FindParentByClass(child, L"CvTestWindow"));
    EXPECT_EQ(nullptr, FindParentByClass(outer.Handle(), L"CvTestWindow"));
    EXPECT_TRUE(SameText(L"Static", WindowClassName(child)));
    EXPECT_EQ(L"child", WindowText(child));
    EXPECT_EQ(L"", WindowClassName(nullptr));
}

TEST(BrowserVersion, MajorVersionOfAText)
{
    EXPECT_EQ(8, MajorVersionOf(L"8.00.6001.18702"));
    EXPECT_EQ(-1, MajorVersionOf(L""));
    EXPECT_EQ(-1, MajorVersionOf(L"x.1"));
    EXPECT_EQ(-1, MajorVersionOf(L"11"));
}
