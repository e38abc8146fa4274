#include "codecs/raster/RLEDecoders.h"

#include "codecs/raster/tests/RasterTestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

struct TDecoded {
    TBytes output;
    std::size_t consumed;  // how far the decoder moved source on
};

// Decodes into a buffer with guard bytes after unpackedSize, which must stay untouched.
TDecoded DecodeAll(TDecoder& decoder, const TBytes& packed, std::int32_t unpackedBytes, std::int32_t unpackedArgument = -1)
{
    TBytes buffer(std::size_t(unpackedBytes) + 8, 0xEE);
    const void* source = packed.data();
    void* dest = buffer.data();
    decoder.Decode(source, dest, std::int32_t(packed.size()), unpackedArgument < 0 ? unpackedBytes : unpackedArgument);
    EXPECT_EQ(dest, buffer.data()) << "dest is never moved on";
    for (std::size_t i = std::size_t(unpackedBytes); i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 0xEE) << "written past the output at " << i;
    buffer.resize(std::size_t(unpackedBytes));
    return {buffer, std::size_t(static_cast<const std::uint8_t*>(source) - packed.data())};
}

}  // namespace

TEST(RLEDecoders, PacketsOfEveryScheme)
{
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TDecoder>()> make;
        TBytes packed;
        std::int32_t unpackedBytes;
        TBytes expected;
        std::size_t consumed;
    };
    auto targa = [](int depth) { return [depth] { return std::make_unique<TTargaRLEDecoder>(depth); }; };
    auto make = [](auto factory) { return std::function<std::unique_ptr<TDecoder>()>(factory); };
    const TCase cases[] = {
        {"Targa 24-bit run", targa(24), {0x82, 1, 2, 3}, 9, {1, 2, 3, 1, 2, 3, 1, 2, 3}, 4},
        {"Targa 24-bit literal", targa(24), {0x01, 1, 2, 3, 4, 5, 6, 0x99}, 6, {1, 2, 3, 4, 5, 6}, 7},
        {"Targa 16-bit run then literal", targa(16), {0x81, 7, 8, 0x00, 9, 10}, 6, {7, 8, 7, 8, 9, 10}, 6},
        {"Targa run cut at the pixel count", targa(8), {0xFF, 5}, 3, {5, 5, 5}, 2},
        {"PackBits", make([] { return std::make_unique<TPackbitsRLEDecoder>(); }),
         {0xFE, 0xAA, 0x80, 0x02, 1, 2, 3}, 6, {0xAA, 0xAA, 0xAA, 1, 2, 3}, 0},
        {"PCX", make([] { return std::make_unique<TPCXRLEDecoder>(); }), {0xC3, 0x10, 0x41}, 4, {0x10, 0x10, 0x10, 0x41}, 0},
        {"SGI 8-bit", make([] { return std::make_unique<TSGIRLEDecoder>(8); }),
         {0x83, 1, 2, 3, 0x05, 0x20, 0x00, 0x44}, 8, {1, 2, 3, 0x20, 0x20, 0x20, 0x20, 0x20}, 0},
        {"SGI 16-bit", make([] { return std::make_unique<TSGIRLEDecoder>(16); }),
         {0x00, 0x83, 0, 1, 0, 2, 0, 3, 0x00, 0x02, 0xAB, 0xCD, 0, 0}, 10, {0, 1, 0, 2, 0, 3, 0xAB, 0xCD, 0xAB, 0xCD}, 0},
        {"CUT", make([] { return std::make_unique<TCUTRLEDecoder>(); }),
         {0x12, 0x00, 0x83, 0x07, 0x02, 0x01, 0x02, 0x00, 0x55}, 5, {7, 7, 7, 1, 2}, 8},
        {"PSP", make([] { return std::make_unique<TPSPRLEDecoder>(); }), {0x83, 9, 0x02, 1, 2}, 5, {9, 9, 9, 1, 2}, 0},
        {"RLA", make([] { return std::make_unique<TRLADecoder>(); }), {0xFE, 1, 2, 0x02, 9}, 5, {1, 2, 9, 9, 9}, 0},
    };
    for (const TCase& c : cases) {
        auto decoder = c.make();
        TDecoded decoded;
        if (auto* t = dynamic_cast<TTargaRLEDecoder*>(decoder.get()))
            decoded = DecodeAll(*decoder, c.packed, c.unpackedBytes, c.unpackedBytes / ((t->PixelDepth() + 1) / 8));
        else
            decoded = DecodeAll(*decoder, c.packed, c.unpackedBytes);
        EXPECT_EQ(decoded.output, c.expected) << c.name;
        EXPECT_EQ(decoded.consumed, c.consumed) << c.name;
    }
}

