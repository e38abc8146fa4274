// What the skinned views make of their native scroll state, and where a header section puts its
// caption: tables of cases, each naming what it guards.
#include "skin/controls/SkinViewBars.h"

#include <gtest/gtest.h>

namespace {

struct TWant {
    bool visible;
    int pageSize, smallChange, largeChange;
};

void ExpectMirror(const TskBarMirror& got, const TskNativeScroll& scroll, const TWant& want, const char* what)
{
    EXPECT_EQ(got.Visible, want.visible) << what;
    EXPECT_EQ(got.Min, scroll.Min) << what;
    EXPECT_EQ(got.Max, scroll.Max) << what;
    EXPECT_EQ(got.Position, scroll.Position) << what;
    EXPECT_EQ(got.PageSize, want.pageSize) << what;
    EXPECT_EQ(got.SmallChange, want.smallChange) << what;
    EXPECT_EQ(got.LargeChange, want.largeChange) << what;
}

TEST(SkinViewBars, TreeVerticalBarShowsWhileRowsOutnumberTheView)
{
    struct {
        const char* what;
        TskNativeScroll scroll;
        int visibleCount, itemCount;
        bool viewVisible;
        bool want;
    } cases[] = {
        {"all rows fit: hidden", {0, 9, 0}, 10, 10, true, false},
        {"one row more than fits: shown", {0, 10, 0}, 10, 11, true, true},
        {"no range at all: hidden", {0, 0, 0}, 10, 0, true, false},
        {"a range naming more rows than the tree has (stale): hidden", {0, 30, 0}, 10, 12, true, false},
        {"a hidden view hides its bar", {0, 40, 3}, 10, 41, false, false},
    };
    for (const auto& c : cases) {
        const TskBarMirror got = TreeVerticalBar(c.scroll, c.visibleCount, c.itemCount, c.viewVisible);
        ExpectMirror(got, c.scroll, {c.want, c.visibleCount, 1, 1}, c.what);
        EXPECT_FALSE(got.SetsSteps) << c.what;
    }
}

TEST(SkinViewBars, PixelAndIconBars)
{
    struct {
        const char* what;
        TskNativeScroll scroll;
        int extent, itemHeight;
        TWant want;
    } iconCases[] = {
        {"content taller than the view: shown, half-item steps", {0, 300, 20}, 200, 38, {true, 200, 19, 19}},
        {"content that fits: hidden", {0, 150, 0}, 200, 38, {false, 200, 19, 19}},
        {"no item: steps of 1, never 0", {0, 300, 0}, 200, 0, {true, 200, 1, 1}},
        {"an item of 1 pixel: steps of 1", {0, 300, 0}, 200, 1, {true, 200, 1, 1}},
    };
    for (const auto& c : iconCases) {
        const TskBarMirror got = IconStyleBar(c.scroll, c.extent, c.itemHeight, true);
        ExpectMirror(got, c.scroll, c.want, c.what);
        EXPECT_TRUE(got.SetsSteps) << c.what;
    }
    ExpectMirror(PixelHorizontalBar({0, 500, 40}, 200, true), {0, 500, 40}, {true, 200, 1, 1}, "wider content shows");
    ExpectMirror(PixelHorizontalBar({0, 200, 0}, 200, true), {0, 200, 0}, {false, 200, 1, 1}, "as wide as the view");
}

TEST(SkinViewBars, ListAndReportStyleBars)
{
    struct {
        const char* what;
        TskNativeScroll scroll;
        int width, itemWidth, itemCount, perPage;
        TWant want;
    } listCases[] = {
        {"more items than a page: columns of 100 in 250 pixels", {0, 4, 1}, 250, 100, 40, 20, {true, 2, 1, 1}},
        {"all items on the page: hidden", {0, 0, 0}, 250, 100, 10, 20, {false, 2, 1, 1}},
        {"no items (width 1): the page is the width", {0, 0, 0}, 250, 1, 0, 20, {false, 250, 1, 1}},
        {"an item width of 0 counts as 1", {0, 3, 0}, 250, 0, 40, 20, {true, 250, 1, 1}},
    };
    for (const auto& c : listCases)
        ExpectMirror(ListStyleHorizontalBar(c.scroll, c.width, c.itemWidth, c.itemCount, c.perPage, true), c.scroll,
                     c.want, c.what);

    struct {
        const char* what;
        TskNativeScroll scroll;
        int perPage;
        TWant want;
    } reportCases[] = {
        {"50 rows, 12 per page: the large step is the page", {0, 49, 5}, 12, {true, 12, 1, 12}},
        {"12 rows, 12 per page: hidden", {0, 11, 0}, 12, {false, 12, 1, 12}},
        {"a view too low for a row: large step 1", {0, 49, 0}, 0, {true, 0, 1, 1}},
    };
    for (const auto& c : reportCases)
        ExpectMirror(ReportVerticalBar(c.scroll, c.perPage, true), c.scroll, c.want, c.what);
}

TEST(SkinViewBars, ScrollAmountsAndThumbMessages)
{
    EXPECT_EQ(ListVerticalScrollPixels(3, true, 17), 3) << "icon styles count pixels";
    EXPECT_EQ(ListVerticalScrollPixels(3, false, 17), 51) << "other styles count rows";
    EXPECT_EQ(ListVerticalScrollPixels(-2, false, 17), -34) << "upwards";
    EXPECT_EQ(ListVerticalScrollPixels(4, false, 0), 0) << "no item height scrolls nothing";

    constexpr unsigned kThumbPosition = 4;
    EXPECT_EQ(ThumbPositionParam(kThumbPosition, 12), (12u << 16) | 4u);
    EXPECT_EQ(ThumbPositionParam(kThumbPosition, 65535), 0xFFFF0004u);
    EXPECT_EQ(ThumbPositionParam(kThumbPosition, 70000), ((70000u & 0xFFFFu) << 16) | 4u) << "cut to 16 bits";
}

TEST(SkinViewBars, HeaderCaptionPlaces)
{
    const TRect area{10, 0, 110, 20};  // 100 wide
    struct {
        const char* what;
        int textWidth, imageWidth;
        TAlignment alignment;
        bool shortened;
        int imageLeft, textLeft;
    } cases[] = {
        {"left text", 40, 0, taLeftJustify, false, 0, 10},
        {"right text ends at the area's right", 40, 0, taRightJustify, false, 0, 70},
        {"centred text", 40, 0, taCenter, false, 0, 40},
        {"image and text at the left", 40, 16, taLeftJustify, false, 10, 36},
        {"image and text at the right", 40, 16, taRightJustify, false, 44, 70},
        {"image and text centred as a group", 40, 16, taCenter, false, 27, 53},
        {"a shortened caption keeps its group at the left", 74, 16, taRightJustify, true, 10, 36},
    };
    for (const auto& c : cases) {
        const TskHeaderCaptionPlace place = HeaderCaptionPlace(area, c.textWidth, 14, c.imageWidth, c.alignment, c.shortened);
        EXPECT_EQ(place.TextLeft, c.textLeft) << c.what;
        if (c.imageWidth > 0) {
            EXPECT_EQ(place.ImageLeft, c.imageLeft) << c.what;
        }
        EXPECT_EQ(place.TextTop, 3) << c.what;
    }
    EXPECT_EQ(HeaderCaptionWidth(area, 0), 100);
    EXPECT_EQ(HeaderCaptionWidth(area, 16), 74) << "the image and its gap of 10 come off";
}

}  // namespace
