#include "web/download/UrlDownloadTools.h"

#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

TEST(ResponseCodeToText, KnownAndUnknownCodes)
{
    EXPECT_EQ(L"The operation was successful", ResponseCodeToText(0));
    EXPECT_EQ(L"Using cached copy...", ResponseCodeToText(10));
    EXPECT_EQ(L"The Internet connection has timed out.", ResponseCodeToText(static_cast<std::int32_t>(0x800C000B)));
    EXPECT_EQ(L"Not Found", ResponseCodeToText(404));
    EXPECT_EQ(L"Asynchronous mode.", ResponseCodeToText(0x000401E8));
    EXPECT_TRUE(ResponseCodeToText(999).starts_with(L"Unknown Response: 999 ")) << ResponseCodeToText(999);
}

TEST(DataAvailableFlagsToText, SingleFlagsOnly)
{
    EXPECT_EQ(L"Identifed the first call to OnDataAvailable.", DataAvailableFlagsToText(1));
    EXPECT_EQ(L"Size of the data available is unknown.", DataAvailableFlagsToText(16));
    EXPECT_EQ(L"Downloading data...", DataAvailableFlagsToText(5));  // first and last at once: the code table
}

TEST(SecondsToTimeText, HoursWrapAtSixty)
{
    EXPECT_EQ(L"01:01:01", SecondsToTimeText(3661));
    EXPECT_EQ(L"25:00:00", SecondsToTimeText(90000));
    EXPECT_EQ(L"00:00:00", SecondsToTimeText(216000));
}

TEST(FormatByteSize, Units)
{
    FormatSettings.ThousandSeparator = L',';
    FormatSettings.DecimalSeparator = L'.';
    struct Case {
        double bytes;
        const wchar_t* expected;
    } cases[] = {
        {1023, L"1,023.00 b"}, {1024, L"1.00 Kb"}, {1536, L"1.50 Kb"}, {1048576, L"1.00 Mb"},
        {3.0 * 1024 * 1048576, L"3,072.00 Mb"},
    };
    for (const auto& c : cases) {
        String text;
        FormatByteSize(c.bytes, text);
        EXPECT_EQ(c.expected, text) << c.bytes;
    }
    String kept = L"unchanged";
    FormatByteSize(0, kept);
    EXPECT_EQ(L"unchanged", kept);
}

TEST(ReplaceChar, EveryOccurrence)
{
    EXPECT_EQ(L"a_b_c", ReplaceChar(L"a?b?c", L'?', L'_'));
}
