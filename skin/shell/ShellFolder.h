#pragma once
// One item of the shell namespace, as the shell controls hold it: its id lists (owned), its own
// folder interface when it is a folder, the column interfaces bound on first need, and the texts of
// its detail columns. Every wrapper hangs under a parent wrapper that outlives it; the desktop's
// wrapper (DesktopObject) is the top of every chain.
#include "skin/shell/ShellItems.h"

#include <memory>
#include <optional>
#include <vector>

class TskShellFolder {
public:
    // parent nil: the wrapper hangs directly under the desktop wrapper and `id` is absolute.
    TskShellFolder(TskShellFolder* parent, ComPtr<IShellFolder> folder, LPCITEMIDLIST id);
    // A child the parent's folder listed: takes its one-entry id over, and the shell's folder
    // attribute the lister read (a wrapper of thousands of files asks the shell nothing more).
    TskShellFolder(TskShellFolder* parent, ComPtr<IShellFolder> folder, TIdList&& id, bool folderAttribute);
    virtual ~TskShellFolder();
    TskShellFolder(const TskShellFolder&) = delete;
    TskShellFolder& operator=(const TskShellFolder&) = delete;

    LPITEMIDLIST LocalIdList() const { return m_localIdList.Get(); }
    LPITEMIDLIST FullIdList() const { return m_fullIdList.Get(); }
    TskShellFolder* ParentFolder() const { return m_parentFolder; }
    IShellFolder* FolderIntf() const { return m_folder.Get(); }
    int Depth() const { return m_depth; }
    // The desktop is the namespace's root: its absolute id list is empty.
    bool IsDesktop() const { return IdListCount(FullIdList()) == 0; }
    HWND OwnerWnd() const { return m_ownerWnd; }
    void SetOwnerWnd(HWND window) { m_ownerWnd = window; }

    // The parent wrapper's folder, or the desktop folder for a wrapper without a parent.
    IShellFolder* ParentShellFolder() const;
    // The folder that holds the item directly and the item's one-entry id in it: the shell answers
    // questions about an item only there (a wrapper under the desktop holds an absolute list).
    struct TItemInParent {
        ComPtr<IShellFolder> folder;
        LPCITEMIDLIST child = nullptr;
    };
    TItemInParent ItemInParent() const;
    // Kept after the first question (a rename asks again).
    String DisplayName() const;
    // The full path of a file-system item; the shell's parsing name of any other.
    String ParsingName() const;
    // Empty for an item without a file-system path; kept after the first question.
    String FileSystemPath() const;
    // A folder of the shell that is not an archive (".ZIP" counts as a file); kept after the first
    // question.
    bool IsFolder() const;
    bool HasSubFolders() const;
    TskCapabilities Capabilities() const;
    TskProperties Properties() const;
    // Kept after the first question.
    int IconIndex(bool large) const;
    // Answers known already (the drives, asked once for every view), kept as if the shell had given
    // them to this wrapper.
    void KeepKnownAnswers(const String& displayName, bool isFolder, int smallIcon);
    // The item's find data; EInvalidPath when the file system has no such item (any more).
    WIN32_FIND_DATAW FindData() const;

    // Renames the item in place; false when the item cannot be renamed; ERenameFailed when the shell
    // (or the name's own form) refuses, with the wrapper's ids unchanged.
    bool Rename(const String& newName);
    // Runs a verb of the item's context menu ("properties").
    void ExecuteVerb(const String& verb);

    // The interface the detail columns come from: IShellFolder2 when the folder has one, else
    // IShellDetails; none for an item that is not a folder.
    IUnknown* ColumnInterface();
    IShellDetails* DetailsInterface();
    IShellFolder2* Folder2Interface();

    // Fills the texts of columns 1..count of this item, an item of `listed`: from the listed
    // folder's column interfaces, else from the file system, else none. A file gone meanwhile gives
    // empty texts.
    void LoadColumnDetails(TskShellFolder* listed, HWND window, int count);
    int DetailCount() const { return static_cast<int>(m_detailTexts.size()); }
    // The text of column `column` (1 based); Exception when no column was loaded.
    String DetailText(int column) const;
    // The same, empty instead of an exception when the column is not loaded.
    String DetailTextOrEmpty(int column) const;

