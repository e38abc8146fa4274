#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TBitmap> Solid(TColor color, int size = 16)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->SetSize(size, size);
    return bitmap;
}

void SetFourByFour(TCustomImageList& list)
{
    list.SetWidth(4);
    list.SetHeight(4);
}

// Draws index 0 of the list at (2, 2) on a white 20 x 20 bitmap.
std::unique_ptr<TBitmap> Drawn(TCustomImageList& list, bool enabled)
{
    auto target = Solid(clWhite, 20);
    list.Draw(target->Canvas(), 2, 2, 0, enabled);
    return target;
}

class TRecordingImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
    int calls = 0;
    bool lastEnabled = true;

protected:
    void DoDraw(int index, TCanvas* canvas, int x, int y, UINT style, bool enabled) override
    {
        ++calls;
        lastEnabled = enabled;
        canvas->Brush()->SetColor(index == 0 ? clLime : clNavy);
        canvas->FillRect(RECT{x, y, x + Width(), y + Height()});
        (void)style;
    }
};

}  // namespace

TEST(ImageList, AddDeleteAndSizeKeepTheCount)
{
    TImageList list(nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.HandleAllocated()) << "no native list until it is needed";
    auto red = Solid(clRed);
    EXPECT_EQ(list.Add(red.get(), nullptr), 0);
    EXPECT_EQ(list.Add(red.get(), nullptr), 1);
    EXPECT_EQ(list.AddMasked(red.get(), clFuchsia), 2);
    EXPECT_EQ(list.Count(), 3);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.Delete(5), EInvalidOperation);
    EXPECT_THROW(list.Replace(-1, red.get(), nullptr), EInvalidOperation);

    list.SetWidth(16);
    EXPECT_EQ(list.Count(), 2) << "the same width keeps the images";
    list.SetWidth(24);
    EXPECT_EQ(list.Count(), 0) << "a new width empties the list";
    EXPECT_EQ(list.Width(), 24);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, DrawsEnabledImagesAsTheyAreAndDisabledOnesEmbossed)
{
    TImageList list(nullptr);
    auto image = Solid(clRed);
    image->Canvas()->Brush()->SetColor(clFuchsia);
    image->Canvas()->FillRect(RECT{0, 0, 8, 16});  // left half transparent
    ASSERT_EQ(list.AddMasked(image.get(), clFuchsia), 0);
    EXPECT_EQ(image->Canvas()->Pixels(0, 0), clFuchsia) << "the caller's bitmap is left as it was";

    auto enabled = Drawn(list, true);
    EXPECT_EQ(enabled->Canvas()->Pixels(2 + 12, 2 + 8), clRed);
    EXPECT_EQ(enabled->Canvas()->Pixels(2 + 3, 2 + 8), clWhite) << "masked pixels are transparent";

    auto disabled = Drawn(list, false);
    EXPECT_EQ(disabled->Canvas()->Pixels(2 + 12, 2 + 8), ColorToRGB(clBtnShadow)) << "the shape in shadow colour";
    EXPECT_EQ(disabled->Canvas()->Pixels(2 + 3, 2 + 8), clWhite) << "the transparent part stays transparent";
    EXPECT_EQ(disabled->Canvas()->Pixels(2 + 16, 2 + 8), ColorToRGB(clBtnHighlight))
        << "the highlight shows one pixel right of the shape";
}

TEST(ImageList, DrawingGoesThroughTheOverridableDoDraw)
{
    TRecordingImageList list(nullptr);
    SetFourByFour(list);
    auto placeholder = Solid(clBlack, 4);
    list.Add(placeholder.get(), nullptr);
    auto target = Solid(clWhite, 20);
    list.Draw(target->Canvas(), 1, 1, 0, false);
    EXPECT_EQ(list.calls, 1);
    EXPECT_FALSE(list.lastEnabled);
    EXPECT_FALSE(list.HandleAllocated()) << "a list that draws its own images needs no native list";
    EXPECT_EQ(target->Canvas()->Pixels(4, 4), clLime);
    EXPECT_EQ(target->Canvas()->Pixels(5, 5), clWhite);
}

