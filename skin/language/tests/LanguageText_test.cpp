#include "skin/language/LanguageText.h"

#include <gtest/gtest.h>

namespace {

String Lookup(const TLanguageText& text, const String& section, const String& key)
{
    String value = L"<missing>";
    text.Find(section, key, value);
    return value;
}

TEST(LanguageTextTest, GrammarCases)
{
    struct Case { const wchar_t* file; const wchar_t* section; const wchar_t* key; const wchar_t* value; const char* fault; };
    for (const Case c : {
             Case{L"[TfrmMain]\r\nbtnOK.Caption=&OK", L"TfrmMain", L"btnOK.Caption", L"&OK", "plain entry"},
             Case{L"[TfrmMain]\r\n  btnOK.Caption  =  &OK \t", L"TfrmMain", L"btnOK.Caption", L"&OK", "blanks around = and at the ends"},
             Case{L"[TFRMMAINFORM]\nbtnOK.Caption=x", L"TfrmMainForm", L"BTNOK.caption", L"x", "section and key without case"},
             Case{L"\t[ Info ] \rLanguage=Deutsch", L"info", L"language", L"Deutsch", "trimmed header, CR line ends"},
             Case{L"Language=above\n[Info]", L"Info", L"Language", L"<missing>", "entries above the first header"},
             Case{L"[Info]\n;Language=commented\n\n", L"Info", L"Language", L"<missing>", "comment line"},
             Case{L"[Info]\nLanguage", L"Info", L"Language", L"<missing>", "a line without = never matches"},
             Case{L"[A]\nk=1\n[B]\nx=2\n[a]\nj=3", L"A", L"k", L"<missing>", "a repeated section hides the first whole"},
             Case{L"[A]\nk=1\n[B]\nx=2\n[a]\nj=3", L"A", L"j", L"3", "the last occurrence of a section is seen"},
             Case{L"[A]\nk=1\nK=2", L"A", L"k", L"2", "the last occurrence of a key wins"},
             Case{L"[A]\nk=a=b", L"A", L"k", L"a=b", "the key ends at the first ="},
             Case{L"[A]\nk=", L"A", L"k", L"", "an empty value is found"},
             Case{L"[A]\n[not a header\nk=1", L"A", L"k", L"1", "an unclosed bracket is no header"},
             Case{L"[\u00c9t\u00e9]\n\u00e9l\u00e8ve=1", L"\u00e9T\u00c9", L"\u00c9L\u00c8VE", L"1", "ANSI case rules"},
             Case{L"[]\n=v", L"", L"", L"v", "empty names are names too"},
         }) {
        TLanguageText text;
        text.Load(c.file);
        EXPECT_EQ(Lookup(text, c.section, c.key), c.value) << c.fault;
        String direct = L"<missing>";
        TLanguageText::FindIn(c.file, c.section, c.key, direct);
        EXPECT_EQ(direct, c.value) << c.fault << " (straight from the text)";
    }
}

TEST(LanguageTextTest, SectionEntriesComeInFileOrderFromTheLastOccurrence)
{
    TLanguageText text;
    text.Load(L"[skinres]\nA=1\n[Other]\nZ=9\n[SKINRES]\nb=2\nnoequals\na=3\n");
    const auto entries = text.Entries(L"SkinRes");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key, L"b");
    EXPECT_EQ(entries[1].Key, L"a");
    EXPECT_EQ(entries[1].Value, L"3");
    EXPECT_TRUE(text.Entries(L"None").empty());
}

TEST(LanguageTextTest, LoadingAgainDropsThePreviousText)
{
    TLanguageText text;
    text.Load(L"[A]\nk=1");
    text.Load(L"[B]\nk=2");
    EXPECT_EQ(Lookup(text, L"A", L"k"), L"<missing>");
    EXPECT_EQ(Lookup(text, L"B", L"k"), L"2");
    text.Clear();
    EXPECT_EQ(Lookup(text, L"B", L"k"), L"<missing>");
}

}  // namespace
