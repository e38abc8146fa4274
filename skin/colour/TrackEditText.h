#pragma once
// The text rules of the track edit: which typed characters it takes, which texts hold a number, how a
// typed number is bounded and when the text is written back at once.
#include "rtl/String.h"

#include <optional>

// Not empty, not a lone "-", digits with at most one "-" in front.
bool IsTrackNumberText(const String& text);

// The number in a number text. A number too long for 32 bits stands at the nearest 32-bit end, so
// that typing it clamps like any other number out of range.
std::optional<int> ParseTrackNumber(const String& text);

// Bounded into [minValue, maxValue]; equal bounds mean no bounds.
int ClampTrackValue(int value, int minValue, int maxValue);

// Whether the typed number `typed`, bounded to `clamped`, replaces the text at once: above the top, below
// a negative bottom, or negative while no negative is allowed. A positive number below a positive bottom
// stays as typed, since further digits may bring it into range.
bool TrackTextNeedsCorrection(int typed, int clamped, int minValue);

enum class TrackCharVerdict { Take, RefuseWithBeep };

// A typed character: digits, one "-" and control characters pass; Enter is refused; a read-only edit
// refuses every printable character and Backspace.
TrackCharVerdict JudgeTrackChar(wchar_t ch, const String& text, bool readOnly);

// The length that keeps over-long numbers out while the edit has the focus; 0 (none) for equal bounds.
int TrackMaxLength(int minValue, int maxValue);

// The step of one wheel message: a forward turn (positive WPARAM) lowers, the rest raise.
int WheelStep(long long wParam, int increment);
