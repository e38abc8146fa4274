#include "skin/shell/ShellFolder.h"

#include "rtl/FileNames.h"
#include "rtl/Format.h"
#include "rtl/StringRoutines.h"
#include "skin/shell/ShellNames.h"

#include <algorithm>
#include <array>
#include <map>

long TskShellFolder::s_live = 0;
long TskShellFolder::s_freedBeforeItems = 0;

struct TskShellFolder::TFileTypeAnswers {
    std::optional<bool> byType;  // the folder leaves its files' names to the shell
    std::map<String, TNameForm> nameForms;
    std::optional<int> typeColumn;
    std::map<String, String> typeTexts;
};

TskShellFolder::TskShellFolder(TskShellFolder* parent, ComPtr<IShellFolder> folder, LPCITEMIDLIST id)
    : m_localIdList(IdListCopy(id)), m_parentFolder(parent), m_folder(std::move(folder))
{
    if (parent) {
        m_fullIdList = IdListConcat(parent->FullIdList(), id);
    } else {
        TIdList desktop = DesktopIdList();
        m_fullIdList = IdListConcat(desktop.Get(), id);
        m_parentFolder = DesktopObject();  // none while the desktop wrapper itself is being made
    }
    for (TskShellFolder* above = parent ? parent->m_parentFolder : nullptr; above; above = above->m_parentFolder)
        ++m_depth;
    if (m_parentFolder)
        ++m_parentFolder->m_liveItems;
    ++s_live;
}

TskShellFolder::TskShellFolder(TskShellFolder* parent, ComPtr<IShellFolder> folder, TIdList&& id, bool folderAttribute)
    : m_localIdList(std::move(id)), m_fullIdList(IdListConcat(parent->FullIdList(), m_localIdList.Get())),
      m_parentFolder(parent), m_folder(std::move(folder))
{
    if (!folderAttribute)
        m_isFolder = false;  // only a folder can turn out to be an archive
    for (TskShellFolder* above = parent->m_parentFolder; above; above = above->m_parentFolder)
        ++m_depth;
    ++m_parentFolder->m_liveItems;
    ++s_live;
}

TskShellFolder::~TskShellFolder()
{
    if (m_liveItems != 0)
        ++s_freedBeforeItems;
    if (m_parentFolder)
        --m_parentFolder->m_liveItems;
    --s_live;
}

IShellFolder* TskShellFolder::ParentShellFolder() const
{
    if (m_parentFolder)
        return m_parentFolder->FolderIntf();
    return DesktopObject() ? DesktopObject()->FolderIntf() : nullptr;
}

TskShellFolder::TItemInParent TskShellFolder::ItemInParent() const
{
    TItemInParent target;
    if (IdListCount(LocalIdList()) <= 1) {
        target.folder = ParentShellFolder();
        target.child = LocalIdList();
    }
    // A parent that could not be bound has no folder to ask: the shell binds the item's own parent
    // from the absolute list.
    if (!target.folder &&
        FAILED(::SHBindToParent(FullIdList(), IID_IShellFolder, reinterpret_cast<void**>(target.folder.GetAddressOf()), &target.child)))
        target = {};
    return target;
}

String TskShellFolder::DisplayName() const
{
    if (m_displayName)
        return *m_displayName;
    TFileTypeAnswers* answers = ParentFileTypeAnswers();
    const String parsingName = answers ? ExtractFileName(FileSystemPath()) : String();
    const String key = answers ? FileTypeKey() : String();
    if (answers) {
        auto known = answers->nameForms.find(key);
        if (known != answers->nameForms.end() && known->second != TNameForm::Other) {
            m_displayName = NameInForm(known->second, parsingName);
            return *m_displayName;
        }
    }
    const TItemInParent target = ItemInParent();
    // Without a parent to ask, the desktop names the item by its absolute list: a name, never the
    // placeholder for a missing folder.
    m_displayName = target.folder ? ItemDisplayName(target.folder.Get(), target.child, SHGDN_INFOLDER)
                                  : ItemDisplayName(DesktopShellFolder().Get(), FullIdList(), SHGDN_NORMAL);
    if (answers && !m_displayName->empty())
        answers->nameForms.emplace(key, NameFormOf(parsingName, *m_displayName));
    return *m_displayName;
}

TskShellFolder::TFileTypeAnswers& TskShellFolder::FileTypeAnswers() const
{
    if (!m_fileTypeAnswers)
        m_fileTypeAnswers = std::make_unique<TFileTypeAnswers>();
    return *m_fileTypeAnswers;
}

