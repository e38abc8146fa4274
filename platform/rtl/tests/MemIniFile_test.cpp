#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/MemIniFile.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "rtl/tests/LinesOf.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TMemIniFile FromText(const String& text)
{
    TMemIniFile ini(L"");
    TStringList lines;
    lines.SetText(text);
    ini.SetStrings(lines);
    return ini;
}

String Content(const TMemIniFile& ini)
{
    TStringList lines;
    ini.GetStrings(lines);
    return lines.Text();
}

const wchar_t kSample[] =
    L"; settings\n"
    L"[setting]\n"
    L"Skin = Blue \n"
    L"Language=English\n"
    L"skin=Shadowed\n"
    L"Empty=\n"
    L"not a key\n"
    L"\n"
    L"[ShowAgain]\n"
    L"12=0\n"
    L"[SETTING]\n"
    L"Hidden=1\n";

TEST(MemIniFile, ReadsCaseBlindFirstWins)
{
    const TMemIniFile ini = FromText(kSample);
    struct { const wchar_t* section; const wchar_t* key; const wchar_t* expected; } cases[] = {
        {L"setting", L"skin", L"Blue"},        // trimmed, the first of two
        {L"SETTING", L"LANGUAGE", L"English"},
        {L"setting", L"Empty", L""},           // present and empty: no default
        {L"setting", L"Hidden", L"dflt"},      // the second [SETTING] is shadowed
        {L"setting", L"not a key", L"dflt"},
        {L"showagain", L"12", L"0"},
        {L"missing", L"x", L"dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String(c.expected), ini.ReadString(c.section, c.key, L"dflt")) << StringToUtf8(c.key);
    EXPECT_TRUE(ini.ValueExists(L"Setting", L"empty"));
    EXPECT_FALSE(ini.ValueExists(L"Setting", L"hidden"));
    EXPECT_TRUE(ini.SectionExists(L"showAGAIN"));
    EXPECT_FALSE(ini.SectionExists(L"Flag"));

    // Blanks around a section's brackets, its name, a key's name and value are not theirs; a
    // comment is no key even with an equals sign in it.
    const TMemIniFile spaced = FromText(L" [ Spaced Out ] \t\n ;a=b\n\t k \t=  v w \n=x\n");
    EXPECT_EQ(L"v w", spaced.ReadString(L"spaced out", L"K", L"dflt"));
    EXPECT_FALSE(spaced.ValueExists(L"Spaced Out", L";a"));
    EXPECT_EQ(L"x", spaced.ReadString(L"Spaced Out", L"", L"dflt"));
}

TEST(MemIniFile, TypedValues)
{
    TMemIniFile ini = FromText(L"[s]\nhex=$6688888\nhex2=0x10\nbad=12a\nyes=1\nno=0\nother=7\nf=1.5\n");
    EXPECT_EQ(0x6688888, ini.ReadInteger(L"s", L"hex", 0));
    EXPECT_EQ(16, ini.ReadInteger(L"s", L"hex2", 0));
    EXPECT_EQ(-1, ini.ReadInteger(L"s", L"bad", -1));
    EXPECT_EQ(5, ini.ReadInteger(L"s", L"missing", 5));
    EXPECT_TRUE(ini.ReadBool(L"s", L"yes", false));
    EXPECT_FALSE(ini.ReadBool(L"s", L"no", true));
    EXPECT_TRUE(ini.ReadBool(L"s", L"other", false));  // any non-zero integer
    EXPECT_TRUE(ini.ReadBool(L"s", L"bad", true));      // not a number: the default
    EXPECT_EQ(1.5, ini.ReadFloat(L"s", L"f", 0));
    EXPECT_EQ(2.5, ini.ReadFloat(L"s", L"bad", 2.5));
    ini.WriteBool(L"s", L"yes", false);
    ini.WriteInteger(L"s", L"n", -42);
    ini.WriteFloat(L"s", L"f", 0.25);
    EXPECT_EQ(L"0", ini.ReadString(L"s", L"yes", L""));
    EXPECT_EQ(L"-42", ini.ReadString(L"s", L"n", L""));
    EXPECT_EQ(L"0.25", ini.ReadString(L"s", L"f", L""));
}

TEST(MemIniFile, WritesKeepCommentsBlankLinesAndLayout)
{
    TMemIniFile ini = FromText(kSample);
    ini.WriteString(L"SETTING", L"language", L"German");  // replaced in place, caller's spelling
    ini.WriteString(L"setting", L"New", L"x");           // after the last key, before the blank line
    ini.WriteString(L"Flag", L"AllUsers", L"1");          // a new section at the end
    ini.DeleteKey(L"showagain", L"12");
    EXPECT_EQ(String(L"; settings\r\n[setting]\r\nSkin = Blue \r\nlanguage=German\r\nskin=Shadowed\r\nEmpty=\r\n"
                     L"New=x\r\nnot a key\r\n\r\n[ShowAgain]\r\n[SETTING]\r\nHidden=1\r\n\r\n[Flag]\r\nAllUsers=1\r\n"),
              Content(ini));
    ini.EraseSection(L"setting");  // both copies go
    EXPECT_EQ(L"1", ini.ReadString(L"flag", L"allusers", L""));
    EXPECT_FALSE(ini.SectionExists(L"setting"));
    EXPECT_EQ(String(L"; settings\r\n[ShowAgain]\r\n[Flag]\r\nAllUsers=1\r\n"), Content(ini));
}

TEST(MemIniFile, WritingToAnEmptyIniStartsWithTheSection)
{
    TMemIniFile ini = FromText(L" ");  // a settings file created holding one blank
    ini.WriteString(L"setting", L"Skin", L"Default");
    EXPECT_EQ(L" \r\n[setting]\r\nSkin=Default\r\n", Content(ini));
    TMemIniFile empty(L"");
    empty.WriteString(L"a", L"b", L"c");
    EXPECT_EQ(L"[a]\r\nb=c\r\n", Content(empty));
}

TEST(MemIniFile, SectionListsHaveNoDuplicates)
{
    const TMemIniFile ini = FromText(kSample);
    TStringList list;
    list.Add(L"stale");
    ini.ReadSections(list);
    EXPECT_EQ((std::vector<String>{L"setting", L"ShowAgain"}), LinesOf(list));
    ini.ReadSection(L"setting", list);
    EXPECT_EQ((std::vector<String>{L"Skin", L"Language", L"Empty"}), LinesOf(list));
    ini.ReadSectionValues(L"setting", list);
    EXPECT_EQ((std::vector<String>{L"Skin=Blue", L"Language=English", L"Empty="}), LinesOf(list));
    ini.ReadSection(L"none", list);
    EXPECT_EQ(0, list.Count());
}

TEST(MemIniFile, FileRoundTripKeepsTheEncoding)
{
    TTempFolder folder;
    const String name = folder.File(L"Setting.dat");
    {
        TMemIniFile missing(name);  // a missing file reads as empty
        EXPECT_EQ(L"d", missing.ReadString(L"s", L"k", L"d"));
        EXPECT_FALSE(FileExists(name));
    }
    const std::string utf8 = "\xEF\xBB\xBF[Info]\r\nLanguage=Fran\xC3\xA7" "ais\r\n";
    {
        TMemoryStream stream;
        stream.WriteBuffer(utf8.data(), static_cast<std::int64_t>(utf8.size()));
        stream.SaveToFile(name);
    }
    TMemIniFile ini(name);
    EXPECT_EQ(TTextEncoding::Utf8Bom, ini.Encoding());
    EXPECT_EQ(L"Fran\u00e7ais", ini.ReadString(L"info", L"language", L""));
    ini.WriteString(L"Info", L"Translator", L"\u0416");
    ini.UpdateFile();
    TMemIniFile again(name);
    EXPECT_EQ(L"\u0416", again.ReadString(L"Info", L"Translator", L""));
    EXPECT_EQ(TTextEncoding::Utf8Bom, again.Encoding());
    TMemoryStream saved;
    saved.LoadFromFile(name);
    const std::string bytes(static_cast<const char*>(saved.Memory()), static_cast<std::size_t>(saved.Size()));
    EXPECT_EQ(utf8 + "Translator=\xD0\x96\r\n", bytes);
}

TEST(MemIniFile, AnsiFileWithTextOutsideTheCodePageIsNotCorrupted)
{
    TTempFolder folder;
    const String name = folder.File(L"oem.dat");
    TMemIniFile ini(name);
    ini.WriteString(L"const", L"App.Name", L"\u4e2d\u6587");
    ini.UpdateFile();
    EXPECT_EQ(TTextEncoding::Utf8Bom, ini.Encoding());
    EXPECT_EQ(L"\u4e2d\u6587", TMemIniFile(name).ReadString(L"const", L"app.name", L""));
}

TEST(MemIniFile, RenameAndReload)
{
    TTempFolder folder;
    TMemIniFile first(folder.File(L"a.ini"));
    first.WriteString(L"s", L"k", L"1");
    first.UpdateFile();
    TMemIniFile second(folder.File(L"b.ini"));
    second.WriteString(L"s", L"k", L"2");
    second.Rename(folder.File(L"a.ini"), false);
    EXPECT_EQ(L"2", second.ReadString(L"s", L"k", L""));
    second.Rename(folder.File(L"a.ini"), true);
    EXPECT_EQ(L"1", second.ReadString(L"s", L"k", L""));
    EXPECT_EQ(folder.File(L"a.ini"), second.FileName());
}

}  // namespace
