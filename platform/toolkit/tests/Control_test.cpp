#include "toolkit/controls/Control.h"

#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/SizeConstraints.h"
#include "toolkit/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using core_test::THost;

RECT Bounds(const TControl* c)
{
    return c->BoundsRect();
}


class AlignTest : public testing::Test {
protected:
    AlignTest() : host(window) {}
    TBevel* Add(TAlign align, int left, int top, int width, int height)
    {
        auto* control = new TBevel(&host);
        control->SetBounds(left, top, width, height);
        control->SetParent(&host);
        control->SetAlign(align);
        return control;
    }
    testing_support::TTestWindow window;
    THost host;  // 300 x 200, no frame
};

TEST_F(AlignTest, EdgesAreTakenInTheirOrderAndClientGetsTheRest)
{
    TBevel* client = Add(alClient, 0, 0, 10, 10);
    TBevel* right = Add(alRight, 0, 0, 50, 10);
    TBevel* left = Add(alLeft, 0, 0, 40, 10);
    TBevel* bottom = Add(alBottom, 0, 0, 10, 30);
    TBevel* top = Add(alTop, 0, 0, 10, 20);
    EXPECT_EQ(Bounds(top), (RECT{0, 0, 300, 20}));
    EXPECT_EQ(Bounds(bottom), (RECT{0, 170, 300, 200}));
    EXPECT_EQ(Bounds(left), (RECT{0, 20, 40, 170}));
    EXPECT_EQ(Bounds(right), (RECT{250, 20, 300, 170}));
    EXPECT_EQ(Bounds(client), (RECT{40, 20, 250, 170}));

    host.SetBounds(0, 0, 400, 300);  // the parent's size change realigns
    EXPECT_EQ(Bounds(bottom), (RECT{0, 270, 400, 300}));
    EXPECT_EQ(Bounds(client), (RECT{40, 20, 350, 270}));

    top->SetVisible(false);  // a hidden control takes no room
    EXPECT_EQ(Bounds(left), (RECT{0, 0, 40, 270}));
}

TEST_F(AlignTest, TwoTopControlsStackInTheOrderOfTheirTops)
{
    host.DisableAlign();  // as a form being built: placed first, aligned together
    TBevel* lower = Add(alTop, 0, 50, 10, 20);
    TBevel* upper = Add(alTop, 0, 10, 10, 30);
    host.EnableAlign();
    EXPECT_EQ(Bounds(upper), (RECT{0, 0, 300, 30}));
    EXPECT_EQ(Bounds(lower), (RECT{0, 30, 300, 50}));
    lower->SetTop(0);  // moved above the other: they swap
    EXPECT_EQ(Bounds(lower), (RECT{0, 0, 300, 20}));
    EXPECT_EQ(Bounds(upper), (RECT{0, 20, 300, 50}));
}

TEST_F(AlignTest, PanelBorderAndBevelsShrinkTheRoomOfAlignedChildren)
{
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    panel->SetBounds(0, 0, 100, 80);
    panel->SetBorderWidth(3);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    auto* inside = new TBevel(&host);
    inside->SetParent(panel);
    inside->SetAlign(alClient);
    EXPECT_EQ(Bounds(inside), (RECT{7, 7, 93, 73}));  // 3 border + 2 outer + 2 inner bevel
    panel->SetBevelOuter(bvNone);
    EXPECT_EQ(Bounds(inside), (RECT{5, 5, 95, 75}));
}

TEST_F(AlignTest, AnchorsFollowTheParentsEdges)
{
    struct Case { const char* label; TAnchors anchors; RECT expected; };
    // Placed at (20, 30, 60 x 40) in 300 x 200; the parent grows to 400 x 260.
    for (const Case& c : {Case{"left top", {akLeft, akTop}, {20, 30, 80, 70}},
                          Case{"right bottom", {akRight, akBottom}, {120, 90, 180, 130}},
                          Case{"left right", {akLeft, akRight, akTop}, {20, 30, 180, 70}},
                          Case{"all four", {akLeft, akTop, akRight, akBottom}, {20, 30, 180, 130}},
                          Case{"none keeps the centre's share", {}, {37, 45, 97, 85}}}) {
        SCOPED_TRACE(c.label);
        host.SetBounds(0, 0, 300, 200);
        auto* control = new TBevel(&host);
        control->SetParent(&host);
        control->SetBounds(20, 30, 60, 40);
        control->SetAnchors(c.anchors);
        host.SetBounds(0, 0, 400, 260);
        EXPECT_EQ(Bounds(control), c.expected);
        host.SetBounds(0, 0, 300, 200);  // and back, without drift
        EXPECT_EQ(Bounds(control), (RECT{20, 30, 80, 70}));
        delete control;
    }
}

TEST_F(AlignTest, AnchorRulesOfALoadingFormAreTakenWhenItIsLoaded)
{
    // A form built in code places its controls before it takes its final size.
    TBevel* control = nullptr;
    {
        TComponentLoading loading(&host);
        control = new TBevel(&host);
        control->SetParent(&host);
        control->SetBounds(250, 150, 40, 40);
        control->SetAnchors({akRight, akBottom});
        host.SetBounds(0, 0, 300, 200);
        loading.Finish();
    }
    host.SetBounds(0, 0, 350, 220);
    EXPECT_EQ(Bounds(control), (RECT{300, 170, 340, 210}));
}

