#include "skin/pixels/SkBitmap.h"

#include "skin/pixels/tests/GdiTesting.h"
#include "toolkit/graphics/Clipboard.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

TEST(SkBitmap, SizeTakesAbsoluteValuesAndKeepsItOnZero)
{
    TskBitmap b;
    EXPECT_TRUE(b.Empty());
    b.SetSize(-10, 5);
    EXPECT_EQ((std::pair{b.Width(), b.Height()}), (std::pair{10, 5}));
    EXPECT_EQ(b.Bits()[49], 0u);  // new pixels are 0
    b.Bits()[0] = 0x12345678u;
    b.SetSize(0, 5);
    EXPECT_EQ((std::pair{b.Width(), b.Height()}), (std::pair{10, 5}));
    EXPECT_EQ(b.Bits()[0], 0x12345678u);
    EXPECT_EQ(TskBitmap::FindBitmapByDC(b.DC()), &b);
    const HDC dc = b.DC();
    {
        TskBitmap other;
        other.SetSize(1, 1);
        EXPECT_EQ(TskBitmap::FindBitmapByDC(other.DC()), &other);
    }
    EXPECT_EQ(TskBitmap::FindBitmapByDC(dc), &b);
}

TEST(SkBitmap, DrawingOnAnotherBitmapsCanvasComposesInMemory)
{
    TskBitmap source, target;
    source.SetSize(20, 20);
    for (int i = 0; i < 400; ++i)
        source.Bits()[i] = 0xFF000000u | i;
    target.SetSize(15, 15);
    // The target's canvas has its window origin at (10, 10): drawing at (0, 0) writes from (-10, -10).
    ::SetWindowOrgEx(target.DC(), 10, 10, nullptr);
    source.Draw(target.Canvas(), 0, 0);
    EXPECT_EQ(target.Bits()[0], 0xFF000000u | (10 * 20 + 10));
    EXPECT_EQ(target.PixelAddress(9, 9)[0], 0xFF000000u | (19 * 20 + 19));
    EXPECT_EQ(target.PixelAddress(10, 10)[0], 0u);  // beyond the source
}

TEST(SkBitmap, AlphaModeBlendsOverAPlainDC)
{
    auto canvas = Filled24(4, 1, clBlack);
    TskBitmap glow;
    glow.SetSize(2, 1);
    glow.Bits()[0] = 0x80FF0000u;  // half red
    glow.Bits()[1] = 0x00FFFFFFu;  // invisible
    glow.CheckAlpha();
    EXPECT_TRUE(glow.Alpha());
    glow.Draw(canvas->Canvas(), 1, 0);
    EXPECT_EQ(canvas->Canvas()->Pixels(1, 0), 0x00007F);  // red 127
    EXPECT_EQ(canvas->Canvas()->Pixels(2, 0), clBlack);

    glow.Bits()[0] = 0xFFFF0000u;
    glow.CheckAlpha();  // only 0 and 255: drawn by copying, alpha ignored
    EXPECT_FALSE(glow.Alpha());
    glow.Draw(canvas->Canvas(), 1, 0);
    EXPECT_EQ(canvas->Canvas()->Pixels(2, 0), clWhite);
}

TEST(SkBitmap, AssignFromTheToolkitsPictures)
{
    TBitmap with32;
    with32.SetPixelFormat(pf32bit);
    with32.SetSize(2, 1);
    static_cast<std::uint32_t*>(with32.ScanLine(0))[0] = 0x80102030u;
    static_cast<std::uint32_t*>(with32.ScanLine(0))[1] = 0xFF405060u;
    TskBitmap b;
    b.Assign(&with32);
    EXPECT_EQ(b.Bits()[0], 0x80102030u);  // all four bytes
    EXPECT_TRUE(b.Alpha());

    // A picture's bitmap goes through BitBlt whatever its format: its alpha becomes 255.
    TPicture picture;
    picture.Bitmap()->Assign(&with32);
    TskBitmap fromPicture;
    fromPicture.Assign(&picture);
    EXPECT_EQ(fromPicture.Bits()[1], 0xFF405060u);
    EXPECT_EQ(fromPicture.Bits()[0] >> 24, 0xFFu);

    auto plain = Filled24(3, 2, 0x00336699);
    TskBitmap from24;
    from24.Assign(plain.get());
    EXPECT_EQ(from24.Bits()[5], 0xFF996633u);

    TskBitmap copy;
    copy.Assign(&b);
    EXPECT_EQ(copy.Bits()[0], 0x80102030u);
    EXPECT_TRUE(copy.Alpha());

    TBitmap back;
    back.Assign(&from24);  // the bitmap asks the TskBitmap to convert itself
    EXPECT_EQ(back.PixelFormat(), pf32bit);
    EXPECT_EQ(back.Canvas()->Pixels(2, 1), 0x00336699);
}

TEST(SkBitmap, AssignedToTheClipboardItLeavesItsPicture)
{
    auto plain = Filled24(3, 2, 0x00336699);
    TskBitmap b;
    b.Assign(plain.get());
    Clipboard()->Assign(&b);  // the clipboard asks the alpha bitmap to put itself there

    ASSERT_TRUE(::OpenClipboard(nullptr));
    const auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(::GetObjectW(bitmap, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    EXPECT_EQ(::GetPixel(dc, 2, 1), 0x00336699u);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST(SkBitmap, DrawGraphicLeavesFuchsiaOut)
{
    auto picture = Filled24(2, 1, clFuchsia);
    picture->Canvas()->SetPixels(1, 0, 0x00102030);
    TskBitmap b;
    b.SetSize(2, 1);
    b.Bits()[0] = 0x11223344u;
    b.DrawGraphic(picture.get(), {0, 0, 2, 1});
    EXPECT_EQ(b.Bits()[0], 0x11223344u);
    EXPECT_EQ(b.Bits()[1] & 0xFFFFFF, 0x302010u);
}

TEST(SkBitmap, AlphaFromMask)
{
    TskBitmap b, mask;
    b.SetSize(2, 1);
    mask.SetSize(2, 1);
    b.Bits()[0] = b.Bits()[1] = 0x00ABCDEFu;
    mask.Bits()[0] = 0x00FFFFFFu;
    mask.Bits()[1] = 0x001E3C5Bu;  // (30 + 60 + 91) / 3 = 60
    AlphaFromMask(&b, &mask);
    EXPECT_EQ(b.Bits()[0], 0xFFABCDEFu);
    EXPECT_EQ(b.Bits()[1], 0x3CABCDEFu);
}
