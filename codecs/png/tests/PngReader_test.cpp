#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunktRNS.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngEditing.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/PngPixels.h"
#include "codecs/png/RowCodec.h"
#include "codecs/png/RowFilter.h"
#include "codecs/png/tests/PngTestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

#include <zlib.h>

namespace {

uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return r | (uint32_t{g} << 8) | (uint32_t{b} << 16);
}

// The alpha the picture gives pixel (x, y): the alpha plane, a palette entry's alpha, or opaque.
int AlphaAt(const TTestPng& png, uint32_t x, uint32_t y)
{
    const TChunkIHDR& header = png.HeaderChunk();
    if (const uint8_t* alpha = header.AlphaRow(y))
        return alpha[x];
    const auto* trns = png.ChunkItems().FindByClass<TChunktRNS>();
    if (header.ColorType == 3 && trns && !trns->KeyIsBinary)
        return trns->AlphaValues[GetStoreIndex(header.RowBits(y), header.StoreBitsPerPixel(), x)];
    return -1;  // no alpha of its own
}

TEST(PngReader, DecodesEveryReferenceFileAsPil)
{
    const auto cases = FixtureCases();
    ASSERT_GE(cases.size(), 40u);
    for (const auto& name : cases) {
        SCOPED_TRACE(name);
        TTestPng png;
        png.Load(ReadFileBytes(FixturePath(name + ".png")));
        const TBytes expected = ReadFileBytes(FixturePath(name + ".rgba"));
        const TChunkIHDR& header = png.HeaderChunk();
        ASSERT_EQ(expected.size(), size_t{header.Width} * header.Height * 4);
        const bool keyed = TransparencyKind(png) == trColorKey;
        int mismatches = 0;
        for (uint32_t y = 0; y < header.Height; ++y) {
            for (uint32_t x = 0; x < header.Width; ++x) {
                const uint8_t* e = &expected[(size_t{y} * header.Width + x) * 4];
                const uint32_t color = GetPngPixel(png, static_cast<int>(x), static_cast<int>(y));
                const int alpha = AlphaAt(png, x, y);
                bool same = color == Rgb(e[0], e[1], e[2]);
                if (alpha >= 0)
                    same = same && alpha == e[3];
                else if (keyed)
                    same = same && IsKeyPixel(png, static_cast<int>(x), static_cast<int>(y)) == (e[3] == 0);
                mismatches += same ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Pictures written by netpbm, 4 x 1, whose first pixel alone is the key (make_fixtures.py).
TEST(PngReader, TheKeyIsToldOnTheStoredSamples)
{
    const char* const cases[] = {
        "key_rgb8_gamma",     // 254 and 255 are one value after gamma
        "key_palette_gamma",  // entries of 254 and 255 too
        "key_grey8_gamma",    // and grey levels
        "key_grey16",         // 0x12FF has the key's high byte 0x12
        "key_rgb16",
        "key_grey2",
    };
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        for (const bool quiet : {false, true}) {
            TTestPng png(quiet);
            png.Load(ReadFileBytes(FixturePath(std::string(name) + ".png")));
            ASSERT_EQ(TransparencyKind(png), trColorKey);
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(IsKeyPixel(png, x, 0), x == 0) << x;
            // A faded picture keeps its key invisible, and only its key.
            FadePng(png, 127);
            for (uint32_t x = 0; x < 4; ++x)
                EXPECT_EQ(png.HeaderChunk().AlphaRow(0)[x] == 0, x == 0) << x;
        }
    }
}

TEST(PngReader, PixelsSetLaterAreTheKeyByTheirColour)
{
    // 3 x 1 RGB: (1, 2, 3), then twice the key (9, 9, 9).
    TTestPng png;
    png.Load(KeyedRgbRow({0, 9, 0, 9, 0, 9}, {1, 2, 3, 9, 9, 9, 9, 9, 9}));
    SetPngPixel(png, 0, 0, Rgb(9, 9, 9));
    SetPngPixel(png, 1, 0, Rgb(1, 2, 3));
    EXPECT_TRUE(IsKeyPixel(png, 0, 0));
    EXPECT_FALSE(IsKeyPixel(png, 1, 0));
    EXPECT_TRUE(IsKeyPixel(png, 2, 0));
    // A key given as a colour makes that colour the key.
    png.ChunkItems().FindByClass<TChunktRNS>()->SetKeyColor(Rgb(1, 2, 3));
    EXPECT_FALSE(IsKeyPixel(png, 0, 0));
    EXPECT_TRUE(IsKeyPixel(png, 1, 0));
}

struct TBrokenCase {
    const char* fault;  // what the file does wrong
    std::function<TBytes()> bytes;
    std::type_index expected;
    const wchar_t* text;
};

TBytes ValidRgb(uint32_t width, uint32_t height)
{
    TBytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (uint32_t x = 0; x < width * 3; ++x)
            rows.push_back(static_cast<uint8_t>(x * 7 + y));
    }
    return rows;
}

TBytes GoodFile()
{
    return TPngBuilder().Header(4, 4, 8, 2).ImageData(ValidRgb(4, 4)).End().Bytes();
}

// Offset of the first byte of chunk data of the given type in a file.
size_t DataOffset(const TBytes& file, const char* type)
{
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = ReadBigEndian32(&file[at]);
        if (std::equal(type, type + 4, file.begin() + static_cast<long>(at) + 4))
            return at + 8;
        at += 12 + size_t{length};
    }
    return 0;
}

TBytes WithPresetDictionary()
{
    TBytes zlib = {0x78, 0xBB, 0, 0, 0, 1};  // FDICT set, dictionary id 1: nothing can supply it
    const uint16_t check = static_cast<uint16_t>(zlib[0] * 256 + zlib[1]);
    zlib[1] = static_cast<uint8_t>(zlib[1] + (31 - check % 31) % 31);
    return TPngBuilder().Header(1, 1, 8, 0).Chunk("IDAT", zlib).End().Bytes();
}

// A grey picture whose zlib stream (at the level given) ends in a wrong checksum; the chunk CRC is right.
TBytes WithBrokenZlibChecksum(uint32_t width, uint32_t height, int level)
{
    TBytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (uint32_t x = 0; x < width; ++x)
            rows.push_back(static_cast<uint8_t>(x * 7 + y));
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    TBytes data(size);
    compress2(data.data(), &size, rows.data(), static_cast<uLong>(rows.size()), level);
    data.resize(size);
    data.back() ^= 0x01;
    return TPngBuilder().Header(width, height, 8, 0).Chunk("IDAT", data).End().Bytes();
}

const std::vector<TBrokenCase>& BrokenCases()
{
    static const std::vector<TBrokenCase> cases = {
        {"not a PNG", [] { return TBytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}; },
         typeid(EPNGInvalidFileHeader), kPngTextInvalidFileHeader},
        {"shorter than the signature", [] { return TBytes{0x89, 'P', 'N'}; }, typeid(EPNGInvalidFileHeader),
         kPngTextInvalidFileHeader},
        {"first chunk not IHDR", [] { return TPngBuilder().Chunk("tEXt", {'a', 0, 'b'}).Bytes(); },
         typeid(EPNGIHDRNotFirst), kPngTextIHDRNotFirst},
        {"IHDR of 12 bytes", [] { return TPngBuilder().Chunk("IHDR", Repeat(1, 12)).Bytes(); },
         typeid(EPngInvalidIHDR), kPngTextInvalidIHDR},
        {"width 65536", [] { return TPngBuilder().Header(65536, 1, 8, 0).Bytes(); }, typeid(EPNGSizeExceeds),
         kPngTextSizeExceeds},
        {"height 65536", [] { return TPngBuilder().Header(1, 65536, 8, 0).Bytes(); }, typeid(EPNGSizeExceeds),
         kPngTextSizeExceeds},
        {"65535 x 65535 RGBA cannot be held",
         [] { return TPngBuilder().Header(65535, 65535, 8, 6).ImageData({0}).End().Bytes(); },
         typeid(EPNGOutMemory), kPngTextOutMemory},
        {"compression method 1", [] { return TPngBuilder().Header(1, 1, 8, 0, 0, 1).Bytes(); },
         typeid(EPNGUnknownCompression), kPngTextUnknownCompression},
        {"interlace method 2", [] { return TPngBuilder().Header(1, 1, 8, 0, 2).Bytes(); },
         typeid(EPNGUnknownInterlace), kPngTextUnknownInterlace},
        {"colour type 5", [] { return TPngBuilder().Header(1, 1, 8, 5).Bytes(); }, typeid(EPngInvalidIHDR),
         kPngTextInvalidIHDR},
        {"RGB at 4 bits", [] { return TPngBuilder().Header(1, 1, 4, 2).Bytes(); }, typeid(EPngInvalidIHDR),
         kPngTextInvalidIHDR},
        {"width 0", [] { return TPngBuilder().Header(0, 1, 8, 0).Bytes(); }, typeid(EPngInvalidIHDR),
         kPngTextInvalidIHDR},
        {"grey at 3 bits", [] { return TPngBuilder().Header(1, 1, 3, 0).Bytes(); }, typeid(EPngInvalidIHDR),
         kPngTextInvalidIHDR},
        {"unknown critical chunk",
         [] { return TPngBuilder().Header(4, 4, 8, 2).Chunk("ABCD", {1}).ImageData(ValidRgb(4, 4)).End().Bytes(); },
         typeid(EPNGUnknownCriticalChunk), kPngTextUnknownCriticalChunk},
        {"a changed byte in IHDR",
         [] {
             TBytes file = GoodFile();
             file[DataOffset(file, "IHDR") + 12] ^= 1;
             return file;
         },
         typeid(EPngInvalidCRC), kPngTextInvalidCRC},
        {"a changed byte in IDAT",
         [] {
             TBytes file = GoodFile();
             file[DataOffset(file, "IDAT") + 3] ^= 0x40;
             return file;
         },
         typeid(EPngInvalidCRC), kPngTextInvalidCRC},
        {"chunk length 0xFFFFFFFF",
         [] {
             TBytes file = TPngBuilder().Header(4, 4, 8, 2).Chunk("tEXt", {'a', 0, 'b'}).Bytes();
             const size_t at = DataOffset(file, "tEXt") - 8;
             file[at] = file[at + 1] = file[at + 2] = file[at + 3] = 0xFF;
             return file;
         },
         typeid(EPngInvalidCRC), kPngTextInvalidCRC},
        {"truncated inside the image data",
         [] {
             TBytes file = GoodFile();
             file.resize(DataOffset(file, "IDAT") + 10);
             return file;
         },
         typeid(EPngInvalidCRC), kPngTextInvalidCRC},
        {"no IEND", [] { return TPngBuilder().Header(4, 4, 8, 2).ImageData(ValidRgb(4, 4)).Bytes(); },
         typeid(EPngUnexpectedEnd), kPngTextUnexpectedEnd},
        {"no IDAT", [] { return TPngBuilder().Header(4, 4, 8, 2).End().Bytes(); }, typeid(EPNGNoImageData),
         kPngTextNoImageData},
        {"image data cut off by another chunk",
         [] {
             const TBytes data = TPngBuilder().Deflated(ValidRgb(4, 4));
             return TPngBuilder()
                 .Header(4, 4, 8, 2)
                 .Chunk("IDAT", TBytes(data.begin(), data.begin() + 5))
                 .Chunk("tEXt", {'a', 0, 'b'})
                 .Chunk("IDAT", TBytes(data.begin() + 5, data.end()))
                 .End()
                 .Bytes();
         },
         typeid(EPNGMissingMultipleIDAT), kPngTextMissingMultipleIDAT},
        {"bad deflate data",
         [] { return TPngBuilder().Header(4, 4, 8, 2).Chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF}).End().Bytes(); },
         typeid(EPNGZLIBError), kPngTextZLIBError},
        {"zlib asks for a preset dictionary", WithPresetDictionary, typeid(EPNGZLIBError), kPngTextZLIBError},
        {"zlib checksum broken, short rows", [] { return WithBrokenZlibChecksum(4, 4, 6); }, typeid(EPNGZLIBError),
         kPngTextZLIBError},
        {"zlib checksum broken, rows of 4 KiB and more", [] { return WithBrokenZlibChecksum(5000, 2, 6); },
         typeid(EPNGZLIBError), kPngTextZLIBError},
        // Stored data of one row: the 65535 bytes read first end just before the checksum.
        {"zlib checksum broken, after the first block read", [] { return WithBrokenZlibChecksum(65527, 1, 0); },
         typeid(EPNGZLIBError), kPngTextZLIBError},
        {"PLTE of 10 bytes",
         [] { return TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", Repeat(1, 10)).Bytes(); },
         typeid(EPNGInvalidPalette), kPngTextInvalidPalette},
        {"PLTE of 257 entries",
         [] { return TPngBuilder().Header(1, 1, 8, 3).Chunk("PLTE", Repeat(1, 771)).Bytes(); },
         typeid(EPNGInvalidPalette), kPngTextInvalidPalette},
        {"tRNS of 257 bytes",
         [] { return TPngBuilder().Header(1, 1, 8, 3).Chunk("tRNS", Repeat(1, 257)).Bytes(); },
         typeid(EPNGInvalidPalette), kPngTextInvalidPalette},
        {"cHRM that claims to run past the end",
         [] {
             TBytes file = TPngBuilder().Header(4, 4, 8, 2).Chunk("cHRM", Repeat(0, 32)).Bytes();
             file[DataOffset(file, "cHRM") - 8] = 0x7F;
             return file;
         },
         typeid(EPngUnexpectedEnd), kPngTextUnexpectedEnd},
    };
    return cases;
}

