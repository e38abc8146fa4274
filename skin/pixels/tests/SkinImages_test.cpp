#include "skin/pixels/SkinImages.h"

#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/tests/GdiTesting.h"
#include "skin/pixels/tests/PixelTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::vector<std::string> kRounded{
    "..XXXX..",
    ".XXXXXX.",
    "XXXXXXXX",
    "XXXXXXXX",
    ".XXXXXX.",
    "..XXXX..",
};

// The coordinate picture of the pixel tests as a toolkit bitmap.
std::unique_ptr<TBitmap> CoordinateBitmap(int width, int height)
{
    auto bitmap = Filled24(width, height, clBlack);
    TBgrBuffer source = CoordinatePicture(width, height);
    const TBgrImage view = View24(*bitmap);
    for (int y = 0; y < height; ++y)
        std::memcpy(view.Row(y), source.View().Row(y), 3 * static_cast<std::size_t>(width));
    return bitmap;
}

}  // namespace

TEST(SkinRegions, MaskRegionCoversTheBlackPixels)
{
    auto mask = MaskBitmap(kRounded);
    HRGN region = nullptr;
    CreateRegionFromMask(region, mask.get());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(RegionCoverage(region, 8, 6), kRounded);
    ::DeleteObject(region);

    // A device-dependent mask is read through one conversion to 24-bit rows.
    TBitmap device;
    device.SetSize(8, 6);
    device.Canvas()->Draw(0, 0, mask.get());
    ASSERT_EQ(device.PixelFormat(), pfDevice);
    CreateRegionFromMask(region, &device);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(RegionCoverage(region, 8, 6), kRounded);
    ::DeleteObject(region);

    std::vector<std::uint8_t> data;
    EXPECT_EQ(CreateRegionDataFromMask(mask.get(), 5, 7, data), 32 + 16 * 6);  // one run per row
    const auto* header = reinterpret_cast<const RGNDATAHEADER*>(data.data());
    EXPECT_EQ(header->rcBound.left, 5);
    EXPECT_EQ(header->rcBound.bottom, 7 + 6);
}

TEST(SkinRegions, EmptyAndWhiteMasks)
{
    TBitmap empty;
    HRGN region = reinterpret_cast<HRGN>(1);
    CreateRegionFromMask(region, &empty);
    EXPECT_EQ(region, nullptr);
    std::vector<std::uint8_t> data{1, 2, 3};
    EXPECT_EQ(CreateRegionDataFromMask(&empty, 0, 0, data), 0);
    EXPECT_EQ(data.size(), 3u);  // untouched

    auto white = Filled24(5, 5, clWhite);
    CreateRegionFromMask(region, white.get());
    ASSERT_NE(region, nullptr);
    RECT box{};
    EXPECT_EQ(::GetRgnBox(region, &box), NULLREGION);  // nothing of the window shows
    ::DeleteObject(region);
}

TEST(SkinRegions, ShapedRegionAtANewSizeInOneCall)
{
    auto mask = MaskBitmap(kRounded);
    // Corners on the client's corners: client (2, 2, 6, 4).
    const TRect cl{2, 2, 6, 4};
    auto region = [&](int w, int h) {
        const int dw = w - 8, dh = h - 6;
        HRGN rgn = nullptr;
        CreateSkinRegion(rgn, {2, 2}, {6, 2}, {2, 4}, {6, 4}, cl, {2, 2}, {6 + dw, 2}, {2, 4 + dh}, {6 + dw, 4 + dh},
                         {2, 2, 6 + dw, 4 + dh}, mask.get(), w, h);
        return rgn;
    };
    HRGN same = region(8, 6);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(RegionCoverage(same, 8, 6), kRounded);
    ::DeleteObject(same);

    HRGN larger = region(11, 8);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(RegionCoverage(larger, 11, 8),
              (std::vector<std::string>{"..XXXXXXX..", ".XXXXXXXXX.", "XXXXXXXXXXX", "XXXXXXXXXXX", "XXXXXXXXXXX",
                                        "XXXXXXXXXXX", ".XXXXXXXXX.", "..XXXXXXX.."}));
    ::DeleteObject(larger);

    HRGN tooSmall = reinterpret_cast<HRGN>(1);
    CreateSkinRegion(tooSmall, {2, 2}, {6, 2}, {2, 4}, {6, 4}, cl, {2, 2}, {1, 2}, {2, 4}, {6, 4}, cl, mask.get(), 8, 6);
    EXPECT_EQ(tooSmall, nullptr);
}

