#pragma once
// What the program makes of the files beside it: the skin and language menus' lists and the command
// line that starts the uploader with the program's own skin and language.
#include <string>
#include <vector>

namespace recorder {

// The files' titles (name without folder and extension), sorted by file name without regard to case.
std::vector<std::wstring> SortedFileTitles(std::vector<std::wstring> files);

// The skins a menu offers: `SortedFileTitles` without "Default" (in any case), which the menu shows as
// the built-in skin.
std::vector<std::wstring> SkinMenuNames(const std::vector<std::wstring>& skinFiles);

// A language's menu caption: its name, and " (" + testver + ")" when the file is a test version.
std::wstring LanguageCaption(const std::wstring& name, const std::wstring& testVersion);

// The uploader's whole command line. The uploader reads its language file after "-lang".
std::wstring UploaderCommandLine(const std::wstring& programFolder, const std::wstring& recordedFile,
                                 const std::wstring& language);

}  // namespace recorder
