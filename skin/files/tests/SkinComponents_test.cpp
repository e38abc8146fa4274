// The skin-file components on the toolkit: stored skins, the skin list, the resource strings, and
// the pictures of an image as bitmaps.
#include "skin/files/tests/SkinFileTesting.h"

#include "skin/files/StoredSkinImage.h"

#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "skin/files/CompressedSkinList.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/files/ResourceStrData.h"
#include "skin/files/SkinBitmaps.h"
#include "toolkit/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<std::uint8_t> BytesOf(TMemoryStream& stream)
{
    const auto* data = static_cast<const std::uint8_t*>(stream.Memory());
    return {data, data + stream.Size()};
}

TEST(SkinComponents, ResourceStringsLookUpByNameWithoutCase)
{
    TskResourceStrData strings(nullptr);
    EXPECT_EQ(strings.ResStrings()->Count(), 132);
    EXPECT_EQ(strings.CharSet(), 1);
    EXPECT_EQ(strings.GetResStr(L"mi_mincaption"), L"Mi&nimize");
    EXPECT_EQ(strings.GetResStr(L"MISSING"), L"");
    TStringList language;
    language.Add(L"CLOSEBUTTON_HINT=Schließen");
    language.Add(L"MSG_BTN_OK=O=K");
    strings.SetResStrings(&language);
    EXPECT_EQ(strings.GetResStr(L"CLOSEBUTTON_HINT"), L"Schließen");
    EXPECT_EQ(strings.GetResStr(L"MSG_BTN_OK"), L"O=K");
    EXPECT_EQ(strings.GetResStr(L"MENUBUTTON_HINT"), L"");
}

TEST(SkinComponents, StoredSkinReadsPackedFilesAndItsFormData)
{
    TskCompressedStoredSkin skin(nullptr);
    EXPECT_TRUE(skin.IsEmpty());
    skin.LoadFromCompressedFile(SkinFixture(L"version3.skn"));
    EXPECT_FALSE(skin.IsEmpty());
    const auto image = InflateStoredSkinImage(skin.CompressedStream());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Version, 3);

    TMemoryStream data;
    skin.WriteData(data);
    TskCompressedStoredSkin copy(nullptr);
    data.SetPosition(0);
    copy.ReadData(data);
    EXPECT_EQ(BytesOf(copy.CompressedStream()), BytesOf(skin.CompressedStream()));
    TMemoryStream empty;
    copy.ReadData(empty);
    EXPECT_TRUE(copy.IsEmpty());

    TMemoryStream packed;
    skin.SaveToCompressedStream(packed);
    packed.SetPosition(packed.Size());  // the reader starts from the stream's start
    copy.LoadFromCompressedStream(packed);
    EXPECT_EQ(BytesOf(copy.CompressedStream()), BytesOf(skin.CompressedStream()));

    skin.LoadFromCompressedFile(SkinFixture(L"hostile/packed_version4.skn"));
    EXPECT_TRUE(skin.IsEmpty());
    EXPECT_THROW(skin.LoadFromCompressedFile(SkinFixture(L"missing.skn")), EFOpenError);
}

TEST(SkinComponents, NamesPackOnlyWhileDesigning)
{
    TskCompressedStoredSkin skin(nullptr);
    const String ini = SkinFixture(L"source/skin.ini");
    skin.SetFileName(ini);
    EXPECT_EQ(skin.FileName(), ini);  // at run time the name is only stored
    EXPECT_TRUE(skin.IsEmpty());
    skin.SetDesigning(true);
    skin.SetFileName(ini);
    EXPECT_EQ(skin.FileName(), L"skin.ini");
    TMemoryStream packed;
    skin.SaveToCompressedStream(packed);
    EXPECT_EQ(BytesOf(packed), ReadFileBytes(SkinFixture(L"version2.skn")));
    skin.SetCompressedFileName(SkinFixture(L"version0.skn"));
    EXPECT_EQ(skin.CompressedFileName(), L"version0.skn");
    EXPECT_EQ(InflateStoredSkinImage(skin.CompressedStream())->Version, 0);
}

TEST(SkinComponents, SkinListItemsAreNamedByIndexAndCarryPackedSkins)
{
    TskCompressedSkinList list(nullptr);
    for (int i = 0; i < 3; ++i)
        list.Skins()->Add();
    EXPECT_EQ(list.Skins()->Items(0)->Name(), L"skSkin0");
    EXPECT_EQ(list.Skins()->Items(2)->Name(), L"skSkin2");
    EXPECT_EQ(list.Skins()->Items(1)->DisplayName(), L"skSkin1");

    TMemoryStream version2;
    version2.LoadFromFile(SkinFixture(L"version2.skn"));
    list.Skins()->Items(1)->ReadSkin(version2);
    EXPECT_FALSE(list.Skins()->Items(1)->StoredSkin().IsEmpty());
    TMemoryStream written;
    list.Skins()->Items(1)->WriteSkin(written);
    EXPECT_EQ(BytesOf(written), BytesOf(version2));

    TMemoryStream version4;
    version4.LoadFromFile(SkinFixture(L"hostile/packed_version4.skn"));
    list.Skins()->Items(2)->ReadSkin(version4);
    EXPECT_TRUE(list.Skins()->Items(2)->StoredSkin().IsEmpty());

    TskCompressedSkinList copy(nullptr);
    copy.SetSkins(list.Skins());
    ASSERT_EQ(copy.Skins()->Count(), 3);
    EXPECT_EQ(copy.Skins()->Items(2)->Name(), L"skSkin2");
    EXPECT_FALSE(copy.Skins()->Items(1)->StoredSkin().IsEmpty());
}

