// The notification-area icon: what it hands the shell on add, modify and delete, the shell's
// callbacks turned into events (clicks timed by the click timer, which the tests tick), the popup
// menu, the balloon click, the re-add after a taskbar restart, cycling through an image list, the
// minimise to the tray, and one round with Wine's own tray.
#include "skin/controls/TrayIcon.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace skin_controls_test;

namespace {

struct TShellCall {
    DWORD message;
    NOTIFYICONDATAW data;
};

// Plays the shell: records every call, accepts them as a tray would (an add of an icon already
// there and a modify or delete of one that is not are refused), and gives a cursor and keys.
class TFakeShell : public IskTrayShell {
public:
    std::vector<TShellCall> calls;
    bool shown = false;
    POINT cursor{640, 470};
    std::set<int> keysDown;

    bool NotifyIcon(DWORD message, const NOTIFYICONDATAW& data) override
    {
        calls.push_back({message, data});
        switch (message) {
        case NIM_ADD:
            return !shown && (shown = true);
        case NIM_MODIFY:
            return shown;
        case NIM_DELETE:
            return shown && !(shown = false);
        }
        return false;
    }
    bool CursorPos(POINT& point) override
    {
        point = cursor;
        return true;
    }
    bool KeyDown(int virtualKey) override { return keysDown.count(virtualKey) != 0; }

    int Count(DWORD message) const
    {
        int count = 0;
        for (const auto& call : calls)
            count += call.message == message;
        return count;
    }
};

// A popup menu that records where it was asked to open instead of opening.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    std::vector<POINT> popups;
    void Popup(int x, int y) override { popups.push_back({x, y}); }
};

HICON SolidIcon(TColor colour)
{
    TBitmap image;
    image.SetWidth(16);
    image.SetHeight(16);
    image.Canvas()->Brush()->SetColor(colour);
    image.Canvas()->FillRect({0, 0, 16, 16});
    TBitmap mask;
    mask.SetMonochrome(true);
    mask.SetWidth(16);
    mask.SetHeight(16);
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect({0, 0, 16, 16});
    ICONINFO info{TRUE, 0, 0, mask.Handle(), image.Handle()};
    return ::CreateIconIndirect(&info);
}

TColor IconColour(HICON icon)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetWidth(16);
    picture.SetHeight(16);
    ::DrawIconEx(picture.Canvas()->Handle(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    return PixelAt(picture, 8, 8);
}

class TrayIcon : public ::testing::Test {
protected:
    TFakeShell shell;
    std::unique_ptr<TForm> form = MakeHostForm();
    TskTrayIcon* tray = nullptr;
    std::vector<std::string> events;

    void SetUp() override
    {
        tray = new TskTrayIcon(form.get());
        tray->SetShell(&shell);
        tray->OnClick = [this](TObject*) { events.push_back("click"); };
        tray->OnDblClick = [this](TObject*) { events.push_back("dblclick"); };
        tray->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            events.push_back("down" + std::to_string(button));
        };
        tray->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            events.push_back("up" + std::to_string(button));
        };
        tray->OnBalloonHintClick = [this](TObject*) { events.push_back("balloon"); };
    }

    void Callback(UINT mouseMessage)
    {
        ::SendMessageW(tray->Handle(), WM_TRAYICON_NOTIFY, 1, mouseMessage);
    }
};

