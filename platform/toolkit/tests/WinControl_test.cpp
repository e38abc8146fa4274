#include "toolkit/controls/WinControl.h"

#include "testing/MessagePump.h"
#include "toolkit/tests/CoreTestSupport.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {

using core_test::THost;
using core_test::TRecording;

class TTestEdit : public TWinControl {
public:
    explicit TTestEdit(TComponent* owner) : TWinControl(owner)
    {
        SetBounds(0, 0, 120, 22);
        SetTabStop(true);
    }
    std::vector<TMessage> notifications;

protected:
    void CreateParams(TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        CreateSubClass(params, L"EDIT");
        params.Style |= ES_AUTOHSCROLL;
    }
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == CN_COMMAND || message.Msg == CN_NOTIFY || message.Msg == CN_CTLCOLOREDIT)
            notifications.push_back(message);
        TWinControl::Dispatch(message);
    }
};

class WinControlTest : public testing::Test {
protected:
    WinControlTest() : host(window) { ::ShowWindow(window.Handle(), SW_SHOWNORMAL); }
    testing_support::TTestWindow window{L"core tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE};
    THost host;
};

String ClassNameOf(HWND handle)
{
    wchar_t name[256] = {};
    ::GetClassNameW(handle, name, 256);
    return name;
}

TEST_F(WinControlTest, HandleComesOnDemandUnderTheClassName)
{
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    EXPECT_FALSE(panel->HandleAllocated());
    const HWND handle = panel->Handle();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(host.HandleAllocated());  // the parent's window came first
    EXPECT_EQ(::GetParent(handle), host.Handle());
    EXPECT_EQ(ClassNameOf(handle), L"TPanel");
    EXPECT_EQ(ClassNameOf(host.Handle()), L"THost");
    EXPECT_EQ(FindControl(handle), panel);
    EXPECT_EQ(FindControl(window.Handle()), nullptr);  // not ours
}

TEST_F(WinControlTest, TopLevelControlIsFoundByItsClassNameFromOutside)
{
    class TfrmFindMe : public TCustomControl {
    public:
        TfrmFindMe() : TCustomControl(nullptr) {}

    protected:
        void CreateParams(TCreateParams& params) override
        {
            TCustomControl::CreateParams(params);
            params.Style = WS_POPUP;
        }
    } form;
    form.SetCaption(L"find me");
    form.HandleNeeded();
    EXPECT_EQ(::FindWindowW(L"TfrmFindMe", L"find me"), form.Handle());
}

TEST_F(WinControlTest, ChildWithoutParentWindowRaises)
{
    TPanel orphan(nullptr);
    EXPECT_THROW(orphan.HandleNeeded(), EInvalidOperation);
    EXPECT_FALSE(orphan.HandleAllocated());
}

// The style guide's hook: saves WindowProc, chains to it, restores it.
class THook {
public:
    explicit THook(TControl& target) : m_target(target), m_saved(target.WindowProc)
    {
        target.WindowProc = TWndMethod(this, &THook::Hook);
    }
    ~THook() { m_target.WindowProc = m_saved; }
    bool Installed() { return m_target.WindowProc == TWndMethod(this, &THook::Hook); }
    int seen = 0;  // private messages only: the window's own traffic varies
    UINT swallow = 0;

private:
    void Hook(TMessage& message)
    {
        if (message.Msg >= WM_USER)
            ++seen;
        if (message.Msg == swallow) {
            message.Result = 42;
            return;
        }
        m_saved(message);
    }
    TControl& m_target;
    TWndMethod m_saved;
};

TEST_F(WinControlTest, WindowProcHooksChainAndComeOffInReverseOrder)
{
    auto* panel = new TRecording<TPanel>(&host);
    panel->SetParent(&host);
    const TWndMethod original = panel->WindowProc;
    {
        THook outer(*panel);
        {
            THook inner(*panel);
            inner.swallow = WM_USER + 1;
            EXPECT_EQ(::SendMessageW(panel->Handle(), WM_USER + 1, 0, 0), 42);
            EXPECT_EQ(panel->Count(WM_USER + 1), 0);  // swallowed before the control
            ::SendMessageW(panel->Handle(), WM_USER + 2, 0, 0);
            EXPECT_EQ(panel->Count(WM_USER + 2), 1);
            EXPECT_EQ(outer.seen, 1);  // the inner hook chained to the outer one
            EXPECT_FALSE(outer.Installed());
        }
        EXPECT_TRUE(outer.Installed());
    }
    EXPECT_TRUE(panel->WindowProc == original);
    // Perform goes through WindowProc too, windowed or not.
    TLabel label(nullptr);
    THook hook(label);
    hook.swallow = CM_TEXTCHANGED;
    EXPECT_EQ(label.Perform(CM_TEXTCHANGED), 42);
    EXPECT_EQ(hook.seen, 1);
}

TEST_F(WinControlTest, HookSurvivesRecreatingTheWindowAndTextIsKept)
{
    auto* panel = new TRecording<TPanel>(&host);
    panel->SetParent(&host);
    panel->SetCaption(L"keep me");
    THook hook(*panel);
    const HWND before = panel->Handle();
    panel->RecreateWnd();
    EXPECT_NE(panel->Handle(), before);
    EXPECT_FALSE(::IsWindow(before));
    EXPECT_EQ(panel->Caption(), L"keep me");
    hook.swallow = WM_USER + 3;
    EXPECT_EQ(::SendMessageW(panel->Handle(), WM_USER + 3, 0, 0), 42);
}

// A child that, while its window is made, frees a sibling (as a list box swaps its scroll bar when
// its rows first come). The sibling lives in storage the test keeps and wipes after freeing it, so a
// parent that still reached for it would call through a null table at once.
class TSiblingFreeingPanel : public TPanel {
public:
    using TPanel::TPanel;
    std::function<void()> onCreateWnd;

protected:
    void CreateWnd() override
    {
        TPanel::CreateWnd();
        if (onCreateWnd)
            std::exchange(onCreateWnd, nullptr)();
    }
};

TEST_F(WinControlTest, ASiblingFreedWhileTheChildrenAreMadeIsSkipped)
{
    auto* parent = new TPanel(&host);
    parent->SetParent(&host);
    auto* first = new TSiblingFreeingPanel(parent);
    first->SetParent(parent);
    alignas(TPanel) unsigned char storage[sizeof(TPanel)];
    auto* second = new (storage) TPanel(nullptr);
    second->SetParent(parent);
    parent->HandleNeeded();
    TPanel* replacement = nullptr;
    first->onCreateWnd = [&] {
        second->~TPanel();
        std::memset(storage, 0, sizeof storage);
        replacement = new TPanel(parent);
        replacement->SetParent(parent);
    };
    parent->RecreateWnd();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->HandleAllocated());
    EXPECT_EQ(::GetParent(replacement->Handle()), parent->Handle());
}

