// The skinned page control's behaviour under the system tab control: published properties, tab
// changes by mouse and keys with their events and veto, close buttons (room, hover, press, close,
// veto, free) on every side, centred tabs, the tab scroller, the content hook, and clean-up.
#include "skin/controls/tests/SkinPageControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "testing/Windows.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

using namespace page_control_test;

namespace {

// A scroller that records what the page control asks of it.
class TFakeScroller : public IskTabScroller {
public:
    explicit TFakeScroller(const TskTabScrollerSetup& setup) : m_setup(setup), m_position(setup.Position)
    {
        m_control = std::make_unique<TPanel>(nullptr);
        m_control->SetParent(setup.PageControl);
        m_control->SetBounds(0, 0, setup.Width, setup.Height);
        ++Made;
    }
    ~TFakeScroller() override { ++Freed; }
    TControl* Control() override { return m_control.get(); }
    int Position() const override { return m_position; }
    void SetPosition(int position) override { m_position = position; }
    void SetMax(int max) override { Max = max; }
    // The user's click on an arrow.
    void Click(int position)
    {
        m_position = position;
        m_setup.OnChange();
    }

    static inline int Made = 0;
    static inline int Freed = 0;
    static inline TFakeScroller* Last = nullptr;
    int Max = 0;
    TskTabScrollerSetup m_setup;

private:
    int m_position = 0;
    std::unique_ptr<TPanel> m_control;
};

TEST_F(SkinPageControl, PublishedPropertiesAndDefaults)
{
    auto* control = Add(0);
    for (const wchar_t* name :
         {L"Images", L"TabExtededDraw", L"TabMargin", L"TabSpacing", L"TabLayout", L"TextInHorizontal", L"TabsInCenter",
          L"FreeOnClose", L"ShowCloseButtons", L"TabsBGTransparent", L"DefaultFont", L"UseSkinFont",
          L"DefaultItemHeight", L"SkinData", L"SkinDataName", L"OnClose", L"OnAfterClose", L"OnDrawSkinTab",
          L"ActivePage", L"TabPosition", L"MultiLine", L"TabWidth", L"OnChange", L"OnChanging"})
        EXPECT_TRUE(IsPublishedProp(control, name)) << String(name).size();
    TskSkinTabSheet sheet(nullptr);
    EXPECT_TRUE(IsPublishedProp(&sheet, L"WallPaper"));
    EXPECT_TRUE(IsPublishedProp(&sheet, L"TabVisible"));
    EXPECT_EQ(control->TabMargin(), -1);
    EXPECT_EQ(control->TabSpacing(), 1);
    EXPECT_EQ(control->DefaultItemHeight(), 20);
    EXPECT_EQ(control->SkinDataName(), L"tab");
    EXPECT_TRUE(control->UseSkinFont());
    EXPECT_EQ(control->Font()->Name(), L"Arial");
    EXPECT_EQ(control->Font()->Height(), 14);
    EXPECT_EQ(control->GetCloseButtonSize(), 14);
    TCustomImageList images(nullptr);
    SetObjectProp(control, L"Images", &images);
    EXPECT_EQ(control->Images(), &images) << "the published Images is the user's list, not the tabs' sizing list";
    EXPECT_EQ(GetObjectProp(control, L"Images"), &images);
    control->SetImages(nullptr);
    control->SetTabMargin(-2);
    EXPECT_EQ(control->TabMargin(), -1) << "a margin below -1 is refused";
    EXPECT_EQ(control->Perform(WM_SKIN_PAINT_TO_DC, 0, 0), 12851);
    EXPECT_EQ(Sheet(Add(1), 0)->Perform(WM_SKIN_PAINT_TO_DC, 0, 0), 12851);
}

TEST_F(SkinPageControl, ClickChangesTheTabUnlessVetoed)
{
    auto* control = Add(3);
    Record(control);
    Click(control, Centre(Tab(control, 2)));
    EXPECT_EQ(control->ActivePageIndex(), 2);
    EXPECT_TRUE(control->Pages(2)->Visible());
    EXPECT_FALSE(control->Pages(0)->Visible());
    EXPECT_EQ(events, (std::vector<String>{L"changing", L"change"}));

    events.clear();
    control->OnChanging = [this](TObject*, bool& allow) {
        events.push_back(L"changing");
        allow = false;
    };
    Click(control, Centre(Tab(control, 0)));
    EXPECT_EQ(control->ActivePageIndex(), 2) << "vetoed";
    EXPECT_EQ(control->TabIndex(), 2);
    EXPECT_EQ(events, (std::vector<String>{L"changing"}));
}

TEST_F(SkinPageControl, CtrlTabTurnsThePages)
{
    auto* control = Add(3);
    control->Pages(1)->SetTabVisible(false);
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_EQ(control->Perform(CM_DIALOGKEY, VK_TAB, 0), 1);
    EXPECT_EQ(control->ActivePageIndex(), 2) << "a page without a tab is skipped";
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    control->Perform(CM_DIALOGKEY, VK_TAB, 0);
    EXPECT_EQ(control->ActivePageIndex(), 0) << "Ctrl+Shift+Tab goes back";
    BYTE none[256] = {};
    ::SetKeyboardState(none);
    control->SetFocus();
    control->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(control->ActivePageIndex(), 2) << "the arrow keys of the focused tabs";
}

TEST_F(SkinPageControl, CloseButtonsReserveRoomAndGiveItBack)
{
    for (TskSkinData* skin : {static_cast<TskSkinData*>(nullptr), LoadBuiltSkin(L"Office2007").release()}) {
        std::unique_ptr<TskSkinData> owned(skin);
        auto* control = Add(2, skin);
        const int before = Tab(control, 0).right - Tab(control, 0).left;
        control->SetShowCloseButtons(true);
        const int with = Tab(control, 0).right - Tab(control, 0).left;
        EXPECT_EQ(with - before, control->GetCloseButtonSize()) << (skin ? "skinned" : "plain");
        control->SetShowCloseButtons(false);
        EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left, before);
        // The room follows the tabs to their side: along the height of left tabs, and back.
        control->SetTabPosition(tpLeft);
        const int tall = Tab(control, 0).bottom - Tab(control, 0).top;
        control->SetShowCloseButtons(true);
        EXPECT_EQ(Tab(control, 0).bottom - Tab(control, 0).top - tall, control->GetCloseButtonSize());
        control->SetTabPosition(tpTop);
        EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left, with);
        control->SetShowCloseButtons(false);
        EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left, before);
        delete control;
    }
}

