#pragma once
// The browser tests' form and the stand-in browser: a form built as a form resource would be (a
// loading bracket, so each browser's Loaded runs), holding a browser and an edit to take the focus
// away; and a browser on our stand-in control, which a test makes ask its host one question.
#include "rtl/String.h"
#include "testing/MessagePump.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "web/browser/EmbeddedBrowser.h"

#include <chrono>
#include <functional>
#include <vector>

namespace browser_test {

// {C5A0B1E2-7D3F-4E8A-9B61-2F4D8C0E7A13}: the stand-in registered in the test prefix
constexpr CLSID kStandInClass = {0xC5A0B1E2, 0x7D3F, 0x4E8A, {0x9B, 0x61, 0x2F, 0x4D, 0x8C, 0x0E, 0x7A, 0x13}};

class TStandInEmbeddedBrowser : public TEmbeddedBrowser {
public:
    explicit TStandInEmbeddedBrowser(TComponent* owner) : TEmbeddedBrowser(owner, kStandInClass) {}
    // The stand-in asks its host the question `command` names; its answer as text.
    String Ask(const String& command);
};

enum TBrowserKind { bkPlatform, bkStandIn };

class TBrowserForm : public TForm {
public:
    TBrowserForm(TComponent* owner, TBrowserKind kind, bool secondBrowser = false);
    TEmbeddedBrowser* Browser() const { return m_browser; }
    TEmbeddedBrowser* SecondBrowser() const { return m_second; }
    TStandInEmbeddedBrowser* StandIn() const { return dynamic_cast<TStandInEmbeddedBrowser*>(m_browser); }
    TEdit* Edit() const { return m_edit; }

private:
    TEmbeddedBrowser* m_browser = nullptr;
    TEmbeddedBrowser* m_second = nullptr;
    TEdit* m_edit = nullptr;
};

// Runs the application's loop (key messages reach the controls as they do in a program) until
// `done` or the time-out.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = testing_support::kStuckLimit);
// The same limit for the component's own waits (NavigateFolderOrUrl, WaitWhileBusy), which take milliseconds.
constexpr DWORD kStuckMs = static_cast<DWORD>(std::chrono::milliseconds(testing_support::kStuckLimit).count());
// Dispatches what is queued now, through the application.
void PumpPending();

// Creates, shows, resizes and destroys a form with a browser `count` times (after one form that
// starts the process-wide parts) and checks that no window or GDI object of the thread is left.
void ExpectFormCyclesLeakNothing(TBrowserKind kind, int count);

// Whether the stand-in's server holds no object any more (every reference was released).
bool StandInServerIdle();

// Real input, as the user gives it.
// Handles the real input (SendInput) queued for this thread's windows, and what it posted in turn, the
// application's routing of keys included: afterwards a test may check that the input did nothing.
bool TakeQueuedInput();
void MoveMouseTo(POINT screen);
void ClickAt(POINT screen, bool right = false);
void TurnWheel(int delta);
void PressKeys(const std::vector<WORD>& keys);  // down in order, up in reverse

// The centre of a window on the screen.
POINT CentreOf(HWND window);

}  // namespace browser_test
