#include "codecs/raster/LZ77Decoder.h"

#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include <gtest/gtest.h>

namespace {

TBytes Sample(std::size_t size)
{
    TBytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = std::uint8_t((i * 7) ^ (i >> 5));
    return data;
}

}  // namespace

TEST(LZ77Decoder, SplitInputGivesTheSameBytes)
{
    const TBytes original = Sample(5000);
    const TBytes packed = Deflate(original);
    for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(100), packed.size()}) {
        TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
        decoder.DecodeInit();
        TBytes out(original.size() + 16, 0);
        void* dest = out.data();
        for (std::size_t offset = 0; offset < packed.size(); offset += piece) {
            const void* source = packed.data() + offset;
            const auto size = std::int32_t(std::min(piece, packed.size() - offset));
            const auto left = std::int32_t(out.data() + out.size() - static_cast<std::uint8_t*>(dest));
            decoder.Decode(source, dest, size, left);
            EXPECT_EQ(source, packed.data() + offset + size) << "piece " << piece;
        }
        EXPECT_EQ(decoder.ZResult(), Z_STREAM_END);
        EXPECT_EQ(static_cast<std::uint8_t*>(dest) - out.data(), std::ptrdiff_t(original.size()));
        out.resize(original.size());
        EXPECT_EQ(out, original) << "piece " << piece;

        // After the end, further calls move nothing.
        const TBytes more{1, 2, 3};
        const void* source = more.data();
        void* again = out.data();
        decoder.Decode(source, again, 3, 3);
        EXPECT_EQ(source, more.data());
        EXPECT_EQ(again, out.data());
        decoder.DecodeEnd();
    }
}

TEST(LZ77Decoder, CorruptDataRaisesInsteadOfFreezing)
{
    TBytes packed = Deflate(Sample(1000));
    packed[0] = 0x08;  // a header whose check bits fail
    packed[1] = 0x00;
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    decoder.DecodeInit();
    TBytes out(1000);
    const void* source = packed.data();
    void* dest = out.data();
    EXPECT_THROW(decoder.Decode(source, dest, std::int32_t(packed.size()), 1000), EGraphicCompression);
    EXPECT_THROW(TLZ77Decoder(Z_FINISH, false).Decode(source, dest, 1, 1), EGraphicCompression)
        << "Decode before DecodeInit";
}

TEST(LZ77Decoder, ResetPerBlockStartsEveryStripAfresh)
{
    // Two strips of a PIL-written deflate TIFF, each a zlib stream of its own.
    const std::string folder = "codecs/raster/tests/fixtures/";
    const TBytes first = Deflate(Sample(300));
    const TBytes second = Deflate(TBytes(200, 9));
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, true);
    decoder.DecodeInit();
    TBytes out(500);
    const void* source = first.data();
    void* dest = out.data();
    decoder.Decode(source, dest, std::int32_t(first.size()), 300);
    source = second.data();
    decoder.Decode(source, dest, std::int32_t(second.size()), 200);
    TBytes expected = Sample(300);
    expected.resize(500, 9);
    EXPECT_EQ(out, expected);

    const TBytes packed = ReadFileBytes(SourcePath(folder + "tiff_deflate.packed"));
    const TBytes raw = ReadFileBytes(SourcePath(folder + "tiff_deflate.raw"));
    TLZ77Decoder strip(Z_PARTIAL_FLUSH, true);
    strip.DecodeInit();
    TBytes image(raw.size());
    source = packed.data();
    dest = image.data();
    strip.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(image.size()));
    EXPECT_EQ(image, raw);
    strip.DecodeEnd();
}
