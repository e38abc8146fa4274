#pragma once
// The computer's drives as the shell views show them: each drive's name, icons and whether it
// holds anything to open. Asking a drive is slow when it is a network drive or a removable one
// without its disk (each question may wait on the network or the medium), and every file, save and
// select-folder dialog shows the drives. So the drives are asked once and the answers kept for every
// later view, until a drive comes or goes.
#include "rtl/String.h"
#include "skin/shell/ShellIdList.h"

#include <memory>
#include <vector>

class TskShellFolder;

// What a view needs of one drive, in the shell's order of the drives folder.
struct TskDriveAnswers {
    TIdList id;  // one entry, in the drives folder
    String name;
    int icon = -1;
    int openIcon = -1;
    bool isFolder = false;
    bool hasChildren = false;  // of the kinds the view enumerates
};
using TskDriveList = std::vector<TskDriveAnswers>;

// Where the answers come from: the shell; the tests put a counting one in its place.
class TskDriveSource {
public:
    virtual ~TskDriveSource() = default;
    // A cheap mark of the drives present (the letters in use), asked on every use: when it
    // changes, the drives are asked again.
    virtual DWORD PresentDrives() = 0;
    // Asks every child of the drives folder (wrapped by `drives`) the questions above, for
    // children of the enumeration flags given.
    virtual TskDriveList AskDrives(TskShellFolder* drives, DWORD enumFlags) = 0;
};

// The shell's answers (the source in use unless a test puts another).
class TskShellDriveSource : public TskDriveSource {
public:
    DWORD PresentDrives() override;
    TskDriveList AskDrives(TskShellFolder* drives, DWORD enumFlags) override;
};

// Puts a source in place of the one in use, forgetting every kept answer; gives the old one back.
std::unique_ptr<TskDriveSource> ReplaceDriveSource(std::unique_ptr<TskDriveSource> source);
// The kept answers for children of these kinds, asked first when none are kept or the drives
// present changed.
std::shared_ptr<const TskDriveList> KnownDrives(TskShellFolder* drives, DWORD enumFlags);
// The absolute id list is the computer's drives folder's.
bool IsDrivesFolder(LPCITEMIDLIST fullIdList);
