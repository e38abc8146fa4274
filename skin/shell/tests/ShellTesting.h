#pragma once
// What the shell controls' tests share: a folder tree made in the temporary folder for one test
// (removed afterwards), and lookups of its items through the real shell namespace.
#include "rtl/String.h"
#include "skin/shell/ShellFolder.h"

#include <filesystem>
#include <initializer_list>
#include <vector>

namespace shell_test {

// Alpha\Inner\deep.txt, "Beta Folder", "Ünïcode ä" (folders), a.txt, b.doc, c.exe, README,
// "my file ä.txt", hidden.txt (hidden) and archive.zip; with manyFiles, also "Many" holding that
// many files.
class TShellTestTree {
public:
    explicit TShellTestTree(const wchar_t* name, int manyFiles = 0);
    ~TShellTestTree();
    TShellTestTree(const TShellTestTree&) = delete;
    TShellTestTree& operator=(const TShellTestTree&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    String Path(const wchar_t* relative = L"") const;
    // The items the tree holds at its top, folders and files apart (the hidden file not counted).
    static std::vector<String> TopFolders();
    static std::vector<String> TopFiles();

private:
    std::filesystem::path m_root;
};

// Writes a small file.
void WriteFile(const std::filesystem::path& path, const char* text = "x");

// The display names of a list of wrappers.
std::vector<String> Names(const std::vector<TskShellFolder*>& items);

}  // namespace shell_test

namespace shell_test {

// Real input through the system's input queue, at points of a window's client area, then the
// thread's messages handled.
void ClickAt(HWND window, POINT point, bool twice = false);
void PressKeys(std::initializer_list<WORD> keys);
// Counts the exceptions the application is asked to report, for the scope.
class TReportedErrors {
public:
    TReportedErrors();
    ~TReportedErrors();
    TReportedErrors(const TReportedErrors&) = delete;
    TReportedErrors& operator=(const TReportedErrors&) = delete;
    std::vector<String> messages;
};

}  // namespace shell_test
