#pragma once
// Decimal text of floating-point numbers as the runtime's Format and FloatToStr write it: the value
// is first taken to 18 significant digits, then rounded half away from zero at the asked position,
// so 0.125 shows as "0.13" at two decimals.
#include "rtl/String.h"

// "-1234.50" (decimals places; a thousands separator every three digits unless it is 0).
String FormatFixed(double value, int decimals, wchar_t decimalSeparator, wchar_t thousandSeparator = 0);
// "1.23450000000000E+003": `precision` significant digits, a signed exponent of at least 3 digits.
String FormatExponent(double value, int precision, wchar_t decimalSeparator);
// The shorter of fixed and scientific with up to `precision` significant digits, trailing zeros dropped.
String FormatGeneral(double value, int precision, wchar_t decimalSeparator);