TskShellFolder::TFileTypeAnswers* TskShellFolder::ParentFileTypeAnswers() const
{
    // Only files the folder listed (a folder's own name may come from its desktop.ini), in a folder
    // of the file system below the desktop.
    if (m_isFolder != false || IdListCount(LocalIdList()) != 1 || !m_parentFolder || !m_parentFolder->m_parentFolder)
        return nullptr;
    TFileTypeAnswers& answers = m_parentFolder->FileTypeAnswers();
    if (!answers.byType) {
        const String folderPath = m_parentFolder->FileSystemPath();
        answers.byType = !folderPath.empty() && !FolderMayBeCustomized(folderPath);
    }
    return *answers.byType && !FileSystemPath().empty() ? &answers : nullptr;
}

String TskShellFolder::FileTypeKey() const
{
    return ExtractFileExt(ExtractFileName(FileSystemPath()));
}

int TskShellFolder::TypeColumn()
{
    TFileTypeAnswers& answers = FileTypeAnswers();
    if (!answers.typeColumn) {
        // The storage properties' "type" entry (PKEY_ItemTypeText).
        static constexpr GUID kStorageProperties = {0xB725F130, 0x47EF, 0x101A, {0xA5, 0xF1, 0x02, 0x60, 0x8C, 0x9E, 0xEB, 0xAC}};
        constexpr DWORD kTypeProperty = 4;
        constexpr UINT kMostColumns = 64;
        answers.typeColumn = -1;
        if (IShellFolder2* folder2 = Folder2Interface()) {
            SHCOLUMNID id{};
            for (UINT column = 0; column < kMostColumns && SUCCEEDED(folder2->MapColumnToSCID(column, &id)); ++column)
                if (IsEqualGUID(id.fmtid, kStorageProperties) && id.pid == kTypeProperty) {
                    answers.typeColumn = static_cast<int>(column);
                    break;
                }
        }
    }
    return *answers.typeColumn;
}

String TskShellFolder::ParsingName() const
{
    return ItemDisplayName(DesktopShellFolder().Get(), FullIdList(), SHGDN_FORPARSING);
}

String TskShellFolder::FileSystemPath() const
{
    if (m_fileSystemPath)
        return *m_fileSystemPath;
    // An item of a file-system folder: the folder's path and the item's name for parsing in it. The
    // shell's own answer walks the whole chain of the absolute list, far dearer for a long list of
    // files. Not on the desktop: its namespace folders have names for parsing that look like file
    // names there ("Documents") but lie elsewhere.
    if (IdListCount(LocalIdList()) == 1 && m_parentFolder && m_parentFolder->m_parentFolder &&
        !m_parentFolder->IsDesktop() && m_parentFolder->FolderIntf()) {
        const String folderPath = m_parentFolder->FileSystemPath();
        const SFGAOF asked = SFGAO_FILESYSTEM;
        SFGAOF attributes = asked;
        LPCITEMIDLIST child = LocalIdList();
        if (!folderPath.empty() && SUCCEEDED(m_parentFolder->FolderIntf()->GetAttributesOf(1, &child, &attributes)) &&
            (attributes & SFGAO_FILESYSTEM)) {
            const String name = ItemDisplayName(m_parentFolder->FolderIntf(), child, SHGDN_INFOLDER | SHGDN_FORPARSING);
            // Only a file name: not the Unix root "/" on the desktop, nor a special folder's "::{...}".
            if (!name.empty() && name.find_first_of(L"\\/:") == String::npos) {
                m_fileSystemPath = IncludeTrailingPathDelimiter(folderPath) + name;
                return *m_fileSystemPath;
            }
        }
    }
    wchar_t path[MAX_PATH + 1] = {};
    m_fileSystemPath = ::SHGetPathFromIDListW(FullIdList(), path) ? String(path) : String();
    return *m_fileSystemPath;
}

bool TskShellFolder::IsFolder() const
{
    if (!m_isFolder) {
        const TItemInParent target = ItemInParent();
        m_isFolder = ItemIsFolder(target.folder.Get(), target.child) &&
                     UpperCase(ExtractFileExt(FileSystemPath())) != L".ZIP";  // the path only for folders
    }
    return *m_isFolder;
}

bool TskShellFolder::HasSubFolders() const
{
    const TItemInParent target = ItemInParent();
    return ItemHasSubFolders(target.folder.Get(), target.child);
}

TskCapabilities TskShellFolder::Capabilities() const
{
    const TItemInParent target = ItemInParent();
    return ItemCapabilities(target.folder.Get(), target.child);
}

