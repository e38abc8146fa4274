#pragma once
// What the engine window's tests share: a dialogs double that records every box and answers from a
// queue, and a fixture with an installation, its settings, a stand-in main window and the engine.
#include "apptools/Settings.h"
#include "recorder/EngineWnd.h"
#include "recorder/tests/TestInstallation.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct TShownBox {
    String Text;
    String Caption;
    TskMsgDlgType Type;
    TskMsgDlgButtons Buttons;
    bool ShowAgainBox;
};

class TDialogsDouble : public IEngineDialogs {
public:
    struct TAnswer {
        int Result;
        bool DontShowAgain;
    };
    int MessageBox(const String& text, const String& caption, TskMsgDlgType type, const TskMsgDlgButtons& buttons,
                   bool showAgainBox, bool& dontShowAgain) override;
    void StartNotice(const String& text, const String& caption) override { Notices.emplace_back(text, caption); }

    std::vector<TShownBox> Shown;
    std::vector<std::pair<String, String>> Notices;
    // Answers in turn; without one, the box's first button (OK or Yes).
    std::deque<TAnswer> Answers;
    // Runs while a box is "open", as the user's other clicks would.
    std::function<void()> WhileOpen;
};

// Asks for the engine's own skinned message boxes in place of the double.
struct TSkinnedBoxes {};

struct TEngineFixture {
    TEngineFixture();
    explicit TEngineFixture(TTestInstallation& installation);
    explicit TEngineFixture(TSkinnedBoxes);
    ~TEngineFixture();

    std::unique_ptr<TTestInstallation> ownInstallation;
    TTestInstallation& installation;
    TDialogsDouble dialogs;
    std::unique_ptr<TSettings> settings;
    std::unique_ptr<TForm> mainForm;
    TfrmEngineWnd* engine = nullptr;

private:
    void Start(IEngineDialogs* boxes);
};

String ReadRunValue(const String& name);
void ClearStubBrowserLog();
// The stub browser's log, a line per start.
std::vector<String> StubBrowserLines();
// Whether a process of this file name runs (in the test's Wine server); true when that cannot be told.
// A program starts a process before the call that starts it returns, and the stub browser writes its
// line before it ends: once that call is known to be over, neither means none was started.
bool ProcessRuns(const wchar_t* fileName);
// Waits (pumping) until a form of this thread shows whole: opaque (a skinned form shows at alpha 0 until
// its first-show tick), nothing of it waiting for a paint, and nothing left in this thread's queue (an
// activation that changes its caption, a tick). False after the limit.
bool ShownWhole(HWND form);
