// The skinned page control and its tab sheets under the system tab control: geometry bent to the
// skin's frame, the plain and skinned tabs, hot tracking, tab changes by mouse and keys, close
// buttons with their events and veto, centred tabs, the tab scroller, the sheets' backgrounds.
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/engine/CompressedStoredSkin.h"
#include "skin/engine/SkinData.h"
#include "skin/engine/SkinForm.h"
#include "testing/Windows.h"
#include "toolkit/Canvas.h"
#include "toolkit/ImageList.h"
#include "toolkit/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>

using namespace skin_controls_test;

namespace {

constexpr TColor kHotFill = static_cast<TColor>(0x00D2BDB6);
constexpr TColor kFocusedFill = static_cast<TColor>(0x00B59385);
constexpr TColor kNavy = static_cast<TColor>(0x00800000);

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A scroller that records what the page control asks of it.
class TFakeScroller : public IskTabScroller {
public:
    explicit TFakeScroller(const TskTabScrollerSetup& setup) : m_setup(setup), m_position(setup.Position)
    {
        m_control = new TskSkinTabSheet(nullptr);  // any control of the given size serves
        m_control->SetBounds(0, 0, setup.Width, setup.Height);
        ++Made;
    }
    ~TFakeScroller() override
    {
        delete m_control;
        ++Freed;
    }
    TControl* Control() override { return m_control; }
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
    TControl* m_control = nullptr;
};


// A skin whose "tab" picture tells its parts apart by colour: the frame (border kFrameLine, inside
// kPage) at 0,0,40,30, the tab red, the active tab green and 4 pixels taller, the hot tab blue, a
// close button (12 x 12) yellow, and a "resizetoolbutton" picture in cyan. tabKeys are the tab
// entry's keys beyond the frame's; withResizeButton adds that entry.
constexpr TColor kFrameLine = static_cast<TColor>(0x00404040);
constexpr TColor kPage = static_cast<TColor>(0x00E0E0E0);
constexpr TColor kStrip = static_cast<TColor>(0x00808080);

std::unique_ptr<TskSkinData> LoadTabTestSkin(const std::string& tabKeys, bool withResizeButton)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const auto folder = std::filesystem::path(temp) / L"cv_page_control_test";
    std::filesystem::create_directories(folder);
    auto picture = [](int w, int h) {
        auto b = std::make_unique<TBitmap>();
        b->SetPixelFormat(pf24bit);
        b->SetSize(w, h);
        return b;
    };
    auto fill = [](TBitmap& b, RECT r, TColor c) {
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->FillRect(r);
    };
    auto tab = picture(120, 80);
    fill(*tab, {0, 0, 120, 80}, kStrip);
    fill(*tab, {0, 0, 40, 30}, kFrameLine);
    fill(*tab, {2, 2, 38, 28}, kPage);
    fill(*tab, {0, 30, 40, 50}, clRed);
    fill(*tab, {40, 30, 80, 54}, clLime);
    fill(*tab, {0, 54, 40, 74}, clBlue);
    fill(*tab, {80, 30, 92, 42}, clYellow);
    fill(*tab, {92, 30, 112, 50}, clAqua);
    tab->SaveToFile((folder / L"tab.bmp").wstring());
    std::string ini = R"([VERSION]
skinname=Page control tests
[PICTURES]
picture=
inactivepicture=
mask=
rolluppicture=
rollupmask=
activepicturescount=1
0=tab.bmp
[FORMINFO]
lefttoppoint=4,24
righttoppoint=36,24
leftbottompoint=4,26
rightbottompoint=36,26
clientrect=4,24,36,26
[SKINOBJECTS]
count=0
[SKINCONTROLS]
)";
    ini += withResizeButton ? "count=2\n0=tab:tab\n1=resizetoolbutton:button\n" : "count=1\n0=tab:tab\n";
    ini += R"([tab]
pictureindex=0
skinrect=0,0,40,30
clientrect=2,2,38,28
lefttoppoint=3,3
righttoppoint=37,3
leftbottompoint=3,27
rightbottompoint=37,27
leftstretch=1
topstretch=1
rightstretch=1
bottomstretch=1
tabrect=0,30,40,50
tabsbgrect=100,60,110,70
tableftoffset=3
tabrightoffset=3
fontname=Arial
fontheight=14
)" + tabKeys + R"(
[resizetoolbutton]
pictureindex=0
skinrect=92,30,112,50
lefttoppoint=2,2
righttoppoint=18,2
leftbottompoint=2,18
rightbottompoint=18,18
clientrect=2,2,18,18
stretcheffect=1
)";
    std::ofstream(folder / L"skin.ini", std::ios::binary) << ini;
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromSkinFile((folder / L"skin.ini").wstring());
    auto data = std::make_unique<TskSkinData>(nullptr);
    data->LoadFromStoredSkin(&stored);
    return data;
}

