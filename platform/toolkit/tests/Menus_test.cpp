#include "toolkit/controls/Menus.h"

#include "toolkit/controls/Bevel.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A menu like the main window's: File (Record Ctrl+R, Stop disabled, separator, Exit), View
// (Always On Top, checked).
struct TTestMenu {
    std::unique_ptr<TComponent> form = std::make_unique<TComponent>(nullptr);
    TMainMenu* menu = new TMainMenu(form.get());
    TMenuItem* file = Item(menu->Items(), L"&File");
    TMenuItem* record = Item(file, L"&Record...");
    TMenuItem* stop = Item(file, L"S&top");
    TMenuItem* line = Item(file, L"-");
    TMenuItem* exit = Item(file, L"E&xit");
    TMenuItem* view = Item(menu->Items(), L"&View");
    TMenuItem* onTop = Item(view, L"&Always On Top");

    TTestMenu()
    {
        record->SetShortCut(TextToShortCut(L"Ctrl+R"));
        stop->SetEnabled(false);
        onTop->SetChecked(true);
    }

    TMenuItem* Item(TMenuItem* parent, const wchar_t* caption)
    {
        auto* item = new TMenuItem(form.get());  // the form frees it
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
};

String MenuText(HMENU menu, UINT position)
{
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

class TKeyboardState {
public:
    explicit TKeyboardState(std::initializer_list<BYTE> down)
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256] = {};
        for (BYTE key : down)
            keys[key] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~TKeyboardState() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256] = {};
};

}  // namespace

TEST(Menus, TreeInsertRemoveAndIndexes)
{
    TTestMenu m;
    TMenuItem* file = m.file;
    EXPECT_EQ(4, file->Count());
    EXPECT_EQ(file, m.stop->Parent());
    EXPECT_EQ(1, m.stop->MenuIndex());
    EXPECT_EQ(m.menu, m.onTop->GetParentMenu());

    auto* play = new TMenuItem(m.form.get());
    play->SetCaption(L"&Play");
    file->Insert(2, play);  // between Stop and the separator
    EXPECT_EQ(play, file->Items(2));
    EXPECT_EQ(3, m.line->MenuIndex());
    EXPECT_EQ(play, file->Find(L"play"));  // accelerator and case do not matter
    EXPECT_EQ(nullptr, file->Find(L"Pause"));

    play->SetMenuIndex(0);
    EXPECT_EQ(0, file->IndexOf(play));
    EXPECT_EQ(1, file->IndexOf(m.record));

    EXPECT_THROW(m.view->Add(play), EMenuError);  // already in File
    auto* loose = new TMenuItem(m.form.get());
    EXPECT_THROW(file->Insert(9, loose), EMenuError);
    EXPECT_THROW(file->Items(-1), EMenuError);

    file->Remove(play);
    EXPECT_EQ(nullptr, play->Parent());
    EXPECT_EQ(-1, file->IndexOf(play));
    m.view->Insert(0, play);
    EXPECT_EQ(play, m.view->Items(0));
}

TEST(Menus, FreeingAnItemFreesItsSubItemsAndLeavesItsParent)
{
    TTestMenu m;
    const int owned = m.form->ComponentCount();
    m.menu->Items()->Delete(0);  // File with its four items
    EXPECT_EQ(owned - 5, m.form->ComponentCount());
    EXPECT_EQ(1, m.menu->Items()->Count());
    m.view->Clear();
    EXPECT_EQ(0, m.view->Count());
    EXPECT_EQ(owned - 6, m.form->ComponentCount());
}

