#include "skin/shell/ShellDrives.h"

#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellScopes.h"

#include <algorithm>
#include <map>

namespace {

struct TKeptDrives {
    DWORD present = 0;
    std::shared_ptr<const TskDriveList> drives;
};

// GUI thread only, as the views that use them.
struct TDriveKeeper {
    std::unique_ptr<TskDriveSource> source = std::make_unique<TskShellDriveSource>();
    std::map<DWORD, TKeptDrives> byFlags;
};

TDriveKeeper& Keeper()
{
    static TDriveKeeper keeper;
    return keeper;
}

}  // namespace

DWORD TskShellDriveSource::PresentDrives()
{
    return ::GetLogicalDrives();
}

TskDriveList TskShellDriveSource::AskDrives(TskShellFolder* drives, DWORD enumFlags)
{
    TErrorModeScope quiet;  // a drive without its disk answers "nothing", never with a system box
    TskDriveList answers;
    if (!drives || !drives->FolderIntf())
        return answers;
    IShellFolder* folder = drives->FolderIntf();
    std::vector<TIdList> ids = EnumerateChildren(folder, nullptr, enumFlags);
    std::stable_sort(ids.begin(), ids.end(), [folder](const TIdList& a, const TIdList& b) {
        return CompareChildIds(folder, a.Get(), b.Get()) < 0;
    });
    for (TIdList& id : ids) {
        std::unique_ptr<TskShellFolder> drive = CreateChildFolder(drives, id.Get());
        TskDriveAnswers answer;
        answer.name = drive->DisplayName();
        answer.icon = ShellIconIndex(drive->FullIdList(), false, false);
        answer.openIcon = ShellIconIndex(drive->FullIdList(), false, true);
        answer.isFolder = drive->IsFolder();
        answer.hasChildren = (enumFlags & SHCONTF_NONFOLDERS) && drive->FolderIntf()
                                 ? FolderHasChildren(drive->FolderIntf(), enumFlags)
                                 : drive->HasSubFolders();
        answer.id = std::move(id);
        answers.push_back(std::move(answer));
    }
    return answers;
}

std::unique_ptr<TskDriveSource> ReplaceDriveSource(std::unique_ptr<TskDriveSource> source)
{
    TDriveKeeper& keeper = Keeper();
    keeper.byFlags.clear();
    std::swap(keeper.source, source);
    return source;
}

std::shared_ptr<const TskDriveList> KnownDrives(TskShellFolder* drives, DWORD enumFlags)
{
    TDriveKeeper& keeper = Keeper();
    const DWORD present = keeper.source->PresentDrives();
    TKeptDrives& kept = keeper.byFlags[enumFlags];
    if (!kept.drives || kept.present != present) {
        kept.drives = std::make_shared<const TskDriveList>(keeper.source->AskDrives(drives, enumFlags));
        kept.present = present;
    }
    return kept.drives;
}

bool IsDrivesFolder(LPCITEMIDLIST fullIdList)
{
    if (!fullIdList)
        return false;
    TIdList drives = SpecialFolderIdList(CSIDL_DRIVES);
    return drives && IdListsEqual(drives.Get(), fullIdList);
}
