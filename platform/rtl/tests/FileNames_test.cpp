#include "rtl/FileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, PartsOfAName)
{
    struct {
        const wchar_t* name;
        const wchar_t* path;
        const wchar_t* dir;
        const wchar_t* file;
        const wchar_t* ext;
        const wchar_t* drive;
    } cases[] = {
        {L"C:\\dir\\file.txt", L"C:\\dir\\", L"C:\\dir", L"file.txt", L".txt", L"C:"},
        {L"C:\\file", L"C:\\", L"C:\\", L"file", L"", L"C:"},          // the root keeps its "\"
        {L"C:file.a.b", L"C:", L"C:", L"file.a.b", L".b", L"C:"},
        {L"dir.v2\\name", L"dir.v2\\", L"dir.v2", L"name", L"", L""},  // a dot in a folder is no extension
        {L"name.", L"", L"", L"name.", L".", L""},
        {L".hidden", L"", L"", L".hidden", L".hidden", L""},
        {L"\\\\srv\\share\\x.skn", L"\\\\srv\\share\\", L"\\\\srv\\share", L"x.skn", L".skn", L"\\\\srv\\share"},
        {L"", L"", L"", L"", L"", L""},
        {L"a/b.txt", L"", L"", L"a/b.txt", L".txt", L""},             // "/" is an ordinary character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(String(c.path), ExtractFilePath(c.name)) << StringToUtf8(c.name);
        EXPECT_EQ(String(c.dir), ExtractFileDir(c.name)) << StringToUtf8(c.name);
        EXPECT_EQ(String(c.file), ExtractFileName(c.name)) << StringToUtf8(c.name);
        EXPECT_EQ(String(c.ext), ExtractFileExt(c.name)) << StringToUtf8(c.name);
        EXPECT_EQ(String(c.drive), ExtractFileDrive(c.name)) << StringToUtf8(c.name);
    }
}

TEST(FileNames, ChangeExtensionAndDelimiters)
{
    EXPECT_EQ(L"C:\\a\\photo.jpg", ChangeFileExt(L"C:\\a\\photo.png", L".jpg"));
    EXPECT_EQ(L"C:\\a.b\\photo.jpg", ChangeFileExt(L"C:\\a.b\\photo", L".jpg"));
    EXPECT_EQ(L"skin.nsf", ChangeFileExt(L"skin.nsf.skn", L""));
    EXPECT_EQ(L"C:\\x\\", IncludeTrailingPathDelimiter(L"C:\\x"));
    EXPECT_EQ(L"C:\\x\\", IncludeTrailingPathDelimiter(L"C:\\x\\"));
    EXPECT_EQ(L"\\", IncludeTrailingPathDelimiter(L""));
    EXPECT_EQ(L"C:\\x", ExcludeTrailingPathDelimiter(L"C:\\x\\"));
    EXPECT_EQ(L"C:\\x", ExcludeTrailingPathDelimiter(L"C:\\x"));
}

}  // namespace