TskProperties TskShellFolder::Properties() const
{
    const TItemInParent target = ItemInParent();
    return ItemProperties(target.folder.Get(), target.child);
}

int TskShellFolder::IconIndex(bool large) const
{
    int& kept = m_iconIndex[large ? 1 : 0];
    if (kept == -2)
        kept = ShellIconIndex(FullIdList(), large, false);
    return kept;
}

void TskShellFolder::KeepKnownAnswers(const String& displayName, bool isFolder, int smallIcon)
{
    m_displayName = displayName;
    m_isFolder = isFolder;
    m_iconIndex[0] = smallIcon;
}

WIN32_FIND_DATAW TskShellFolder::FindData() const
{
    WIN32_FIND_DATAW record{};
    const String path = ParsingName();
    HANDLE found = ::FindFirstFileW(path.c_str(), &record);
    if (found == INVALID_HANDLE_VALUE)
        throw EInvalidPath(Format(L"Unable to retrieve folder details for \"%s\". Error code $%x",
                                  {DisplayName(), static_cast<unsigned>(::GetLastError())}));
    ::FindClose(found);
    return record;
}

namespace {

// A name the file system cannot hold: empty, only dots, or with a character it reserves.
bool IsValidFileName(const String& name)
{
    if (name.empty() || name.find_first_not_of(L'.') == String::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) { return c < 32 || wcschr(L"\\/:*?\"<>|", c); });
}

}  // namespace

bool TskShellFolder::Rename(const String& newName)
{
    if (!(Capabilities() & capRename))
        return false;
    const String failed = Format(L"Rename to %s failed", {newName});
    if ((Properties() & propFileSystem) && !IsValidFileName(newName))
        throw ERenameFailed(failed, HRESULT_FROM_WIN32(ERROR_INVALID_NAME));
    const TItemInParent target = ItemInParent();
    IShellFolder* parent = target.folder.Get();
    LPITEMIDLIST raw = nullptr;
    const HRESULT hr = parent ? parent->SetNameOf(nullptr, target.child, newName.c_str(), SHGDN_NORMAL, &raw) : E_FAIL;
    TIdList newId(raw);
    if (FAILED(hr))
        throw ERenameFailed(failed, hr);
    if (!newId) {  // renamed, but the shell gave no new id: ask for it by the new name
        ULONG eaten = 0;
        String name = newName;
        if (FAILED(parent->ParseDisplayName(nullptr, nullptr, name.data(), &eaten, &raw, nullptr)))
            raw = nullptr;
        newId.Reset(raw);
        if (!newId)
            throw ERenameFailed(failed, E_FAIL);
    }
    TIdList parentList = IdListCopy(FullIdList());
    IdListStripLast(parentList.Get());
    m_fullIdList = IdListConcat(parentList.Get(), newId.Get());
    if (IdListCount(LocalIdList()) <= 1)
        m_localIdList = std::move(newId);
    else
        m_localIdList = IdListCopy(m_fullIdList.Get());
    m_detailTexts.clear();
    m_displayName.reset();
    m_fileSystemPath.reset();
    m_iconIndex[0] = m_iconIndex[1] = -2;
    return true;
}

void TskShellFolder::ExecuteVerb(const String& verb)
{
    const TItemInParent target = ItemInParent();
    IShellFolder* parent = target.folder.Get();
    if (!parent)
        return;
    LPCITEMIDLIST id = target.child;
    ComPtr<IContextMenu> menu;
    if (FAILED(parent->GetUIObjectOf(nullptr, 1, &id, IID_IContextMenu, nullptr, reinterpret_cast<void**>(menu.GetAddressOf()))) || !menu)
        return;
    const std::string verbA(verb.begin(), verb.end());  // verbs are ASCII
    CMINVOKECOMMANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = CMIC_MASK_ASYNCOK;
    info.lpVerb = verbA.c_str();
    info.nShow = SW_SHOWNORMAL;
    menu->InvokeCommand(&info);
}

IUnknown* TskShellFolder::ColumnInterface()
{
    if (m_columnsBound || !m_folder)
        return m_folder2 ? static_cast<IUnknown*>(m_folder2.Get()) : m_details.Get();
    m_columnsBound = true;
    // The folder's own extended interface is preferred anyway and costs nothing to ask for; the
    // binding chains may make a whole view object of the folder.
    if (FAILED(m_folder.As(&m_folder2)))
        m_folder2.Reset();
    if (!m_folder2)
        m_details = BindDetailsInterface(m_folder.Get(), FullIdList(), m_ownerWnd);
    if (!m_folder2 && !m_details)
        m_folder2 = BindFolder2Interface(m_folder.Get(), FullIdList(), m_ownerWnd);
    return m_folder2 ? static_cast<IUnknown*>(m_folder2.Get()) : m_details.Get();
}

