#include "apptools/SPTools.h"

#include "rtl/Conversions.h"
#include "rtl/FileNames.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"
#include "toolkit/objects/Owned.h"

#include <shellapi.h>

#include <cstdint>

namespace {

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
constexpr wchar_t kShellFoldersKey[] = L"Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr DWORD kForceOnFeedback = 0x20;  // STARTF_FORCEONFEEDBACK

String FolderPart(const String& path)
{
    return ExtractFilePath(path);
}

bool StartProcess(const wchar_t* applicationName, String commandLine, const wchar_t* currentFolder,
                  const STARTUPINFOW& startup, PROCESS_INFORMATION& process)
{
    commandLine.push_back(L'\0');  // CreateProcessW may write into its command line
    STARTUPINFOW startupCopy = startup;
    return ::CreateProcessW(applicationName, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            currentFolder, &startupCopy, &process) != FALSE;
}

// A URL goes into a command line inside double quotes; a quote of its own would end that argument
// and let the rest of the URL pass as further arguments to the browser.
String QuoteSafeUrl(const String& url)
{
    return StringReplaceAll(url, L"\"", L"%22");
}

bool IsUncPath(const String& path)
{
    return path.starts_with(L"\\\\");
}

// "\\server\share" of "\\server\share\folder\", without a backslash at its end.
String UncShareRoot(const String& uncFolder)
{
    const size_t server = uncFolder.find(L'\\', 2);
    const size_t share = server == String::npos ? String::npos : uncFolder.find(L'\\', server + 1);
    return share == String::npos ? uncFolder : uncFolder.substr(0, share);
}

}  // namespace

int StrToIntDefault(const String& text, int defaultValue)
{
    return StrToIntDef(text, defaultValue);
}

String IntToStrPadded(int number, int width, wchar_t fill)
{
    String text = IntToStr(number);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), fill);
    return text;
}

String BinToHexStr(const void* bytes, int count)
{
    String text;
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < count; ++i) {
        text.push_back(kHexDigits[data[i] >> 4]);
        text.push_back(kHexDigits[data[i] & 15]);
    }
    return text;
}

String FormatNumberedArgs(const String& text, const std::vector<String>& arguments)
{
    String result;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'%' || i + 1 == text.size()) {
            result.push_back(c);
            continue;
        }
        const wchar_t next = text[++i];
        if (next == L'%') {
            result.push_back(L'%');
        } else if (next >= L'1' && next <= L'9') {
            const size_t index = static_cast<size_t>(next - L'1');
            if (index < arguments.size())
                result += arguments[index];
        } else {
            result.push_back(c);
            result.push_back(next);
        }
    }
    return result;
}

void SplitText(const String& text, const String& separator, TStrings* list)
{
    SplitTextQuoted(text, separator, String(), list);
}

void SplitTextQuoted(const String& text, const String& separator, const String& quote, TStrings* list)
{
    if (text.empty() || !list)
        return;
    list->BeginUpdate();
    String item;
    size_t i = 0;
    while (i < text.size()) {
        if (!separator.empty() && text.compare(i, separator.size(), separator) == 0) {
            list->Add(item);
            item.clear();
            i += separator.size();
        } else if (!quote.empty() && text.compare(i, quote.size(), quote) == 0) {
            i += quote.size();
            while (i < text.size()) {
                if (text.compare(i, quote.size(), quote) == 0) {
                    i += quote.size();
                    if (text.compare(i, quote.size(), quote) != 0)
                        break;  // the closing quote
                    item += quote;  // a doubled quote stands for one
                    i += quote.size();
                } else {
                    item.push_back(text[i++]);
                }
            }
        } else {
            item.push_back(text[i++]);
        }
    }
    list->Add(item);
    list->EndUpdate();
}

String AppendUrlParam(const String& url, const String& part)
{
    if (url.empty())
        return part;
    if (url.find(L'?') == String::npos)
        return url + L"?" + part;
    if (url.back() == L'&' || url.back() == L'?')
        return url + part;
    return url + L"&" + part;
}

unsigned VersionToPackedInt(const String& versionText, TVersionPacking packing)
{
    TStringList words;
    SplitText(versionText, L" ", &words);
    if (words.Count() == 0)
        return 0;
    TStringList parts;
    SplitText(words.Strings(0), L".", &parts);
    if (parts.Count() != 4)
        return 0;
    const unsigned bits = packing == TVersionPacking::Nibbles ? 4 : 8;
    const unsigned mask = (1u << bits) - 1;
    unsigned packed = 0;
    for (int i = 0; i < 4; ++i)
        packed = (packed << bits) | (static_cast<unsigned>(StrToIntDefault(parts.Strings(i), 0)) & mask);
    return packed;
}

String GetExeFileName()
{
    wchar_t name[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, name, MAX_PATH);
    return String(name, length);
}

String GetExeDirectory()
{
    return GetLongFileName(FolderPart(GetExeFileName()));
}

String GetLongFileName(const String& path)
{
    wchar_t longName[MAX_PATH + 1] = {};
    const DWORD length = ::GetLongPathNameW(path.c_str(), longName, MAX_PATH);
    if (length == 0 || length > MAX_PATH)
        return path;
    return String(longName, length);
}