TEST(SkinComponents, ImagePicturesBecomeTheSourcesBitmaps)
{
    TMemoryStream compressed;
    TskCompressedStoredSkin skin(nullptr);
    skin.LoadFromCompressedFile(SkinFixture(L"version2.skn"));
    const auto image = InflateStoredSkinImage(skin.CompressedStream());
    ASSERT_TRUE(image);
    const struct {
        const TBmpBytes& bytes;
        const wchar_t* source;
    } pictures[] = {{image->PictureAt(TSkinPictureSlot::Picture), L"frame.bmp"},
                    {image->PictureAt(TSkinPictureSlot::Mask), L"frame_mask.bmp"},
                    {image->PictureAt(TSkinPictureSlot::RollUpPicture), L"rollup.bmp"},
                    {image->ActivePictures[0], L"button.bmp"},
                    {image->ActivePictures[1], L"check.bmp"},
                    {image->ActivePictures[2], L"panel.bmp"}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(std::string(picture.source, picture.source + wcslen(picture.source)));
        // Made at once, and on demand from the image's own bytes: the same bitmap either way.
        const auto atOnce = LoadSkinBitmap(picture.bytes);
        TSkinBitmapOnDemand onDemand(picture.bytes, image->Storage);
        EXPECT_FALSE(onDemand.Made());
        for (TBitmap* bitmap : {atOnce.get(), onDemand.Get()}) {
            TBitmap source;
            source.LoadFromFile(SkinFixture(String(L"source/") + picture.source));
            ASSERT_EQ(bitmap->Width(), source.Width());
            ASSERT_EQ(bitmap->Height(), source.Height());
            ASSERT_EQ(bitmap->PixelFormat(), source.PixelFormat());
            const int rowBytes = (source.Width() * (source.PixelFormat() == pf1bit   ? 1
                                                    : source.PixelFormat() == pf8bit ? 8
                                                    : source.PixelFormat() == pf24bit ? 24
                                                                                      : 32) + 7) / 8;
            for (int y = 0; y < source.Height(); ++y)
                ASSERT_EQ(std::memcmp(bitmap->ScanLine(y), source.ScanLine(y), rowBytes), 0) << y;
        }
        EXPECT_TRUE(onDemand.Made());
        EXPECT_EQ(onDemand.Get(), onDemand.Get());
    }
    EXPECT_TRUE(LoadSkinBitmap({})->Empty());
    const std::vector<std::uint8_t> broken = {'B', 'M', 1, 2, 3};
    EXPECT_THROW(LoadSkinBitmap(broken), Exception);
}

TEST(SkinComponents, APictureOnDemandIsCheckedWhenTakenAndKeepsItsImageOnlyUntilMade)
{
    TskCompressedStoredSkin skin(nullptr);
    skin.LoadFromCompressedFile(SkinFixture(L"version2.skn"));
    auto image = InflateStoredSkinImage(skin.CompressedStream());
    ASSERT_TRUE(image);
    const TBmpBytes button = image->ActivePictures[0];
    // For the cases below: `button` views the image's storage, which goes once its pictures are made.
    const std::vector<std::uint8_t> buttonBytes(button.begin(), button.end());
    std::weak_ptr<const std::uint8_t[]> storage = image->Storage;
    {
        TSkinBitmapOnDemand first(button, image->Storage);
        TSkinBitmapOnDemand second(button, image->Storage);
        image.reset();
        EXPECT_FALSE(storage.expired()) << "the pictures not made yet keep the image";
        EXPECT_GT(first.Get()->Width(), 0);
        EXPECT_FALSE(storage.expired());
        second.Get();
        EXPECT_TRUE(storage.expired()) << "every picture made: the image goes";
        EXPECT_EQ(second.Get()->Width(), first.Get()->Width());
    }

    // A file the bitmap reader refuses is refused when taken, not at its first paint: here an
    // unsupported bit count in an otherwise whole file.
    std::vector<std::uint8_t> refused = buttonBytes;
    refused[28] = 7;
    const auto shared = std::make_shared<const std::vector<std::uint8_t>>(refused);
    const std::shared_ptr<const std::uint8_t[]> refusedStorage(shared, shared->data());
    EXPECT_THROW(TSkinBitmapOnDemand(refused, refusedStorage), EInvalidGraphic);
    EXPECT_THROW(TSkinBitmapOnDemand(refused, nullptr), EInvalidGraphic);

    // Bytes nobody keeps are made at once; an absent picture is an empty bitmap, never null.
    std::vector<std::uint8_t> copy = buttonBytes;
    TSkinBitmapOnDemand unkept(copy, nullptr);
    EXPECT_TRUE(unkept.Made());
    std::fill(copy.begin(), copy.end(), 0);
    EXPECT_GT(unkept.Get()->Width(), 0);
    TSkinBitmapOnDemand absent;
    ASSERT_NE(absent.Get(), nullptr);
    EXPECT_TRUE(absent.Get()->Empty());
}

}  // namespace
