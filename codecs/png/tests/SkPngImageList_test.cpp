#include "codecs/png/SkPngImageList.h"

#include "codecs/png/tests/PictureTesting.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <cmath>
#include <memory>
#include <string>


namespace {

// 4 x 4 icons: an RGBA one whose left half is opaque (200, 100, 50) and right half invisible, and
// a palette one whose entry 0 is the key.
TBytes RgbaIcon()
{
    TBytes rows;
    for (int y = 0; y < 4; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 4; ++x)
            rows.insert(rows.end(), {200, 100, 50, uint8_t(x < 2 ? 255 : 0)});
    }
    return TPngBuilder().Header(4, 4, 8, 6).ImageData(rows).End().Bytes();
}

TBytes PaletteIcon()
{
    TBytes rows;
    for (int y = 0; y < 4; ++y)
        rows.insert(rows.end(), {0, 0, 1, 1, 1});
    return TPngBuilder()
        .Header(4, 4, 8, 3)
        .Chunk("PLTE", {0, 255, 0, 10, 20, 240})
        .Chunk("tRNS", {0})
        .ImageData(rows)
        .End()
        .Bytes();
}

class SkPngImageListTest : public testing::Test {
protected:
    SkPngImageListTest() : m_list(nullptr)
    {
        m_list.SetPngWidth(4);
        m_list.SetPngHeight(4);
    }
    TskPngImageItem* AddIcon(const TBytes& file)
    {
        TskPngImageItem* item = m_list.PngImages()->Add();
        LoadBytes(*item->PngImage(), file);
        return item;
    }

    TskPngImageList m_list;
};

TEST_F(SkPngImageListTest, ItemsKeepThePlaceholdersInStep)
{
    for (int i = 0; i < 3; ++i)
        AddIcon(RgbaIcon());
    EXPECT_EQ(m_list.PngImages()->Items(0)->Name(), L"PngImage0");
    EXPECT_EQ(m_list.PngImages()->Items(2)->DisplayName(), L"PngImage2");
    EXPECT_EQ(m_list.Count(), 3);
    m_list.PngImages()->Delete(1);
    EXPECT_EQ(m_list.Count(), 2);
    EXPECT_EQ(m_list.PngImages()->Count(), 2);

    m_list.SetPngWidth(4);  // the same size keeps the items
    EXPECT_EQ(m_list.PngImages()->Count(), 2);
    m_list.SetPngWidth(8);
    EXPECT_EQ(m_list.PngImages()->Count(), 0);
    EXPECT_EQ(m_list.Count(), 0);
}

TEST_F(SkPngImageListTest, AnItemTakesAPictureWithoutACopy)
{
    auto picture = std::make_unique<TskPngImage>();
    LoadBytes(*picture, RgbaIcon());
    TskPngImage* const taken = picture.get();
    TskPngImageItem* item = m_list.PngImages()->Add();
    item->TakePngImage(std::move(picture));
    EXPECT_EQ(item->PngImage(), taken);
    item->TakePngImage(nullptr);
    EXPECT_EQ(item->PngImage(), taken) << "nothing to take keeps the picture";

    auto target = Background(10, 10, clWhite);
    m_list.Draw(target->Canvas(), 2, 3, 0, true);
    EXPECT_EQ(target->Canvas()->Pixels(2, 3), RGB(200, 100, 50));
    EXPECT_EQ(target->Canvas()->Pixels(4, 3), RGB(255, 255, 255)) << "the invisible half";
}

