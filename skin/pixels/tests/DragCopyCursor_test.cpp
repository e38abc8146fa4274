// The drag-and-copy cursor is in the screen's table from the program's start, as the program's own
// resource: a monochrome 32 x 32 arrow whose hot spot is its tip, with a copy mark at its lower right.
#include "skin/pixels/DragCopyCursor.h"

#include "toolkit/forms/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(DragCopyCursor, IsScreenCursorMinus23FromTheStart)
{
    ASSERT_NE(Screen, nullptr);
    const HCURSOR cursor = Screen->Cursors(crSkinDragCopy);
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor, ::LoadCursorW(nullptr, IDC_ARROW)) << "not the fallback of an unknown index";
    EXPECT_NE(::FindResourceW(nullptr, L"SP_CAT_DRAG_COPY", MAKEINTRESOURCEW(12)), nullptr);  // RT_GROUP_CURSOR

    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 0u);
    EXPECT_EQ(info.yHotspot, 0u);
    BITMAP mask{};
    ASSERT_TRUE(::GetObjectW(info.hbmMask, sizeof(mask), &mask));
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64) << "monochrome: the AND and XOR masks one above the other";

    // The masks as bits: the arrow's tip and the copy mark's frame are drawn, the corner opposite
    // the tip is clear (AND 1, XOR 0).
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, info.hbmMask);
    const auto drawn = [&](int x, int y) { return ::GetPixel(dc, x, y) == RGB(0, 0, 0); };  // AND 0
    EXPECT_TRUE(drawn(0, 0));
    EXPECT_TRUE(drawn(14, 18));
    EXPECT_TRUE(drawn(19, 23)) << "the plus";
    EXPECT_FALSE(drawn(31, 0));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
}

}  // namespace
