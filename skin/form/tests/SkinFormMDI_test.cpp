// A skinned MDI main form and its skinned children on real windows: the MDI client window taken
// over once, its background, the window menu's items per child (checked for the active one, caption,
// hide and show, a click bringing a child back), minimized and maximized children fitted to the
// client area on every size change, the main-menu bar told of a change of the active child, and
// nothing left behind by children that come and go.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/SkinFormLookup.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/form/SkinMainMenuBarLink.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/MenuItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TMenuBarDouble : public TskMainMenuBarLink {
public:
    TMainMenu* MainMenu() const override { return nullptr; }
    TMainMenu* GetChildMainMenu() const override { return nullptr; }
    bool ShowsChildMenuOrButtons() const override { return showsChild; }
    bool ShowsItems() const override { return true; }
    void ChildMaximized() override {}
    void ChildRestored() override {}
    void MenuChanged() override { ++changes; }
    void EnterMenuMode() override {}
    void LeaveMenuMode() override {}
    void ReleaseOpenItem() override {}
    void NextItem() override {}
    void PriorItem() override {}
    bool ExecuteActiveItem() override { return false; }
    bool CheckAccelerator(WORD) override { return false; }
    bool showsChild = true;
    int changes = 0;
};

// A shown skinned MDI main form (the application's main form for the test) with a window menu.
struct TMDIApp {
    explicit TMDIApp(const String& skin = L"Default")
    {
        frame.SetFormStyle(fsMDIForm);
        frame.SetBounds(40, 40, 640, 480);
        frame.HandleNeeded();
        skinForm = new TskSkinForm(&frame);
        skinForm->SetSkinData(&data);
        if (!skin.empty())
            data.LoadFromCompressedFile(BuiltSkin(skin));
        windowMenu = new TMenuItem(&frame);
        skinForm->SetWindowMenu(windowMenu);
        Application->SetMainForm(&frame);
        frame.Show();
        testing_support::PumpPending();
    }
    ~TMDIApp()
    {
        children.clear();
        Application->SetMainForm(previous);
        frame.DestroyComponents();
    }
    // A skinned child named name; it shows as it is made.
    TForm& Child(const String& name)
    {
        auto child = std::make_unique<TForm>(nullptr);
        child->SetName(name);
        child->SetCaption(name + L" caption");
        child->SetBounds(10, 10, 300, 200);
        auto* childSkin = new TskSkinForm(child.get());
        childSkin->SetSkinData(&data);
        child->SetFormStyle(fsMDIChild);
        testing_support::PumpPending();
        children.push_back(std::move(child));
        return *children.back();
    }
    void Activate(TForm& child)
    {
        ::SendMessageW(frame.ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child.Handle()), 0);
        testing_support::PumpPending();
    }
    TMenuItem* Item(int index) const { return windowMenu->Items(index); }

    TForm* const previous = Application->MainForm();
    THookedForm frame{nullptr};
    TskSkinData data{nullptr};
    TskSkinForm* skinForm = nullptr;
    TMenuItem* windowMenu = nullptr;
    std::vector<std::unique_ptr<TForm>> children;
};

TEST(SkinFormMDI, TwoChildrenGiveTwoCheckedInTurnWindowMenuItems)
{
    TMDIApp app;
    TForm& a = app.Child(L"A");
    TForm& b = app.Child(L"B");
    ASSERT_EQ(app.windowMenu->Count(), 2);
    EXPECT_EQ(app.Item(0)->Name(), L"A_DSFCHILDITEM");
    EXPECT_EQ(app.Item(1)->Name(), L"B_DSFCHILDITEM");
    EXPECT_EQ(app.Item(1)->Caption(), L"B caption");

    app.Activate(b);
    EXPECT_FALSE(app.Item(0)->Checked());
    EXPECT_TRUE(app.Item(1)->Checked());
    app.Activate(a);
    EXPECT_TRUE(app.Item(0)->Checked());
    EXPECT_FALSE(app.Item(1)->Checked());

    b.SetCaption(L"Beta");
    EXPECT_EQ(app.Item(1)->Caption(), L"Beta");
}

TEST(SkinFormMDI, AHiddenChildLeavesTheMenuAndItsItemBringsItBack)
{
    TMDIApp app;
    app.Child(L"A");
    TForm& b = app.Child(L"B");
    b.Hide();
    ASSERT_EQ(app.windowMenu->Count(), 1);
    EXPECT_EQ(app.Item(0)->Name(), L"A_DSFCHILDITEM");
    b.Show();
    ASSERT_EQ(app.windowMenu->Count(), 2);

    // A minimized child comes back to its size through its item.
    TskSkinForm* bSkin = GetSkinForm(&b);
    bSkin->SetWindowState(wsMinimized);
    ASSERT_EQ(bSkin->FormState(), wsMinimized);
    app.Item(1)->Click();
    EXPECT_EQ(bSkin->FormState(), wsNormal);
    EXPECT_EQ(b.Width(), 300);
    EXPECT_TRUE(b.Visible());

    app.children.pop_back();  // B goes, and its item with it
    ASSERT_EQ(app.windowMenu->Count(), 1);
    EXPECT_EQ(app.Item(0)->Name(), L"A_DSFCHILDITEM");
}

