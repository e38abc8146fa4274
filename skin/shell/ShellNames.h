#pragma once
// The rules on names that the shell controls apply without asking the shell: the clean-up of the
// names some namespace extensions give ("?1?2" style), the length of a name stored inside an item id
// (read up to its zero but never past the entry that holds it), the file masks of the file list
// ("*.txt;*.doc" or "*.txt|*.doc") and the keyboard search over the rows of an owner-data list.
#include "rtl/String.h"

#include <cstddef>
#include <functional>
#include <vector>

// A name longer than one character that begins with "?" and a digit loses every "?" in it.
String CleanShellName(const String& name);

// The characters of a zero-ended text that starts `available` bytes before the end of its entry:
// up to the zero, or all of them when the entry ends first.
std::size_t BoundedNameLength(const char* text, std::size_t available);

// The parts of a mask cut at every ";" and "|"; an empty part between two separators is kept.
std::vector<String> SplitFileMask(const String& mask);

// True when the name matches the pattern: "*" any run of characters, "?" any one, letters compared
// without regard to case. A pattern ending in ".*" also matches a name without an extension, so that
// "*.*" shows every file.
bool FileMaskMatches(const String& pattern, const String& name);

// The file list's mask test on a file's name (empty for items without a file-system path): the
// first part that contains a "." and matches the name, or is exactly "*", allows it; an empty mask
// allows nothing.
bool FileMaskAllows(const String& mask, const String& fileName);
// True when the mask allows every name ("*" or "*.*" among its parts), so the names need not be read.
bool FileMaskAllowsEveryName(const String& mask);

// How the shell shows the names of one type of file in a folder, learned from one file of the type:
// the name for parsing as it stands, that name without its extension (the shell hides the
// extensions of known types), or some other way, which only the shell can answer file by file.
enum class TNameForm { AsParsed, WithoutExtension, Other };
TNameForm NameFormOf(const String& parsingName, const String& displayName);
// Another file's display name in the form of its type; empty for the Other form.
String NameInForm(TNameForm form, const String& parsingName);

// The owner-data list's search: from startIndex on, the first row whose name begins with text
// (without regard to case); past the last row it goes on from row 0 when wrap is asked for, and it
// stops when it comes back to startIndex. -1 when nothing matches or startIndex is outside the list.
int FindRowByPrefix(int rowCount, int startIndex, bool wrap, const String& text,
                    const std::function<String(int row)>& nameOf);
