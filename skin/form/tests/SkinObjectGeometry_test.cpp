#include "skin/form/SkinObjectGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

static std::ostream& operator<<(std::ostream& out, const TRect& r)
{
    return out << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

TEST(SkinObjectGeometry, RoundingGoesHalfToEvenAndSaturates)
{
    struct Case { double in; int out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(SkinObjectGeometry, MorphTakesFiveStepsAndTurnsBackFromWhereItWas)
{
    double f = 0;
    int ticks = 0;
    while (MorphUnfinished(f, true)) {
        f = NextMorphFactor(f, true);
        ++ticks;
    }
    EXPECT_EQ(f, 1.0);  // settles exactly, so the timer stops
    EXPECT_LE(ticks, 6);
    EXPECT_GE(ticks, 5);
    f = NextMorphFactor(NextMorphFactor(0, true), true);  // half way in
    f = NextMorphFactor(f, false);                        // leaving turns back
    EXPECT_NEAR(f, 0.2, 1e-9);
    EXPECT_EQ(ClampMorphFactor(-3), 0.0);
    EXPECT_EQ(ClampMorphFactor(7), 1.0);
}

TEST(SkinObjectGeometry, MaskPointsAtTheWidthOrHeightLieOutside)
{
    struct Case { int x, y; bool inside; } cases[] = {
        {0, 0, true}, {9, 4, true}, {10, 0, false},  // X = width would read past the row
        {0, 5, false}, {-1, 0, false}, {0, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointOnMask(c.x, c.y, 10, 5), c.inside) << c.x << "," << c.y;
}

TEST(SkinObjectGeometry, LabelTextIsPlacedByAlignmentAndCentredVertically)
{
    const TRect r{10, 20, 110, 40};
    struct Case { TAlignment a; TPoint p; } cases[] = {
        {taLeftJustify, {10, 25}}, {taRightJustify, {80, 25}}, {taCenter, {45, 25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignedTextOrigin(r, c.a, 30, 11), c.p) << c.a;
    // Odd sizes: each half is divided by itself (div truncates), as the form's label did.
    EXPECT_EQ(AlignedTextOrigin({0, 0, 11, 11}, taCenter, 5, 5), (TPoint{3, 3}));
}

TEST(SkinObjectGeometry, BitLabelCellsComeFromTheFirstRowHoldingTheCharacter)
{
    const std::vector<String> rows{L"0123456789", L"ABC:3"};
    const TRect a{100, 200, 200, 230};
    // "3:" in a 40 px bitmap of 8 x 15 symbols.
    auto cells = BitLabelCells(L"3:", rows, a, 8, 15, 40);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].source, (TRect{124, 200, 132, 215})) << cells[0].source;  // row 0 wins over row 1
    EXPECT_EQ(cells[0].dest, (TRect{0, 0, 8, 15}));
    EXPECT_EQ(cells[1].source, (TRect{124, 215, 132, 230})) << cells[1].source;
    EXPECT_EQ(cells[1].dest, (TRect{8, 0, 16, 15}));
}

TEST(SkinObjectGeometry, BitLabelSkipsMissingCharactersAndCutsTheOneAtTheEdge)
{
    const std::vector<String> rows{L"abc"};
    // 'x' is missing: its cell keeps the background. 'c' crosses the 20 px edge and ends the text.
    auto cells = BitLabelCells(L"axcbb", rows, {0, 0, 24, 8}, 8, 8, 20);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].dest, (TRect{0, 0, 8, 8}));
    EXPECT_EQ(cells[1].dest, (TRect{16, 0, 20, 8}));
    EXPECT_EQ(cells[1].source, (TRect{16, 0, 20, 8}));
    EXPECT_TRUE(BitLabelCells(L"a", rows, {0, 0, 24, 8}, 8, 8, 0).empty());
    EXPECT_TRUE(BitLabelCells(L"aaaa", rows, {0, 0, 24, 8}, 0, 8, 40).empty());  // no symbol size
    // Case matters: 'A' is not 'a'.
    EXPECT_TRUE(BitLabelCells(L"A", rows, {0, 0, 24, 8}, 8, 8, 40).empty());
}

TEST(SkinObjectGeometry, GaugeProgressPoint)
{
    struct Case { int value, min, max; bool vertical; TPoint p; const char* why; } cases[] = {
        {0, 0, 100, false, {0, 0}, "minimum"},
        {50, 0, 100, false, {50, 0}, "half of 100 px"},
        {25, 0, 100, true, {0, 75}, "filled from the bottom"},
        {5, 5, 5, false, {0, 0}, "empty range divides by nothing"},
        {5, 5, 5, true, {0, 100}, "empty vertical range shows nothing filled"},
        {500, 0, 100, false, {100, 0}, "beyond the maximum stays inside"},
        {INT_MAX, INT_MIN, INT_MAX, false, {100, 0}, "widest range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GaugeProgressPos(c.value, c.min, c.max, c.vertical, 100, 100), c.p) << c.why;
}

TEST(SkinObjectGeometry, FrameStripsAndTheFrameOfAValue)
{
    EXPECT_EQ(FrameStripFrameSize({0, 0, 100, 20}, 5, false), (TPoint{20, 20}));
    EXPECT_EQ(FrameStripFrameSize({0, 0, 20, 100}, 4, true), (TPoint{20, 25}));
    EXPECT_EQ(FrameStripFrameSize({0, 0, 20, 100}, 0, true), (TPoint{0, 0}));
    EXPECT_EQ(FrameStripFrameSize({0, 0, 20, 100}, -3, false), (TPoint{0, 0}));
    EXPECT_EQ(FrameStripCell({10, 5, 110, 25}, 3, 20, 20, false), (TRect{50, 5, 70, 25}));
    EXPECT_EQ(FrameStripCell({10, 5, 30, 105}, 2, 20, 25, true), (TRect{10, 30, 30, 55}));

    struct Case { int value, min, max, count, frame; const char* why; } cases[] = {
        {0, 0, 100, 5, 1, "minimum"},
        {100, 0, 100, 5, 5, "maximum"},
        {49, 0, 100, 5, 2, "step 25"},
        {3, 0, 2, 5, 1, "step 0 counts as one frame"},
        {7, 0, 100, 1, 1, "one frame: no step to divide by"},
        {7, 0, 100, 0, 1, "no frames"},
        {7, 0, 100, -4, 1, "negative count"},
        {1000, 0, 100, 5, 5, "beyond the maximum stays on the strip"},
        {0, 100, 0, 5, 5, "reversed range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameIndexOfValue(c.value, c.min, c.max, c.count), c.frame) << c.why;
}

TEST(SkinObjectGeometry, AngleGrowsClockwiseFromStraightBelow)
{
    struct Case { int x, y; int angle; } cases[] = {
        {50, 100, 0}, {0, 50, 90}, {50, 0, 180}, {100, 50, 270},
        {0, 100, 45}, {0, 0, 135}, {100, 0, 225}, {100, 100, 315},
        {50, 150, 0},   // clamped into the knob
        {-20, 50, 90},
    };
    for (const Case& c : cases) {
        auto angle = AngleOfPoint(c.x, c.y, 100, 100);
        ASSERT_TRUE(angle.has_value()) << c.x << "," << c.y;
        EXPECT_EQ(*angle, c.angle) << c.x << "," << c.y;
    }
    EXPECT_FALSE(AngleOfPoint(50, 50, 100, 100).has_value());  // the centre has no angle
    EXPECT_FALSE(AngleOfPoint(0, 0, 0, 0).has_value());        // nor has a knob without size
}

TEST(SkinObjectGeometry, RoundKnobStepsByWholeAngleSteps)
{
    // 5 frames: angle step 90, value step 25.
    TskRegulatorDrag drag{100, 100, 50};
    EXPECT_FALSE(RegulatorRoundStep(drag, 150, 5, 0, 100));  // 50 degrees: not yet
    EXPECT_EQ(drag.workingValue, 50);
    EXPECT_TRUE(RegulatorRoundStep(drag, 190, 5, 0, 100));   // 90 from the last step
    EXPECT_EQ(drag.workingValue, 75);
    EXPECT_EQ(drag.last, 190);
    EXPECT_TRUE(RegulatorRoundStep(drag, 100, 5, 0, 100));   // back down a step
    EXPECT_EQ(drag.workingValue, 50);

    drag = {350, 350, 50};
    EXPECT_TRUE(RegulatorRoundStep(drag, 10, 5, 0, 100));  // crossing straight down: one step up
    EXPECT_EQ(drag.workingValue, 75);
    drag = {10, 10, 50};
    EXPECT_TRUE(RegulatorRoundStep(drag, 350, 5, 0, 100));  // and the other way one step down
    EXPECT_EQ(drag.workingValue, 25);

    drag = {0, 0, 100};
    EXPECT_TRUE(RegulatorRoundStep(drag, 200, 5, 0, 100));
    EXPECT_EQ(drag.workingValue, 100);  // clamped
    drag = {0, 0, 7};
    for (int count : {1, 0, -5}) {  // a regulator of one frame or none never steps
        EXPECT_FALSE(RegulatorRoundStep(drag, 200, count, 0, 100));
        EXPECT_EQ(drag.workingValue, 7);
    }
}

TEST(SkinObjectGeometry, SliderStepsByPixelSteps)
{
    // Frame width 100 over 5 frames: pixel step 25, value step 5 (range 0..20).
    TskRegulatorDrag drag{0, 0, 10};
    EXPECT_FALSE(RegulatorLinearStep(drag, 24, 100, 5, 0, 20));
    EXPECT_TRUE(RegulatorLinearStep(drag, 25, 100, 5, 0, 20));
    EXPECT_EQ(drag.workingValue, 15);
    EXPECT_TRUE(RegulatorLinearStep(drag, -10, 100, 5, 0, 20));
    EXPECT_EQ(drag.workingValue, 10);
    EXPECT_FALSE(RegulatorLinearStep(drag, 500, 100, 1, 0, 20));  // one frame: nothing to step through
    EXPECT_EQ(drag.workingValue, 10);
    drag = {0, 0, 0};
    EXPECT_TRUE(RegulatorLinearStep(drag, 1, 0, 5, 0, 2));  // steps of 0 count as 1
    EXPECT_EQ(drag.workingValue, 1);
}

TEST(SkinObjectGeometry, TrackBarThumbAndValueMeetAtTheEnds)
{
    const TPoint begin{10, 20}, end{110, 20};
    ASSERT_FALSE(TrackBarVertical(begin, end));
    struct Case { int value; int x; } cases[] = {{0, 10}, {50, 60}, {100, 110}, {-5, 10}, {200, 110}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrackBarButtonPos(c.value, 0, 100, begin, end, false), (TPoint{c.x, 20})) << c.value;
        EXPECT_EQ(TrackBarValue({c.x, 20}, 0, 100, begin, end, false), std::max(0, std::min(100, c.value)));
    }
    // Vertical: the minimum at the bottom (begin), the maximum at the top (end).
    const TPoint vb{5, 100}, ve{5, 0};
    ASSERT_TRUE(TrackBarVertical(vb, ve));
    EXPECT_EQ(TrackBarButtonPos(0, 0, 10, vb, ve, true), (TPoint{5, 100}));
    EXPECT_EQ(TrackBarButtonPos(10, 0, 10, vb, ve, true), (TPoint{5, 0}));
    EXPECT_EQ(TrackBarValue({5, 30}, 0, 10, vb, ve, true), 7);
    // Empty range and a track of no length: position at begin, value the minimum.
    EXPECT_EQ(TrackBarButtonPos(3, 3, 3, begin, end, false), begin);
    EXPECT_EQ(TrackBarValue({50, 20}, 3, 9, begin, begin, false), 3);
}

TEST(SkinObjectGeometry, TrackBarPressAndDragStayOnTheTrack)
{
    const TPoint begin{10, 20}, end{110, 20};
    EXPECT_EQ(TrackBarButtonRect({60, 20}, 11, 8), (TRect{55, 16, 66, 24}));
    EXPECT_EQ(TrackBarPressPoint({200, 3}, begin, end, false), (TPoint{110, 20}));
    EXPECT_EQ(TrackBarPressPoint({-5, 3}, begin, end, false), (TPoint{10, 20}));
    EXPECT_EQ(TrackBarPressPoint({0, 250}, {5, 100}, {5, 0}, true), (TPoint{5, 100}));
    auto moved = TrackBarDragPoint({70, 0}, {60, 0}, {60, 20}, begin, end, false);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(*moved, (TPoint{70, 20}));
    EXPECT_FALSE(TrackBarDragPoint({200, 0}, {60, 0}, {100, 20}, begin, end, false).has_value());
    EXPECT_FALSE(TrackBarDragPoint({0, -90}, {0, 0}, {5, 50}, {5, 100}, {5, 0}, true).has_value());
}

TEST(SkinObjectGeometry, CaptionEdgeKinds)
{
    // Frame corners of a 200 x 100 frame picture with a 30 px top and 5 px sides.
    const TskFrameCorners k{{5, 30}, {195, 30}, {5, 95}, {195, 95}};
    struct Case { TPoint size; TRect r; int kind; const char* why; } cases[] = {
        {{100, 20}, {40, 5, 140, 25}, 0, "own size"},
        {{120, 20}, {40, 5, 140, 25}, 1, "in the top border"},
        {{120, 5}, {40, 95, 140, 100}, 2, "in the bottom border"},
        {{5, 60}, {0, 31, 5, 94}, 4, "inside the side band"},
        {{5, 100}, {0, 20, 5, 96}, 3, "across the corners"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionEdgeKind(c.size, c.r, k), c.kind) << c.why;
    EXPECT_EQ(CaptionHorizontalEnds(1, {2, 0, 198, 25}, k), (TPoint{3, 3}));
    EXPECT_EQ(CaptionHorizontalEnds(1, {40, 0, 140, 25}, k), (TPoint{0, 0}));  // negative ends are 0
    EXPECT_EQ(CaptionVerticalEnds(3, {0, 20, 5, 96}, k), (TPoint{10, 1}));
    EXPECT_EQ(CaptionVerticalEnds(1, {0, 20, 5, 96}, k), (TPoint{0, 0}));
}

TEST(SkinObjectGeometry, CaptionTextAreaStretchesWithTheObject)
{
    // Skin 200 wide, text from 20 to 180; the object is 300 wide: the right margin stays 20.
    EXPECT_EQ(CaptionTextArea({20, 4, 180, 24}, 300, 200, {}, {}), (TRect{20, 4, 280, 24}));
    // A plate of 60 px with its text from 8 to 52 narrows the area by its margins.
    EXPECT_EQ(CaptionTextArea({20, 4, 180, 24}, 300, 200, {0, 0, 60, 20}, {8, 2, 52, 18}), (TRect{28, 6, 272, 24}));
    EXPECT_EQ(CaptionTextArea({}, 300, 200, {}, {}), TRect{});
}

TEST(SkinObjectGeometry, CaptionAnimationFramesAndTicks)
{
    EXPECT_EQ(CaptionAnimationFrame({0, 0, 100, 90}, {0, 0, 100, 30}, 3, 2), (TRect{0, 30, 100, 60}));  // stacked
    EXPECT_EQ(CaptionAnimationFrame({0, 0, 300, 30}, {0, 0, 100, 30}, 3, 3), (TRect{200, 0, 300, 30}));  // side by side
    EXPECT_EQ(CaptionAnimationFrame({0, 0, 300, 30}, {0, 0, 100, 30}, 0, 1), (TRect{0, 0, 300, 30}));   // no count: one frame

    // Interval 75, 3 frames: frames 1..3 each after counting 25 -> 75, then frame 4 (the plain active look).
    TskCaptionAnimation a{CaptionAnimationStartFrame(true, 3, false), 25};
    std::vector<int> shown;
    for (int tick = 0; tick < 20; ++tick)
        if (CaptionAnimationTick(a, 75, 3, true))
            shown.push_back(a.frame);
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(CaptionAnimationStartFrame(false, 3, true), 3);
    EXPECT_EQ(CaptionAnimationStartFrame(false, 3, false), 0);
    shown.clear();
    a = {3, 25};
    for (int tick = 0; tick < 20; ++tick)
        if (CaptionAnimationTick(a, 25, 3, false))
            shown.push_back(a.frame);
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
}

TEST(SkinObjectGeometry, MainMenuItemsFollowEachOther)
{
    const TRect area{10, 30, 400, 50};
    // Skin 40 wide with the text from 6 to 34 (12 px of ends), a caption of 25 px: 12 + 25 + 2.
    EXPECT_EQ(MainMenuItemRect(0, area, {0, 0, 40, 20}, {6, 2, 34, 18}, 25), (TRect{10, 30, 49, 50}));
    EXPECT_EQ(MainMenuItemRect(49, area, {0, 0, 40, 20}, {6, 2, 34, 18}, 10), (TRect{49, 30, 73, 50}));
}

TEST(SkinObjectGeometry, AnimationFramesStepAtTheIntervalAndStopOrCycle)
{
    EXPECT_EQ(AnimationFrameRect({100, 10, 400, 30}, {30, 20}, 3), (TRect{160, 10, 190, 30}));
    EXPECT_EQ(AnimationSetFrame(5, 4, true), 1);
    EXPECT_EQ(AnimationSetFrame(0, 4, false), 4);
    EXPECT_EQ(AnimationSetFrame(0, 0, false), 1);  // a strip without frames shows its first

    // Interval 50 (a skin's 10 is raised to 25 by the object): first step after 25 -> 50.
    TskFrameAnimation a{1, 25, true, true};
    std::vector<int> frames;
    for (int tick = 0; tick < 12 && a.active; ++tick)
        if (AnimationFrameTick(a, 50, 3, false))
            frames.push_back(a.frame);
    EXPECT_EQ(frames, (std::vector<int>{2, 3}));
    EXPECT_FALSE(a.active);  // stops on the last frame
    a = {3, 25, true, false};
    frames.clear();
    for (int tick = 0; tick < 12 && a.active; ++tick)
        if (AnimationFrameTick(a, 25, 3, false))
            frames.push_back(a.frame);
    EXPECT_EQ(frames, (std::vector<int>{2, 1}));
    a = {3, 25, true, true};
    EXPECT_TRUE(AnimationFrameTick(a, 25, 3, true));
    EXPECT_EQ(a.frame, 1);  // cycling wraps
    EXPECT_TRUE(a.active);
}