TEST(ImageList, InsertPutsTheImageInPlaceAndMovesTheRestUp)
{
    TImageList list(nullptr);
    list.SetWidth(4);
    list.SetHeight(4);
    auto red = Solid(clRed, 4);
    auto blue = Solid(clBlue, 4);
    auto lime = Solid(clLime, 4);
    list.Add(red.get(), nullptr);
    list.Add(blue.get(), nullptr);
    list.Insert(1, lime.get(), nullptr);
    list.Insert(3, red.get(), nullptr);
    EXPECT_THROW(list.Insert(9, red.get(), nullptr), EInvalidOperation);
    ASSERT_EQ(list.Count(), 4);
    const TColor expected[] = {clRed, clLime, clBlue, clRed};
    for (int i = 0; i < 4; ++i) {
        TBitmap image;
        list.GetBitmap(i, &image);
        EXPECT_EQ(image.Canvas()->Pixels(1, 1), expected[i]) << "image " << i;
    }
}

// A list that keeps its images until it is asked for its native list must then hold what the same
// calls give a list whose native list exists from the start: the images in their final order.
TEST(ImageList, AListMakesNoNativeListUntilAskedAndThenHoldsTheSameImages)
{
    auto red = Solid(clRed, 4);
    auto blue = Solid(clBlue, 4);
    auto lime = Solid(clLime, 4);
    auto halfMasked = Solid(clYellow, 4);
    halfMasked->Canvas()->Brush()->SetColor(clFuchsia);
    halfMasked->Canvas()->FillRect(RECT{0, 0, 2, 4});
    auto fill = [&](TCustomImageList& list) {
        SetFourByFour(list);
        auto red = Solid(clRed, 4);
        TIcon icon;
        icon.SetHandle(::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION)));
        EXPECT_EQ(list.Add(red.get(), nullptr), 0);
        EXPECT_EQ(list.AddMasked(halfMasked.get(), clFuchsia), 1);
        EXPECT_EQ(list.AddIcon(&icon), 2);
        list.Insert(1, lime.get(), nullptr);  // red, lime, yellow, icon
        list.Insert(0, nullptr, nullptr);     // nothing to put in
        list.Replace(0, blue.get(), nullptr);  // blue, lime, yellow, icon
        list.Add(red.get(), nullptr);
        list.Delete(3);  // blue, lime, yellow, red
        red->Canvas()->Brush()->SetColor(clBlack);
        red->Canvas()->FillRect(RECT{0, 0, 4, 4});  // the list keeps what it was given, not the bitmap
        EXPECT_EQ(list.Count(), 4);
    };
    TImageList direct(nullptr);
    direct.Handle();
    fill(direct);
    TImageList reference(nullptr);  // the final images, added in order
    SetFourByFour(reference);
    reference.Add(blue.get(), nullptr);
    reference.Add(lime.get(), nullptr);
    reference.AddMasked(halfMasked.get(), clFuchsia);
    reference.Add(red.get(), nullptr);
    TImageList waiting(nullptr);
    fill(waiting);
    EXPECT_FALSE(waiting.HandleAllocated()) << "adding, inserting, replacing and deleting need no native list";

    const HIMAGELIST made = waiting.Handle();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(::ImageList_GetImageCount(made), 4);
    EXPECT_EQ(waiting.Count(), 4);
    const TColor expected[] = {clBlue, clLime, clYellow, clRed};
    for (int i = 0; i < 4; ++i) {
        TBitmap fromDirect, fromReference, fromWaiting;
        ASSERT_TRUE(direct.GetBitmap(i, &fromDirect));
        ASSERT_TRUE(reference.GetBitmap(i, &fromReference));
        ASSERT_TRUE(waiting.GetBitmap(i, &fromWaiting));
        // Only where the native list's moves keep the masks: Wine's ILCF_MOVE loses a moved mask.
        if (i != 2) {
            EXPECT_EQ(fromDirect.Canvas()->Pixels(3, 1), expected[i]) << "image " << i;
        }
        EXPECT_EQ(fromWaiting.Canvas()->Pixels(3, 1), expected[i]) << "image " << i;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(fromWaiting.Canvas()->Pixels(x, y), fromReference.Canvas()->Pixels(x, y))
                    << "image " << i << " at " << x << "," << y;
    }
}

