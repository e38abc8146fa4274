#include "toolkit/forms/Application.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/forms/Screen.h"

#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using forms_test::PostKey;
using forms_test::TModalBound;

class TfrmMainForm : public TForm {
public:
    using TForm::TForm;
};

// A dialog as the programs build them: an edit with the focus, OK (default) and Cancel buttons.
class TfrmTestDialog : public TForm {
public:
    explicit TfrmTestDialog(TComponent* owner) : TForm(owner)
    {
        TComponentLoading loading(this);
        SetBorderStyle(bsDialog);
        SetBounds(100, 100, 300, 150);
        edName = new TEdit(this);
        edName->SetParent(this);
        edName->SetBounds(10, 10, 200, 21);
        btnOk = new TButton(this);
        btnOk->SetParent(this);
        btnOk->SetBounds(10, 60, 75, 25);
        btnOk->SetCaption(L"OK");
        btnOk->SetDefault(true);
        btnOk->SetModalResult(mrOk);
        btnCancel = new TButton(this);
        btnCancel->SetParent(this);
        btnCancel->SetBounds(100, 60, 75, 25);
        btnCancel->SetCaption(L"Cancel");
        btnCancel->SetCancel(true);
        btnCancel->SetModalResult(mrCancel);
        SetActiveControl(edName);
        loading.Finish();
    }
    TEdit* edName;
    TButton* btnOk;
    TButton* btnCancel;
};

TEST(FormTest, WindowClassIsTheFormsClassNameSoOtherProcessesFindIt)
{
    TfrmMainForm form(nullptr);
    form.SetCaption(L"Chatvault");
    const HWND handle = form.Handle();
    EXPECT_EQ(::FindWindowW(L"TfrmMainForm", nullptr), handle);
    EXPECT_EQ(::FindWindowW(L"TfrmMainForm", L"Chatvault"), handle);
}

TEST(FormTest, ScreenListsFormsMostRecentlyActiveFirst)
{
    const int before = Screen->FormCount();
    auto first = std::make_unique<TForm>(nullptr);
    auto second = std::make_unique<TForm>(nullptr);
    EXPECT_EQ(Screen->FormCount(), before + 2);
    first->Show();
    second->Show();
    ::SetActiveWindow(first->Handle());
    testing_support::PumpUntil([&] { return Screen->ActiveForm() == first.get(); });
    EXPECT_EQ(Screen->ActiveForm(), first.get());
    EXPECT_EQ(Screen->Forms(0), first.get());
    second.reset();
    EXPECT_EQ(Screen->FormCount(), before + 1);
    first.reset();
    EXPECT_EQ(Screen->FormCount(), before);
    EXPECT_EQ(Screen->ActiveForm(), nullptr) << "a freed form must not stay active";
}

TEST(FormTest, LoadingBracketRaisesOnCreateAfterComponentsExist)
{
    struct TCreatingForm : TForm {
        explicit TCreatingForm(TComponent* owner) : TForm(owner)
        {
            OnCreate = [this](TObject*) { componentsAtCreate = ComponentCount(); };
            TComponentLoading loading(this);
            new TEdit(this);
            new TButton(this);
            loading.Finish();
        }
        int componentsAtCreate = -1;
    };
    TCreatingForm form(nullptr);
    EXPECT_EQ(form.componentsAtCreate, 2);
}

struct TModalCase {
    const char* fault;
    std::function<void(TfrmTestDialog&)> close;
    TModalResult expected;
};

class FormModalTest : public testing::TestWithParam<TModalCase> {};

TEST_P(FormModalTest, EndsWithTheExpectedResult)
{
    TfrmTestDialog dialog(nullptr);
    dialog.HandleNeeded();
    GetParam().close(dialog);
    TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), GetParam().expected) << GetParam().fault;
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(::IsWindowVisible(dialog.Handle()));
}

