#include "apptools/SPTools.h"

#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sddl.h>
#include <thread>
#include <uuids.h>

namespace {

String Joined(const TStrings& list)
{
    String text;
    for (int i = 0; i < list.Count(); ++i)
        text += L"[" + list.Strings(i) + L"]";
    return text;
}

struct TTempFolder {
    TTempFolder()
    {
        wchar_t base[MAX_PATH];
        ::GetTempPathW(MAX_PATH, base);
        path = std::filesystem::path(base) / (L"sptools-" + std::to_wstring(::GetCurrentProcessId()));
        std::filesystem::create_directories(path);
    }
    ~TTempFolder() { std::filesystem::remove_all(path); }
    String Name() const { return path.wstring(); }
    std::filesystem::path path;
};

}  // namespace

TEST(FormatNumberedArgs, Placeholders)
{
    struct Case {
        const wchar_t* text;
        std::vector<String> arguments;
        const wchar_t* expected;
    } cases[] = {
        {L"%1 and %2", {L"one"}, L"one and "},         // missing arguments are dropped
        {L"100%", {}, L"100%"},                           // a trailing % stays
        {L"50%% off", {}, L"50% off"},                    // %% is one %
        {L"%a%b", {}, L"%a%b"},                           // % and a letter are copied once
        {L"%0", {L"x"}, L"%0"},                           // %0 is no placeholder
        {L"%12", {L"first", L"second"}, L"first2"},      // one digit only
        {L"%2-%1", {L"a", L"b"}, L"b-a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, FormatNumberedArgs(c.text, c.arguments)) << c.text;
}

TEST(SplitTextQuoted, KeepsEmptyItemsAndQuotedSeparators)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* quote;
        const wchar_t* expected;
    } cases[] = {
        {L"a,,b,", L"", L"[a][][b][]"},
        {L"a,\"b,c\",d", L"\"", L"[a][b,c][d]"},
        {L"\"say \"\"hi\"\"\",x", L"\"", L"[say \"hi\"][x]"},
        {L"a,\"open,rest", L"\"", L"[a][open,rest]"},  // an unterminated quote takes the rest
        {L"single", L"", L"[single]"},
    };
    for (const auto& c : cases) {
        TStringList list;
        SplitTextQuoted(c.text, L",", c.quote, &list);
        EXPECT_EQ(c.expected, Joined(list)) << c.text;
    }
    TStringList untouched;
    SplitText(L"", L",", &untouched);
    EXPECT_EQ(0, untouched.Count());
    SplitText(L"a,b", L",", nullptr);  // no list: nothing happens
}

TEST(VersionToPackedInt, PacksPerProgram)
{
    EXPECT_EQ(0x3201u, VersionToPackedInt(L"3.2.0.1 beta", TVersionPacking::Nibbles));
    EXPECT_EQ(0x03020001u, VersionToPackedInt(L"3.2.0.1 beta", TVersionPacking::Bytes));
    EXPECT_EQ(0x1111u, VersionToPackedInt(L"17.1.1.1", TVersionPacking::Nibbles));
    EXPECT_EQ(0x11010101u, VersionToPackedInt(L"17.1.1.1", TVersionPacking::Bytes));
    EXPECT_EQ(0u, VersionToPackedInt(L"3.2.1", TVersionPacking::Nibbles));
    EXPECT_EQ(0u, VersionToPackedInt(L"", TVersionPacking::Bytes));
    EXPECT_EQ(0x3001u, VersionToPackedInt(L"3.x.0.1", TVersionPacking::Nibbles));  // a bad part is 0
}

TEST(SPToolsText, SmallRoutines)
{
    EXPECT_EQ(L"07", IntToStrPadded(7, 2, L'0'));
    EXPECT_EQ(L"123", IntToStrPadded(123, 2, L'0'));
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(L"00AB7F", BinToHexStr(bytes, 3));
    EXPECT_EQ(L"", BinToHexStr(bytes, 0));
    EXPECT_TRUE(StartsWithText(L"Hello", L"hEL"));
    EXPECT_TRUE(StartsWithText(L"Hello", L""));
    EXPECT_FALSE(StartsWithText(L"He", L"Hello"));
    EXPECT_EQ(26, StrToIntDefault(L"$1A", 5));
    EXPECT_EQ(5, StrToIntDefault(L"", 5));
    EXPECT_EQ(5, StrToIntDefault(L"12x", 5));
}

