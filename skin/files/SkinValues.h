#pragma once
// The text forms of skin values: how a skin INI writes a rectangle, a point, a Boolean, a font style
// set, an alignment, text lines and a counted list. Every element description reads its keys through
// these. A rectangle or point keeps only the digits of each comma-separated field (so no negative
// number survives), and a field without digits raises EConvertError, which ends a skin load.
#include "rtl/String.h"
#include "rtl/Types.h"

class TCustomIniFile;
class TStrings;

void ParseRect(const String& text, TRect& rect);
void ParsePoint(const String& text, TPoint& point);

void ReadRect(const TCustomIniFile& ini, const String& section, const String& ident, TRect& rect);
void ReadPoint(const TCustomIniFile& ini, const String& section, const String& ident, TPoint& point);
// True exactly when the value reads as the integer 1.
bool ReadBoolean(const TCustomIniFile& ini, const String& section, const String& ident);
// "fsbold", "fsitalic", "fsunderline", "fsstrikeout" found anywhere in the text, in exact case.
TFontStyles ReadFontStyles(const TCustomIniFile& ini, const String& section, const String& ident);
// "tacenter" (also when absent), "taleftjustify", anything else right-justified.
TAlignment ReadAlignment(const TCustomIniFile& ini, const String& section, const String& ident);
// Appends the lines ident + "line" + 0 .. n-1, n from ident + "linecount"; a missing line is empty.
void ReadStrings(const TCustomIniFile& ini, const String& section, const String& ident, TStrings& list);
// Appends the values of the keys "0" .. n-1, n from ident + "count".
void ReadCountedList(const TCustomIniFile& ini, const String& section, const String& ident, TStrings& list);
// The count under countKey (0 when absent or negative), bounded by the highest entry the section
// holds (keys entryPrefix + a number): entries may be missing in between, but a forged count of two
// billion must not cost two billion look-ups.
int ReadEntryCount(const TCustomIniFile& ini, const String& section, const String& countKey,
                   const String& entryPrefix = String());

void WriteRect(TCustomIniFile& ini, const String& section, const String& ident, const TRect& rect);
void WritePoint(TCustomIniFile& ini, const String& section, const String& ident, const TPoint& point);
void WriteBoolean(TCustomIniFile& ini, const String& section, const String& ident, bool value);
void WriteFontStyles(TCustomIniFile& ini, const String& section, const String& ident, TFontStyles styles);
void WriteAlignment(TCustomIniFile& ini, const String& section, const String& ident, TAlignment value);
void WriteStrings(TCustomIniFile& ini, const String& section, const String& ident, const TStrings& list);
