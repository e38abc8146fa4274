// The scroll bar: the setters' clamping and which of them raise OnChange, the plain layout, the
// mouse on buttons, track and thumb with the repeat timer driven by WM_TIMER, the keys, and the looks.
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skin_controls_test;

namespace {

class SkinScrollBar : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(300, 240);
    std::vector<std::string> events;

    TskSkinScrollBar* Add(TScrollBarKind kind = sbHorizontal, int width = 200, int height = 19)
    {
        auto* bar = new TskSkinScrollBar(form.get());
        bar->SetKind(kind);
        bar->SetSkinDataName(L"");
        bar->SetParent(form.get());
        bar->SetBounds(10, 10, width, height);
        return bar;
    }
    // Every event of the bar is written to events, with the position it saw.
    void Record(TskSkinScrollBar* bar)
    {
        auto note = [this, bar](const char* what) {
            return [this, bar, what](TObject*) { events.push_back(what + std::to_string(bar->Position())); };
        };
        bar->OnChange = note("change ");
        bar->OnLastChange = note("last ");
        bar->OnPageUp = note("pageup ");
        bar->OnPageDown = note("pagedown ");
    }
    static void Press(TskSkinScrollBar* bar, int x, int y, UINT msg = WM_LBUTTONDOWN)
    {
        bar->Perform(WM_MOUSEMOVE, 0, At(x, y));
        bar->Perform(msg, msg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, At(x, y));
    }
    static void Tick(TskSkinScrollBar* bar) { bar->Perform(WM_TIMER, TskSkinScrollBar::kRepeatTimer, 0); }
};

TEST_F(SkinScrollBar, SettersClampAndOnlyThePositionSetterRaisesOnChange)
{
    auto* bar = Add();
    Record(bar);
    struct {
        int min, max, position, page, want;
        const char* what;
    } ranges[] = {{0, 100, 50, 0, 50, "inside"},
                  {0, 100, 150, 0, 100, "above Max"},
                  {10, 100, 5, 0, 10, "below Min"},
                  {0, 100, 95, 10, 91, "the page lowers the upper bound"},
                  {0, 10, 5, 20, 0, "a page larger than the range keeps Position at Min"},
                  {5, 5, 7, 0, 5, "empty range"}};
    for (const auto& c : ranges) {
        bar->SetRange(c.min, c.max, c.position, c.page);
        EXPECT_EQ(bar->Position(), c.want) << c.what;
    }
    EXPECT_TRUE(events.empty()) << "SetRange mirrors, it never reports";

    bar->SetRange(0, 100, 40, 0);
    bar->SetPosition(40);
    EXPECT_TRUE(events.empty()) << "an unchanged position";
    bar->SetPosition(140);
    bar->SetMax(50);
    bar->SetMin(60);
    bar->SetPageSize(200);  // does not fit the range: not stored
    EXPECT_EQ(bar->PageSize(), 0);
    EXPECT_EQ((std::vector<std::string>{"change 100"}), events);
    EXPECT_EQ(bar->Position(), 60) << "Min pulls the position up without an event";
}

TEST_F(SkinScrollBar, PlainLayoutLeavesTheCornerSquareAndPlacesTheThumb)
{
    auto* bar = Add();
    bar->SetRange(0, 100, 0, 0);
    bar->CalcRects();
    EXPECT_EQ(RectText(bar->PartRect(TskSkinScrollBar::kDownButton)), "1,1,17,18");
    EXPECT_EQ(RectText(bar->PartRect(TskSkinScrollBar::kUpButton)), "183,1,199,18");
    EXPECT_EQ(RectText(bar->TrackArea()), "17,1,183,18");
    EXPECT_EQ(RectText(bar->PartRect(TskSkinScrollBar::kThumb)), "17,1,33,18");
    bar->SetPosition(100);
    bar->CalcRects();
    EXPECT_EQ(RectText(bar->PartRect(TskSkinScrollBar::kThumb)), "167,1,183,18");

    bar->SetBothMarkerWidth(19);
    bar->SetBothMarkerWidth(-4);  // ignored
    bar->SetBoth(true);
    bar->CalcRects();
    EXPECT_EQ(RectText(bar->PartRect(TskSkinScrollBar::kUpButton)), "164,1,180,18");
    auto picture = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 190, 9), ColorToRGB(clBtnFace))) << "the corner square stays plain";

    // A page as large as the range: the thumb fills the track; horizontal puts it at the end.
    auto* vertical = Add(sbVertical, 19, 200);
    vertical->SetRange(0, 9, 0, 10);
    vertical->CalcRects();
    EXPECT_EQ(RectText(vertical->PartRect(TskSkinScrollBar::kThumb)), "1,17,18,183");
    bar->SetRange(0, 9, 0, 10);
    bar->CalcRects();
    EXPECT_EQ(bar->ThumbOffset(), 1) << "an odd thumb of 147 ends at the track's end";
    EXPECT_EQ(RectText(bar->PartRect(TskSkinScrollBar::kThumb)), "18,1,164,18");
}