String SlashesToBackslashes(const String& path)
{
    String result = path;
    for (auto& c : result)
        if (c == L'/')
            c = L'\\';
    return result;
}

String IncludeTrailingBackslashEx(const String& path)
{
    String result = SlashesToBackslashes(path);
    if (!result.empty() && result.back() != L'\\')
        result.push_back(L'\\');
    return result;
}

String CombinePaths(const String& baseFolder, const String& path)
{
    const String p = SlashesToBackslashes(path);
    if (path.find(L':') != String::npos || IsUncPath(p))
        return p;
    const bool uncBase = IsUncPath(baseFolder);
    if (uncBase || baseFolder.find(L':') == 1) {
        const String b = IncludeTrailingBackslashEx(baseFolder);
        // A path from the root stays on the base's drive or share.
        if (p.size() > 1 && p.front() == L'\\')
            return (uncBase ? UncShareRoot(b) : b.substr(0, 2)) + p;
        return b + p;
    }
    return path;
}

String ExpandRelativeToFile(const String& file, const String& path)
{
    return CombinePaths(FolderPart(file), path);
}

String ExtractFileTitle(const String& path)
{
    const String name = ExtractFileName(path);
    const size_t dot = name.rfind(L'.');
    return dot == String::npos ? name : name.substr(0, dot);
}

void ListFiles(const String& mask, TStrings* list, bool withFolder)
{
    if (!list)
        return;
    WIN32_FIND_DATAW found{};
    TOwnedFindHandle search(::FindFirstFileW(mask.c_str(), &found));
    if (!search)
        return;
    const String folder = FolderPart(mask);
    do {
        const String name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        list->Add(withFolder ? folder + name : name);
    } while (::FindNextFileW(search.Get(), &found));
}

void SaveTextToFile(const String& text, const String& fileName)
{
    TOwnedFileHandle file(::CreateFileW(fileName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    DWORD written = 0;
    ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void GetDroppedFiles(HDROP drop, TStrings* list)
{
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count && list; ++i) {
        wchar_t name[1025] = {};
        const UINT length = ::DragQueryFileW(drop, i, name, 1025);
        list->Add(String(name, length));
    }
    ::DragFinish(drop);
}

String ReadRegistryString(HKEY root, const String& keyPath, const String& valueName, const String& defaultValue)
{
    TOwnedKey key;
    // Read access only: a standard user may read machine keys but is refused write access to them.
    if (::RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return defaultValue;
    String value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                           &size) != ERROR_SUCCESS)
        return defaultValue;
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    return value;
}

String GetUserShellFolder(const String& folderName)
{
    const String folder = ReadRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, folderName, String());
    return folder.empty() ? GetCommonShellFolder(folderName) : folder;
}

String GetCommonShellFolder(const String& folderName)
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, kShellFoldersKey, folderName, String());
}

bool RunProgram(const String& file, const String& parameters, bool hiddenAndWait, DWORD timeout)
{
    return RunProgramEx(file, parameters, hiddenAndWait, timeout, hiddenAndWait);
}

bool RunProgramEx(const String& file, const String& parameters, bool hide, DWORD timeout, bool wait)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (hide) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }
    PROCESS_INFORMATION process{};
    bool started;
    if (!file.empty()) {
        const String full = ExpandRelativeToFile(GetExeFileName(), file);
        const String folder = FolderPart(full);
        started = StartProcess(full.c_str(), L"\"" + full + L"\" " + parameters,
                               folder.empty() ? nullptr : folder.c_str(), startup, process);
    } else {
        started = StartProcess(nullptr, parameters, nullptr, startup, process);
    }
    if (!started)
        return false;
    TOwnedHandle processHandle(process.hProcess);
    TOwnedHandle threadHandle(process.hThread);
    if (wait)
        ::WaitForSingleObjectEx(processHandle.Get(), timeout, TRUE);
    return true;
}

