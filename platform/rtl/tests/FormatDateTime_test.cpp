#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatDateTime.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

class FormatDateTimeTest : public ::testing::Test {
protected:
    void TearDown() override { FormatSettings = m_saved; }
    TFormatSettings m_saved = FormatSettings;
};

TEST(DateTime, EncodeAndDecodeRoundTrip)
{
    EXPECT_EQ(0, EncodeDate(1899, 12, 30));
    EXPECT_EQ(2, EncodeDate(1900, 1, 1));
    EXPECT_EQ(36526, EncodeDate(2000, 1, 1));
    EXPECT_EQ(-693593, EncodeDate(1, 1, 1));
    const struct { int y, m, d; } dates[] = {{2024, 2, 29}, {1900, 3, 1}, {1600, 12, 31}, {9999, 12, 31}, {1, 1, 1}};
    for (const auto& d : dates) {
        int y, m, dd;
        DecodeDate(EncodeDate(d.y, d.m, d.d), y, m, dd);
        EXPECT_EQ(d.y * 10000 + d.m * 100 + d.d, y * 10000 + m * 100 + dd);
    }
    int h, n, s, ms;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ(235959999, h * 10000000 + n * 100000 + s * 1000 + ms);
    // Before 1899-12-30 the time of day still counts forwards.
    int y, m, d;
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(18991229, y * 10000 + m * 100 + d);
    EXPECT_EQ(6, h);
    EXPECT_EQ(7, DayOfWeek(EncodeDate(2000, 1, 1)));  // a Saturday
    EXPECT_EQ(6, DayOfWeek(-1));                        // 1899-12-29, a Friday
}

TEST(DateTime, InvalidPartsRaise)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    int y, m, d;
    EXPECT_THROW(DecodeDate(1e300, y, m, d), EConvertError);
}

TEST(DateTime, InjectedClock)
{
    SetClock([] { return 45000.75; });
    EXPECT_EQ(45000.75, Now());
    EXPECT_EQ(45000, Date());
    SetClock(nullptr);
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

TEST_F(FormatDateTimeTest, Letters)
{
    const TDateTime value = EncodeDate(2007, 3, 4) + EncodeTime(15, 6, 7, 89);
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"yyyy-mm-dd hh:nn:ss.zzz", L"2007-03-04 15:06:07.089"},
        {L"yy/m/d", L"07/3/4"},
        {L"h:n:s z", L"15:6:7 89"},
        {L"hh:mm", L"15:06"},              // m right after h is the minute
        {L"hh nn mm", L"15 06 03"},         // ... but not after another letter
        {L"mmm mmmm ddd dddd", L"Mar March Sun Sunday"},
        {L"h:nn am/pm", L"3:06 pm"},
        {L"h:nn AM/PM", L"3:06 PM"},
        {L"h a/p", L"3 p"},
        {L"hh ampm", L"03 PM"},
        {L"\"yyyy\" 'mm' yyyy", L"yyyy mm 2007"},
        {L"'MyVideo-'yyyymmdd-hhnnss", L"MyVideo-20070304-150607"},
        {L"MyVideo", L"307Vi4eo"},          // unquoted letters are specifiers
        {L"ddddd", L"3/4/2007"},
        {L"dddddd", L"Sunday, March 4, 2007"},
        {L"t", L"3:06 PM"},
        {L"tt", L"3:06:07 PM"},
        {L"c", L"3/4/2007 3:06:07 PM"},
        {L"", L"3/4/2007 3:06:07 PM"},
        {L"x", L"x"},
        {L"'open", L"open"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(String(expected), FormatDateTime(format, value)) << StringToUtf8(format);
    EXPECT_EQ(L"3/4/2007", FormatDateTime(L"c", EncodeDate(2007, 3, 4)));  // midnight shows no time
    EXPECT_EQ(L"12:00 AM", FormatDateTime(L"h:nn AMPM", 0));
}

TEST_F(FormatDateTimeTest, SeparatorsComeFromFormatSettings)
{
    FormatSettings.TimeSeparator = L'_';
    FormatSettings.DateSeparator = L'.';
    FormatSettings.LongTimeFormat = L"mm:ss.zzz";
    const TDateTime value = EncodeDate(2007, 1, 4) + EncodeTime(10, 30, 5, 250);
    // "mm" with no hour before it is the month, whatever the format's author had in mind.
    EXPECT_EQ(L"01_05.250", TimeToStr(value));
    EXPECT_EQ(L"12_00.000", TimeToStr(0));
    EXPECT_EQ(L"10_30_05", FormatDateTime(L"hh:nn:ss", value));
    EXPECT_EQ(L"4.1.2007", FormatDateTime(L"d/m/yyyy", value));
    EXPECT_EQ(L"1.4.2007", DateToStr(value));
}

}  // namespace
