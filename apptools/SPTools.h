#pragma once
// The maker's free-standing routines: text, paths, registry and shell folders, processes and
// windows, the single-instance mutex, access checks, and COM objects from a DLL without the
// registry. Both programs build this unit in; none of the routines keeps state or throws unless
// its comment says so.
#include "rtl/String.h"
#include "rtl/StringRoutines.h"  // StartsWithText

#include <windows.h>

#include <vector>

class TStrings;

// Strings and numbers.
int StrToIntDefault(const String& text, int defaultValue);  // decimal, or hex after "$"
String IntToStrPadded(int number, int width, wchar_t fill);
String BinToHexStr(const void* bytes, int count);
// Replaces %1..%9 with the arguments; "%%" gives "%"; see the unit's tests for the corner cases.
String FormatNumberedArgs(const String& text, const std::vector<String>& arguments);
void SplitText(const String& text, const String& separator, TStrings* list);
void SplitTextQuoted(const String& text, const String& separator, const String& quote, TStrings* list);
String AppendUrlParam(const String& url, const String& part);

// A four-part dotted version in one integer. Chatvault packs each part into 4 bits (its update
// request sends that form); Clipferry packs each into 8 bits.
enum class TVersionPacking { Nibbles, Bytes };
unsigned VersionToPackedInt(const String& versionText, TVersionPacking packing);

// Paths and files.
String GetExeFileName();
String GetExeDirectory();  // ends with "\"
String GetLongFileName(const String& path);
String SlashesToBackslashes(const String& path);
String IncludeTrailingBackslashEx(const String& path);
String CombinePaths(const String& baseFolder, const String& path);
String ExpandRelativeToFile(const String& file, const String& path);
String ExtractFileTitle(const String& path);
void ListFiles(const String& mask, TStrings* list, bool withFolder);
void SaveTextToFile(const String& text, const String& fileName);  // skipped when it cannot be created
void GetDroppedFiles(HDROP drop, TStrings* list);

// Members only the uploader uses (SPToolsUploader.cpp).
String GetTempDirectory();        // ends with "\"
String GetExeDirectoryNoSlash();
// A name that no file or folder has yet: folder + prefix + up to five upper-case hex digits + "."
// + extension. The file is not created. Raises Exception when no free name turns up.
String MakeTempFileName(const String& folder, const String& prefix, const String& extension);
// Replaces every "{1}", "{2}", ... by the argument of that number, the numbers in turn.
String FormatBracedArgs(const String& text, const std::vector<String>& arguments);

// Registry and shell folders.
String ReadRegistryString(HKEY root, const String& keyPath, const String& valueName, const String& defaultValue);
String GetUserShellFolder(const String& folderName);
String GetCommonShellFolder(const String& folderName);

// Processes and windows.
bool RunProgram(const String& file, const String& parameters, bool hiddenAndWait, DWORD timeout);
bool RunProgramEx(const String& file, const String& parameters, bool hide, DWORD timeout, bool wait);
bool OpenUrlInBrowser(HWND owner, const String& url);
// Why a program ends before (or without) its windows: a system message box in front of everything,
// and the same line on the standard error or the console the program was started from.
void ShowStartFailure(const String& caption, const String& text);
void SetWindowTopMost(HWND window, bool on);
bool ForceForegroundWindow(HWND window);
bool IsFirstInstance(const String& mutexName);
bool HasFileAccess(DWORD accessMask, const String& path);
SIZE FitSizeKeepAspect(SIZE source, SIZE box);
RECT FitRectCentered(const RECT& source, const RECT& box);
// Creates a COM object through the DLL's own class factory, without registration. On success the
// DLL stays loaded for the rest of the process.
HRESULT CreateComObjectFromDll(const String& dllPath, REFCLSID classId, IUnknown* outer, REFIID interfaceId,
                               void** object);