TEST_F(SkinPageControl, CloseButtonHoverPressAndClose)
{
    auto* control = Add(3);
    control->SetShowCloseButtons(true);
    Record(control);
    const POINT button = CloseButtonCentre(control, 0);
    control->Perform(WM_MOUSEMOVE, 0, At(button));
    EXPECT_TRUE(Sheet(control, 0)->CloseButtonMouseIn);
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, button.x, button.y), clWhite)) << "the hot glyph is white";

    // Pressed inside, released outside: nothing closes.
    control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
    EXPECT_TRUE(Sheet(control, 0)->CloseButtonMouseDown);
    control->Perform(WM_LBUTTONUP, 0, At(Centre(Tab(control, 1))));
    EXPECT_FALSE(Sheet(control, 0)->CloseButtonMouseDown);
    EXPECT_TRUE(events.empty());

    // Pressed on the tab, released on the button: nothing closes either.
    control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(Centre(Tab(control, 0))));
    control->Perform(WM_LBUTTONUP, 0, At(button));
    EXPECT_TRUE(events.empty());

    Click(control, button);
    EXPECT_EQ(events, (std::vector<String>{L"close Page 1", L"after"}));
    EXPECT_FALSE(control->Pages(0)->TabVisible());
    EXPECT_EQ(control->PageCount(), 3) << "kept without FreeOnClose";
    EXPECT_EQ(control->ActivePageIndex(), 1) << "the next page with a tab shows";
    EXPECT_TRUE(control->Pages(1)->Visible());
    EXPECT_FALSE(control->Pages(0)->Visible());
}

TEST_F(SkinPageControl, CloseIsVetoedOrFreesThePage)
{
    auto* control = Add(3);
    control->SetShowCloseButtons(true);
    Record(control, false);
    Click(control, CloseButtonCentre(control, 0));
    EXPECT_EQ(events, (std::vector<String>{L"close Page 1"}));
    EXPECT_TRUE(control->Pages(0)->TabVisible()) << "refused";

    events.clear();
    Record(control, true);
    control->SetFreeOnClose(true);
    TTabSheet* doomed = control->Pages(0);
    const int components = form->ComponentCount();
    Click(control, CloseButtonCentre(control, 0));
    EXPECT_EQ(events, (std::vector<String>{L"close Page 1", L"after"}));
    EXPECT_EQ(control->PageCount(), 2);
    EXPECT_EQ(form->ComponentCount(), components - 1) << "freed";
    EXPECT_NE(control->Pages(0), doomed);
}

