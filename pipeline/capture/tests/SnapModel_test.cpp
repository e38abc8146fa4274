#include "pipeline/capture/SnapModel.h"

#include <gtest/gtest.h>

namespace {

TSnapModel Dragged(TSnapPoint from, TSnapPoint to)
{
    TSnapModel model;
    model.MouseDown(TSnapButton::Left, from);
    model.MouseMove(to);
    model.MouseUp(to);
    return model;
}

}  // namespace

TEST(SnapModel, ADragChoosesTheNormalisedRectangle)
{
    const struct {
        TSnapPoint from, to;
        TSnapRect expected;
    } cases[] = {
        {{10, 20}, {110, 220}, {10, 20, 110, 220}},
        {{110, 220}, {10, 20}, {10, 20, 110, 220}},  // bottom-right to top-left
        {{110, 20}, {10, 220}, {10, 20, 110, 220}},
        {{50, 60}, {50, 60}, {50, 60, 50, 60}},      // a click alone: an empty rectangle at the point
    };
    for (const auto& c : cases) {
        const TSnapModel model = Dragged(c.from, c.to);
        EXPECT_EQ(TSnapState::Chosen, model.State());
        EXPECT_EQ(c.expected, model.Result());
    }
}

TEST(SnapModel, AChosenRectangleMovesWholeAndMayLeaveTheScreen)
{
    TSnapModel model = Dragged({5, 10}, {105, 60});
    EXPECT_EQ(TSnapCursor::Move, model.MouseMove({50, 30}));
    EXPECT_EQ(TSnapOutcome::Continue, model.MouseDown(TSnapButton::Left, {50, 30}));
    EXPECT_EQ(TSnapState::Moving, model.State());
    EXPECT_EQ(TSnapCursor::Move, model.MouseMove({60, 25}));
    EXPECT_EQ(TSnapRect({5, 10, 105, 60}), model.Result());  // chosen only when the button goes up
    model.MouseUp({60, 25});
    EXPECT_EQ(TSnapRect({15, 5, 115, 55}), model.Result());

    model.MouseDown(TSnapButton::Left, {20, 10});
    model.MouseMove({0, -30});
    model.MouseUp({0, -30});
    EXPECT_EQ(TSnapRect({-5, -35, 95, 15}), model.Result());
}

TEST(SnapModel, APressOutsideTheChosenRectangleChangesNothing)
{
    TSnapModel model = Dragged({10, 10}, {50, 50});
    model.MouseDown(TSnapButton::Left, {200, 200});
    EXPECT_EQ(TSnapState::Chosen, model.State());
    model.MouseMove({300, 300});
    model.MouseUp({300, 300});
    EXPECT_EQ(TSnapRect({10, 10, 50, 50}), model.Result());
}

TEST(SnapModel, TheRightButtonCancelsAtAnyTime)
{
    TSnapModel fresh;
    EXPECT_EQ(TSnapOutcome::Cancel, fresh.MouseDown(TSnapButton::Right, {1, 1}));
    TSnapModel chosen = Dragged({10, 10}, {50, 50});
    EXPECT_EQ(TSnapOutcome::Cancel, chosen.MouseDown(TSnapButton::Right, {20, 20}));
    EXPECT_EQ(TSnapOutcome::Accept, chosen.DoubleClick());
    EXPECT_EQ(TSnapOutcome::Accept, chosen.Enter());
    EXPECT_EQ(TSnapOutcome::Cancel, chosen.Escape());
}

TEST(SnapModel, HandlesSitOnTheCornersAndOnlyChangeTheCursor)
{
    TSnapModel model = Dragged({100, 100}, {200, 150});
    const auto handles = model.Handles();
    EXPECT_EQ(TSnapRect({96, 96, 104, 104}), handles[0]);
    EXPECT_EQ(TSnapRect({196, 96, 204, 104}), handles[1]);
    EXPECT_EQ(TSnapRect({96, 146, 104, 154}), handles[2]);
    EXPECT_EQ(TSnapRect({196, 146, 204, 154}), handles[3]);
    EXPECT_EQ(TSnapCursor::Select, model.MouseMove({101, 101}));  // on a handle, inside the rectangle
    EXPECT_EQ(TSnapCursor::Move, model.MouseMove({150, 120}));
    EXPECT_EQ(TSnapCursor::Select, model.MouseMove({250, 120}));
}
