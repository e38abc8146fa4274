#pragma once
// The rules of the file dialogs that need no window: the filter text ("description|mask|..."), the
// extension a filter proposes, the one name a save dialog settles on, and how a typed name meets
// the shown folder (absolute and UNC paths as given, others under the folder, "." and ".." folded).
// Typed names come from the user, so everything here bounds its work by the text it is given.
#include "rtl/String.h"

#include <vector>

// One entry of a filter text: what the type box shows and the mask it hands to the list.
struct TskFilterEntry {
    String Description;
    String Mask;
};

// The filter text consumed in pairs from the left: a description up to the first "|", its mask up
// to the next "|" or the end. A trailing description without a mask is dropped; an empty mask is kept.
std::vector<TskFilterEntry> ParseFilterText(const String& filter);

// The extension a filter's mask proposes for a name that has none: that of its first pattern
// ("*.mpg;*.mpeg" gives ".mpg"); empty for a mask that allows any extension (".*") or whose
// extension is itself a pattern.
String FilterExtension(const String& mask);

// directory + name, with one "\" between them (a directory ending in "\", a drive root, adds none).
String AppendFileName(const String& directory, const String& name);

// The name the save dialog returns and asks about: the typed name; when it has no extension, the
// filter's extension; when it still has none, "." + defaultExt.
String SaveFileName(const String& typedName, const String& filterMask, const String& defaultExt);

// True for "X:\...", "X:/..." and "\\server\share..." (taken as given).
bool IsAbsolutePath(const String& text);

// A typed text resolved against the shown folder: an absolute or UNC path as given, "\name" on the
// folder's drive, anything else under the folder; "." segments dropped and ".." going up, never
// above the drive or share. Empty when the text is empty.
String ResolveTypedPath(const String& folder, const String& typed);

// A message of the file dialogs: the key of its text in the skin's string table, the English text
// that stands when there is no table, and the name that takes the place of "{1}" in it. Empty when
// there is nothing to say.
struct TDialogMessage {
    const wchar_t* Key = nullptr;
    const wchar_t* BuiltIn = nullptr;
    String Name;
    bool empty() const { return Key == nullptr; }
};

// The message's text with its name put in for "{1}".
String FillDialogMessage(const String& text, const String& name);

// Why the file system would refuse a full path as a file name, or empty when it would not: a
// character it does not allow in a name (control characters and <>:"/|?*), a part that ends in a
// blank or a dot, a device name (CON, NUL, COM1, ...), an empty name, or more than MAX_PATH - 1
// characters. The drive ("X:") or share ("\\server\share") in front is not a name.
TDialogMessage RefusedPathReason(const String& path);

constexpr int kMaxPathLength = 259;  // MAX_PATH less the terminating zero
