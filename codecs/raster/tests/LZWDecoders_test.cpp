#include "codecs/raster/LZWDecoders.h"

#include "codecs/raster/tests/RasterTestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Packs codes of the given widths, most significant bit first (TIFF) or least first (GIF).
class TCodeWriter {
public:
    explicit TCodeWriter(bool msbFirst) : m_msbFirst(msbFirst) {}
    TCodeWriter& Put(std::uint32_t code, unsigned width)
    {
        for (unsigned i = 0; i < width; ++i) {
            const unsigned bit = m_msbFirst ? (code >> (width - 1 - i)) & 1 : (code >> i) & 1;
            if (m_count % 8 == 0)
                m_bytes.push_back(0);
            if (bit)
                m_bytes.back() |= m_msbFirst ? std::uint8_t(0x80 >> (m_count % 8)) : std::uint8_t(1 << (m_count % 8));
            ++m_count;
        }
        return *this;
    }
    const TBytes& Bytes() const { return m_bytes; }

private:
    bool m_msbFirst;
    TBytes m_bytes;
    std::size_t m_count = 0;
};

TBytes Decode(TDecoder& decoder, const TBytes& packed, std::size_t unpacked)
{
    TBytes out(unpacked + 8, 0xEE);
    const void* source = packed.data();
    void* dest = out.data();
    decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(unpacked));
    for (std::size_t i = unpacked; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "written past the output";
    out.resize(unpacked);
    return out;
}

}  // namespace

TEST(LZWDecoders, TiffStrings)
{
    TTIFFLZWDecoder decoder;
    const TBytes abab = TCodeWriter(true).Put(256, 9).Put(65, 9).Put(66, 9).Put(258, 9).Put(257, 9).Bytes();
    EXPECT_EQ(Decode(decoder, abab, 4), (TBytes{'A', 'B', 'A', 'B'}));
    // 258 arrives while it is still the free code: the previous string plus its first byte.
    const TBytes aaa = TCodeWriter(true).Put(256, 9).Put(65, 9).Put(258, 9).Put(257, 9).Bytes();
    EXPECT_EQ(Decode(decoder, aaa, 3), (TBytes{'A', 'A', 'A'}));
    // A code beyond the free code is skipped; output stops at unpackedSize.
    const TBytes skipped = TCodeWriter(true).Put(256, 9).Put(65, 9).Put(400, 9).Put(66, 9).Put(67, 9).Bytes();
    const TBytes out = Decode(decoder, skipped, 1);
    EXPECT_EQ(out, (TBytes{'A'}));
}

TEST(LZWDecoders, TiffWidensOneCodeEarly)
{
    // 253 entries (codes 258 to 510) are made by 254 literals; the code after them has 10 bits.
    TCodeWriter writer(true);
    writer.Put(256, 9);
    TBytes expected;
    for (int i = 0; i < 254; ++i) {
        writer.Put(std::uint32_t(i % 7), 9);
        expected.push_back(std::uint8_t(i % 7));
    }
    writer.Put(300, 10).Put(257, 10);
    TTIFFLZWDecoder decoder;
    const TBytes out = Decode(decoder, writer.Bytes(), expected.size() + 2);
    // Entry 300 is the 43rd: literal 42 % 7 followed by the first byte of the next literal.
    expected.push_back(42 % 7);
    expected.push_back(43 % 7);
    EXPECT_EQ(out, expected);
}

TEST(LZWDecoders, TiffTableFullWithoutClearStaysInside)
{
    // Without Clear codes the table fills up: no entry goes past it, codes keep 12 bits.
    TCodeWriter writer(true);
    writer.Put(256, 9);
    unsigned width = 9;
    std::uint32_t freeCode = 258;
    std::size_t produced = 0;
    for (int i = 0; i < 5000; ++i) {
        writer.Put(std::uint32_t(i & 0xFF), width);
        ++produced;
        if (i > 0 && freeCode < 4096) {
            ++freeCode;
            if (freeCode == (1u << width) - 1 && width < 12)
                ++width;
        }
    }
    TTIFFLZWDecoder decoder;
    const TBytes out = Decode(decoder, writer.Bytes(), produced);
    for (std::size_t i = 0; i < produced; ++i)
        ASSERT_EQ(out[i], std::uint8_t(i & 0xFF)) << i;
}

TEST(LZWDecoders, GifStrings)
{
    TGIFLZWDecoder decoder(2);
    const TBytes packed = TCodeWriter(false).Put(4, 3).Put(1, 3).Put(6, 3).Put(5, 3).Bytes();
    EXPECT_EQ(Decode(decoder, packed, 3), (TBytes{1, 1, 1}));
    // Garbage code sizes do not break out of the table.
    TGIFLZWDecoder huge(200);
    Decode(huge, TBytes(64, 0xFF), 100);
}

TEST(LZWDecoders, ReferenceFilesOfOtherTools)
{
    // A TIFF strip packed by PIL (libtiff's LZW) and a GIF image packed by PIL.
    const std::string folder = "codecs/raster/tests/fixtures/";
    TTIFFLZWDecoder tiff;
    const TBytes tiffRaw = ReadFileBytes(SourcePath(folder + "tiff_lzw.raw"));
    EXPECT_EQ(Decode(tiff, ReadFileBytes(SourcePath(folder + "tiff_lzw.packed")), tiffRaw.size()), tiffRaw);

    const TBytes gifPacked = ReadFileBytes(SourcePath(folder + "gif_lzw.packed"));
    const TBytes gifRaw = ReadFileBytes(SourcePath(folder + "gif_lzw.raw"));
    TGIFLZWDecoder gif(gifPacked[0]);  // the file's minimum code size comes first
    const TBytes data(gifPacked.begin() + 1, gifPacked.end());
    EXPECT_EQ(Decode(gif, data, gifRaw.size()), gifRaw);
}