class SkinPageControl : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(400, 240);
    std::vector<String> events;

    void TearDown() override { SetTabScrollerMaker({}); }

    TskSkinPageControl* Add(int pages, TskSkinData* skinData = nullptr, int width = 360, int height = 200)
    {
        auto* control = new TskSkinPageControl(form.get());
        control->SetParent(form.get());
        control->SetBounds(10, 10, width, height);
        for (int i = 0; i < pages; ++i) {
            auto* page = new TskSkinTabSheet(form.get());
            page->SetCaption(L"Page " + std::to_wstring(i + 1));
            page->SetPageControl(control);
        }
        if (pages)
            control->SetActivePageIndex(0);
        control->SetSkinData(skinData);
        control->ApplySkin();
        return control;
    }
    static RECT Tab(TskSkinPageControl* control, int tab)
    {
        RECT r{};
        control->GetTabRect(tab, r);
        return r;
    }
    static TskSkinCustomTabSheet* Sheet(TskSkinPageControl* control, int page)
    {
        return dynamic_cast<TskSkinCustomTabSheet*>(control->Pages(page));
    }
    static void Click(TskSkinPageControl* control, POINT p)
    {
        control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        control->Perform(WM_LBUTTONUP, 0, At(p));
    }
    // The centre of a page's close button in control coordinates, where the last paint put it.
    static POINT CloseButtonCentre(TskSkinPageControl* control, int page)
    {
        Snapshot(control);
        RECT r = Sheet(control, page)->CloseButtonRect;
        const RECT tab = Tab(control, control->Pages(page)->TabIndex());
        ::OffsetRect(&r, tab.left, tab.top);
        return Centre(r);
    }
    void Record(TskSkinPageControl* control, bool allowClose = true)
    {
        control->OnClose = [this, allowClose](TObject* sender, bool& canClose) {
            events.push_back(L"close " + static_cast<TTabSheet*>(sender)->Caption());
            canClose = allowClose;
        };
        control->OnAfterClose = [this](TObject*) { events.push_back(L"after"); };
        control->OnChanging = [this](TObject*, bool&) { events.push_back(L"changing"); };
        control->OnChange = [this](TObject*) { events.push_back(L"change"); };
    }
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
    control->SetTabMargin(-2);
    EXPECT_EQ(control->TabMargin(), -1) << "a margin below -1 is refused";
    EXPECT_EQ(control->Perform(WM_SKIN_PAINT_TO_DC, 0, 0), 12851);
    EXPECT_EQ(Sheet(Add(1), 0)->Perform(WM_SKIN_PAINT_TO_DC, 0, 0), 12851);
}

TEST_F(SkinPageControl, ItemHeightAndFontFollowTheSkin)
{
    auto* control = Add(2);
    const auto height = [&] { return Tab(control, 1).bottom - Tab(control, 1).top; };
    const int plain = height();
    control->SetDefaultItemHeight(28);
    EXPECT_EQ(height() - plain, 8) << "the plain tabs take DefaultItemHeight";

    auto skin = LoadBuiltSkin(L"Default");
    control->SetSkinData(skin.get());
    const TskTabSkin& s = control->TabSkin();
    EXPECT_EQ(height() - plain, RectHeight(s.TabRect) - 20) << "skinned: the tab picture's height";
    EXPECT_EQ(control->Font()->Name(), s.fontname);
    EXPECT_EQ(control->Font()->Height(), s.fontheight);
    control->SetTabHeight(40);
    control->ApplySkin();
    EXPECT_EQ(height() - plain, 20) << "a TabHeight of its own wins";

    control->SetUseSkinFont(false);
    control->ApplySkin();
    EXPECT_EQ(control->Font()->Name(), L"Arial");
}