const TModalCase kModalCases[] = {
    {"Enter in the edit clicks the default button",
     [](TfrmTestDialog& d) { PostKey(d.edName->Handle(), VK_RETURN, L'\r'); }, mrOk},
    {"Esc in the edit clicks the cancel button",
     [](TfrmTestDialog& d) { PostKey(d.edName->Handle(), VK_ESCAPE, 0x1B); }, mrCancel},
    {"a click on a button with a ModalResult closes the form",
     [](TfrmTestDialog& d) { ::PostMessageW(d.btnOk->Handle(), BM_CLICK, 0, 0); }, mrOk},
    {"Close on a modal form ends it with mrCancel",
     [](TfrmTestDialog& d) { ::PostMessageW(d.Handle(), WM_CLOSE, 0, 0); }, mrCancel},
    {"a result set inside a nested ProcessMessages ends the loop once it returns",
     [](TfrmTestDialog& d) {
         d.btnCancel->OnClick = [&d](TObject*) {
             ::PostMessageW(d.Handle(), WM_NULL, 0, 0);
             d.SetModalResult(mrNone);  // the cancel button's own result is withdrawn...
             Application->ProcessMessages();
             d.SetModalResult(mrYes);   // ...and another one set while nested
         };
         ::PostMessageW(d.btnCancel->Handle(), BM_CLICK, 0, 0);
     },
     mrYes},
    {"a nested modal form ends first, then the outer one with the result set meanwhile",
     [](TfrmTestDialog& d) {
         d.btnCancel->OnClick = [&d](TObject*) {
             d.SetModalResult(mrNone);
             TForm inner(nullptr);
             inner.OnShow = [&](TObject*) {
                 d.SetModalResult(mrRetry);
                 ::PostMessageW(inner.Handle(), WM_CLOSE, 0, 0);
             };
             TModalBound innerBound(inner);
             EXPECT_EQ(inner.ShowModal(), mrCancel);
             EXPECT_TRUE(d.Modal()) << "the outer form must still be running";
         };
         ::PostMessageW(d.btnCancel->Handle(), BM_CLICK, 0, 0);
     },
     mrRetry},
    {"OnCloseQuery refusing keeps the form open until a later result",
     [](TfrmTestDialog& d) {
         int asked = 0;
         d.OnCloseQuery = [&d, asked](TObject*, bool& canClose) mutable {
             canClose = ++asked > 1;
             if (!canClose)
                 ::PostMessageW(d.btnOk->Handle(), BM_CLICK, 0, 0);
         };
         ::PostMessageW(d.btnCancel->Handle(), BM_CLICK, 0, 0);
     },
     mrOk},
};

INSTANTIATE_TEST_SUITE_P(Closing, FormModalTest, testing::ValuesIn(kModalCases));

TEST(FormTest, ShowModalDisablesOtherFormsAndEnablesThemAfter)
{
    TForm other(nullptr);
    other.Show();
    TfrmTestDialog dialog(nullptr);
    bool otherEnabledDuring = true;
    dialog.OnShow = [&](TObject*) {
        otherEnabledDuring = ::IsWindowEnabled(other.Handle()) != FALSE;
        dialog.SetModalResult(mrOk);
    };
    TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(otherEnabledDuring);
    EXPECT_TRUE(::IsWindowEnabled(other.Handle()));
}

