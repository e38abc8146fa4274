#include "skin/shell/ShellItems.h"

#include "rtl/Conversions.h"
#include "rtl/FileNames.h"
#include "rtl/TextFile.h"
#include "skin/shell/ShellNames.h"
#include "skin/shell/ShellScopes.h"

#include <shellapi.h>

DWORD ObjectTypesToEnumFlags(TShellObjectTypes types)
{
    return static_cast<DWORD>(types & 7) * 32;
}

namespace {

SFGAOF Attributes(IShellFolder* folder, LPCITEMIDLIST id, SFGAOF asked)
{
    if (!folder || !id)
        return 0;
    SFGAOF attributes = asked;
    if (FAILED(folder->GetAttributesOf(1, &id, &attributes)))
        return 0;
    return attributes;
}

}  // namespace

bool ItemIsFolder(IShellFolder* folder, LPCITEMIDLIST id)
{
    return (Attributes(folder, id, SFGAO_FOLDER) & SFGAO_FOLDER) != 0;
}

bool ItemHasSubFolders(IShellFolder* folder, LPCITEMIDLIST id)
{
    return (Attributes(folder, id, SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER) != 0;
}

TskCapabilities ItemCapabilities(IShellFolder* folder, LPCITEMIDLIST id)
{
    const SFGAOF a = Attributes(folder, id, 0x177);
    TskCapabilities result = 0;
    if (a & SFGAO_CANCOPY) result |= capCopy;
    if (a & SFGAO_CANDELETE) result |= capDelete;
    if (a & SFGAO_CANLINK) result |= capLink;
    if (a & SFGAO_CANMOVE) result |= capMove;
    if (a & SFGAO_CANRENAME) result |= capRename;
    if (a & SFGAO_DROPTARGET) result |= capDropTarget;
    if (a & SFGAO_HASPROPSHEET) result |= capPropertySheet;
    return result;
}

TskProperties ItemProperties(IShellFolder* folder, LPCITEMIDLIST id)
{
    const SFGAOF first = Attributes(folder, id, 0xF0000);
    TskProperties result = 0;
    if (first & SFGAO_GHOSTED) result |= propGhosted;
    if (first & SFGAO_LINK) result |= propLink;
    if (first & SFGAO_READONLY) result |= propReadOnly;
    if (first & SFGAO_SHARE) result |= propShared;
    const SFGAOF second = Attributes(folder, id, 0);
    if (second & SFGAO_FILESYSTEM) result |= propFileSystem;
    if (second & SFGAO_FILESYSANCESTOR) result |= propFileSystemAncestor;
    if (second & SFGAO_REMOVABLE) result |= propRemovable;
    if (second & SFGAO_VALIDATE) result |= propValidate;
    return result;
}

bool FolderHasChildren(IShellFolder* folder, DWORD enumFlags)
{
    if (!folder)
        return false;
    TErrorModeScope quiet;
    ComPtr<IEnumIDList> children;
    if (folder->EnumObjects(nullptr, enumFlags, children.GetAddressOf()) != S_OK || !children)
        return false;
    LPITEMIDLIST raw = nullptr;
    const bool found = children->Next(1, &raw, nullptr) == S_OK;
    TIdList first(raw);
    return found;
}

String StrRetToText(LPCITEMIDLIST id, STRRET& record)
{
    String text;
    switch (record.uType) {
    case STRRET_WSTR:
        if (record.pOleStr) {
            text = record.pOleStr;
            ::CoTaskMemFree(record.pOleStr);
            record.pOleStr = nullptr;
        }
        break;
    case STRRET_OFFSET:
        if (id) {
            const std::size_t entry = reinterpret_cast<const SHITEMID*>(id)->cb;
            if (record.uOffset < entry) {
                const char* start = reinterpret_cast<const char*>(id) + record.uOffset;
                text = DecodeAnsi(std::string_view(start, BoundedNameLength(start, entry - record.uOffset)));
            }
        }
        break;
    case STRRET_CSTR:
        text = DecodeAnsi(std::string_view(record.cStr, BoundedNameLength(record.cStr, sizeof record.cStr)));
        break;
    }
    return CleanShellName(text);
}

String ItemDisplayName(IShellFolder* folder, LPCITEMIDLIST id, DWORD nameFlags)
{
    if (!folder)
        return L"parentfolder = nil";
    STRRET record{};
    if (FAILED(folder->GetDisplayNameOf(id, nameFlags, &record)))
        return String();
    String name = StrRetToText(id, record);
    if (name.starts_with(L"::{") && nameFlags != 0)
        return ItemDisplayName(folder, id, SHGDN_NORMAL);
    return name;
}

namespace {

String ClassesValue(const String& subKey)
{
    wchar_t text[MAX_PATH + 1] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CLASSES_ROOT, subKey.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                       nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

bool ClassesKeyExists(const String& subKey)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

bool ClassHasIconPerFile(const String& key)
{
    return ClassesValue(key + L"\\DefaultIcon").find(L"%1") != String::npos ||
           ClassesKeyExists(key + L"\\ShellEx\\IconHandler");
}

}  // namespace

bool TypeHasIconPerFile(const String& extension)
{
    if (extension.empty())
        return false;
    if (ClassHasIconPerFile(extension))
        return true;
    const String programId = ClassesValue(extension);
    return !programId.empty() && ClassHasIconPerFile(programId);
}

bool FolderMayBeCustomized(const String& folderPath)
{
    if (folderPath.empty() || ExtractFileExt(ExcludeTrailingPathDelimiter(folderPath)).starts_with(L".{"))
        return true;
    return ::GetFileAttributesW((IncludeTrailingPathDelimiter(folderPath) + L"desktop.ini").c_str()) != INVALID_FILE_ATTRIBUTES;
}

int ShellIconIndex(LPCITEMIDLIST fullIdList, bool large, bool open)
{
    SHFILEINFOW info{};
    UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX;
    if (open)
        flags |= SHGFI_OPENICON;
    if (!large)
        flags |= SHGFI_SMALLICON;
    ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(fullIdList), 0, &info, sizeof info, flags);
    return info.iIcon;
}

HIMAGELIST SystemImageList(bool large)
{
    SHFILEINFOW info{};
    return reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(L"C:\\", 0, &info, sizeof info,
                                                         SHGFI_SYSICONINDEX | (large ? 0 : SHGFI_SMALLICON)));
}

