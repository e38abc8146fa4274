#include "codecs/raster/PCDDecoder.h"
#include "codecs/raster/ThunderDecoder.h"

#include "codecs/raster/tests/RasterTestFiles.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TBytes Thunder(const TBytes& packed, std::int32_t rowBytes, std::int32_t unpacked)
{
    TThunderDecoder decoder(rowBytes);
    TBytes out(std::size_t(unpacked) + 4, 0xEE);
    const void* source = packed.data();
    void* dest = out.data();
    decoder.Decode(source, dest, std::int32_t(packed.size()), unpacked);
    for (std::size_t i = std::size_t(unpacked); i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << "written past the rows";
    out.resize(std::size_t(unpacked));
    return out;
}

// Bits most significant first, for Photo-CD streams.
class TBitWriter {
public:
    TBitWriter& Put(std::uint64_t value, unsigned width)
    {
        for (unsigned i = width; i-- > 0;) {
            if (m_count % 8 == 0)
                m_bytes.push_back(0);
            if ((value >> i) & 1)
                m_bytes.back() |= std::uint8_t(0x80 >> (m_count % 8));
            ++m_count;
        }
        return *this;
    }
    TBitWriter& Bytes(std::initializer_list<std::uint8_t> bytes)
    {
        for (std::uint8_t b : bytes)
            Put(b, 8);
        return *this;
    }
    // A row header as the decoder's window sees it: 0xFFFFFE, the plane, the row number, a spare bit.
    TBitWriter& RowHeader(std::uint32_t row, unsigned plane)
    {
        Put(0xFFFFFE, 24);
        Put(plane, 2);
        Put(row, 13);
        Put(0, 1);
        return *this;
    }
    const TBytes& Data() { return m_bytes; }
    std::size_t Count() const { return m_count; }

private:
    TBytes m_bytes;
    std::size_t m_count = 0;
};

// Three 8 x 4 planes (chroma at half height) and a decoder over a stream of bits.
struct TPlanes {
    static constexpr std::uint32_t width = 8, height = 4;
    TBytes y = TBytes(width * height, 100), c1 = TBytes(width * 2, 50), c2 = TBytes(width * 2, 60);
    std::uint8_t* pointers[3] = {y.data(), c1.data(), c2.data()};

    void Decode(const TBytes& bits)
    {
        auto stream = StreamOf(bits);
        TPCDDecoder decoder(*stream);
        const void* source = pointers;
        void* dest = nullptr;
        decoder.Decode(source, dest, width, height);
    }
};

}  // namespace

TEST(ThunderDecoder, RunsDeltasAndRawPixels)
{
    // 0xC5: pixel 5; 0x03: three more of it.
    EXPECT_EQ(Thunder({0xC5, 0x03}, 2, 2), (TBytes{0x55, 0x55}));
    // 2-bit deltas +1, skip, -1 from 7; 3-bit deltas +3, -3.
    EXPECT_EQ(Thunder({0xC7, 0b01'01'10'11, 0b10'011'101}, 3, 3), (TBytes{0x78, 0x7A, 0x70}));
    // A run never leaves its row; the next row starts with the next byte.
    EXPECT_EQ(Thunder({0xC1, 0x3F, 0xC2}, 1, 2), (TBytes{0x11, 0x20}));
    // An odd run leaves the low half of the last byte cleared.
    EXPECT_EQ(Thunder({0xC9, 0x02}, 2, 2), (TBytes{0x99, 0x90}));
}

TEST(PCDDecoder, AddsCodedDeltasToTheRowsItNames)
{
    TPlanes planes;
    TBitWriter bits;
    // Table: 2 entries; code "1" (length 1) adds +5, code "01" (length 2) adds -3.
    bits.Bytes({1});
    bits.Bytes({0}).Put(0x8000, 16).Bytes({5});
    bits.Bytes({1}).Put(0x4000, 16).Bytes({0xFD});
    // The decoder's two Shift(16) and its synchronisation look over what the window already holds.
    bits.Put(0, 32).Put(0xFFF, 12);
    bits.RowHeader(2, 0);
    bits.Put(0b1, 1).Put(0b01, 2).Put(0b1, 1);
    bits.Put(0, 7);
    // A chroma row: with one table (width up to 1536) it finds no codes and is skipped.
    bits.RowHeader(1, 2).Put(0b1, 1).Put(0, 7);
    bits.RowHeader(4, 0);  // the height: decoding ends
    bits.Put(0, 64);
    planes.Decode(bits.Data());
    const auto w = TPlanes::width;
    EXPECT_EQ(planes.y[2 * w + 0], 105);
    EXPECT_EQ(planes.y[2 * w + 1], 97);
    EXPECT_EQ(planes.y[2 * w + 2], 105);
    EXPECT_EQ(planes.y[0], 100);
    EXPECT_EQ(planes.c1, TBytes(w * 2, 50));
}

TEST(PCDDecoder, RowNumbersOutsideThePictureEndDecoding)
{
    TPlanes planes;
    TBitWriter bits;
    bits.Bytes({0}).Bytes({0}).Put(0x8000, 16).Bytes({5});
    bits.Put(0, 32).Put(0xFFF, 12);
    bits.RowHeader(5000, 0);
    for (int i = 0; i < 64; ++i)
        bits.Put(1, 1);
    bits.Put(0, 64);
    planes.Decode(bits.Data());
    EXPECT_EQ(planes.y, TBytes(TPlanes::width * TPlanes::height, 100));
}

TEST(PCDDecoder, TruncatedAndSilentEnds)
{
    TPlanes planes;
    // A code length above 16 ends decoding without an error.
    EXPECT_NO_THROW(planes.Decode(TBitWriter().Bytes({0, 20}).Put(0, 64).Data()));
    // No row header before the data runs out: the stream's read error.
    EXPECT_THROW(planes.Decode(TBitWriter().Bytes({0, 0}).Put(0x8000, 16).Bytes({5}).Put(0x1234, 16).Data()),
                 EReadError);
    // Plane code 1 is the silent abort.
    TBitWriter abort;
    abort.Bytes({0, 0}).Put(0x8000, 16).Bytes({5});
    abort.Put(0, 32).Put(0xFFF, 12).RowHeader(1, 1).Put(0, 64);
    EXPECT_THROW(planes.Decode(abort.Data()), EAbort);
    EXPECT_EQ(planes.y, TBytes(TPlanes::width * TPlanes::height, 100));
}