TEST_F(SkinPageControl, CloseButtonOfAnotherTabSelectsAndClosesIt)
{
    auto* control = Add(3);
    control->SetShowCloseButtons(true);
    Record(control);
    Click(control, CloseButtonCentre(control, 2));
    EXPECT_EQ(events, (std::vector<String>{L"changing", L"change", L"close Page 3", L"after"}));
    EXPECT_FALSE(control->Pages(2)->TabVisible());

    events.clear();
    control->OnChanging = [this](TObject*, bool& allow) { allow = false; };
    Click(control, CloseButtonCentre(control, 1));
    EXPECT_TRUE(control->Pages(1)->TabVisible()) << "a vetoed change closes neither that page nor the active one";
    EXPECT_TRUE(control->Pages(0)->TabVisible());
}

TEST_F(SkinPageControl, CloseButtonsOnSideTabsAreHitWhereTheyShow)
{
    for (const bool horizontalText : {false, true}) {
        for (const TTabPosition position : {tpLeft, tpRight}) {
            auto* control = Add(3, nullptr, 360, 320);  // tall enough for one column of tabs
            control->SetTabPosition(position);
            control->SetTextInHorizontal(horizontalText);
            control->SetShowCloseButtons(true);
            control->ApplySkin();
            Record(control);
            const RECT tab = Tab(control, 1);
            const POINT button = CloseButtonCentre(control, 1);
            EXPECT_TRUE(::PtInRect(&tab, button));
            auto picture = Snapshot(control);
            // The glyph is black at rest: the close button's centre shows it.
            EXPECT_TRUE(SameColor(PixelAt(*picture, button.x, button.y), clBlack))
                << "position " << position << " horizontal " << horizontalText;
            Click(control, button);
            EXPECT_FALSE(control->Pages(1)->TabVisible()) << "position " << position << " horizontal " << horizontalText;
            delete control;
        }
    }
}

TEST_F(SkinPageControl, CentredTabs)
{
    auto* control = Add(3, nullptr, 400, 200);
    control->SetTabsInCenter(true);
    EXPECT_FALSE(control->TabsInCenter()) << "needs a fixed tab width";
    const RECT uncentred = Tab(control, 0);
    control->SetTabWidth(80);
    const RECT fixed = Tab(control, 0);
    control->SetTabsInCenter(true);
    ASSERT_TRUE(control->TabsInCenter());
    EXPECT_TRUE(control->TabsBGTransparent());
    EXPECT_EQ(control->GetCenterOffset(), 80);
    EXPECT_EQ(Tab(control, 0).left, fixed.left + 80);
    EXPECT_NE(uncentred.right, fixed.right);
    Record(control);
    Click(control, Centre(Tab(control, 2)));
    EXPECT_EQ(control->ActivePageIndex(), 2) << "a click on a centred tab reaches it";
    control->Perform(WM_MOUSEMOVE, 0, At(Centre(Tab(control, 1))));
    EXPECT_EQ(control->HotTab(), 1);
}

