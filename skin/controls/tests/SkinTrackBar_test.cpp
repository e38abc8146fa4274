// The track bar: the thumb's placement, the setters and which of them raise OnChange, dragging and
// jumping with the mouse, the keys and the wheel, and the plain and skinned looks.
#include "skin/controls/SkinTrackBar.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skin_controls_test;

namespace {

class SkinTrackBar : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(300, 240);
    std::vector<std::string> events;

    TskSkinTrackBar* Add(int width = 100, int height = 20)
    {
        auto* bar = new TskSkinTrackBar(form.get());
        bar->SetParent(form.get());
        bar->SetBounds(10, 10, width, height);
        return bar;
    }
    // Every event of the bar is written to events, with the value it saw.
    void Record(TskSkinTrackBar* bar)
    {
        auto note = [this, bar](const char* what) {
            return [this, bar, what](TObject*) { events.push_back(what + std::to_string(bar->Value())); };
        };
        bar->OnChange = note("change ");
        bar->OnLastChange = note("last ");
        bar->OnStartDragButton = note("start ");
    }
};

TEST_F(SkinTrackBar, ThumbPlacementFollowsValueRangeAndOrientation)
{
    struct {
        int width, height;
        bool vertical;
        int min, max, value;
        const char* thumb;
        int trackStart, trackEnd, offset;
    } cases[] = {
        {100, 20, false, 0, 100, 50, "46,2,54,18", 6, 94, 44},   // the default bar
        {100, 20, false, 0, 100, 0, "2,2,10,18", 6, 94, 0},
        {100, 20, false, 0, 100, 100, "90,2,98,18", 6, 94, 88},
        {20, 100, true, 0, 100, 100, "2,2,18,10", 6, 94, 88},    // MaxValue at the top
        {20, 100, true, 0, 100, 0, "2,90,18,98", 6, 94, 0},
        {100, 20, false, 7, 7, 7, "2,2,10,18", 6, 94, 0},        // an empty range: the low end
        {100, 3, false, 0, 100, 50, "50,2,50,2", 2, 98, 48},    // too thin for a thumb: an empty one
    };
    for (const auto& c : cases) {
        auto* bar = Add(c.width, c.height);
        bar->SetVertical(c.vertical);
        bar->SetMinValue(-1000);
        bar->SetMaxValue(1000);
        bar->SetValue(c.value);
        bar->SetMinValue(c.min);
        bar->SetMaxValue(c.max);
        Snapshot(bar);  // the layout is made by the paint
        EXPECT_EQ(RectText(bar->ThumbRect()), c.thumb) << c.width << "x" << c.height << " value " << c.value;
        EXPECT_EQ(bar->TrackStart(), c.trackStart);
        EXPECT_EQ(bar->TrackEnd(), c.trackEnd);
        EXPECT_EQ(bar->ThumbOffset(), c.offset);
        delete bar;
    }
}

TEST_F(SkinTrackBar, OnlyTheValueSetterRaisesOnChangeAndOnlyOnARealChange)
{
    auto* bar = Add();
    Record(bar);
    bar->SetValue(250);
    bar->SetValue(100);
    bar->SetValue(-4);
    bar->SetValue(40);
    bar->SetMinValue(60);  // pulls the value up silently
    bar->SetMaxValue(55);  // and down again
    EXPECT_EQ((std::vector<std::string>{"change 100", "change 0", "change 40"}), events);
    EXPECT_EQ(bar->Value(), 55);
    EXPECT_EQ(bar->MinValue(), 60);
    Snapshot(bar);
    EXPECT_EQ(bar->ThumbOffset(), 0) << "an inverted range shows the low end";
}

TEST_F(SkinTrackBar, DraggingTheThumbFromItsEdgePixelMovesTheValue)
{
    auto* bar = Add(100, 20);
    bar->SetValue(0);  // thumb 2..10, track 6..94: 88 pixels for 100 values
    Record(bar);
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 18));  // the right and bottom edge pixel
    EXPECT_TRUE(bar->Dragging());
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(54, 10));    // 44 pixels on: the middle
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(500, 10));   // beyond the end: MaxValue
    bar->Perform(WM_LBUTTONUP, 0, At(500, 10));
    EXPECT_FALSE(bar->Dragging());
    EXPECT_EQ((std::vector<std::string>{"start 0", "change 50", "change 100", "last 100"}), events);

    events.clear();
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(40, 10));  // beside the thumb: no drag, no jump
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(20, 10));
    bar->Perform(WM_LBUTTONUP, 0, At(20, 10));
    EXPECT_TRUE(events.empty());

    bar->Perform(WM_RBUTTONDOWN, MK_RBUTTON, At(94, 10));  // the right button drags too
    bar->Perform(WM_MOUSEMOVE, MK_RBUTTON, At(50, 10));
    bar->Perform(WM_RBUTTONUP, 0, At(50, 10));
    EXPECT_EQ((std::vector<std::string>{"start 100", "change 50", "last 50"}), events);
}

