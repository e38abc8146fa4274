#pragma once
// What the dialogs' tests share: running steps inside a dialog's modal loop, once its form is built.
#include <functional>

namespace dialog_test {

// Arms a one-shot thread timer that runs `steps` from the modal loop the next Execute enters.
void RunInModalLoop(std::function<void()> steps);

}  // namespace dialog_test
