#pragma once
// The text rules of the numeric edits: which typed characters they take, which texts hold a
// number, how a number is bounded and written back. Kept apart from the windows so that every rule
// is tested and fuzzed on its own.
#include "rtl/String.h"

#include <optional>

enum TskValueType { vtInteger, vtFloat };

// What a numeric edit knows about the numbers it holds.
struct TskNumericFormat {
    TskValueType valueType = vtInteger;
    wchar_t decimalSeparator = L'.';
    int decimals = 2;  // digits after the separator of a float
};

// The text the edit will hold once `typed` replaces the selection [selStart, selStart + selLength);
// an out-of-range selection is pulled into the text.
String TextAfterTyping(const String& text, int selStart, int selLength, wchar_t typed);

// A typed character of a numeric edit. Control characters other than Enter, line feed and tab pass
// (Ctrl+V, Backspace); digits pass unless the number would no longer fit; "-" only when it is the one
// leading sign of the text that will result; the decimal separator (floats only) only when the result
// holds it once. `text` is the result of
// TextAfterTyping, so a selected "-" typed over by "-" is taken.
bool IsAcceptedNumericChar(wchar_t typed, const String& resultingText, const TskNumericFormat& format);

// A whole text that may hold a number: not empty, not a lone "-", digits with at most a leading "-",
// and for floats at most one separator that is not the first character.
bool IsValidNumericText(const String& text, const TskNumericFormat& format);

// A text on its way to a number, which holds none yet: empty, a lone sign, or (floats) a sign and a
// separator without digits.
bool IsUnfinishedNumericText(const String& text, const TskNumericFormat& format);

// The number in a text; none for a text that is not valid or that the conversion refuses ("-." or
// an integer beyond 32 bits).
std::optional<double> ParseNumericText(const String& text, const TskNumericFormat& format);

// Bounded into [minValue, maxValue]; equal bounds mean no bounds.
double ClampNumericValue(double value, double minValue, double maxValue);

// Floats in fixed notation with `decimals` digits; integers rounded half to even.
String FormatNumericValue(double value, const TskNumericFormat& format);

// Whether an entry that was bounded from `parsed` to `clamped` must be written back at once. An entry
// that may still grow into the range (1 on the way to 15 with a lower bound of 10) stays as typed
// until the field is left.
bool NeedsImmediateRewrite(double parsed, double clamped, double minValue, double maxValue);
