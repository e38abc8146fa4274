// The numeric edits' text rules, case by case: typed characters judged on the text they make,
// valid texts, conversions that fail, bounds, written-back numbers and the rewrite decision.
#include "skin/edits/NumericEditText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TskNumericFormat kInteger{vtInteger, L'.', 2};
const TskNumericFormat kFloat{vtFloat, L'.', 2};
const TskNumericFormat kFloatComma{vtFloat, L',', 2};

struct TTypingCase {
    const wchar_t* text;
    int selStart;
    int selLength;
    wchar_t typed;
    const TskNumericFormat* format;
    bool accepted;
};

TEST(NumericEditText, TypedCharactersAreJudgedOnTheTextTheyMake)
{
    const TTypingCase cases[] = {
        {L"12", 2, 0, L'3', &kInteger, true},
        {L"12", 0, 0, L'-', &kInteger, true},
        {L"-5", 0, 2, L'-', &kInteger, true},   // the selected sign is replaced
        {L"-5", 0, 1, L'-', &kInteger, true},   // the sign typed over itself
        {L"-5", 2, 0, L'-', &kInteger, false},  // a second sign
        {L"-5", 0, 0, L'-', &kInteger, false},  // a second sign in front
        {L"12", 2, 0, L'-', &kInteger, false},  // a sign after digits
        {L"12", 1, 0, L'.', &kInteger, false},  // integers take no separator
        {L"12", 1, 0, L'.', &kFloat, true},
        {L"1.2", 3, 0, L'.', &kFloat, false},
        {L"1.2", 1, 1, L'.', &kFloat, true},    // the selected separator is replaced
        {L"1,2", 3, 0, L'.', &kFloatComma, false},
        {L"12", 2, 0, L',', &kFloatComma, true},
        {L"12", 2, 0, L'a', &kFloat, false},
        {L"12", 2, 0, L' ', &kFloat, false},
        {L"12", 2, 0, 8, &kInteger, true},      // backspace
        {L"12", 2, 0, 22, &kInteger, true},     // Ctrl+V
        {L"12", 2, 0, 13, &kInteger, false},    // Enter is the form's
        {L"12", 2, 0, 10, &kInteger, false},    // a line feed (Ctrl+J, Ctrl+Enter)
        {L"12", 2, 0, 9, &kInteger, false},     // a tab (Ctrl+I)
        {L"999999999", 9, 0, L'9', &kInteger, false},  // beyond 32 bits
        {L"-214748364", 10, 0, L'8', &kInteger, true},  // the lowest integer
        {L"214748364", 9, 0, L'8', &kInteger, false},
        {L"", 7, 9, L'-', &kInteger, true},     // a selection beyond the text is pulled in
    };
    for (const TTypingCase& c : cases) {
        const String result = TextAfterTyping(c.text, c.selStart, c.selLength, c.typed);
        EXPECT_EQ(IsAcceptedNumericChar(c.typed, result, *c.format), c.accepted)
            << "text \"" << String(c.text).size() << "\" chars, sel " << c.selStart << "+" << c.selLength
            << ", typed " << int(c.typed);
    }
}

TEST(NumericEditText, TextAfterTypingReplacesTheSelection)
{
    EXPECT_EQ(TextAfterTyping(L"-5", 0, 2, L'7'), L"7");
    EXPECT_EQ(TextAfterTyping(L"123", 1, 1, L'9'), L"193");
    EXPECT_EQ(TextAfterTyping(L"123", -4, 1, L'9'), L"923");
    EXPECT_EQ(TextAfterTyping(L"123", 3, 5, L'9'), L"1239");
}

struct TParseCase {
    const wchar_t* text;
    const TskNumericFormat* format;
    bool valid;
    bool parses;
    double value;
};

