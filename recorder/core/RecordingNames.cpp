#include "recorder/core/RecordingNames.h"

namespace recorder {

std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    const wchar_t last = folder.back();
    return (last == L'\\' || last == L'/') ? folder + name : folder + L"\\" + name;
}

std::wstring WithoutTrailingBackslashes(std::wstring folder)
{
    while (!folder.empty() && folder.back() == L'\\' && !(folder.size() == 3 && folder[1] == L':'))
        folder.pop_back();
    return folder;
}

std::wstring NextRecordingPath(const std::wstring& folder, const std::wstring& stamp, const std::wstring& extension,
                               const std::function<bool(const std::wstring&)>& exists)
{
    for (int i = 1;; ++i) {
        std::wstring name = L"MyVideo-" + stamp;
        if (i > 1)
            name += (i < 10 ? L"-0" : L"-") + std::to_wstring(i);
        const std::wstring path = JoinFolder(folder, name + L"." + extension);
        if (!exists(path))
            return path;
    }
}

bool IsAbsoluteFolder(const std::wstring& folder)
{
    auto isSlash = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (folder.size() >= 3 && ((folder[0] | 0x20) >= L'a' && (folder[0] | 0x20) <= L'z') && folder[1] == L':' &&
        isSlash(folder[2]))
        return true;
    return folder.size() >= 3 && isSlash(folder[0]) && isSlash(folder[1]) && !isSlash(folder[2]);
}

bool IsPlainFileTitle(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    for (const wchar_t c : name)
        if (c == L'\\' || c == L'/' || c == L':' || c < 0x20)
            return false;
    return true;
}

}  // namespace recorder
