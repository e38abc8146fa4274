#include "web/browser/tests/BrowserTestSupport.h"

#include "testing/MessagePump.h"
#include "testing/Mouse.h"
#include "testing/Windows.h"
#include "toolkit/forms/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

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

void PumpPending()
{
    Application->ProcessMessages();
}

namespace {

// The live GDI objects of the process by kind (Wine's handles are table indices, see LiveGdiObjects).
std::map<DWORD, int> LiveGdiObjectsByKind()
{
    std::map<DWORD, int> kinds;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (const DWORD kind = ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)))
            ++kinds[kind];
    return kinds;
}

// What `after` holds more than `before`, as "kind:count" pairs (the OBJ_ numbers).
std::string GrowthByKind(const std::map<DWORD, int>& before, const std::map<DWORD, int>& after)
{
    std::string text;
    for (const auto& [kind, number] : after) {
        const auto was = before.find(kind);
        const int grown = number - (was == before.end() ? 0 : was->second);
        if (grown > 0)
            text += " " + std::to_string(kind) + ":" + std::to_string(grown);
    }
    return text.empty() ? " none" : text;
}

int Total(const std::map<DWORD, int>& kinds)
{
    int total = 0;
    for (const auto& [kind, number] : kinds)
        total += number;
    return total;
}

}  // namespace

void ExpectFormCyclesLeakNothing(TBrowserKind kind, int count)
{
    {
        TBrowserForm warmUp(nullptr, kind);
        warmUp.Show();
    }
    while (testing_support::PumpPending() > 0) {
    }
    const int windows = testing_support::WindowsOfThisThread();
    // Two halves of the cycles, each counted: an object kept by every form (or every few) shows in both.
    // Wine's control makes a few process-wide objects of its own on first need, at a moment that depends
    // on how the machine schedules it (seen: 6 more in one half on a busy machine, none on a quiet one);
    // they show in one half only.
    std::map<DWORD, int> counted[3] = {LiveGdiObjectsByKind()};
    for (int half = 1; half <= 2; ++half) {
        for (int cycle = (half - 1) * count / 2; cycle < half * count / 2; ++cycle) {
            TBrowserForm form(nullptr, kind);
            form.Show();
            form.SetBounds(40, 40, 400 + cycle % 7 * 10, 300 + cycle % 5 * 10);
            PumpPending();
            ASSERT_NE(form.Browser()->ObjectWindow(), nullptr) << "cycle " << cycle;
        }
        while (testing_support::PumpPending() > 0) {
        }
        counted[half] = LiveGdiObjectsByKind();
        std::cout << "[gdi objects] half " << half << ": " << Total(counted[half - 1]) << " to "
                  << Total(counted[half]) << ", more by kind:" << GrowthByKind(counted[half - 1], counted[half])
                  << "\n";
    }
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windows);
    const int firstHalf = Total(counted[1]) - Total(counted[0]);
    const int secondHalf = Total(counted[2]) - Total(counted[1]);
    EXPECT_LE(std::min(firstHalf, secondHalf), 2) << "objects kept by the forms of both halves";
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

bool TakeQueuedInput()
{
    return PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0; });
}

void MoveMouseTo(POINT screen)
{
    testing_support::MouseAt(screen);
    TakeQueuedInput();
}

void ClickAt(POINT screen, bool right)
{
    MoveMouseTo(screen);
    // Each button at the point (see testing_support::MouseAt).
    Send(testing_support::AbsoluteMouse(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN));
    Send(testing_support::AbsoluteMouse(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP));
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