TEST(SkinRegions, MaskBordersAreWhiteWhereNoCopyReaches)
{
    auto mask = MaskBitmap(kRounded);
    TBitmap top, left, right, bottom;
    CreateSkinMaskBorders({2, 2}, {6, 2}, {2, 4}, {6, 4}, {2, 2, 6, 4}, {2, 2}, {9, 2}, {2, 6}, {9, 6}, {2, 2, 9, 6}, mask.get(),
                          &top, &left, &right, &bottom, 11, 8);
    EXPECT_EQ((std::pair{top.Width(), top.Height()}), (std::pair{11, 2}));
    EXPECT_EQ((std::pair{left.Width(), left.Height()}), (std::pair{2, 4}));
    EXPECT_EQ((std::pair{right.Width(), right.Height()}), (std::pair{2, 4}));
    EXPECT_EQ((std::pair{bottom.Width(), bottom.Height()}), (std::pair{11, 2}));
    EXPECT_EQ(top.Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(top.Canvas()->Pixels(5, 0), clBlack);
}

// The GDI drawing of a 9-part image matches the portable plan run on pixels: with tiles of several
// pixels (plain copies), and with tiles of one pixel (repeating copies, the system's pattern fill).
TEST(SkinImages, NinePartImageMatchesThePortablePlan)
{
    auto picture = CoordinateBitmap(30, 24);
    const TRect r{4, 3, 16, 13};
    struct Case {
        TRect cl;  // the client rectangle; the corner points sit on its corners
        int w, h;
    } cases[] = {{{3, 2, 9, 8}, 12, 10}, {{3, 2, 9, 8}, 17, 15}, {{3, 2, 9, 8}, 40, 11},
                 {{3, 2, 4, 3}, 97, 61}, {{3, 2, 4, 3}, 300, 20}};
    for (const Case& c : cases) {
        const int dw = c.w - 12, dh = c.h - 10;
        const TRect& cl = c.cl;
        const TskImageFrame source{{cl.Left, cl.Top}, {cl.Right, cl.Top}, {cl.Left, cl.Bottom}, {cl.Right, cl.Bottom}, cl};
        const TRect ncl{cl.Left, cl.Top, cl.Right + dw, cl.Bottom + dh};
        const TskImageFrame target{{ncl.Left, ncl.Top}, {ncl.Right, ncl.Top}, {ncl.Left, ncl.Bottom}, {ncl.Right, ncl.Bottom}, ncl};
        TBitmap dest;
        dest.SetPixelFormat(pf24bit);
        CreateSkinImage(source.LT, source.RT, source.LB, source.RB, cl, target.LT, target.RT, target.LB, target.RB, ncl,
                        &dest, picture.get(), r, c.w, c.h, true, false, false, false, false, false, 0);
        ASSERT_EQ((std::pair{dest.Width(), dest.Height()}), (std::pair{c.w, c.h}));

        TskSkinImageArgs a;
        a.Source = source;
        a.Target = target;
        a.SkinRect = r;
        a.NewWidth = c.w;
        a.NewHeight = c.h;
        const TskImagePlan plan = PlanSkinImage(a, {30, 24});
        const bool repeats = std::any_of(plan.Copies.begin(), plan.Copies.end(),
                                         [](const TskImageCopy& copy) { return copy.RepeatX || copy.RepeatY; });
        if (RectWidth(cl) == 1) {
            EXPECT_TRUE(repeats) << c.w << "x" << c.h;
        }
        TBgrBuffer expected(c.w, c.h);
        ExecutePlan(plan, View24(*picture), expected.View());
        const TBgrImage got = View24(dest);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(OriginOf(got, x, y), OriginOf(expected.View(), x, y)) << c.w << "x" << c.h << " at " << x << "," << y;
    }
}

// The one fill of an area with a picture part that forms, panels, memos and the direct-frame
// client paint share: tiled, stretched whole, or stretched one way and repeated the other.
TEST(SkinImages, APicturePartFillsAnAreaTiledOrStretched)
{
    auto picture = CoordinateBitmap(30, 24);
    const TRect part{4, 3, 10, 7};  // 6 x 4
    const TRect area{5, 2, 22, 13};  // 17 x 11
    struct {
        const char* name;
        bool stretch;
        int stretchType;
        bool tiledAcross, tiledDown;
    } cases[] = {
        {"tiled", false, 0, true, true},
        {"stretched whole", true, 0, false, false},
        {"stretched down, repeated across", true, 1, true, false},
        {"stretched across, repeated down", true, 2, false, true},
    };
    for (const auto& c : cases) {
        auto dest = Filled24(40, 30, clBlack);
        FillWithPicturePart(dest->Canvas()->Handle(), area, picture->Canvas()->Handle(), part, c.stretch, c.stretchType);
        const TBgrImage got = View24(*dest);
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x) {
                const TOrigin o = OriginOf(got, x, y);
                ASSERT_EQ(got.Pixel(x, y)[2], 7) << c.name << " at " << x << "," << y;
                ASSERT_TRUE(o.X >= part.Left && o.X < part.Right && o.Y >= part.Top && o.Y < part.Bottom) << c.name;
                if (c.tiledAcross) {
                    ASSERT_EQ(o.X, part.Left + (x - area.Left) % 6) << c.name << " at " << x;
                }
                if (c.tiledDown) {
                    ASSERT_EQ(o.Y, part.Top + (y - area.Top) % 4) << c.name << " at " << y;
                }
            }
        if (!c.tiledAcross) {
            EXPECT_EQ(OriginOf(got, area.Left, area.Top).X, part.Left) << c.name;
            EXPECT_EQ(OriginOf(got, area.Right - 1, area.Top).X, part.Right - 1) << c.name << ": scaled across";
        }
        if (!c.tiledDown) {
            EXPECT_EQ(OriginOf(got, area.Left, area.Top).Y, part.Top) << c.name;
            EXPECT_EQ(OriginOf(got, area.Left, area.Bottom - 1).Y, part.Bottom - 1) << c.name << ": scaled down";
        }
        EXPECT_EQ(got.Pixel(area.Left - 1, area.Top)[2], 0) << c.name << ": nothing left of the area";
        EXPECT_EQ(got.Pixel(area.Left, area.Top - 1)[2], 0) << c.name << ": nothing above it";
    }

    auto dest = Filled24(40, 30, clBlack);
    FillWithPicturePart(dest->Canvas()->Handle(), area, picture->Canvas()->Handle(), {4, 3, 4, 7}, true, 1);
    FillWithPicturePart(dest->Canvas()->Handle(), area, picture->Canvas()->Handle(), {4, 3, 10, 3}, false, 0);
    EXPECT_EQ(View24(*dest).Pixel(10, 5)[2], 0) << "an empty part draws nothing";
}

