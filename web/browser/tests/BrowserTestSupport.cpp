#include "web/browser/tests/BrowserTestSupport.h"

#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <iostream>

namespace browser_test {

String TStandInEmbeddedBrowser::Ask(const String& command)
{
    TOwnedBstr text = MakeBstr(command);
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = text.Get();
    TVariantGuard answer;
    InvokeMethod(9001, {argument}, answer.Put());
    return answer.Get().vt == VT_BSTR ? BstrToString(answer.Get().bstrVal) : String();
}

TBrowserForm::TBrowserForm(TComponent* owner, TBrowserKind kind, bool secondBrowser) : TForm(owner)
{
    TComponentLoading loading(this);
    SetBounds(40, 40, 480, 360);
    SetCaption(L"Browser test");
    m_edit = new TEdit(this);
    m_edit->SetParent(this);
    m_edit->SetBounds(8, 8, 200, 24);
    const auto make = [&]() -> TEmbeddedBrowser* {
        if (kind == bkStandIn)
            return new TStandInEmbeddedBrowser(this);
        return new TEmbeddedBrowser(this);
    };
    m_browser = make();
    m_browser->SetParent(this);
    m_browser->SetBounds(8, 40, 300, 240);
    if (secondBrowser) {
        m_second = make();
        m_second->SetParent(this);
        m_second->SetBounds(316, 40, 150, 240);
    }
    loading.Finish();
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        // What is queued is handled before the time is looked at: a busy machine may give the thread no
        // time at all before the deadline.
        Application->ProcessMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds duration)
{
    PumpUntil([] { return false; }, duration);
}

void PumpPending()
{
    Application->ProcessMessages();
}

void ExpectFormCyclesLeakNothing(TBrowserKind kind, int count)
{
    {
        TBrowserForm warmUp(nullptr, kind);
        warmUp.Show();
    }
    // What a form leaves to its messages (the control lets go of some of its parts from there) is done
    // before the count: a pump for a fixed time may not run at all while a busy machine holds the thread.
    while (testing_support::PumpPending() > 0) {
    }
    const int windows = testing_support::WindowsOfThisThread();
    const DWORD gdiObjects = testing_support::LiveGdiObjects();
    for (int cycle = 0; cycle < count; ++cycle) {
        TBrowserForm form(nullptr, kind);
        form.Show();
        form.SetBounds(40, 40, 400 + cycle % 7 * 10, 300 + cycle % 5 * 10);
        PumpPending();
        ASSERT_NE(form.Browser()->ObjectWindow(), nullptr) << "cycle " << cycle;
    }
    // The forms' windows and objects are given back once their messages have run; a leak keeps them.
    const DWORD gdiObjectsAtOnce = testing_support::LiveGdiObjects();
    const auto cyclesDone = std::chrono::steady_clock::now();
    PumpUntil([&] {
        return testing_support::WindowsOfThisThread() == windows && testing_support::LiveGdiObjects() <= gdiObjects + 2;
    });
    std::cout << "[gdi objects] " << gdiObjects << " before, " << gdiObjectsAtOnce << " right after the cycles, "
              << testing_support::LiveGdiObjects() << " after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - cyclesDone).count()
              << " ms of messages\n";
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
    EXPECT_LE(testing_support::LiveGdiObjects(), gdiObjects + 2);
}

bool StandInServerIdle()
{
    const HMODULE server = ::GetModuleHandleW(L"cvwebstandin.dll");
    if (!server)
        return true;
    using CanUnload = HRESULT(STDAPICALLTYPE*)();
    const auto canUnload = reinterpret_cast<CanUnload>(reinterpret_cast<void*>(::GetProcAddress(server, "DllCanUnloadNow")));
    return canUnload && canUnload() == S_OK;
}

namespace {

void Send(INPUT input)
{
    ::SendInput(1, &input, sizeof(input));
}

}  // namespace

void MoveMouseTo(POINT screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
    PumpFor(std::chrono::milliseconds(50));
}

void ClickAt(POINT screen, bool right)
{
    MoveMouseTo(screen);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    Send(input);
    input.mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    Send(input);
}

void TurnWheel(int delta)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    Send(input);
}

void PressKeys(const std::vector<WORD>& keys)
{
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        Send(input);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        Send(input);
    }
}

POINT CentreOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace browser_test
