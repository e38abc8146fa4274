#include "skin/files/ZlibStreams.h"

#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Pattern(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// zlib's own one-shot deflate, to check our streams against.
std::vector<unsigned char> ZlibCompress(const std::vector<unsigned char>& plain, int level = 9)
{
    uLongf size = compressBound(plain.size());
    std::vector<unsigned char> out(size);
    EXPECT_EQ(compress2(out.data(), &size, plain.data(), plain.size(), level), Z_OK);
    out.resize(size);
    return out;
}

TMemoryStream StreamOf(const std::vector<unsigned char>& bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

std::vector<unsigned char> BytesOf(TMemoryStream& stream)
{
    const auto* data = static_cast<const unsigned char*>(stream.Memory());
    return {data, data + stream.Size()};
}

std::vector<unsigned char> Inflate(const std::vector<unsigned char>& compressed)
{
    TMemoryStream source = StreamOf(compressed);
    TMemoryStream dest;
    DecompressStream(dest, source);
    return BytesOf(dest);
}

TEST(ZlibStreams, CompressStreamMakesOneLevelNineZlibStreamThatZlibReads)
{
    for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 300000u}) {
        const auto plain = Pattern(size);
        TMemoryStream source = StreamOf(plain);
        TMemoryStream dest;
        CompressStream(source, dest);
        // Level 9 through our 4096-byte buffer gives the very bytes of zlib's one-shot level 9.
        EXPECT_EQ(BytesOf(dest), ZlibCompress(plain)) << size;
        EXPECT_EQ(Inflate(BytesOf(dest)), plain) << size;
    }
}

TEST(ZlibStreams, CompressionLevelsSelectZlibLevels)
{
    const auto plain = Pattern(20000);
    const struct {
        TCompressionLevel level;
        int zlibLevel;
    } cases[] = {{TCompressionLevel::None, 0}, {TCompressionLevel::Fastest, 1},
                 {TCompressionLevel::Default, Z_DEFAULT_COMPRESSION}, {TCompressionLevel::Max, 9}};
    for (const auto& c : cases) {
        TMemoryStream dest;
        {
            TCompressionStream compressor(c.level, dest);
            compressor.WriteBuffer(plain.data(), static_cast<std::int64_t>(plain.size()));
            EXPECT_EQ(compressor.Position(), 20000);  // bytes taken in so far
        }  // the destructor finishes the stream
        EXPECT_EQ(BytesOf(dest), ZlibCompress(plain, c.zlibLevel)) << c.zlibLevel;
    }
}

TEST(ZlibStreams, CompressionWritesAfterWhatTheOuterStreamHeldAndKeepsItsPlace)
{
    TMemoryStream dest;
    dest.WriteBuffer("head", 4);
    const auto plain = Pattern(10000);
    TCompressionStream compressor(TCompressionLevel::Max, dest);
    compressor.WriteBuffer(plain.data(), 5000);
    dest.SetPosition(0);  // someone else moves the outer stream between writes
    compressor.WriteBuffer(plain.data() + 5000, 5000);
    compressor.Finish();
    auto bytes = BytesOf(dest);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "head");
    EXPECT_EQ(Inflate({bytes.begin() + 4, bytes.end()}), plain);
}

TEST(ZlibStreams, BytesAfterTheEndOfTheZlibStreamAreNeverRead)
{
    // Once read until the end, inflate would find input it never takes and loop for ever.
    const auto plain = Pattern(50000);
    auto compressed = ZlibCompress(plain);
    const std::size_t streamLength = compressed.size();
    for (std::size_t extra : {1u, 100u, 9000u})
        compressed.resize(streamLength + extra, 0x55);
    EXPECT_EQ(Inflate(compressed), plain);
}

