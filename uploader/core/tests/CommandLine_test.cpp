#include "uploader/core/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const String kProgramFolder = L"C:\\Program Files\\Clipferry\\";

struct TParsed {
    TCommandLineVerdict Verdict;
    TYTRec Record;
};

TParsed Parse(const String& commandLine, bool flagFile = false)
{
    TParsed parsed;
    InitJobDefaults(parsed.Record, kProgramFolder);
    parsed.Verdict = ParseCommandLine(SplitCommandLine(commandLine), flagFile, parsed.Record);
    return parsed;
}

}  // namespace

TEST(CommandLineSplit, QuotesKeepBlanksAndAreDropped)
{
    struct Case {
        const wchar_t* line;
        std::vector<String> words;
        bool unbalanced;
    } cases[] = {
        {L"", {}, false},
        {L"   \t ", {}, false},
        {L"a.exe CF -f x", {L"a.exe", L"CF", L"-f", L"x"}, false},
        // A quoted folder ending in "\" must not swallow the closing quote (no escape character).
        {L"\"C:\\Program Files\\a.exe\" CF -skin \"C:\\skins\\\" -k x",
         {L"C:\\Program Files\\a.exe", L"CF", L"-skin", L"C:\\skins\\", L"-k", L"x"}, false},
        {L"a.exe ab\"c d\"e", {L"a.exe", L"abc de"}, false},
        {L"a.exe \"\"", {L"a.exe", L""}, false},
        {L"a.exe CF -t \"open", {L"a.exe", L"CF", L"-t", L"open"}, true},
        {L"a.exe\r\nCF", {L"a.exe", L"CF"}, false},
    };
    for (const auto& c : cases) {
        const auto split = SplitCommandLine(c.line);
        EXPECT_EQ(c.words, split.Words) << testing::PrintToString(String(c.line));
        EXPECT_EQ(c.unbalanced, split.UnbalancedQuote) << testing::PrintToString(String(c.line));
    }
}

TEST(JobDefaults, AreThoseOfAVideoUploadFromTheProgramFolder)
{
    TYTRec record;
    record.Title = L"left over";
    ASSERT_TRUE(InitJobDefaults(record, kProgramFolder));
    EXPECT_EQ(L"", record.Title);
    EXPECT_EQ(kProgramFolder + L"skins\\default.skn", record.SkinFile);
    EXPECT_EQ(kProgramFolder + L"langs\\english.lan", record.LanguageFile);
    EXPECT_EQ(L"22", record.CategoryCode);
    EXPECT_TRUE(record.ShareVisible);
    EXPECT_TRUE(record.OpenMyVideos);
    EXPECT_FALSE(record.ShareOnWeb);
    EXPECT_FALSE(record.IsPrivate);
    EXPECT_FALSE(record.AutoStart);
    EXPECT_EQ(kUploadModeVideo, record.UploadMode);
}

TEST(CommandLine, RefusedWithoutTheFirstWordUnlessTheFlagFileExists)
{
    struct Case {
        const wchar_t* line;
        bool flagFile;
        bool accepted;
    } cases[] = {
        {L"Clipferry.exe", false, false},           // no arguments at all
        {L"Clipferry.exe cf -f a.avi", false, false},  // the first word compares with case
        {L"Clipferry.exe -f a.avi", false, false},
        {L"Clipferry.exe CFX", false, false},
        {L"Clipferry.exe CF", false, true},
        {L"Clipferry.exe -f a.avi", true, true},
        {L"Clipferry.exe CF -f a.avi", true, true},  // "CF" is then a word matching no switch
        {L"Clipferry.exe", true, true},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.line, c.flagFile);
        EXPECT_EQ(c.accepted, parsed.Verdict.Accepted) << testing::PrintToString(String(c.line));
        EXPECT_EQ(c.accepted, parsed.Verdict.Message.empty());
    }
    EXPECT_EQ(L"a.avi", Parse(L"Clipferry.exe -f a.avi", true).Record.FileName);
    EXPECT_EQ(L"a.avi", Parse(L"Clipferry.exe CF -f a.avi", true).Record.FileName);
}

TEST(CommandLine, AnUnbalancedQuoteIsRefusedWithoutTouchingTheRecord)
{
    const auto parsed = Parse(L"Clipferry.exe CF -f \"C:\\My Videos\\a.avi -t Title");
    EXPECT_FALSE(parsed.Verdict.Accepted);
    EXPECT_NE(String::npos, parsed.Verdict.Message.find(L"quote"));
    EXPECT_EQ(L"", parsed.Record.FileName);
    EXPECT_EQ(L"", parsed.Record.Title);
}

