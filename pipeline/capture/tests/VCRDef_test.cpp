#include "pipeline/capture/VCRDef.h"

#include <gtest/gtest.h>

namespace {

COLORREF g_pixel = RGB(0, 0, 0);
POINT g_asked = {};

COLORREF FakePixel(int x, int y)
{
    g_asked = {x, y};
    return g_pixel;
}

void ExpectRect(const RECT& expected, const RECT& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

}  // namespace

TEST(VideoSubRect, EachAnchorCorner)
{
    const RECT window{100, 100, 700, 600};
    const POINT anchor{29, 95};
    struct Case {
        int anchorType;
        RECT expected;
    } cases[] = {
        {0, {129, 195, 444, 430}},
        {1, {356, 195, 671, 430}},
        {2, {129, 270, 444, 505}},
        {3, {356, 270, 671, 505}},
        {-1, window},
        {5, window},
    };
    g_pixel = RGB(200, 200, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchorType);
        ExpectRect(c.expected, VideoSubRect(window, 315, 235, anchor, c.anchorType, FakePixel));
    }
}

TEST(VideoSubRect, AWhitePixelMovesTheTopRightAreaLeft)
{
    g_pixel = RGB(255, 255, 255);
    const RECT area = VideoSubRect({100, 100, 700, 600}, 315, 235, {29, 95}, 1, FakePixel);
    EXPECT_EQ(671 - 21, g_asked.x);
    EXPECT_EQ(195 + 10, g_asked.y);
    ExpectRect({332, 195, 647, 430}, area);
    g_pixel = RGB(254, 255, 255);
    ExpectRect({356, 195, 671, 430}, VideoSubRect({100, 100, 700, 600}, 315, 235, {29, 95}, 1, FakePixel));
}

TEST(AlignSize8, CutsTowardZero)
{
    ExpectRect({10, 20, 330, 260}, AlignSize8({10, 20, 330, 260}));  // already aligned
    ExpectRect({0, 0, 312, 232}, AlignSize8({0, 0, 315, 235}));
    ExpectRect({5, 5, 5, 5}, AlignSize8({5, 5, 12, 12}));            // 7 becomes 0
    ExpectRect({0, 0, -8, -8}, AlignSize8({0, 0, -13, -13}));
}

TEST(DesktopRect, CoversTheScreen)
{
    const RECT desktop = DesktopRect();
    EXPECT_GT(desktop.right - desktop.left, 0);
    EXPECT_GT(desktop.bottom - desktop.top, 0);
}

TEST(VCRDef, InterfaceLayout)
{
    EXPECT_EQ(sizeof(bool) * 3 + sizeof(COLORREF) * 3, sizeof(TTimeStampSettings));
    EXPECT_TRUE(IsEqualGUID(IID_IVCRSourceControl, __uuidof(IVCRSourceControl)));
    EXPECT_EQ(0xBD0u, WM_STOP_RECORDING);
}
