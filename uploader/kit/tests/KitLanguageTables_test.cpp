#include "uploader/kit/KitLanguageTables.h"

#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class KitLanguageTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.Builtin().SetText(L"[AppRes]\r\nCFY_Done=Built in\r\nOnlyBuiltin=B\r\nGreeting=Hello {AppName}\r\n"
                                 L"[TForm1]\r\nLabel1.Caption=Builtin caption\r\n");
    }

    void UseLanguage(const std::string& bytes)
    {
        file = std::filesystem::temp_directory_path() / "kit_language_tables_test.lan";
        std::ofstream(file, std::ios::binary) << bytes;
        tables.LoadFromFile(file.wstring());
    }

    void TearDown() override
    {
        if (!file.empty())
            std::filesystem::remove(file);
    }

    TKitLanguageTables tables;
    std::filesystem::path file;
};

String Text(const TKitLanguageTables& tables, const String& section, const String& key)
{
    String value = L"(untouched)";
    tables.GetText(section, String(), value, key);
    return value;
}

TEST_F(KitLanguageTablesTest, CurrentTableWinsAndBuiltinAnswersTheRest)
{
    UseLanguage("[appres]\r\ncfy_done=Fertig\r\n");
    EXPECT_EQ(Text(tables, L"AppRes", L"CFY_Done"), L"Fertig");
    EXPECT_EQ(Text(tables, L"AppRes", L"OnlyBuiltin"), L"B");
    EXPECT_EQ(Text(tables, L"AppRes", L"Missing"), L"(untouched)");
    String caption;
    ASSERT_TRUE(tables.GetText(L"TForm1", L"Label1", caption, L"Caption"));
    EXPECT_EQ(caption, L"Builtin caption");
}

TEST_F(KitLanguageTablesTest, MarkersBecomeLineBreaksAndBlanks)
{
    UseLanguage("[AppRes]\r\nTwo=first<BR>second\r\nBlank=a<sp>b\r\n");
    EXPECT_EQ(Text(tables, L"AppRes", L"Two"), L"first\r\nsecond");
    EXPECT_EQ(Text(tables, L"AppRes", L"Blank"), L"a b");
}

TEST_F(KitLanguageTablesTest, AppNameComesFromTheLanguageElseFromTheProgram)
{
    tables.FallbackAppName = [] { return String(L"Clipferry"); };
    // Before a language names the application, the program's own name stands in: never a blank.
    EXPECT_EQ(Text(tables, L"AppRes", L"Greeting"), L"Hello Clipferry");

    UseLanguage("[AppRes]\r\nAppName=X {appname}\r\n");
    EXPECT_EQ(Text(tables, L"AppRes", L"Greeting"), L"Hello X {appname}");
    EXPECT_EQ(Text(tables, L"AppRes", L"AppName"), L"X {appname}");  // never substituted itself

    tables.UseDefault();
    EXPECT_EQ(Text(tables, L"AppRes", L"Greeting"), L"Hello Clipferry");
}

TEST_F(KitLanguageTablesTest, MergeSectionKeepsEntriesTheListHas)
{
    UseLanguage("[SkinRes]\r\nOK=Gut\r\nNew=Neu\r\nnew=Later\r\n");
    tables.Builtin().SetText(L"[SkinRes]\r\nOK=Okay\r\nCancel=Cancel\r\n");
    TStringList list;
    list.Add(L"OK=Mine");
    tables.MergeSection(L"SkinRes", list);
    EXPECT_EQ(list.Values(L"OK"), L"Mine");
    EXPECT_EQ(list.Values(L"New"), L"Later");  // the key's last value, once
    EXPECT_EQ(list.Values(L"Cancel"), L"Cancel");
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(KitLanguageTablesTest, UnreadableFileLeavesOnlyTheBuiltinTexts)
{
    UseLanguage("[AppRes]\r\nCFY_Done=Fertig\r\n");
    tables.LoadFromFile(L"/no/such/folder/x.lan");
    EXPECT_EQ(Text(tables, L"AppRes", L"CFY_Done"), L"Built in");
}

}  // namespace