IShellDetails* TskShellFolder::DetailsInterface()
{
    ColumnInterface();
    return m_details.Get();
}

IShellFolder2* TskShellFolder::Folder2Interface()
{
    ColumnInterface();
    return m_folder2.Get();
}

void TskShellFolder::LoadColumnDetails(TskShellFolder* listed, HWND window, int count)
{
    if (static_cast<int>(m_detailTexts.size()) >= count || !listed)
        return;
    m_detailTexts.clear();
    m_ownerWnd = window;
    auto addFrom = [&](auto* columns, TFileTypeAnswers* answers, int typeColumn) {
        const String key = answers ? FileTypeKey() : String();
        for (int column = 1; column <= count; ++column) {
            if (column == typeColumn) {
                auto known = answers->typeTexts.find(key);
                if (known != answers->typeTexts.end()) {
                    m_detailTexts.push_back(known->second);
                    continue;
                }
            }
            SHELLDETAILS details{};
            const bool answered = SUCCEEDED(columns->GetDetailsOf(LocalIdList(), column, &details));
            m_detailTexts.push_back(answered ? StrRetToText(LocalIdList(), details.str) : String());
            if (answered && column == typeColumn)
                answers->typeTexts.emplace(key, m_detailTexts.back());
        }
    };
    if (IShellFolder2* folder2 = listed->Folder2Interface()) {
        TFileTypeAnswers* answers = listed == m_parentFolder ? ParentFileTypeAnswers() : nullptr;
        addFrom(folder2, answers, answers ? listed->TypeColumn() : -1);
    } else if (IShellDetails* details = listed->DetailsInterface()) {
        addFrom(details, nullptr, -1);
    } else if (listed->Properties() & propFileSystem) {
        WIN32_FIND_DATAW record{};
        bool found = true;
        try {
            record = FindData();
        } catch (const EInvalidPath&) {
            found = false;  // gone meanwhile: empty columns, not an error out of a paint
        }
        for (int column = 1; column <= count; ++column)
            m_detailTexts.push_back(found ? FindDataDetail(record, column) : String());
    }
}

String TskShellFolder::DetailText(int column) const
{
    if (m_detailTexts.empty())
        throw Exception(Format(L"%s: Missing call to LoadColumnDetails", {DisplayName()}));
    if (column < 1 || column > static_cast<int>(m_detailTexts.size()))
        return String();
    return m_detailTexts[static_cast<size_t>(column - 1)];
}

String TskShellFolder::DetailTextOrEmpty(int column) const
{
    if (column < 1 || column > static_cast<int>(m_detailTexts.size()))
        return String();
    return m_detailTexts[static_cast<size_t>(column - 1)];
}

namespace {

// OLE for the program's life on the thread that first asks for the namespace, and the desktop's
// wrapper, which every other wrapper hangs under.
class TShellUnit {
public:
    TShellUnit()
    {
        TIdList desktop = DesktopIdList();
        building = true;
        desktopObject = std::make_unique<TskShellFolder>(nullptr, DesktopShellFolder(), desktop.Get());
        building = false;
    }
    ~TShellUnit() { desktopObject.reset(); }

    TOleInitScope ole;
    std::unique_ptr<TskShellFolder> desktopObject;
    static inline bool building = false;
};

}  // namespace

TskShellFolder* DesktopObject()
{
    if (TShellUnit::building)
        return nullptr;
    static TShellUnit unit;
    return unit.desktopObject.get();
}

std::unique_ptr<TskShellFolder> CreateFolderFromIdList(LPCITEMIDLIST fullIdList)
{
    ComPtr<IShellFolder> desktop = DesktopShellFolder();
    // Only the desktop itself is the desktop's folder: a folder that cannot be bound (a drive gone,
    // access refused) stays without one and lists nothing, never the desktop's items under its name.
    ComPtr<IShellFolder> folder = IdListCount(fullIdList) == 0 ? desktop : BindChildFolder(desktop.Get(), fullIdList, nullptr);
    return std::make_unique<TskShellFolder>(nullptr, std::move(folder), fullIdList);
}

std::unique_ptr<TskShellFolder> CreateChildFolder(TskShellFolder* parent, LPCITEMIDLIST id)
{
    return std::make_unique<TskShellFolder>(parent, BindChildFolder(parent->FolderIntf(), id, nullptr), id);
}

