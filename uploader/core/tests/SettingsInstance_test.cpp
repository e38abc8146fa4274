#include "uploader/core/SettingsInstance.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The identity of the file that a name stands for now: a file rewritten in place keeps it, one
// replaced by another does not.
std::uint64_t FileIdentity(const fs::path& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = file != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file, &information);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    return known ? (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow : 0;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// The start counter is written at every launch: a write cut short (a crash, a full disk) or a
// second instance reading meanwhile must never meet a truncated file. Every write puts a whole new
// file in the old one's place.
TEST(SettingsInstance, SettingsFilesAreReplacedWholeNeverRewrittenInPlace)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const fs::path root = fs::path(temp) / (L"settings-" + std::to_wstring(::GetCurrentProcessId()));
    fs::create_directories(root / L"program");
    TKitSettingsLocations locations = SystemSettingsLocations();
    locations.ProgramFolder = (root / L"program").wstring() + L"\\";
    locations.ExeFileName = L"C:\\test\\Clipferry.exe";
    locations.UserAppData = (root / L"appdata").wstring();
    locations.CommonAppData = (root / L"common").wstring();
    locations.CanWriteFolder = [](const String&) { return false; };
    {
        TKitSettings first(L"cfy.dat", locations);
        const fs::path settings = fs::path(first.UserFileName());
        const fs::path flags = fs::path(first.UserFolder()) / L"UserFlag.ini";
        ASSERT_TRUE(fs::exists(settings));
        ASSERT_TRUE(fs::exists(flags));
        const std::uint64_t settingsBefore = FileIdentity(settings);
        const std::uint64_t flagsBefore = FileIdentity(flags);

        first.WriteString(L"Upload.Title", L"holiday");
        first.SetAllUsersFlag(false);
        EXPECT_NE(FileIdentity(settings), settingsBefore);
        EXPECT_NE(FileIdentity(flags), flagsBefore);
        EXPECT_NE(std::string::npos, ReadFile(settings).find("Upload.Title=holiday"));
        EXPECT_NE(std::string::npos, ReadFile(settings).find("RunTimes=1"));
        EXPECT_FALSE(fs::exists(settings.wstring() + L".new"));

        TKitSettings second(L"cfy.dat", locations);
        EXPECT_EQ(1, second.StartCount());
        EXPECT_EQ(L"holiday", second.ReadString(L"Upload.Title"));
    }
    fs::remove_all(root);
}
