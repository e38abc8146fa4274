// A skinned form shows its caption buttons' hints through a linked skinned hint: the hint follows the
// hovered button, goes when the mouse leaves it or a press closes the form's menus, and nothing shows
// while the option is off, the form is inactive or the hint component is gone.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/controls/SkinHint.h"
#include "skin/form/ActiveSkinObject.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

namespace {

// An active Office2007 main form at (40, 40) with a skinned hint linked and ShowObjectHint on (the
// hint window serves the main form's hint component); the test places the cursor (in window
// coordinates) for both the form and the hint.
struct THintedForm : TSkinnedTestForm {
    THintedForm() : TSkinnedTestForm(L"Office2007")
    {
        Application->SetMainForm(&form);
        form.Show();
        testing_support::PumpPending();
        Activate(true);
        skinForm->CursorPos = [this] { return cursor; };
        hint = new TskSkinHint(&form);
        hint->CursorPos = [this] { return cursor; };
        skinForm->SetSkinHint(hint);
        skinForm->SetShowObjectHint(true);
    }
    ~THintedForm()
    {
        if (hint)
            hint->HideHint();
        Application->SetMainForm(savedMain);
    }
    void MoveTo(int x, int y) { cursor = {form.Left() + x, form.Top() + y}; }
    // Hovering a point of the frame, as the system's hit test finds it.
    void HoverAt(int x, int y)
    {
        MoveTo(x, y);
        ::SendMessageW(form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
    }
    // The mouse timer finds where the cursor went.
    void MoveAndTick(int x, int y)
    {
        MoveTo(x, y);
        skinForm->MouseTimerTick();
    }
    // The hint's pause runs out: the hint shows if one is waiting.
    void HintPauseElapses() { hint->ShowHintTimer(nullptr); }
    const String& HintOf(const String& idName)
    {
        for (int i = 0; i < skinForm->ObjectCount(); ++i)
            if (skinForm->Object(i)->IDName == idName)
                return skinForm->Object(i)->Hint;
        ADD_FAILURE() << "no such object";
        static const String none;
        return none;
    }
    bool HintShown() const { return hint->HintWindow()->Visible() && ::IsWindowVisible(hint->HintWindow()->Handle()); }
    bool HintWaiting() const { return hint->ManualHintTimer() != nullptr; }

    TForm* savedMain = Application->MainForm();
    POINT cursor{};
    TskSkinHint* hint = nullptr;
};

// Points of the Office2007 frame at its 400-pixel width.
constexpr int kCloseX = 380, kMinimizeX = 310, kButtonY = 14;

TEST(SkinFormObjectHint, TheHoveredButtonsHintShowsAndGoesWhenTheMouseLeaves)
{
    THintedForm f;
    const String closeHint = f.HintOf(L"close");
    const String minimizeHint = f.HintOf(L"minimize");
    ASSERT_FALSE(closeHint.empty());
    ASSERT_NE(closeHint, minimizeHint);

    f.HoverAt(kCloseX, kButtonY);
    EXPECT_TRUE(f.HintWaiting()) << "the hint waits for the application's hint pause";
    EXPECT_FALSE(f.HintShown());
    f.HintPauseElapses();
    ASSERT_TRUE(f.HintShown());
    EXPECT_EQ(f.hint->HintWindow()->Caption(), closeHint);

    f.MoveAndTick(kMinimizeX, kButtonY);  // the next button's hint replaces it
    EXPECT_FALSE(f.HintShown());
    f.HintPauseElapses();
    ASSERT_TRUE(f.HintShown());
    EXPECT_EQ(f.hint->HintWindow()->Caption(), minimizeHint);

    f.MoveAndTick(200, 150);  // into the client area
    EXPECT_FALSE(f.HintShown());
    EXPECT_FALSE(f.HintWaiting());
    f.HintPauseElapses();
    EXPECT_FALSE(f.HintShown());
}

TEST(SkinFormObjectHint, NothingShowsWhileTheOptionIsOffOrTheFormIsInactive)
{
    {
        THintedForm f;
        f.skinForm->SetShowObjectHint(false);
        f.HoverAt(kCloseX, kButtonY);
        EXPECT_TRUE(f.skinForm->Object(f.skinForm->ActiveObject()) != nullptr) << "the button is still hovered";
        EXPECT_FALSE(f.HintWaiting());
        f.HintPauseElapses();
        EXPECT_FALSE(f.HintShown());
    }
    {
        THintedForm f;
        f.Activate(false);
        f.HoverAt(kCloseX, kButtonY);
        EXPECT_FALSE(f.HintWaiting());
        f.HintPauseElapses();
        EXPECT_FALSE(f.HintShown());
    }
}

TEST(SkinFormObjectHint, APressAnywhereHidesTheHint)
{
    struct TPress {
        const char* name;
        UINT message;
        WPARAM wParam;
        int x, y;  // in window coordinates for the frame's messages, client ones for the client's
    };
    const TPress presses[] = {
        {"WM_LBUTTONDOWN", WM_LBUTTONDOWN, MK_LBUTTON, 100, 100},
        {"WM_NCLBUTTONDOWN", WM_NCLBUTTONDOWN, HTNOWHERE, 200, 150},
        {"WM_CANCELMODE", WM_CANCELMODE, 0, 0, 0},
    };
    for (const TPress& press : presses) {
        SCOPED_TRACE(press.name);
        THintedForm f;
        f.HoverAt(kCloseX, kButtonY);
        f.HintPauseElapses();
        ASSERT_TRUE(f.HintShown());
        ::SendMessageW(f.form.Handle(), press.message, press.wParam, MAKELPARAM(press.x, press.y));
        EXPECT_FALSE(f.HintShown());
        EXPECT_FALSE(f.HintWaiting());
    }
    // A press before the pause ends drops the waiting hint too.
    THintedForm f;
    f.HoverAt(kCloseX, kButtonY);
    ASSERT_TRUE(f.HintWaiting());
    ::SendMessageW(f.form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    f.HintPauseElapses();
    EXPECT_FALSE(f.HintShown());
}

TEST(SkinFormObjectHint, AFreedHintComponentIsForgotten)
{
    THintedForm f;
    f.HoverAt(kCloseX, kButtonY);
    f.HintPauseElapses();
    ASSERT_TRUE(f.HintShown());
    delete f.hint;
    f.hint = nullptr;
    EXPECT_EQ(f.skinForm->SkinHint(), nullptr);

    // Leaving, hovering again and pressing reach no hint.
    f.MoveAndTick(200, 150);
    EXPECT_EQ(f.skinForm->ActiveObject(), -1);
    f.MoveAndTick(kCloseX, kButtonY);
    EXPECT_NE(f.skinForm->ActiveObject(), -1) << "the buttons still light without a hint";
    ::SendMessageW(f.form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
}

}  // namespace