TEST_F(WinControlTest, NoExceptionLeavesAWindowProcedure)
{
    std::vector<String> reported;
    Application->OnException = [&](TObject*, const Exception& error) { reported.push_back(error.Message()); };
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    const TWndMethod saved = panel->WindowProc;
    panel->WindowProc = [&](TMessage& message) {
        if (message.Msg == WM_USER + 7)
            throw EConvertError(L"bad value in handler");
        if (message.Msg == WM_USER + 8)
            throw std::runtime_error("plain exception");
        saved(message);
    };
    EXPECT_EQ(::SendMessageW(panel->Handle(), WM_USER + 7, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(panel->Handle(), WM_USER + 8, 0, 0), 0);
    ::PostMessageW(panel->Handle(), WM_USER + 7, 0, 0);
    testing_support::PumpPending();
    EXPECT_EQ(reported, (std::vector<String>{L"bad value in handler", L"plain exception", L"bad value in handler"}));
    panel->WindowProc = saved;
    Application->OnException = nullptr;
}

TEST_F(WinControlTest, SubclassedSystemControlChainsToItsOwnProcedure)
{
    auto* edit = new TTestEdit(&host);
    edit->SetParent(&host);
    edit->SetText(L"typed");
    EXPECT_EQ(ClassNameOf(edit->Handle()), L"TTestEdit");
    wchar_t text[32] = {};
    ::GetWindowTextW(edit->Handle(), text, 32);
    EXPECT_STREQ(text, L"typed");
    // The edit control's own behaviour answers: selection messages only an EDIT knows.
    ::SendMessageW(edit->Handle(), EM_SETSEL, 1, 3);
    DWORD start = 0, end = 0;
    ::SendMessageW(edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
}

TEST_F(WinControlTest, ParentReflectsNotificationsToTheChildThatSentThem)
{
    auto* edit = new TTestEdit(&host);
    edit->SetParent(&host);
    edit->SetText(L"a");
    edit->notifications.clear();
    // EN_CHANGE comes to the parent as WM_COMMAND and goes back as CN_COMMAND.
    ::SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"changed"));
    ASSERT_FALSE(edit->notifications.empty());
    EXPECT_TRUE(std::any_of(edit->notifications.begin(), edit->notifications.end(), [](const TMessage& m) {
        return m.Msg == CN_COMMAND && HIWORD(m.WParam) == EN_CHANGE;
    }));

    edit->notifications.clear();
    NMHDR header{edit->Handle(), 0, NM_CLICK};
    ::SendMessageW(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(edit->notifications.size(), 1u);
    EXPECT_EQ(edit->notifications[0].Msg, CN_NOTIFY);

    // The colour answer is the child's own: its Color as the brush, its font colour as text.
    edit->SetColor(clYellow);
    const HDC dc = ::GetDC(edit->Handle());
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(host.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit->Handle())));
    EXPECT_EQ(::GetBkColor(dc), static_cast<COLORREF>(clYellow));
    ::ReleaseDC(edit->Handle(), dc);
    LOGBRUSH info{};
    ASSERT_TRUE(::GetObjectW(brush, sizeof(info), &info));
    EXPECT_EQ(info.lbColor, static_cast<COLORREF>(clYellow));

    // A command from a window that is not ours stays with the parent.
    const size_t before = edit->notifications.size();
    ::SendMessageW(host.Handle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(window.Handle()));
    EXPECT_EQ(edit->notifications.size(), before);
}

