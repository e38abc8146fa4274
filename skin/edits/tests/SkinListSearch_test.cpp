#include "skin/edits/SkinListSearch.h"

#include <gtest/gtest.h>

namespace {

const std::vector<String> kItems{L"Apple", L"apricot", L"Banana", L"mule", L"Mustard", L"melon", L"Ärger", L"ärmel"};

struct TFindCase {
    const wchar_t* prefix;
    int startAfter;
    int expected;
};

class FindItemPrefixTable : public testing::TestWithParam<TFindCase> {};

TEST_P(FindItemPrefixTable, FindsLikeTheSystemList)
{
    const TFindCase& c = GetParam();
    EXPECT_EQ(FindItemPrefix(kItems, c.prefix, c.startAfter), c.expected) << "prefix " << testing::PrintToString(String(c.prefix));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindItemPrefixTable,
                         testing::Values(TFindCase{L"a", -1, 0},          // from the top, without case
                                         TFindCase{L"a", 0, 1},           // past the current item
                                         TFindCase{L"a", 1, 0},           // wraps round to the top
                                         TFindCase{L"MU", -1, 3},         // longer prefix, either case
                                         TFindCase{L"mus", 3, 4},
                                         TFindCase{L"m", 5, 3},           // after the last "m" item wraps
                                         TFindCase{L"ä", -1, 6},          // accented letters fold too
                                         TFindCase{L"ÄR", 6, 7},
                                         TFindCase{L"b", 2, 2},           // the only match is the start itself
                                         TFindCase{L"q", -1, -1},         // none
                                         TFindCase{L"", -1, -1},          // empty text finds nothing
                                         TFindCase{L"Apples", -1, -1},    // longer than every item
                                         TFindCase{L"a", 99, 0},          // an index outside the list: from the top
                                         TFindCase{L"a", -7, 0}));

TEST(FindItemPrefix, EmptyListFindsNothing) { EXPECT_EQ(FindItemPrefix({}, L"a", -1), -1); }

TEST(SearchStartFor, OneCharacterSearchesPastTheCurrentItemLongerFromTheTop)
{
    EXPECT_EQ(SearchStartFor(L"m", 4), 4);
    EXPECT_EQ(SearchStartFor(L"mu", 4), -1);
    EXPECT_EQ(SearchStartFor(L"", 4), -1);
}

struct TTypeCase {
    wchar_t key;
    std::uint32_t at;
    const wchar_t* text;
};

TEST(TypeAheadSearch, GathersKeysUntilAPauseOfHalfASecond)
{
    TskTypeAheadSearch search;
    const TTypeCase steps[] = {
        {L'm', 1000, L"m"}, {L'u', 1300, L"mu"}, {L's', 1799, L"mus"},  // each within 500 ms of the last
        {L'm', 2299, L"m"},                                             // exactly 500 ms: a new search
        {L'e', 2300, L"me"},
    };
    for (const TTypeCase& step : steps)
        EXPECT_EQ(search.Type(step.key, step.at, true), step.text) << "at " << step.at;
    EXPECT_EQ(search.LastTime(), 2300u);
}

TEST(TypeAheadSearch, TheFirstKeyStartsANewTextWhateverTheClockSays)
{
    TskTypeAheadSearch search;
    EXPECT_EQ(search.Type(L'x', 0, true), L"x");
    EXPECT_EQ(search.Type(L'y', 10, true), L"xy");
}

TEST(TypeAheadSearch, KeepsGatheringAcrossTheTickCountsWrap)
{
    TskTypeAheadSearch search;
    search.Type(L'a', 0xFFFFFF00u, true);
    EXPECT_EQ(search.Type(L'b', 0x00000010u, true), L"ab");  // 0x110 ms later
    EXPECT_EQ(search.Type(L'c', 0x00000300u, true), L"c");   // 0x2F0 ms later
}

TEST(TypeAheadSearch, WithoutAutoCompleteEveryKeySearchesAlone)
{
    TskTypeAheadSearch search;
    EXPECT_EQ(search.Type(L'm', 100, false), L"m");
    EXPECT_EQ(search.Type(L'u', 110, false), L"u");
}

TEST(CompleteTypedText, SelectsThePartTheItemAdds)
{
    const TskCompletion c = CompleteTypedText(L"mu", L"Mustard");
    EXPECT_EQ(c.Text, L"Mustard");
    EXPECT_EQ(c.SelStart, 2);
    EXPECT_EQ(c.SelLength, 5);
    const TskCompletion whole = CompleteTypedText(L"mule", L"mule");
    EXPECT_EQ(whole.SelStart, 4);
    EXPECT_EQ(whole.SelLength, 0);
    const TskCompletion longer = CompleteTypedText(L"mulex", L"mule");
    EXPECT_EQ(longer.SelStart, 4);
    EXPECT_EQ(longer.SelLength, 0);
}

}  // namespace