TEST_F(SkinTrackBar, LosingTheMouseMidDragEndsTheDrag)
{
    auto* bar = Add(100, 20);
    bar->SetValue(0);
    Record(bar);
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(6, 10));
    ASSERT_EQ(::GetCapture(), bar->Handle());
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(50, 10));
    ::SetCapture(form->Handle());  // as a box opened mid-drag takes the mouse
    ::ReleaseCapture();
    EXPECT_FALSE(bar->Dragging());
    bar->Perform(WM_MOUSEMOVE, 0, At(90, 10));
    EXPECT_EQ((std::vector<std::string>{"start 0", "change 50", "last 50"}), events);
}

TEST_F(SkinTrackBar, DraggingAVerticalBarUpwardsIncreasesTheValue)
{
    auto* bar = Add(20, 100);
    bar->SetVertical(true);
    bar->SetValue(0);  // thumb 90..98 at the bottom
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 94));
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(10, 50));
    bar->Perform(WM_LBUTTONUP, 0, At(10, 50));
    EXPECT_EQ(bar->Value(), 50);
}

TEST_F(SkinTrackBar, JumpWhenClickMovesTheThumbAtTheReleaseWithoutOnLastChange)
{
    for (bool vertical : {false, true}) {
        auto* bar = vertical ? Add(20, 100) : Add(100, 20);
        bar->SetVertical(vertical);
        bar->SetJumpWhenClick(true);
        bar->SetValue(0);
        Record(bar);
        events.clear();
        const LPARAM quarter = vertical ? At(10, 94 - 22) : At(6 + 22, 10);  // a quarter along the track
        bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, quarter);
        EXPECT_EQ(bar->Value(), 0) << "not at the press";
        bar->Perform(WM_LBUTTONUP, 0, quarter);
        EXPECT_EQ((std::vector<std::string>{"change 25"}), events) << vertical;
        delete bar;
    }
}

TEST_F(SkinTrackBar, WithoutMouseSupportTheMouseOnlyReports)
{
    auto* bar = Add();
    bar->SetMouseSupport(false);
    bar->SetJumpWhenClick(true);
    Record(bar);
    int downs = 0;
    bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 10));
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(90, 10));
    bar->Perform(WM_LBUTTONUP, 0, At(90, 10));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bar->Value(), 50);
}

TEST_F(SkinTrackBar, ArrowKeysAndWheelOnlyWhenTheBarTakesTheFocus)
{
    auto* bar = Add();
    Record(bar);
    EXPECT_EQ(bar->Perform(CM_WANTSPECIALKEY, VK_RIGHT), 0);
    bar->Perform(WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(events.empty()) << "not focusable: keys pass by";
    bar->SetCanFocused(true);
    EXPECT_TRUE(bar->TabStop());
    EXPECT_EQ(bar->Perform(CM_WANTSPECIALKEY, VK_DOWN), 1);
    bar->SetValue(99);
    events.clear();
    for (WORD key : {VK_LEFT, VK_DOWN, VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_HOME})
        bar->Perform(WM_KEYDOWN, key);
    EXPECT_EQ((std::vector<std::string>{"change 98", "last 98", "change 97", "last 97", "change 98", "last 98",
                                        "change 99", "last 99", "change 100", "last 100", "last 100"}),
              events)
        << "at MaxValue a key still ends a change";

    events.clear();
    bar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_TRUE(events.empty()) << "the wheel needs the focus shown";
    bar->SetFocus();
    ASSERT_TRUE(bar->Focused());
    bar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);  // away from the user: left
    bar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    bar->SetVertical(true);
    bar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);  // towards: down
    EXPECT_EQ((std::vector<std::string>{"change 99", "last 99", "change 100", "last 100", "change 99", "last 99"}),
              events);
}

TEST_F(SkinTrackBar, PlainLookShowsGrooveAndTheThumbsStates)
{
    auto* bar = Add(100, 20);
    bar->SetCanFocused(true);
    auto normal = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*normal, 0, 10), ColorToRGB(clBtnShadow))) << "the bar's frame";
    EXPECT_TRUE(SameColor(PixelAt(*normal, 20, 9), ColorToRGB(clBtnShadow))) << "the groove's top";
    EXPECT_TRUE(SameColor(PixelAt(*normal, 20, 10), ColorToRGB(clBtnHighlight))) << "the groove's bottom";
    EXPECT_TRUE(SameColor(PixelAt(*normal, 46, 10), ColorToRGB(clBtnShadow))) << "the thumb's frame";
    EXPECT_TRUE(SameColor(PixelAt(*normal, 50, 6), ColorToRGB(clBtnFace)));
    bar->SetFocus();
    auto focused = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*focused, 46, 10), clNavy));
    EXPECT_TRUE(SameColor(PixelAt(*focused, 50, 6), 0x00D2BDB6));
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 10));
    auto dragged = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*dragged, 50, 6), 0x00B59385));
    bar->Perform(WM_LBUTTONUP, 0, At(50, 10));
    EXPECT_TRUE(MatchesGolden(*normal, L"trackbar_plain.png"));
}

