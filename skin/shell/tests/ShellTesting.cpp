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
        for (int i = 0; i < manyFiles; ++i) {
            // Empty files straight through the system: a stream per file costs several times more.
            const auto path = m_root / L"Many" / (L"file" + std::to_wstring(10000 + i) + (i % 3 ? L".txt" : L".dat"));
            ::CloseHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        }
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

#include "testing/MessagePump.h"
#include "testing/Mouse.h"
#include "toolkit/forms/Application.h"

namespace shell_test {

void ClickAt(HWND window, POINT point, bool twice)
{
    ::ClientToScreen(window, &point);
    ::SetCursorPos(point.x, point.y);
    testing_support::PumpPending();
    // Each button at the point (see testing_support::MouseAt).
    INPUT inputs[4] = {};
    inputs[0] = inputs[2] = testing_support::AbsoluteMouse(point, MOUSEEVENTF_LEFTDOWN);
    inputs[1] = inputs[3] = testing_support::AbsoluteMouse(point, MOUSEEVENTF_LEFTUP);
    ::SendInput(twice ? 4 : 2, inputs, sizeof(INPUT));
    testing_support::TakeQueuedInput();
}

void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.end(); key != keys.begin();) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    testing_support::TakeQueuedInput();
}

TReportedErrors::TReportedErrors()
{
    Application->OnException = [this](TObject*, const Exception& error) { messages.push_back(error.Message()); };
}

TReportedErrors::~TReportedErrors()
{
    Application->OnException = nullptr;
}

}  // namespace shell_test

namespace shell_test {

TskDriveList TCountingDriveSource::AskDrives(TskShellFolder* drives, DWORD enumFlags)
{
    ++asked;
    TskDriveList answers = m_shell.AskDrives(drives, enumFlags);
    for (TskDriveAnswers& answer : answers)
        answer.name = mark + answer.name;
    return answers;
}

TCountedDrives::TCountedDrives()
{
    auto source = std::make_unique<TCountingDriveSource>();
    m_source = source.get();
    m_old = ReplaceDriveSource(std::move(source));
}

TCountedDrives::~TCountedDrives()
{
    ReplaceDriveSource(std::move(m_old));
}

}  // namespace shell_test