TEST_F(SkinPageControl, ScrollerFollowsTheCutTabs)
{
    SetTabScrollerMaker([](const TskTabScrollerSetup& setup) {
        auto scroller = std::make_unique<TFakeScroller>(setup);
        TFakeScroller::Last = scroller.get();
        return scroller;
    });
    TFakeScroller::Made = TFakeScroller::Freed = 0;
    auto* control = Add(10, nullptr, 200, 150);
    control->SetBounds(10, 10, 201, 150);
    ASSERT_EQ(TFakeScroller::Made - TFakeScroller::Freed, 1) << "one scroller at a time";
    TFakeScroller* scroller = TFakeScroller::Last;
    ASSERT_EQ(control->Scroller(), scroller);
    EXPECT_EQ(scroller->m_setup.Width, 40);
    EXPECT_EQ(scroller->m_setup.Height, 20);
    EXPECT_EQ(scroller->m_setup.PageControl, control);
    EXPECT_EQ(scroller->Max, control->GetCutTabCount());
    EXPECT_GT(scroller->Max, 0);
    EXPECT_EQ(scroller->Control()->Left(), control->Width() - 40);
    EXPECT_EQ(scroller->Control()->Top(), 0) << "top right for top tabs";
    EXPECT_EQ(::FindWindowExW(control->Handle(), nullptr, L"msctls_updown32", nullptr), nullptr)
        << "the system's arrows are gone";

    scroller->Click(2);
    EXPECT_EQ(control->GetScrolledTabCount(), 2) << "the system control scrolled its tabs";
    EXPECT_LE(Tab(control, 1).right, 0);

    control->SetBounds(10, 10, 1200, 150);
    EXPECT_EQ(TFakeScroller::Made - TFakeScroller::Freed, 0) << "everything fits: the scroller goes";
    EXPECT_EQ(control->Scroller(), nullptr);

    control->SetTabPosition(tpBottom);
    control->SetBounds(10, 10, 200, 150);
    ASSERT_NE(control->Scroller(), nullptr);
    EXPECT_EQ(control->Scroller()->Control()->Top(), control->Height() - 20) << "bottom right otherwise";
}

// A window made afresh is sized before its tabs are in it, and a caption changed later (a translation)
// moves the tabs without a size change: the scroller shows exactly while tabs are cut.
TEST_F(SkinPageControl, ScrollerFollowsTabsThatChangeWithoutAResize)
{
    SetTabScrollerMaker([](const TskTabScrollerSetup& setup) { return std::make_unique<TFakeScroller>(setup); });
    auto* control = Add(3, nullptr, 360, 150);
    ASSERT_EQ(control->GetCutTabCount(), 0);
    EXPECT_EQ(control->Scroller(), nullptr);

    control->SetTabPosition(tpBottom);  // a new window with the same three tabs
    EXPECT_EQ(control->GetCutTabCount(), 0);
    EXPECT_EQ(control->Scroller(), nullptr) << "the new window's tabs fit";

    control->Pages(2)->SetCaption(L"A caption far too long to leave room for the tabs of this page control");
    ASSERT_GT(control->GetCutTabCount(), 0);
    ASSERT_NE(control->Scroller(), nullptr) << "the longer caption cut a tab";
    control->Pages(2)->SetCaption(L"Page 3");
    EXPECT_EQ(control->Scroller(), nullptr) << "the tabs fit again";
}

TEST_F(SkinPageControl, DrawSkinTabHandlerDrawsTheContent)
{
    auto* control = Add(2);
    control->SetShowCloseButtons(true);
    struct TCall {
        int page;
        TRect rect;
        bool active;
    };
    std::vector<TCall> calls;
    control->OnDrawSkinTab = [&](int tabIndex, TRect rct, bool active, bool, TCanvas* canvas) {
        calls.push_back({tabIndex, rct, active});
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clLime);
        canvas->FillRect({rct.Left, rct.Top, rct.Right, rct.Bottom});
    };
    auto picture = Snapshot(control);
    ASSERT_EQ(calls.size(), 2u);
    const RECT second = Tab(control, 1);
    EXPECT_EQ(calls[0].page, 0);
    EXPECT_TRUE(calls[0].active);
    EXPECT_EQ(calls[1].page, 1);
    EXPECT_EQ(calls[1].rect, (TRect{0, 0, second.right - second.left, second.bottom - second.top}));
    EXPECT_TRUE(SameColor(PixelAt(*picture, second.left + 3, second.top + 3), clLime));
    const POINT button = CloseButtonCentre(control, 1);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), button.x, button.y), clBlack))
        << "the close button is drawn after the handler";
}

TEST_F(SkinPageControl, NoGdiObjectOrWindowLeftBehind)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto make = [&] {
        auto* control = Add(4, skin.get());
        control->SetShowCloseButtons(true);
        control->Perform(WM_MOUSEMOVE, 0, At(Centre(Tab(control, 1))));
        Snapshot(control);
        control->SetTabPosition(tpLeft);
        Snapshot(control);
        delete control;
    };
    make();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = ThreadWindowCount();
    for (int i = 0; i < 50; ++i)
        make();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdi + 2);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

}  // namespace
