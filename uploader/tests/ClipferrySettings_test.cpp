// Clipferry with settings files it cannot write, and with an all-users settings file another account
// wrote: the real program in an installation of its own, driven by clicks and keys, against the
// loopback video service.
#include "uploader/tests/ClipferryProgram.h"

#include "testing/video/VideoService.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using testing_support::VideoServiceGet;
using testing_support::VideoServiceUrl;

namespace {

using namespace clipferry_test;
namespace fs = std::filesystem;

fs::path EnvironmentFolder(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    return ::GetEnvironmentVariableW(name, folder, MAX_PATH) ? fs::path(folder) : fs::path();
}

// The settings folders a process of the installation uses.
fs::path UserSettingsFolder(const TInstallation& installation)
{
    return EnvironmentFolder(L"APPDATA") / installation.ConfigName();
}

fs::path SharedSettingsFolder(const TInstallation& installation)
{
    fs::path common = EnvironmentFolder(L"ProgramData");
    if (common.empty())
        common = EnvironmentFolder(L"ALLUSERSPROFILE");
    return common / installation.ConfigName();
}

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Removes the settings folders of the installation again, whatever the test left in them.
struct TSettingsFolders {
    explicit TSettingsFolders(const TInstallation& installation)
        : User(UserSettingsFolder(installation)), Shared(SharedSettingsFolder(installation))
    {
    }
    ~TSettingsFolders()
    {
        std::error_code ignored;
        for (const fs::path& folder : {User, Shared}) {
            if (fs::is_regular_file(folder, ignored))
                ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
            for (const auto& entry : fs::directory_iterator(folder, ignored))
                ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
            fs::remove_all(folder, ignored);
        }
    }
    fs::path User;
    fs::path Shared;
};

class ClipferrySettings : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(VideoServiceUrl(L"/").empty()) << "no loopback video service";
        VideoServiceGet(L"/_reset");
        m_video = TempFolder() / L"settings clip.avi";
        std::ofstream(m_video, std::ios::binary) << std::string(64 * 1024, 'v');
        fs::remove(TempFolder() / L"stub-browser.log");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(m_video, ignored);
    }

    std::wstring JobArguments() const { return L"CF -f \"" + m_video.wstring() + L"\" -t \"Settings\" -c music"; }

    static HWND MainForm(const TProgram& program)
    {
        HWND main = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (main = program.Window(L"TCFY_MainForm")) != nullptr; })) << program.Describe();
        return main;
    }

    // The account typed in (Remember me ticked when asked), Upload, Done: the program ends.
    static void UploadAndFinish(const TProgram& program, HWND main, bool remember)
    {
        const std::vector<HWND> edits = Children(main, L"TskSkinEdit");
        const std::vector<HWND> passwords = Children(main, L"TskSkinPasswordEdit");
        ASSERT_FALSE(edits.empty());
        ASSERT_EQ(1u, passwords.size());
        if (remember)
            ClickOn(Children(main, L"TskSkinCheckRadioBox").at(0));
        TypeInto(edits[0], L"tester@example.com");
        TypeInto(passwords[0], L"secret");
        ClickOn(ButtonNamed(main, L"&Upload"));
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (dialog = program.Window(L"TCFY_YAPIUploader")) != nullptr; }))
            << program.Describe();
        HWND done = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (done = ButtonNamed(dialog, L"&Done")) != nullptr; }, std::chrono::seconds(30)))
            << program.Describe();
        ClickOn(done);
        ASSERT_TRUE(WaitFor([&] { return program.Ended(); })) << program.Describe();
        EXPECT_EQ(0u, program.ExitCode());
    }

    fs::path m_video;
};

}  // namespace