TEST(AppendUrlParam, Joins)
{
    EXPECT_EQ(L"a=1", AppendUrlParam(L"", L"a=1"));
    EXPECT_EQ(L"http://h/p?a=1", AppendUrlParam(L"http://h/p", L"a=1"));
    EXPECT_EQ(L"http://h/p?&a=1", AppendUrlParam(L"http://h/p", L"&a=1"));
    EXPECT_EQ(L"http://h/p?x=1&a=1", AppendUrlParam(L"http://h/p?x=1", L"a=1"));
    EXPECT_EQ(L"http://h/p?x=1&a=1", AppendUrlParam(L"http://h/p?x=1&", L"a=1"));
    EXPECT_EQ(L"http://h/p?a=1", AppendUrlParam(L"http://h/p?", L"a=1"));
}

TEST(Paths, CombineAndTitle)
{
    EXPECT_EQ(L"C:\\skins\\x.skn", CombinePaths(L"C:\\Program\\App", L"\\skins/x.skn"));  // drive kept only
    EXPECT_EQ(L"C:\\Program\\App\\skins\\x.skn", CombinePaths(L"C:\\Program\\App", L"skins/x.skn"));
    EXPECT_EQ(L"D:\\a\\b", CombinePaths(L"C:\\x", L"D:/a/b"));
    EXPECT_EQ(L"rel/path", CombinePaths(L"folder", L"rel/path"));  // no drive, no UNC: untouched
    EXPECT_EQ(L"C:\\App\\Clipferry.exe", ExpandRelativeToFile(L"C:\\App\\Chatvault.exe", L"Clipferry.exe"));
    EXPECT_EQ(L"Blue", ExtractFileTitle(L"C:\\App\\skins\\Blue.skn"));
    EXPECT_EQ(L"Ocean.nsf", ExtractFileTitle(L"C:\\App\\skins\\Ocean.nsf.skn"));
    EXPECT_EQ(L"README", ExtractFileTitle(L"C:\\README"));
    EXPECT_EQ(L"", IncludeTrailingBackslashEx(L""));
    EXPECT_EQ(L"a\\b\\", IncludeTrailingBackslashEx(L"a/b"));
}

// A program started from a network share finds its files on the share, never in the current folder.
TEST(Paths, AUncBaseKeepsRelativePathsOnItsShare)
{
    struct Case {
        const wchar_t* base;
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"\\\\server\\share\\App", L"Clipferry.exe", L"\\\\server\\share\\App\\Clipferry.exe"},
        {L"\\\\server\\share\\App\\", L"skins/x.skn", L"\\\\server\\share\\App\\skins\\x.skn"},
        {L"\\\\server\\share\\App", L"/x/y", L"\\\\server\\share\\x\\y"},  // from the root of the share
        {L"\\\\?\\C:\\App", L"\\x", L"\\\\?\\C:\\x"},
        {L"\\\\server\\share\\App", L"D:/a", L"D:\\a"},
        {L"C:\\App", L"//other/share/a", L"\\\\other\\share\\a"},  // a UNC path stands on its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CombinePaths(c.base, c.path)) << c.base << L" + " << c.path;
    EXPECT_EQ(L"\\\\server\\share\\App\\Clipferry.exe",
              ExpandRelativeToFile(L"\\\\server\\share\\App\\Chatvault.exe", L"Clipferry.exe"));
}

TEST(Paths, ProgramFolder)
{
    const String exe = GetExeFileName();
    EXPECT_TRUE(exe.ends_with(L"apptools_tests.exe")) << exe;
    const String folder = GetExeDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(L'\\', folder.back());
    EXPECT_EQ(L"Z:\\no\\such\\file.txt", GetLongFileName(L"Z:\\no\\such\\file.txt"));
}

TEST(Files, ListSaveAndAccess)
{
    TTempFolder temp;
    SaveTextToFile(L"one", temp.Name() + L"\\b.skn");
    SaveTextToFile(L"two", temp.Name() + L"\\a.skn");
    SaveTextToFile(L"three", temp.Name() + L"\\c.lan");
    SaveTextToFile(L"lost", temp.Name() + L"\\missing\\d.skn");  // cannot be created: skipped quietly

    TStringList bare;
    ListFiles(temp.Name() + L"\\*.skn", &bare, false);
    bare.Sort();
    EXPECT_EQ(L"[a.skn][b.skn]", Joined(bare));
    TStringList full;
    ListFiles(temp.Name() + L"\\*.lan", &full, true);
    ASSERT_EQ(1, full.Count());
    EXPECT_EQ(temp.Name() + L"\\c.lan", full.Strings(0));
    EXPECT_EQ(5u, std::filesystem::file_size(temp.path / L"c.lan"));  // "three", one byte a character

    EXPECT_TRUE(HasFileAccess(GENERIC_READ, temp.Name() + L"\\a.skn"));
    EXPECT_FALSE(HasFileAccess(GENERIC_READ, temp.Name() + L"\\nothing.skn"));
}