namespace {

// The chain the views use to reach an interface of a child item: the parent binds it, gives it as
// a UI object, or makes it as a view object; else the desktop binds it.
template <typename I>
ComPtr<I> BindThroughChain(IShellFolder* parent, LPCITEMIDLIST id, HWND window)
{
    ComPtr<I> result;
    if (parent) {
        if (SUCCEEDED(parent->BindToObject(id, nullptr, __uuidof(I), reinterpret_cast<void**>(result.GetAddressOf()))) && result)
            return result;
        result.Reset();
        if (SUCCEEDED(parent->GetUIObjectOf(window, 1, &id, __uuidof(I), nullptr, reinterpret_cast<void**>(result.GetAddressOf()))) && result)
            return result;
        result.Reset();
        if (SUCCEEDED(parent->CreateViewObject(window, __uuidof(I), reinterpret_cast<void**>(result.GetAddressOf()))) && result)
            return result;
        result.Reset();
    }
    ComPtr<IShellFolder> desktop;
    if (SUCCEEDED(::SHGetDesktopFolder(desktop.GetAddressOf())) && desktop &&
        FAILED(desktop->BindToObject(id, nullptr, __uuidof(I), reinterpret_cast<void**>(result.GetAddressOf()))))
        result.Reset();
    return result;
}

}  // namespace

ComPtr<IShellFolder> BindChildFolder(IShellFolder* parent, LPCITEMIDLIST id, HWND window)
{
    return BindThroughChain<IShellFolder>(parent, id, window);
}

ComPtr<IShellDetails> BindDetailsInterface(IShellFolder* folder, LPCITEMIDLIST id, HWND window)
{
    return BindThroughChain<IShellDetails>(folder, id, window);
}

ComPtr<IShellFolder2> BindFolder2Interface(IShellFolder* folder, LPCITEMIDLIST id, HWND window)
{
    ComPtr<IShellFolder2> result;
    ComPtr<IShellFolder> desktop;
    if (SUCCEEDED(::SHGetDesktopFolder(desktop.GetAddressOf())) && desktop &&
        SUCCEEDED(desktop->BindToObject(id, nullptr, IID_PPV_ARGS(result.GetAddressOf()))) && result)
        return result;
    result.Reset();
    if (!folder)
        return result;
    if (SUCCEEDED(folder->GetUIObjectOf(window, 1, &id, __uuidof(IShellFolder2), nullptr,
                                        reinterpret_cast<void**>(result.GetAddressOf()))) && result)
        return result;
    result.Reset();
    if (FAILED(folder->BindToObject(id, nullptr, IID_PPV_ARGS(result.GetAddressOf()))))
        result.Reset();
    return result;
}

std::int64_t FindDataSize(const WIN32_FIND_DATAW& record)
{
    if (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return -1;
    return static_cast<std::int64_t>(record.nFileSizeHigh) * 0x100000000LL + record.nFileSizeLow;
}

TDateTime FindDataWriteTime(const WIN32_FIND_DATAW& record)
{
    FILETIME local;
    WORD dosDate = 0, dosTime = 0;
    if (!::FileTimeToLocalFileTime(&record.ftLastWriteTime, &local) || !::FileTimeToDosDateTime(&local, &dosDate, &dosTime))
        return -1.0;
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(1980 + (dosDate >> 9), (dosDate >> 5) & 15, dosDate & 31, date) ||
        !TryEncodeTime(dosTime >> 11, (dosTime >> 5) & 63, (dosTime & 31) * 2, 0, time))
        return -1.0;
    return date + time;
}

TDateTime FindDataModified(const WIN32_FIND_DATAW& record)
{
    if (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return -1.0;
    return FindDataWriteTime(record);
}

namespace {

// The local date and time of a write time in the user's own short formats.
String LocalDateTimeText(const FILETIME& written)
{
    FILETIME local;
    SYSTEMTIME when;
    if (!::FileTimeToLocalFileTime(&written, &local) || !::FileTimeToSystemTime(&local, &when))
        return String();
    wchar_t date[80] = {}, time[80] = {};
    if (!::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, date, 80) ||
        !::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &when, nullptr, time, 80))
        return String();
    return String(date) + L" " + time;
}

}  // namespace

String FindDataDetail(const WIN32_FIND_DATAW& record, int column)
{
    switch (column) {
    case 1: {
        const std::int64_t size = FindDataSize(record);
        return size < 0 ? String() : IntToStr(size);
    }
    case 2: return ExtractFileExt(record.cFileName);
    case 3: return (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? String() : LocalDateTimeText(record.ftLastWriteTime);
    case 4: return IntToStr(static_cast<std::int64_t>(record.dwFileAttributes));
    default: return String();
    }
}

String LocaleTimeSeparator()
{
    wchar_t separator[8] = {};
    if (!::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, 8))
        return L":";
    return separator;
}