TEST(ZlibStreams, OutputPastTheLimitIsAnError)
{
    // A few hundred bytes that would inflate to a megabyte.
    const std::vector<unsigned char> zeros(1 << 20, 0);
    TMemoryStream source = StreamOf(ZlibCompress(zeros));
    TMemoryStream dest;
    EXPECT_THROW(DecompressStream(dest, source, 100000), EDecompressionError);
    TMemoryStream whole;
    DecompressStream(whole, source, 1 << 20);
    EXPECT_EQ(whole.Size(), 1 << 20);
}

TEST(ZlibStreams, ReadsAfterTheEndAnswerNothing)
{
    const auto plain = Pattern(1000);
    TMemoryStream source = StreamOf(ZlibCompress(plain));
    TDecompressionStream decompressor(source);
    std::vector<unsigned char> out(5000);
    EXPECT_EQ(decompressor.Read(out.data(), 5000), 1000);
    EXPECT_EQ(decompressor.Read(out.data(), 5000), 0);
    EXPECT_EQ(decompressor.Position(), 1000);
}

TEST(ZlibStreams, TruncatedDataIsAnErrorNotAShortImage)
{
    const auto plain = Pattern(100000);
    const auto compressed = ZlibCompress(plain);
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{2}, compressed.size() / 2, compressed.size() - 1}) {
        const std::vector<unsigned char> cut(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_THROW(Inflate(cut), EDecompressionError) << keep;
    }
}

TEST(ZlibStreams, DamagedDataRaisesCompressionError)
{
    auto compressed = ZlibCompress(Pattern(10000));
    compressed[0] = 0x12;  // not a zlib header
    try {
        Inflate(compressed);
        FAIL() << "no error";
    } catch (const EDecompressionError& error) {
        EXPECT_STREQ(error.what(), "compression error");
    }
}

TEST(ZlibStreams, AStreamThatWantsADictionaryIsAnErrorNotALoop)
{
    const auto plain = Pattern(2000);
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 9), Z_OK);
    const unsigned char dictionary[] = "dictionary";
    ASSERT_EQ(deflateSetDictionary(&z, dictionary, sizeof dictionary), Z_OK);
    std::vector<unsigned char> out(4096);
    z.next_in = const_cast<unsigned char*>(plain.data());
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    EXPECT_THROW(Inflate(out), EDecompressionError);
}

TEST(ZlibStreams, WrongWayOperationsAreInvalid)
{
    TMemoryStream outer;
    TCompressionStream compressor(TCompressionLevel::Max, outer);
    unsigned char byte = 0;
    EXPECT_THROW(compressor.Read(&byte, 1), ECompressionError);
    EXPECT_THROW(compressor.Seek(1, soCurrent), ECompressionError);
    EXPECT_THROW(compressor.Seek(0, soBeginning), ECompressionError);
    EXPECT_THROW(compressor.SetSize(0), ECompressionError);

    TMemoryStream source = StreamOf(ZlibCompress(Pattern(10000)));
    TDecompressionStream decompressor(source);
    EXPECT_THROW(decompressor.Write(&byte, 1), EDecompressionError);
    std::vector<unsigned char> out(100);
    decompressor.ReadBuffer(out.data(), 100);
    EXPECT_THROW(decompressor.Seek(-1, soCurrent), EDecompressionError);
    EXPECT_THROW(decompressor.Seek(50, soBeginning), EDecompressionError);  // backwards
    EXPECT_THROW(decompressor.Seek(0, soEnd), EDecompressionError);
    try {
        decompressor.Seek(-1, soCurrent);
    } catch (const EDecompressionError& error) {
        EXPECT_STREQ(error.what(), "Invalid stream operation");
    }
}