std::unique_ptr<TskShellFolder> WrapListedChild(TskShellFolder* parent, TIdList id)
{
    IShellFolder* folder = parent->FolderIntf();
    const bool folderAttribute = ItemIsFolder(folder, id.Get());
    // Only folders have a folder interface to bind; asking for one of every file would cost four
    // refused requests per row.
    ComPtr<IShellFolder> childFolder = folderAttribute ? BindChildFolder(folder, id.Get(), nullptr) : nullptr;
    return std::make_unique<TskShellFolder>(parent, std::move(childFolder), std::move(id), folderAttribute);
}

namespace {

struct TRootName {
    const wchar_t* name;
    int csidl;
};
constexpr std::array<TRootName, 23> kRootNames{{
    {L"rfDesktop", CSIDL_DESKTOP}, {L"rfMyComputer", CSIDL_DRIVES}, {L"rfNetwork", CSIDL_NETWORK},
    {L"rfRecycleBin", CSIDL_BITBUCKET}, {L"rfAppData", CSIDL_APPDATA},
    {L"rfCommonDesktopDirectory", CSIDL_COMMON_DESKTOPDIRECTORY}, {L"rfCommonPrograms", CSIDL_COMMON_PROGRAMS},
    {L"rfCommonStartMenu", CSIDL_COMMON_STARTMENU}, {L"rfCommonStartup", CSIDL_COMMON_STARTUP},
    {L"rfControlPanel", CSIDL_CONTROLS}, {L"rfDesktopDirectory", CSIDL_DESKTOPDIRECTORY},
    {L"rfFavorites", CSIDL_FAVORITES}, {L"rfFonts", CSIDL_FONTS}, {L"rfInternet", CSIDL_INTERNET},
    {L"rfPersonal", CSIDL_PERSONAL}, {L"rfPrinters", CSIDL_PRINTERS}, {L"rfPrintHood", CSIDL_PRINTHOOD},
    {L"rfPrograms", CSIDL_PROGRAMS}, {L"rfRecent", CSIDL_RECENT}, {L"rfSendTo", CSIDL_SENDTO},
    {L"rfStartMenu", CSIDL_STARTMENU}, {L"rfStartup", CSIDL_STARTUP}, {L"rfTemplates", CSIDL_TEMPLATES},
}};

}  // namespace

int RootFolderIndex(const String& name)
{
    for (size_t i = 0; i < kRootNames.size(); ++i)
        if (SameText(name, kRootNames[i].name))
            return static_cast<int>(i);
    return -1;
}

int RootFolderCsidl(TskRootFolder root) { return kRootNames[static_cast<size_t>(root)].csidl; }

TIdList ParsePath(const String& path)
{
    String text = path;
    ULONG eaten = 0;
    LPITEMIDLIST raw = nullptr;
    if (text.empty() || FAILED(DesktopShellFolder()->ParseDisplayName(nullptr, nullptr, text.data(), &eaten, &raw, nullptr)) || !raw) {
        TIdList dropped(raw);
        throw EInvalidPath(Format(L"Error setting path: \"%s\"", {path}));
    }
    return TIdList(raw);
}

void OpenRootFolder(std::unique_ptr<TskShellFolder>& folder, const String& previousRoot, String& root)
{
    TIdList id;
    const int index = RootFolderIndex(root);
    if (index >= 0) {
        id = SpecialFolderIdList(RootFolderCsidl(static_cast<TskRootFolder>(index)));
    } else if (!root.empty()) {
        if (root.back() == L':')
            root += L'\\';
        try {
            id = ParsePath(root);
        } catch (const EInvalidPath&) {
        }
    }
    if (!id) {
        const String message = Format(L"Error setting path: \"%s\"", {root});
        root = previousRoot;
        throw Exception(message);
    }
    folder = CreateFolderFromIdList(id.Get());
}

std::vector<TIdList> EnumerateChildren(IShellFolder* folder, HWND window, DWORD enumFlags)
{
    std::vector<TIdList> children;
    ComPtr<IEnumIDList> items;
    if (!folder || folder->EnumObjects(window, enumFlags, items.GetAddressOf()) != S_OK || !items)
        return children;
    LPITEMIDLIST raw = nullptr;
    while (items->Next(1, &raw, nullptr) == S_OK) {
        children.emplace_back(raw);
        raw = nullptr;
    }
    return children;
}

int CompareChildIds(IShellFolder* folder, LPCITEMIDLIST a, LPCITEMIDLIST b)
{
    if (!folder)
        return 0;
    return static_cast<short>(HRESULT_CODE(folder->CompareIDs(0, a, b)));
}
