#pragma once
// What the shell controls' tests share: a folder tree made in the temporary folder for one test
// (removed afterwards), lookups of its items through the real shell namespace, and a stand-in for the
// drives that counts how often they are asked.
#include "rtl/String.h"
#include "skin/shell/ShellDrives.h"
#include "skin/shell/ShellFolder.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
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

namespace shell_test {

// The shell's answers about the drives, counting how often every drive was asked, each name behind
// `mark` (so a view is seen to show these answers, not the shell's own); the drives present are what
// the test says.
class TCountingDriveSource : public TskDriveSource {
public:
    DWORD PresentDrives() override { return present; }
    TskDriveList AskDrives(TskShellFolder* drives, DWORD enumFlags) override;
    DWORD present = ::GetLogicalDrives();
    String mark;
    int asked = 0;

private:
    TskShellDriveSource m_shell;
};

// A counting source in place for the scope, the one before it back after (no answers kept from it).
class TCountedDrives {
public:
    TCountedDrives();
    ~TCountedDrives();
    TCountedDrives(const TCountedDrives&) = delete;
    TCountedDrives& operator=(const TCountedDrives&) = delete;
    TCountingDriveSource& Source() { return *m_source; }

private:
    TCountingDriveSource* m_source;
    std::unique_ptr<TskDriveSource> m_old;
};

}  // namespace shell_test