TEST_F(SkinScrollBar, HeldArrowStepsAtThePressThenRepeatsAfterTheWait)
{
    for (bool replaced : {false, true}) {
        auto* bar = Add();
        bar->SetRange(0, 100, 50, 0);
        int clicks = 0;
        if (replaced)
            bar->OnUpButtonClick = [&](TObject*) { ++clicks; };
        Press(bar, 190, 9);  // the up button
        EXPECT_EQ(bar->TimerMode(), 2);
        EXPECT_EQ(bar->RepeatPeriod(), 500u);
        Tick(bar);  // the wait ends: no step, the fast period
        EXPECT_EQ(bar->RepeatPeriod(), 50u);
        Tick(bar);
        Tick(bar);
        EXPECT_EQ(bar->Position(), replaced ? 50 : 53);
        EXPECT_EQ(clicks, replaced ? 3 : 0);
        bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(100, 9));  // off the button: paused, mode kept
        EXPECT_EQ(bar->RepeatPeriod(), 0u);
        EXPECT_EQ(bar->TimerMode(), 2);
        bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(190, 9));
        EXPECT_EQ(bar->RepeatPeriod(), 50u);
        bar->Perform(WM_LBUTTONUP, 0, At(190, 9));
        EXPECT_EQ(bar->TimerMode(), 0);
        EXPECT_EQ(bar->RepeatPeriod(), 0u);
        EXPECT_FALSE(bar->PartDown(TskSkinScrollBar::kUpButton));
        EXPECT_TRUE(bar->PartMouseIn(TskSkinScrollBar::kUpButton));
        delete bar;
    }
    auto* bar = Add();
    bar->SetRange(0, 100, 50, 0);
    Press(bar, 5, 9);  // the down button
    EXPECT_EQ(bar->Position(), 49);
    EXPECT_EQ(bar->TimerMode(), 1);
}

TEST_F(SkinScrollBar, PageClickStepsBeforeItsEventAndRepeatsUntilTheThumbReachesThePointer)
{
    auto* bar = Add();
    bar->SetRange(0, 100, 0, 0);
    bar->SetLargeChange(10);
    Record(bar);
    Press(bar, 150, 9);  // after the thumb
    EXPECT_EQ((std::vector<std::string>{"change 10", "pagedown 10"}), events);
    EXPECT_EQ(bar->TimerMode(), 4);
    Tick(bar);  // the wait
    for (int i = 0; i < 20 && bar->TimerMode() == 4; ++i)
        Tick(bar);
    EXPECT_EQ(bar->TimerMode(), 0) << "stopped under the pointer";
    const TRect thumb = bar->PartRect(TskSkinScrollBar::kThumb);
    EXPECT_LE(thumb.Left, 151);
    EXPECT_GE(thumb.Right, 149);
    bar->Perform(WM_LBUTTONUP, 0, At(150, 9));

    events.clear();
    Press(bar, 20, 9);  // before the thumb
    EXPECT_EQ(bar->TimerMode(), 3);
    EXPECT_EQ(events.back().rfind("pageup", 0), 0u);
    // A right-button release still ends a page repetition.
    bar->Perform(WM_RBUTTONUP, 0, At(20, 9));
    EXPECT_EQ(bar->TimerMode(), 0);
}