TEST(PngReader, BrokenFilesRaiseTheCodecsError)
{
    for (const auto& c : BrokenCases()) {
        SCOPED_TRACE(c.fault);
        TTestPng png;
        try {
            png.Load(c.bytes());
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(std::type_index(typeid(e)), c.expected);
            EXPECT_EQ(e.Message().rfind(c.text, 0), 0u) << e.what();
        }
    }
}

TEST(PngReader, TheSkinLibrarysPictureStopsQuietlyOnEveryBrokenFile)
{
    for (const auto& c : BrokenCases()) {
        SCOPED_TRACE(c.fault);
        TTestPng png(true);
        EXPECT_NO_THROW(png.Load(c.bytes()));
    }
}

TEST(PngReader, QuietReadingKeepsWhatWasRead)
{
    TTestPng wrongSignature(true);
    wrongSignature.Load({'n', 'o', 't', 'p', 'n', 'g', 0, 0, 0});
    EXPECT_EQ(wrongSignature.ChunkItems().Count(), 0);

    TTestPng badCompression(true);
    badCompression.Load(TPngBuilder().Header(2, 2, 8, 6, 0, 1).ImageData(Repeat(0, 18)).End().Bytes());
    ASSERT_TRUE(badCompression.HasHeader());
    EXPECT_EQ(badCompression.ChunkItems().Count(), 1);
    EXPECT_FALSE(badCompression.HeaderChunk().HasPixels());

    // Cut inside the image data: the rows before the cut are there, the rest stay black.
    TBytes rows;
    for (int y = 0; y < 64; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 3 * 64; ++x)
            rows.push_back(static_cast<uint8_t>(rand()));
    }
    TBytes file = TPngBuilder().Header(64, 64, 8, 2).Chunk("IDAT", TPngBuilder().Deflated(rows)).End().Bytes();
    file.resize(DataOffset(file, "IDAT") + 4000);
    TTestPng cut(true);
    cut.Load(file);
    EXPECT_EQ(GetPngPixel(cut, 0, 0), Rgb(rows[1], rows[2], rows[3]));
    EXPECT_EQ(GetPngPixel(cut, 63, 63), 0u);

    TTestPng unknownCritical(true);
    unknownCritical.Load(
        TPngBuilder().Header(4, 4, 8, 2).Chunk("ABCD", {1}).ImageData(ValidRgb(4, 4)).End().Bytes());
    EXPECT_EQ(unknownCritical.ChunkItems().Count(), 4);
}