TEST_F(TrayIcon, AddModifyAndDeleteHandTheShellTheIconRecord)
{
    auto icon = std::make_unique<TIcon>();
    icon->SetHandle(SolidIcon(clRed));
    tray->SetHint(L"Chatvault");
    tray->SetIcon(icon.get());
    EXPECT_TRUE(tray->AddIcon());
    EXPECT_TRUE(tray->IconVisible());
    EXPECT_TRUE(tray->ModifyIcon());
    EXPECT_TRUE(tray->DeleteIcon());
    EXPECT_FALSE(tray->IconVisible());
    EXPECT_FALSE(tray->ModifyIcon()) << "a modify of an icon that is gone is the shell's refusal";

    ASSERT_GE(shell.calls.size(), 4u);
    const auto& add = shell.calls[shell.calls.size() - 4];  // add, modify, delete, modify
    EXPECT_EQ(add.message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(add.data.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V2_SIZE));
    EXPECT_EQ(add.data.hWnd, tray->Handle());
    EXPECT_EQ(add.data.uID, 1u);
    EXPECT_EQ(add.data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(add.data.uCallbackMessage, WM_TRAYICON_NOTIFY);
    EXPECT_EQ(add.data.hIcon, tray->Icon()->Handle());
    EXPECT_NE(add.data.hIcon, icon->Handle()) << "the icon is copied, not shared";
    EXPECT_EQ(IconColour(add.data.hIcon), clRed);
    EXPECT_STREQ(add.data.szTip, L"Chatvault");
    EXPECT_EQ(add.data.szInfo[0], L'\0') << "no balloon is ever filled in";
    EXPECT_EQ(shell.calls.back().message, static_cast<DWORD>(NIM_MODIFY));
}

// A form's constructor sets its icon up inside the loading bracket: the shell hears of the icon once,
// whole, when the loading finishes, and nothing of a hidden one.
TEST(TrayIconWhileLoading, TheIconGoesToTheShellOnceWhenTheLoadingFinishes)
{
    const struct {
        bool visible;
        std::vector<DWORD> messages;
    } cases[] = {{true, {NIM_ADD}}, {false, {}}};
    for (const auto& c : cases) {
        TFakeShell shell;
        auto form = MakeHostForm();
        {
            TComponentLoading loading(form.get());
            auto* tray = new TskTrayIcon(form.get());
            tray->SetShell(&shell);
            tray->SetIconVisible(c.visible);
            tray->SetHint(L"Chatvault");
            loading.Finish();
        }
        std::vector<DWORD> messages;
        for (const auto& call : shell.calls)
            messages.push_back(call.message);
        EXPECT_EQ(c.messages, messages) << "visible: " << c.visible;
        EXPECT_EQ(c.visible, shell.shown);
        if (c.visible && !shell.calls.empty()) {
            EXPECT_STREQ(shell.calls.back().data.szTip, L"Chatvault");
        }
    }
}

TEST_F(TrayIcon, TheTipIsTheHintCutTo127CharactersOrNothing)
{
    const String longHint(200, L'x');
    struct TCase {
        String hint;
        bool showHint;
        String tip;
    } cases[] = {
        {L"Recording", true, L"Recording"},
        {longHint, true, String(127, L'x')},  // the record holds 128 characters with the zero
        {L"", true, L""},
        {L"Recording", false, L""},
    };
    for (const auto& c : cases) {
        tray->SetShowHint(c.showHint);
        tray->SetHint(c.hint);
        const auto& record = shell.calls.back().data;
        EXPECT_EQ(String(record.szTip), c.tip) << c.hint.size() << " characters, ShowHint " << c.showHint;
        EXPECT_EQ(record.szTip[127], L'\0');
    }
}

TEST_F(TrayIcon, AQuickClickIsReportedAfterTheDoubleClickTime)
{
    EXPECT_EQ(tray->ClickTimer()->Interval(), ::GetDoubleClickTime());
    Callback(WM_LBUTTONDOWN);
    EXPECT_TRUE(tray->ClickTimer()->Enabled());
    Callback(WM_LBUTTONUP);
    EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0"})) << "no click before the double-click time";
    tray->ClickTimerTick(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0", "click"}));
    EXPECT_FALSE(tray->ClickTimer()->Enabled());
}

TEST_F(TrayIcon, APressHeldPastTheDoubleClickTimeClicksAtTheRelease)
{
    Callback(WM_LBUTTONDOWN);
    tray->ClickTimerTick(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"down0"}));
    Callback(WM_LBUTTONUP);
    EXPECT_EQ(events, (std::vector<std::string>{"down0", "click", "up0"}));
    tray->ClickTimerTick(nullptr);
    EXPECT_EQ(events.size(), 3u) << "one click only";
}

