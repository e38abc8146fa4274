// The file dialogs' rules on filters, extensions and typed names.
#include "skin/dialogs/FileDialogNames.h"

#include <gtest/gtest.h>

TEST(FilterText, PairsAreReadFromTheLeftAndAnIncompleteTailIsDropped)
{
    struct Case {
        const wchar_t* filter;
        std::vector<TskFilterEntry> entries;
    };
    const Case cases[] = {
        {L"All files (*.*)|*.*", {{L"All files (*.*)", L"*.*"}}},
        {L"Video|*.mpg;*.mpeg|Any|*.*", {{L"Video", L"*.mpg;*.mpeg"}, {L"Any", L"*.*"}}},
        {L"Video|*.mpg|Tail", {{L"Video", L"*.mpg"}}},
        {L"Empty mask||Next|*.a", {{L"Empty mask", L""}, {L"Next", L"*.a"}}},
        {L"", {}},
        {L"no bar", {}},
    };
    for (const Case& c : cases) {
        const auto entries = ParseFilterText(c.filter);
        ASSERT_EQ(entries.size(), c.entries.size()) << c.filter;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].Description, c.entries[i].Description) << c.filter;
            EXPECT_EQ(entries[i].Mask, c.entries[i].Mask) << c.filter;
        }
    }
}

TEST(FilterText, TheFirstPatternGivesTheExtension)
{
    EXPECT_EQ(FilterExtension(L"*.mpg;*.mpeg"), L".mpg");
    EXPECT_EQ(FilterExtension(L"*.avi"), L".avi");
    EXPECT_EQ(FilterExtension(L"*.*"), L"");
    EXPECT_EQ(FilterExtension(L"clip.*"), L"");
    EXPECT_EQ(FilterExtension(L"*.m?g"), L"");
    EXPECT_EQ(FilterExtension(L""), L"");
}

// One rule for the name that is both asked about and returned: the filter before DefaultExt.
TEST(SaveName, TypedNameThenFilterThenDefaultExtension)
{
    EXPECT_EQ(SaveFileName(L"clip", L"*.mpg;*.mpeg", L""), L"clip.mpg");
    EXPECT_EQ(SaveFileName(L"clip", L"*.*", L"avi"), L"clip.avi");
    EXPECT_EQ(SaveFileName(L"clip", L"*.mpg", L"avi"), L"clip.mpg");
    EXPECT_EQ(SaveFileName(L"clip.avi", L"*.mpg", L"flv"), L"clip.avi");
    EXPECT_EQ(SaveFileName(L"clip", L"*.*", L""), L"clip");
    EXPECT_EQ(SaveFileName(L"C:\\my.dir\\clip", L"*.*", L"avi"), L"C:\\my.dir\\clip.avi");
}

TEST(TypedPath, AppendingPutsOneSeparator)
{
    EXPECT_EQ(AppendFileName(L"C:\\", L"a.txt"), L"C:\\a.txt");
    EXPECT_EQ(AppendFileName(L"C:\\dir", L"a.txt"), L"C:\\dir\\a.txt");
}

TEST(TypedPath, AbsoluteAndUncAreGivenRelativeGoesUnderTheFolder)
{
    struct Case {
        const wchar_t* folder;
        const wchar_t* typed;
        const wchar_t* resolved;
    };
    const Case cases[] = {
        {L"C:\\base", L"D:\\other\\x.avi", L"D:\\other\\x.avi"},
        {L"C:\\base", L"\\\\server\\share\\x.avi", L"\\\\server\\share\\x.avi"},
        {L"C:\\base", L"sub\\x.avi", L"C:\\base\\sub\\x.avi"},
        {L"C:\\base\\", L"x.avi", L"C:\\base\\x.avi"},
        {L"C:\\", L"x.avi", L"C:\\x.avi"},
        {L"C:\\base\\sub", L"..", L"C:\\base"},
        {L"C:\\base", L"..\\..\\..", L"C:\\"},
        {L"C:\\base", L".\\a\\.\\b", L"C:\\base\\a\\b"},
        {L"C:\\base", L"\\top", L"C:\\top"},
        {L"\\\\server\\share\\dir", L"..\\..", L"\\\\server\\share\\"},
        {L"C:\\base", L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveTypedPath(c.folder, c.typed), c.resolved) << c.folder << L" + " << c.typed;
}

TEST(TypedPath, NamesTheFileSystemRefusesAreNamed)
{
    const struct {
        const wchar_t* path;
        const wchar_t* key;
    } refused[] = {{L"C:\\dir\\a<b", L"MSG_NAME_BADCHARS"},  {L"C:\\dir\\a|b", L"MSG_NAME_BADCHARS"},
                   {L"C:\\dir\\a?", L"MSG_NAME_BADCHARS"},   {L"C:\\dir\\a\"b", L"MSG_NAME_BADCHARS"},
                   {L"C:\\dir\\a:b", L"MSG_NAME_BADCHARS"},  {L"C:\\dir\\\x01", L"MSG_NAME_BADCHARS"},
                   {L"C:\\dir\\name.", L"MSG_NAME_BADEND"},  {L"C:\\dir\\name ", L"MSG_NAME_BADEND"},
                   {L"C:\\dir\\CON", L"MSG_NAME_DEVICE"},    {L"C:\\dir\\com1.txt", L"MSG_NAME_DEVICE"},
                   {L"C:\\dir\\", L"MSG_NAME_EMPTY"},        {L"C:\\dir\\\\x.avi", L"MSG_PATH_EMPTYFOLDER"}};
    for (const auto& c : refused) {
        const TDialogMessage reason = RefusedPathReason(c.path);
        ASSERT_FALSE(reason.empty()) << c.path;
        EXPECT_STREQ(reason.Key, c.key) << c.path;
    }
    const TDialogMessage device = RefusedPathReason(L"C:\\dir\\com1.txt");
    EXPECT_EQ(FillDialogMessage(device.BuiltIn, device.Name), L"\"com1.txt\" is reserved for a device.");
    const wchar_t* accepted[] = {L"C:\\dir\\clip.avi", L"\\\\server\\share\\a b.mpg", L"C:\\console.txt",
                                 L"C:\\a\\..\\b.txt"};
    for (const wchar_t* path : accepted)
        EXPECT_TRUE(RefusedPathReason(path).empty()) << path;
    EXPECT_STREQ(RefusedPathReason(L"C:\\" + String(300, L'a')).Key, L"MSG_PATH_TOOLONG");
}
