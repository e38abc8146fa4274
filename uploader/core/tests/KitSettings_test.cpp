#include "uploader/core/KitSettings.h"

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

// A test installation: a program folder with the defaults files, and the two application-data
// folders. The common folder is writable or not as the test says.
class KitSettingsTest : public ::testing::Test {
protected:
    KitSettingsTest()
    {
        ForceDirectories(ProgramFolder());
        ForceDirectories(m_temp.File(L"appdata"));
        ForceDirectories(m_temp.File(L"common"));
    }

    String ProgramFolder() const { return m_temp.File(L"program") + L"\\"; }

    TKitSettingsLocations Locations()
    {
        TKitSettingsLocations locations;
        locations.ProgramFolder = ProgramFolder();
        locations.ExeFileName = L"C:\\Program Files/Clipferry\\Clipferry.exe";
        locations.UserAppData = m_temp.File(L"appdata");
        locations.CommonAppData = m_temp.File(L"common");
        locations.CanWriteFolder = [this](const String&) { return m_commonWritable; };
        locations.Log = [this](const String& text, const String& tag) { m_log.push_back(tag + L"|" + text); };
        return locations;
    }

    std::unique_ptr<TKitSettings> Create() { return std::make_unique<TKitSettings>(L"cfy.dat", Locations()); }

