#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <stdexcept>

namespace {

using forms_test::TExceptionCapture;

// A form whose resize handler throws what the test asks for, inside its window procedure.
class TThrowingForm : public TForm {
public:
    using TForm::TForm;
    std::function<void()> Throw;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_APP && Throw)
            Throw();
        TForm::WndProc(message);
    }
};

TEST(ApplicationTest, HasHiddenApplicationWindowOfItsOwnClass)
{
    const HWND handle = Application->Handle();
    ASSERT_NE(handle, nullptr);
    wchar_t className[64] = {};
    ::GetClassNameW(handle, className, 64);
    EXPECT_STREQ(className, L"TApplication");
    Application->SetTitle(L"Chatvault");
    EXPECT_EQ(testing_support::WindowText(handle), L"Chatvault");
}

// Components that watch the application window (the embedded browser's focus repair) act on the
// CM_ACTIVATE that follows the program's activation.
TEST(ApplicationTest, ActivationIsFollowedByCmActivateOnTheApplicationWindow)
{
    const HWND handle = Application->Handle();
    int activations = 0;
    Application->OnMessage = [&](MSG& msg, bool&) {
        if (msg.hwnd == handle && msg.message == CM_ACTIVATE)
            ++activations;
    };
    bool activated = false;
    Application->OnActivate = [&](TObject*) { activated = true; };
    ::SendMessageW(handle, WM_ACTIVATEAPP, FALSE, 0);
    ::SendMessageW(handle, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(activated);
    Application->ProcessMessages();  // the posted message goes through the application's loop
    EXPECT_GE(activations, 1);
    Application->OnMessage = nullptr;
    Application->OnActivate = nullptr;
}

TEST(ApplicationTest, OnMessageSeesPostedMessagesAndHandledStopsDispatch)
{
    testing_support::TTestWindow window;
    std::vector<UINT> seen;
    Application->OnMessage = [&](MSG& msg, bool& handled) {
        if (msg.hwnd == window.Handle() && msg.message >= WM_APP) {
            seen.push_back(msg.message);
            handled = msg.message == WM_APP + 1;
        }
    };
    ::PostMessageW(window.Handle(), WM_APP + 1, 0, 0);
    ::PostMessageW(window.Handle(), WM_APP + 2, 0, 0);
    Application->ProcessMessages();
    Application->OnMessage = nullptr;

    EXPECT_EQ(seen, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
    EXPECT_EQ(window.Received(WM_APP + 1), 0) << "a handled message must not reach its window";
    EXPECT_EQ(window.Received(WM_APP + 2), 1);
}

TEST(ApplicationTest, ExceptionFromOnMessageGoesToHandlerAndLoopGoesOn)
{
    TExceptionCapture capture;
    testing_support::TTestWindow window;
    Application->OnMessage = [&](MSG& msg, bool&) {
        if (msg.message == WM_APP + 3)
            throw Exception(L"broken hook");
    };
    ::PostMessageW(window.Handle(), WM_APP + 3, 0, 0);
    ::PostMessageW(window.Handle(), WM_APP + 4, 0, 0);
    Application->ProcessMessages();
    Application->OnMessage = nullptr;
    EXPECT_EQ(capture.Messages(), (std::vector<String>{L"broken hook"}));
    EXPECT_EQ(window.Received(WM_APP + 4), 1);
}

TEST(ApplicationTest, HandleExceptionReportsWhatAWindowProcedureThrows)
{
    struct TCase {
        const char* fault;
        std::function<void()> raise;
        std::vector<String> expected;
    };
    const TCase cases[] = {
        {"Exception keeps its wide message", [] { throw Exception(L"Grüße"); }, {L"Grüße"}},
        {"std::exception becomes an Exception", [] { throw std::runtime_error("disk full"); }, {L"disk full"}},
        {"EAbort stays silent", [] { Abort(); }, {}},
        {"anything else is still caught", [] { throw 42; }, {L"Unknown exception"}},
    };
    for (const TCase& c : cases) {
        TExceptionCapture capture;
        TThrowingForm form(nullptr);
        form.Throw = c.raise;
        ::SendMessageW(form.Handle(), WM_APP, 0, 0);  // nothing may unwind into user32
        EXPECT_EQ(capture.Messages(), c.expected) << c.fault;
        if (!c.expected.empty()) {
            EXPECT_EQ(capture.Senders().front(), &form) << c.fault;
        }
    }
}

TEST(ApplicationTest, MainFormIsTheFirstCreatedAndForgottenWhenFreed)
{
    TForm* previous = Application->MainForm();
    Application->SetMainForm(nullptr);
    auto* form = Application->CreateForm<TForm>();
    EXPECT_EQ(Application->MainForm(), form);
    auto* second = Application->CreateForm<TForm>();
    EXPECT_EQ(Application->MainForm(), form);
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
    delete second;
    Application->SetMainForm(previous);
}

// The main form's show puts the application's window on screen in its own state (a minimised one
// stays minimised); one already on screen is left as it is.
TEST(ApplicationTest, TheMainFormsShowShowsTheApplicationWindowOnlyWhenHidden)
{
    TForm* previous = Application->MainForm();
    Application->SetMainForm(nullptr);
    auto* form = Application->CreateForm<TForm>();
    const HWND app = Application->Handle();
    const bool wasVisible = ::IsWindowVisible(app);
    int shows = 0;
    const auto count = [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) -> LRESULT {
        if (msg == WM_SHOWWINDOW)
            ++*reinterpret_cast<int*>(data);
        return ::DefSubclassProc(hwnd, msg, wparam, lparam);
    };
    ::SetWindowSubclass(app, count, 1, reinterpret_cast<DWORD_PTR>(&shows));
    ::ShowWindow(app, SW_HIDE);
    shows = 0;
    form->Show();
    EXPECT_TRUE(::IsWindowVisible(app));
    EXPECT_EQ(shows, 1);
    form->Hide();
    shows = 0;
    form->Show();
    EXPECT_EQ(shows, 0) << "already on screen";
    ::RemoveWindowSubclass(app, count, 1);
    delete form;
    ::ShowWindow(app, wasVisible ? SW_SHOWNA : SW_HIDE);
    Application->SetMainForm(previous);
}

}  // namespace

namespace {

TEST(ApplicationTest, MinimizeAndRestoreTheApplicationWindow)
{
    Application->Initialize();
    TForm form(nullptr);
    form.Show();
    std::vector<std::string> events;
    Application->OnMinimize = [&](TObject*) { events.push_back("minimize"); };
    Application->OnRestore = [&](TObject*) { events.push_back("restore"); };
    Application->Minimize();
    EXPECT_TRUE(::IsIconic(Application->Handle()));
    Application->Minimize();  // already minimised: nothing more
    Application->Restore();
    EXPECT_FALSE(::IsIconic(Application->Handle()));
    Application->OnMinimize = nullptr;
    Application->OnRestore = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "restore"}));
}

}  // namespace

