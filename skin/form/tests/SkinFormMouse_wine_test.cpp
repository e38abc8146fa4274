// The skinned form under the mouse: clicks go through the system's input queue as a user's hand sends
// them; the system's move/size loop, which does not end on queued input on the test display, is stood in for.
#include "skin/form/tests/SkinFormTesting.h"

#include "testing/MessagePump.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testing_support::PumpFor;

// The form active and in front, with the cursor away from it, so its objects answer the mouse.
void ReadyForTheMouse(TSkinnedTestForm& f)
{
    f.form.Show();
    f.Activate(true);
    real_mouse::MoveTo(f.form.Left() + f.form.Width() + 100, f.form.Top() + f.form.Height() + 100);
    PumpFor(100ms);
}

TEST(SkinFormMouse, AFramePressThatRanTheSizeLoopLeavesNoButtonPressed)
{
    // In the Default skin the top-right sizing zone reaches over the close button.
    TSkinnedTestForm f(L"Default");
    int closes = 0;
    f.form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++closes;
        canClose = false;
    };
    ReadyForTheMouse(f);
    const HWND window = f.form.Handle();
    const int width = f.form.Width();
    // The system's move/size loop as it runs inside the press: it resizes the form and takes the
    // release itself. (Wine's own loop does not end on queued input on the test display.)
    f.form.intercept = [&](TMessage& m) {
        if (m.Msg != WM_NCLBUTTONDOWN || m.WParam != HTTOPRIGHT)
            return false;
        ::SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
        f.form.SetBounds(f.form.Left(), f.form.Top(), f.form.Width() + 30, f.form.Height());
        ::SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
        return true;
    };
    const int right = f.form.Left() + width - 3, top = f.form.Top() + 3;  // over the close button
    ::SendMessageW(window, WM_NCLBUTTONDOWN, HTTOPRIGHT, MAKELPARAM(right, top));
    f.form.intercept = nullptr;
    EXPECT_EQ(f.form.Width(), width + 30);

    // The next click, in the client area, must not end a press the loop took.
    real_mouse::Click(f.form.Left() + 150, f.form.Top() + 150);
    PumpFor(200ms);
    EXPECT_EQ(closes, 0);
}

}  // namespace
