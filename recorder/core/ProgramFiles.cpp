#include "recorder/core/ProgramFiles.h"

#include "rtl/StringRoutines.h"

#include <algorithm>

namespace recorder {
namespace {

std::wstring FileTitle(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/:");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

}  // namespace

std::vector<std::wstring> SortedFileTitles(std::vector<std::wstring> files)
{
    std::stable_sort(files.begin(), files.end(),
                     [](const std::wstring& a, const std::wstring& b) { return AnsiLowerCase(a) < AnsiLowerCase(b); });
    for (std::wstring& file : files)
        file = FileTitle(file);
    return files;
}

std::vector<std::wstring> SkinMenuNames(const std::vector<std::wstring>& skinFiles)
{
    return SortedFileTitles(skinFiles);
}

std::wstring LanguageCaption(const std::wstring& name, const std::wstring& testVersion)
{
    return testVersion.empty() ? name : name + L" (" + testVersion + L")";
}

std::wstring UploaderCommandLine(const std::wstring& programFolder, const std::wstring& recordedFile,
                                 const std::wstring& skinFile, const std::wstring& language)
{
    std::wstring line = Quoted(programFolder + L"Clipferry.exe") + L" CF";
    if (!recordedFile.empty())
        line += L" -f " + Quoted(recordedFile);
    line += L" -skin " + Quoted(skinFile);
    line += L" -lang " + Quoted(programFolder + L"langs\\" + language + L".lan");
    line += L" -k " + Quoted(L"Chatvault");
    return line;
}

}  // namespace recorder