// The first rows as a flushed deflate stream, then a block of the invalid type 3.
TBytes RowsThenBrokenDeflate(const TBytes& rows)
{
    z_stream zlib{};
    deflateInit(&zlib, 6);
    TBytes out(compressBound(static_cast<uLong>(rows.size())) + 64);
    zlib.next_in = const_cast<Bytef*>(rows.data());
    zlib.avail_in = static_cast<uInt>(rows.size());
    zlib.next_out = out.data();
    zlib.avail_out = static_cast<uInt>(out.size());
    deflate(&zlib, Z_FULL_FLUSH);
    out.resize(out.size() - zlib.avail_out);
    deflateEnd(&zlib);
    out.push_back(0x07);  // final block, type 3
    return out;
}

TEST(PngReader, RowsBeforeAZlibFaultAreKeptByTheQuietReader)
{
    struct TCase {
        uint32_t width, height;
        uint8_t interlace;
        uint32_t goodRows;  // rows of the stream before the fault (all passes counted)
    };
    // Short rows; and an interlaced picture whose first six passes (22 rows) hold 48022 bytes and whose
    // last pass has rows of 6001 bytes, four of which come before the fault.
    for (const TCase c : {TCase{16, 64, 0, 40}, TCase{2000, 16, 1, 26}}) {
        SCOPED_TRACE(c.width);
        TBytes rows;
        uint32_t rowsWritten = 0;
        const uint32_t rowBytes = c.width * 3;
        // Every row of every pass: filter 0, then bytes that never make a zero pixel.
        const auto addRows = [&](uint32_t count, uint32_t bytes) {
            for (uint32_t r = 0; r < count && rowsWritten < c.goodRows; ++r, ++rowsWritten) {
                rows.push_back(0);
                for (uint32_t i = 0; i < bytes; ++i)
                    rows.push_back(static_cast<uint8_t>(1 + (i + r) % 200));
            }
        };
        if (c.interlace == 0) {
            addRows(c.height, rowBytes);
        } else {
            for (const TAdam7Pass& pass : kAdam7Passes) {
                const uint32_t width = PassWidth(pass, c.width);
                if (width > 0 && c.height > pass.RowStart)
                    addRows((c.height - pass.RowStart + pass.RowStep - 1) / pass.RowStep, width * 3);
            }
        }
        const TBytes file = TPngBuilder()
                                .Header(c.width, c.height, 8, 2, c.interlace)
                                .Chunk("IDAT", RowsThenBrokenDeflate(rows))
                                .End()
                                .Bytes();
        TTestPng quiet(true);
        quiet.Load(file);
        ASSERT_TRUE(quiet.HasHeader() && quiet.HeaderChunk().HasPixels());
        if (c.interlace == 0) {
            EXPECT_NE(GetPngPixel(quiet, 5, static_cast<int>(c.goodRows) - 1), 0u);
            EXPECT_EQ(GetPngPixel(quiet, 5, static_cast<int>(c.goodRows)), 0u);
        } else {
            // Passes 1 to 6 came through whole (pixel (0, 0) of pass 1 and (1, 0) of pass 6); the
            // last pass, of the odd rows, was cut after its first four rows.
            EXPECT_NE(GetPngPixel(quiet, 0, 0), 0u);
            EXPECT_NE(GetPngPixel(quiet, 1, 0), 0u);
            EXPECT_NE(GetPngPixel(quiet, 0, 7), 0u);
            EXPECT_EQ(GetPngPixel(quiet, 0, 9), 0u);
        }
        TTestPng strict;
        EXPECT_THROW(strict.Load(file), EPNGZLIBError);
    }
}

