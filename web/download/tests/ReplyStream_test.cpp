#include "web/download/ReplyStream.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kBlock = static_cast<std::int64_t>(TReplyStream::kBlockSize);

std::string Pattern(std::size_t count, std::size_t offset = 0)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((offset + i) % 251);
    return bytes;
}

std::string Content(TReplyStream& stream)
{
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    if (!bytes.empty())
        stream.ReadBuffer(bytes.data(), stream.Size());
    return bytes;
}

TEST(ReplyStreamTest, PiecesOfAnySizeReadBackInOrderAcrossBlocks)
{
    TReplyStream stream;
    std::string expected;
    // Odd sizes, so that pieces straddle block borders in every way.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4093}, TReplyStream::kBlockSize - 7,
                                    TReplyStream::kBlockSize, 3 * TReplyStream::kBlockSize + 11, std::size_t{5}}) {
        const std::string bytes = Pattern(piece, expected.size());
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        expected += bytes;
    }
    EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(Content(stream), expected);

    // A read across a border from the middle, and one that asks for more than there is.
    std::string part(100, '\0');
    stream.SetPosition(kBlock - 50);
    EXPECT_EQ(stream.Read(part.data(), 100), 100);
    EXPECT_EQ(part, expected.substr(static_cast<std::size_t>(kBlock - 50), 100));
    stream.SetPosition(stream.Size() - 3);
    EXPECT_EQ(stream.Read(part.data(), 100), 3);
    EXPECT_EQ(stream.Read(part.data(), 100), 0);
}

TEST(ReplyStreamTest, AWriteOverExistingBytesReplacesThemAndMayExtendTheEnd)
{
    TReplyStream stream;
    const std::string first = Pattern(static_cast<std::size_t>(kBlock + 10));
    stream.WriteBuffer(first.data(), static_cast<std::int64_t>(first.size()));
    stream.SetPosition(kBlock - 2);
    stream.WriteBuffer("abcdefghijklmnop", 16);
    std::string expected = first.substr(0, static_cast<std::size_t>(kBlock - 2)) + "abcdefghijklmnop";
    EXPECT_EQ(Content(stream), expected);
}

TEST(ReplyStreamTest, GapsAndRegrownBytesReadAsZeros)
{
    TReplyStream stream;
    stream.WriteBuffer("xyz", 3);
    stream.Seek(kBlock + 5, soBeginning);  // past the end: the gap reads as zeros
    stream.WriteBuffer("!", 1);
    std::string expected = "xyz" + std::string(static_cast<std::size_t>(kBlock + 2), '\0') + "!";
    EXPECT_EQ(Content(stream), expected);

    // Bytes given up by a smaller size do not come back when it grows again.
    stream.SetSize(1);
    EXPECT_EQ(stream.Position(), 1);
    stream.SetSize(kBlock + 6);
    EXPECT_EQ(Content(stream), "x" + std::string(static_cast<std::size_t>(kBlock + 5), '\0'));
    stream.SetSize(0);
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(Content(stream), "");
}

// Each block is handed to the preparer once, whole, before its bytes are written; the bytes read back.
TEST(ReplyStreamTest, EachNewBlockIsPreparedOnceBeforeItsBytesGoIn)
{
    std::vector<std::pair<unsigned char*, std::size_t>> prepared;
    TReplyStream stream([&](void* block, std::size_t size) {
        std::memset(block, 0xA5, size);  // what was there before must not show
        prepared.emplace_back(static_cast<unsigned char*>(block), size);
    });
    const std::string bytes = Pattern(static_cast<std::size_t>(2 * kBlock + kBlock / 2));
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    ASSERT_EQ(prepared.size(), 3u);
    for (const auto& [block, size] : prepared)
        EXPECT_EQ(size, TReplyStream::kBlockSize);
    stream.SetSize(4 * kBlock);  // grown by a size: the new block is prepared too, and reads as zeros
    EXPECT_EQ(prepared.size(), 4u);
    std::string back(static_cast<std::size_t>(stream.Size()), '\x01');
    stream.SetPosition(0);
    stream.ReadBuffer(back.data(), stream.Size());
    EXPECT_EQ(back.substr(0, bytes.size()), bytes);
    EXPECT_EQ(back.find_first_not_of('\0', bytes.size()), std::string::npos);
}

TEST(ReplyStreamTest, APositionBeforeTheStartIsRefused)
{
    TReplyStream stream;
    stream.WriteBuffer("ab", 2);
    EXPECT_THROW(stream.Seek(-3, soCurrent), EStreamError);
    EXPECT_THROW(stream.SetSize(-1), EStreamError);
    EXPECT_EQ(stream.Seek(-1, soEnd), 1);
}

}  // namespace