// The per-user settings file read-only, held open without sharing by another program (a backup or sync
// tool), or its folder impossible to make: Clipferry starts, says so once (what the box says is the
// engine's tests' to check: its label shows no text to another process), uploads and ends as always.
TEST_F(ClipferrySettings, AnUnwritableSettingsFileIsToldOnceAndTheUploadGoesOn)
{
    struct TCase {
        const char* Name;
        // Makes the obstacle; returns what removes it.
        std::function<std::function<void()>(const TSettingsFolders&)> Make;
    };
    const auto perUser = [](const TSettingsFolders& folders) {
        WriteAll(folders.User / L"UserFlag.ini", "[Flag]\r\nAllUsers=0\r\n");
        WriteAll(folders.User / L"cfy.dat", "[setting]\r\nRunTimes=4\r\n");
        return folders.User / L"cfy.dat";
    };
    const TCase cases[] = {
        {"read-only",
         [&](const TSettingsFolders& folders) {
             const fs::path file = perUser(folders);
             ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
             return std::function<void()>([] {});
         }},
        {"held open without sharing",
         [&](const TSettingsFolders& folders) {
             const fs::path file = perUser(folders);
             HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(INVALID_HANDLE_VALUE, holder);
             return std::function<void()>([holder] { ::CloseHandle(holder); });
         }},
        {"a file where the per-user folder goes",
         [](const TSettingsFolders& folders) {
             WriteAll(folders.User, "in the way");
             return std::function<void()>([] {});
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        VideoServiceGet(L"/_reset");
        TInstallation installation(L"unwritable");
        TSettingsFolders folders(installation);
        const std::function<void()> removeObstacle = c.Make(folders);
        {
            TProgram program(installation, JobArguments());
            ASSERT_TRUE(program.Started());
            HWND box = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (box = program.Window(L"")) != nullptr; }, std::chrono::seconds(30)))
                << program.Describe();
            const HWND ok = Children(box, L"TskSkinButton").at(0);
            ASSERT_TRUE(ReadyForTheClick(box, ok)) << program.Describe();
            ClickOn(ok);
            const HWND main = MainForm(program);
            ASSERT_TRUE(main);
            ASSERT_TRUE(WaitFor([&] { return program.Window(L"") == nullptr; })) << program.Describe();
            ASSERT_NO_FATAL_FAILURE(UploadAndFinish(program, main, true));  // with no second box
            EXPECT_EQ(1, Count(L"signin"));
            EXPECT_EQ(1, Count(L"upload"));
        }
        removeObstacle();
    }
}

// An all-users settings file that another account wrote first, naming its own sign-in address and
// account: Clipferry signs in where the program folder says, shows no other person's account, and
// writes no account name into the shared file.
TEST_F(ClipferrySettings, AnAllUsersFileNamesNoSignInAddressAndGetsNoAccount)
{
    TInstallation installation(L"shared");
    TSettingsFolders folders(installation);
    WriteAll(folders.User / L"UserFlag.ini", "[Flag]\r\nAllUsers=1\r\n");
    const fs::path shared = folders.Shared / L"cfy.dat";
    WriteAll(shared, "[setting]\r\nVideo.SignInUrl=http://127.0.0.1:9/youtube/accounts/ClientLogin\r\n"
                     "Youtube.Uploader.UserName=other@example.com\r\nYoutube.Uploader.RememberMe=1\r\n");
    TProgram program(installation, JobArguments());
    const HWND main = MainForm(program);
    ASSERT_TRUE(main);
    const std::vector<HWND> edits = Children(main, L"TskSkinEdit");
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(L"", TextOf(edits[0])) << "another account's name shows";
    ASSERT_NO_FATAL_FAILURE(UploadAndFinish(program, main, true));
    EXPECT_EQ(1, Count(L"signin"));
    EXPECT_EQ(1, Count(L"upload"));

    const std::string sharedNow = ReadAll(shared);
    EXPECT_EQ(std::string::npos, sharedNow.find("@example.com")) << sharedNow;
    EXPECT_EQ(std::string::npos, sharedNow.find("RememberMe")) << sharedNow;
    EXPECT_NE(std::string::npos, sharedNow.find("RunTimes=1")) << "still the settings file in use: " << sharedNow;
    const std::string own = ReadAll(folders.User / L"cfy.dat");
    EXPECT_NE(std::string::npos, own.find("Youtube.Uploader.UserName=tester@example.com")) << own;
}
