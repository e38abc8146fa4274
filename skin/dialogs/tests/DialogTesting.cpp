#include "skin/dialogs/tests/DialogTesting.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/shell/tests/ShellTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/controls/WinControl.h"

#include <windows.h>

#include <utility>

namespace dialog_test {

namespace {

std::function<void()> pendingSteps;
UINT_PTR timerId = 0;

void CALLBACK RunPending(HWND, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(nullptr, timerId);
    timerId = 0;
    auto steps = std::move(pendingSteps);
    pendingSteps = nullptr;
    if (steps)
        steps();
}

}  // namespace

void RunInModalLoop(std::function<void()> steps)
{
    pendingSteps = std::move(steps);
    timerId = ::SetTimer(nullptr, 0, 30, RunPending);
}

void ClickControl(TControl* control)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        shell_test::ClickAt(windowed->Handle(), POINT{control->Width() / 2, control->Height() / 2});
        return;
    }
    shell_test::ClickAt(control->Parent()->Handle(),
            POINT{control->Left() + control->Width() / 2, control->Top() + control->Height() / 2});
}

namespace {

constexpr std::intptr_t kAnsweredTag = 0x5EED;

TskMessageForm* ShownMessageForm()
{
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* form = dynamic_cast<TskMessageForm*>(Screen->Forms(i)); form && form->Visible())
            return form;
    return nullptr;
}

}  // namespace

TMessageBoxAnswers::TMessageBoxAnswers(std::vector<String> buttons) : m_buttons(std::move(buttons))
{
    m_saved = Application->OnIdle;
    Application->OnIdle = TIdleEvent(this, &TMessageBoxAnswers::Idle);
}

TMessageBoxAnswers::~TMessageBoxAnswers()
{
    ArmBound(nullptr);
    Application->OnIdle = m_saved;
}

// Its own timer, not the forms' one-form guard: the dialog under the box keeps its guard.
// A box the answer never closes is ended with mrAbort, so that the test fails instead of hanging. The
// box is known by its window: it may have closed and been freed by the time the limit comes.
void TMessageBoxAnswers::ArmBound(TskMessageForm* box)
{
    if (s_boundTimer)
        ::KillTimer(nullptr, s_boundTimer);
    s_boundTimer = 0;
    s_boundBox = box ? box->Handle() : nullptr;
    if (box)
        s_boundTimer = ::SetTimer(nullptr, 0, testing_support::kStuckLimitMs,
                                  [](HWND, UINT, UINT_PTR, DWORD) {
                                      TskMessageForm* shown = ShownMessageForm();
                                      if (shown && s_boundBox && shown->Handle() == s_boundBox)
                                          shown->SetModalResult(mrAbort);
                                  });
}

void TMessageBoxAnswers::Idle(TObject*, bool& done)
{
    done = true;
    TskMessageForm* form = ShownMessageForm();
    if (!form) {
        ArmBound(nullptr);
        return;
    }
    // A box is answered once; the next box may well be built at the same address.
    if (form->Tag() == kAnsweredTag)
        return;
    form->SetTag(kAnsweredTag);
    ArmBound(form);
    auto* label = dynamic_cast<TskSkinStdLabel*>(form->FindComponent(L"Message"));
    m_texts.push_back(label ? label->Caption() : String());
    const String name = m_texts.size() <= m_buttons.size() ? m_buttons[m_texts.size() - 1] : String(L"OK");
    if (auto* button = dynamic_cast<TskSkinButton*>(form->FindComponent(name))) {
        ::PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
}

}  // namespace dialog_test