// Hooks of the loop come and go in any order (a menu opened from a drop-down that is still open):
// each one must see the messages until it leaves, whoever left before it.
TEST(ApplicationTest, MessageFiltersComeAndGoInAnyOrder)
{
    testing_support::TTestWindow window;
    std::vector<int> calls;
    const TMessageEvent first = [&](MSG& msg, bool&) {
        if (msg.hwnd == window.Handle() && msg.message == WM_APP + 7)
            calls.push_back(1);
    };
    const TMessageEvent second = [&](MSG& msg, bool&) {
        if (msg.hwnd == window.Handle() && msg.message == WM_APP + 7)
            calls.push_back(2);
    };
    const int before = Application->MessageFilterCount();
    Application->AddMessageFilter(first);
    Application->AddMessageFilter(second);
    ::PostMessageW(window.Handle(), WM_APP + 7, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(calls, (std::vector<int>{2, 1})) << "the newest filter runs first";

    calls.clear();
    Application->RemoveMessageFilter(first);  // the older one leaves first
    ::PostMessageW(window.Handle(), WM_APP + 7, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    Application->RemoveMessageFilter(second);
    EXPECT_EQ(Application->MessageFilterCount(), before);
    EXPECT_EQ(window.Received(WM_APP + 7), 2);
}

TEST(ApplicationTest, HandledFilterStopsTheChainAndDispatchAndRemovalDuringTheChainHolds)
{
    testing_support::TTestWindow window;
    int olderCalls = 0;
    bool onMessageSeen = false;
    const TMessageEvent older = [&](MSG& msg, bool&) {
        if (msg.hwnd == window.Handle())
            ++olderCalls;
    };
    Application->AddMessageFilter(older);
    {
        // The newer filter takes the older one out while it runs and handles the message.
        TApplicationMessageFilter newer([&](MSG& msg, bool& handled) {
            if (msg.hwnd == window.Handle() && msg.message == WM_APP + 8) {
                Application->RemoveMessageFilter(older);
                handled = true;
            }
        });
        Application->OnMessage = [&](MSG& msg, bool&) {
            if (msg.hwnd == window.Handle())
                onMessageSeen = true;
        };
        ::PostMessageW(window.Handle(), WM_APP + 8, 0, 0);
        Application->ProcessMessages();
        Application->OnMessage = nullptr;
    }
    EXPECT_EQ(olderCalls, 0) << "a removed filter must not run";
    EXPECT_FALSE(onMessageSeen);
    EXPECT_EQ(window.Received(WM_APP + 8), 0);
}

// Watchers of the application window (tray icons, a browser's focus keeper) come and go in any order;
// each sees the window's messages until it leaves, and the window still handles them itself.
TEST(ApplicationTest, WindowHooksSeeTheApplicationWindowsMessagesAndComeOffInAnyOrder)
{
    const HWND appWindow = Application->Handle();
    std::vector<int> calls;
    const TWndMethod first = [&](TMessage& message) {
        if (message.Msg == WM_APP + 9)
            calls.push_back(1);
    };
    const TWndMethod second = [&](TMessage& message) {
        if (message.Msg == WM_APP + 9)
            calls.push_back(2);
        if (message.Msg == WM_SETTEXT)
            calls.push_back(20);
    };
    Application->HookMainWindow(first);
    Application->HookMainWindow(second);
    ::SendMessageW(appWindow, WM_APP + 9, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{2, 1})) << "the newest hook runs first";

    calls.clear();
    const String title = Application->Title();
    ::SendMessageW(appWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"hooked title"));
    wchar_t text[32] = {};
    ::GetWindowTextW(appWindow, text, 32);
    EXPECT_EQ(String(text), L"hooked title") << "the window still handles what its hooks saw";
    EXPECT_EQ(calls, (std::vector<int>{20}));
    Application->SetTitle(title);

    calls.clear();
    Application->UnhookMainWindow(first);  // the older one leaves first
    ::SendMessageW(appWindow, WM_APP + 9, 0, 0);
    EXPECT_EQ(calls, (std::vector<int>{2}));
    Application->UnhookMainWindow(second);
    calls.clear();
    ::SendMessageW(appWindow, WM_APP + 9, 0, 0);
    EXPECT_TRUE(calls.empty());
}

