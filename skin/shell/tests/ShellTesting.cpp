#include "skin/shell/tests/ShellTesting.h"

#include <windows.h>

#include <fstream>

namespace shell_test {

TShellTestTree::TShellTestTree(const wchar_t* name, int manyFiles)
{
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    wchar_t longTemp[MAX_PATH + 1] = {};
    if (!::GetLongPathNameW(temp, longTemp, MAX_PATH + 1))
        wcscpy(longTemp, temp);
    m_root = std::filesystem::path(longTemp) / (String(name) + L"-" + std::to_wstring(::GetCurrentProcessId()));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / L"Alpha" / L"Inner");
    std::filesystem::create_directories(m_root / L"Beta Folder");
    std::filesystem::create_directories(m_root / L"\u00dcn\u00efcode \u00e4");
    WriteFile(m_root / L"Alpha" / L"Inner" / L"deep.txt");
    for (const String& file : TopFiles())
        WriteFile(m_root / file, "some text");
    WriteFile(m_root / L"hidden.txt");
    ::SetFileAttributesW((m_root / L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    if (manyFiles > 0) {
        std::filesystem::create_directories(m_root / L"Many");
        for (int i = 0; i < manyFiles; ++i)
            WriteFile(m_root / L"Many" / (L"file" + std::to_wstring(10000 + i) + (i % 3 ? L".txt" : L".dat")));
    }
}

TShellTestTree::~TShellTestTree()
{
    std::error_code ignored;
    ::SetFileAttributesW((m_root / L"hidden.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(m_root, ignored);
}

String TShellTestTree::Path(const wchar_t* relative) const
{
    return *relative ? (m_root / relative).wstring() : m_root.wstring();
}

std::vector<String> TShellTestTree::TopFolders()
{
    return {L"Alpha", L"Beta Folder", L"\u00dcn\u00efcode \u00e4"};
}

std::vector<String> TShellTestTree::TopFiles()
{
    return {L"a.txt", L"archive.zip", L"b.doc", L"c.exe", L"my file \u00e4.txt", L"README"};
}

void WriteFile(const std::filesystem::path& path, const char* text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<String> Names(const std::vector<TskShellFolder*>& items)
{
    std::vector<String> names;
    for (TskShellFolder* item : items)
        names.push_back(item->DisplayName());
    return names;
}

}  // namespace shell_test
