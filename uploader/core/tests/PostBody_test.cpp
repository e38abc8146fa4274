#include "uploader/core/PostBody.h"

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void WriteFile(const String& name, const std::string& bytes)
{
    std::ofstream(ToPath(name), std::ios::binary) << bytes;
}

std::string Pattern(std::size_t count, int salt)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(salt)) % 253);
    return bytes;
}

std::string ReadByViews(const TPostBody& body, std::size_t block)
{
    TPostBodyReader reader(body, block);
    std::string all;
    for (std::string_view view; !(view = reader.Next()).empty();)
        all += view;
    return all;
}

}  // namespace

TEST(PostBody, StreamsMemoryAndFilePiecesInOrderByteForByte)
{
    TTempFolder temp;
    const std::string first = Pattern(5000, 1), second = Pattern(3, 2), empty;
    WriteFile(temp.File(L"a.bin"), first);
    WriteFile(temp.File(L"b.bin"), second);
    WriteFile(temp.File(L"empty.bin"), empty);
    TPostBody body;
    body.AppendBytes("head\r\n");
    body.AppendFile(temp.File(L"a.bin"), first.size());
    body.AppendBytes("\r\n");
    body.AppendFile(temp.File(L"empty.bin"), 0);
    body.AppendFile(temp.File(L"b.bin"), second.size());
    body.AppendBytes(std::string("tail\0", 5));
    const std::string expected = "head\r\n" + first + "\r\n" + second + std::string("tail\0", 5);
    ASSERT_EQ(expected.size(), body.Size());
    EXPECT_EQ(expected, body.Bytes());
    // Block sizes that end inside pieces, on their edges and beyond the whole body.
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{6}, std::size_t{4096}, std::size_t{1} << 20})
        EXPECT_EQ(expected, ReadByViews(body, block)) << block;
}

TEST(PostBody, ALargeMemoryPieceIsHandedOutWhereItLies)
{
    std::string large = Pattern(100000, 3);
    const char* where = large.data();
    TPostBody body(std::move(large));
    body.AppendBytes("end");
    const TPostBody copy = body;  // shares the bytes
    TPostBodyReader reader(copy, 4096);
    const std::string_view first = reader.Next();
    EXPECT_EQ(where, first.data());
    EXPECT_EQ(100000u, first.size());
    EXPECT_EQ("end", reader.Next());
    EXPECT_TRUE(reader.Next().empty());
}

TEST(PostBody, AFileThatChangedOrVanishedIsRefusedBeforeAnyByte)
{
    TTempFolder temp;
    struct Case {
        const char* what;
        void (*change)(const String& path);
    } cases[] = {
        {"grew", [](const String& path) { WriteFile(path, Pattern(1001, 4)); }},
        {"shrank", [](const String& path) { WriteFile(path, Pattern(10, 4)); }},
        {"vanished", [](const String& path) { std::filesystem::remove(ToPath(path)); }},
    };
    for (const auto& c : cases) {
        const String path = temp.File(L"video.bin");
        WriteFile(path, Pattern(1000, 4));
        TPostBody body(std::string("head"));
        body.AppendFile(path, 1000);
        c.change(path);
        try {
            TPostBodyReader reader(body);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EFOpenError& error) {
            EXPECT_NE(String::npos, error.Message().find(L"video.bin")) << c.what;
        }
        EXPECT_THROW(body.Bytes(), EFOpenError) << c.what;
    }
}

TEST(PostBody, AnEmptyBodyEndsAtOnce)
{
    TPostBody body;
    body.AppendBytes("");
    EXPECT_TRUE(body.Empty());
    EXPECT_TRUE(TPostBodyReader(body).Next().empty());
    EXPECT_EQ("", body.Bytes());
}

#ifdef _WIN32
// While a body is read, its files cannot be written to: what goes out is what was checked.
TEST(PostBody, WritersAreShutOutWhileTheBodyIsRead)
{
    TTempFolder temp;
    const String path = temp.File(L"video.bin");
    WriteFile(path, Pattern(1000, 5));
    TPostBody body;
    body.AppendFile(path, 1000);
    {
        TPostBodyReader reader(body);
        EXPECT_FALSE(std::ofstream(ToPath(path), std::ios::binary | std::ios::app).is_open());
        EXPECT_EQ(1000u, reader.Next().size());
    }
    EXPECT_TRUE(std::ofstream(ToPath(path), std::ios::binary | std::ios::app).is_open());
}
#endif