TEST_F(WinControlTest, ControlsListsNonWindowedChildrenFirst)
{
    auto* first = new TPanel(&host);
    auto* label = new TLabel(&host);
    auto* second = new TPanel(&host);
    first->SetParent(&host);
    label->SetParent(&host);
    second->SetParent(&host);
    ASSERT_EQ(host.ControlCount(), 3);
    EXPECT_EQ(host.Controls(0), label);
    EXPECT_EQ(host.Controls(1), first);
    EXPECT_EQ(host.Controls(2), second);
    first->BringToFront();
    EXPECT_EQ(host.Controls(2), first);
    EXPECT_EQ(::GetWindow(host.Handle(), GW_CHILD), first->Handle());  // topmost child window
    label->SetParent(nullptr);
    EXPECT_EQ(host.ControlCount(), 2);
    delete label;
    delete second;  // a freed child leaves its parent's list
    EXPECT_EQ(host.ControlCount(), 1);
}

TEST_F(WinControlTest, TheClientAreaMeasuredBeforeTheWindowIsTheWindowsOwn)
{
    class TStyled : public TWinControl {
    public:
        TStyled(TComponent* owner, DWORD style, DWORD exStyle) : TWinControl(owner), m_style(style), m_exStyle(exStyle)
        {
            SetBounds(5, 5, 120, 90);
        }

    protected:
        void CreateParams(TCreateParams& params) override
        {
            TWinControl::CreateParams(params);
            params.Style |= m_style;
            params.ExStyle |= m_exStyle;
        }

    private:
        DWORD m_style, m_exStyle;
    };
    const struct {
        DWORD style, exStyle;
    } cases[] = {
        {0, 0},
        {WS_BORDER, 0},
        {WS_DLGFRAME, 0},
        {WS_CAPTION, 0},
        {WS_THICKFRAME, 0},
        {WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW},
        {0, WS_EX_CLIENTEDGE},
        {0, WS_EX_STATICEDGE},
        {0, WS_EX_WINDOWEDGE},
        {WS_DLGFRAME, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME},
        {0, WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT},
    };
    for (const auto& c : cases) {
        TStyled control(nullptr, c.style, c.exStyle);
        control.SetParent(&host);
        const RECT measured = control.ClientRect();
        control.HandleNeeded();
        RECT real{};
        ::GetClientRect(control.Handle(), &real);
        EXPECT_EQ(measured, real) << std::hex << c.style << " " << c.exStyle;
    }
}

