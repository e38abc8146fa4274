#include "apptools/Settings.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_root = fs::path(temp) / (L"settings-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(++s_counter));
        fs::remove_all(m_root);
        fs::create_directories(m_root / L"program");
        fs::create_directories(m_root / L"appdata");
        fs::create_directories(m_root / L"common");
        Write(L"program/const.dat", "[const]\r\nApp.ConfigPath=Chatvault\r\nApp.ID=42\r\nApp.Ver=3.2.0.1\r\n"
                                    "App.SubVer=7\r\nMainForm.Width=900\r\n");
    }
    ~SettingsTest() override { fs::remove_all(m_root); }

    void Write(const fs::path& relative, const std::string& text)
    {
        std::ofstream(m_root / relative, std::ios::binary) << text;
    }
    std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TSettingsLocations Locations()
    {
        return {(m_root / L"program").wstring() + L"\\", (m_root / L"appdata").wstring(),
                (m_root / L"common").wstring()};
    }

    // Opens the per-user "Setting.dat" with one setting written, and names it.
    fs::path OpenUserSettings(TSettings& settings, const String& name, const String& value)
    {
        settings.SelectScope(false);
        settings.WriteString(name, value);
        return m_root / L"appdata/Chatvault/Setting.dat";
    }

    fs::path m_root;
    static inline int s_counter = 0;
};

}  // namespace

TEST_F(SettingsTest, ConstantsComeFromConstAndOemOverridesEvenWhenEmpty)
{
    Write(L"program/oem.dat", "[const]\r\nApp.ID=\r\nMainForm.Width=1000\r\n");
    TSettings settings(Locations());
    EXPECT_EQ(0, settings.ReadConstInteger(L"App.ID", 0));       // empty in oem.dat wins over 42
    EXPECT_EQ(1000, settings.ReadConstInteger(L"MainForm.Width", 888));
    EXPECT_EQ(666, settings.ReadConstInteger(L"MainForm.Height", 666));
    EXPECT_FALSE(settings.ReadConstBool(L"Update.Enable", false));
    EXPECT_EQ(L"3.2.0.1", settings.VersionText());
    EXPECT_EQ(0x3201u, settings.PackedVersion());
    EXPECT_EQ(7u, settings.SubVersion());
    EXPECT_EQ((m_root / L"appdata").wstring() + L"\\Chatvault\\", settings.UserFolder());
}

TEST_F(SettingsTest, MissingConstantFilesGiveDefaults)
{
    fs::remove(m_root / L"program/const.dat");
    TSettings settings(Locations());
    EXPECT_EQ(L"", settings.ReadConst(L"App.GUID"));
    EXPECT_EQ(315, settings.ReadConstInteger(L"WndChildWidth", 315));
    EXPECT_EQ(0u, settings.PackedVersion());
}

TEST_F(SettingsTest, ReadsBeforeTheScopeGiveDefaultsAndWritesAreDropped)
{
    TSettings settings(Locations());
    settings.WriteString(L"Skin", L"Blue");
    EXPECT_EQ(L"Default", settings.ReadString(L"Skin", L"Default"));
    EXPECT_TRUE(settings.GetShowAgain(3));
    EXPECT_EQ(1, settings.GetShowAgainResult(3));
}

TEST_F(SettingsTest, FirstStartWithWritableCommonFolder)
{
    TSettings settings(Locations());
    EXPECT_FALSE(settings.HasScopeFlag());
    ASSERT_TRUE(settings.CanWriteCommonFolder());
    settings.SetAllUsersFlag(true);
    EXPECT_TRUE(settings.HasScopeFlag());
    EXPECT_NE(std::string::npos, Read(m_root / L"appdata/Chatvault/UserFlag.ini").find("AllUsers=1"));
    settings.SelectScope(settings.GetAllUsersFlag());
    EXPECT_TRUE(settings.AllUsers());
    EXPECT_EQ(" ", Read(m_root / L"common/Chatvault/Setting.dat"));
}

TEST_F(SettingsTest, WritesReachTheDiskAtOnce)
{
    TSettings settings(Locations());
    settings.SelectScope(false);
    settings.WriteBool(L"AutoRun", true);
    const std::string onDisk = Read(m_root / L"appdata/Chatvault/Setting.dat");
    EXPECT_NE(std::string::npos, onDisk.find("[setting]")) << onDisk;
    EXPECT_NE(std::string::npos, onDisk.find("AutoRun=1")) << onDisk;

    settings.SetShowAgain(12, false);
    settings.SetShowAgainResult(12, 6);
    TSettings reread(Locations());
    reread.SelectScope(false);
    EXPECT_TRUE(reread.ReadBool(L"AutoRun", false));
    EXPECT_FALSE(reread.GetShowAgain(12));
    EXPECT_EQ(6, reread.GetShowAgainResult(12));
    reread.ClearShowAgain();
    EXPECT_TRUE(reread.GetShowAgain(12));
    EXPECT_EQ(std::string::npos, Read(m_root / L"appdata/Chatvault/Setting.dat").find("ShowAgain"));
}

TEST_F(SettingsTest, IntegersAcceptHexAndFallBackOnText)
{
    TSettings settings(Locations());
    settings.SelectScope(false);
    settings.WriteString(L"FrameRate", L"fast");
    EXPECT_EQ(1, settings.ReadInteger(L"FrameRate", 1));
    settings.WriteString(L"FrameRate", L"$10");
    EXPECT_EQ(16, settings.ReadInteger(L"FrameRate", 1));
    settings.WriteString(L"CaptureAudio", L"2");
    EXPECT_TRUE(settings.ReadBool(L"CaptureAudio", false));  // any non-zero integer is true
}

