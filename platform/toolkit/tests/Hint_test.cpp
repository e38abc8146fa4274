#include "toolkit/forms/Application.h"
#include "toolkit/controls/Button.h"
#include "toolkit/forms/Form.h"
#include "toolkit/forms/HintWindow.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// A hint window of the program's own, as the skinned hint substitutes.
class TTestHintWindow : public THintWindow {
public:
    using THintWindow::THintWindow;
    void ActivateHint(RECT rect, const String& hint) override
    {
        ++activations;
        THintWindow::ActivateHint(rect, hint);
    }
    int activations = 0;
};

class HintTest : public testing::Test {
protected:
    HintTest()
    {
        HintWindowClass = &MakeHintWindow<TTestHintWindow>;
        // Off and on again: the application makes its next hint window from the new class.
        Application->SetShowHint(false);
        Application->SetShowHint(true);
        form.SetBounds(100, 100, 300, 200);
        button = new TButton(&form);
        button->SetParent(&form);
        button->SetBounds(20, 20, 100, 30);
        button->SetHint(L"Record|Starts a recording");
        button->SetShowHint(true);
        form.Show();
        ::UpdateWindow(form.Handle());
    }
    ~HintTest() override
    {
        Application->CancelHint();
        Application->OnShowHint = nullptr;
        HintWindowClass = &MakeHintWindow<THintWindow>;
        Application->SetShowHint(false);
        Application->SetShowHint(true);
    }
    POINT ButtonCentre() { return button->ClientToScreen({50, 15}); }

    TForm form{nullptr};
    TButton* button;
};

TEST_F(HintTest, ShowsTheShortHintInAWindowOfHintWindowClass)
{
    Application->ActivateHint(ButtonCentre());
    auto* window = dynamic_cast<TTestHintWindow*>(Application->HintWindow());
    ASSERT_NE(window, nullptr) << "the hint window comes from HintWindowClass";
    EXPECT_EQ(window->activations, 1);
    EXPECT_EQ(window->Caption(), L"Record");
    EXPECT_TRUE(::IsWindowVisible(window->Handle()));
    EXPECT_EQ(Application->HintControl(), button);
    Application->CancelHint();
    EXPECT_FALSE(window->HandleAllocated() && ::IsWindowVisible(window->Handle()));
}

TEST_F(HintTest, OnShowHintCanChangeOrCancelTheHint)
{
    TControl* hinted = nullptr;
    bool cancel = false;
    Application->OnShowHint = [&](String& hintStr, bool& canShow, THintInfo& info) {
        hinted = info.HintControl;
        hintStr += L"!";
        canShow = !cancel;
    };
    Application->ActivateHint(ButtonCentre());
    EXPECT_EQ(hinted, button);
    EXPECT_EQ(Application->HintWindow()->Caption(), L"Record!");
    Application->CancelHint();
    cancel = true;
    Application->ActivateHint(ButtonCentre());
    EXPECT_FALSE(::IsWindowVisible(Application->HintWindow()->Handle()));
}

TEST_F(HintTest, RestingMouseShowsTheHintAfterHintPause)
{
    Application->SetHintPause(1);
    const POINT centre = ButtonCentre();
    ::SetCursorPos(centre.x, centre.y);
    const POINT client = button->ScreenToClient(centre);
    ::PostMessageW(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    // Half a minute: only a hint timer that never fires reaches it, however busy the machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto shown = [] {
        THintWindow* window = Application->HintWindow();
        return window && window->HandleAllocated() && ::IsWindowVisible(window->Handle());
    };
    while (!shown() && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        if (!Application->ProcessMessage(msg))
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    Application->SetHintPause(500);
    ASSERT_TRUE(shown());
    EXPECT_EQ(Application->HintWindow()->Caption(), L"Record");
    // A key press ends a hint.
    ::PostMessageW(button->Handle(), WM_KEYDOWN, VK_SHIFT, 0);
    MSG msg;
    while (Application->ProcessMessage(msg)) {
    }
    EXPECT_FALSE(shown());
}

}  // namespace
