#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, Specifiers)
{
    struct { String expected; String actual; } cases[] = {
        {L"7 of 9", Format(L"%d of %d", {7, 9})},
        {L"-0042", Format(L"%.4d", {-42})},
        {L"   42|42   |", Format(L"%5d|%-5d|", {42, 42})},
        {L"FF FF", Format(L"%x %X", {255, 255})},  // hex digits are always upper case
        {L"FFFFFFFF", Format(L"%x", {-1})},
        {L"FFFFFFFFFFFFFFFF", Format(L"%x", {-1LL})},
        {L"000A", Format(L"%.4x", {10})},
        {L"4294967295", Format(L"%u", {-1})},
        {L"abc|ab|  abc", Format(L"%s|%.2s|%5s", {L"abc", L"abc", String(L"abc")})},
        {L"b a b", Format(L"%1:s %0:s %s", {L"a", L"b"})},
        {L"  7", Format(L"%*d", {3, 7})},
        {L"3.1", Format(L"%.*f", {1, 3.14159})},
        {L"50.0 %", Format(L"%.1f %%", {50.0})},
        {L"3.14", Format(L"%f", {3.14159})},
        {L"0.13", Format(L"%.2f", {0.125})},    // halves round away from zero
        {L"2.67", Format(L"%.2f", {2.675})},    // 2.67499999... in binary
        {L"-1", Format(L"%.0f", {-0.5})},
        {L"0.00", Format(L"%.2f", {-0.001})},   // no minus sign on zero
        {L"1,234,567.89", Format(L"%n", {1234567.891})},
        {L"-1,000", Format(L"%.0n", {-999.7})},
        {L"1.23450000000000E+003", Format(L"%e", {1234.5})},
        {L"1.2E-005", Format(L"%.2e", {0.0000123})},
        {L"1234.5", Format(L"%g", {1234.5})},
        {L"1.5E20", Format(L"%g", {1.5e20})},
        {L"$1,234.50", Format(L"%m", {1234.5})},
        {L"($2.00)", Format(L"%m", {-2.0})},
        {L"100%", Format(L"100%%", {})},
        {L"ok", Format(L"ok", {})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

TEST(Format, DecimalSeparatorComesFromFormatSettings)
{
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = L',';
    FormatSettings.ThousandSeparator = L'.';
    EXPECT_EQ(L"1.234,50", Format(L"%n", {1234.5}));
    EXPECT_EQ(L"0,5", Format(L"%.1f", {0.5}));
    FormatSettings = saved;
}

TEST(Format, MismatchesRaiseConvertError)
{
    EXPECT_THROW(Format(L"%d", {L"text"}), EConvertError);
    EXPECT_THROW(Format(L"%s", {5}), EConvertError);
    EXPECT_THROW(Format(L"%f", {5}), EConvertError);
    EXPECT_THROW(Format(L"%d %d", {5}), EConvertError);  // too few arguments
    EXPECT_THROW(Format(L"%", {}), EConvertError);
    EXPECT_THROW(Format(L"%5", {1}), EConvertError);
    EXPECT_THROW(Format(L"%y", {1}), EConvertError);
    EXPECT_THROW(Format(L"%*d", {L"x", 1}), EConvertError);
    EXPECT_THROW(Format(L"%99999999999d", {1}), EConvertError);
    try {
        Format(L"%d", {L"x"});
    } catch (const EConvertError& e) {
        EXPECT_EQ(L"Format '%d' invalid or incompatible with argument", e.Message());
    }
}

}  // namespace