// Another program may hold "Setting.dat" with its bytes locked (a backup or a scanner): a write then
// either takes its place whole or is reported with every setting kept; never a truncated file.
TEST_F(SettingsTest, AWriteThatFailsIsReportedAndLosesNoSetting)
{
    TSettings settings(Locations());
    const fs::path file = OpenUserSettings(settings, L"Language", L"Deutsch");
    const std::string before = Read(file);

    HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    ASSERT_TRUE(::LockFile(holder, 0, 0, MAXDWORD, MAXDWORD));
    settings.WriteBool(L"AutoRun", true);
    const bool reported = !settings.TakeFileFailures().empty();
    EXPECT_TRUE(settings.ReadBool(L"AutoRun", false)) << "kept in memory either way";
    ::UnlockFile(holder, 0, 0, MAXDWORD, MAXDWORD);
    ::CloseHandle(holder);

    const std::string after = Read(file);
    if (reported) {
        EXPECT_EQ(before, after);
    } else {
        EXPECT_NE(std::string::npos, after.find("Language=Deutsch")) << after;
        EXPECT_NE(std::string::npos, after.find("AutoRun=1")) << after;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

// A file that cannot be replaced (a folder in the way of the new file, the file read-only, or held
// open without sharing by another program) keeps what it holds; the values live on in memory, and
// the failure is noted once, with the file and the reason, whatever the writes that follow.
TEST_F(SettingsTest, ASettingsFileThatCannotBeReplacedIsNotedOnceAndKept)
{
    struct TObstacle {
        const char* Name;
        std::function<std::function<void()>(const fs::path& file)> Make;  // returns what removes it
    };
    const TObstacle obstacles[] = {
        {"a folder where the new file goes",
         [](const fs::path& file) {
             fs::create_directories(file.wstring() + L".new");
             return std::function<void()>([file] { fs::remove(file.wstring() + L".new"); });
         }},
        {"read-only",
         [](const fs::path& file) {
             ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
             return std::function<void()>([file] { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL); });
         }},
        {"held open without sharing",
         [](const fs::path& file) {
             HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(INVALID_HANDLE_VALUE, holder);
             return std::function<void()>([holder] { ::CloseHandle(holder); });
         }},
    };
    for (const TObstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.Name);
        TSettings settings(Locations());
        const fs::path file = OpenUserSettings(settings, L"Skin", L"Night");
        const std::string before = Read(file);
        int noticed = 0;
        settings.OnFileFailure = [&noticed] { ++noticed; };
        const std::function<void()> remove = obstacle.Make(file);
        settings.WriteString(L"Skin", L"Day");
        settings.SetShowAgain(5, false);
        settings.WriteInteger(L"MainForm.Left", 12);
        EXPECT_EQ(L"Day", settings.ReadString(L"Skin", L""));
        EXPECT_FALSE(settings.GetShowAgain(5));
        EXPECT_EQ(1, noticed);
        const std::vector<TSettingsFileFailure> failures = settings.TakeFileFailures();
        ASSERT_EQ(1u, failures.size());
        EXPECT_EQ(settings.SettingsFolder() + L"Setting.dat", failures[0].FileName);
        EXPECT_FALSE(failures[0].Reason.empty());
        EXPECT_TRUE(settings.TakeFileFailures().empty());
        remove();
        EXPECT_EQ(before, Read(file));
        EXPECT_FALSE(fs::exists(file.wstring() + L".new") && fs::is_regular_file(file.wstring() + L".new"));
        // Once it can be written again, the next write takes every value along.
        settings.WriteString(L"Language", L"Deutsch");
        const std::string after = Read(file);
        EXPECT_NE(std::string::npos, after.find("Skin=Day")) << after;
        EXPECT_NE(std::string::npos, after.find("MainForm.Left=12")) << after;
    }
}

// "Setting.dat" held open without sharing when the program starts cannot even be read: the program
// runs on the defaults, and never writes over what it could not read.
TEST_F(SettingsTest, ASettingsFileThatCannotBeReadIsNeverWrittenOver)
{
    const fs::path file = m_root / L"appdata/Chatvault/Setting.dat";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "[setting]\r\nSkin=Night\r\n";
    HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    TSettings settings(Locations());
    settings.SelectScope(false);
    EXPECT_EQ(L"Default", settings.ReadString(L"Skin", L"Default"));
    ASSERT_EQ(1u, settings.TakeFileFailures().size());
    ::CloseHandle(holder);
    settings.WriteString(L"Language", L"Deutsch");
    EXPECT_EQ(L"Deutsch", settings.ReadString(L"Language", L""));
    EXPECT_EQ("[setting]\r\nSkin=Night\r\n", Read(file));
}

// An all-users "Setting.dat" that this user may not replace (another account's, read-only) sends the
// scope decision to the per-user folder, as an all-users folder that cannot be written does.
TEST_F(SettingsTest, AnAllUsersFileThatCannotBeReplacedCountsAsNotWritable)
{
    TSettings settings(Locations());
    ASSERT_TRUE(settings.CanWriteCommonFolder());
    const fs::path shared = m_root / L"common/Chatvault/Setting.dat";
    std::ofstream(shared, std::ios::binary) << " ";
    EXPECT_TRUE(settings.CanWriteCommonFolder());
    ::SetFileAttributesW(shared.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(settings.CanWriteCommonFolder());
    ::SetFileAttributesW(shared.c_str(), FILE_ATTRIBUTE_NORMAL);
}
