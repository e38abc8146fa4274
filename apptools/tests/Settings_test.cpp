#include "apptools/Settings.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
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
    bool reported = false;
    try {
        settings.WriteBool(L"AutoRun", true);
    } catch (const EStreamError&) {
        reported = true;
    }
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

TEST_F(SettingsTest, ASettingsFileThatCannotBeReplacedIsReportedAndKept)
{
    TSettings settings(Locations());
    const fs::path file = OpenUserSettings(settings, L"Skin", L"Night");
    const std::string before = Read(file);
    // A folder where the new file would be written: it cannot be made.
    fs::create_directories(file.string() + ".new");
    EXPECT_THROW(settings.WriteString(L"Skin", L"Day"), EFCreateError);
    EXPECT_EQ(before, Read(file));
    fs::remove(file.string() + ".new");
    settings.WriteString(L"Skin", L"Day");
    EXPECT_NE(std::string::npos, Read(file).find("Skin=Day"));
}