    // Wrappers alive now (for the leak tests).
    static long LiveCount() { return s_live; }
    // Wrappers freed while wrappers under them still lived, whose parent pointer then dangles (for
    // the tests of the views that hold both).
    static long FreedBeforeTheirItems() { return s_freedBeforeItems; }

private:
    // What the shell answers alike for every file of a type in this folder (the display name's form,
    // the type column's text), asked for the first file of each type only: under Wine each answer
    // reads the registry, a third of a millisecond a file.
    struct TFileTypeAnswers;
    TFileTypeAnswers& FileTypeAnswers() const;
    // The parent folder's answers when this is one of its files in the file system and the folder
    // leaves its files' names to the shell (no desktop.ini); nil otherwise.
    TFileTypeAnswers* ParentFileTypeAnswers() const;
    // The extension by which those answers are kept, in its own letter case: the shell's type text
    // of an unregistered type repeats it ("DOC file" beside "doc file").
    String FileTypeKey() const;
    // The folder's column of the type text (-1 none).
    int TypeColumn();

    TIdList m_localIdList;
    TIdList m_fullIdList;
    TskShellFolder* m_parentFolder = nullptr;
    ComPtr<IShellFolder> m_folder;
    ComPtr<IShellFolder2> m_folder2;
    ComPtr<IShellDetails> m_details;
    bool m_columnsBound = false;
    int m_depth = 0;
    HWND m_ownerWnd = nullptr;
    std::vector<String> m_detailTexts;
    // Answers kept, since the views ask them for every row they paint and every pair they sort.
    mutable std::optional<String> m_displayName;
    mutable std::optional<bool> m_isFolder;
    mutable std::optional<String> m_fileSystemPath;
    mutable int m_iconIndex[2] = {-2, -2};
    mutable std::unique_ptr<TFileTypeAnswers> m_fileTypeAnswers;
    int m_liveItems = 0;  // wrappers whose parent this is
    static long s_live;
    static long s_freedBeforeItems;
};

// A rename the shell refused; the message is "Rename to <name> failed", the code the shell's answer.
class ERenameFailed : public Exception {
public:
    ERenameFailed(const String& message, HRESULT code) : Exception(message), m_code(code) {}
    HRESULT ErrorCode() const { return m_code; }

private:
    HRESULT m_code;
};

// The desktop's wrapper, made on first use (with OLE started on this thread) and kept until exit.
TskShellFolder* DesktopObject();

// A wrapper under the desktop wrapper for an absolute id list, with the folder interface bound.
std::unique_ptr<TskShellFolder> CreateFolderFromIdList(LPCITEMIDLIST fullIdList);
// A wrapper for a child id of the parent wrapper, with its folder interface bound.
std::unique_ptr<TskShellFolder> CreateChildFolder(TskShellFolder* parent, LPCITEMIDLIST id);
// A wrapper for a child id the parent wrapper's folder listed (taken over), with its folder
// interface bound when it is a folder.
std::unique_ptr<TskShellFolder> WrapListedChild(TskShellFolder* parent, TIdList id);

// The special folders a root may name, in the order of their names below.
enum TskRootFolder {
    rfDesktop, rfMyComputer, rfNetwork, rfRecycleBin, rfAppData, rfCommonDesktopDirectory, rfCommonPrograms,
    rfCommonStartMenu, rfCommonStartup, rfControlPanel, rfDesktopDirectory, rfFavorites, rfFonts, rfInternet,
    rfPersonal, rfPrinters, rfPrintHood, rfPrograms, rfRecent, rfSendTo, rfStartMenu, rfStartup, rfTemplates
};
// The index of a root folder name ("rfDesktop" in any letter case), -1 when the text names none.
int RootFolderIndex(const String& name);
int RootFolderCsidl(TskRootFolder root);

// Opens a root (a root folder name or a path; "C:" becomes "C:\", in `root` too) into `folder`,
// freeing the old wrapper. A root that cannot be opened raises "Error setting path: "<root>"",
// puts previousRoot back into `root` and keeps the old wrapper.
void OpenRootFolder(std::unique_ptr<TskShellFolder>& folder, const String& previousRoot, String& root);

// Parses a path into an absolute id list; EInvalidPath "Error setting path: "<path>"" when the
// shell cannot.
TIdList ParsePath(const String& path);

// Enumerates a folder's children of the given kinds (each id owned); empty when the folder cannot
// be enumerated.
std::vector<TIdList> EnumerateChildren(IShellFolder* folder, HWND window, DWORD enumFlags);
// The shell's order of two child ids of a folder, as a signed number.
int CompareChildIds(IShellFolder* folder, LPCITEMIDLIST a, LPCITEMIDLIST b);