bool OpenUrlInBrowser(HWND owner, const String& url)
{
    String command = ReadRegistryString(HKEY_CLASSES_ROOT, L"HTTP\\shell\\open\\command", String(), String());
    if (command.empty()) {
        // ShellExecute answers a number above 32 when it started something, an error code otherwise.
        const auto started =
            reinterpret_cast<INT_PTR>(::ShellExecuteW(owner, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return started > 32;
    }
    const String safeUrl = QuoteSafeUrl(url);
    if (command.find(L"%1") != String::npos)
        command = StringReplaceAll(command, L"%1", safeUrl, true);
    else
        command += L"  \"" + safeUrl + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = kForceOnFeedback;
    PROCESS_INFORMATION process{};
    if (!StartProcess(nullptr, command, nullptr, startup, process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

void SetWindowTopMost(HWND window, bool on)
{
    ::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
}

bool ForceForegroundWindow(HWND window)
{
    if (::IsIconic(window))
        ::ShowWindow(window, SW_RESTORE);
    ::ShowWindow(window, SW_SHOW);
    if (::GetForegroundWindow() == window)
        return true;

    // Windows refuses SetForegroundWindow to a process that is not in the foreground: joining the
    // foreground thread's input queue, then lifting the lock time-out, are the two ways past that.
    const DWORD foregroundThread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
    const DWORD windowThread = ::GetWindowThreadProcessId(window, nullptr);
    const bool attached = foregroundThread != windowThread &&
                          ::AttachThreadInput(windowThread, foregroundThread, TRUE);
    ::BringWindowToTop(window);
    ::SetForegroundWindow(window);
    if (attached)
        ::AttachThreadInput(windowThread, foregroundThread, FALSE);

    if (::GetForegroundWindow() != window) {
        DWORD savedTimeout = 0;
        ::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0);
        ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
        ::BringWindowToTop(window);
        ::SetForegroundWindow(window);
        ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(savedTimeout)), SPIF_SENDCHANGE);
    }
    return ::GetForegroundWindow() == window;
}

bool IsFirstInstance(const String& mutexName)
{
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, mutexName.c_str());
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    // A mutex made by another user's instance can refuse us access: it still exists, so we are
    // not the first.
    if (!mutex && error == ERROR_ACCESS_DENIED)
        return false;
    return true;  // the handle stays open for the life of the process: it is the instance's mark
}

bool HasFileAccess(DWORD accessMask, const String& path)
{
    constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                            DACL_SECURITY_INFORMATION;
    const DWORD callerError = ::GetLastError();
    DWORD needed = 0;
    ::GetFileSecurityW(path.c_str(), kParts, nullptr, 0, &needed);
    ::SetLastError(callerError);
    if (needed == 0)
        return false;
    std::vector<BYTE> descriptor(needed + 4096, 0);
    if (!::GetFileSecurityW(path.c_str(), kParts, descriptor.data(), static_cast<DWORD>(descriptor.size()), &needed))
        return false;
    if (!::ImpersonateSelf(SecurityImpersonation))
        return false;
    bool granted = false;
    TOwnedHandle token;
    if (::OpenThreadToken(::GetCurrentThread(), TOKEN_IMPERSONATE | TOKEN_QUERY | TOKEN_DUPLICATE, FALSE,
                          token.Put())) {
        GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
        DWORD mask = accessMask;
        ::MapGenericMask(&mask, &mapping);
        PRIVILEGE_SET privileges{};
        DWORD privilegesLength = sizeof(privileges);
        DWORD grantedAccess = 0;
        BOOL status = FALSE;
        if (::AccessCheck(descriptor.data(), token.Get(), mask, &mapping, &privileges, &privilegesLength,
                          &grantedAccess, &status))
            granted = status != FALSE;
    }
    ::RevertToSelf();
    return granted;
}

SIZE FitSizeKeepAspect(SIZE source, SIZE box)
{
    if (box.cx == 0 || box.cy == 0)
        return box;
    if (source.cx == 0 || source.cy == 0)
        return source;
    const std::int64_t sw = source.cx, sh = source.cy, bw = box.cx, bh = box.cy;
    if (sh * bw < sw * bh)
        return SIZE{box.cx, static_cast<LONG>(bw * sh / sw)};
    return SIZE{static_cast<LONG>(bh * sw / sh), box.cy};
}

RECT FitRectCentered(const RECT& source, const RECT& box)
{
    const SIZE boxSize{box.right - box.left, box.bottom - box.top};
    const SIZE fitted = FitSizeKeepAspect(SIZE{source.right - source.left, source.bottom - source.top}, boxSize);
    const LONG left = box.left + (boxSize.cx - fitted.cx) / 2;
    const LONG top = box.top + (boxSize.cy - fitted.cy) / 2;
    return RECT{left, top, left + fitted.cx, top + fitted.cy};
}

HRESULT CreateComObjectFromDll(const String& dllPath, REFCLSID classId, IUnknown* outer, REFIID interfaceId,
                               void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    TOwnedModule library(::LoadLibraryW(dllPath.c_str()));
    if (!library)
        return E_FAIL;
    using TGetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    const auto getClassObject =
        reinterpret_cast<TGetClassObject>(reinterpret_cast<void*>(::GetProcAddress(library.Get(), "DllGetClassObject")));
    if (!getClassObject)
        return E_FAIL;
    IClassFactory* factory = nullptr;
    // A failed call that still hands out a factory is taken at its factory, as callers expect.
    getClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (!factory)
        return E_FAIL;
    const HRESULT created = factory->CreateInstance(outer, interfaceId, object);
    factory->Release();
    if (FAILED(created))
        return created;
    library.Release();  // the object's code lives in the DLL: it stays loaded for the process
    return S_OK;
}

void ShowStartFailure(const String& caption, const String& text)
{
    const std::string line = StringToUtf8(caption + L": " + text) + "\n";
    HANDLE output = ::GetStdHandle(STD_ERROR_HANDLE);
    HANDLE console = INVALID_HANDLE_VALUE;
    if ((output == nullptr || output == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        console = ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        output = console;
    }
    if (output != nullptr && output != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    if (console != INVALID_HANDLE_VALUE)
        ::CloseHandle(console);
    ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}
