#include "recorder/core/BoundedCall.h"
#include "recorder/core/CommandSwitches.h"
#include "recorder/core/ProgramFiles.h"
#include "recorder/core/RecordingNames.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <stdexcept>

namespace recorder {
namespace {

TEST(StartSwitches, SwitchCharactersPerSwitch)
{
    struct Case {
        std::vector<std::wstring> args;
        bool close, restart, autorun;
        const wchar_t* handOver;
    } cases[] = {
        {{}, false, false, false, L""},
        {{L"/S"}, true, false, false, L""},
        {{L"-s"}, true, false, false, L""},
        {{L"\\s"}, false, false, false, L"\\s"},
        {{L"-R"}, false, true, false, L""},
        {{L"\\r"}, false, false, false, L"\\r"},
        {{L"\\AutoRun"}, false, false, true, L"\\AutoRun"},
        {{L"/autorun"}, false, false, true, L""},
        {{L"-AUTORUN"}, false, false, true, L""},
        {{L"C:\\a\\b.mpg"}, false, false, false, L"C:\\a\\b.mpg"},
        {{L"-x", L"file"}, false, false, false, L""},
        {{L"file", L"-s"}, true, false, false, L"file"},
        {{L"-ss"}, false, false, false, L""},
    };
    for (const Case& c : cases) {
        const TStartSwitches s = ParseStartSwitches(c.args);
        const std::wstring first = c.args.empty() ? L"" : c.args[0];
        EXPECT_EQ(c.close, s.CloseRunning) << first;
        EXPECT_EQ(c.restart, s.Restart) << first;
        EXPECT_EQ(c.autorun, s.Autorun) << first;
        EXPECT_EQ(c.handOver, s.HandOver) << first;
    }
}

TEST(BoundedCall, AnswerInTimeComesBackAndAHangingOrFailingCallGivesNone)
{
    EXPECT_EQ(std::optional<int>(7), CallWithin<int>(std::chrono::seconds(30), [] { return 7; }));
    EXPECT_EQ(std::nullopt, CallWithin<int>(std::chrono::seconds(30), []() -> int { throw std::runtime_error("x"); }));

    // A call that hangs (a network folder without its server) holds the caller only for the limit; it
    // finishes later on its own thread.
    auto release = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    EXPECT_EQ(std::nullopt, CallWithin<int>(std::chrono::milliseconds(50), [released, finished] {
                  released.wait();
                  finished->set_value();
                  return 1;
              }));
    release->set_value();
    EXPECT_EQ(std::future_status::ready, finished->get_future().wait_for(std::chrono::seconds(30)));
}

TEST(RecordingNames, TwiceInOneSecondGivesTheNumberedName)
{
    std::set<std::wstring> existing;
    auto exists = [&](const std::wstring& path) { return existing.count(path) != 0; };
    const std::wstring first = NextRecordingPath(L"C:\\Videos", L"261213-073812", L"mpg", exists);
    EXPECT_EQ(L"C:\\Videos\\MyVideo-261213-073812.mpg", first);
    existing.insert(first);
    EXPECT_EQ(L"C:\\Videos\\MyVideo-261213-073812-02.mpg", NextRecordingPath(L"C:\\Videos", L"261213-073812", L"mpg", exists));
    for (int i = 2; i <= 10; ++i)
        existing.insert(NextRecordingPath(L"C:\\Videos", L"261213-073812", L"mpg", exists));
    EXPECT_EQ(L"C:\\Videos\\MyVideo-261213-073812-11.mpg", NextRecordingPath(L"C:\\Videos", L"261213-073812", L"mpg", exists));
}

TEST(RecordingNames, FoldersJoinAndUncPathsStayWhole)
{
    EXPECT_EQ(L"\\\\server\\share\\a.mpg", JoinFolder(L"\\\\server\\share", L"a.mpg"));
    EXPECT_EQ(L"\\\\server\\share\\a.mpg", JoinFolder(L"\\\\server\\share\\", L"a.mpg"));
    EXPECT_EQ(L"C:\\a.mpg", JoinFolder(L"C:\\", L"a.mpg"));
    EXPECT_EQ(L"//server/share\\a.mpg", JoinFolder(L"//server/share", L"a.mpg"));
    EXPECT_EQ(L"c:/v/a.mpg", JoinFolder(L"c:/v/", L"a.mpg"));
    struct Case {
        const wchar_t* folder;
        bool absolute;
    } cases[] = {
        {L"C:\\Videos", true}, {L"c:/v", true}, {L"\\\\server\\share", true}, {L"Videos", false},
        {L"C:Videos", false}, {L"\\Videos", false}, {L"\\\\\\x", false}, {L"", false}, {L"..\\v", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.absolute, IsAbsoluteFolder(c.folder)) << c.folder;
}

// One rule for the stored folder, whichever dialog stores it. A drive's root stays whole: stored as
// "C:" it would name the drive's current folder, which the program refuses for the user's video folder.
TEST(RecordingNames, StoredFoldersLoseTheirTrailingBackslashesButARootKeepsItsOwn)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\videos\\", L"C:\\videos"},   {L"C:\\videos\\\\", L"C:\\videos"},
        {L"C:\\videos", L"C:\\videos"},     {L"C:\\", L"C:\\"},
        {L"C:\\\\", L"C:\\"},            {L"\\\\server\\share\\", L"\\\\server\\share"},
        {L"", L""},                     {L"\\", L""},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(expected, WithoutTrailingBackslashes(stored)) << stored;
    EXPECT_TRUE(IsAbsoluteFolder(WithoutTrailingBackslashes(L"C:\\")));
}

TEST(RecordingNames, SettingNamesNeverCarryAPath)
{
    for (const wchar_t* name : {L"Office2007", L"Deutsch", L"My skin.v2"})
        EXPECT_TRUE(IsPlainFileTitle(name)) << name;
    for (const wchar_t* name : {L"", L".", L"..", L"..\\..\\evil", L"a/b", L"C:x", L"a\nb"})
        EXPECT_FALSE(IsPlainFileTitle(name)) << name;
}

TEST(ProgramFiles, SkinMenuSortsAndKeepsEverySkinFile)
{
    EXPECT_EQ((std::vector<std::wstring>{L"default", L"Ember", L"office"}),
              SkinMenuNames({L"C:\\p\\skins\\office.skn", L"C:\\p\\skins\\default.skn", L"C:\\p\\skins\\Ember.skn"}));
    EXPECT_EQ((std::vector<std::wstring>{L"English", L"French", L"German"}),
              SortedFileTitles({L"C:\\p\\langs\\German.lan", L"C:\\p\\langs\\English.lan", L"C:\\p\\langs\\French.lan"}));
    EXPECT_EQ(L"German (beta 2)", LanguageCaption(L"German", L"beta 2"));
    EXPECT_EQ(L"German", LanguageCaption(L"German", L""));
}

TEST(ProgramFiles, UploaderCommandLineWordForWord)
{
    EXPECT_EQ(L"\"C:\\P\\Clipferry.exe\" CF -f \"D:\\v\\MyVideo.mpg\" -skin \"C:\\P\\skins\\Ember.skn\" "
              L"-lang \"C:\\P\\langs\\German.lan\" -k \"Chatvault\"",
              UploaderCommandLine(L"C:\\P\\", L"D:\\v\\MyVideo.mpg", L"C:\\P\\skins\\Ember.skn", L"German"));
    EXPECT_EQ(L"\"C:\\P\\Clipferry.exe\" CF -skin \"C:\\P\\skins\\Default.skn\" -lang \"C:\\P\\langs\\English.lan\" "
              L"-k \"Chatvault\"",
              UploaderCommandLine(L"C:\\P\\", L"", L"C:\\P\\skins\\Default.skn", L"English"));
}

}  // namespace
}  // namespace recorder