TEST_F(SkinPageControl, DisplayRectangleFitsTheSkinsFrame)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* plain = Add(3);
    const RECT plainDisplay = plain->DisplayRect();
    EXPECT_EQ(plainDisplay.left, 1);
    EXPECT_EQ(plainDisplay.right, plain->ClientWidth() - 1);
    EXPECT_EQ(plainDisplay.bottom, plain->ClientHeight() - 1);
    EXPECT_GT(plainDisplay.top, Tab(plain, 0).bottom - 4) << "the pages start below the tabs";

    auto* skinned = Add(3, skin.get());
    ASSERT_NE(skinned->SkinIndex(), -1);
    const TskTabFrame frame = skinned->TabSkin().Frame();
    const RECT display = skinned->DisplayRect();
    EXPECT_EQ(display.left, frame.Left());
    EXPECT_EQ(display.right, skinned->ClientWidth() - frame.Right());
    EXPECT_EQ(display.bottom, skinned->ClientHeight() - frame.Bottom());
    // The pages fill the display rectangle.
    const RECT page = skinned->ActivePage()->BoundsRect();
    EXPECT_EQ(page.left, display.left);
    EXPECT_EQ(page.top, display.top);
    EXPECT_EQ(page.right, display.right);
    EXPECT_EQ(page.bottom, display.bottom);
}

TEST_F(SkinPageControl, PlainTabsShowHoverActiveAndFocus)
{
    auto* control = Add(3);
    const RECT first = Tab(control, 0), second = Tab(control, 1);
    control->Perform(WM_MOUSEMOVE, 0, At(Centre(second)));
    EXPECT_EQ(control->HotTab(), 1);
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, second.left + 4, second.top + 3), kHotFill)) << "hot inactive tab";
    EXPECT_TRUE(SameColor(PixelAt(*picture, first.left, first.top + 5), kNavy)) << "active tab framed in navy";
    EXPECT_TRUE(SameColor(PixelAt(*picture, first.left + 4, first.top + 3), kHotFill)) << "without the focus";
    EXPECT_TRUE(SameColor(PixelAt(*picture, Tab(control, 2).left + 4, first.top + 3), ColorToRGB(clBtnFace)));
    auto printed = PrintWindowPicture(control);
    EXPECT_TRUE(SameColor(PixelAt(*printed, second.left + 4, second.top + 3), kHotFill))
        << "WM_PRINT shows our painting, not the system control's";

    control->SetFocus();
    ASSERT_TRUE(control->Focused());
    picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, first.left + 4, first.top + 3), kFocusedFill)) << "with the focus";

    control->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(control->HotTab(), -1);
    picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, second.left + 4, second.top + 3), ColorToRGB(clBtnFace)));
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
    ASSERT_EQ(TFakeScroller::Made, 1);
    TFakeScroller* scroller = TFakeScroller::Last;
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
    EXPECT_EQ(TFakeScroller::Freed, 1) << "everything fits: the scroller goes";
    EXPECT_EQ(control->Scroller(), nullptr);

    control->SetTabPosition(tpBottom);
    control->SetBounds(10, 10, 200, 150);
    ASSERT_NE(control->Scroller(), nullptr);
    EXPECT_EQ(control->Scroller()->Control()->Top(), control->Height() - 20) << "bottom right otherwise";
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

TEST_F(SkinPageControl, SkinnedActiveTabReachesIntoTheFrame)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* control = Add(3, skin.get());
    const TskTabSkin& s = control->TabSkin();
    const int grow = s.ActiveGrow();
    ASSERT_GT(grow, 0);
    const RECT display = control->DisplayRect();
    const int frameTop = display.top - s.Frame().Top();
    const RECT active = Tab(control, 0), other = Tab(control, 1);
    auto picture = Snapshot(control);
    // The frame's top line shows under an inactive tab; under the active tab its picture's lower rows.
    const TColor frameLine = PixelAt(*picture, other.left + 10, frameTop);
    const TColor activeInside = s.Picture->Canvas()->Pixels(s.ActiveTabRect.Left + 10, s.ActiveTabRect.Bottom - 1);
    EXPECT_TRUE(SameColor(PixelAt(*picture, active.left + 10, frameTop), activeInside, 8));
    EXPECT_FALSE(SameColor(frameLine, activeInside, 8));
    EXPECT_EQ(active.bottom + grow, frameTop + grow + (active.bottom - frameTop));
}