TEST(PngReader, DataThatEndsBeforeTheLastRowLeavesTheRestZero)
{
    // A complete zlib stream of two rows for a picture of 65535 rows, then bytes after its end.
    TBytes data = TPngBuilder().Deflated({0, 9, 0, 9});
    data.insert(data.end(), {1, 2, 3});
    TTestPng png;
    png.Load(TPngBuilder().Header(1, 65535, 8, 0).Chunk("IDAT", data).End().Bytes());
    EXPECT_EQ(GetPngPixel(png, 0, 1), Rgb(9, 9, 9));
    EXPECT_EQ(GetPngPixel(png, 0, 2), 0u);
    EXPECT_EQ(GetPngPixel(png, 0, 65534), 0u);
}

TEST(PngReader, RowDecodingEdgeCases)
{
    // 2-bit grey 3 is white on the 16-level ramp.
    TTestPng grey2;
    grey2.Load(TPngBuilder().Header(4, 1, 2, 0).ImageData({0, 0b00011011}).End().Bytes());
    EXPECT_EQ(GetPngPixel(grey2, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(GetPngPixel(grey2, 1, 0), Rgb(85, 85, 85));
    EXPECT_EQ(GetPngPixel(grey2, 3, 0), Rgb(255, 255, 255));

    // 16-bit RGB keeps the high bytes.
    TTestPng rgb16;
    rgb16.Load(TPngBuilder().Header(1, 1, 16, 2).ImageData({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}).End().Bytes());
    EXPECT_EQ(GetPngPixel(rgb16, 0, 0), Rgb(0x12, 0x56, 0x9A));

    // Filter type 7 is taken as read.
    TTestPng filter7;
    filter7.Load(TPngBuilder().Header(2, 2, 8, 0).ImageData({0, 10, 20, 7, 30, 40}).End().Bytes());
    EXPECT_EQ(GetPngPixel(filter7, 1, 1), Rgb(40, 40, 40));
}

// Beyond IHDR first and the run of IDAT chunks, chunks may stand in any order.
TEST(PngReader, ChunksAfterTheImageDataStillCount)
{
    const TBytes palette = {10, 20, 30, 200, 100, 50};
    const TBytes rows = {0, 1, 0};  // 2 x 1 palette pixels: entry 1, entry 0
    const auto start = [] { return TPngBuilder().Header(2, 1, 8, 3); };

    TTestPng paletteLast;
    paletteLast.Load(start().ImageData(rows).Chunk("PLTE", palette).End().Bytes());
    EXPECT_EQ(GetPngPixel(paletteLast, 0, 0), Rgb(200, 100, 50));
    EXPECT_EQ(GetPngPixel(paletteLast, 1, 0), Rgb(10, 20, 30));

    TTestPng transparencyFirst;
    transparencyFirst.Load(start().Chunk("tRNS", {0}).Chunk("PLTE", palette).ImageData(rows).End().Bytes());
    EXPECT_EQ(TransparencyKind(transparencyFirst), trColorKey);
    EXPECT_EQ(KeyColor(transparencyFirst), Rgb(10, 20, 30));

    // A second header after the image data: the first one still describes the pixels.
    TTestPng secondHeader;
    secondHeader.Load(start().Chunk("PLTE", palette).ImageData(rows).Header(9, 9, 8, 2).End().Bytes());
    EXPECT_EQ(secondHeader.HeaderChunk().Width, 2u);
    EXPECT_EQ(GetPngPixel(secondHeader, 0, 0), Rgb(200, 100, 50));

    // Bytes after IEND are not read.
    TBytes trailing = start().Chunk("PLTE", palette).ImageData(rows).End().Bytes();
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    TTestPng afterEnd;
    EXPECT_NO_THROW(afterEnd.Load(trailing));
}

TEST(PngReader, ChunkOrderAndSkippedChunks)
{
    TTestPng png;
    png.Load(ReadFileBytes(FixturePath("ct2_8_ancillary.png")));
    // IHDR, tRNS, tIME, tEXt, zTXt, prVt, IDAT, IEND: cHRM is dropped.
    EXPECT_EQ(png.ChunkItems().Count(), 8);
    ASSERT_NE(png.ChunkItems().FindByClass<TChunkzTXt>(), nullptr);
    EXPECT_EQ(png.ChunkItems().FindByClass<TChunkzTXt>()->Text.size(), 17u * 20);
    EXPECT_EQ(png.ChunkItems().FindByClass<TChunktEXt>()->Keyword, "Title");  // tEXt comes first
    const auto* time = png.ChunkItems().FindByClass<TChunktIME>();
    EXPECT_EQ(time->Year, 2026);
    EXPECT_EQ(time->Second, 59);

    TTestPng late;
    late.Load(ReadFileBytes(FixturePath("ct2_8_late_idat.png")));
    int idatChunks = 0;
    for (int i = 0; i < late.ChunkItems().Count(); ++i)
        idatChunks += late.ChunkItems().Item(i)->TypeName() == "IDAT";
    EXPECT_EQ(idatChunks, 1);
}

}  // namespace

namespace {

// The filters undone byte by byte from their definitions, to check the undoing by whole pixels.
std::vector<uint8_t> UnfilterByDefinition(uint8_t type, std::vector<uint8_t> data, const std::vector<uint8_t>& above,
                                          size_t pixelBytes)
{
    for (size_t i = 0; i < data.size(); ++i) {
        const int a = i >= pixelBytes ? data[i - pixelBytes] : 0;
        const int b = above[i];
        const int c = i >= pixelBytes ? above[i - pixelBytes] : 0;
        const int p = a + b - c;
        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        const int predictions[] = {0, a, b, (a + b) / 2, paeth};
        data[i] = static_cast<uint8_t>(data[i] + predictions[type]);
    }
    return data;
}

TEST(PngReader, UnfilteringMatchesTheFiltersDefinitions)
{
    // Random bytes bring every tie of the Paeth predictor; rows of every pixel size, down to a
    // single byte and to lengths that are not whole pixels.
    uint32_t seed = 51;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint8_t>(seed >> 24);
    };
    for (uint8_t type = ftNone; type <= ftPaeth; ++type) {
        for (size_t pixelBytes : {1, 2, 3, 4, 6, 8}) {
            for (size_t rowBytes : {size_t{1}, pixelBytes, size_t{15}, size_t{48}, size_t{49}, size_t{5760}}) {
                SCOPED_TRACE(testing::Message() << "type " << int{type} << ", pixel " << pixelBytes << ", row " << rowBytes);
                std::vector<uint8_t> row(rowBytes + 1), prior(rowBytes + 1);
                for (size_t i = 1; i <= rowBytes; ++i) {
                    row[i] = next();
                    // Flat runs as well as noise, so that equal distances come up often.
                    prior[i] = i % 7 < 3 ? prior[i - 1] : next();
                }
                row[0] = type;
                const std::vector<uint8_t> expected = UnfilterByDefinition(
                    type, {row.begin() + 1, row.end()}, {prior.begin() + 1, prior.end()}, pixelBytes);
                UnfilterRow(row.data(), prior.data(), rowBytes, pixelBytes);
                EXPECT_EQ(std::vector<uint8_t>(row.begin() + 1, row.end()), expected);
            }
        }
    }
}

TEST(PngReader, SkippedChunksAndUnreadableTextAreNotFaults)
{
    // A cHRM whose CRC is wrong is skipped unread.
    TBytes file = TPngBuilder().Header(4, 4, 8, 2).Chunk("cHRM", Repeat(0, 32)).ImageData(ValidRgb(4, 4)).End().Bytes();
    file[DataOffset(file, "cHRM") + 32] ^= 0xFF;
    TTestPng png;
    EXPECT_NO_THROW(png.Load(file));

    // Compressed text that does not inflate is dropped.
    TTestPng text;
    text.Load(TPngBuilder().Header(1, 1, 8, 0).Chunk("zTXt", {'k', 0, 0, 1, 2, 3, 4}).ImageData({0, 0}).End().Bytes());
    const auto* chunk = text.ChunkItems().FindByClass<TChunkzTXt>();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->Keyword, "k");
    EXPECT_TRUE(chunk->Text.empty());
}

}  // namespace