    static void WriteFile(const String& name, const std::string& bytes)
    {
        std::ofstream(ToPath(name), std::ios::binary) << bytes;
    }
    static std::string ReadFile(const String& name)
    {
        std::ifstream in(ToPath(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TTempFolder m_temp;
    bool m_commonWritable = true;
    std::vector<String> m_log;
};

}  // namespace

TEST_F(KitSettingsTest, LayersAnswerInTheirOrder)
{
    WriteFile(ProgramFolder() + L"cfy.dat",
              "[setting]\r\nApp.ConfigPath=Kit\r\nA=defaults\r\nB=defaults\r\nC=defaults\r\nE=\r\n");
    WriteFile(ProgramFolder() + L"oem.cfy.dat", "[setting]\r\nA=oem\r\nB=oem\r\n");
    auto settings = Create();
    settings->WriteString(L"A", L"user");

    TStringList overwrite;
    overwrite.Add(L"Forced=engine");
    overwrite.Add(L"a=forced");  // the name part matches without regard to case
    overwrite.Add(L"NoEquals");
    TStringList defaults;
    defaults.Add(L"D=engine default");
    defaults.Add(L"C=engine default");
    defaults.Add(L"E=engine default");
    settings->SetEngineLists(nullptr, &defaults);

    struct Case {
        const wchar_t* name;
        const wchar_t* value;
    } cases[] = {
        {L"A", L"user"},      // user file over the OEM file
        {L"b", L"oem"},       // OEM file over the defaults file; keys without case
        {L"C", L"defaults"},  // defaults file over the engine's defaults
        {L"D", L"engine default"},
        {L"E", L""},          // present though empty: the search stops there
        {L"Missing", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String(c.value), settings->ReadString(c.name)) << testing::PrintToString(String(c.name));

    settings->SetEngineLists(&overwrite, &defaults);
    EXPECT_EQ(L"forced", settings->ReadString(L"A"));
    EXPECT_EQ(L"engine", settings->ReadString(L"FORCED"));
    EXPECT_EQ(L"", settings->ReadString(L"NoEquals"));
    EXPECT_EQ(L"KitSettings|Setting Not Found :NoEquals", m_log.back());
}

TEST_F(KitSettingsTest, FirstStartChoosesTheAllUsersFolderWhenItIsWritable)
{
    auto settings = Create();
    EXPECT_TRUE(settings->AllUsers());
    EXPECT_EQ(settings->CommonFolder(), settings->SettingsFolder());
    EXPECT_TRUE(FileExists(settings->CommonFolder() + L"cfy.dat"));
    EXPECT_NE(std::string::npos, ReadFile(settings->UserFolder() + L"UserFlag.ini").find("[Flag]\r\nAllUsers=1"));
    // No App.ConfigPath: the program's path names the folder.
    EXPECT_EQ(L"C__Program Files_Clipferry_Clipferry.exe", settings->ConfigName());
    EXPECT_EQ(m_temp.File(L"common") + L"\\C__Program Files_Clipferry_Clipferry.exe\\", settings->CommonFolder());
}

TEST_F(KitSettingsTest, UnwritableCommonFolderMeansThePerUserFolder)
{
    m_commonWritable = false;
    auto settings = Create();
    EXPECT_FALSE(settings->AllUsers());
    EXPECT_EQ(settings->UserFolder(), settings->SettingsFolder());
    EXPECT_EQ(" ", ReadFile(settings->UserFolder() + L"cfy.dat").substr(0, 1));
    EXPECT_FALSE(settings->GetAllUsersFlag());
}

TEST_F(KitSettingsTest, AnAllUsersFlagIsTakenBackWhenTheFolderIsNoLongerWritable)
{
    Create();
    m_commonWritable = false;
    auto settings = Create();
    EXPECT_FALSE(settings->AllUsers());
    EXPECT_FALSE(settings->GetAllUsersFlag());
    // ...and a flag of 0 is kept even when the folder becomes writable again.
    m_commonWritable = true;
    EXPECT_FALSE(Create()->AllUsers());
}

TEST_F(KitSettingsTest, EveryStartIsCountedAndWritesReachTheDiskAtOnce)
{
    EXPECT_EQ(0, Create()->StartCount());
    EXPECT_EQ(1, Create()->StartCount());
    auto settings = Create();
    EXPECT_EQ(2, settings->StartCount());
    EXPECT_EQ(3, settings->ReadInteger(L"RunTimes"));

    settings->WriteString(L"Skin", L"Dark");
    settings->SetShowAgain(31, false);
    settings->SetShowAgainResult(31, 6);
    const std::string onDisk = ReadFile(settings->UserFileName());
    EXPECT_NE(std::string::npos, onDisk.find("Skin=Dark"));
    EXPECT_NE(std::string::npos, onDisk.find("[ShowAgain]\r\n31=0"));
    EXPECT_NE(std::string::npos, onDisk.find("[ShowAgainModuleResult]\r\n31=6"));

    auto again = Create();
    EXPECT_EQ(L"Dark", again->ReadString(L"Skin"));
    EXPECT_FALSE(again->GetShowAgain(31));
    EXPECT_EQ(6, again->GetShowAgainResult(31));
    EXPECT_TRUE(again->GetShowAgain(5));
    EXPECT_EQ(1, again->GetShowAgainResult(5));
}

TEST_F(KitSettingsTest, NumbersAndBooleans)
{
    WriteFile(ProgramFolder() + L"cfy.dat",
              "[setting]\r\nApp.ID=$6688888\r\nTwo=2\r\nWord=yes\r\nFloat=2.5\r\nBad=1x\r\n");
    auto settings = Create();
    struct Case {
        const wchar_t* name;
        int integer;
        bool boolean;
    } cases[] = {
        {L"App.ID", 0x6688888, true}, {L"Two", 2, true}, {L"Word", 0, false},
        {L"Bad", 0, false},          {L"Missing", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.integer, settings->ReadInteger(c.name)) << testing::PrintToString(String(c.name));
        EXPECT_EQ(c.boolean, settings->ReadBool(c.name)) << testing::PrintToString(String(c.name));
    }
    EXPECT_DOUBLE_EQ(2.5, settings->ReadFloat(L"Float"));
    EXPECT_DOUBLE_EQ(0, settings->ReadFloat(L"Word"));
    settings->WriteBool(L"Flag", true);
    settings->WriteFloat(L"When", 45123.25);
    EXPECT_EQ(L"1", settings->ReadString(L"Flag"));
    EXPECT_DOUBLE_EQ(45123.25, settings->ReadFloat(L"When"));
}

TEST_F(KitSettingsTest, ScrambledTextComesBack)
{
    auto settings = Create();
    EXPECT_EQ(L"", settings->ScrambleText(L""));
    const String samples[] = {L"p", L"password with blanks", L"\u00FCml\u00E4ut \u65E5\u672C", String(300, L'x')};
    for (const auto& plain : samples) {
        const String scrambled = settings->ScrambleText(plain);
        EXPECT_EQ(0u, scrambled.size() % 2);
        EXPECT_EQ(String::npos, scrambled.find(plain));
        EXPECT_EQ(plain, settings->UnscrambleText(scrambled));
    }
    EXPECT_EQ(12u, settings->ScrambleText(L"secret").size());
    // An odd last character is ignored; a pair that is no hex number reads as 32.
    const String scrambled = settings->ScrambleText(L"ab");
    EXPECT_EQ(L"ab", settings->UnscrambleText(scrambled + L"F"));
    EXPECT_EQ(settings->UnscrambleText(L"20" + scrambled.substr(2)), settings->UnscrambleText(L"zz" + scrambled.substr(2)));

    settings->WriteScrambled(L"Youtube.Uploader.PassWord", L"s3cr\u00E9t");
    EXPECT_EQ(String::npos, ReadFile(settings->UserFileName()).find("s3cr"));
    EXPECT_EQ(L"s3cr\u00E9t", Create()->ReadScrambled(L"Youtube.Uploader.PassWord"));
}

TEST_F(KitSettingsTest, EmptyBinaryAndLargeFilesReadWithoutHarm)
{
    WriteFile(ProgramFolder() + L"cfy.dat", "");
    std::mt19937 random(7);
    std::string binary(1 << 20, '\0');
    for (auto& b : binary)
        b = static_cast<char>(random());
    WriteFile(ProgramFolder() + L"oem.cfy.dat", binary);
    auto settings = Create();
    EXPECT_EQ(L"", settings->ReadString(L"Skin"));
    EXPECT_EQ(0, settings->ReadInteger(L"Update.Days"));

    // A user file of junk: settings written into it are there afterwards.
    WriteFile(settings->UserFileName(), binary.substr(0, 100000));
    auto again = Create();
    again->WriteString(L"Language", L"German");
    EXPECT_EQ(L"German", Create()->ReadString(L"Language"));
}

TEST_F(KitSettingsTest, AConfigPathThatNamesNoFolderFallsBackToTheProgramPath)
{
    // Found by fuzzing: a zero byte in the name made the folder impossible and start-up died.
    for (const std::string& bad : {std::string("K@\0\0x", 5), std::string("Kit?"), std::string("a|b"),
                                  std::string("c:x")}) {
        WriteFile(ProgramFolder() + L"cfy.dat", "[setting]\r\nApp.ConfigPath=" + bad + "\r\n");
        auto settings = Create();
        EXPECT_EQ(L"C__Program Files_Clipferry_Clipferry.exe", settings->ConfigName()) << bad;
        settings->WriteString(L"Skin", L"Dark");
        EXPECT_EQ(L"Dark", Create()->ReadString(L"Skin"));
    }
    WriteFile(ProgramFolder() + L"cfy.dat", "[setting]\r\nApp.ConfigPath=Vendor\\Kit\r\n");
    EXPECT_EQ(L"Vendor\\Kit", Create()->ConfigName());  // a subfolder is a folder
}

// The all-users file is shared by every account of the machine: what names one person and the
// addresses the password goes to never come from it, and an older file's account settings are dropped
// rather than handed to whoever starts the program next.
TEST_F(KitSettingsTest, TheAllUsersFileHoldsNoAccountAndNamesNoAddress)
{
    WriteFile(ProgramFolder() + L"cfy.dat", "[setting]\r\nApp.ConfigPath=Kit\r\nVideo.SignInUrl=http://shipped/\r\n");
    const String shared = m_temp.File(L"common") + L"\\Kit\\cfy.dat";
    ForceDirectories(m_temp.File(L"common") + L"\\Kit");
    WriteFile(shared, "[setting]\r\nSkin=Dark\r\nYoutube.Uploader.UserName=someone\r\nYoutube.Uploader.RememberMe=1\r\n"
                      "Youtube.Uploader.PassWord=0A0B\r\nVideo.SignInUrl=http://elsewhere/\r\nURL.Update=http://evil/\r\n");
    auto settings = Create();
    ASSERT_TRUE(settings->AllUsers());
    EXPECT_EQ(L"Dark", settings->ReadString(L"Skin"));
    EXPECT_EQ(L"", settings->ReadString(L"Youtube.Uploader.UserName"));
    EXPECT_EQ(L"", settings->ReadString(L"Youtube.Uploader.PassWord"));
    EXPECT_FALSE(settings->ReadBool(L"Youtube.Uploader.RememberMe"));
    EXPECT_EQ(L"http://shipped/", settings->ReadString(L"Video.SignInUrl"));
    EXPECT_EQ(L"", settings->ReadString(L"URL.Update"));
    const std::string sharedNow = ReadFile(shared);
    EXPECT_EQ(std::string::npos, sharedNow.find("someone")) << sharedNow;
    EXPECT_EQ(std::string::npos, sharedNow.find("RememberMe")) << sharedNow;
    EXPECT_EQ(std::string::npos, sharedNow.find("PassWord")) << sharedNow;

    // This user's own account and addresses go to the per-user file, and come back from it only.
    settings->WriteString(L"Photo.Uploader.UserName", L"me");
    settings->WriteBool(L"Photo.Uploader.RememberMe", true);
    settings->WriteString(L"Video.SignInUrl", L"http://mine/");
    settings->WriteString(L"Language", L"German");
    const std::string own = ReadFile(settings->UserFolder() + L"cfy.dat");
    EXPECT_NE(std::string::npos, own.find("Photo.Uploader.UserName=me")) << own;
    EXPECT_NE(std::string::npos, own.find("Video.SignInUrl=http://mine/")) << own;
    EXPECT_EQ(std::string::npos, ReadFile(shared).find("Photo.Uploader")) << ReadFile(shared);
    EXPECT_NE(std::string::npos, ReadFile(shared).find("Language=German"));
    auto again = Create();
    EXPECT_EQ(L"me", again->ReadString(L"Photo.Uploader.UserName"));
    EXPECT_EQ(L"http://mine/", again->ReadString(L"Video.SignInUrl"));
}

// A file that cannot be written keeps its content; the values live on in memory, and each file's
// first failure is noted once with the file and the reason. A file that could not be read is never
// written over.
TEST_F(KitSettingsTest, AFileThatCannotBeWrittenIsNotedOnceAndTheValuesStayInMemory)
{
    m_commonWritable = false;
    String refused;
    TKitSettingsLocations locations = Locations();
    locations.WriteFile = [&refused](const String& name, const std::string& bytes) {
        if (!refused.empty() && name == refused)
            throw EWriteError(L"Access denied.");
        std::ofstream(ToPath(name), std::ios::binary | std::ios::trunc) << bytes;
    };
    const String userFile = TKitSettings(L"cfy.dat", locations).UserFileName();
    const std::string before = ReadFile(userFile);
    refused = userFile;
    TKitSettings settings(L"cfy.dat", locations);  // counts the start: the first failure
    int noticed = 0;
    settings.OnFileFailure = [&noticed] { ++noticed; };
    settings.WriteString(L"Skin", L"Dark");
    settings.SetShowAgain(31, false);
    EXPECT_EQ(0, noticed) << "noted once, at the first failure";
    EXPECT_EQ(L"Dark", settings.ReadString(L"Skin"));
    EXPECT_FALSE(settings.GetShowAgain(31));
    EXPECT_EQ(2, settings.ReadInteger(L"RunTimes"));
    const std::vector<TKitSettingsFileFailure> failures = settings.TakeFileFailures();
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ(userFile, failures[0].FileName);
    EXPECT_EQ(L"Access denied.", failures[0].Reason);
    EXPECT_EQ(before, ReadFile(userFile));
    refused.clear();
    settings.WriteString(L"Language", L"German");
    EXPECT_NE(std::string::npos, ReadFile(userFile).find("Skin=Dark"));

    // The flag file that cannot be written either: the program still starts, in memory.
    refused = settings.UserFolder() + L"UserFlag.ini";
    WriteFile(refused, "");
    TKitSettings noFlag(L"cfy.dat", locations);
    EXPECT_FALSE(noFlag.AllUsers());
    ASSERT_EQ(1u, noFlag.TakeFileFailures().size());
}