TEST_F(SkinPageControl, SkinPicturesByState)
{
    auto skin = LoadTabTestSkin("activetabrect=40,30,80,54\nmouseintabrect=0,54,40,74\nclosebuttonrect=80,30,92,42\n"
                                "buttontransparent=0\n", false);
    auto* control = Add(3, skin.get());
    ASSERT_NE(control->SkinIndex(), -1);
    EXPECT_EQ(control->TabSkin().ActiveGrow(), 4);
    const RECT active = Tab(control, 0), hot = Tab(control, 1), rest = Tab(control, 2);
    control->TrackMouse(Centre(hot).x, Centre(hot).y);
    auto picture = Snapshot(control);
    const int frameTop = control->DisplayRect().top - 2;
    EXPECT_TRUE(SameColor(PixelAt(*picture, Centre(active).x, active.top + 4), clLime)) << "active";
    EXPECT_TRUE(SameColor(PixelAt(*picture, Centre(active).x, frameTop + 1), clLime)) << "reaching into the frame";
    EXPECT_TRUE(SameColor(PixelAt(*picture, Centre(rest).x, frameTop), kFrameLine)) << "the frame under the others";
    EXPECT_TRUE(SameColor(PixelAt(*picture, hot.left + 5, hot.top + 4), clBlue)) << "hot";
    EXPECT_TRUE(SameColor(PixelAt(*picture, rest.left + 5, rest.top + 4), clRed)) << "at rest";
    EXPECT_TRUE(SameColor(PixelAt(*picture, rest.right + 10, rest.top + 4), kStrip)) << "the strip beside the tabs";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, control->Height() - 1), kFrameLine)) << "the frame's bottom";

    // One close picture for all three states when the hot and pressed ones are not given.
    const int before = hot.right - hot.left;
    control->SetShowCloseButtons(true);
    EXPECT_EQ(control->GetCloseButtonSize(), 12);
    EXPECT_EQ(Tab(control, 1).right - Tab(control, 1).left - before, 12);
    const POINT button = CloseButtonCentre(control, 1);
    for (const bool pressed : {false, true}) {
        control->TrackMouse(button.x, button.y);
        if (pressed)
            control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
        EXPECT_TRUE(Sheet(control, 1)->CloseButtonMouseIn);
        EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), button.x, button.y), clYellow)) << "pressed " << pressed;
    }
}

TEST_F(SkinPageControl, SkinFallBacksForActiveTabsAndCloseButtons)
{
    auto skin = LoadTabTestSkin("", false);
    auto* control = Add(2, skin.get());
    control->SetFocus();
    const RECT active = Tab(control, 0);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), active.left + 5, active.top + 4), clRed))
        << "active and focused tabs drawn with the tab picture";
    // No close picture and no resize tool button: no button shows, its room stays.
    const int before = active.right - active.left;
    control->SetShowCloseButtons(true);
    EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left - before, 14);
    const RECT widened = Tab(control, 1);
    auto picture = Snapshot(control);
    EXPECT_TRUE(SameColor(PixelAt(*picture, widened.right - 10, Centre(widened).y), clRed));
    EXPECT_TRUE(::IsRectEmpty(&Sheet(control, 1)->CloseButtonRect));

    auto withButton = LoadTabTestSkin("", true);
    auto* other = Add(2, withButton.get());
    other->SetShowCloseButtons(true);
    const RECT tab = Tab(other, 1);
    const POINT button = CloseButtonCentre(other, 1);
    EXPECT_TRUE(::PtInRect(&tab, button));
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(other), button.x - 4, button.y), clAqua))
        << "the resize tool button's picture";
}

TEST_F(SkinPageControl, BottomTabsShowTheTabPictureUpsideDown)
{
    auto skin = LoadBuiltSkin(L"Ember");
    auto* control = Add(3, skin.get());
    control->SetTabPosition(tpBottom);
    control->ApplySkin();
    const TskTabSkin& s = control->TabSkin();
    const RECT tab = Tab(control, 1);
    auto picture = Snapshot(control);
    // The picture's top row (its border) is the tab's bottom row.
    const int x = tab.left + (tab.right - tab.left) / 2;
    const TColor border = s.Picture->Canvas()->Pixels(s.TabRect.Left + 20, s.TabRect.Top);
    EXPECT_TRUE(SameColor(PixelAt(*picture, x, tab.bottom - 1), border, 8));
}

TEST_F(SkinPageControl, ActiveAndFocusedTabsFallBackToTheTabPicture)
{
    auto skin = LoadBuiltSkin(L"Default");
    auto* control = Add(2, skin.get());
    const TskTabSkin& s = control->TabSkin();
    EXPECT_EQ(s.FocusTabRect, s.ActiveTabRect) << "no focused picture: the active one";
    EXPECT_TRUE(IsNullRect(s.MouseInTabRect) == false);
    EXPECT_EQ(control->GetCloseButtonSize(), RectWidth(s.CloseButtonRect));
    EXPECT_NE(s.CloseButtonDownRect, s.CloseButtonRect);
}

