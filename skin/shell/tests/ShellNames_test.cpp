// The shell controls' rules on names, masks and row search, and the item id list layout.
#include "skin/shell/IdListLayout.h"
#include "skin/shell/ShellNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(ShellNames, QuestionMarksGoOnlyBeforeADigit)
{
    EXPECT_EQ(CleanShellName(L"?1?2?Disk"), L"12Disk");
    EXPECT_EQ(CleanShellName(L"?a?b"), L"?a?b");
    EXPECT_EQ(CleanShellName(L"?"), L"?");
    EXPECT_EQ(CleanShellName(L"Plain?1"), L"Plain?1");
}

TEST(ShellNames, NamesInsideAnEntryStopAtTheZeroOrTheEntryEnd)
{
    const char text[] = {'a', 'b', 'c', '\0', 'x'};
    EXPECT_EQ(BoundedNameLength(text, 5), 3u);
    EXPECT_EQ(BoundedNameLength(text, 2), 2u);  // no zero within the entry: never read past it
    EXPECT_EQ(BoundedNameLength(nullptr, 4), 0u);
}

TEST(ShellNames, OneFileOfATypeTellsHowTheOthersAreNamed)
{
    struct Case {
        const wchar_t* parsing;
        const wchar_t* display;
        TNameForm form;
        const wchar_t* other;          // another file of the type, by its name for parsing
        const wchar_t* otherDisplayed;  // its name in that form
    };
    const Case cases[] = {
        {L"a.txt", L"a.txt", TNameForm::AsParsed, L"b c.txt", L"b c.txt"},
        {L"a.txt", L"a", TNameForm::WithoutExtension, L"b.c.txt", L"b.c"},
        {L"README", L"README", TNameForm::AsParsed, L"NOTES", L"NOTES"},
        {L"README", L"READ", TNameForm::Other, L"NOTES", L""},
        {L"clip.avi", L"Clip (localized)", TNameForm::Other, L"b.avi", L""},
        {L"a.txt", L"a.", TNameForm::Other, L"b.txt", L""},
        {L".profile", L"", TNameForm::Other, L".other", L""},  // nothing but an extension: never shortened
        {L"", L"", TNameForm::Other, L"b.txt", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameFormOf(c.parsing, c.display), c.form) << StringToUtf8(c.parsing) << " as " << StringToUtf8(c.display);
        EXPECT_EQ(NameInForm(c.form, c.other), c.otherDisplayed) << StringToUtf8(c.parsing);
    }
}

TEST(ShellNames, MasksSplitAtBothSeparators)
{
    EXPECT_EQ(SplitFileMask(L"*.txt;*.doc|*.exe"), (std::vector<String>{L"*.txt", L"*.doc", L"*.exe"}));
    EXPECT_EQ(SplitFileMask(L"a;;b"), (std::vector<String>{L"a", L"", L"b"}));
}

TEST(ShellNames, MaskTable)
{
    struct Case {
        const wchar_t* mask;
        const wchar_t* name;
        bool allowed;
    };
    const Case cases[] = {
        {L"*.txt;*.doc", L"a.txt", true},
        {L"*.txt;*.doc", L"B.DOC", true},
        {L"*.txt;*.doc", L"c.exe", false},
        {L"*.*|*.*", L"README", true},  // every file, also without an extension
        {L"*.*", L"", true},
        {L"*", L"", true},              // items without a file-system path too
        {L"word", L"word", false},      // a part without a dot allows nothing...
        {L"word;*", L"x.y", true},      // ...unless it is exactly "*"
        {L"", L"a.txt", false},
        {L"a?c.t*", L"abc.txt", true},
        {L"a?c.t*", L"ac.txt", false},
        {L"*.tar.gz", L"x.tar.gz", true},
        {L"*.tar.gz", L"x.gz", false},
        {L"*.txt", L"my file ä.TXT", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileMaskAllows(c.mask, c.name), c.allowed) << c.mask << L" / " << c.name;
}

// The list skips reading names for a mask that allows them all: it must allow every name indeed, and
// a mask that refuses some is never taken for one.
TEST(ShellNames, AMaskAllowingEveryNameIsKnown)
{
    const wchar_t* names[] = {L"a.txt", L"README", L"", L"x.tar.gz", L"my file ä.TXT", L".hidden"};
    for (const wchar_t* mask : {L"*.*", L"*", L"*.*|*.*", L"*.txt;*", L"*.TXT;*.*"}) {
        EXPECT_TRUE(FileMaskAllowsEveryName(mask)) << mask;
        for (const wchar_t* name : names)
            EXPECT_TRUE(FileMaskAllows(mask, name)) << mask << L" / " << name;
    }
    for (const wchar_t* mask : {L"*.txt", L"", L"word", L"*.txt;*.doc", L"a*.*", L"*.?"})
        EXPECT_FALSE(FileMaskAllowsEveryName(mask)) << mask;
}

TEST(ShellNames, RowSearchStartsAtItsIndexAndWrapsOnlyWhenAsked)
{
    const std::vector<String> rows{L"alpha", L"Beta", L"apple", L"gamma"};
    auto nameOf = [&](int row) { return rows[static_cast<size_t>(row)]; };
    EXPECT_EQ(FindRowByPrefix(4, 0, false, L"a", nameOf), 0);
    EXPECT_EQ(FindRowByPrefix(4, 1, false, L"A", nameOf), 2);
    EXPECT_EQ(FindRowByPrefix(4, 3, false, L"al", nameOf), -1);
    EXPECT_EQ(FindRowByPrefix(4, 3, true, L"al", nameOf), 0);
    EXPECT_EQ(FindRowByPrefix(4, 1, true, L"zz", nameOf), -1);
    EXPECT_EQ(FindRowByPrefix(4, -1, true, L"a", nameOf), -1);
    EXPECT_EQ(FindRowByPrefix(0, 0, true, L"a", nameOf), -1);
}

namespace {
// [A(3 bytes), B(4 bytes), C(2 bytes)] and the terminator.
std::vector<unsigned char> ThreeEntries()
{
    return {3, 0, 'A', 4, 0, 'B', 'b', 2, 0, 0, 0};
}
}  // namespace

TEST(IdListLayout, SizesCountsAndLastEntry)
{
    const auto list = ThreeEntries();
    EXPECT_EQ(IdLayoutSize(list.data()), list.size());
    EXPECT_EQ(IdLayoutCount(list.data()), 3);
    EXPECT_EQ(IdLayoutLastEntry(list.data()), 7u);
    const unsigned char empty[] = {0, 0};
    EXPECT_EQ(IdLayoutSize(empty), 2u);
    EXPECT_EQ(IdLayoutCount(empty), 0);
    EXPECT_EQ(IdLayoutLastEntry(empty), IdLayoutNone);
    EXPECT_EQ(IdLayoutSize(nullptr), 0u);
    EXPECT_EQ(IdLayoutLastEntry(nullptr), IdLayoutNone);
}

TEST(IdListLayout, BoundedSizeRefusesListsThatRunOutOrCannotHoldTheirCount)
{
    const auto list = ThreeEntries();
    EXPECT_EQ(IdLayoutSizeWithin(list.data(), list.size()), list.size());
    EXPECT_EQ(IdLayoutSizeWithin(list.data(), list.size() - 1), 0u);
    const unsigned char tooLong[] = {9, 0, 1, 2, 0, 0};
    EXPECT_EQ(IdLayoutSizeWithin(tooLong, sizeof tooLong), 0u);
    const unsigned char selfless[] = {1, 0, 0, 0};
    EXPECT_EQ(IdLayoutSizeWithin(selfless, sizeof selfless), 0u);
}