TEST(Menus, NativeMenuMirrorsTheTree)
{
    TTestMenu m;
    m.exit->SetDefault(true);
    m.onTop->SetRadioItem(true);
    const HMENU bar = m.menu->Handle();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(2, ::GetMenuItemCount(bar));
    EXPECT_EQ(L"&File", MenuText(bar, 0));
    const HMENU file = ::GetSubMenu(bar, 0);
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(4, ::GetMenuItemCount(file));
    EXPECT_EQ(L"&Record...\tCtrl+R", MenuText(file, 0));
    EXPECT_EQ(m.record->Command(), ::GetMenuItemID(file, 0));
    EXPECT_TRUE(::GetMenuState(file, 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(3u, ::GetMenuDefaultItem(file, TRUE, 0));

    const HMENU view = ::GetSubMenu(bar, 1);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(::GetMenuItemInfoW(view, 0, TRUE, &info));
    EXPECT_TRUE(info.fState & MFS_CHECKED);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
}

TEST(Menus, NativeMenuIsMadeAgainAfterAChangeAndLeavesHiddenItemsOut)
{
    TTestMenu m;
    int rebuilds = 0;
    m.menu->OnChange = TMenuChangeEvent([&](TObject*, TMenuItem*, bool rebuild) { rebuilds += rebuild; });
    m.menu->Handle();
    m.stop->SetVisible(false);
    m.record->SetCaption(L"&Record again");
    EXPECT_EQ(2, rebuilds);
    const HMENU file = ::GetSubMenu(m.menu->Handle(), 0);
    ASSERT_EQ(3, ::GetMenuItemCount(file));
    EXPECT_EQ(L"&Record again\tCtrl+R", MenuText(file, 0));
    EXPECT_TRUE(::GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST(Menus, MainMenuFollowsItsWindow)
{
    TTestMenu m;
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"menu host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    m.menu->SetWindowHandle(window);
    EXPECT_EQ(m.menu->Handle(), ::GetMenu(window));
    m.view->SetCaption(L"&Look");
    EXPECT_EQ(m.menu->Handle(), ::GetMenu(window));  // the new bar, not a destroyed one
    EXPECT_EQ(L"&Look", MenuText(::GetMenu(window), 1));
    m.menu->SetWindowHandle(nullptr);
    EXPECT_EQ(nullptr, ::GetMenu(window));
    ::DestroyWindow(window);
}

TEST(Menus, DispatchCommandAndFindItem)
{
    TTestMenu m;
    int clicks = 0;
    m.exit->OnClick = TNotifyEvent([&](TObject* sender) { clicks += sender == m.exit; });
    EXPECT_TRUE(m.menu->DispatchCommand(m.exit->Command()));
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(m.menu->DispatchCommand(0xEFFF + 1));
    EXPECT_EQ(m.record, m.menu->FindItem(TextToShortCut(L"Ctrl+R"), fkShortCut));
    EXPECT_EQ(nullptr, m.menu->FindItem(scNone, fkShortCut));
    EXPECT_EQ(m.onTop, m.menu->FindItem(m.onTop->Command(), fkCommand));
}

TEST(Menus, IsShortCutRunsTheItemWithThatShortCut)
{
    TTestMenu m;
    int records = 0, stops = 0, exits = 0;
    m.record->OnClick = TNotifyEvent([&](TObject*) { ++records; });
    m.stop->OnClick = TNotifyEvent([&](TObject*) { ++stops; });
    m.exit->OnClick = TNotifyEvent([&](TObject*) { ++exits; });
    m.stop->SetShortCut(TextToShortCut(L"Ctrl+T"));
    m.exit->SetShortCut(TextToShortCut(L"Alt+F4"));

    TKeyboardState ctrl({VK_CONTROL});
    EXPECT_TRUE(m.menu->IsShortCut('R', 0));
    EXPECT_EQ(1, records);
    EXPECT_TRUE(m.menu->IsShortCut('T', 0));  // taken, but the disabled item does not run
    EXPECT_EQ(0, stops);
    EXPECT_FALSE(m.menu->IsShortCut('Q', 0));
    EXPECT_FALSE(m.menu->IsShortCut(VK_F4, static_cast<LPARAM>(KF_ALTDOWN) << 16));  // that is Ctrl+Alt+F4
    {
        TKeyboardState none({});
        EXPECT_TRUE(m.menu->IsShortCut(VK_F4, static_cast<LPARAM>(KF_ALTDOWN) << 16));
        EXPECT_FALSE(m.menu->IsShortCut('R', 0));  // plain R
    }
    EXPECT_EQ(1, exits);
    EXPECT_EQ(1, records);

    // The parent's OnClick runs first (it may fill its sub-menu); a disabled parent stops the item.
    String order;
    m.file->OnClick = TNotifyEvent([&](TObject*) { order += L"file "; });
    m.record->OnClick = TNotifyEvent([&](TObject*) { order += L"record"; });
    EXPECT_TRUE(m.menu->IsShortCut('R', 0));
    EXPECT_EQ(L"file record", order);
    m.file->SetEnabled(false);
    order.clear();
    EXPECT_TRUE(m.menu->IsShortCut('R', 0));
    EXPECT_EQ(L"", order);
}

TEST(Menus, RadioItemsOfAGroupUncheckEachOther)
{
    TTestMenu m;
    TMenuItem* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = m.Item(m.view, L"radio");
        items[i]->SetRadioItem(true);
        items[i]->SetGroupIndex(i < 2 ? 1 : 2);
    }
    items[0]->SetChecked(true);
    items[2]->SetChecked(true);
    items[1]->SetChecked(true);
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked());  // another group
    EXPECT_TRUE(m.onTop->Checked());   // not a radio item
}

TEST(Menus, AutoCheckTogglesOnClick)
{
    TTestMenu m;
    m.onTop->SetAutoCheck(true);
    m.onTop->Click();
    EXPECT_FALSE(m.onTop->Checked());
    m.onTop->Click();
    EXPECT_TRUE(m.onTop->Checked());
}

TEST(Menus, RethinkLinesHidesSeparatorsThatSeparateNothing)
{
    struct Case {
        const wchar_t* captions;  // one character per item: 'x' item, 'h' hidden item, '-' line
        const wchar_t* visible;   // the same with hidden lines as '.'
    };
    const Case cases[] = {
        {L"x-x", L"x-x"}, {L"-x", L".x"},     {L"x-", L"x."},     {L"x--x", L"x-.x"},
        {L"x-h-x", L"x-h.x"}, {L"-", L"."}, {L"x-h", L"x.h"}, {L"h-x", L"h.x"},
    };
    for (const Case& c : cases) {
        TTestMenu m;
        TMenuItem* parent = m.Item(m.menu->Items(), L"parent");
        for (const wchar_t* p = c.captions; *p; ++p) {
            TMenuItem* item = m.Item(parent, *p == L'-' ? L"-" : L"item");
            item->SetVisible(*p != L'h');
        }
        parent->RethinkLines();
        String shown;
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            shown += item->IsLine() ? (item->Visible() ? L'-' : L'.') : (item->Visible() ? L'x' : L'h');
        }
        EXPECT_EQ(String(c.visible), shown) << c.captions;
    }
}

TEST(Menus, PopupMenuForgetsAFreedPopupComponent)
{
    auto form = std::make_unique<TComponent>(nullptr);
    auto* popup = new TPopupMenu(form.get());
    auto* target = new TComponent(form.get());
    popup->SetPopupComponent(target);
    EXPECT_EQ(target, popup->PopupComponent());
    delete target;
    EXPECT_EQ(nullptr, popup->PopupComponent());
    EXPECT_TRUE(popup->AutoPopup());
    EXPECT_EQ(-1, popup->PopupPoint().x);
}

// The control keeps its popup menu while the menu moves on to another control or is freed: the
// control (on another form, so that no owner passes the menu's going on) must hear of it either way.
TEST(Menus, ControlForgetsAFreedPopupMenuItOnceShowed)
{
    for (const bool movedOn : {false, true}) {
        auto form = std::make_unique<TComponent>(nullptr);
        auto otherForm = std::make_unique<TComponent>(nullptr);
        auto* popup = new TPopupMenu(form.get());
        auto* control = new TBevel(otherForm.get());
        auto* other = new TBevel(otherForm.get());
        control->SetPopupMenu(popup);
        popup->SetPopupComponent(control);  // as a right click on the control does
        if (movedOn)
            popup->SetPopupComponent(other);
        delete popup;
        EXPECT_EQ(control->PopupMenu(), nullptr) << "moved on: " << movedOn;
    }
}

TEST(Menus, PopupShowsTheNativeMenuAndReturnsWhenItCloses)
{
    TTestMenu m;
    auto* popup = new TPopupMenu(m.form.get());
    auto* item = new TMenuItem(m.form.get());
    item->SetCaption(L"&Open...");
    popup->Items()->Add(item);
    bool popupRaised = false;
    popup->OnPopup = TNotifyEvent([&](TObject* sender) { popupRaised = sender == popup; });
    int clicks = 0;
    item->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });

    // The menu runs a modal loop of its own; a timer inside that loop closes it without a choice.
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    popup->Popup(40, 50);
    ::KillTimer(nullptr, closer);
    EXPECT_TRUE(popupRaised);
    EXPECT_EQ(40, popup->PopupPoint().x);
    EXPECT_EQ(50, popup->PopupPoint().y);
    EXPECT_EQ(0, clicks);
}

