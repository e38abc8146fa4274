#include "codecs/raster/CCITTDecoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Codes written as '0' and '1' (spaces ignored), packed most significant bit first, zero-padded.
TBytes Bits(const std::string& codes)
{
    TBytes bytes;
    unsigned count = 0;
    for (char c : codes) {
        if (c != '0' && c != '1')
            continue;
        if (count % 8 == 0)
            bytes.push_back(0);
        if (c == '1')
            bytes.back() |= std::uint8_t(0x80 >> (count % 8));
        ++count;
    }
    return bytes;
}

TBytes Reversed(TBytes bytes)
{
    for (std::uint8_t& b : bytes) {
        std::uint8_t r = 0;
        for (int i = 0; i < 8; ++i)
            r = std::uint8_t(r | (((b >> i) & 1) << (7 - i)));
        b = r;
    }
    return bytes;
}

template <typename TDecoderClass>
TBytes Decode(const TBytes& packed, std::uint32_t width, std::size_t rows, bool reverse = false, bool align = false)
{
    TDecoderClass decoder(0, reverse, align, width);
    TBytes out(rows * ((width + 7) / 8), 0xAA);
    const void* source = packed.data();
    void* dest = out.data();
    decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(out.size()));
    EXPECT_EQ(source, packed.data());
    EXPECT_EQ(dest, out.data());
    return out;
}

const std::string kEol = "000000000001";

}  // namespace

TEST(CCITTFax3Decoder, DecodesRunsAfterAnEndOfLine)
{
    // White 2, black 3, white 3.
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(Bits(kEol + "0111 10 1000"), 8, 1), TBytes{0x38});
}

TEST(CCITTFax3Decoder, ARowStartingBlackBeginsWithAWhiteRunOfZero)
{
    // White 0, black 2, white 6.
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(Bits(kEol + "00110101 11 1110"), 8, 1), TBytes{0xC0});
}

TEST(CCITTFax3Decoder, MakeUpAndTerminatingCodesAddUp)
{
    // White 64 + 0, black 2, white 6.
    const TBytes out = Decode<TCCITTFax3Decoder>(Bits(kEol + "11011 00110101 11 1110"), 72, 1);
    EXPECT_EQ(out, (TBytes{0, 0, 0, 0, 0, 0, 0, 0, 0xC0}));
}

TEST(CCITTFax3Decoder, SkipsFillBitsBeforeEachRowAndKeepsShortRowsWhite)
{
    // Row 1: black 8 after fill bits; row 2 ends early at an end of line; row 3: white 4, black 4.
    const std::string row1 = "0000" + kEol + "00110101 000101";
    const std::string row2 = kEol + "1011" + kEol;  // white 4 then end of line
    const std::string row3 = "1011 011";
    const TBytes out = Decode<TCCITTFax3Decoder>(Bits(row1 + row2 + row3), 16, 3);
    EXPECT_EQ(out, (TBytes{0xFF, 0x00, 0x00, 0x00, 0x0F, 0x00}));
}

TEST(CCITTFax3Decoder, ReversedBitOrderDecodesTheSameRowsWithoutTouchingTheInput)
{
    const TBytes packed = Bits(kEol + "0111 10 1000" + kEol + "00110101 11 1110");
    const TBytes reversed = Reversed(packed);
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(reversed, 8, 2, true), Decode<TCCITTFax3Decoder>(packed, 8, 2));
    EXPECT_EQ(reversed, Reversed(packed));
}

TEST(CCITTFax3Decoder, StopsAtTheEndOfTheTargetAndOfTheInput)
{
    // A black run of 1728 + 10 in a row of 16 pixels is cut at the row.
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(Bits(kEol + "00110101 0000001100101 0000100"), 16, 1), (TBytes{0xFF, 0xFF}));
    // The input ends inside the second row: the rest stays white.
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(Bits(kEol + "00110101 000101" + kEol + "00110101"), 8, 3),
              (TBytes{0xFF, 0x00, 0x00}));
    EXPECT_EQ(Decode<TCCITTFax3Decoder>({}, 8, 2), (TBytes{0, 0}));
}

TEST(CCITTFax3Decoder, LongRunsUseTheSharedMakeUpCodes)
{
    // White 2560 + 64 + 1, black 7.
    const TBytes out = Decode<TCCITTFax3Decoder>(Bits(kEol + "000000011111 11011 000111 00011"), 2632, 1);
    ASSERT_EQ(out.size(), 329u);
    for (std::size_t i = 0; i < 328; ++i)
        ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[328], 0x7F);
}

TEST(CCITTFax3Decoder, MakeUpCodesPastTwoBillionPixelsStayOneLongRun)
{
    // 838861 make-up codes of 2560 pixels sum past 2^31: a white run that fills the row, not a
    // wrapped count that turns the next run black.
    std::string codes = kEol;
    codes.reserve(kEol.size() + 838861 * 12 + 16);
    for (int i = 0; i < 838861; ++i)
        codes += "000000011111";
    codes += "00110101 11";  // white 0 ends the run; black 2
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(Bits(codes), 8, 1), (TBytes{0x00}));
}

TEST(CCITTMHDecoder, EachRowStartsOnTheNextByte)
{
    // Row 1: white 2, black 3, white 3 (9 bits, the rest of the second byte is padding with ones).
    // Row 2: white 0, black 8.
    TBytes packed = Bits("0111 10 1000 111111");
    const TBytes row2 = Bits("00110101 000101");
    packed.insert(packed.end(), row2.begin(), row2.end());
    EXPECT_EQ(Decode<TCCITTMHDecoder>(packed, 8, 2), (TBytes{0x38, 0xFF}));
}

TEST(CCITTMHDecoder, WordAlignedRowsStartOnAnEvenByteOfThePackedData)
{
    // Row 1 (white 24) takes one byte and is padded to a word; row 2 (white 0, black 8, white 16)
    // follows at byte 2. Target rows of 3 bytes stay next to each other.
    TBytes packed = Bits("0101000");
    packed.push_back(0xFF);
    const TBytes row2 = Bits("00110101 000101 101010");
    packed.insert(packed.end(), row2.begin(), row2.end());
    EXPECT_EQ(Decode<TCCITTMHDecoder>(packed, 24, 2, false, true), (TBytes{0, 0, 0, 0xFF, 0, 0}));
    // Without word alignment the padding byte is taken for codes.
    EXPECT_NE(Decode<TCCITTMHDecoder>(packed, 24, 2), (TBytes{0, 0, 0, 0xFF, 0, 0}));
}

TEST(CCITTMHDecoder, SkipsTheAllZeroPatternsAndAnyGarbage)
{
    // Garbage bytes decode without writing outside the target or hanging.
    TBytes noise(257);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = std::uint8_t(i * 37 + 11);
    EXPECT_EQ(Decode<TCCITTMHDecoder>(noise, 13, 5).size(), 10u);
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(noise, 13, 5).size(), 10u);
    EXPECT_EQ(Decode<TCCITTFax3Decoder>(TBytes(64, 0), 13, 5), TBytes(10, 0));
}