TEST_F(SkinPageControl, TransparentTabStripShowsTheParent)
{
    auto skin = LoadBuiltSkin(L"Default");
    form->SetColor(clLime);
    auto* control = Add(2, skin.get());
    const RECT last = Tab(control, 1);
    const POINT beyond{last.right + 20, (last.top + last.bottom) / 2};
    const TskTabSkin& s = control->TabSkin();
    const TColor strip = s.Picture->Canvas()->Pixels(s.TabsBGRect.Left + 1, s.TabsBGRect.Top + 1);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), beyond.x, beyond.y), strip, 8)) << "the skin's strip";
    control->SetTabsBGTransparent(true);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(control), beyond.x, beyond.y), clLime)) << "the parent under it";
}

TEST_F(SkinPageControl, WithoutPagesTheFrameStillShows)
{
    auto* plain = Add(0);
    auto picture = Snapshot(plain);
    const RECT display = plain->DisplayRect();
    EXPECT_TRUE(SameColor(PixelAt(*picture, display.left - 1, display.top + 10), ColorToRGB(clBtnShadow)));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 3, 3), ColorToRGB(clBtnFace)));

    auto skin = LoadBuiltSkin(L"Ember");
    auto* hidden = Add(2, skin.get());
    for (int i = 0; i < 2; ++i)
        hidden->Pages(i)->SetTabVisible(false);
    hidden->SetActivePage(nullptr);
    picture = Snapshot(hidden);
    const TskTabSkin& s = hidden->TabSkin();
    const TColor client = s.Picture->Canvas()->Pixels(s.SkinRect.Left + s.ClientRect.Left + 5, s.SkinRect.Top + s.ClientRect.Top + 5);
    EXPECT_TRUE(SameColor(PixelAt(*picture, 2, 2), client, 8)) << "erased from the skin";
}

TEST_F(SkinPageControl, WallPaperIsTiledOverTheSheet)
{
    auto* control = Add(1, nullptr, 260, 200);
    TskSkinCustomTabSheet* sheet = Sheet(control, 0);
    TBitmap wallPaper;
    wallPaper.SetPixelFormat(pf24bit);
    wallPaper.SetSize(100, 50);
    wallPaper.Canvas()->Brush()->SetColor(clYellow);
    wallPaper.Canvas()->FillRect({0, 0, 100, 50});
    wallPaper.Canvas()->SetPixels(0, 0, clRed);
    sheet->SetWallPaper(&wallPaper);
    wallPaper.Canvas()->SetPixels(1, 1, clBlue);
    sheet->SetBounds(sheet->Left(), sheet->Top(), 250, 120);
    auto picture = Snapshot(sheet);
    for (const POINT p : {POINT{0, 0}, POINT{100, 0}, POINT{200, 0}, POINT{0, 50}, POINT{200, 100}})
        EXPECT_TRUE(SameColor(PixelAt(*picture, p.x, p.y), clRed)) << p.x << "," << p.y;
    EXPECT_TRUE(SameColor(PixelAt(*picture, 1, 1), clYellow)) << "the sheet keeps its own copy";
    EXPECT_TRUE(SameColor(PixelAt(*picture, 249, 119), clYellow));
}

TEST_F(SkinPageControl, SheetsWithoutWallPaperTakeTheSkinsClient)
{
    auto skin = LoadBuiltSkin(L"Office2007");
    auto* control = Add(1, skin.get());
    const TskTabSkin& s = control->TabSkin();
    const TColor client = s.Picture->Canvas()->Pixels(s.SkinRect.Left + s.ClientRect.Left + 3, s.SkinRect.Top + s.ClientRect.Top + 3);
    auto picture = Snapshot(Sheet(control, 0));
    EXPECT_TRUE(SameColor(PixelAt(*picture, 20, 20), client, 8));
    auto* plain = Add(1);
    EXPECT_TRUE(SameColor(PixelAt(*Snapshot(Sheet(plain, 0)), 20, 20), ColorToRGB(clBtnFace)));
}

TEST_F(SkinPageControl, ImagesWidenTheTabsAndShow)
{
    TCustomImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(16, 16);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&image, nullptr);
    auto* control = Add(2);
    const int before = Tab(control, 0).right - Tab(control, 0).left;
    control->SetImages(&images);
    EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left - before, 16);
    control->Pages(0)->SetImageIndex(0);
    auto picture = Snapshot(control);
    const RECT tab = Tab(control, 0);
    int red = 0;
    for (int x = tab.left; x < tab.right; ++x)
        red += SameColor(PixelAt(*picture, x, (tab.top + tab.bottom) / 2), clRed);
    EXPECT_EQ(red, 16) << "the image is drawn in the tab";
    control->SetImages(nullptr);
    EXPECT_EQ(Tab(control, 0).right - Tab(control, 0).left, before);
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
