#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/VersionTests.h"

#include <gtest/gtest.h>

TEST(SkinGeometry, EmptyRectanglesMeanNotGiven)
{
    struct Case { TRect r; bool null; } cases[] = {
        {{0, 0, 0, 0}, true},      // a missing key
        {{5, 5, 5, 10}, true},     // zero width
        {{0, 0, 1, 1}, false},
        {{10, 0, 5, 5}, true},     // negative width
        {{-5, -5, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNullRect(c.r), c.null) << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
}

TEST(SkinGeometry, HitTestsDifferAtTheRightAndBottomEdges)
{
    EXPECT_TRUE(PointInRect({0, 0, 10, 10}, {10, 10}));
    EXPECT_TRUE(PointInRect({0, 0, 10, 10}, {0, 0}));
    EXPECT_FALSE(PointInRect({0, 0, 10, 10}, {11, 5}));
    EXPECT_FALSE(RectInRect({0, 0, 10, 10}, {0, 0, 10, 10}));  // the right-bottom corner is outside by PtInRect
    EXPECT_TRUE(RectInRect({1, 1, 9, 9}, {0, 0, 10, 10}));
    EXPECT_TRUE(IsNullPoint({0, 5}));
    EXPECT_FALSE(IsNullPoint({3, 5}));
}

TEST(SkinGeometry, WidthsOfHostileRectanglesWrapInsteadOfOverflowing)
{
    EXPECT_EQ(RectWidth({-5, 0, 10, 0}), 15);
    EXPECT_EQ(RectHeight({0, 10, 0, 4}), -6);
    EXPECT_TRUE(IsNullRect({INT32_MIN, 0, INT32_MAX, 10}));  // wraps to -1: no width
}

TEST(SkinGeometry, IntersectionIsEmptyWhenRectanglesDoNotMeet)
{
    EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{5, 5, 10, 10}));
    EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {10, 0, 20, 10}), TRect{});
}

TEST(VersionTests, DecideFeaturesFromTheReportedVersion)
{
    struct Case { int major, minor; bool w2000, xp, vista; } cases[] = {
        {4, 0, false, false, false},
        {5, 0, true, false, false},
        {5, 1, true, true, false},
        {5, 2, true, false, false},  // Server 2003 asks for no drop shadow
        {6, 0, true, true, true},
        {10, 0, true, true, true},
    };
    for (const Case& c : cases) {
        const TOSVersion v{c.major, c.minor};
        EXPECT_EQ(IsWindows2000OrLater(v), c.w2000) << c.major << "." << c.minor;
        EXPECT_EQ(IsWindowsXPOrLater(v), c.xp) << c.major << "." << c.minor;
        EXPECT_EQ(IsWindowsVistaOrLater(v), c.vista) << c.major << "." << c.minor;
    }
    const TOSVersion v = OSVersionFromGetVersion(0x23F00206);  // build in the high word, 6.2
    EXPECT_EQ(v.Major, 6);
    EXPECT_EQ(v.Minor, 2);
}

TEST(VersionTests, EveryX64ProcessorHasMMX)
{
#if defined(__x86_64__)
    EXPECT_TRUE(ProcessorHasMMX());
#endif
}