TEST(RLEDecoders, NoSchemeReadsOrWritesPastItsBuffers)
{
    // Each packed stream claims more than the output holds, or ends in the middle of a packet; the
    // input is copied to a buffer of its exact size so that ASan sees any over-read.
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TDecoder>()> make;
        TBytes packed;
        std::int32_t unpacked;
    };
    auto make = [](auto factory) { return std::function<std::unique_ptr<TDecoder>()>(factory); };
    const TCase cases[] = {
        {"Targa literal past the input", make([] { return std::make_unique<TTargaRLEDecoder>(32); }), {0x7F, 1, 2, 3}, 16},
        {"Targa run without its pixel", make([] { return std::make_unique<TTargaRLEDecoder>(24); }), {0x85, 1}, 8},
        {"PackBits literal past the output", make([] { return std::make_unique<TPackbitsRLEDecoder>(); }), {0x7F, 1, 2}, 2},
        {"PCX run past the output", make([] { return std::make_unique<TPCXRLEDecoder>(); }), {0xFF, 1}, 4},
        {"PCX run without its byte", make([] { return std::make_unique<TPCXRLEDecoder>(); }), {0xC5}, 4},
        {"SGI run past the output", make([] { return std::make_unique<TSGIRLEDecoder>(8); }), {0x7F, 1}, 3},
        {"SGI literal past the input", make([] { return std::make_unique<TSGIRLEDecoder>(16); }), {0x00, 0xFF, 1}, 8},
        {"CUT without a terminator", make([] { return std::make_unique<TCUTRLEDecoder>(); }), {0, 0, 0x85, 3, 0x7F, 1}, 4},
        {"PSP literal past both", make([] { return std::make_unique<TPSPRLEDecoder>(); }), {0x7F, 1, 2, 3}, 2},
        {"RLA run past the output", make([] { return std::make_unique<TRLADecoder>(); }), {0x7F, 1}, 3},
        {"RLA literal past the input", make([] { return std::make_unique<TRLADecoder>(); }), {0x80, 1}, 300},
    };
    for (const TCase& c : cases) {
        auto exact = std::make_unique<std::uint8_t[]>(c.packed.size());
        std::copy(c.packed.begin(), c.packed.end(), exact.get());
        auto decoder = c.make();
        const std::int32_t outputBytes = c.unpacked;
        TBytes buffer(std::size_t(outputBytes) * 4 + 8, 0xEE);  // Targa counts pixels of up to 4 bytes
        const void* source = exact.get();
        void* dest = buffer.data();
        std::int32_t unpacked = c.unpacked;
        std::size_t limit = std::size_t(outputBytes);
        if (auto* t = dynamic_cast<TTargaRLEDecoder*>(decoder.get())) {
            limit = std::size_t(unpacked) * ((t->PixelDepth() + 1) / 8);
        }
        decoder->Decode(source, dest, std::int32_t(c.packed.size()), unpacked);
        for (std::size_t i = limit; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xEE) << c.name << ": written past the output at " << i;
        const auto moved = std::size_t(static_cast<const std::uint8_t*>(source) - exact.get());
        EXPECT_LE(moved, c.packed.size()) << c.name;
    }
}

TEST(RLEDecoders, CutStopsAtTheEndOfItsInput)
{
    TCUTRLEDecoder decoder;
    const TBytes packed{0, 0, 0x02, 1, 2};  // no terminator
    const TDecoded decoded = DecodeAll(decoder, packed, 4);
    EXPECT_EQ(decoded.consumed, packed.size());
    EXPECT_EQ(TBytes(decoded.output.begin(), decoded.output.begin() + 2), (TBytes{1, 2}));
}

TEST(RLEDecoders, TargaPacking)
{
    struct TCase {
        int depth;
        TBytes pixels;
        TBytes expected;
    };
    const TCase cases[] = {
        {8, {1, 2, 3, 3, 3}, {0x01, 1, 2, 0x82, 3}},
        {8, {5, 5}, {0x81, 5}},
        {8, {1, 2}, {0x01, 1, 2}},
        {8, {7}, {0x00, 7}},
        {16, {1, 2, 1, 2, 3, 4}, {0x81, 1, 2, 0x00, 3, 4}},
        {24, {9, 9, 9, 9, 9, 9, 9, 9, 8}, {0x81, 9, 9, 9, 0x00, 9, 9, 8}},
    };
    for (const TCase& c : cases) {
        TTargaRLEDecoder decoder(c.depth);
        const std::size_t size = std::size_t(c.depth + 1) / 8;
        TBytes out(c.pixels.size() * 2 + 4);
        std::uint32_t stored = 0;
        decoder.Encode(c.pixels.data(), out.data(), std::uint32_t(c.pixels.size() / size), stored);
        out.resize(stored);
        EXPECT_EQ(out, c.expected) << "depth " << c.depth;
        // What the encoder packs, the decoder unpacks.
        const TDecoded back = DecodeAll(decoder, out, std::int32_t(c.pixels.size()), std::int32_t(c.pixels.size() / size));
        EXPECT_EQ(back.output, c.pixels);
    }

    // Long runs and literals are cut into packets of at most 128 pixels.
    TBytes ramp(300);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = i < 200 ? std::uint8_t(i) : 0x42;
    TTargaRLEDecoder decoder(8);
    TBytes out(ramp.size() * 2);
    std::uint32_t stored = 0;
    decoder.Encode(ramp.data(), out.data(), std::uint32_t(ramp.size()), stored);
    out.resize(stored);
    EXPECT_EQ(out[0], 0x7F);
    EXPECT_EQ(DecodeAll(decoder, out, 300).output, ramp);
}