TEST_F(SkinScrollBar, DraggingTheThumbMovesThePositionAndReleaseRaisesOnLastChange)
{
    auto* bar = Add();
    bar->SetRange(0, 150, 0, 0);  // track 25..175: one pixel per position
    Record(bar);
    Press(bar, 25, 9);
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(65, 9));
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(400, 9));  // far beyond the end: Max
    bar->Perform(WM_LBUTTONUP, 0, At(400, 9));
    EXPECT_EQ((std::vector<std::string>{"change 40", "change 150", "last 150"}), events);

    events.clear();
    Press(bar, 170, 9);  // the thumb, not moved
    bar->Perform(WM_LBUTTONUP, 0, At(170, 9));
    Press(bar, 5, 9);  // a button click: no OnLastChange
    bar->Perform(WM_LBUTTONUP, 0, At(5, 9));
    EXPECT_EQ((std::vector<std::string>{"last 150", "change 149"}), events);
}

// A box opened mid-press takes the mouse: the release never reaches the bar.
TEST_F(SkinScrollBar, LosingTheMouseEndsTheDragAndTheRepeat)
{
    auto* bar = Add();
    bar->SetRange(0, 150, 0, 0);
    Record(bar);
    const auto loseTheMouse = [&] {
        ::SetCapture(form->Handle());
        ::ReleaseCapture();
    };
    Press(bar, 25, 9);  // the thumb
    ASSERT_EQ(::GetCapture(), bar->Handle());
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(65, 9));
    loseTheMouse();
    bar->Perform(WM_MOUSEMOVE, 0, At(100, 9));
    EXPECT_EQ((std::vector<std::string>{"change 40", "last 40"}), events);
    EXPECT_FALSE(bar->PartDown(TskSkinScrollBar::kThumb));

    Press(bar, 190, 9);  // the up button
    ASSERT_EQ(bar->TimerMode(), 2);
    loseTheMouse();
    EXPECT_EQ(bar->TimerMode(), 0) << "held arrow";
    EXPECT_EQ(bar->RepeatPeriod(), 0u);
    EXPECT_FALSE(bar->PartDown(TskSkinScrollBar::kUpButton));
}

TEST_F(SkinScrollBar, RightButtonOnlyReportsTheMouse)
{
    auto* bar = Add();
    bar->SetRange(0, 100, 50, 0);
    int downs = 0;
    bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    Press(bar, 190, 9, WM_RBUTTONDOWN);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(bar->TimerMode(), 0);
}

TEST_F(SkinScrollBar, ArrowKeysAndWheelOnlyWhenTheBarTakesTheFocus)
{
    auto* bar = Add();
    bar->SetRange(0, 100, 50, 0);
    bar->SetSmallChange(5);
    struct {
        WORD key;
        int want;
    } keys[] = {{VK_LEFT, 45}, {VK_UP, 40}, {VK_RIGHT, 45}, {VK_DOWN, 50}, {VK_HOME, 50}};
    WORD key = VK_RIGHT;
    EXPECT_EQ(bar->Perform(CM_WANTSPECIALKEY, VK_RIGHT), 0);
    bar->Perform(WM_KEYDOWN, key);
    EXPECT_EQ(bar->Position(), 50) << "not focusable: keys pass by";
    bar->SetCanFocused(true);
    EXPECT_TRUE(bar->TabStop());
    EXPECT_EQ(bar->Perform(CM_WANTSPECIALKEY, VK_RIGHT), 1);
    for (const auto& c : keys) {
        bar->Perform(WM_KEYDOWN, c.key);
        EXPECT_EQ(bar->Position(), c.want) << c.key;
    }
    bar->SetFocus();
    ASSERT_TRUE(bar->Focused());
    bar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(bar->Position(), 45) << "turned away from the user: towards Min";
    bar->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(bar->Position(), 50);
}

TEST_F(SkinScrollBar, PlainLookShowsStatesAndADisabledBarHasNoThumb)
{
    auto* bar = Add();
    bar->SetRange(0, 100, 0, 0);
    auto normal = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*normal, 17, 9), ColorToRGB(clBtnShadow))) << "thumb frame";
    EXPECT_TRUE(SameColor(PixelAt(*normal, 25, 9), ColorToRGB(clBtnFace)));
    EXPECT_TRUE(SameColor(PixelAt(*normal, 9, 9), ColorToRGB(clBlack))) << "arrow in the middle of the button";
    bar->Perform(WM_MOUSEMOVE, 0, At(25, 9));
    auto hot = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*hot, 25, 9), 0x00D2BDB6));
    EXPECT_TRUE(SameColor(PixelAt(*hot, 17, 9), clNavy));
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(25, 9));
    auto pressed = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*pressed, 25, 9), 0x00B59385));
    bar->Perform(WM_LBUTTONUP, 0, At(25, 9));
    bar->SetEnabled(false);
    auto disabled = Snapshot(bar);
    EXPECT_TRUE(SameColor(PixelAt(*disabled, 17, 9), ColorToRGB(clBtnFace))) << "no thumb";
    EXPECT_TRUE(SameColor(PixelAt(*disabled, 9, 9), ColorToRGB(clBlack))) << "the buttons stay";
    EXPECT_TRUE(MatchesGolden(*normal, L"scrollbar_plain.png"));
}

