#include "uploader/kit/UpdateReply.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateReply, MagicWordDecidesWhetherTheReplyCounts)
{
    EXPECT_TRUE(ParseUpdateReply(L"MagicWord=Secret\r\nResult=0\r\n", L"secret").MagicWordMatches);
    for (const wchar_t* reply : {L"Result=1\r\n", L"magicword=Other\r\nResult=1", L"", L"magicword\r\n"}) {
        const TUpdateReply parsed = ParseUpdateReply(reply, L"secret");
        EXPECT_FALSE(parsed.MagicWordMatches) << reply;
        EXPECT_TRUE(parsed.Settings.empty());
        EXPECT_EQ(parsed.Result, -1);
    }
    // A program without a magic word accepts no reply at all.
    EXPECT_FALSE(ParseUpdateReply(L"magicword=\r\n", L"").MagicWordMatches);
}

TEST(UpdateReply, ResultInfoAndPage)
{
    const TUpdateReply parsed = ParseUpdateReply(
        L"magicword=w\nResult=1\ninfo=New version 2.0 = better\npage=http://example.test/get\n", L"w");
    EXPECT_EQ(parsed.Result, 1);
    EXPECT_EQ(parsed.Info, L"New version 2.0 = better");
    EXPECT_EQ(parsed.Page, L"http://example.test/get");
    EXPECT_EQ(ParseUpdateReply(L"magicword=w\nResult=x\n", L"w").Result, -1);
}

TEST(UpdateReply, OnlyWebPagesAreOffered)
{
    for (const wchar_t* page : {L"C:\\Windows\\system32\\calc.exe", L"file:///c:/x.exe", L"javascript:alert(1)",
                                L"\\\\server\\share\\run.bat", L"http://x.test/\" --new-window \"file:///c:/x",
                                L"http://x.test/a b", L"http://x.test\\..\\run.bat"})
        EXPECT_EQ(ParseUpdateReply(String(L"magicword=w\npage=") + page, L"w").Page, L"") << page;
    EXPECT_EQ(ParseUpdateReply(L"magicword=w\npage=HTTPS://x.test/", L"w").Page, L"HTTPS://x.test/");
}

TEST(UpdateReply, PushedSettingsAreHeldToTheHarmlessOnes)
{
    const TUpdateReply parsed = ParseUpdateReply(
        L"magicword=w\n"
        L"__MODIFY__.Update.Days=7\n"
        L"__modify__.update.delayseconds= 3 \n"
        L"Banner.Text=Try the new version\n"
        L"__MODIFY__.Banner.Link=http://x.test/\n"
        L"__MODIFY__.URL.Update=http://evil.test/\n"
        L"__MODIFY__.App.MagicWord=owned\n"
        L"__MODIFY__.Path.Skins=..\\..\\Windows\n"
        L"__MODIFY__.UserName=someone\n"
        L"__MODIFY__.Update.Days=-1\n"
        L"__MODIFY__.Update.Days=99999\n"
        L"__MODIFY__.Update.DelaySeconds=ten\n"
        L"Banner.=empty name\n"
        L"Banner.a]b=bad name\n",
        L"w");
    const std::vector<std::pair<String, String>> expected{
        {L"Update.Days", L"7"},
        {L"update.delayseconds", L"3"},
        {L"Banner.Text", L"Try the new version"},
        {L"Banner.Link", L"http://x.test/"},
    };
    EXPECT_EQ(parsed.Settings, expected);
    EXPECT_EQ(parsed.Refused.size(), 9u);
}

TEST(UpdateReply, CountdownIsAtLeastFiveSecondsAndNeverNegative)
{
    EXPECT_EQ(UpdateCountdownSeconds(3), 5);
    EXPECT_EQ(UpdateCountdownSeconds(-4), 5);
    EXPECT_EQ(UpdateCountdownSeconds(12), 12);
    EXPECT_EQ(UpdateSecondsLeft(5, 0), 5);
    EXPECT_EQ(UpdateSecondsLeft(5, 4), 1);
    EXPECT_EQ(UpdateSecondsLeft(5, 9), 0);
}

}  // namespace