TEST(SkinFormMDI, ChildrenFitTheClientAreaOnEverySizeChange)
{
    TMDIApp app;
    TForm& a = app.Child(L"A");
    TForm& b = app.Child(L"B");
    TskSkinForm* aSkin = GetSkinForm(&a);
    aSkin->SetWindowState(wsMinimized);
    TRect client = app.skinForm->GetMDIClientRect();
    EXPECT_EQ(a.Left(), 0);
    EXPECT_EQ(a.Top(), RectHeight(client) - aSkin->GetMinHeight()) << "the bottom-left place of the client area";
    GetSkinForm(&b)->SetWindowState(wsMaximized);
    EXPECT_EQ(b.Width(), RectWidth(client));

    app.frame.SetBounds(40, 40, 560, 400);
    testing_support::PumpPending();
    client = app.skinForm->GetMDIClientRect();
    RECT inClient{};
    ::GetClientRect(app.frame.ClientHandle(), &inClient);
    EXPECT_EQ(a.Left(), 0);
    EXPECT_EQ(a.Top(), RectHeight(client) - aSkin->GetMinHeight()) << "moved along with the bottom";
    EXPECT_LE(a.Top() + a.Height(), inClient.bottom);
    EXPECT_EQ(b.Width(), RectWidth(client)) << "the maximized child follows";
    EXPECT_EQ(b.Height(), RectHeight(client));
}

TEST(SkinFormMDI, TheClientWindowIsTakenOverOnceAndPaintsTheBackground)
{
    TMDIApp app(L"");
    const HWND client = app.frame.ClientHandle();
    ASSERT_EQ(app.skinForm->SubclassedMDIClient(), client);
    const LONG_PTR procedure = ::GetWindowLongPtrW(client, GWLP_WNDPROC);
    app.frame.Hide();
    app.frame.Show();
    EXPECT_EQ(::GetWindowLongPtrW(client, GWLP_WNDPROC), procedure) << "once";
    EXPECT_EQ(::SendMessageW(client, WM_NCACTIVATE, FALSE, 0), 1);

    TMemoryDC unskinned(40, 40, RGB(1, 2, 3));
    EXPECT_EQ(::SendMessageW(client, WM_ERASEBKGND, reinterpret_cast<WPARAM>(unskinned.dc()), 0), 1);
    EXPECT_EQ(unskinned.Pixel(20, 20), ::GetSysColor(COLOR_APPWORKSPACE));

    app.data.LoadFromCompressedFile(BuiltSkin(L"Default"));
    TMemoryDC skinned(40, 40, RGB(1, 2, 3)), form(40, 40, RGB(1, 2, 3));
    ::SendMessageW(client, WM_ERASEBKGND, reinterpret_cast<WPARAM>(skinned.dc()), 0);
    app.skinForm->PaintClientRectBackground(form.dc());
    EXPECT_EQ(skinned.Pixel(20, 20), form.Pixel(20, 20)) << "the skin's client background";
    EXPECT_NE(skinned.Pixel(20, 20), RGB(1, 2, 3));
}

TEST(SkinFormMDI, TheMenuBarRebuildsWhenItShowsTheActiveChildsMenu)
{
    for (bool showsChild : {true, false}) {
        TMDIApp app;
        TMenuBarDouble bar;
        bar.showsChild = showsChild;
        app.skinForm->SetMainMenuBar(&bar);
        TForm& a = app.Child(L"A");
        TForm& b = app.Child(L"B");
        bar.changes = 0;
        app.Activate(a);
        app.Activate(b);
        EXPECT_EQ(bar.changes > 0, showsChild);
        const int before = bar.changes;
        app.children.pop_back();
        EXPECT_EQ(bar.changes > before, showsChild) << "a child that goes";
        app.skinForm->SetMainMenuBar(nullptr);
    }
}

TEST(SkinFormMDI, FiftyChildrenComeAndGoLeavingNothing)
{
    TMDIApp app;
    app.Child(L"A");
    app.children.clear();
    testing_support::PumpPending();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = testing_support::WindowsOfThisThread();
    for (int i = 0; i < 50; ++i) {
        TForm& child = app.Child(L"A");
        GetSkinForm(&child)->SetWindowState(wsMinimized);
        app.children.clear();
        testing_support::PumpPending();
    }
    EXPECT_EQ(app.windowMenu->Count(), 0);
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
}

}  // namespace