TEST(Registry, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(L"dflt", ReadRegistryString(HKEY_CURRENT_USER, L"Software\\NoSuchVendor\\NoSuchKey", L"x", L"dflt"));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\ChatvaultTests\\SPTools", 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const wchar_t value[] = L"stored";
    ::RegSetValueExW(key, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value));
    const DWORD number = 5;
    ::RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    ::RegCloseKey(key);
    EXPECT_EQ(L"stored", ReadRegistryString(HKEY_CURRENT_USER, L"Software\\ChatvaultTests\\SPTools", L"Text", L"d"));
    EXPECT_EQ(L"d", ReadRegistryString(HKEY_CURRENT_USER, L"Software\\ChatvaultTests\\SPTools", L"Number", L"d"));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ChatvaultTests");
}

// As a standard user sees the machine's keys: readable, never writable.
TEST(Registry, AKeyOnlyReadableIsRead)
{
    const wchar_t path[] = L"Software\\ChatvaultTests\\ReadOnly";
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                               nullptr));
    const wchar_t value[] = L"C:\\ProgramData";
    ::RegSetValueExW(key, L"Common AppData", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof(value));
    const auto setAccess = [key](const wchar_t* sddl) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
        EXPECT_EQ(ERROR_SUCCESS, ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor));
        ::LocalFree(descriptor);
    };
    setAccess(L"D:P(A;;KR;;;WD)");  // everyone may read, nobody may write
    HKEY writable = nullptr;
    const LONG writeOpen = ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &writable);
    if (writeOpen == ERROR_SUCCESS)
        ::RegCloseKey(writable);
    EXPECT_EQ(ERROR_ACCESS_DENIED, writeOpen) << "the registry does not enforce key security here";
    EXPECT_EQ(L"C:\\ProgramData", ReadRegistryString(HKEY_CURRENT_USER, path, L"Common AppData", L"d"));
    setAccess(L"D:P(A;;KA;;;WD)");
    ::RegCloseKey(key);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ChatvaultTests");
}

TEST(Processes, RunProgramStartsOrFails)
{
    EXPECT_TRUE(RunProgramEx(L"C:\\windows\\system32\\cmd.exe", L"/c exit 0", true, 10000, true));
    EXPECT_FALSE(RunProgramEx(L"C:\\no\\such\\program.exe", L"", true, 1000, true));
}

TEST(Instances, OnlyTheFirstCallOwnsTheName)
{
    const String name = L"ChatvaultTests-Instance-" + std::to_wstring(::GetCurrentProcessId());
    EXPECT_TRUE(IsFirstInstance(name));
    EXPECT_FALSE(IsFirstInstance(name));
}

TEST(Geometry, FitKeepsTheAspect)
{
    struct Case {
        SIZE source, box, expected;
    } cases[] = {
        {{640, 480}, {320, 320}, {320, 240}},
        {{480, 640}, {320, 320}, {240, 320}},
        {{100, 100}, {0, 50}, {0, 50}},      // a zero in the box gives the box
        {{0, 100}, {50, 50}, {0, 100}},      // a zero in the source gives the source
        {{3, 1}, {10, 10}, {10, 3}},
    };
    for (const auto& c : cases) {
        const SIZE fitted = FitSizeKeepAspect(c.source, c.box);
        EXPECT_EQ(c.expected.cx, fitted.cx);
        EXPECT_EQ(c.expected.cy, fitted.cy);
    }
    const RECT placed = FitRectCentered(RECT{0, 0, 640, 480}, RECT{10, 10, 331, 331});
    EXPECT_EQ(10, placed.left);
    EXPECT_EQ(50, placed.top);  // (321 - 240) / 2 = 40, truncated
    EXPECT_EQ(331, placed.right);
    EXPECT_EQ(290, placed.bottom);
}

TEST(ComFromDll, FailsCleanlyAndCreatesFromARealDll)
{
    IUnknown* object = nullptr;
    EXPECT_EQ(E_FAIL, CreateComObjectFromDll(L"no-such-library.dll", CLSID_FilterGraph, nullptr, IID_IUnknown,
                                             reinterpret_cast<void**>(&object)));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(E_FAIL, CreateComObjectFromDll(L"kernel32.dll", CLSID_FilterGraph, nullptr, IID_IUnknown,
                                             reinterpret_cast<void**>(&object)));
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_EQ(S_OK, CreateComObjectFromDll(L"quartz.dll", CLSID_FilterGraph, nullptr, IID_IUnknown,
                                           reinterpret_cast<void**>(&object)));
    ASSERT_NE(nullptr, object);
    object->Release();
    ::CoUninitialize();
}