TEST(NumericEditText, ValidTextsAndTheirNumbers)
{
    const TParseCase cases[] = {
        {L"0", &kInteger, true, true, 0},
        {L"-17", &kInteger, true, true, -17},
        {L"00012", &kInteger, true, true, 12},
        {L"2147483647", &kInteger, true, true, 2147483647.0},
        {L"-2147483648", &kInteger, true, true, -2147483648.0},
        {L"2147483648", &kInteger, true, false, 0},      // beyond 32 bits: valid, not a number
        {L"99999999999999999999", &kInteger, true, false, 0},
        {L"", &kInteger, false, false, 0},
        {L"-", &kInteger, false, false, 0},
        {L"1-", &kInteger, false, false, 0},
        {L"--1", &kInteger, false, false, 0},
        {L"1.5", &kInteger, false, false, 0},
        {L" 1", &kInteger, false, false, 0},
        {L"$10", &kInteger, false, false, 0},            // no hexadecimal through the field
        {L"1.5", &kFloat, true, true, 1.5},
        {L"-0.25", &kFloat, true, true, -0.25},
        {L"3.", &kFloat, true, true, 3},
        {L"-.", &kFloat, true, false, 0},                // valid, but no number
        {L".5", &kFloat, false, false, 0},
        {L"1.2.3", &kFloat, false, false, 0},
        {L"1e5", &kFloat, false, false, 0},
        {L"2,75", &kFloatComma, true, true, 2.75},
        {L"2.75", &kFloatComma, false, false, 0},
    };
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case of length " << String(c.text).size() << " type " << c.format->valueType);
        EXPECT_EQ(IsValidNumericText(c.text, *c.format), c.valid);
        const std::optional<double> parsed = ParseNumericText(c.text, *c.format);
        ASSERT_EQ(parsed.has_value(), c.parses);
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, c.value);
        }
    }
}

TEST(NumericEditText, EqualBoundsMeanNoBounds)
{
    EXPECT_EQ(ClampNumericValue(-1e9, 0, 0), -1e9);
    EXPECT_EQ(ClampNumericValue(5, 5, 5), 5);
    EXPECT_EQ(ClampNumericValue(150, 0, 100), 100);
    EXPECT_EQ(ClampNumericValue(5, 10, 100), 10);
    EXPECT_EQ(ClampNumericValue(-3, -10, -5), -5);
    EXPECT_EQ(ClampNumericValue(42, 10, 100), 42);
}

TEST(NumericEditText, NumbersAreWrittenBackInTheirFormat)
{
    EXPECT_EQ(FormatNumericValue(2.5, kInteger), L"2") << "halves round to even";
    EXPECT_EQ(FormatNumericValue(3.5, kInteger), L"4");
    EXPECT_EQ(FormatNumericValue(-7.6, kInteger), L"-8");
    EXPECT_EQ(FormatNumericValue(1e30, kInteger), L"9000000000000000000") << "no overflow on a huge value";
    EXPECT_EQ(FormatNumericValue(NAN, kInteger), L"0");
    EXPECT_EQ(FormatNumericValue(1.5, kFloat), L"1.50");
    EXPECT_EQ(FormatNumericValue(-0.125, kFloat), L"-0.13");
    EXPECT_EQ(FormatNumericValue(2.75, kFloatComma), L"2,75");
    EXPECT_EQ(FormatNumericValue(7, TskNumericFormat{vtFloat, L'.', 0}), L"7");
    EXPECT_NE(FormatNumericValue(1e20, kFloat).find(L'E'), String::npos) << "beyond 15 digits: scientific";
}

struct TRewriteCase {
    double typed;
    double minValue;
    double maxValue;
    bool rewrite;
};

TEST(NumericEditText, OnlyEntriesThatCannotGrowIntoTheRangeAreRewrittenAtOnce)
{
    const TRewriteCase cases[] = {
        {150, 0, 100, true},     // beyond the upper bound
        {5, 10, 100, false},     // 5 on the way to 15
        {-5, 10, 100, true},     // a negative entry for a positive range
        {5, -100, -10, true},    // a positive entry for a negative range
        {-150, -100, -10, true}, // beyond the lower bound among negatives
        {-5, -100, -10, false},  // -5 on the way to -50
        {50, 0, 100, false},
        {-50, 0, 0, false},      // no bounds
    };
    for (const TRewriteCase& c : cases) {
        const double clamped = ClampNumericValue(c.typed, c.minValue, c.maxValue);
        EXPECT_EQ(NeedsImmediateRewrite(c.typed, clamped, c.minValue, c.maxValue), c.rewrite)
            << c.typed << " in " << c.minValue << ".." << c.maxValue;
    }
}

}  // namespace

TEST(NumericEditText, UnfinishedTextsMayStillBecomeANumber)
{
    const struct {
        const wchar_t* text;
        const TskNumericFormat* format;
        bool unfinished;
    } cases[] = {
        {L"", &kInteger, true},          {L"-", &kInteger, true},       {L"-.", &kFloat, true},
        {L"-", &kFloat, true},           {L"12", &kInteger, false},     {L"abc", &kInteger, false},
        {L"1-2", &kInteger, false},      {L"99999999999", &kInteger, false}, {L"-.", &kInteger, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUnfinishedNumericText(c.text, *c.format), c.unfinished) << String(c.text).size();
}