TEST(ControlTest, TextOfANonWindowedControlGoesThroughItsMessages)
{
    TBevel control(nullptr);
    int changes = 0;
    const TWndMethod saved = control.WindowProc;
    control.WindowProc = [&](TMessage& m) {
        changes += m.Msg == CM_TEXTCHANGED;
        saved(m);
    };
    control.SetText(L"caption");
    control.SetText(L"caption");  // no change, no message
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(control.Text(), L"caption");
    EXPECT_EQ(control.GetTextLen(), 7);
    wchar_t small[4] = {};
    EXPECT_EQ(control.GetTextBuf(small, 4), 3);  // cut to the buffer, terminated
    EXPECT_STREQ(small, L"cap");
    control.WindowProc = saved;
}

TEST(ControlTest, AParentCannotBeItsOwnChild)
{
    TPanel outer(nullptr);
    auto* inner = new TPanel(&outer);
    inner->SetParent(&outer);
    EXPECT_THROW(outer.SetParent(inner), EInvalidOperation);
    EXPECT_THROW(outer.SetParent(&outer), EInvalidOperation);
    EXPECT_EQ(outer.Parent(), nullptr);
}

// Roll-up panels save, zero and restore their constraints: every limit, its zero and its interplay
// with the others must hold, for windowed and non-windowed controls alike.
TEST(ConstraintsTest, EveryNewSizeKeepsWithinTheLimits)
{
    testing_support::TTestWindow window;
    THost host(window);
    auto* bevel = new TBevel(&host);
    bevel->SetParent(&host);
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    panel->HandleNeeded();
    for (TControl* control : {static_cast<TControl*>(bevel), static_cast<TControl*>(panel)}) {
        SCOPED_TRACE(control->ClassName());
        control->SetBounds(10, 10, 100, 80);
        TSizeConstraints* limits = control->Constraints();
        int changes = 0;
        const TNotifyEvent outer = limits->OnChange;
        limits->OnChange = [&](TObject* sender) {
            ++changes;
            outer(sender);  // the control's own handler still applies the limits
        };
        limits->SetMaxWidth(60);
        EXPECT_EQ(control->Width(), 60) << "a new limit applies at once";
        limits->SetMinHeight(90);
        EXPECT_EQ(control->Height(), 90);
        control->SetBounds(5, 5, 20, 20);
        EXPECT_EQ(control->BoundsRect(), (RECT{5, 5, 25, 95})) << "only the height has a minimum";
        control->SetBounds(5, 5, 200, 200);
        EXPECT_EQ(control->BoundsRect(), (RECT{5, 5, 65, 205})) << "only the width has a maximum";
        limits->SetMinWidth(70);
        EXPECT_EQ(limits->MaxWidth(), 70) << "a minimum above the maximum lifts it";
        EXPECT_EQ(control->Width(), 70);
        limits->SetMaxHeight(50);
        EXPECT_EQ(limits->MinHeight(), 50) << "a maximum below the minimum lowers it";
        EXPECT_EQ(control->Height(), 50);
        limits->SetMaxWidth(0);
        limits->SetMaxHeight(-5);
        EXPECT_EQ(limits->MaxHeight(), 0);
        control->SetBounds(5, 5, 300, 200);
        EXPECT_EQ(control->BoundsRect(), (RECT{5, 5, 305, 205})) << "0 is no limit";
        const int before = changes;
        limits->SetMinWidth(70);
        EXPECT_EQ(changes, before) << "no change, no notice";
        limits->OnChange = outer;
    }
}

TEST(ConstraintsTest, SetThroughTheRegistryTheyAreCopiedNotShared)
{
    TPanel source(nullptr);
    source.Constraints()->SetMinWidth(30);
    source.Constraints()->SetMaxHeight(40);
    TPanel target(nullptr);
    target.SetBounds(0, 0, 10, 100);
    TSizeConstraints* own = target.Constraints();
    SetObjectProp(&target, L"Constraints", source.Constraints());
    EXPECT_EQ(target.Constraints(), own);
    EXPECT_EQ(own->MinWidth(), 30);
    EXPECT_EQ(own->MaxHeight(), 40);
    EXPECT_EQ(target.Width(), 30);
    EXPECT_EQ(target.Height(), 40);
}

TEST(ConstraintsTest, TheWindowManagerIsToldTheLimitsOfAWindow)
{
    testing_support::TTestWindow window;
    THost host(window);
    host.HandleNeeded();
    MINMAXINFO info{};
    ::SendMessageW(host.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const MINMAXINFO free = info;
    host.Constraints()->SetMinWidth(120);
    host.Constraints()->SetMaxHeight(300);
    info = MINMAXINFO{};
    ::SendMessageW(host.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 120);
    EXPECT_EQ(info.ptMaxTrackSize.y, 300);
    EXPECT_EQ(info.ptMinTrackSize.y, free.ptMinTrackSize.y) << "what has no limit stays the system's";
    EXPECT_EQ(info.ptMaxTrackSize.x, free.ptMaxTrackSize.x);
}

}  // namespace