TEST_F(TrayIcon, ADoubleClickRaisesDblClickClicksTheDefaultItemAndNoClick)
{
    auto* menu = new TRecordingMenu(form.get());
    int defaultClicks = 0, otherClicks = 0;
    auto* other = new TMenuItem(menu);
    other->OnClick = [&](TObject*) { ++otherClicks; };
    auto* restore = new TMenuItem(menu);
    restore->SetDefault(true);
    restore->OnClick = [&](TObject*) { ++defaultClicks; };
    menu->Items()->Add(other);
    menu->Items()->Add(restore);
    tray->SetPopupMenu(menu);

    Callback(WM_LBUTTONDOWN);
    Callback(WM_LBUTTONUP);
    Callback(WM_LBUTTONDBLCLK);
    Callback(WM_LBUTTONUP);
    tray->ClickTimerTick(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"down0", "up0", "dblclick", "up0"}));
    EXPECT_EQ(defaultClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(menu->popups.empty());

    // With the left button opening the menu, the double click leaves the default item alone.
    tray->SetPopupByLeftButton(true);
    Callback(WM_LBUTTONDBLCLK);
    EXPECT_EQ(defaultClicks, 1);
}

TEST_F(TrayIcon, TheRightButtonOpensThePopupMenuAtTheCursor)
{
    auto* menu = new TRecordingMenu(form.get());
    tray->SetPopupMenu(menu);
    shell.cursor = {700, 590};
    shell.keysDown = {VK_SHIFT, VK_CONTROL};
    TShiftState shift;
    POINT where{};
    tray->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int x, int y) {
        shift = s;
        where = {x, y};
    };
    Callback(WM_RBUTTONDOWN);
    ASSERT_EQ(menu->popups.size(), 1u);
    EXPECT_EQ(menu->popups[0].x, 700);
    EXPECT_EQ(menu->popups[0].y, 590);
    EXPECT_EQ(menu->PopupComponent(), tray);
    EXPECT_EQ(where.x, 700);
    EXPECT_EQ(where.y, 590);
    EXPECT_TRUE(shift.Contains(ssShift) && shift.Contains(ssCtrl) && shift.Contains(ssRight));
    EXPECT_FALSE(shift.Contains(ssAlt));

    Callback(WM_LBUTTONDOWN);
    EXPECT_EQ(menu->popups.size(), 1u) << "the left button opens nothing unless asked to";
    tray->SetPopupByLeftButton(true);
    Callback(WM_LBUTTONDOWN);
    EXPECT_EQ(menu->popups.size(), 2u);
    menu->SetAutoPopup(false);
    Callback(WM_RBUTTONDOWN);
    EXPECT_EQ(menu->popups.size(), 2u) << "a menu without AutoPopup stays closed";

    delete menu;
    EXPECT_EQ(tray->PopupMenu(), nullptr) << "a freed menu is forgotten";
    Callback(WM_RBUTTONDOWN);
}

TEST_F(TrayIcon, CallbacksBecomeEventsOnlyWhileEnabled)
{
    const UINT messages[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_RBUTTONUP, NIN_BALLOONUSERCLICK, WM_RBUTTONDBLCLK,
                             WM_MBUTTONDBLCLK};
    for (UINT message : messages)
        Callback(message);
    EXPECT_EQ(events, (std::vector<std::string>{"down2", "up2", "up1", "balloon"}));

    auto* menu = new TRecordingMenu(form.get());
    tray->SetPopupMenu(menu);
    tray->SetEnabled(false);
    events.clear();
    for (UINT message : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP), UINT(WM_RBUTTONDOWN), UINT(NIN_BALLOONUSERCLICK)})
        Callback(message);
    tray->ClickTimerTick(nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(menu->popups.empty());
}

TEST_F(TrayIcon, TheIconWindowOutlivesRequestsToCloseIt)
{
    for (UINT message : {UINT(WM_CLOSE), UINT(WM_QUERYENDSESSION)})
        EXPECT_EQ(::SendMessageW(tray->Handle(), message, 0, 0), 1);
    EXPECT_TRUE(::IsWindow(tray->Handle()));
}

