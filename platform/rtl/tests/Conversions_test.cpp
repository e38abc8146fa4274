#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct IntCase {
    const wchar_t* text;
    bool valid;
    int value;
};

TEST(Conversions, TryStrToIntFollowsValRules)
{
    const IntCase cases[] = {
        {L"0", true, 0},
        {L"42", true, 42},
        {L"-17", true, -17},
        {L"+5", true, 5},
        {L"  12", true, 12},          // leading blanks are skipped
        {L"12 ", false, 0},           // trailing ones are not
        {L"$6688888", true, 0x6688888},
        {L"$ff", true, 255},
        {L"0x1A", true, 26},
        {L"-$10", true, -16},
        {L"$FFFFFFFF", true, -1},     // hex uses all 32 bits
        {L"$100000000", false, 0},
        {L"2147483647", true, 2147483647},
        {L"-2147483648", true, -2147483647 - 1},
        {L"2147483648", false, 0},
        {L"99999999999999999999999", false, 0},
        {L"", false, 0},
        {L"-", false, 0},
        {L"$", false, 0},
        {L"abc", false, 0},
        {L"1.5", false, 0},
        {L"12a", false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(c.valid, TryStrToInt(c.text, value)) << c.text;
        if (c.valid) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

TEST(Conversions, StrToIntRaisesWithTheUsualText)
{
    EXPECT_EQ(-3, StrToInt(L"-3"));
    try {
        StrToInt(L"abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(L"'abc' is not a valid integer value", e.Message());
    }
    EXPECT_EQ(7, StrToIntDef(L"", 7));
    EXPECT_EQ(7, StrToIntDef(L"x", 7));
    EXPECT_EQ(10, StrToIntDef(L"$A", 7));
}

TEST(Conversions, Int64AndHexText)
{
    EXPECT_EQ(L"-9223372036854775808", IntToStr(INT64_MIN));
    EXPECT_EQ(INT64_MIN, StrToInt64(L"-9223372036854775808"));
    EXPECT_EQ(-1, StrToInt64Def(L"9223372036854775808", -1));
    EXPECT_EQ(L"00FF", IntToHex(255, 4));
    EXPECT_EQ(L"12345", IntToHex(0x12345, 2));
    EXPECT_EQ(L"0", IntToHex(0, 0));
    EXPECT_EQ(L"80004005", IntToHex(static_cast<std::int32_t>(0x80004005u), 8));  // 32-bit stays 32-bit
    EXPECT_EQ(L"FFFFFFFFFFFFFFFF", IntToHex(std::int64_t{-1}, 1));
    EXPECT_EQ(L"FF", IntToHex(static_cast<unsigned char>(255), 2));
}

TEST(Conversions, BankersRound)
{
    const std::pair<double, long long> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e15, 1000000000000000},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(expected, Round(value)) << value;
    EXPECT_THROW(Round(NAN), EInvalidOp);
    EXPECT_THROW(Round(1e300), EInvalidOp);
}

TEST(Conversions, MulDivRoundsHalfAwayFromZero)
{
    struct { int a, b, c, expected; } cases[] = {
        {10, 3, 4, 8},     // 7.5 -> 8
        {10, 1, 4, 3},     // 2.5 -> 3
        {-10, 1, 4, -3},   // -2.5 -> -3
        {10, 1, -4, -3},
        {-10, -1, -4, -3},
        {9, 1, 4, 2},      // 2.25
        {96, 120, 96, 120},
        {7, 5, 0, -1},     // division by zero
        {2147483647, 2, 1, -1},
        {2147483647, 2147483647, 2147483647, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MulDiv(c.a, c.b, c.c)) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Conversions, FloatTextFollowsTheDecimalSeparator)
{
    EXPECT_EQ(L"1.5", FloatToStr(1.5));
    EXPECT_EQ(L"0.1", FloatToStr(0.1));
    EXPECT_EQ(L"1E20", FloatToStr(1e20));
    EXPECT_EQ(L"1.5E-10", FloatToStr(1.5e-10));
    EXPECT_EQ(L"-3", FloatToStr(-3));
    EXPECT_EQ(L"0", FloatToStr(0));
    EXPECT_EQ(L"41234.5", FloatToStr(41234.5));
    double value = 0;
    EXPECT_TRUE(TryStrToFloat(L" 41234.25 ", value));
    EXPECT_EQ(41234.25, value);
    EXPECT_TRUE(TryStrToFloat(L"-1.5e3", value));
    EXPECT_EQ(-1500, value);
    for (const wchar_t* bad : {L"", L"1,5", L"e5", L"1e", L"--1", L"1.2.3", L"inf", L"."})
        EXPECT_FALSE(TryStrToFloat(bad, value)) << bad;
    EXPECT_THROW(StrToFloat(L"x"), EConvertError);

    const wchar_t saved = FormatSettings.DecimalSeparator;
    FormatSettings.DecimalSeparator = L',';
    EXPECT_EQ(L"2,25", FloatToStr(2.25));
    EXPECT_EQ(2.25, StrToFloatDef(L"2,25", 0));
    EXPECT_EQ(0, StrToFloatDef(L"2.25", 0));
    FormatSettings.DecimalSeparator = saved;
}

}  // namespace
