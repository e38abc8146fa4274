#pragma once
// TDateTime counts days since 1899-12-30 as a double: the whole part is the date, the fraction the
// time of day. Before that date the fraction still counts forwards from midnight (-1.25 is
// 1899-12-29 06:00).
#include <functional>

using TDateTime = double;

constexpr double kHoursPerDay = 24;
constexpr double kMinsPerDay = 24 * 60;
constexpr double kSecsPerDay = 24 * 60 * 60;
constexpr double kMSecsPerDay = 24 * 60 * 60 * 1000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Raise EConvertError for an impossible date or time; the Try forms answer false instead.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

// Both round the value to the nearest millisecond first.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// The local date and time; tests put a clock of their own in place (an empty one restores the
// system clock).
using TClock = std::function<TDateTime()>;
void SetClock(TClock clock);
TDateTime Now();
TDateTime Date();