TEST(ApplicationTest, AWindowHookThatThrowsIsReportedAndOneRemovedDuringTheChainIsNotCalled)
{
    TExceptionCapture capture;
    const HWND appWindow = Application->Handle();
    int olderCalls = 0;
    int middleCalls = 0;
    const TWndMethod older = [&](TMessage& message) {
        if (message.Msg == WM_APP + 10)
            ++olderCalls;
    };
    const TWndMethod middle = [&](TMessage& message) {
        if (message.Msg == WM_APP + 10)
            ++middleCalls;
    };
    const TWndMethod newest = [&](TMessage& message) {
        if (message.Msg == WM_APP + 10) {
            Application->UnhookMainWindow(older);
            throw Exception(L"broken watcher");
        }
    };
    Application->HookMainWindow(older);
    Application->HookMainWindow(middle);
    Application->HookMainWindow(newest);
    ::SendMessageW(appWindow, WM_APP + 10, 0, 0);  // nothing may unwind into user32
    Application->UnhookMainWindow(newest);
    Application->UnhookMainWindow(middle);
    EXPECT_EQ(capture.Messages(), (std::vector<String>{L"broken watcher"}));
    EXPECT_EQ(middleCalls, 1) << "one hook's failure keeps the others from nothing";
    EXPECT_EQ(olderCalls, 0) << "a removed hook must not run";
}
