#pragma once
// What the program makes of the files beside it: the skin and language menus' lists and the command
// line that starts the uploader with the program's own skin and language.
#include <string>
#include <vector>

namespace recorder {

// The files' titles (name without folder and extension), sorted by file name without regard to case.
std::vector<std::wstring> SortedFileTitles(std::vector<std::wstring> files);

// The skin files a menu offers, each by its title: `SortedFileTitles`, "Default" (the first start's
// skin) included. The built-in skin has an item of its own.
std::vector<std::wstring> SkinMenuNames(const std::vector<std::wstring>& skinFiles);

// A language's menu caption: its name, and " (" + testver + ")" when the file is a test version.
std::wstring LanguageCaption(const std::wstring& name, const std::wstring& testVersion);

// The uploader's whole command line, with the skin file the recorder wears (`skinFile`, a full path).
// The uploader reads its language file after "-lang".
std::wstring UploaderCommandLine(const std::wstring& programFolder, const std::wstring& recordedFile,
                                 const std::wstring& skinFile, const std::wstring& language);

}  // namespace recorder