TEST(SkinImages, ThreePartAndBorderImagesTakeTheirSizes)
{
    auto picture = CoordinateBitmap(30, 24);
    TBitmap h, v;
    h.SetPixelFormat(pf24bit);
    CreateHSkinImage(2, 3, &h, picture.get(), {4, 3, 16, 13}, 25, 999, false);
    EXPECT_EQ((std::pair{h.Width(), h.Height()}), (std::pair{25, 10}));
    EXPECT_EQ(OriginOf(View24(h), 24, 0), (TOrigin{15, 3}));  // the right part's last column
    CreateVSkinImage(2, 3, &v, picture.get(), {4, 3, 16, 13}, 999, 17, true);
    EXPECT_EQ((std::pair{v.Width(), v.Height()}), (std::pair{12, 17}));

    TBitmap left, top, right, bottom;
    CreateSkinBorderImages({3, 2}, {9, 2}, {3, 8}, {9, 8}, {3, 2, 9, 8}, {3, 2}, {17, 2}, {3, 14}, {17, 14}, {3, 2, 17, 14}, &left,
                           &top, &right, &bottom, picture.get(), {4, 3, 16, 13}, 20, 16, false, false, false, false);
    EXPECT_EQ((std::pair{top.Width(), top.Height()}), (std::pair{20, 2}));
    EXPECT_EQ((std::pair{left.Width(), left.Height()}), (std::pair{3, 12}));
    EXPECT_EQ((std::pair{right.Width(), right.Height()}), (std::pair{3, 12}));
    EXPECT_EQ((std::pair{bottom.Width(), bottom.Height()}), (std::pair{20, 2}));

    TBitmap stretched;
    stretched.SetPixelFormat(pf24bit);
    stretched.SetSize(24, 20);
    CreateStretchImage(&stretched, picture.get(), {4, 3, 16, 13}, {3, 2, 9, 8}, true);
    EXPECT_EQ(OriginOf(View24(stretched), 23, 19), (TOrigin{15, 12}));  // the frame keeps its thickness
}

