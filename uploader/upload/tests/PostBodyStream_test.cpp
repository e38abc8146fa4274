// A pieced body read as a stream gives its bytes in order, in any read sizes, and again after a
// return to its start; once closed it holds no file.
#include "uploader/upload/PostBodyStream.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(PostBodyStream, ReadsEveryPieceInOrderAndAgainFromTheStart)
{
    const auto path = std::filesystem::temp_directory_path() / "post_body_stream.bin";
    std::string data(3 << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 251);
    std::ofstream(path, std::ios::binary) << data;
    auto body = std::make_shared<TPostBody>();
    body->AppendBytes("head");
    body->AppendFile(path.wstring(), data.size());
    body->AppendBytes("tail");
    const std::string expected = "head" + data + "tail";

    auto cursor = std::make_shared<TPostBodyCursor>(body);
    TPostBodyStream stream(cursor);
    EXPECT_EQ(static_cast<std::int64_t>(expected.size()), stream.Size());
    for (const std::int64_t piece : {std::int64_t{1}, std::int64_t{4093}, std::int64_t{5 << 20}}) {
        EXPECT_EQ(0, stream.Seek(0, soBeginning));
        std::string got;
        std::string buffer(static_cast<std::size_t>(piece), '\0');
        while (const std::int64_t count = stream.Read(buffer.data(), piece)) {
            got.append(buffer.data(), static_cast<std::size_t>(count));
            if (piece == 1 && got.size() == 10)
                break;  // byte by byte: the start is enough
        }
        EXPECT_EQ(piece == 1 ? expected.substr(0, 10) : expected, got) << piece;
    }
    EXPECT_THROW(stream.Seek(5, soBeginning), EStreamError);

    // Closed by the request's owner, the stream lets go of its file and refuses to read on.
    cursor->Close();
    char byte = 0;
    EXPECT_THROW(stream.Read(&byte, 1), EAbort);
    EXPECT_TRUE(std::filesystem::remove(path));
}