TEST_F(SkPngImageListTest, TheNativeListsPlaceholdersFollowTheListsSize)
{
    // Each case: the size set, then the items added; the native list made afterwards holds one
    // image of that size per item.
    const struct {
        int width, height, items;
    } cases[] = {{4, 4, 3}, {8, 6, 2}, {20, 20, 1}, {4, 4, 2}};
    for (const auto& c : cases) {
        m_list.SetPngWidth(c.width);
        m_list.SetPngHeight(c.height);
        m_list.PngImages()->Clear();
        for (int i = 0; i < c.items; ++i)
            m_list.PngImages()->Add();
        int width = 0, height = 0;
        ASSERT_TRUE(::ImageList_GetIconSize(m_list.Handle(), &width, &height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(::ImageList_GetImageCount(m_list.Handle()), c.items) << c.width << " x " << c.height;
        // A list whose window was made already adds each further placeholder at once.
        m_list.PngImages()->Add();
        EXPECT_EQ(::ImageList_GetImageCount(m_list.Handle()), c.items + 1);
    }
}

TEST_F(SkPngImageListTest, EnabledIconsDrawWithTheirAlpha)
{
    AddIcon(RgbaIcon());
    auto target = Background(10, 10, RGB(0, 0, 255));
    m_list.Draw(target->Canvas(), 3, 3, 0, true);
    EXPECT_EQ(target->Canvas()->Pixels(3, 3), RGB(200, 100, 50));
    EXPECT_EQ(target->Canvas()->Pixels(6, 6), RGB(0, 0, 255));
}

TEST_F(SkPngImageListTest, DisabledIconsAreFadedToHalf)
{
    AddIcon(RgbaIcon());
    AddIcon(PaletteIcon());
    const TColor background = RGB(0, 0, 255);
    auto target = Background(20, 10, background);
    m_list.Draw(target->Canvas(), 0, 0, 0, false);
    m_list.Draw(target->Canvas(), 10, 0, 1, false);
    EXPECT_TRUE(Blended(target->Canvas()->Pixels(1, 1), RGB(200, 100, 50), background, 128));
    EXPECT_EQ(target->Canvas()->Pixels(3, 1), background);  // alpha 0 stays invisible
    EXPECT_EQ(target->Canvas()->Pixels(10, 2), background);  // the key entry
    EXPECT_TRUE(Blended(target->Canvas()->Pixels(12, 2), RGB(10, 20, 240), background, 127));
    // The item's own picture is not changed by drawing it faded.
    EXPECT_EQ(m_list.PngImages()->Items(0)->PngImage()->AlphaRow(0)[0], 255);
}

TEST_F(SkPngImageListTest, DisabledGreyIconsKeepTheirGamma)
{
    // 4 x 4 grey 128 with a gAMA of 100000: shown as 186.
    TBytes rows;
    for (int y = 0; y < 4; ++y)
        rows.insert(rows.end(), {0, 128, 128, 128, 128});
    AddIcon(TPngBuilder().Header(4, 4, 8, 0).Chunk("gAMA", {0x00, 0x01, 0x86, 0xA0}).ImageData(rows).End().Bytes());
    const TColor background = RGB(0, 0, 255);
    auto target = Background(10, 10, background);
    m_list.Draw(target->Canvas(), 0, 0, 0, true);
    m_list.Draw(target->Canvas(), 5, 0, 0, false);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), RGB(186, 186, 186));
    EXPECT_TRUE(Blended(target->Canvas()->Pixels(6, 1), RGB(186, 186, 186), background, 127));
}

// Round to nearest, an exact half to the even neighbour.
int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Every pixel of each reference icon, drawn enabled and disabled, against the composite of PIL's
// pixels over the background (alpha halved when disabled; grey and palette icons become RGB at the
// fade level).
TEST(SkPngImageListGolden, IconsDrawAsTheReferenceCompositeEnabledAndFaded)
{
    const TColor background = RGB(30, 160, 90);
    for (const char* name : {"ct6_8", "ct6_8_i", "ct4_8", "ct2_8", "ct3_8", "ct0_8"}) {
        SCOPED_TRACE(name);
        TskPngImageList list(nullptr);
        list.SetPngWidth(13);
        list.SetPngHeight(11);
        LoadBytes(*list.PngImages()->Add()->PngImage(), ReadFileBytes(FixturePath(std::string(name) + ".png")));
        const TBytes expected = ReadFileBytes(FixturePath(std::string(name) + ".rgba"));
        const bool rebuiltWhenFaded = name[2] == '0' || name[2] == '3';
        auto target = Background(30, 13, background);
        list.Draw(target->Canvas(), 1, 1, 0, true);
        list.Draw(target->Canvas(), 16, 1, 0, false);
        int mismatches = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 13; ++x) {
                const uint8_t* e = &expected[(size_t(y) * 13 + x) * 4];
                const TColor colour = RGB(e[0], e[1], e[2]);
                const int faded = rebuiltWhenFaded ? 127 : RoundHalfEven(e[3] / 256.0 * 128);
                mismatches += !Blended(target->Canvas()->Pixels(1 + x, 1 + y), colour, background, e[3]);
                mismatches += !Blended(target->Canvas()->Pixels(16 + x, 1 + y), colour, background, faded);
            }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(target->Canvas()->Pixels(0, 0), background);
        EXPECT_EQ(target->Canvas()->Pixels(14, 12), background);
    }
}

TEST_F(SkPngImageListTest, DrawingAnIndexBeyondTheItemsRaisesTheListError)
{
    for (int i = 0; i < 3; ++i)
        AddIcon(RgbaIcon());
    auto target = Background(10, 10, clWhite);
    EXPECT_THROW(m_list.Draw(target->Canvas(), 0, 0, 5, true), Exception);
}

TEST_F(SkPngImageListTest, AssigningAnItemCopiesPictureAndName)
{
    TskPngImageItem* first = AddIcon(RgbaIcon());
    first->SetName(L"record");
    TskPngImageItem* second = m_list.PngImages()->Add();
    second->Assign(first);
    EXPECT_EQ(second->Name(), L"record");
    EXPECT_EQ(second->PngImage()->GetPixel(0, 0), RGB(200, 100, 50));
}

}  // namespace
