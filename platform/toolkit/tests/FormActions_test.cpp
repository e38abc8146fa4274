#include "toolkit/controls/ActnList.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/forms/Screen.h"

#include "toolkit/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using forms_test::PostKey;
using forms_test::TModalBound;

// A form whose keys reach a menu item's and an action's shortcut while an edit has the focus.
class TfrmShortcuts : public TForm {
public:
    explicit TfrmShortcuts(TComponent* owner) : TForm(owner)
    {
        TComponentLoading loading(this);
        edit = new TEdit(this);
        edit->SetParent(this);
        menu = new TMainMenu(this);
        miRecord = new TMenuItem(this);
        miRecord->SetCaption(L"&Record");
        miRecord->SetShortCut(ShortCut(VK_F9, {}));
        menu->Items()->Add(miRecord);
        SetMenu(menu);
        actions = new TActionList(this);
        acStop = new TAction(this);
        acStop->SetActionList(actions);
        acStop->SetShortCut(ShortCut(VK_F10, {}));
        SetActiveControl(edit);
        loading.Finish();
    }
    TEdit* edit;
    TMainMenu* menu;
    TMenuItem* miRecord;
    TActionList* actions;
    TAction* acStop;
};

TEST(FormActionsTest, ShortcutsReachTheMenuAndTheActionsBeforeTheControl)
{
    TfrmShortcuts form(nullptr);
    std::vector<std::string> ran;
    form.miRecord->OnClick = [&](TObject*) { ran.push_back("record"); };
    form.acStop->OnExecute = [&](TObject*) {
        ran.push_back("stop");
        form.SetModalResult(mrOk);
    };
    form.HandleNeeded();
    EXPECT_EQ(::GetMenu(form.Handle()), form.menu->Handle()) << "the form shows its menu bar";
    PostKey(form.edit->Handle(), VK_F9, 0);
    PostKey(form.edit->Handle(), VK_F10, 0);
    TModalBound bound(form);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(ran, (std::vector<std::string>{"record", "stop"}));
}

TEST(FormActionsTest, IdleUpdatesTheActionsOfShownForms)
{
    TfrmShortcuts form(nullptr);
    int updates = 0;
    form.acStop->OnUpdate = [&](TObject*) { ++updates; };
    form.Show();
    // A timer message ends the idle wait, so the loop returns.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, nullptr);
    MSG msg;
    while (Application->ProcessMessage(msg)) {
    }
    Application->HandleMessage();  // nothing queued: idle, then wait for the timer
    ::KillTimer(nullptr, timer);
    EXPECT_GE(updates, 1);
    form.Hide();
    updates = 0;
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);  // so the idle wait returns at once
    Application->Idle(MSG{});
    while (Application->ProcessMessage(msg)) {
    }
    EXPECT_EQ(updates, 0) << "a hidden form's actions wait until it shows";
}

TEST(ScreenTest, DescribesTheDisplay)
{
    EXPECT_GE(Screen->MonitorCount(), 1);
    const TMonitor primary = Screen->Monitors(0);
    EXPECT_TRUE(primary.Primary());
    EXPECT_EQ(primary.Width(), Screen->Width());
    const RECT work = Screen->WorkAreaRect();
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_LE(work.right - work.left, Screen->Width());
    EXPECT_FALSE(Screen->Fonts().empty());
    EXPECT_TRUE(std::is_sorted(Screen->Fonts().begin(), Screen->Fonts().end()));
}

TEST(ScreenTest, CursorsMapToTheSystemsAndTakeOwnCursors)
{
    EXPECT_EQ(Screen->Cursors(crHourGlass), ::LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(Screen->Cursors(crIBeam), ::LoadCursorW(nullptr, IDC_IBEAM));
    EXPECT_EQ(Screen->Cursors(crNone), nullptr);
    const auto own = static_cast<HCURSOR>(::CopyIcon(::LoadCursorW(nullptr, IDC_CROSS)));
    Screen->SetCursors(1, own);  // as a program's "SELECT" cursor
    EXPECT_EQ(Screen->Cursors(1), own);
    Screen->SetCursors(1, nullptr);
    EXPECT_EQ(Screen->Cursors(1), ::LoadCursorW(nullptr, IDC_ARROW));
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    Screen->SetCursor(crDefault);
}

}  // namespace