TEST_F(WinControlTest, ParentFontAndColorFollowTheParentUntilSetOwn)
{
    auto* panel = new TPanel(&host);
    auto* label = new TLabel(panel);
    panel->SetParent(&host);
    label->SetParent(panel);
    panel->Font()->SetSize(20);
    EXPECT_EQ(label->Font()->Size(), 20);
    label->Font()->SetSize(9);
    EXPECT_FALSE(label->ParentFont());
    panel->Font()->SetSize(14);
    EXPECT_EQ(label->Font()->Size(), 9);
    panel->SetColor(clAqua);
    EXPECT_EQ(label->Color(), clAqua);
    label->SetColor(clRed);
    panel->SetColor(clLime);
    EXPECT_EQ(label->Color(), clRed);
    label->SetParentColor(true);
    EXPECT_EQ(label->Color(), clLime);
}

TEST_F(WinControlTest, ParentBiDiModeFollowsTheParentUntilSetOwn)
{
    auto* panel = new TPanel(&host);
    auto* label = new TLabel(panel);
    panel->SetParent(&host);
    label->SetParent(panel);
    EXPECT_EQ(label->BiDiMode(), bdLeftToRight);
    panel->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
    label->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_FALSE(label->ParentBiDiMode());
    panel->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(label->BiDiMode(), bdRightToLeftReadingOnly);
    label->SetParentBiDiMode(true);
    EXPECT_EQ(label->BiDiMode(), bdLeftToRight);

    // A control placed on a parent takes the parent's mode as it arrives.
    panel->SetBiDiMode(bdRightToLeftNoAlign);
    auto* late = new TLabel(panel);
    late->SetParent(panel);
    EXPECT_EQ(late->BiDiMode(), bdRightToLeftNoAlign);
}

