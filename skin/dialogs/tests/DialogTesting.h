#pragma once
// What the dialogs' tests share: running steps inside a dialog's modal loop, once its form is built.
#include <functional>

class TControl;

namespace dialog_test {

// Arms a one-shot thread timer that runs `steps` from the modal loop the next Execute enters.
void RunInModalLoop(std::function<void()> steps);

// A real click on the control's middle, through its parent's window for a windowless one.
void ClickControl(TControl* control);

}  // namespace dialog_test