TEST_F(TrayIcon, AVisibleIconComesBackWhenTheTaskbarIsRecreated)
{
    tray->AddIcon();
    shell.shown = false;  // the shell restarted and forgot it
    ::SendMessageW(Application->Handle(), TskTrayIcon::TaskbarCreatedMessage(), 0, 0);
    EXPECT_TRUE(shell.shown);

    tray->DeleteIcon();
    const int adds = shell.Count(NIM_ADD);
    ::SendMessageW(Application->Handle(), TskTrayIcon::TaskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(shell.Count(NIM_ADD), adds) << "a hidden icon stays hidden";

    // The owner's fixed re-add message adds it whenever the icon is enabled.
    ::SendMessageW(form->Handle(), WM_TRAYICON_READD, 0, 0);
    EXPECT_EQ(shell.Count(NIM_ADD), adds + 1);
    tray->SetEnabled(false);
    ::SendMessageW(form->Handle(), WM_TRAYICON_READD, 0, 0);
    EXPECT_EQ(shell.Count(NIM_ADD), adds + 1);
}

TEST_F(TrayIcon, IconIndexIsClampedAndTheCycleMovesOnByOne)
{
    auto* list = new TImageList(form.get());
    const TColor colours[] = {clRed, clLime, clBlue};
    for (TColor colour : colours) {
        TIcon icon;
        icon.SetHandle(SolidIcon(colour));
        list->AddIcon(&icon);
    }
    tray->SetIconList(list);
    tray->SetIconIndex(7);
    EXPECT_EQ(tray->IconIndex(), 2);
    EXPECT_EQ(IconColour(tray->Icon()->Handle()), clBlue);

    std::vector<int> cycled;
    tray->OnCycle = [&](TObject*, int next) { cycled.push_back(next); };
    tray->SetAnimateTimerInterval(300);
    tray->SetCycleIcons(true);
    EXPECT_EQ(tray->IconIndex(), 0);
    EXPECT_TRUE(tray->CycleTimer()->Enabled());
    EXPECT_EQ(tray->CycleTimer()->Interval(), 300u);
    std::vector<TColor> shown;
    for (int tick = 0; tick < 3; ++tick) {
        tray->CycleTimerTick(nullptr);
        shown.push_back(IconColour(shell.calls.back().data.hIcon));
    }
    EXPECT_EQ(cycled, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(shown, (std::vector<TColor>{clLime, clBlue, clRed}));
    tray->SetCycleIcons(false);
    EXPECT_FALSE(tray->CycleTimer()->Enabled());

    delete list;
    EXPECT_EQ(tray->IconList(), nullptr);
    tray->SetIconIndex(2);
    EXPECT_EQ(tray->IconIndex(), 0) << "without a list the index is 0";
    tray->CycleTimerTick(nullptr);  // and a tick does nothing
}

TEST_F(TrayIcon, MinimisingTheApplicationHidesItInTheTray)
{
    TForm* savedMain = Application->MainForm();
    Application->SetMainForm(form.get());
    tray->DeleteIcon();
    tray->SetMinimizeToTray(true);
    ::SendMessageW(Application->Handle(), WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(::IsWindowVisible(Application->Handle()));
    EXPECT_TRUE(shell.shown);
    EXPECT_TRUE(tray->IconVisible());

    tray->ShowMainForm();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(::IsWindowVisible(Application->Handle()));

    tray->SetMinimizeToTray(false);
    ::SendMessageW(Application->Handle(), WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_TRUE(form->Visible());
    Application->SetMainForm(savedMain);
}

TEST_F(TrayIcon, AnIconOfANonWindowedOwnerHooksNoWindowAndLeavesTheMainFormAlone)
{
    TComponent owner(nullptr);
    const TWndMethod formProc = form->WindowProc;
    auto* loose = new TskTrayIcon(&owner);
    loose->SetShell(&shell);
    EXPECT_TRUE(form->WindowProc == formProc);
    TForm* savedMain = Application->MainForm();
    Application->SetMainForm(form.get());
    loose->HideMainForm();
    EXPECT_TRUE(form->Visible());
    form->SetVisible(false);
    loose->ShowMainForm();
    EXPECT_FALSE(form->Visible());
    form->SetVisible(true);
    Application->SetMainForm(savedMain);
}

TEST_F(TrayIcon, HooksComeOffInAnyOrder)
{
    const TWndMethod firstHook = form->WindowProc;
    auto* second = new TskTrayIcon(form.get());
    second->SetShell(&shell);
    delete tray;  // under the second icon's hook: it stays as a pass-through
    tray = nullptr;
    ::SendMessageW(form->Handle(), WM_TRAYICON_READD, 0, 0);
    EXPECT_EQ(shell.Count(NIM_ADD), 1) << "only the living icon answers";
    ::SendMessageW(Application->Handle(), TskTrayIcon::TaskbarCreatedMessage(), 0, 0);
    delete second;
    ::SendMessageW(form->Handle(), WM_TRAYICON_READD, 0, 0);
    ::SendMessageW(Application->Handle(), TskTrayIcon::TaskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(shell.Count(NIM_ADD), 2);
    EXPECT_TRUE(form->WindowProc == firstHook) << "the first icon's pass-through stays, harmless";
}

TEST_F(TrayIcon, TheDestructorTakesTheIconAway)
{
    tray->AddIcon();
    delete tray;
    tray = nullptr;
    EXPECT_FALSE(shell.shown);
    EXPECT_EQ(shell.calls.back().message, static_cast<DWORD>(NIM_DELETE));
}

// Wine's own notification area, on the virtual display: the shell takes the icon, a change and the
// removal, and the second add of the same icon is refused.
TEST(TrayIconWithWineShell, TheSystemTrayTakesAddModifyAndDelete)
{
    auto form = MakeHostForm();
    auto* tray = new TskTrayIcon(form.get());
    tray->SetHint(L"Chatvault test");
    auto icon = std::make_unique<TIcon>();
    icon->SetHandle(SolidIcon(clTeal));
    tray->SetIcon(icon.get());
    EXPECT_TRUE(tray->AddIcon());
    EXPECT_FALSE(tray->AddIcon()) << "the same icon twice";
    tray->SetHint(L"Chatvault test, recording");
    EXPECT_TRUE(tray->ModifyIcon());
    EXPECT_TRUE(tray->DeleteIcon());
    EXPECT_FALSE(tray->ModifyIcon());
}

TEST(TrayIconLeaks, TwoHundredIconsLeaveNoWindowGdiObjectOrTrayIcon)
{
    auto form = MakeHostForm();
    TFakeShell shell;
    auto round = [&] {
        auto* tray = new TskTrayIcon(form.get());
        tray->SetShell(&shell);
        TIcon icon;
        icon.SetHandle(SolidIcon(clRed));
        tray->SetIcon(&icon);
        tray->SetHint(L"tip");
        tray->AddIcon();
        ::SendMessageW(tray->Handle(), WM_TRAYICON_NOTIFY, 1, WM_LBUTTONDOWN);
        delete tray;
    };
    round();
    testing_support::PumpPending();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = ThreadWindowCount();
    for (int i = 0; i < 200; ++i)
        round();
    testing_support::PumpPending();
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(ThreadWindowCount(), windows);
    EXPECT_FALSE(shell.shown);
    EXPECT_EQ(shell.Count(NIM_ADD), 201);
}

}  // namespace

namespace {

TEST(TrayIconProperties, TheFormBinderAndTheTranslatorsSeeThem)
{
    TskTrayIcon tray(nullptr);
    for (const wchar_t* name : {L"DesignPreview", L"IconList", L"CycleIcons", L"AnimateTimerInterval", L"Enabled",
                                L"Hint", L"ShowHint", L"Icon", L"IconVisible", L"IconIndex", L"PopupMenu",
                                L"PopupByLeftButton", L"MinimizedOnStart", L"MinimizeToTray", L"OnClick",
                                L"OnDblClick", L"OnMouseDown", L"OnMouseUp", L"OnMouseMove", L"OnCycle",
                                L"OnBalloonHintClick"})
        EXPECT_TRUE(IsPublishedProp(&tray, name)) << String(name).size();
}

}  // namespace
