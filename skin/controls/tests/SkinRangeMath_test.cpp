// Where values put the gauge's fill and the track and scroll bars' thumbs, which value a thumb offset
// stands for, and how the scroll range clamps: tables of cases, each naming what it guards.
#include "skin/controls/SkinRangeMath.h"

#include <gtest/gtest.h>

namespace {

std::string Show(const TRect& r)
{
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

TEST(SkinRangeMath, GaugeFillAndPercent)
{
    const TRect area{0, 0, 100, 20};
    struct {
        const char* what;
        int value, min, max;
        bool vertical;
        TRect want;
        int percent;
    } cases[] = {
        {"half fills half", 50, 0, 100, false, {0, 0, 50, 20}, 50},
        {"33 of 0..99 truncates", 33, 0, 99, false, {0, 0, 33, 20}, 33},
        {"empty range draws nothing", 5, 5, 5, false, {0, 0, 0, 20}, 0},
        {"vertical fills from the bottom", 25, 0, 100, true, {0, 15, 100, 20}, 25},
        {"vertical at 0 is empty", 0, 0, 100, true, {0, 20, 100, 20}, 0},
        {"MinValue raised above MaxValue shows an empty gauge", 150, 150, 100, false, {0, 0, 0, 20}, 0},
        {"a value above max fills no more than the area", 150, 0, 100, false, {0, 0, 100, 20}, 100},
        {"a value below an inverted range fills nothing", 50, 60, 50, false, {0, 0, 0, 20}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(GaugeProgressRect(area, c.value, c.min, c.max, c.vertical)), Show(c.want)) << c.what;
        EXPECT_EQ(GaugePercent(c.value, c.min, c.max), c.percent) << c.what;
    }
    EXPECT_EQ(ClampToRange(120, 0, 100), 100);
    EXPECT_EQ(ClampToRange(-3, 0, 100), 0);
    EXPECT_EQ(ClampToRange(7, 0, 100), 7);
}

TEST(SkinRangeMath, TrackBarThumb)
{
    struct {
        const char* what;
        TRect area;
        int bw, bh, value, min, max;
        bool vertical;
        TRect thumb;
        int start, end, offset;
    } cases[] = {
        {"default plain bar", {2, 2, 98, 18}, 8, 16, 50, 0, 100, false, {46, 2, 54, 18}, 6, 94, 44},
        {"at min on the left", {2, 2, 98, 18}, 8, 16, 0, 0, 100, false, {2, 2, 10, 18}, 6, 94, 0},
        {"empty range at the min end", {2, 2, 98, 18}, 8, 16, 7, 7, 7, false, {2, 2, 10, 18}, 6, 94, 0},
        {"vertical: min at the bottom", {2, 2, 18, 98}, 16, 8, 0, 0, 100, true, {2, 90, 18, 98}, 6, 94, 0},
        {"vertical: max at the top", {2, 2, 18, 98}, 16, 8, 100, 0, 100, true, {2, 2, 18, 10}, 6, 94, 88},
        {"a bar too small for a plain thumb gets none", {2, 2, 50, 1}, -3, -3, 10, 0, 100, false, {7, 2, 7, 2}, 2, 50, 5},
    };
    for (const auto& c : cases) {
        const TskThumbPlacement p = TrackBarThumb(c.area, c.bw, c.bh, c.value, c.min, c.max, c.vertical);
        EXPECT_EQ(Show(p.Thumb), Show(c.thumb)) << c.what;
        EXPECT_EQ(p.TrackStart, c.start) << c.what;
        EXPECT_EQ(p.TrackEnd, c.end) << c.what;
        EXPECT_EQ(p.ThumbOffset, c.offset) << c.what;
    }
}

TEST(SkinRangeMath, TrackBarValueFromOffset)
{
    struct {
        const char* what;
        int offset, start, end, min, max, want;
    } cases[] = {
        {"middle", 44, 6, 94, 0, 100, 50},
        {"before the start clamps to min", -10, 6, 94, 0, 100, 0},
        {"beyond the end clamps to max", 500, 6, 94, 0, 100, 100},
        {"no track gives min", 3, 10, 10, 5, 9, 5},
        {"a reversed track gives min", 3, 12, 10, 5, 9, 5},
        {"halves round to even", 1, 0, 4, 0, 2, 0},
        {"three halves round to even", 3, 0, 4, 0, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackBarValueFromOffset(c.offset, c.start, c.end, c.min, c.max), c.want) << c.what;
}

TEST(SkinRangeMath, ValueRangeSettersPullTheValueAlong)
{
    struct {
        const char* what;
        char setter;  // 'n' SetMin, 'x' SetMax, 'v' SetValue
        int argument;
        int min, max, value;
        bool changed;
    } steps[] = {
        {"a value in range is kept", 'v', 40, 0, 100, 40, true},
        {"the same value is no change", 'v', 40, 0, 100, 40, false},
        {"above the maximum gives the maximum", 'v', 250, 0, 100, 100, true},
        {"below the minimum gives the minimum", 'v', -3, 0, 100, 0, true},
        {"a minimum above the value raises it", 'n', 60, 60, 100, 60, false},
        {"a maximum below the value lowers it", 'x', 50, 60, 50, 50, false},
        {"in an inverted range the maximum wins", 'v', 55, 60, 50, 50, false},
    };
    TskValueRange range;
    for (const auto& s : steps) {
        bool changed = false;
        if (s.setter == 'n')
            range.SetMin(s.argument);
        else if (s.setter == 'x')
            range.SetMax(s.argument);
        else
            changed = range.SetValue(s.argument);
        EXPECT_EQ(range.Min, s.min) << s.what;
        EXPECT_EQ(range.Max, s.max) << s.what;
        EXPECT_EQ(range.Value, s.value) << s.what;
        EXPECT_EQ(changed, s.changed) << s.what;
    }
}

TEST(SkinRangeMath, ScrollRangeSettersClamp)
{
    TskScrollRange r;
    r.SetRange(0, 10, 5, 20);
    EXPECT_EQ(r.Position, 0) << "a page larger than the range keeps Position at Min, never below it";

    r.SetRange(0, 100, 50, 10);
    EXPECT_EQ(r.Position, 50);
    EXPECT_EQ(r.UpperBound(), 91);
    EXPECT_EQ(r.Clamp(95), 91);
    EXPECT_EQ(r.Clamp(-4), 0);

    r.SetRange(10, 110, 95, 10);
    EXPECT_FALSE(r.SetMax(110)) << "a position inside the range stays, also when Min is not 0";
    EXPECT_TRUE(r.SetMax(100));
    EXPECT_EQ(r.Position, 91);
    EXPECT_TRUE(r.SetMin(95));
    EXPECT_EQ(r.Position, 95);

    TskScrollRange p;
    p.SetPageSize(50);
    EXPECT_EQ(p.PageSize, 50);
    p.Position = 60;
    p.SetPageSize(50);
    EXPECT_EQ(p.PageSize, 50) << "unchanged: 60 + 50 does not fit 0..100";
    p.SetPageSize(41);
    EXPECT_EQ(p.PageSize, 41);
    p.SetPageSize(-1);
    EXPECT_EQ(p.PageSize, 41) << "a negative page is refused";
}

TEST(SkinRangeMath, ScrollBarThumb)
{
    struct {
        const char* what;
        int trackStart, trackEnd, nominal, min, max, position, page;
        bool horizontal;
        int left, right, start, end, offset;
    } cases[] = {
        {"fixed thumb at min", 17, 183, 16, 0, 100, 0, 0, true, 17, 33, 25, 175, 0},
        {"fixed thumb at max", 17, 183, 16, 0, 100, 100, 0, true, 167, 183, 25, 175, 150},
        {"empty range: k0 is 0", 17, 183, 16, 5, 5, 5, 0, true, 17, 33, 25, 175, 0},
        {"proportional thumb", 0, 100, 10, 0, 99, 0, 50, true, 0, 50, 25, 75, 0},
        {"proportional thumb at the upper bound", 0, 100, 10, 0, 99, 50, 50, true, 50, 100, 25, 75, 50},
        {"a short page keeps the nominal length", 0, 100, 10, 0, 999, 0, 5, true, 0, 10, 5, 95, 0},
        {"page over the range: horizontal at the end", 0, 100, 10, 0, 9, 0, 20, true, -100, 100, 100, 0, -100},
        {"page over the range: vertical at the start", 0, 100, 10, 0, 9, 0, 20, false, 0, 200, 100, 0, 0},
        {"an empty range with a page uses the nominal length", 0, 100, 10, 0, -1, 0, 5, true, 90, 100, 5, 95, 90},
    };
    for (const auto& c : cases) {
        TskScrollRange r;
        r.Min = c.min;
        r.Max = c.max;
        r.Position = c.position;
        r.PageSize = c.page;
        const TskThumbPlacement p = ScrollBarThumb(c.trackStart, c.trackEnd, c.nominal, r, c.horizontal);
        EXPECT_EQ(p.Thumb.Left, c.left) << c.what;
        EXPECT_EQ(p.Thumb.Right, c.right) << c.what;
        EXPECT_EQ(p.TrackStart, c.start) << c.what;
        EXPECT_EQ(p.TrackEnd, c.end) << c.what;
        EXPECT_EQ(p.ThumbOffset, c.offset) << c.what;
    }
}

TEST(SkinRangeMath, ScrollBarPositionFromOffset)
{
    struct {
        const char* what;
        int offset, trackStart, trackEnd, thumbLength, min, max, page, want;
    } cases[] = {
        {"fixed thumb half way", 75, 25, 175, 16, 0, 100, 0, 50},
        {"fixed thumb beyond the end", 400, 25, 175, 16, 0, 100, 0, 100},
        {"fixed thumb before the start", -5, 25, 175, 16, 0, 100, 0, 0},
        {"a track shorter than the thumb gives Min", 20, 25, 25, 16, 3, 100, 0, 3},
        {"proportional thumb at the end", 50, 0, 100, 50, 0, 99, 50, 50},
        {"proportional thumb as long as the track", 30, 0, 100, 100, 7, 99, 50, 7},
    };
    for (const auto& c : cases) {
        TskScrollRange r;
        r.Min = c.min;
        r.Max = c.max;
        r.PageSize = c.page;
        EXPECT_EQ(ScrollBarPositionFromOffset(c.offset, c.trackStart, c.trackEnd, c.thumbLength, r), c.want) << c.what;
    }
}

}  // namespace
