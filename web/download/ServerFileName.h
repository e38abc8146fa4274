#pragma once
// File names that a server suggests (Content-Disposition) or that come out of a URL's path and
// query: reduced to one plain name that stays inside the download folder it is joined to.
#include "rtl/String.h"

// The last segment of `suggested` (after any "/" or "\"), with characters that Windows gives a
// meaning in a path (":" for streams, "?*<>|\"" and control characters) replaced by "_", without
// the blanks and dots Windows would drop from its ends, and never a device name such as "CON" or
// "LPT1.txt". Empty when nothing usable remains ("..", "", "\\"), so the caller falls back to its
// own default name.
String PlainFileName(const String& suggested);

// The file name of a Content-Disposition value: quoted (up to a closing quote that a ";" or the
// end follows) or up to the next ";"; empty when it names none. Not yet made plain.
String DispositionFileName(const String& disposition);
