// The tabs bar's layout: widths shared out up to the default, the last tab reaching the bar's edge,
// hidden tabs below the smallest width, the dragged tab kept inside the bar, drop targets, hits on
// the edges, and the remembered indexes after a tab goes.
#include "skin/mdi/MDITabsLayout.h"

#include <gtest/gtest.h>

namespace {

TskMDITabsLayoutInput Bar(int width, int count, int minTabWidth = 0)
{
    TskMDITabsLayoutInput in;
    in.Count = count;
    in.BarWidth = width;
    in.TabHeight = 21;
    in.MinTabWidth = minTabWidth;
    return in;
}

std::vector<TRect> Rects(const TskMDITabsLayout& layout)
{
    std::vector<TRect> rects;
    for (const auto& tab : layout.Tabs)
        rects.push_back(tab.Rect);
    return rects;
}

TEST(MDITabsLayout, TabsShareTheBarUpToTheDefaultWidth)
{
    struct Case {
        int width, count, minTabWidth;
        std::vector<TRect> rects;
        int hidden;
    } cases[] = {
        // room for three default tabs: no stretching of the last one
        {315, 3, 0, {{15, 0, 115, 21}, {115, 0, 215, 21}, {215, 0, 315, 21}}, 0},
        // narrower: 66 each, the last reaching the bar's right edge
        {215, 3, 0, {{15, 0, 81, 21}, {81, 0, 147, 21}, {147, 0, 215, 21}}, 0},
        // below the smallest width: two fit, the third is hidden
        {215, 3, 80, {{15, 0, 95, 21}, {95, 0, 175, 21}, {}}, 1},
        // wide bar, one tab: the default width
        {600, 1, 0, {{15, 0, 115, 21}}, 0},
        // a bar narrower than its button gives empty tabs, never inverted ones
        {10, 2, 0, {{15, 0, 15, 21}, {15, 0, 15, 21}}, 0},
        // smallest width with no room at all: everything hidden
        {20, 2, 50, {{}, {}}, 2},
    };
    for (const Case& c : cases) {
        const TskMDITabsLayout layout = CalcMDITabRects(Bar(c.width, c.count, c.minTabWidth));
        EXPECT_EQ(Rects(layout), c.rects) << c.width << " " << c.count << " " << c.minTabWidth;
        EXPECT_EQ(layout.HiddenCount, c.hidden) << c.width;
    }
}

TEST(MDITabsLayout, NoTabsNoLayout)
{
    EXPECT_TRUE(CalcMDITabRects(Bar(300, 0)).Tabs.empty());
}

TEST(MDITabsLayout, TheDraggedTabFollowsTheMouseInsideTheBar)
{
    TskMDITabsLayoutInput in = Bar(315, 3);
    in.DragIndex = 1;
    in.DragDX = 30;
    EXPECT_EQ(CalcMDITabRects(in).Tabs[1].Rect, (TRect{145, 0, 245, 21}));
    in.DragDX = 500;  // not beyond the right edge
    EXPECT_EQ(CalcMDITabRects(in).Tabs[1].Rect, (TRect{215, 0, 315, 21}));
    in.DragDX = -500;  // not before the left edge
    EXPECT_EQ(CalcMDITabRects(in).Tabs[1].Rect, (TRect{0, 0, 100, 21}));
    // with hidden tabs the hidden-tabs button keeps its place
    in = Bar(215, 3, 80);
    in.DragIndex = 0;
    in.DragDX = 500;
    EXPECT_EQ(CalcMDITabRects(in).Tabs[0].Rect, (TRect{120, 0, 200, 21}));
}

TEST(MDITabsLayout, DropTargets)
{
    TskMDITabsLayoutInput in = Bar(415, 4);  // tabs at 15, 115, 215, 315
    in.DragIndex = 1;
    auto drop = [&](int dx) {
        in.DragDX = dx;
        return MDITabDropIndex(CalcMDITabRects(in).Tabs, 1, dx);
    };
    EXPECT_EQ(drop(0), -1);
    EXPECT_EQ(drop(50), -1);   // right edge 265: the third's middle (265) is not left of it
    EXPECT_EQ(drop(51), 2);    // past the middle of the third
    EXPECT_EQ(drop(160), 3);   // past the middle of the fourth
    EXPECT_EQ(drop(-49), -1);  // left edge 66: the first's middle (65) is not right of it
    EXPECT_EQ(drop(-51), 0);
    EXPECT_EQ(MDITabDropIndex({}, 0, 5), -1);
    EXPECT_EQ(MDITabDropIndex(CalcMDITabRects(in).Tabs, 7, 5), -1);
}

TEST(MDITabsLayout, HiddenTabsAreNeitherHitNorDropTargets)
{
    TskMDITabsLayoutInput in = Bar(215, 3, 80);
    in.DragIndex = 1;
    in.DragDX = 200;
    const auto tabs = CalcMDITabRects(in).Tabs;
    EXPECT_EQ(MDITabDropIndex(tabs, 1, 200), -1);
    EXPECT_EQ(MDITabIndexAt(tabs, 0, 0), -1);
}

TEST(MDITabsLayout, HitsIncludeAllFourEdges)
{
    const auto tabs = CalcMDITabRects(Bar(315, 3)).Tabs;
    EXPECT_EQ(MDITabIndexAt(tabs, 14, 5), -1);
    EXPECT_EQ(MDITabIndexAt(tabs, 15, 0), 0);
    EXPECT_EQ(MDITabIndexAt(tabs, 115, 21), 0);  // the shared edge belongs to the first
    EXPECT_EQ(MDITabIndexAt(tabs, 116, 10), 1);
    EXPECT_EQ(MDITabIndexAt(tabs, 315, 10), 2);
    EXPECT_EQ(MDITabIndexAt(tabs, 316, 10), -1);
    EXPECT_EQ(MDITabIndexAt(tabs, 50, 22), -1);
}

TEST(MDITabsLayout, IndexesAfterARemoval)
{
    EXPECT_EQ(IndexAfterRemoval(-1, 0), -1);
    EXPECT_EQ(IndexAfterRemoval(2, 2), -1);
    EXPECT_EQ(IndexAfterRemoval(3, 2), 2);
    EXPECT_EQ(IndexAfterRemoval(1, 2), 1);
}

}  // namespace