bool FormLiesAbove(HWND window, HWND other)
{
    for (HWND above = ::GetWindow(other, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        if (above == window)
            return true;
    return false;
}

TEST(FormTest, AFormTheModalFormDisablesNeverComesOverIt)
{
    TForm other(nullptr);
    other.Show();
    TfrmTestDialog dialog(nullptr);
    struct TLift {
        const char* how;
        std::function<void()> lift;
    };
    const TLift lifts[] = {
        {"to the top", [&] { ::SetWindowPos(other.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"brought to the top", [&] { ::BringWindowToTop(other.Handle()); }},
        {"activated", [&] { ::SetActiveWindow(other.Handle()); }},
        {"just over the dialog",
         [&] { ::SetWindowPos(other.Handle(), ::GetWindow(dialog.Handle(), GW_HWNDPREV), 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
    };
    int clicks = 0;
    dialog.btnCancel->OnClick = [&](TObject*) {
        if (++clicks == 1) {
            for (const TLift& lift : lifts) {
                lift.lift();
                testing_support::PumpPending();  // what the activation posted
                EXPECT_FALSE(FormLiesAbove(other.Handle(), dialog.Handle())) << "the disabled form " << lift.how;
            }
            // Enabled by code not ours (a system dialog ends by enabling its owner) and restacked with no
            // message to the disabled form: the modal loop disables it again and puts the dialog back on
            // top before the next click comes.
            ::EnableWindow(other.Handle(), TRUE);
            ::SetWindowPos(dialog.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            EXPECT_TRUE(FormLiesAbove(other.Handle(), dialog.Handle())) << "sent under the disabled form";
            ::PostMessageW(dialog.btnCancel->Handle(), BM_CLICK, 0, 0);
            dialog.SetModalResult(mrNone);  // the button's own result: the dialog stays for that click
            return;
        }
        EXPECT_FALSE(FormLiesAbove(other.Handle(), dialog.Handle())) << "the dialog sent to the bottom";
        EXPECT_FALSE(::IsWindowEnabled(other.Handle())) << "the form enabled behind the modal form's back";
        dialog.SetModalResult(mrOk);
    };
    dialog.OnShow = [&](TObject*) { ::PostMessageW(dialog.btnCancel->Handle(), BM_CLICK, 0, 0); };
    TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // Once the modal form has ended, the other form goes where it is put.
    dialog.Show();
    ::SetWindowPos(other.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(FormLiesAbove(other.Handle(), dialog.Handle()));
}

TEST(FormTest, ShowModalOfAVisibleFormIsRefused)
{
    TForm form(nullptr);
    form.Show();
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST(FormTest, CloseActsOnTheCloseAction)
{
    struct TCase {
        const char* fault;
        TCloseAction action;
        bool visibleAfter;
        bool freedAfter;
    };
    const TCase cases[] = {
        {"caHide hides", caHide, false, false},
        {"caNone keeps the form", caNone, true, false},
        {"caMinimize minimises", caMinimize, true, false},
        {"caFree frees the form from the queue", caFree, false, true},
    };
    for (const TCase& c : cases) {
        bool freed = false;
        auto* form = new TForm(nullptr);
        form->OnDestroy = [&](TObject*) { freed = true; };
        form->OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
        form->Show();
        form->Close();
        testing_support::PumpUntil([&] { return freed; }, c.freedAfter ? testing_support::kStuckLimit : std::chrono::milliseconds(50));
        EXPECT_EQ(freed, c.freedAfter) << c.fault;
        if (!freed) {
            EXPECT_EQ(form->Visible(), c.visibleAfter) << c.fault;
            if (c.action == caMinimize) {
                EXPECT_TRUE(::IsIconic(form->Handle())) << c.fault;
            }
            delete form;
        }
    }
}

TEST(FormTest, CloseQueryCanRefuse)
{
    TForm form(nullptr);
    form.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    form.Show();
    ::SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(::IsWindow(form.Handle()));
}

TEST(FormTest, BorderStylesGiveTheirWindowStyles)
{
    struct TCase {
        TFormBorderStyle border;
        DWORD present;
        DWORD absent;
    };
    const TCase cases[] = {
        {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU},
        {bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME},
        {bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0},
        {bsDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {bsToolWindow, WS_CAPTION, WS_THICKFRAME | WS_MINIMIZEBOX},
        {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, WS_MAXIMIZEBOX},
    };
    for (const TCase& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.border);
        const auto style = static_cast<DWORD>(::GetWindowLongW(form.Handle(), GWL_STYLE));
        EXPECT_EQ(style & c.present, c.present) << "border style " << c.border;
        EXPECT_EQ(style & c.absent, 0u) << "border style " << c.border;
        const bool tool = c.border == bsToolWindow || c.border == bsSizeToolWin;
        EXPECT_EQ((::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0, tool);
    }
}

TEST(FormTest, BorderlessModalFormShowsWithoutFrame)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 100);
    RECT client{};
    form.OnShow = [&](TObject*) {
        ::GetClientRect(form.Handle(), &client);
        form.SetModalResult(mrOk);
    };
    TModalBound bound(form);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
}

TEST(FormTest, FormParentedIntoAForeignWindowIsItsChild)
{
    testing_support::TTestWindow host;
    ::ShowWindow(host.Handle(), SW_SHOWNA);
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetParentWindow(host.Handle());
    form.SetBounds(5, 6, 50, 40);
    form.Show();
    const HWND handle = form.Handle();
    EXPECT_EQ(::GetParent(handle), host.Handle());
    EXPECT_TRUE(::GetWindowLongW(handle, GWL_STYLE) & WS_CHILD);
    RECT rect{};
    ::GetWindowRect(handle, &rect);
    ::MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    EXPECT_TRUE(::IsWindowVisible(handle));
}

TEST(FormTest, PositionCentresOnScreenAndOnTheMainForm)
{
    TForm screenCentred(nullptr);
    screenCentred.SetBounds(0, 0, 200, 100);
    screenCentred.SetPosition(poScreenCenter);
    screenCentred.Show();
    EXPECT_EQ(screenCentred.Left(), (Screen->Width() - 200) / 2);
    EXPECT_EQ(screenCentred.Top(), (Screen->Height() - 100) / 2);

    TForm* previous = Application->MainForm();
    TForm main(nullptr);
    main.SetBounds(100, 100, 400, 300);
    main.Show();
    Application->SetMainForm(&main);
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 200, 100);
    dialog.SetPosition(poMainFormCenter);
    dialog.Show();
    Application->SetMainForm(previous);
    RECT mainRect{};
    ::GetWindowRect(main.Handle(), &mainRect);
    EXPECT_EQ(dialog.Left(), mainRect.left + (mainRect.right - mainRect.left - 200) / 2);
    EXPECT_EQ(dialog.Top(), mainRect.top + (mainRect.bottom - mainRect.top - 100) / 2);
}

TEST(FormTest, StayOnTopIsTopMost)
{
    TForm form(nullptr);
    form.SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// A shown MDI main form for the length of a test; the previous main form comes back after it.
struct TMdiMainForm {
    TMdiMainForm()
    {
        frame.SetFormStyle(fsMDIForm);
        frame.Show();
        Application->SetMainForm(&frame);
    }
    ~TMdiMainForm() { Application->SetMainForm(previous); }
    TForm* const previous = Application->MainForm();
    TForm frame{nullptr};
};

TEST(FormTest, MDIChildLivesInTheMainFormsClient)
{
    TMdiMainForm mdi;
    TForm& frame = mdi.frame;
    ASSERT_NE(frame.ClientHandle(), nullptr);
    {
        TForm child(nullptr);
        child.SetFormStyle(fsMDIChild);
        child.HandleNeeded();
        EXPECT_EQ(::GetParent(child.Handle()), frame.ClientHandle());
        EXPECT_EQ(frame.MDIChildCount(), 1);
        EXPECT_EQ(frame.MDIChildren(0), &child);
    }
    EXPECT_EQ(frame.MDIChildCount(), 0);
}

TEST(FormTest, ShortCutHandlerSeesKeysBeforeTheControl)
{
    TfrmTestDialog dialog(nullptr);
    std::vector<WORD> shortcuts;
    dialog.OnShortCut = [&](TWMKey& key, bool& handled) {
        shortcuts.push_back(key.CharCode);
        handled = key.CharCode == VK_F5;
        if (handled)
            dialog.SetModalResult(mrIgnore);
    };
    dialog.HandleNeeded();
    PostKey(dialog.edName->Handle(), 'A', L'a');
    PostKey(dialog.edName->Handle(), VK_F5, 0);
    TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), mrIgnore);
    EXPECT_EQ(shortcuts, (std::vector<WORD>{'A', VK_F5}));
    EXPECT_EQ(dialog.edName->Text(), L"a") << "a key the handler left must reach the edit";
}

TEST(FormTest, KeyPreviewLetsTheFormEatKeysFirst)
{
    TfrmTestDialog dialog(nullptr);
    dialog.SetKeyPreview(true);
    dialog.OnKeyPress = [&](TObject*, wchar_t& key) {
        if (key == L'x')
            key = 0;  // eaten
    };
    dialog.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        if (key == VK_F2)
            dialog.SetModalResult(mrNo);
    };
    dialog.HandleNeeded();
    PostKey(dialog.edName->Handle(), 'X', L'x');
    PostKey(dialog.edName->Handle(), 'Y', L'y');
    PostKey(dialog.edName->Handle(), VK_F2, 0);
    TModalBound bound(dialog);
    EXPECT_EQ(dialog.ShowModal(), mrNo);
    EXPECT_EQ(dialog.edName->Text(), L"y");
}

TEST(FormTest, ActiveControlFollowsTheFocus)
{
    TfrmTestDialog dialog(nullptr);
    dialog.Show();
    ::SetActiveWindow(dialog.Handle());
    testing_support::PumpUntil([&] { return dialog.edName->Focused(); });
    EXPECT_EQ(dialog.ActiveControl(), dialog.edName);
    dialog.btnCancel->SetFocus();
    EXPECT_EQ(dialog.ActiveControl(), dialog.btnCancel);
    EXPECT_EQ(Screen->ActiveControl(), dialog.btnCancel);
    EXPECT_TRUE(dialog.btnCancel->ActiveDefault()) << "the focused button is the one Enter clicks";
    EXPECT_FALSE(dialog.btnOk->ActiveDefault());
    dialog.edName->SetFocus();
    EXPECT_TRUE(dialog.btnOk->ActiveDefault()) << "the default button again once no button has the focus";
    EXPECT_FALSE(dialog.btnCancel->ActiveDefault());
}

// Stands for a control with a drop-down open: it notes who the cancel-mode messages name.
class TDropDownProbe : public TPanel {
public:
    using TPanel::TPanel;
    std::vector<TControl*> cancelledBy;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == CM_CANCELMODE)
            cancelledBy.push_back(reinterpret_cast<TControl*>(message.LParam));
        TPanel::WndProc(message);
    }
};

TEST(FormTest, APressOnAnyControlTellsTheActiveControlToCancelItsMode)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* dropDown = new TDropDownProbe(&form);
    dropDown->SetParent(&form);
    dropDown->SetBounds(0, 0, 100, 30);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 100, 100, 50);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetAutoSize(false);
    label->SetBounds(150, 100, 100, 20);
    form.HandleNeeded();
    const auto press = [](HWND window, int x, int y, UINT msg = WM_LBUTTONDOWN) {
        ::SendMessageW(window, msg, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };

    press(panel->Handle(), 5, 5);
    EXPECT_TRUE(dropDown->cancelledBy.empty()) << "no active control, nobody to tell";

    form.SetActiveControl(dropDown);
    press(panel->Handle(), 5, 5);
    press(form.Handle(), 155, 105);  // lands on the label, which has no window of its own
    press(dropDown->Handle(), 5, 5, WM_LBUTTONDBLCLK);
    ::SendMessageW(panel->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(dropDown->cancelledBy, (std::vector<TControl*>{panel, label, dropDown}));
}

TEST(FormTest, APressOnAnMdiFormReachesTheActiveControlOfItsActiveChild)
{
    TMdiMainForm mdi;
    TForm& frame = mdi.frame;
    auto* toolbar = new TPanel(&frame);
    toolbar->SetParent(&frame);
    toolbar->SetAlign(alTop);
    {
        TForm child(nullptr);
        child.SetFormStyle(fsMDIChild);
        auto* dropDown = new TDropDownProbe(&child);
        dropDown->SetParent(&child);
        child.SetActiveControl(dropDown);
        child.Show();
        ASSERT_EQ(frame.ActiveMDIChild(), &child);
        ::SendMessageW(toolbar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ::SendMessageW(toolbar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        EXPECT_EQ(dropDown->cancelledBy, (std::vector<TControl*>{toolbar}));
    }
}

}  // namespace