TEST(CommandLine, EachSwitchFillsItsField)
{
    const auto r = Parse(L"x CF -f \"C:\\Vids\\chat 1.avi\" -t \"My chat\" -u me@example.com -p secret -k \"a b c\" "
                         L"-c 10 -privacy 1 -myvideo false -skin s.skn -lang l.lan -auto -debug -d -m 1")
                       .Record;
    EXPECT_EQ(L"C:\\Vids\\chat 1.avi", r.FileName);
    EXPECT_EQ(L"My chat", r.Title);
    EXPECT_EQ(L"me@example.com", r.UserName);
    EXPECT_EQ(L"secret", r.Password);
    EXPECT_EQ(L"a b c", r.Tags);
    EXPECT_EQ(L"10", r.CategoryCode);
    EXPECT_TRUE(r.IsPrivate);
    EXPECT_FALSE(r.OpenMyVideos);
    EXPECT_EQ(L"s.skn", r.SkinFile);
    EXPECT_EQ(L"l.lan", r.LanguageFile);
    EXPECT_TRUE(r.AutoStart);
    EXPECT_TRUE(r.DebugMode);
    EXPECT_EQ(kUploadModePhoto, r.UploadMode);
    EXPECT_FALSE(r.ShareOnWeb);
}

TEST(CommandLine, SwitchesMatchWithoutCaseAndUnknownWordsGoOneByOne)
{
    // Chatvault's own command line: "-language" and its path are skipped, the language stays.
    auto r = Parse(L"Clipferry.exe CF -f \"C:\\rec.mpg\" -skin \"C:\\cv\\skins\\Office.skn\" -language "
                   L"\"C:\\cv\\langs\\German.lan\" -k Chatvault")
                 .Record;
    EXPECT_EQ(L"C:\\rec.mpg", r.FileName);
    EXPECT_EQ(L"C:\\cv\\skins\\Office.skn", r.SkinFile);
    EXPECT_EQ(kProgramFolder + L"langs\\english.lan", r.LanguageFile);
    EXPECT_EQ(L"Chatvault", r.Tags);

    EXPECT_EQ(L"Title", Parse(L"x CF -T Title").Record.Title);
    EXPECT_EQ(L"a.avi", Parse(L"x CF -F a.avi").Record.FileName);
    // An unknown switch's value that is itself a switch is read as that switch.
    EXPECT_EQ(L"t", Parse(L"x CF -unknown -t t").Record.Title);
    // "-d" takes no value: the next word is a switch of its own.
    EXPECT_EQ(L"a", Parse(L"x CF -d -f a").Record.FileName);
}

TEST(CommandLine, ShareSwitchTurnsSharingOn)
{
    const auto r = Parse(L"x CF -s http://127.0.0.1/share?id=%1").Record;
    EXPECT_EQ(L"http://127.0.0.1/share?id=%1", r.ShareURL);
    EXPECT_TRUE(r.ShareOnWeb);
    EXPECT_TRUE(r.ShareVisible);
}

TEST(CommandLine, ValuesThatDoNotConvert)
{
    struct Case {
        const wchar_t* line;
        int mode;
        bool isPrivate;
        bool openMyVideos;
    } cases[] = {
        {L"x CF -m 1", 1, false, true},
        {L"x CF -m photo", 0, false, true},  // no integer: video
        {L"x CF -m 2", 2, false, true},      // kept: the main form decides what it knows
        {L"x CF -m 257", 1, false, true},    // low 8 bits
        {L"x CF -m $10", 16, false, true},
        {L"x CF -m", 0, false, true},        // last word: empty value
        {L"x CF -privacy TRUE -myvideo 0", 0, true, false},
        {L"x CF -privacy 7", 0, true, true},
        {L"x CF -privacy yes -myvideo maybe", 0, false, true},  // no Boolean word: defaults stay
        {L"x CF -privacy", 0, false, true},
    };
    for (const auto& c : cases) {
        const auto r = Parse(c.line).Record;
        EXPECT_EQ(c.mode, r.UploadMode) << testing::PrintToString(String(c.line));
        EXPECT_EQ(c.isPrivate, r.IsPrivate) << testing::PrintToString(String(c.line));
        EXPECT_EQ(c.openMyVideos, r.OpenMyVideos) << testing::PrintToString(String(c.line));
    }
}

TEST(CommandLine, ASwitchAtTheEndGetsAnEmptyValue)
{
    auto parsed = Parse(L"x CF -t Title -f");
    EXPECT_TRUE(parsed.Verdict.Accepted);
    EXPECT_EQ(L"", parsed.Record.FileName);
    EXPECT_EQ(L"Title", parsed.Record.Title);
}

TEST(CommandLine, NonAsciiAndHugeArgumentsArriveWhole)
{
    const String path = L"C:\\\u0412\u0438\u0434\u0435\u043E\\\u65E5\u672C \u00E9t\u00E9.avi";
    EXPECT_EQ(path, Parse(L"x CF -f \"" + path + L"\"").Record.FileName);

    const String title(32000, L'\u00E4');
    const auto parsed = Parse(L"x CF -t " + title + L" -k k");
    EXPECT_EQ(title, parsed.Record.Title);
    EXPECT_EQ(L"k", parsed.Record.Tags);
}

TEST(CommandLine, FlagFileIsTheProgramPathWithApp)
{
    EXPECT_EQ(L"C:\\P\\Clipferry.exe.app", FlagFileName(L"C:\\P\\Clipferry.exe"));
}
