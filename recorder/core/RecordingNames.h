#pragma once
// Names and places the recorder makes from settings: the file name of a new recording, the folder it
// goes to, and the skin and language names that become file names. Settings are the user's to edit,
// so a name never carries a path into the program folder's paths.
#include <functional>
#include <string>

namespace recorder {

// "MyVideo-" + stamp + "." + extension, then "MyVideo-" + stamp + "-02." + extension and on: the
// first path in `folder` for which `exists` is false.
std::wstring NextRecordingPath(const std::wstring& folder, const std::wstring& stamp, const std::wstring& extension,
                               const std::function<bool(const std::wstring&)>& exists);

// A recordings folder and a file name joined by exactly one "\": the one rule for every path the
// recorder makes in its recordings folder (the next recording's name, the record dialog's file). Any
// folder the program accepts (a drive or UNC path, with either slash) is kept as it stands.
std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name);

// The recordings folder as the setting stores it and the dialogs show it: without trailing "\",
// but a drive's root keeps its own ("C:\"; "C:" alone would name the drive's current folder).
std::wstring WithoutTrailingBackslashes(std::wstring folder);

// A drive path ("C:\...") or a UNC path ("\\server\share..."). Relative paths, drive-relative ones
// ("C:videos") and rooted ones without a drive ("\videos") depend on the current folder and drive.
bool IsAbsoluteFolder(const std::wstring& folder);

// A skin or language name as it may name a file: not empty, no "\", "/" or ":", not "." or "..",
// no control character.
bool IsPlainFileTitle(const std::wstring& name);

}  // namespace recorder