TEST(ImageList, AnImagePutInThePlaceOfAPartlyTransparentOneWithoutAMaskIsOpaque)
{
    auto halfMasked = Solid(clYellow, 4);
    halfMasked->Canvas()->Brush()->SetColor(clFuchsia);
    halfMasked->Canvas()->FillRect(RECT{0, 0, 2, 4});
    auto red = Solid(clRed, 4);
    auto lime = Solid(clLime, 4);
    for (const bool native : {true, false}) {
        TImageList list(nullptr);
        SetFourByFour(list);
        if (native)
            list.Handle();
        list.AddMasked(halfMasked.get(), clFuchsia);
        list.AddMasked(halfMasked.get(), clFuchsia);
        list.Replace(0, red.get(), nullptr);
        list.Insert(1, lime.get(), nullptr);
        for (const auto& [index, color] : {std::pair{0, clRed}, std::pair{1, clLime}}) {
            TBitmap image;
            ASSERT_TRUE(list.GetBitmap(index, &image));
            EXPECT_EQ(image.Canvas()->Pixels(0, 1), color) << "image " << index << (native ? " native" : " waiting");
        }
    }
}

TEST(ImageList, WaitingImagesFollowTheListsSizeAndStripsGoToTheNativeList)
{
    TImageList list(nullptr);
    SetFourByFour(list);
    auto red = Solid(clRed, 4);
    list.Add(red.get(), nullptr);
    list.SetHeight(8);
    EXPECT_EQ(list.Count(), 0) << "a new size empties the list, waiting images too";
    EXPECT_FALSE(list.HandleAllocated());

    // A bitmap twice the list's width is two images, as the native list counts them.
    list.SetHeight(4);
    auto strip = Solid(clBlue, 8);
    list.Add(red.get(), nullptr);
    EXPECT_EQ(list.Add(strip.get(), nullptr), 1);
    EXPECT_TRUE(list.HandleAllocated());
    EXPECT_EQ(list.Count(), 3);
}

TEST(ImageList, GetBitmapAndGetIconGiveTheImageBack)
{
    TImageList list(nullptr);
    auto blue = Solid(clBlue);
    list.Add(blue.get(), nullptr);
    TBitmap copy;
    ASSERT_TRUE(list.GetBitmap(0, &copy));
    EXPECT_EQ(copy.Width(), 16);
    EXPECT_EQ(copy.Canvas()->Pixels(5, 5), clBlue);
    TIcon icon;
    ASSERT_TRUE(list.GetIcon(0, &icon));
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(list.AddIcon(&icon), 1);
}

TEST(ImageList, AnOwnerFreesItsList)
{
    TComponent owner(nullptr);
    auto* list = new TImageList(&owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), list);
}

TEST(ImageList, PublishesItsPropertiesThroughTheComponentChain)
{
    TImageList list(nullptr);
    list.SetName(L"ilToolbar");
    SetOrdProp(&list, L"Width", 24);
    EXPECT_EQ(list.Width(), 24);
    SetEnumProp(&list, L"DrawingStyle", L"dsTransparent");
    EXPECT_EQ(list.DrawingStyle(), dsTransparent);
    EXPECT_EQ(GetPropValue(&list, L"BkColor"), std::to_wstring(clNone));
    EXPECT_EQ(GetStrProp(&list, L"Name"), L"ilToolbar") << "TComponent's properties are reached";
    for (const wchar_t* name : {L"BlendColor", L"Height", L"ImageType", L"Masked", L"ShareImages", L"OnChange"})
        EXPECT_TRUE(IsPublishedProp(&list, name)) << std::wstring(name);

    TRecordingImageList custom(nullptr);
    custom.SetName(L"ilCustom");
    EXPECT_EQ(GetStrProp(&custom, L"Name"), L"ilCustom") << "an unpublished descendant still shows its ancestors'";
}
