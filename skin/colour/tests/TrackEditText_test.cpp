// The track edit's text rules: typed characters, number texts, clamping, when a typed number is
// written back and over-long numbers.
#include "skin/colour/TrackEditText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TrackEditText, NumberTexts)
{
    struct {
        const wchar_t* text;
        bool number;
    } cases[] = {
        {L"", false}, {L"-", false}, {L"0", true}, {L"-12", true}, {L"1-2", false}, {L"--1", false},
        {L"12a", false}, {L" 1", false}, {L"007", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTrackNumberText(c.text), c.number) << String(c.text).size();
}

TEST(TrackEditText, NumbersTooLongForThirtyTwoBitsStandAtTheEnds)
{
    EXPECT_EQ(ParseTrackNumber(L"2147483647"), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseTrackNumber(L"2147483648"), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseTrackNumber(L"99999999999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseTrackNumber(L"-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(ParseTrackNumber(L"-99999999999999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(ParseTrackNumber(L"-"), std::nullopt);
    // Clamped then like any number out of range.
    EXPECT_EQ(ClampTrackValue(*ParseTrackNumber(L"99999999999"), 0, 255), 255);
}

TEST(TrackEditText, ClampAndCorrection)
{
    struct {
        const char* what;
        int typed, min, max, value;
        bool rewrite;
    } cases[] = {
        {"300 in 0..255 becomes 255 at once", 300, 0, 255, 255, true},
        {"5 in 10..20 waits for more digits", 5, 10, 20, 10, false},
        {"-70 in -50..50 becomes -50", -70, -50, 50, -50, true},
        {"-5 with a bottom of 0 stays while Value is 0", -5, 0, 100, 0, false},
        {"-5 with a positive bottom is rewritten", -5, 10, 20, 10, true},
        {"equal bounds clamp nothing", 1000, 0, 0, 1000, false},
        {"in range", 42, 0, 100, 42, false},
    };
    for (const auto& c : cases) {
        const int clamped = ClampTrackValue(c.typed, c.min, c.max);
        EXPECT_EQ(clamped, c.value) << c.what;
        EXPECT_EQ(TrackTextNeedsCorrection(c.typed, clamped, c.min), c.rewrite) << c.what;
    }
}

TEST(TrackEditText, TypedCharacters)
{
    struct {
        const char* what;
        wchar_t ch;
        const wchar_t* text;
        bool readOnly;
        TrackCharVerdict verdict;
    } cases[] = {
        {"digit", L'7', L"1", false, TrackCharVerdict::Take},
        {"letter", L'a', L"1", false, TrackCharVerdict::RefuseWithBeep},
        {"first minus", L'-', L"12", false, TrackCharVerdict::Take},
        {"second minus", L'-', L"-12", false, TrackCharVerdict::RefuseWithBeep},
        {"Enter", L'\r', L"", false, TrackCharVerdict::RefuseWithBeep},
        {"Backspace", 8, L"1", false, TrackCharVerdict::Take},
        {"Ctrl+V", 22, L"1", false, TrackCharVerdict::Take},
        {"read-only digit", L'3', L"", true, TrackCharVerdict::RefuseWithBeep},
        {"read-only Backspace", 8, L"1", true, TrackCharVerdict::RefuseWithBeep},
        {"read-only Ctrl+C", 3, L"1", true, TrackCharVerdict::Take},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeTrackChar(c.ch, c.text, c.readOnly), c.verdict) << c.what;
}

TEST(TrackEditText, MaxLengthAndWheel)
{
    EXPECT_EQ(TrackMaxLength(0, 359), 3);
    EXPECT_EQ(TrackMaxLength(-100, 100), 4);
    EXPECT_EQ(TrackMaxLength(0, 0), 0);
    EXPECT_EQ(WheelStep(static_cast<long long>(120) << 16, 1), -1);       // forward lowers
    EXPECT_EQ(WheelStep(static_cast<long long>(0xFF880000u), 2), 2);     // backward raises
    EXPECT_EQ(WheelStep(0, 5), 5);
}

}  // namespace
