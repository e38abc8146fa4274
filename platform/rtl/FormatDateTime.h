#pragma once
// Date and time text by format letters, honouring FormatSettings:
//   y yy (two digits) yyy yyyy (four), m mm (month; minutes right after an h or hh), mmm mmmm (names),
//   d dd, ddd dddd (day names), ddddd (ShortDateFormat), dddddd (LongDateFormat), h hh, n nn, s ss,
//   z zzz, t (ShortTimeFormat), tt (LongTimeFormat), c (ShortDateFormat, then LongTimeFormat unless the
//   time is midnight), am/pm a/p ampm (and a 12-hour clock), "/" DateSeparator, ":" TimeSeparator,
//   'quoted' and "quoted" text as it stands. Letters may be in either case; an empty format means c.
// Note that "mm" only means minutes right after an hour: "mm:ss" shows the month.
#include "rtl/DateTime.h"
#include "rtl/String.h"

String FormatDateTime(const String& format, TDateTime value);
String DateToStr(TDateTime value);
String TimeToStr(TDateTime value);
String DateTimeToStr(TDateTime value);
