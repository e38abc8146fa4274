#include "uploader/core/RegexMatch.h"

#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TRegexMatch> Regex(const String& pattern, const String& subject)
{
    auto regex = std::make_unique<TRegexMatch>(nullptr);
    regex->SetRegEx(pattern);
    regex->SetSubjectText(subject);
    return regex;
}

}  // namespace

TEST(RegexMatch, TakesTheVideoIdOutOfTheReplyWithOneBasedPositions)
{
    const String reply = L"<entry><id>http://gdata.example/feeds/videos/Ab-9_xYz</id></entry>";
    auto regex = Regex(L"<id>.*/videos/([^<]+)</id>", reply);
    int matches = 0;
    regex->OnMatch = TNotifyEvent([&](TObject*) { ++matches; });
    ASSERT_TRUE(regex->FindMatch());
    EXPECT_EQ(1, matches);
    EXPECT_EQ(1, regex->GroupCount());
    EXPECT_EQ(L"Ab-9_xYz", regex->GroupText(1));
    EXPECT_EQ(reply.substr(7, reply.size() - 15), regex->GroupText(0));
    EXPECT_EQ(8, regex->GroupStart(0));  // the "<" of "<id>" is the 8th character
    EXPECT_EQ(static_cast<int>(reply.find(L"Ab-9")) + 1, regex->GroupStart(1));
    EXPECT_EQ(static_cast<int>(reply.find(L"</entry>")) + 1, regex->SearchStart());
    EXPECT_EQ(L"", regex->GroupText(2));
    EXPECT_EQ(L"", regex->GroupText(-1));
}

TEST(RegexMatch, FailedMatchesAndEmptySubjects)
{
    auto regex = Regex(L"v=(\\w+)", L"no id here");
    EXPECT_FALSE(regex->FindMatch());
    EXPECT_LT(regex->GroupCount(), 0);
    EXPECT_EQ(L"", regex->GroupText(1));
    EXPECT_EQ(L"", regex->GroupText(0));

    regex->SetSubjectText(L"");
    EXPECT_FALSE(regex->FindMatch());

    // Not-empty is the default: a pattern that can match nothing must match something.
    auto empty = Regex(L"x*", L"abc");
    EXPECT_FALSE(empty->FindMatch());
    empty->SetExecFlags(TRegexExecFlags{});
    ASSERT_TRUE(empty->FindMatch());
    EXPECT_EQ(0, empty->GroupCount());
    EXPECT_EQ(2, empty->SearchStart());  // one past an empty match
}

TEST(RegexMatch, OptionsAndRecompiling)
{
    auto regex = Regex(L"^video: (\\S+)$", L"Title\nVIDEO: abc\n");
    EXPECT_FALSE(regex->FindMatch());
    regex->SetOptions(TRegexMatchOptions{rxCaseLess, rxMultiLine});
    EXPECT_FALSE(regex->IsCompiled());
    ASSERT_TRUE(regex->FindMatch());
    EXPECT_EQ(L"abc", regex->GroupText(1));

    // The same pattern again keeps the compiled form; another one drops it.
    regex->SetRegEx(L"^video: (\\S+)$");
    EXPECT_TRUE(regex->IsCompiled());
    regex->SetRegEx(L"^VIDEO: (\\w+)");
    EXPECT_FALSE(regex->IsCompiled());
    ASSERT_TRUE(regex->FindMatch());
    EXPECT_EQ(L"abc", regex->GroupText(1));

    auto unicode = Regex(L"(\u65E5+)", L"a\u65E5\u65E5b");
    ASSERT_TRUE(unicode->FindMatch());
    EXPECT_EQ(L"\u65E5\u65E5", unicode->GroupText(1));
    EXPECT_EQ(2, unicode->GroupStart(1));
}

TEST(RegexMatch, CompileErrorsSayWhatAndWhere)
{
    auto regex = Regex(L"", L"x");
    try {
        regex->FindMatch();
        FAIL();
    } catch (const ERegexMatchError& error) {
        EXPECT_EQ(L"TRegexMatch.Compile() - Please specify a regular expression in RegEx first", error.Message());
    }
    regex->SetRegEx(L"ab(c");
    try {
        regex->Compile();
        FAIL();
    } catch (const ERegexMatchError& error) {
        EXPECT_EQ(0u, error.Message().find(L"TRegexMatch.Compile() - Error in regex at offset 4: "))
            << error.what();
        EXPECT_GT(error.Message().size(), 55u);
    }
    EXPECT_FALSE(regex->IsCompiled());
}

TEST(RegexMatch, PublishesItsProperties)
{
    TRegexMatch regex(nullptr);
    for (const wchar_t* name : {L"Options", L"RegEx", L"Replacement", L"OnMatch", L"OnReplace"})
        EXPECT_TRUE(IsPublishedProp(&regex, name)) << testing::PrintToString(String(name));
}