TEST(ZlibStreams, ForwardSeeksDiscardAndSeekToZeroRestartsFromTheOuterStart)
{
    const auto plain = Pattern(30000);
    const auto compressed = ZlibCompress(plain);
    // The outer stream holds the zlib stream at 0 and something else after it; the decompressor
    // is created with the outer stream elsewhere, yet a restart goes to position 0.
    TMemoryStream source = StreamOf(compressed);
    source.SetPosition(static_cast<std::int64_t>(compressed.size()));
    source.WriteBuffer("tail", 4);
    source.SetPosition(0);
    TDecompressionStream decompressor(source);
    EXPECT_EQ(decompressor.Seek(10000, soCurrent), 10000);
    EXPECT_EQ(decompressor.Seek(15000, soBeginning), 15000);
    unsigned char byte = 0;
    decompressor.ReadBuffer(&byte, 1);
    EXPECT_EQ(byte, plain[15000]);

    source.SetPosition(compressed.size() + 2);
    EXPECT_EQ(decompressor.Seek(0, soBeginning), 0);
    std::vector<unsigned char> again(plain.size());
    decompressor.ReadBuffer(again.data(), static_cast<std::int64_t>(again.size()));
    EXPECT_EQ(again, plain);
}

// A stream that is not a memory stream, so that the decompressor reads it through its buffer.
class TPlainStream : public TStream {
public:
    explicit TPlainStream(const std::vector<unsigned char>& bytes) : m_memory(StreamOf(bytes)) {}
    std::int64_t Read(void* buffer, std::int64_t count) override { return m_memory.Read(buffer, count); }
    std::int64_t Write(const void* buffer, std::int64_t count) override { return m_memory.Write(buffer, count); }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override { return m_memory.Seek(offset, origin); }
    void SetSize(std::int64_t size) override { m_memory.SetSize(size); }

private:
    TMemoryStream m_memory;
};

TEST(ZlibStreams, MemoryAndOtherStreamsInflateAlikeAndStandAfterTheZlibStreamsEnd)
{
    // A memory stream is inflated where it lies, any other through the buffer: the same bytes,
    // the same faults, and neither leaves its outer stream before the end of what it took.
    const auto plain = Pattern(300000);
    auto compressed = ZlibCompress(plain);
    const std::int64_t streamLength = static_cast<std::int64_t>(compressed.size());
    compressed.resize(compressed.size() + 5000, 0x55);
    const std::vector<unsigned char> cut(compressed.begin(), compressed.begin() + streamLength / 2);
    TMemoryStream memory = StreamOf(compressed), memoryCut = StreamOf(cut);
    TPlainStream plainStream(compressed), plainCut(cut);
    for (auto [whole, truncated] : {std::pair<TStream*, TStream*>{&memory, &memoryCut}, {&plainStream, &plainCut}}) {
        TDecompressionStream decompressor(*whole);
        std::vector<unsigned char> out(plain.size() + 10);
        // In pieces of several sizes, with the outer stream moved between them.
        std::int64_t got = 0;
        for (std::int64_t piece : {1, 7000, 100000}) {
            got += decompressor.Read(out.data() + got, piece);
            whole->SetPosition(streamLength + 17);
        }
        got += decompressor.Read(out.data() + got, static_cast<std::int64_t>(out.size()) - got);
        out.resize(static_cast<std::size_t>(got));
        EXPECT_EQ(out, plain);
        EXPECT_LE(whole->Position(), streamLength + 4096);
        EXPECT_GE(whole->Position(), streamLength);

        TDecompressionStream cutDecompressor(*truncated);
        EXPECT_THROW(cutDecompressor.Read(out.data(), static_cast<std::int64_t>(out.size())), EDecompressionError);
    }
}

TEST(ZlibStreams, DecompressionFollowsTheOuterStreamWhenOthersMoveIt)
{
    const auto plain = Pattern(40000);
    TMemoryStream source = StreamOf(ZlibCompress(plain));
    TDecompressionStream decompressor(source);
    std::vector<unsigned char> out(plain.size());
    decompressor.ReadBuffer(out.data(), 20000);
    source.SetPosition(0);
    decompressor.ReadBuffer(out.data() + 20000, 20000);
    EXPECT_EQ(out, plain);
}

}  // namespace