TEST_F(SkinScrollBar, KindAtRunTimeKeepsNameAndSize)
{
    auto* bar = Add();
    bar->SetSkinDataName(L"hscrollbar");
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->SkinDataName(), String(L"hscrollbar"));
    EXPECT_EQ(bar->Width(), 200);
    EXPECT_EQ(bar->DefaultHeight(), 19);
}

TEST_F(SkinScrollBar, BuiltInSkinsLayTheBarOutFromTheirEntries)
{
    for (const wchar_t* name : {L"Office2007", L"Default", L"Ember"}) {
        auto skin = LoadBuiltSkin(name);
        TPanel host(form.get());
        host.SetParent(form.get());
        host.SetBounds(0, 0, 240, 200);
        auto make = [&](TScrollBarKind kind, const wchar_t* entry, int left, int top, int width, int height) {
            auto* bar = new TskSkinScrollBar(form.get());
            bar->SetKind(kind);
            bar->SetSkinDataName(entry);
            bar->SetSkinData(skin.get());
            bar->SetParent(&host);
            bar->SetBounds(left, top, width, height);
            return bar;
        };
        auto* horizontal = make(sbHorizontal, L"hscrollbar", 4, 4, 200, 19);
        auto* vertical = make(sbVertical, L"vscrollbar", 210, 4, 19, 160);
        auto* both = make(sbHorizontal, L"hscrollbar", 4, 170, 230, 19);
        both->SetBoth(true);
        for (auto* bar : {horizontal, vertical, both})
            ASSERT_TRUE(bar->Skinned()) << bar->SkinDataName().size();
        EXPECT_EQ(both->SkinDataName(), String(L"bothhscrollbar"));
        EXPECT_EQ(horizontal->Height(), 17) << "the skin's height";
        EXPECT_EQ(RectText(horizontal->PartRect(TskSkinScrollBar::kUpButton)), "183,0,200,17") << "moved to the far end";
        EXPECT_EQ(RectText(horizontal->TrackArea()), "17,0,183,17");
        EXPECT_EQ(RectText(vertical->PartRect(TskSkinScrollBar::kUpButton)), "0,143,17,160");
        EXPECT_EQ(RectText(both->PartRect(TskSkinScrollBar::kUpButton)), "196,0,213,17") << "before the corner square";
        horizontal->SetRange(0, 99, 40, 20);  // a proportional thumb
        vertical->SetRange(0, 100, 100, 0);
        vertical->SetEnabled(false);
        both->SetPosition(30);
        both->Perform(WM_MOUSEMOVE, 0, At(both->PartRect(TskSkinScrollBar::kThumb).Left + 4, 8));
        horizontal->Perform(WM_MOUSEMOVE, 0, At(190, 8));
        auto picture = PrintWindowPicture(&host);
        EXPECT_TRUE(MatchesGolden(*picture, String(L"scrollbar_") + name + L".png"));
        both->SetBoth(false);
        EXPECT_EQ(both->SkinDataName(), String(L"hscrollbar"));
        delete horizontal;
        delete vertical;
        delete both;
    }
}

TEST_F(SkinScrollBar, PublishesItsProperties)
{
    auto* bar = Add();
    for (const wchar_t* name : {L"Kind", L"Min", L"Max", L"Position", L"PageSize", L"SmallChange", L"LargeChange",
                                L"Both", L"BothMarkerWidth", L"BothSkinDataName", L"CanFocused", L"OnChange",
                                L"OnLastChange", L"OnUpButtonClick", L"OnDownButtonClick", L"OnPageUp", L"OnPageDown",
                                L"TabStop", L"Align", L"OnKeyDown", L"OnMouseDown"})
        EXPECT_TRUE(IsPublishedProp(bar, name)) << String(name).size();
}

}  // namespace
