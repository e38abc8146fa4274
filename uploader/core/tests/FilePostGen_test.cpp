#include "uploader/core/FilePostGen.h"

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::string kB = "---------------------------989989989";

void WriteFile(const String& name, const std::string& bytes)
{
    std::ofstream(ToPath(name), std::ios::binary) << bytes;
}

std::string Utf8(const String& text)
{
    return StringToUtf8(text);
}

}  // namespace

TEST(FilePostGen, FieldsWithoutFilesListEndWithoutClosingLine)
{
    TStringList fields;
    fields.Add(L"title=two words");
    fields.Add(L"empty=");
    TFilePostGen post;
    post.Build(&fields, nullptr);
    EXPECT_EQ("--" + kB + "\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\ntwo+words\r\n" +
                  "--" + kB + "\r\nContent-Disposition: form-data; name=\"empty\"\r\n\r\n\r\n" + std::string(1, '\0'),
              post.Body());
    EXPECT_EQ(L"Content-Type: multipart/form-data; boundary=" + Utf8ToString(kB), post.ContentTypeHeader());
}

TEST(FilePostGen, FilesCarryTheirTypeByExtensionAndTheirBytes)
{
    TTempFolder temp;
    const std::string binary("\x89PNG\r\n\x1a\n\0\xff", 10);
    struct Case {
        const wchar_t* name;
        const char* typeLine;
    } cases[] = {
        {L"a.PnG", "Content-Type: image/x-png\r\n"},  {L"b.jpg", "Content-Type: image/pjpeg\r\n"},
        {L"c.Jpeg", "Content-Type: image/pjpeg\r\n"}, {L"d.pdf", "Content-Type: application/pdf\r\n"},
        {L"e.html", "Content-Type: text/html\r\n"},   {L"f.txt", ""},
        {L"noextension", ""},
    };
    for (const auto& c : cases) {
        const String path = temp.File(c.name);
        WriteFile(path, binary);
        TStringList files;
        files.Add(L"upload=" + path);
        TFilePostGen post;
        post.Build(nullptr, &files);
        EXPECT_EQ("--" + kB + "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"" + Utf8(path) +
                      "\"\r\n" + c.typeLine + "\r\n" + binary + "\r\n--" + kB + "--\r\n" + std::string(1, '\0'),
                  post.Body())
            << Utf8(c.name);
    }
}

TEST(FilePostGen, BaseNamesOnlyLeaveTheFoldersOut)
{
    TTempFolder temp;
    const String path = temp.File(L"photo \u00e9.jpg");
    WriteFile(path, "JPEG");
    TStringList files;
    files.Add(L"uploaded=" + path);
    TFilePostGen post;
    post.Build(nullptr, &files, true);
    EXPECT_EQ("--" + kB + "\r\nContent-Disposition: form-data; name=\"uploaded\"; filename=\"photo \xc3\xa9.jpg\"\r\n" +
                  "Content-Type: image/pjpeg\r\n\r\nJPEG\r\n--" + kB + "--\r\n" + std::string(1, '\0'),
              post.Body());
}

TEST(FilePostGen, FieldsComeBeforeFilesAndAnEmptyPathSendsNoData)
{
    TTempFolder temp;
    const String photo = temp.File(L"\u65E5\u672C.jpg");
    WriteFile(photo, "JPEGDATA");
    TStringList fields;
    fields.Add(L"user=a@b.c");
    TStringList files;
    files.Add(L"none=");
    files.Add(L"photo=" + photo);
    TFilePostGen post;
    post.Build(&fields, &files);
    const std::string expected =
        "--" + kB + "\r\nContent-Disposition: form-data; name=\"user\"\r\n\r\na@b.c\r\n" +
        "--" + kB + "\r\nContent-Disposition: form-data; name=\"none\"; filename=\"\"\r\n" +
        "Content-Transfer-Encoding: binary\r\n\r\n" +
        "--" + kB + "\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"" + Utf8(photo) + "\"\r\n" +
        "Content-Type: image/pjpeg\r\n\r\nJPEGDATA\r\n" + "--" + kB + "--\r\n" + std::string(1, '\0');
    EXPECT_EQ(expected, post.Body());
    // Sized exactly before it was filled: no spare copy of a large file hides in the capacity.
    EXPECT_EQ(post.Body().size(), post.Body().capacity());
}

TEST(FilePostGen, AMissingFileIsAClearErrorAndLeavesNoBody)
{
    TTempFolder temp;
    TStringList files;
    files.Add(L"photo=" + temp.File(L"gone.jpg"));
    TFilePostGen post;
    try {
        post.Build(nullptr, &files);
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_NE(String::npos, error.Message().find(L"gone.jpg"));
    }
    EXPECT_TRUE(post.Body().empty());
}