// The DrawText flags of each mode, on a system with and without a right-to-left locale.
TEST_F(WinControlTest, DrawTextFlagsFollowTheModeOnlyUnderARightToLeftLocale)
{
    struct Case {
        TBiDiMode mode;
        bool middleEast;
        UINT flags;
        UINT expected;
    };
    const Case cases[] = {
        {bdLeftToRight, true, DT_LEFT, DT_LEFT},
        {bdLeftToRight, true, DT_RIGHT, DT_RIGHT},
        {bdRightToLeft, true, DT_LEFT | DT_SINGLELINE, DT_RIGHT | DT_SINGLELINE | DT_RTLREADING},
        {bdRightToLeft, true, DT_RIGHT | DT_VCENTER, DT_LEFT | DT_VCENTER | DT_RTLREADING},
        {bdRightToLeft, true, DT_CENTER | DT_VCENTER, DT_CENTER | DT_VCENTER | DT_RTLREADING},
        {bdRightToLeftNoAlign, true, DT_LEFT, DT_LEFT | DT_RTLREADING},
        {bdRightToLeftNoAlign, true, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
        {bdRightToLeftReadingOnly, true, DT_CENTER, DT_CENTER | DT_RTLREADING},
        {bdRightToLeft, false, DT_LEFT, DT_LEFT},
        {bdRightToLeft, false, DT_RIGHT | DT_VCENTER, DT_RIGHT | DT_VCENTER},
        {bdRightToLeftReadingOnly, false, DT_CENTER, DT_CENTER},
    };
    const bool systemMiddleEast = SysLocaleMiddleEast();
    auto* label = new TLabel(&host);
    for (const Case& c : cases) {
        SetSysLocaleMiddleEast(c.middleEast);
        label->SetBiDiMode(c.mode);
        EXPECT_EQ(label->DrawTextBiDiModeFlags(c.flags), c.expected)
            << "mode " << c.mode << ", middle east " << c.middleEast << ", flags " << c.flags;
        EXPECT_EQ(label->DrawTextBiDiModeFlagsReadingOnly(), c.expected & DT_RTLREADING);
    }
    SetSysLocaleMiddleEast(systemMiddleEast);
}

// ---- focus and tab order ----

class FocusTest : public WinControlTest {
protected:
    TTestEdit* AddEdit(TWinControl* parent, int top)
    {
        auto* edit = new TTestEdit(&host);
        edit->SetParent(parent);
        edit->SetTop(top);
        return edit;
    }
};

TEST_F(FocusTest, SelectNextFollowsTabOrderSkippingWhatCannotTakeFocus)
{
    TTestEdit* a = AddEdit(&host, 0);
    TTestEdit* b = AddEdit(&host, 30);
    TTestEdit* disabled = AddEdit(&host, 60);
    TTestEdit* noStop = AddEdit(&host, 90);
    TTestEdit* hidden = AddEdit(&host, 120);
    disabled->SetEnabled(false);
    noStop->SetTabStop(false);
    hidden->SetVisible(false);
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    TTestEdit* nested = AddEdit(panel, 0);

    struct Case { TWinControl* from; bool forward; TWinControl* expected; };
    for (const Case c : {Case{a, true, b}, Case{b, true, nested}, Case{nested, true, a}, Case{a, false, nested},
                         Case{nullptr, true, a}}) {
        EXPECT_EQ(host.FindNextControl(c.from, c.forward, true, false), c.expected);
    }
    // Arrow-key moves (no tab stops asked) stay among the container's own children.
    EXPECT_EQ(host.FindNextControl(b, true, false, true), noStop);

    a->SetFocus();
    EXPECT_TRUE(a->Focused());
    host.SelectNext(a, true, true);
    EXPECT_TRUE(b->Focused());
    b->SetTabOrder(0);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(host.FindNextControl(b, true, true, false), a);
    EXPECT_THROW(disabled->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, AWindowedControlFreedOnItsOwnLeavesTheTabOrder)
{
    // Freed by itself (its owner, or delete), not by its parent: the parent's tab order must not
    // keep it, or the next Tab or activation walks a freed control.
    TTestEdit* a = AddEdit(&host, 0);
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    AddEdit(panel, 0);
    TTestEdit* b = AddEdit(&host, 30);
    TTestEdit* c = AddEdit(&host, 60);
    delete a;
    delete panel;
    ASSERT_EQ(b->TabOrder(), 0);
    ASSERT_EQ(c->TabOrder(), 1);
    std::vector<TWinControl*> order;
    host.GetTabOrderList(order);
    EXPECT_EQ(order, (std::vector<TWinControl*>{b, c}));
    EXPECT_EQ(host.FindNextControl(nullptr, true, true, false), b);
}

TEST_F(FocusTest, FocusRaisesEnterExitAndTellsEveryControlOfTheChange)
{
    TTestEdit* a = AddEdit(&host, 0);
    TTestEdit* b = AddEdit(&host, 30);
    auto* watcher = new TRecording<TLabel>(&host);
    watcher->SetParent(&host);
    std::vector<String> events;
    a->OnEnter = [&](TObject*) { events.push_back(L"enter a"); };
    a->OnExit = [&](TObject*) { events.push_back(L"exit a"); };
    b->OnEnter = [&](TObject*) { events.push_back(L"enter b"); };
    LPARAM lastFocused = 0;
    const TWndMethod saved = watcher->WindowProc;
    watcher->WindowProc = [&](TMessage& m) {
        if (m.Msg == CM_FOCUSCHANGED)
            lastFocused = m.LParam;
        saved(m);
    };
    a->SetFocus();
    b->SetFocus();
    EXPECT_EQ(events, (std::vector<String>{L"enter a", L"exit a", L"enter b"}));
    EXPECT_EQ(lastFocused, reinterpret_cast<LPARAM>(b));
    watcher->WindowProc = saved;
}

TEST_F(FocusTest, DialogKeysGoToTheTopParentAndOnToEveryChild)
{
    TTestEdit* edit = AddEdit(&host, 0);
    auto* listener = new TRecording<TLabel>(&host);
    listener->SetParent(&host);
    int dialogKeys = 0;
    const TWndMethod saved = listener->WindowProc;
    listener->WindowProc = [&](TMessage& m) {
        if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN) {
            ++dialogKeys;
            m.Result = 1;  // a default button taking Enter
            return;
        }
        saved(m);
    };
    EXPECT_EQ(::SendMessageW(edit->Handle(), CN_KEYDOWN, VK_RETURN, 0), 1);
    EXPECT_EQ(dialogKeys, 1);
    // A key the control does not give away is not a dialog key.
    EXPECT_EQ(::SendMessageW(edit->Handle(), CN_KEYDOWN, 'A', 0), 0);
    EXPECT_EQ(dialogKeys, 1);
    listener->WindowProc = saved;
}

TEST_F(FocusTest, KeyHandlersSeeAndMayEatKeys)
{
    TTestEdit* edit = AddEdit(&host, 0);
    std::vector<WORD> keys;
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        keys.push_back(key);
        if (key == VK_F2)
            key = 0;
    };
    edit->OnKeyPress = [&](TObject*, wchar_t& key) {
        if (key == L'x')
            key = L'y';
    };
    ::SendMessageW(edit->Handle(), WM_KEYDOWN, VK_F2, 0);
    ::SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
    EXPECT_EQ(keys, (std::vector<WORD>{VK_F2}));
    EXPECT_EQ(edit->Text(), L"y");
}

