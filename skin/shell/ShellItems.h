#pragma once
// Questions to a shell folder about one of its items (attributes, names, icons, sub-interfaces),
// the texts of the shell's STRRET records, and the file-system facts of an item (its find data)
// that stand in for the shell's columns where a folder offers none.
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/String.h"
#include "skin/shell/ShellIdList.h"

#include <cstdint>

// The system headers declare the details interface without its identifier for __uuidof.
__CRT_UUID_DECL(IShellDetails, 0x000214EC, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)

// A path or item that cannot be reached.
class EInvalidPath : public Exception { public: using Exception::Exception; };

// What may be done with an item (one byte of flags).
using TskCapabilities = std::uint8_t;
constexpr TskCapabilities capCopy = 1, capDelete = 2, capLink = 4, capMove = 8, capRename = 16,
                          capDropTarget = 32, capPropertySheet = 64;
// What an item is (one byte of flags).
using TskProperties = std::uint8_t;
constexpr TskProperties propGhosted = 1, propLink = 2, propReadOnly = 4, propShared = 8, propFileSystem = 16,
                        propFileSystemAncestor = 32, propRemovable = 64, propValidate = 128;

// Which children a view enumerates.
using TShellObjectTypes = std::uint8_t;
constexpr TShellObjectTypes otFolders = 1, otNonFolders = 2, otHidden = 4;
// The shell's enumeration flags: SHCONTF_FOLDERS, SHCONTF_NONFOLDERS, SHCONTF_INCLUDEHIDDEN.
DWORD ObjectTypesToEnumFlags(TShellObjectTypes types);

bool ItemIsFolder(IShellFolder* folder, LPCITEMIDLIST id);
bool ItemHasSubFolders(IShellFolder* folder, LPCITEMIDLIST id);
TskCapabilities ItemCapabilities(IShellFolder* folder, LPCITEMIDLIST id);
TskProperties ItemProperties(IShellFolder* folder, LPCITEMIDLIST id);
// The folder enumerates at least one child of these kinds (critical-error boxes kept off meanwhile).
bool FolderHasChildren(IShellFolder* folder, DWORD enumFlags);
// The item's name in the given form; a class-id path ("::{...}") is asked again in the normal form.
String ItemDisplayName(IShellFolder* folder, LPCITEMIDLIST id, DWORD nameFlags);
// The text of a STRRET record for the item id; a wide string the shell allocated is freed here.
String StrRetToText(LPCITEMIDLIST id, STRRET& record);
// The item's index in the system image list (small or large, closed or open).
int ShellIconIndex(LPCITEMIDLIST fullIdList, bool large, bool open);
// Whether files of this extension (".txt"; empty for none) show icons of their own rather than their
// type's: programs, icons, links (the type's icon is "%1", or an icon handler answers per file).
bool TypeHasIconPerFile(const String& extension);
// Whether a folder of the file system may show an icon of its own rather than the shell's plain
// folder icon, or name its files itself: its "desktop.ini" may say so, a name ending in
// ".{class id}" makes it a junction, and an item without a path is not the file system's to answer
// for.
bool FolderMayBeCustomized(const String& folderPath);
// The system's image list of small or large icons, which the views share and never destroy.
HIMAGELIST SystemImageList(bool large);
// Sub-interfaces of a child item, each by a chain of requests; may be none.
ComPtr<IShellFolder> BindChildFolder(IShellFolder* parent, LPCITEMIDLIST id, HWND window);
ComPtr<IShellDetails> BindDetailsInterface(IShellFolder* folder, LPCITEMIDLIST id, HWND window);
ComPtr<IShellFolder2> BindFolder2Interface(IShellFolder* folder, LPCITEMIDLIST id, HWND window);

// The file-system facts of a find record: -1 and -1.0 for a folder's size and date.
std::int64_t FindDataSize(const WIN32_FIND_DATAW& record);
TDateTime FindDataModified(const WIN32_FIND_DATAW& record);
TDateTime FindDataWriteTime(const WIN32_FIND_DATAW& record);
// The record's column text: 1 size, 2 extension, 3 modified (the user's locale formats, not the
// process-wide ones another component may have changed; empty for a folder), 4 attributes.
String FindDataDetail(const WIN32_FIND_DATAW& record, int column);
// The user's locale time separator.
String LocaleTimeSeparator();