// The test prefix's default browser is the stub that logs its command line (testing/StubBrowser.cpp).
TEST(Browser, OpensTheUrlWithTheRegisteredCommandAndKeepsItOneArgument)
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::filesystem::path log = std::filesystem::path(folder) / L"stub-browser.log";
    std::filesystem::remove(log);

    ASSERT_TRUE(OpenUrlInBrowser(nullptr, L"http://example.test/watch?v=1&q=\"a b\" --evil"));
    std::string logged;
    for (int i = 0; i < 600 && logged.empty(); ++i) {  // half a minute at most, for a busy machine
        ::Sleep(50);  // the stub runs as its own process
        if (std::filesystem::exists(log)) {
            FILE* file = _wfopen(log.c_str(), L"rb");
            char buffer[1024] = {};
            logged.assign(buffer, fread(buffer, 1, sizeof(buffer) - 1, file));
            fclose(file);
        }
    }
    ASSERT_FALSE(logged.empty()) << "the stub browser was not started";
    // A quote in the URL would have closed the argument and passed "--evil" to the browser.
    EXPECT_NE(std::string::npos, logged.find("\"http://example.test/watch?v=1&q=%22a b%22 --evil\"")) << logged;
}

// Without a registered browser command the shell opens the address; when it cannot, the caller hears so.
TEST(Browser, AnAddressTheShellCannotOpenIsAFailure)
{
    const wchar_t commandKey[] = L"Software\\Classes\\http\\shell\\open\\command";
    const String registered = ReadRegistryString(HKEY_LOCAL_MACHINE, commandKey, String(), String());
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, commandKey, nullptr, REG_SZ, L"", sizeof(wchar_t)));

    std::atomic<int> opened{-1};
    std::thread caller([&opened] { opened = OpenUrlInBrowser(nullptr, L"cvnosuchscheme:nothing") ? 1 : 0; });
    // The shell may tell the user in a box of its own; it is closed as the user would.
    // Half a minute at most: a shell that never answers is stuck, however busy the machine.
    for (int i = 0; i < 1200 && opened < 0; ++i) {
        for (HWND box = ::FindWindowW(L"#32770", nullptr); box; box = ::FindWindowExW(nullptr, box, L"#32770", nullptr)) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(box, &process);
            if (process == ::GetCurrentProcessId())
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        ::Sleep(25);  // the poll's pace, inside the half minute
    }
    caller.join();
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, commandKey, nullptr, REG_SZ, registered.c_str(),
                      static_cast<DWORD>((registered.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(0, opened.load());
}

TEST(UploaderTools, TempAndProgramFolders)
{
    const String temp = GetTempDirectory();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(L'\\', temp.back());
    EXPECT_EQ(GetExeDirectory(), GetExeDirectoryNoSlash() + L"\\");
}

TEST(UploaderTools, MakeTempFileNameGivesAFreeName)
{
    TTempFolder folder;
    const String base = folder.Name() + L"\\";
    for (int i = 0; i < 50; ++i) {
        const String path = MakeTempFileName(folder.Name(), L"tmp", L"jpg");
        ASSERT_EQ(0u, path.find(base + L"tmp")) << path;
        const String digits = path.substr(base.size() + 3, path.size() - base.size() - 7);
        EXPECT_TRUE(path.ends_with(L".jpg")) << path;
        EXPECT_GE(digits.size(), 1u) << path;
        EXPECT_LE(digits.size(), 5u) << path;
        EXPECT_EQ(String::npos, digits.find_first_not_of(L"0123456789ABCDEF")) << path;
        EXPECT_FALSE(digits.size() > 1 && digits[0] == L'0') << path;  // no leading zeros
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path.c_str()));
        SaveTextToFile(L"x", path);  // taken: the next name must differ
    }
}

TEST(UploaderTools, FormatBracedArgs)
{
    EXPECT_EQ(L"a-b {3}", FormatBracedArgs(L"{1}-{2} {3}", {L"a", L"b"}));
    EXPECT_EQ(L"xx", FormatBracedArgs(L"{1}{1}", {L"x"}));
    EXPECT_EQ(L"second", FormatBracedArgs(L"{1}", {L"{2}", L"second"}));  // a later number is replaced in turn
    EXPECT_EQ(L"{1}", FormatBracedArgs(L"{1}", {}));
}