// A scrolled area moves its children whether its window is shown (the picture scrolls with them),
// hidden, or not made yet; aligned children stay where alignment puts them.
TEST(ScrollTest, ScrollByMovesEveryChildButTheAlignedOnes)
{
    enum TState { shown, hidden, noWindow };
    for (const TState state : {shown, hidden, noWindow}) {
        SCOPED_TRACE(state);
        testing_support::TTestWindow window;
        THost host(window);
        auto* label = new TLabel(&host);  // no window of its own
        label->SetParent(&host);
        label->SetAutoSize(false);
        label->SetBounds(10, 20, 50, 15);
        auto* panel = new TPanel(&host);
        panel->SetParent(&host);
        panel->SetBounds(10, 60, 80, 40);
        auto* bar = new TPanel(&host);
        bar->SetParent(&host);
        bar->SetAlign(alTop);
        bar->SetHeight(8);
        if (state != noWindow)
            host.HandleNeeded();
        if (state == shown)
            ::ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
        host.ScrollBy(5, -15);
        EXPECT_EQ(label->BoundsRect(), (RECT{15, 5, 65, 20}));
        EXPECT_EQ(panel->BoundsRect(), (RECT{15, 45, 95, 85}));
        EXPECT_EQ(bar->BoundsRect(), (RECT{0, 0, host.ClientWidth(), 8}));
        if (state != noWindow) {
            RECT placed{};
            ::GetWindowRect(panel->Handle(), &placed);
            ::MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&placed), 2);
            EXPECT_EQ(placed, (RECT{15, 45, 95, 85})) << "the child's window moved too";
        }
    }
}

}  // namespace
