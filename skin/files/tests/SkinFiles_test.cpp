// Packed skins and stored-skin images: the fixtures of every image version (packed by
// tools/skin/skinpack.py with Python's zlib) read back to the pictures and INI lines of their source.
#include "skin/files/tests/SkinFileTesting.h"

#include "skin/files/StoredSkinImage.h"

#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/files/SkinFolderPacking.h"
#include "skin/files/StoredSkinImage.h"
#include "skin/files/ZlibStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::map<TSkinPictureSlot, const wchar_t*> kSourcePictures = {
    {TSkinPictureSlot::Picture, L"frame.bmp"},
    {TSkinPictureSlot::InactivePicture, L"frame_inactive.bmp"},
    {TSkinPictureSlot::Mask, L"frame_mask.bmp"},
    {TSkinPictureSlot::RollUpPicture, L"rollup.bmp"},
    {TSkinPictureSlot::RollUpMask, L"rollup_mask.bmp"},
};
const wchar_t* const kSourceActive[] = {L"button.bmp", L"check.bmp", L"panel.bmp"};

TBytes Source(const wchar_t* name)
{
    return ReadFileBytes(SkinFixture(String(L"source/") + name));
}

std::vector<String> LinesOf(TStrings& strings)
{
    std::vector<String> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Get(i));
    return lines;
}

std::vector<String> SourceIniLines()
{
    TStringList lines;
    lines.LoadFromFile(SkinFixture(L"source/skin.ini"));
    return LinesOf(lines);
}

TBytes Vec(TBmpBytes bytes)
{
    return {bytes.begin(), bytes.end()};
}

TBytes BytesOf(TMemoryStream& stream)
{
    const auto* data = static_cast<const std::uint8_t*>(stream.Memory());
    return {data, data + stream.Size()};
}

TEST(SkinFiles, EveryImageVersionReadsBackItsPicturesAndIniLines)
{
    for (int version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        TMemoryStream compressed;
        ReadPackedSkinFile(SkinFixture(L"version" + std::to_wstring(version) + L".skn"), compressed);
        std::optional<TStoredSkinImage> image = InflateStoredSkinImage(compressed);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Version, version);
        const auto sequence = PictureSequence(version);
        for (const auto& [slot, file] : kSourcePictures) {
            const bool carried = std::find(sequence.begin(), sequence.end(), slot) != sequence.end();
            EXPECT_EQ(Vec(image->PictureAt(slot)), carried ? Source(file) : TBytes()) << file;
        }
        ASSERT_EQ(image->ActivePictures.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Vec(image->ActivePictures[i]), Source(kSourceActive[i]));
        TStringList lines;
        GetImageIniLines(*image, lines);
        EXPECT_EQ(LinesOf(lines), SourceIniLines());
    }
}

TEST(SkinFiles, PackingTheSourceFolderGivesTheBytesOfThePythonPacker)
{
    TMemoryStream compressed;
    ASSERT_TRUE(PackSkinFolder(SkinFixture(L"source/skin.ini"), compressed));
    TMemoryStream packed;
    WritePackedSkin(packed, compressed);
    EXPECT_EQ(BytesOf(packed), ReadFileBytes(SkinFixture(L"version2.skn")));
}

TEST(SkinFiles, ImagesOfEveryVersionRoundTripAndCarryOnlyTheirSequence)
{
    std::array<TBytes, kSkinPictureSlotCount> files;
    TStoredSkinImage image;
    for (std::size_t i = 0; i < kSkinPictureSlotCount; ++i)
        image.Pictures[i] = files[i] = Source(kSourcePictures.at(static_cast<TSkinPictureSlot>(i)));
    const TBytes check = Source(L"check.bmp");
    image.ActivePictures = {check};
    image.IniText = "[VERSION]\r\nskinname=x\r\n";
    const std::size_t presenceBytes[] = {2, 4, 5, 3};
    for (int version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        image.Version = version;
        const TBytes bytes = BuildStoredSkinImage(image);
        std::size_t expected = 4 + presenceBytes[version] + 4 + image.ActivePictures[0].size() + image.IniText.size();
        for (TSkinPictureSlot slot : PictureSequence(version))
            expected += image.PictureAt(slot).size();
        EXPECT_EQ(bytes.size(), expected);
        const auto back = ParseStoredSkinImage(bytes);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->ActivePictures.size(), 1u);
        EXPECT_EQ(Vec(back->ActivePictures[0]), check);
        for (TSkinPictureSlot slot : PictureSequence(version))
            EXPECT_EQ(Vec(back->PictureAt(slot)), Vec(image.PictureAt(slot)));
        EXPECT_EQ(back->IniText, image.IniText);
    }
}

