#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngPixels.h"
#include "codecs/png/tests/PngTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <zlib.h>

namespace {

struct TChunkView {
    std::string type;
    TBytes data;
};

std::vector<TChunkView> ChunksOf(const TBytes& file)
{
    std::vector<TChunkView> chunks;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = ReadBigEndian32(&file[at]);
        chunks.push_back({std::string(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8),
                          TBytes(file.begin() + static_cast<long>(at) + 8,
                                 file.begin() + static_cast<long>(at + 8 + length))});
        at += 12 + size_t{length};
    }
    return chunks;
}

TBytes InflatedImageData(const TBytes& file)
{
    TBytes compressed;
    for (const auto& chunk : ChunksOf(file))
        if (chunk.type == "IDAT")
            compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    TBytes out(1 << 22);
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())), Z_OK);
    out.resize(size);
    return out;
}

void ExpectSamePixels(const TTestPng& a, const TTestPng& b)
{
    const TChunkIHDR& ha = a.HeaderChunk();
    const TChunkIHDR& hb = b.HeaderChunk();
    ASSERT_EQ(ha.Width, hb.Width);
    ASSERT_EQ(ha.Height, hb.Height);
    int mismatches = 0;
    for (uint32_t y = 0; y < ha.Height; ++y)
        for (uint32_t x = 0; x < ha.Width; ++x) {
            const int ix = static_cast<int>(x), iy = static_cast<int>(y);
            mismatches += GetPngPixel(a, ix, iy) != GetPngPixel(b, ix, iy);
            if (ha.AlphaRow(y))
                mismatches += ha.AlphaRow(y)[x] != hb.AlphaRow(y)[x];
        }
    EXPECT_EQ(mismatches, 0);
}

#ifndef _WIN32
// pngcheck is a host tool; the Windows build checks the round trip only.
bool PassesPngcheck(const TBytes& file)
{
    const std::string path = testing::TempDir() + "png_written.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    return std::system(("pngcheck -q " + path + " > /dev/null").c_str()) == 0;
}
#endif

TEST(PngWriter, EveryReferenceFileWritesBackToTheSamePixels)
{
    for (const auto& name : FixtureCases()) {
        if (name == "ct2_8_late_idat")
            continue;  // not a valid file to begin with
        SCOPED_TRACE(name);
        for (const TPngFilterSet filters :
             {FilterBit(ftSub), TPngFilterSet(0x1F), TPngFilterSet(FilterBit(ftUp) | FilterBit(ftPaeth))}) {
            TTestPng original;
            original.Load(ReadFileBytes(FixturePath(name + ".png")));
            original.SetRowFilters(filters);
            const TBytes written = original.Save();
            TTestPng reread;
            reread.Load(written);
            ExpectSamePixels(original, reread);
#ifndef _WIN32
            EXPECT_TRUE(PassesPngcheck(written));
#endif
        }
    }
}

#ifndef _WIN32
// What PIL decodes from each file, made as the reference pixels were (name.rgba beside name.png).
void DecodeWithPil(const std::string& folder, const std::vector<std::string>& names)
{
    std::string command = "/usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); "
                          "from make_fixtures import expected_rgba\n"
                          "for name in sys.argv[3:]:\n"
                          "    open(sys.argv[2] + \"/\" + name + \".rgba\", \"wb\").write("
                          "expected_rgba(sys.argv[2] + \"/\" + name + \".png\"))' " +
                          FixturePath("") + " " + folder;
    for (const auto& name : names)
        command += " " + name;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Our own reader could share a fault with the writer; PIL is the independent judge.
TEST(PngWriter, WrittenFilesDecodeInPilToTheReferencePixels)
{
    const std::string folder = testing::TempDir() + "png_written_pil";
    std::system(("mkdir -p " + folder).c_str());
    std::vector<std::string> names;
    for (const auto& name : FixtureCases()) {
        if (name == "ct2_8_late_idat")
            continue;
        TTestPng original;
        original.Load(ReadFileBytes(FixturePath(name + ".png")));
        original.SetRowFilters(TPngFilterSet(0x1F));
        original.SetInterlacing(name.find("_i") == std::string::npos ? 1 : 0);  // the other layout
        const TBytes written = original.Save();
        std::ofstream(folder + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
        names.push_back(name);
    }
    DecodeWithPil(folder, names);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFileBytes(folder + "/" + name + ".rgba"), ReadFileBytes(FixturePath(name + ".rgba")));
    }
}
#endif

TEST(PngWriter, InterlacingIsWrittenAsTheSettingSays)
{
    TTestPng png;
    png.Load(ReadFileBytes(FixturePath("ct6_16.png")));
    png.SetInterlacing(1);
    const TBytes written = png.Save();
    EXPECT_EQ(ChunksOf(written)[0].data[12], 1);
    TTestPng reread;
    reread.Load(written);
    ExpectSamePixels(png, reread);
}

