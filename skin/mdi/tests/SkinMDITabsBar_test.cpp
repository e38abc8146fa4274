// The MDI tabs bar on a shown skinned MDI main form with skinned children, driven by real input
// (SendInput at the screen places of the tabs): tabs following the children's life, a click
// activating, the close buttons (a child that refuses to close stays; only a press and release on
// the same button close), a drag reordering, a right click opening the child's system menu, the
// overflow button listing exactly the hidden tabs, and 200 children leaving nothing behind.
#include "skin/mdi/SkinMDITabsBar.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/SkinFormLookup.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "skin/pixels/SkinGeometry.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testing_support::PumpPending;
using testing_support::PumpUntil;
using testing_support::TakeQueuedInput;

// ---- real input ------------------------------------------------------------------------------------

void SendMouse(DWORD flags, POINT screen = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    }
    ::SendInput(1, &input, sizeof(input));
    EXPECT_TRUE(TakeQueuedInput()) << "the input never ends";
}

void MoveTo(POINT screen)
{
    // In steps, so the window under the pointer sees it arrive.
    POINT from{};
    ::GetCursorPos(&from);
    for (int step = 1; step <= 3; ++step)
        SendMouse(MOUSEEVENTF_MOVE, {from.x + (screen.x - from.x) * step / 3, from.y + (screen.y - from.y) * step / 3});
}

void Press(POINT screen, bool right = false)
{
    MoveTo(screen);
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
}

void Release(bool right = false) { SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP); }

void Click(POINT screen, bool right = false)
{
    Press(screen, right);
    Release(right);
}

// ---- the application -------------------------------------------------------------------------------