TEST(SkinFiles, ImagesInflatingFarBeyondTheUsualRatioReadBackWhole)
{
    // A picture of one colour deflates a thousandfold: the image outgrows the room taken for
    // it at first, several times over, and must still read back byte for byte.
    for (std::size_t side : {16u, 700u, 1200u}) {
        SCOPED_TRACE(side);
        const std::size_t pixels = side * side * 3;
        TBytes flat = {'B', 'M'};
        for (int shift = 0; shift < 32; shift += 8)
            flat.push_back(static_cast<std::uint8_t>((54 + pixels) >> shift));
        flat.resize(54 + pixels, 0x5A);
        TStoredSkinImage image;
        image.Version = 3;
        image.PictureAt(TSkinPictureSlot::Picture) = flat;
        image.ActivePictures = {flat, flat};
        image.IniText = "[VERSION]\r\nskinname=flat\r\n";
        const TBytes plain = BuildStoredSkinImage(image);
        TMemoryStream source;
        source.WriteBuffer(plain.data(), static_cast<std::int64_t>(plain.size()));
        TMemoryStream compressed;
        CompressStream(source, compressed);
        const auto back = InflateStoredSkinImage(compressed);
        ASSERT_TRUE(back);
        EXPECT_EQ(Vec(back->PictureAt(TSkinPictureSlot::Picture)), flat);
        ASSERT_EQ(back->ActivePictures.size(), 2u);
        EXPECT_EQ(Vec(back->ActivePictures[1]), flat);
        EXPECT_EQ(back->IniText, image.IniText);
    }
}

TEST(SkinFiles, AnImageWithoutActivePicturesHasItsIniRightAfterTheCount)
{
    for (std::int32_t count : {0, -1, -2000000000}) {
        TBytes bytes = {3, 0, 0, 0, 1, 1, 1};  // version 3, three absent pictures
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> shift));
        for (char c : std::string("[VERSION]\r\n"))
            bytes.push_back(static_cast<std::uint8_t>(c));
        const auto image = ParseStoredSkinImage(bytes);
        ASSERT_TRUE(image) << count;
        EXPECT_TRUE(image->ActivePictures.empty());
        EXPECT_EQ(image->IniText, "[VERSION]\r\n");
    }
}

TEST(SkinFiles, PackedSkinRoundTripAndVersionsAboveThreeLoadNothing)
{
    TMemoryStream compressed;
    compressed.WriteBuffer("zlib", 4);
    TMemoryStream packed;
    WritePackedSkin(packed, compressed);
    EXPECT_EQ(BytesOf(packed), (TBytes{2, 0, 0, 0, 4, 0, 0, 0, 'z', 'l', 'i', 'b'}));

    packed.SetPosition(0);
    TMemoryStream back;
    ReadPackedSkin(packed, back);
    EXPECT_EQ(BytesOf(back), (TBytes{'z', 'l', 'i', 'b'}));

    for (std::uint8_t version : {3, 4, 0xFF}) {
        TBytes bytes = BytesOf(packed);
        bytes[0] = version;
        bytes[3] = version == 0xFF ? 0x7F : 0;
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        ReadPackedSkin(stream, back);
        EXPECT_EQ(back.Size(), version == 3 ? 4 : 0) << int(version);
    }
}

TEST(SkinFiles, AMissingPackedFileRaisesTheFileOpenError)
{
    TMemoryStream compressed;
    compressed.WriteBuffer("old", 3);
    EXPECT_THROW(ReadPackedSkinFile(SkinFixture(L"no-such.skn"), compressed), EFOpenError);
    EXPECT_EQ(compressed.Size(), 0);
}

TEST(SkinFiles, StoredIniTextEndsEveryLineInCrLf)
{
    const auto text = [](std::string bytes) {
        return StoredIniText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    };
    EXPECT_EQ(text("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(text("a\r\n\r\n"), "a\r\n\r\n");
    EXPECT_EQ(text(""), "");
}

TEST(SkinFiles, PackingChecksTheIniAndThePictures)
{
    const String folder = SkinFixture(L"");
    TMemoryStream compressed;
    compressed.WriteBuffer("keep", 4);
    // Not a skin's INI: nothing changes.
    EXPECT_FALSE(PackSkinFolder(SkinFixture(L"hostile.txt"), compressed));
    EXPECT_EQ(compressed.Size(), 4);
    // A picture that is not a BMP file raises, leaving the stored skin empty.
    EXPECT_THROW(StoredBmpFile({'X', 'X', 0, 0}, L"picture"), ESkinFileError);
    const TBytes fixed = StoredBmpFile(Source(L"frame.bmp"), L"picture");
    EXPECT_EQ(fixed, Source(L"frame.bmp"));
    TBytes wrongSize = Source(L"frame.bmp");
    wrongSize[2] = wrongSize[3] = wrongSize[4] = wrongSize[5] = 0;
    EXPECT_EQ(StoredBmpFile(wrongSize, L"picture"), fixed);
}

}  // namespace