TEST(PngWriter, DefaultsCutTheDataAt65535BytesAndFilterEveryRowWithSub)
{
    TTestPng png;
    TBytes rows;
    uint32_t seed = 1;
    for (int y = 0; y < 256; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 3 * 256; ++x) {
            seed = seed * 1103515245 + 12345;
            rows.push_back(static_cast<uint8_t>(seed >> 16));
        }
    }
    png.Load(TPngBuilder().Header(256, 256, 8, 2).ImageData(rows).End().Bytes());
    const TBytes written = png.Save();
    std::vector<size_t> sizes;
    for (const auto& chunk : ChunksOf(written))
        if (chunk.type == "IDAT")
            sizes.push_back(chunk.data.size());
    ASSERT_GE(sizes.size(), 3u);
    for (size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], 65535u);
    const TBytes data = InflatedImageData(written);
    ASSERT_EQ(data.size(), 256u * (1 + 768));
    for (size_t y = 0; y < 256; ++y)
        EXPECT_EQ(data[y * 769], ftSub);
}

TEST(PngWriter, FilterChoice)
{
    // A uniform grey picture: Sub and Up score alike, and the earlier one wins.
    TTestPng uniform;
    uniform.Load(TPngBuilder().Header(16, 4, 8, 0).ImageData([] {
        TBytes rows;
        for (int y = 0; y < 4; ++y) {
            rows.push_back(0);
            rows.insert(rows.end(), 16, 77);
        }
        return rows;
    }()).End().Bytes());
    uniform.SetRowFilters(FilterBit(ftSub) | FilterBit(ftUp));
    TBytes data = InflatedImageData(uniform.Save());
    for (size_t y = 0; y < 4; ++y)
        EXPECT_EQ(data[y * 17], ftSub);

    // Rows of two bytes cannot score: None, though it is not in the set.
    TTestPng narrow;
    narrow.Load(TPngBuilder().Header(2, 2, 8, 0).ImageData({0, 1, 2, 0, 3, 4}).End().Bytes());
    narrow.SetRowFilters(FilterBit(ftSub) | FilterBit(ftUp));
    data = InflatedImageData(narrow.Save());
    EXPECT_EQ(data[0], ftNone);
    EXPECT_EQ(data[3], ftNone);
}

TEST(PngWriter, SixteenBitSamplesAreWrittenWithALowByteOfZero)
{
    TTestPng png;
    png.Load(TPngBuilder().Header(1, 1, 16, 2).ImageData({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}).End().Bytes());
    png.SetRowFilters(FilterBit(ftNone));
    EXPECT_EQ(InflatedImageData(png.Save()), (TBytes{0, 0x12, 0, 0x56, 0, 0x9A, 0}));
}

TEST(PngWriter, TwoBitGreyIsWrittenAsFourBits)
{
    TTestPng png;
    png.Load(TPngBuilder().Header(4, 1, 2, 0).ImageData({0, 0b00011011}).End().Bytes());
    png.SetRowFilters(FilterBit(ftNone));
    const TBytes written = png.Save();
    EXPECT_EQ(ChunksOf(written)[0].data[8], 4);
    EXPECT_EQ(InflatedImageData(written), (TBytes{0, 0x05, 0xAF}));
}

TEST(PngWriter, ATwoBitGreyKeyIsWrittenAtFourBitsToo)
{
    // Written by netpbm: 3, 2, 1, 0 with the key 3 (white).
    TTestPng png;
    png.Load(ReadFileBytes(FixturePath("key_grey2.png")));
    const TBytes written = png.Save();
    for (const auto& chunk : ChunksOf(written))
        if (chunk.type == "tRNS") {
            EXPECT_EQ(chunk.data, (TBytes{0, 15}));
        }
    TTestPng reread;
    reread.Load(written);
    EXPECT_EQ(KeyColor(reread), 0xFFFFFFu);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(IsKeyPixel(reread, x, 0), x == 0) << x;
}

TEST(PngWriter, AncillaryChunksSurvive)
{
    TTestPng png;
    png.Load(ReadFileBytes(FixturePath("ct2_8_ancillary.png")));
    auto* text = png.ChunkItems().FindByClass<TChunkzTXt>();
    text->Text.assign(10000, 'x');
    const TBytes written = png.Save();
    const auto chunks = ChunksOf(written);
    bool privateKept = false;
    for (const auto& chunk : chunks)
        privateKept = privateKept || (chunk.type == "prVt" && chunk.data == TBytes{'p', 'r', 'i', 'v', 'a', 't', 'e', ' ', 'd', 'a', 't', 'a'});
    EXPECT_TRUE(privateKept);
    TTestPng reread;
    reread.Load(written);
    EXPECT_EQ(reread.ChunkItems().FindByClass<TChunkzTXt>()->Text, std::string(10000, 'x'));
    const auto* time = reread.ChunkItems().FindByClass<TChunktIME>();
    EXPECT_EQ(time->Year, 2026);
    EXPECT_EQ(time->Month, 12);
    EXPECT_EQ(time->Day, 12);
    EXPECT_EQ(time->Hour, 11);
    EXPECT_EQ(time->Minute, 30);
    EXPECT_EQ(time->Second, 59);

    reread.ChunkItems().FindByClass<TChunkzTXt>()->Text.clear();
    TTestPng again;
    again.Load(reread.Save());
    EXPECT_EQ(again.ChunkItems().FindByClass<TChunkzTXt>()->Text, " ");
}

TEST(PngWriter, AnEmptyPictureWritesOnlyTheSignature)
{
    TTestPng png;
    EXPECT_EQ(png.Save(), TBytes(kPngSignature.begin(), kPngSignature.end()));
}

}  // namespace
