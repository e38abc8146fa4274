#pragma once
// What the dialogs' tests share: running steps inside a dialog's modal loop, once its form is built.
#include "rtl/String.h"
#include "toolkit/forms/Application.h"

#include <functional>
#include <vector>

class TControl;
class TskMessageForm;


namespace dialog_test {

// Arms a one-shot thread timer that runs `steps` from the modal loop the next Execute enters.
void RunInModalLoop(std::function<void()> steps);

// A real click on the control's middle, through its parent's window for a windowless one.
void ClickControl(TControl* control);

// While it lives, answers each skinned message box that shows with a click posted to its button of
// the next name given ("OK", "Cancel"; "OK" once the names are used up), and keeps the boxes' texts.
// The answer comes from the box's own modal loop when it is idle, so nothing waits on the loop; a
// box still open five seconds later is ended with mrAbort, and the test fails instead of hanging.
class TMessageBoxAnswers {
public:
    explicit TMessageBoxAnswers(std::vector<String> buttons = {});
    ~TMessageBoxAnswers();
    TMessageBoxAnswers(const TMessageBoxAnswers&) = delete;
    TMessageBoxAnswers& operator=(const TMessageBoxAnswers&) = delete;

    // The text of every box that showed, in order.
    const std::vector<String>& Texts() const { return m_texts; }

private:
    void Idle(TObject* sender, bool& done);
    static void ArmBound(TskMessageForm* box);

    std::vector<String> m_buttons;
    std::vector<String> m_texts;
    TIdleEvent m_saved;
    static inline HWND s_boundBox = nullptr;
    static inline UINT_PTR s_boundTimer = 0;
};

}  // namespace dialog_test
