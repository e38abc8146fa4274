#include "recorder/core/UpdateReply.h"

#include <gtest/gtest.h>

namespace recorder {
namespace {

TEST(UpdateReply, LinesEndInCrLfLfOrCr)
{
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const std::string e = eol;
        const TUpdateReply reply("magicword=Word" + e + "Result=1" + e + e + "page=http://x.example/a=b" + e);
        EXPECT_EQ("Word", reply.Value("MAGICWORD"));
        EXPECT_EQ(1, reply.Result());
        EXPECT_EQ("http://x.example/a=b", reply.Value("page")) << "the value is all after the first =";
        EXPECT_EQ(3u, reply.Lines().size());
    }
}

TEST(UpdateReply, FirstLineOfANameWins)
{
    const TUpdateReply reply("Result=0\nresult=1\n");
    EXPECT_EQ(0, reply.Result());
    bool found = true;
    EXPECT_EQ("", reply.Value("info", &found));
    EXPECT_FALSE(found);
}

TEST(UpdateReply, ResultThatIsNoNumberCountsAsZero)
{
    struct Case {
        const char* body;
        int result;
    } cases[] = {
        {"", 0}, {"Result=", 0}, {"Result=x", 0}, {"Result=1x", 0}, {"Result=99999999999", 0},
        {"Result=2", 2}, {"Result= 1 ", 1}, {"Result=-1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, TUpdateReply(c.body).Result()) << c.body;
}

TEST(UpdateReply, MagicWordInAnyCaseButPresent)
{
    EXPECT_TRUE(TUpdateReply("magicword=chatVAULT").MagicWordMatches("CHATVAULT"));
    EXPECT_FALSE(TUpdateReply("magicword=CHATVAULTX").MagicWordMatches("CHATVAULT"));
    EXPECT_FALSE(TUpdateReply("Result=1").MagicWordMatches("CHATVAULT"));
    EXPECT_FALSE(TUpdateReply("magicword=").MagicWordMatches("")) << "an empty word proves nothing";
}

TEST(UpdateReply, OnlyPlainAbsoluteWebAddressesAreOpened)
{
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"http://www.example.com/download.html", true},
        {"HTTPS://www.example.com/?a=1&b=2", true},
        {"file:///C:/Windows/system32/calc.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"http://", false},
        {"http:///path", false},
        {"http://x.example/\" --new-window \"file:///c:/", false},
        {"http://x.example/a b", false},
        {"http://x.example/a\tb", false},
        {"http://x.example/\x7F", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.safe, IsSafeBrowserUrl(c.url)) << c.url;
}

}  // namespace
}  // namespace recorder