// A shown skinned MDI main form (the application's main form for the test) with its menus and the
// tabs bar along its top; its children are skinned forms with menus of their own.
struct TTabsApp {
    explicit TTabsApp(const String& skin = L"Default", int width = 640)
    {
        frame.SetFormStyle(fsMDIForm);
        frame.SetBounds(40, 40, width, 400);
        frame.HandleNeeded();
        skinForm = new TskSkinForm(&frame);
        skinForm->SetSkinData(&data);
        new TskSkinFormMenus(skinForm);
        if (!skin.empty())
            data.LoadFromCompressedFile(BuiltSkin(skin));
        bar = new TskSkinMDITabsBar(&frame);
        bar->SetParent(&frame);
        bar->SetAlign(alTop);
        bar->SetSkinData(&data);
        bar->SetSkinForm(skinForm);
        Application->SetMainForm(&frame);
        frame.Show();
        PumpPending();
    }
    ~TTabsApp()
    {
        children.clear();
        PumpPending();
        Application->SetMainForm(previous);
        frame.DestroyComponents();
    }
    // A child named name with a skinned form (skinned by the application's skin unless plain), freed
    // when it closes; it shows as it is made.
    TForm& Child(const String& name, bool plain = false)
    {
        auto* child = new TForm(nullptr);
        child->SetName(name);
        child->SetCaption(name + L" caption");
        child->SetBounds(10, 10, 300, 200);
        child->OnClose = [this, child](TObject*, TCloseAction& action) {
            action = caFree;
            for (auto& owned : children)
                if (owned.get() == child)
                    owned.release();  // the form frees itself
            std::erase(children, nullptr);
        };
        auto* childSkin = new TskSkinForm(child);
        if (!plain) {
            childSkin->SetSkinData(&data);
            new TskSkinFormMenus(childSkin);
        }
        child->SetFormStyle(fsMDIChild);
        PumpPending();
        children.emplace_back(child);
        return *child;
    }
    void Activate(TForm& child)
    {
        ::SendMessageW(frame.ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child.Handle()), 0);
        PumpPending();
    }
    // The tabs' children's names in the bar's order.
    std::vector<String> Order() const
    {
        std::vector<String> names;
        for (int i = 0; i < bar->TabCount(); ++i)
            names.push_back(bar->Tabs(i)->Child->Name());
        return names;
    }
    // Paints the bar so its tabs have their places and close buttons.
    void Layout()
    {
        bar->Repaint();
        PumpPending();
    }
    POINT Screen(int x, int y) const { return bar->ClientToScreen({x, y}); }
    POINT TabCentre(int index) const
    {
        const TRect& r = bar->Tabs(index)->TabRect;
        return Screen((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    POINT CloseCentre(int index) const
    {
        const TskMDITab* tab = bar->Tabs(index);
        const TRect r = OffsetRect(tab->CloseButtonRect, tab->TabRect.Left, tab->TabRect.Top);
        return Screen((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    TskSkinMenu* Engine() const { return dynamic_cast<TskSkinFormMenus*>(skinForm->MenuSupport())->SkinMenu(); }
    // A point well away from the bar, for the pointer to rest on.
    POINT Away() const { return {frame.Left() + 300, frame.Top() + 300}; }

    TForm* const previous = Application->MainForm();
    TForm frame{nullptr};
    TskSkinData data{nullptr};
    TskSkinForm* skinForm = nullptr;
    TskSkinMDITabsBar* bar = nullptr;
    std::vector<std::unique_ptr<TForm>> children;
};

std::vector<String> Names(std::initializer_list<const wchar_t*> names) { return {names.begin(), names.end()}; }

// ---- the children's life -----------------------------------------------------------------------------

TEST(SkinMDITabsBar, TabsFollowTheChildrenShownRenamedActivatedHiddenAndFreed)
{
    TTabsApp app;
    TForm& a = app.Child(L"A");
    TForm& b = app.Child(L"B");
    TForm& c = app.Child(L"C");
    EXPECT_EQ(app.Order(), Names({L"A", L"B", L"C"}));
    ASSERT_NE(app.bar->WindowsButton(), nullptr);

    app.Activate(b);
    EXPECT_FALSE(app.bar->Tabs(0)->Active);
    EXPECT_TRUE(app.bar->Tabs(1)->Active);
    app.Activate(a);
    EXPECT_TRUE(app.bar->Tabs(0)->Active);
    EXPECT_FALSE(app.bar->Tabs(1)->Active);

    // A new caption shows on the tab at once.
    app.Layout();
    auto picture = [&] {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(app.bar->Width(), app.bar->Height());
        app.bar->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
        std::vector<COLORREF> pixels;
        const TRect r = app.bar->Tabs(1)->TabRect;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(::GetPixel(bitmap.Canvas()->Handle(), x, y));
        return pixels;
    };
    const auto before = picture();
    b.SetCaption(L"Much longer caption of B");
    EXPECT_NE(picture(), before);

    b.Hide();
    EXPECT_EQ(app.Order(), Names({L"A", L"C"}));
    b.Show();
    EXPECT_EQ(app.Order(), Names({L"A", L"C", L"B"}));
    b.Show();  // shown again: still one tab
    EXPECT_EQ(app.Order(), Names({L"A", L"C", L"B"}));

    c.Close();
    PumpUntil([&] { return app.bar->TabCount() == 2; });
    EXPECT_EQ(app.Order(), Names({L"A", L"B"}));

    app.children.clear();
    EXPECT_EQ(app.bar->TabCount(), 0);
    EXPECT_EQ(app.bar->WindowsButton(), nullptr);
}

TEST(SkinMDITabsBar, AChildThatDeclinesHasNoTab)
{
    TTabsApp app;
    auto* probe = new TForm(nullptr);
    probe->SetName(L"Declined");
    auto* skin = new TskSkinForm(probe);
    skin->SetSkinData(&app.data);
    skin->OnAcceptToMDITabsBar = [](bool& accept) { accept = false; };
    probe->SetFormStyle(fsMDIChild);
    PumpPending();
    app.children.emplace_back(probe);
    EXPECT_EQ(app.bar->TabCount(), 0);
}

// ---- the mouse -------------------------------------------------------------------------------------

TEST(SkinMDITabsBar, AClickActivatesItsChild)
{
    TTabsApp app;
    TForm& a = app.Child(L"A");
    app.Child(L"B");
    app.Layout();
    ASSERT_NE(app.frame.ActiveMDIChild(), &a);
    Click(app.TabCentre(0));
    EXPECT_EQ(app.frame.ActiveMDIChild(), &a);
    EXPECT_TRUE(app.bar->Tabs(0)->Active);
    EXPECT_FALSE(app.bar->Tabs(1)->Active);
    MoveTo(app.Away());
}

TEST(SkinMDITabsBar, TheMouseOverATabMakesItHotAndLeavingEndsIt)
{
    TTabsApp app;
    app.Child(L"A");
    app.Child(L"B");
    app.Layout();
    std::vector<String> log;
    app.bar->OnTabMouseEnter = [&](TskMDITab* tab) { log.push_back(L"enter " + tab->Child->Name()); };
    app.bar->OnTabMouseLeave = [&](TskMDITab* tab) { log.push_back(L"leave " + tab->Child->Name()); };
    MoveTo(app.TabCentre(0));
    MoveTo(app.TabCentre(1));
    EXPECT_TRUE(app.bar->Tabs(1)->MouseIn);
    EXPECT_FALSE(app.bar->Tabs(0)->MouseIn);
    MoveTo(app.Away());
    EXPECT_FALSE(app.bar->Tabs(1)->MouseIn);
    EXPECT_EQ(log, Names({L"enter A", L"leave A", L"enter B", L"leave B"}));
}

TEST(SkinMDITabsBar, RemovingTheHotTabFiresItsLeaveFirst)
{
    TTabsApp app;
    app.Child(L"A");
    TForm& b = app.Child(L"B");
    app.Layout();
    MoveTo(app.TabCentre(1));
    ASSERT_EQ(app.bar->HotIndex(), 1);
    std::vector<String> log;
    app.bar->OnTabMouseLeave = [&](TskMDITab* tab) {
        log.push_back(tab->Child->Name() + L" " + std::to_wstring(app.bar->TabCount()));
    };
    b.Hide();
    EXPECT_EQ(log, Names({L"B 2"}));
    EXPECT_EQ(app.bar->HotIndex(), -1);
    MoveTo(app.Away());
}

TEST(SkinMDITabsBar, TheCloseButtonClosesAndARefusingChildStays)
{
    for (const wchar_t* skin : {L"Default", L""}) {
        SCOPED_TRACE(skin);
        TTabsApp app(skin);
        app.bar->SetShowCloseButtons(true);
        TForm& a = app.Child(L"A");
        app.Child(L"B");
        app.Layout();
        ASSERT_FALSE(IsNullRect(app.bar->Tabs(0)->CloseButtonRect));

        a.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
        Click(app.CloseCentre(0));
        PumpPending();
        EXPECT_EQ(app.Order(), Names({L"A", L"B"})) << "a child that refuses to close keeps its tab";

        a.OnCloseQuery = nullptr;
        Click(app.CloseCentre(0));
        PumpUntil([&] { return app.bar->TabCount() == 1; });
        EXPECT_EQ(app.Order(), Names({L"B"}));
        MoveTo(app.Away());
    }
}

TEST(SkinMDITabsBar, OnlyAPressAndReleaseOnTheSameCloseButtonClose)
{
    TTabsApp app;
    app.bar->SetShowCloseButtons(true);
    app.Child(L"A");
    app.Child(L"B");
    app.Child(L"C");
    app.Layout();

    // Pressed on A's close button, released on B's: nothing closes.
    Press(app.CloseCentre(0));
    MoveTo(app.CloseCentre(1));
    Release();
    PumpPending();
    EXPECT_EQ(app.Order(), Names({L"A", L"B", L"C"}));

    // A drag of B's body that ends on C's close button: the tab moves, nothing closes.
    app.Layout();
    const POINT closeOfC = app.CloseCentre(2);
    Press(app.TabCentre(1));
    MoveTo(closeOfC);
    Release();
    PumpPending();
    EXPECT_EQ(app.bar->TabCount(), 3);
    EXPECT_EQ(app.Order(), Names({L"A", L"C", L"B"}));
    MoveTo(app.Away());
}

TEST(SkinMDITabsBar, ADragPastTheMiddleOfTheNextTabReorders)
{
    TTabsApp app(L"Office2007");
    app.Child(L"A");
    app.Child(L"B");
    app.Child(L"C");
    app.Layout();
    const TRect second = app.bar->Tabs(1)->TabRect;
    const TRect third = app.bar->Tabs(2)->TabRect;

    // Short of the third's middle: no change.
    Press(app.TabCentre(1));
    const POINT start = app.TabCentre(1);
    MoveTo({start.x + RectWidth(third) / 2 - 4, start.y});
    EXPECT_TRUE(app.bar->Dragging());
    Release();
    EXPECT_EQ(app.Order(), Names({L"A", L"B", L"C"}));

    Press(app.TabCentre(1));
    MoveTo({start.x + (third.Left + third.Right) / 2 - second.Left + 4, start.y});
    Release();
    EXPECT_FALSE(app.bar->Dragging());
    EXPECT_EQ(app.Order(), Names({L"A", L"C", L"B"}));

    // Back to the front.
    Press(app.TabCentre(2));
    MoveTo(app.Screen(16, 5));
    Release();
    EXPECT_EQ(app.Order(), Names({L"B", L"A", L"C"}));
    MoveTo(app.Away());
}

TEST(SkinMDITabsBar, AChildClosingDuringADragMovesNothingElse)
{
    TTabsApp app;
    TForm& a = app.Child(L"A");
    app.Child(L"B");
    app.Child(L"C");
    app.Child(L"D");
    app.Layout();
    const POINT third = app.TabCentre(2);
    Press(app.TabCentre(1));
    MoveTo(third);
    ASSERT_TRUE(app.bar->Dragging());
    a.Hide();  // the first goes while B is dragged over C
    EXPECT_EQ(app.Order(), Names({L"B", L"C", L"D"}));
    Release();
    EXPECT_EQ(app.Order(), Names({L"C", L"B", L"D"})) << "B dropped after C; D stays last";

    // The dragged tab's own child going ends the drag with nothing moved.
    app.Layout();
    Press(app.TabCentre(1));
    MoveTo(app.TabCentre(2));
    ASSERT_TRUE(app.bar->Dragging());
    app.bar->Tabs(1)->Child->Hide();
    EXPECT_FALSE(app.bar->Dragging());
    Release();
    EXPECT_EQ(app.Order(), Names({L"C", L"D"}));
    MoveTo(app.Away());
}

TEST(SkinMDITabsBar, ARightClickOpensTheChildsSystemMenu)
{
    TTabsApp app;
    app.Child(L"A");
    app.Child(L"B");
    app.Layout();
    int downs = 0;
    app.bar->OnTabMouseDown = [&](TMouseButton button, TShiftState, TskMDITab* tab) {
        downs += button == mbRight && tab->Child->Name() == L"B";
    };
    Click(app.TabCentre(1), true);
    ASSERT_TRUE(PumpUntil([&] { return app.Engine()->Visible(); }));
    EXPECT_EQ(downs, 1);
    // The child's system menu: its Close item is there.
    bool hasClose = false;
    for (int i = 0; i < app.Engine()->Level(0)->ItemCount(); ++i)
        hasClose = hasClose || app.Engine()->Level(0)->Item(i)->MenuItem()->ShortCut() != 0;
    EXPECT_TRUE(hasClose);
    app.Engine()->CloseAll();
    PumpPending();

    app.bar->SetSupportChildMenus(false);
    Click(app.TabCentre(1), true);
    EXPECT_EQ(downs, 2) << "the tab took the second right click";
    EXPECT_FALSE(app.Engine()->Visible());
    MoveTo(app.Away());
}

// ---- the menu buttons -------------------------------------------------------------------------------

TEST(SkinMDITabsBar, TheOverflowButtonListsExactlyTheHiddenTabsAndChoosingOneActivatesIt)
{
    TTabsApp app(L"Default", 330);  // room for three tabs of 90
    app.bar->SetMinTabWidth(90);
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
        app.Child(name);
    app.Layout();
    ASSERT_EQ(app.bar->HiddenCount(), 2);
    TskSkinMenuSpeedButton* button = app.bar->HiddenTabsButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Left(), app.bar->ClientWidth() - kMDITabsButtonWidth);

    Click(app.Screen(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2));
    ASSERT_TRUE(PumpUntil([&] { return app.Engine()->Visible(); }));
    TskSkinPopupWindow* level = app.Engine()->Level(0);
    ASSERT_EQ(level->ItemCount(), 2);
    EXPECT_EQ(level->Item(0)->MenuItem()->Caption(), L"D caption");
    EXPECT_EQ(level->Item(1)->MenuItem()->Caption(), L"E caption");

    // Choosing D by the mouse.
    const TRect r = level->Item(0)->ItemRect;
    POINT item{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ::ClientToScreen(level->Handle(), &item);
    Click(item);
    ASSERT_TRUE(PumpUntil([&] { return !app.Engine()->Visible(); }));
    PumpPending();
    EXPECT_EQ(app.frame.ActiveMDIChild()->Name(), L"D");
    EXPECT_TRUE(app.bar->Tabs(3)->Active);

    // Fewer children: nothing hidden, no overflow button.
    app.children.back()->Close();
    app.children.front()->Close();
    PumpUntil([&] { return app.bar->TabCount() == 3; });
    app.Layout();
    EXPECT_EQ(app.bar->HiddenCount(), 0);
    EXPECT_EQ(app.bar->HiddenTabsButton(), nullptr);
    MoveTo(app.Away());
}

TEST(SkinMDITabsBar, WindowsMenuItemsHoldTheirTabsEvenWhenChildrenShareAName)
{
    TTabsApp app;
    TForm& first = app.Child(L"Same");
    TForm& second = app.Child(L"Same");  // two windows of one kind, named alike
    second.SetCaption(L"second");
    app.Activate(first);
    app.bar->FillWindowsMenu();
    TMenuItem* items = app.bar->WindowsMenu()->Items();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Items(0)->Name(), L"Same_DSFCHILDITEMBAR");
    EXPECT_TRUE(items->Items(0)->Checked());
    EXPECT_FALSE(items->Items(1)->Checked());
    items->Items(1)->Click();
    PumpPending();
    EXPECT_EQ(app.frame.ActiveMDIChild(), &second);

    // An item whose child went does nothing.
    TMenuItem* stale = items->Items(0);
    first.Hide();
    stale->Click();
    PumpPending();
    EXPECT_EQ(app.frame.ActiveMDIChild(), &second);
    EXPECT_FALSE(first.Visible());
}

// ---- skins that lack pictures ----------------------------------------------------------------------

// A bar on a plain form, skinned by a Default skin of its own (a test may take entries away), with
// tabs for forms that stand for children; it paints into pictures.
struct TLooseBar {
    TLooseBar()
    {
        data.LoadFromCompressedFile(BuiltSkin(L"Default"));
        form.SetBounds(40, 40, 460, 120);
        form.Show();
        bar = new TskSkinMDITabsBar(&form);
        bar->SetParent(&form);
        bar->SetBounds(0, 0, 420, 24);
        bar->SetShowCloseButtons(true);
    }
    TskDataSkinControl* Entry(const wchar_t* name) { return SkinEntryAt(&data, SkinEntryIndexOf(&data, name)); }
    void Skin()
    {
        bar->SetSkinData(&data);
        bar->ApplySkin();
    }
    void AddTabs(int count)
    {
        for (int i = 0; i < count; ++i) {
            children.push_back(std::make_unique<TForm>(nullptr));
            children.back()->SetCaption(L"Tab " + std::to_wstring(i));
            children.back()->OnCloseQuery = [this](TObject*, bool& canClose) {
                ++closes;
                canClose = false;
            };
            bar->AddTab(children.back().get());
        }
    }
    // The bar's pixels inside r (bar coordinates), painted now.
    std::vector<COLORREF> Pixels(const TRect& r)
    {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(bar->Width(), bar->Height());
        bar->PaintTo(picture.Canvas()->Handle(), 0, 0);
        std::vector<COLORREF> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(::GetPixel(picture.Canvas()->Handle(), x, y));
        return pixels;
    }
    TRect CloseButton(int index) const
    {
        const TskMDITab* tab = bar->Tabs(index);
        return OffsetRect(tab->CloseButtonRect, tab->TabRect.Left, tab->TabRect.Top);
    }

    TskSkinData data{nullptr};
    TForm form{nullptr};
    TskSkinMDITabsBar* bar = nullptr;
    std::vector<std::unique_ptr<TForm>> children;
    int closes = 0;
};

TEST(SkinMDITabsBar, AHotCloseButtonWithoutAPictureOfItsOwnIsDrawnFromTheNormalOne)
{
    for (bool withHotPicture : {true, false}) {
        TLooseBar f;
        auto* tab = dynamic_cast<TskDataSkinTabControl*>(f.Entry(L"tab"));
        ASSERT_NE(tab, nullptr);
        if (!withHotPicture)
            tab->closebuttonactiverect = tab->closebuttondownrect = {};
        f.Skin();
        f.AddTabs(2);
        f.Pixels({});  // lays the tabs out and places their close buttons
        const TRect button = f.CloseButton(0);
        ASSERT_FALSE(IsNullRect(button));
        const auto normal = f.Pixels(button);
        f.bar->Tabs(0)->CloseMouseIn = true;
        const auto hot = f.Pixels(button);
        f.bar->Tabs(0)->CloseMouseDown = true;
        const auto pressed = f.Pixels(button);
        if (withHotPicture) {
            EXPECT_NE(hot, normal);
            EXPECT_NE(pressed, hot);
        } else {
            EXPECT_EQ(hot, normal);
            EXPECT_EQ(pressed, normal);
        }
    }
}

TEST(SkinMDITabsBar, WithoutAnyClosePictureNoCloseButtonIsDrawnOrHit)
{
    TLooseBar f;
    dynamic_cast<TskDataSkinTabControl*>(f.Entry(L"tab"))->closebuttonrect = {};
    f.Entry(L"resizetoolbutton")->IDName = L"gone";
    f.Skin();
    f.AddTabs(2);
    f.Pixels({});
    EXPECT_TRUE(IsNullRect(f.bar->Tabs(0)->CloseButtonRect));
    // Where a close button would stand: the tab's right end.
    const TRect& r = f.bar->Tabs(0)->TabRect;
    const LPARAM at = MAKELPARAM(r.Right - 8, (r.Top + r.Bottom) / 2);
    f.bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    f.bar->Perform(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(f.closes, 0);
}

TEST(SkinMDITabsBar, ButtonTabsWithoutTheirPictureLeaveTheBackground)
{
    TLooseBar empty;
    empty.bar->SetTabKind(sktkButton);
    empty.Entry(L"resizebutton")->IDName = L"gone";
    empty.Skin();
    TLooseBar f;
    f.bar->SetTabKind(sktkButton);
    f.Entry(L"resizebutton")->IDName = L"gone";
    f.Skin();
    f.AddTabs(3);
    const TRect tabs{kMDITabsButtonWidth, 0, f.bar->Width(), f.bar->Height()};
    EXPECT_EQ(f.Pixels(tabs), empty.Pixels(tabs));
}

// ---- reading order ---------------------------------------------------------------------------------

TEST(SkinMDITabsBar, ARightToLeftBarReadsItsCaptionsRightToLeft)
{
    const bool systemMiddleEast = SysLocaleMiddleEast();
    auto picture = [](const wchar_t* caption, TBiDiMode mode) {
        TLooseBar f;
        f.bar->SetShowCloseButtons(false);
        f.bar->SetBiDiMode(mode);
        f.Skin();
        f.AddTabs(1);
        f.children[0]->SetCaption(caption);
        return f.Pixels({0, 0, f.bar->Width(), f.bar->Height()});
    };
    // The closing mark of a caption read right to left stands at its left end.
    SetSysLocaleMiddleEast(true);
    const auto rightToLeft = picture(L"Tab!", bdRightToLeft);
    EXPECT_EQ(rightToLeft, picture(L"!Tab", bdLeftToRight));
    EXPECT_NE(rightToLeft, picture(L"Tab!", bdLeftToRight));
    // Without a right-to-left locale the mode changes nothing.
    SetSysLocaleMiddleEast(false);
    EXPECT_EQ(picture(L"Tab!", bdRightToLeft), picture(L"Tab!", bdLeftToRight));
    SetSysLocaleMiddleEast(systemMiddleEast);
}

// ---- many children ---------------------------------------------------------------------------------

TEST(SkinMDITabsBar, TwoHundredChildrenOpenedAndClosedLeaveNothingBehind)
{
    TTabsApp app;
    app.bar->SetShowCloseButtons(true);
    app.bar->SetMinTabWidth(80);  // the later children's tabs are hidden: both buttons come and go
    // Plain children: the bar's work is the same, and two hundred skinned frames would cost seconds.
    auto round = [&] {
        for (int i = 0; i < 10; ++i)
            app.Child(L"C" + std::to_wstring(i), true);
        app.Layout();
        ASSERT_EQ(app.bar->TabCount(), 10);
        ASSERT_NE(app.bar->HiddenTabsButton(), nullptr);
        app.bar->FillWindowsMenu();
        app.bar->FillHiddenTabsMenu();
        std::vector<TskMDITab*> tabs;
        for (int i = 0; i < app.bar->TabCount(); ++i)
            tabs.push_back(app.bar->Tabs(i));
        for (TskMDITab* tab : tabs)
            app.bar->CloseTab(tab);  // each child frees itself from the queue
        ASSERT_TRUE(PumpUntil([&] { return app.bar->TabCount() == 0; }));
        app.Layout();
    };
    round();  // the first children make what stays for the application's life
    const int windows = testing_support::WindowsOfThisThread();
    const DWORD gdi = testing_support::LiveGdiObjects();
    for (int i = 1; i < 20; ++i)
        round();
    EXPECT_TRUE(app.children.empty());
    EXPECT_EQ(app.bar->TabCount(), 0);
    EXPECT_EQ(app.bar->WindowsButton(), nullptr);
    EXPECT_EQ(app.bar->HiddenTabsButton(), nullptr);
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
    EXPECT_LE(testing_support::LiveGdiObjects(), gdi + 2);
}

}  // namespace