TEST_F(SkinTrackBar, BuiltInSkinsFillTheSpanUpToTheThumb)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        TPanel host(form.get());
        host.SetParent(form.get());
        host.SetBounds(0, 0, 240, 200);
        auto make = [&](const wchar_t* entry, int left, int top, int width, int height) {
            auto* bar = new TskSkinTrackBar(form.get());
            bar->SetSkinDataName(entry);
            bar->SetSkinData(skin.get());
            bar->SetParent(&host);
            bar->SetBounds(left, top, width, height);
            return bar;
        };
        auto* horizontal = make(L"htrackbar", 4, 4, 200, 22);
        auto* vertical = make(L"trackbar", 210, 4, 22, 160);
        auto* dragged = make(L"htrackbar", 4, 40, 150, 22);
        for (auto* bar : {horizontal, vertical, dragged})
            ASSERT_TRUE(bar->Skinned()) << bar->SkinDataName().size();
        EXPECT_TRUE(vertical->Vertical()) << "the entry decides the orientation";
        EXPECT_EQ(RectText(horizontal->FittedTrackArea()), "4,0,196,22") << "the track grows with the width";
        EXPECT_EQ(RectText(vertical->FittedTrackArea()), "0,4,22,156");

        horizontal->SetValue(0);
        auto empty = PrintWindowPicture(horizontal);
        horizontal->SetValue(50);
        auto half = PrintWindowPicture(horizontal);
        EXPECT_EQ(RectWidth(horizontal->ThumbRect()), 10) << "the thumb picture's size";
        const int y = 11;
        EXPECT_FALSE(SameColor(PixelAt(*empty, 50, y), PixelAt(*half, 50, y), 8)) << "filled left of the thumb";
        EXPECT_TRUE(SameColor(PixelAt(*empty, 150, y), PixelAt(*half, 150, y), 8)) << "empty right of it";

        vertical->SetValue(25);
        dragged->SetValue(75);
        Snapshot(dragged);
        const TRect thumb = dragged->ThumbRect();
        dragged->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(thumb.Left + 2, 11));
        auto picture = PrintWindowPicture(&host);
        EXPECT_TRUE(MatchesGolden(*picture, String(L"trackbar_") + name + L".png"));
        dragged->Perform(WM_LBUTTONUP, 0, At(thumb.Left + 2, 11));
        delete horizontal;
        delete vertical;
        delete dragged;
    }
}

// The click's distance from the MinValue end is measured from the track's own end, also for a skin
// whose track keeps more room below than above.
TEST_F(SkinTrackBar, JumpOnAVerticalSkinnedTrackWithUnevenEnds)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* entry = dynamic_cast<TskDataSkinTrackBarControl*>(SkinEntryAt(skin.get(), skin->GetControlIndex(L"trackbar")));
    ASSERT_NE(entry, nullptr);
    entry->trackarea = {0, 4, 22, 80};  // 4 pixels above, 20 below
    auto* bar = Add(22, 100);
    bar->SetSkinDataName(L"trackbar");
    bar->SetSkinData(skin.get());
    ASSERT_TRUE(bar->Vertical());
    bar->SetJumpWhenClick(true);
    bar->SetValue(0);
    Snapshot(bar);
    ASSERT_EQ(bar->TrackStart(), 9);  // the thumb is 10 high
    ASSERT_EQ(bar->TrackEnd(), 75);
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(11, 42));  // halfway along the track
    bar->Perform(WM_LBUTTONUP, 0, At(11, 42));
    EXPECT_EQ(bar->Value(), 50);
}

TEST_F(SkinTrackBar, PublishesItsProperties)
{
    auto* bar = Add();
    EXPECT_EQ(bar->SkinDataName(), String(L"htrackbar"));
    EXPECT_FALSE(bar->TabStop());
    for (const wchar_t* name : {L"MinValue", L"MaxValue", L"Value", L"Vertical", L"MouseSupport", L"JumpWhenClick",
                                L"CanFocused", L"TabStop", L"TabOrder", L"Align", L"Enabled", L"PopupMenu",
                                L"ShowHint", L"OnChange", L"OnLastChange", L"OnStartDragButton", L"OnMouseDown",
                                L"OnKeyDown", L"OnResize", L"SkinDataName"})
        EXPECT_TRUE(IsPublishedProp(bar, name)) << String(name).size();
}

}  // namespace
