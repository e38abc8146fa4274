#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "rtl/StringRoutines.h"
#include "rtl/tests/LinesOf.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringList, TextSplitsAtEveryLineBreakForm)
{
    const std::pair<String, std::vector<String>> cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a\r\n", {L"a"}},
        {L"a\r\nb", {L"a", L"b"}},
        {L"a\nb\rc\r\nd", {L"a", L"b", L"c", L"d"}},
        {L"\r\n", {L""}},
        {L"a\n\rb", {L"a", L"", L"b"}},  // LF CR is two breaks
        {L"a\r\n\r\n", {L"a", L""}},
    };
    TStringList list;
    for (const auto& [text, lines] : cases) {
        list.SetText(text);
        EXPECT_EQ(lines, LinesOf(list)) << StringToUtf8(text);
    }
    list.SetText(L"x\ny");
    EXPECT_EQ(L"x\r\ny\r\n", list.Text());
}

TEST(StringList, CommaTextQuotesWhatNeedsIt)
{
    TStringList list;
    list.Add(L"plain");
    list.Add(L"two words");
    list.Add(L"say \"hi\"");
    list.Add(L"a,b");
    list.Add(L"");
    EXPECT_EQ(L"plain,\"two words\",\"say \"\"hi\"\"\",\"a,b\",\"\"", list.CommaText());
    list.Clear();
    list.Add(L"");
    EXPECT_EQ(L"\"\"", list.CommaText());
}

TEST(StringList, SetCommaText)
{
    const std::pair<String, std::vector<String>> cases[] = {
        {L"a,b,c", {L"a", L"b", L"c"}},
        {L"a b", {L"a", L"b"}},                          // unquoted blanks separate too
        {L" a , b ", {L"a", L"b"}},
        {L"\"a b\",\"c\"\"d\"", {L"a b", L"c\"d"}},
        {L"a,", {L"a", L""}},                             // a trailing comma adds an empty item
        {L"a,,b", {L"a", L"", L"b"}},
        {L"\"open", {L"open"}},                           // an unclosed quote runs to the end
        {L"", {}},
        {String(L"a\0,b", 4), {L"a"}},                    // NUL ends the text
    };
    TStringList list;
    for (const auto& [text, items] : cases) {
        list.SetCommaText(text);
        EXPECT_EQ(items, LinesOf(list)) << StringToUtf8(text);
    }
    list.SetDelimiter(L';');
    list.SetQuoteChar(L'\'');
    list.SetDelimitedText(L"x;'y;z'");
    EXPECT_EQ((std::vector<String>{L"x", L"y;z"}), LinesOf(list));
    EXPECT_EQ(L"x;'y;z'", list.DelimitedText());
    EXPECT_EQ(L"x,y;z", list.CommaText());
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    list.SetText(L"Skin=Blue\nnovalue\nLanguage=English\n=empty name\nskin=second\nURL=a=b");
    EXPECT_EQ(L"Blue", list.Values(L"SKIN"));           // names compare without case; first wins
    EXPECT_EQ(L"a=b", list.Values(L"URL"));
    EXPECT_EQ(L"", list.Values(L"novalue"));
    EXPECT_EQ(1, list.IndexOfName(L"language") - 1);
    EXPECT_EQ(L"", list.Names(1));
    EXPECT_EQ(L"", list.ValueFromIndex(1));
    EXPECT_EQ(L"English", list.ValueFromIndex(2));
    EXPECT_EQ(L"", list.ValueFromIndex(-1));
    list.SetValues(L"LANGUAGE", L"German");              // replaced in place with the given name
    EXPECT_EQ(L"LANGUAGE=German", list.Get(2));
    list.SetValues(L"New", L"1");
    EXPECT_EQ(L"New=1", list.Get(list.Count() - 1));
    list.SetValues(L"skin", L"");                         // an empty value removes the line
    EXPECT_EQ(L"second", list.Values(L"skin"));
    list.SetValueFromIndex(0, L"v");
    EXPECT_EQ(L"=v", list.Get(0));  // a line without "=" has an empty name
}

TEST(StringList, SortedWithDuplicatePolicies)
{
    TStringList list;
    list.SetSorted(true);
    for (const wchar_t* s : {L"pear", L"Apple", L"fig", L"apple"})
        list.Add(s);
    EXPECT_EQ((std::vector<String>{L"Apple", L"fig", L"pear"}), LinesOf(list));  // dupIgnore, no case
    EXPECT_EQ(1, list.IndexOf(L"FIG"));
    EXPECT_THROW(list.Insert(0, L"x"), EStringListError);
    EXPECT_THROW(list.Put(0, L"x"), EStringListError);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add(L"PEAR"), EStringListError);
    list.SetDuplicates(dupAccept);
    list.Add(L"fig");
    EXPECT_EQ(4, list.Count());
    list.SetCaseSensitive(true);
    EXPECT_EQ(-1, list.IndexOf(L"FIG"));
    int index = -1;
    EXPECT_FALSE(list.Find(L"banana", index));
    EXPECT_EQ(1, index);
}