TEST(Menus, AnItemChosenInTheNativePopupIsClicked)
{
    TTestMenu m;
    auto* popup = new TPopupMenu(m.form.get());
    auto* item = new TMenuItem(m.form.get());
    item->SetCaption(L"&Open...");
    popup->Items()->Add(item);
    int clicks = 0;
    item->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });

    // Inside the menu's own loop: the accelerator key chooses the item.
    const UINT_PTR chooser = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
        // Our own thread's menu window: other test programs may have menus open meanwhile.
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                wchar_t className[16] = {};
                ::GetClassNameW(window, className, 16);
                if (String(className) == L"#32768")
                    ::PostMessageW(window, WM_CHAR, L'o', 0);
                return TRUE;
            },
            0);
    });
    // Should the choice never land, this ends the menu so that the test fails instead of hanging.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, testing_support::kStuckLimitMs,
                                      [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    popup->Popup(40, 50);
    ::KillTimer(nullptr, chooser);
    ::KillTimer(nullptr, guard);
    EXPECT_EQ(1, clicks);
}

TEST(Menus, CommandsStayUniqueAmongLivingItemsWhenMenusAreRebuiltOften)
{
    // A system menu rebuilt at each opening makes and frees items without end.
    TMenuItem kept(nullptr);
    for (int i = 0; i < 0xF000 + 16; ++i) {
        TMenuItem passing(nullptr);
        ASSERT_NE(kept.Command(), passing.Command());
        ASSERT_GT(passing.Command(), 0u);
        ASSERT_LT(passing.Command(), 0xF000u);
    }
}