// The window paint draws the side and bottom strips straight onto its surface: the same pixels as
// the strips made as pictures and copied to their places, nothing outside them (the client and
// the top strip are drawn apart), whatever origin the surface already has.
TEST(SkinImages, SideBordersDrawnOntoASurfaceMatchTheBorderPictures)
{
    auto picture = CoordinateBitmap(30, 24);
    const TRect r{4, 3, 16, 13};
    struct {
        TRect cl;
        int w, h;
        bool stretch;
    } cases[] = {{{3, 2, 9, 8}, 20, 16, false}, {{3, 2, 9, 8}, 20, 16, true},  {{3, 2, 9, 8}, 57, 41, false},
                 {{3, 2, 4, 3}, 40, 30, false}, {{3, 2, 4, 3}, 40, 30, true}, {{3, 2, 9, 8}, 12, 10, false}};
    const TPoint origin{5, 4};
    for (const auto& c : cases) {
        const TRect& cl = c.cl;
        const int dw = c.w - 12, dh = c.h - 10;
        const TRect ncl{cl.Left, cl.Top, cl.Right + dw, cl.Bottom + dh};
        const TPoint lt{cl.Left, cl.Top}, rt{cl.Right, cl.Top}, lb{cl.Left, cl.Bottom}, rb{cl.Right, cl.Bottom};
        const TPoint nlt{ncl.Left, ncl.Top}, nrt{ncl.Right, ncl.Top}, nlb{ncl.Left, ncl.Bottom}, nrb{ncl.Right, ncl.Bottom};

        TBitmap left, top, right, bottom;
        CreateSkinBorderImages(lt, rt, lb, rb, cl, nlt, nrt, nlb, nrb, ncl, &left, &top, &right, &bottom, picture.get(), r,
                               c.w, c.h, c.stretch, c.stretch, c.stretch, c.stretch);
        auto expected = Filled24(c.w + 10, c.h + 8, clBlack);
        const HDC e = expected->Canvas()->Handle();
        ::BitBlt(e, origin.X, origin.Y + top.Height(), left.Width(), left.Height(), left.Canvas()->Handle(), 0, 0, SRCCOPY);
        ::BitBlt(e, origin.X + c.w - right.Width(), origin.Y + top.Height(), right.Width(), right.Height(),
                 right.Canvas()->Handle(), 0, 0, SRCCOPY);
        ::BitBlt(e, origin.X, origin.Y + c.h - bottom.Height(), bottom.Width(), bottom.Height(), bottom.Canvas()->Handle(), 0,
                 0, SRCCOPY);

        auto got = Filled24(c.w + 10, c.h + 8, clBlack);
        const HDC g = got->Canvas()->Handle();
        ::SetViewportOrgEx(g, origin.X, origin.Y, nullptr);
        DrawSkinSideBorders(lt, rt, lb, rb, cl, nlt, nrt, nlb, nrb, ncl, g, picture.get(), r, c.w, c.h, c.stretch, c.stretch,
                            c.stretch, c.stretch);
        POINT after{};
        ::GetViewportOrgEx(g, &after);
        EXPECT_EQ(after.x, origin.X) << "the surface keeps its origin";
        ::SetViewportOrgEx(g, 0, 0, nullptr);

        const TBgrImage want = View24(*expected), have = View24(*got);
        for (int y = 0; y < c.h + 8; ++y)
            for (int x = 0; x < c.w + 10; ++x)
                ASSERT_TRUE(std::equal(have.Pixel(x, y), have.Pixel(x, y) + 3, want.Pixel(x, y)))
                    << c.w << "x" << c.h << (c.stretch ? " stretched" : "") << " at " << x << "," << y;
    }
}

TEST(SkinImages, SingleMonitorWorkAreaIsTheDesktops)
{
    RECT work{}, desktop{}, full{}, screen{};
    GetMonitorWorkArea(::GetDesktopWindow(), true, work);
    GetDesktopArea(true, desktop);
    EXPECT_TRUE(::EqualRect(&work, &desktop));
    GetMonitorWorkArea(::GetDesktopWindow(), false, full);
    GetDesktopArea(false, screen);
    EXPECT_EQ(full.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_TRUE(::EqualRect(&full, &screen));
}