TEST(RLEDecoders, ReferenceFilesOfOtherTools)
{
    // Data packed by PIL (Targa, PCX, TIFF PackBits), with the pixels it holds
    // (tests/fixtures, made by make_fixtures.py).
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TDecoder>()> make;
        int unpackedDivisor;  // Targa counts pixels
    };
    auto make = [](auto factory) { return std::function<std::unique_ptr<TDecoder>()>(factory); };
    const TCase cases[] = {
        {"targa_rle24", make([] { return std::make_unique<TTargaRLEDecoder>(24); }), 3},
        {"targa_rle8", make([] { return std::make_unique<TTargaRLEDecoder>(8); }), 1},
        {"tiff_packbits", make([] { return std::make_unique<TPackbitsRLEDecoder>(); }), 1},
        {"pcx_rle", make([] { return std::make_unique<TPCXRLEDecoder>(); }), 1},
    };
    for (const TCase& c : cases) {
        const TBytes packed = ReadFileBytes(SourcePath(std::string("codecs/raster/tests/fixtures/") + c.name + ".packed"));
        const TBytes expected = ReadFileBytes(SourcePath(std::string("codecs/raster/tests/fixtures/") + c.name + ".raw"));
        auto decoder = c.make();
        const TDecoded decoded = DecodeAll(*decoder, packed, std::int32_t(expected.size()),
                                     std::int32_t(expected.size()) / c.unpackedDivisor);
        EXPECT_EQ(decoded.output, expected) << c.name;
    }
}

TEST(RLEDecoders, SgiRowsPackedByImageMagick)
{
    const std::string base = "codecs/raster/tests/fixtures/sgi_rle";
    const TBytes packed = ReadFileBytes(SourcePath(base + ".packed"));
    const TBytes raw = ReadFileBytes(SourcePath(base + ".raw"));
    std::ifstream list(SourcePath(base + ".rows"));
    std::vector<std::size_t> lengths;
    for (std::size_t length; list >> length;)
        lengths.push_back(length);
    ASSERT_FALSE(lengths.empty());
    const std::size_t width = raw.size() / lengths.size();
    TSGIRLEDecoder decoder(8);
    TBytes out;
    std::size_t offset = 0;
    for (std::size_t length : lengths) {
        const TBytes row(packed.begin() + std::ptrdiff_t(offset), packed.begin() + std::ptrdiff_t(offset + length));
        const TDecoded decoded = DecodeAll(decoder, row, std::int32_t(width));
        out.insert(out.end(), decoded.output.begin(), decoded.output.end());
        offset += length;
    }
    EXPECT_EQ(out, raw);
}

// A picture with no pixels hands the decoders no output buffer at all: nothing may be written, copied
// or filled through the empty pointer, whatever the packed bytes say.
TEST(RLEDecoders, NoOutputBufferTakesNothing)
{
    const TBytes packed = {0x83, 9, 0x02, 1, 2, 0xC3, 0x10, 0x41, 0xFE, 0xAA, 0x00, 0x00};
    const std::function<std::unique_ptr<TDecoder>()> makers[] = {
        [] { return std::make_unique<TTargaRLEDecoder>(8); }, [] { return std::make_unique<TTargaRLEDecoder>(24); },
        [] { return std::make_unique<TPackbitsRLEDecoder>(); }, [] { return std::make_unique<TPCXRLEDecoder>(); },
        [] { return std::make_unique<TSGIRLEDecoder>(8); },     [] { return std::make_unique<TSGIRLEDecoder>(16); },
        [] { return std::make_unique<TCUTRLEDecoder>(); },      [] { return std::make_unique<TPSPRLEDecoder>(); },
        [] { return std::make_unique<TRLADecoder>(); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<TDecoder> decoder = make();
        const void* source = packed.data();
        void* dest = nullptr;
        decoder->Decode(source, dest, std::int32_t(packed.size()), 0);
        EXPECT_EQ(dest, nullptr);
    }
}