TEST(StringList, SortKeepsObjectsWithTheirLines)
{
    TStringList list;
    TObject a, b, c;
    list.AddObject(L"c", &c);
    list.AddObject(L"a", &a);
    list.AddObject(L"B", &b);
    list.Sort();
    EXPECT_EQ((std::vector<String>{L"a", L"B", L"c"}), LinesOf(list));
    EXPECT_EQ(&b, list.Objects(1));
    EXPECT_EQ(2, list.IndexOfObject(&c));
    list.CustomSort([](TStringList& l, int x, int y) { return CompareStr(l.Get(y), l.Get(x)); });
    EXPECT_EQ((std::vector<String>{L"c", L"a", L"B"}), LinesOf(list));
    list.Exchange(0, 2);
    EXPECT_EQ(&c, list.Objects(2));
    list.Move(2, 0);
    EXPECT_EQ(L"c", list.Get(0));
    EXPECT_EQ(&c, list.Objects(0));
}

TEST(StringList, IndexErrors)
{
    TStringList list;
    list.Add(L"x");
    try {
        list.Get(1);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(L"List index out of bounds (1)", e.Message());
    }
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(2, L"y"), EStringListError);
    EXPECT_NO_THROW(list.Insert(1, L"y"));
    EXPECT_THROW(list.Objects(5), EListError);
}

struct TChangeCounter {
    int Changes = 0, Changings = 0;
    void Changed(TObject*) { ++Changes; }
    void Changing(TObject*) { ++Changings; }
};

TEST(StringList, ChangeEventsWaitForTheOutermostEndUpdate)
{
    TStringList list;
    TChangeCounter counter;
    list.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    list.OnChanging = TNotifyEvent(&counter, &TChangeCounter::Changing);
    list.Add(L"a");
    EXPECT_EQ(1, counter.Changes);
    EXPECT_EQ(1, counter.Changings);
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add(L"b");
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(1, counter.Changes);
    list.EndUpdate();
    EXPECT_EQ(2, counter.Changes);
    EXPECT_EQ(2, counter.Changings);
    list.SetText(L"x\ny\nz");  // one notification for the whole text
    EXPECT_EQ(3, counter.Changes);
    list.Clear();
    list.Clear();  // nothing to clear: no event
    EXPECT_EQ(4, counter.Changes);
}

TEST(StringList, FailedChangeInsideAnUpdateStillEndsIt)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupError);
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    EXPECT_THROW(list.SetCommaText(L"a,b,a"), EStringListError);
    EXPECT_EQ(0, list.UpdateCount());
    EXPECT_EQ(1, changes);
}

TEST(StringList, AssignCopiesLinesObjectsAndSeparators)
{
    TStringList source, dest;
    TObject object;
    source.AddObject(L"k=v", &object);
    source.SetNameValueSeparator(L':');
    dest.Add(L"old");
    dest.Assign(&source);
    EXPECT_EQ((std::vector<String>{L"k=v"}), LinesOf(dest));
    EXPECT_EQ(&object, dest.Objects(0));
    EXPECT_EQ(L':', dest.NameValueSeparator());
    dest.Assign(&dest);
    EXPECT_EQ(1, dest.Count());
    TPersistent other;
    EXPECT_THROW(dest.Assign(&other), EConvertError);
}

TEST(StringList, FilesKeepTheirEncoding)
{
    TTempFolder folder;
    const String name = folder.File(L"lang.lan");
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("a\0=\0\x16\x04\r\0\n\0", 10);
    {
        TMemoryStream stream;
        stream.WriteBuffer(utf16.data(), static_cast<std::int64_t>(utf16.size()));
        stream.SaveToFile(name);
    }
    TStringList list;
    list.LoadFromFile(name);
    EXPECT_EQ(TTextEncoding::Utf16LE, list.Encoding());
    EXPECT_EQ(L"\u0416", list.Values(L"a"));
    list.SaveToFile(name);
    TMemoryStream saved;
    saved.LoadFromFile(name);
    EXPECT_EQ(utf16, std::string(static_cast<const char*>(saved.Memory()), static_cast<std::size_t>(saved.Size())));
    // From the stream's position on.
    TMemoryStream partial;
    partial.WriteBuffer("skip\r\nkeep\r\n", 12);
    partial.SetPosition(6);
    list.LoadFromStream(partial);
    EXPECT_EQ((std::vector<String>{L"keep"}), LinesOf(list));
    EXPECT_THROW(list.LoadFromFile(folder.File(L"missing.lan")), EFOpenError);
}

}  // namespace
