#pragma once
// Number <-> text conversions with the runtime's rules: integers accept a "$" (or "0x") hexadecimal
// prefix, floating-point text uses FormatSettings.DecimalSeparator, and a failed strict conversion
// raises EConvertError with the familiar message.
#include "rtl/String.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

String IntToStr(std::int64_t value);
// The value of one hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(wchar_t c);
// Upper-case hex digits, at least `digits` of them, of the value's own width: a negative 32-bit
// value (an HRESULT, say) gives eight digits, "80004005", not sixteen.
String HexDigits(std::uint64_t value, int digits);
template <std::integral T>
String IntToHex(T value, int digits)
{
    return HexDigits(static_cast<std::make_unsigned_t<T>>(value), digits);
}

// Leading blanks and a sign are allowed; trailing characters are not. Decimal text must fit in
// 32 bits; hexadecimal text may use all 32 bits ("$FFFFFFFF" is -1).
bool TryStrToInt(const String& text, int& value);
int StrToInt(const String& text);
int StrToIntDef(const String& text, int defaultValue);
bool TryStrToInt64(const String& text, std::int64_t& value);
std::int64_t StrToInt64(const String& text);
std::int64_t StrToInt64Def(const String& text, std::int64_t defaultValue);

// The shortest text with up to 15 significant digits ("1.5", "1E20", "1E-10").
String FloatToStr(double value);
// Blanks around the number are allowed; the decimal separator is FormatSettings'.
bool TryStrToFloat(const String& text, double& value);
double StrToFloat(const String& text);
double StrToFloatDef(const String& text, double defaultValue);

// Rounds halves to the even neighbour: Round(2.5) = 2, Round(3.5) = 4.
std::int64_t Round(double value);
// a * b / c with a 64-bit intermediate, rounded half away from zero; -1 when c is 0 or the
// result does not fit in 32 bits. On Windows this is the system's own MulDiv (declared as
// <windows.h> declares it, so both headers can meet in one unit); elsewhere the runtime's.
#ifdef _WIN32
extern "C" __declspec(dllimport) int __stdcall MulDiv(int a, int b, int c);
#else
int MulDiv(int a, int b, int c);
#endif
