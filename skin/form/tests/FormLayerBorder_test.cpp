// The layered border of a skinned form, checked at the API: its four layered windows, where they lie
// as the form moves and sizes, their alpha, activation, hiding, and the grip that resizes the form.
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/FormLayerBorder.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

namespace {

// A skinned form at (100, 100), 400 x 300, whose skin gets a layer frame made of one of its pictures:
// the picture's edge 10 pixels wide all round lies outside the form.
struct TBorderedForm {
    // With grip, the border reaches 6 pixels beyond the form on every side and resizes it.
    explicit TBorderedForm(bool grip = false) : f(L"Ember")
    {
        f.form.SetBounds(100, 100, 400, 300);
        f.form.Show();
        GiveTheSkinALayerFrame(f, grip);
        f.skinForm->ApplySkin();
        border = f.skinForm->LayerBorder();
    }
    HWND Window(TskLayerSide side) const
    {
        TskFormLayerWindow* window = border ? border->Window(side) : nullptr;
        return window && window->HandleAllocated() ? window->Handle() : nullptr;
    }
    RECT Rect(TskLayerSide side) const
    {
        RECT r{};
        ::GetWindowRect(Window(side), &r);
        return r;
    }

    TSkinnedTestForm f;
    TskFormLayerBorder* border = nullptr;
};

bool Same(const RECT& r, int left, int top, int right, int bottom)
{
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

TEST(FormLayerBorder, FourLayeredWindowsLieAroundTheForm)
{
    TBorderedForm b;
    ASSERT_TRUE(b.border);
    ASSERT_TRUE(b.border->Shown());
    for (TskLayerSide side : {sklLeft, sklTop, sklRight, sklBottom}) {
        const HWND window = b.Window(side);
        ASSERT_TRUE(window) << side;
        const LONG_PTR ex = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_LAYERED) << side;
        EXPECT_TRUE(ex & WS_EX_TRANSPARENT) << side << ": no grip, the clicks go through";
        EXPECT_TRUE(::IsWindowVisible(window)) << side;
    }
    EXPECT_TRUE(Same(b.Rect(sklTop), 90, 90, 510, 100));
    EXPECT_TRUE(Same(b.Rect(sklLeft), 90, 100, 100, 400));
    EXPECT_TRUE(Same(b.Rect(sklRight), 500, 100, 510, 400));
    EXPECT_TRUE(Same(b.Rect(sklBottom), 90, 400, 510, 410));
    // The layer windows are no forms of the skin's: its broadcast passes them by.
    EXPECT_EQ(b.border->Window(sklTop)->ClassName(), L"TskFormLayerWindow");
}

TEST(FormLayerBorder, FollowsTheFormsMovesAndSizes)
{
    TBorderedForm b;
    b.f.form.SetBounds(150, 120, 400, 300);
    EXPECT_TRUE(Same(b.Rect(sklTop), 140, 110, 560, 120));
    EXPECT_TRUE(Same(b.Rect(sklRight), 550, 120, 560, 420));
    b.f.form.SetBounds(150, 120, 500, 350);
    EXPECT_TRUE(Same(b.Rect(sklTop), 140, 110, 660, 120));
    EXPECT_TRUE(Same(b.Rect(sklBottom), 140, 470, 660, 480));
    EXPECT_TRUE(Same(b.Rect(sklLeft), 140, 120, 150, 470));
}

TEST(FormLayerBorder, AlphaActivationAndHiding)
{
    TBorderedForm b;
    b.border->SetAlphaScale(128, true);
    EXPECT_EQ(b.border->ActiveAlpha(), 100);
    EXPECT_EQ(b.border->InactiveAlpha(), 60);
    b.f.Activate(false);
    EXPECT_FALSE(b.border->Active());
    EXPECT_EQ(b.border->CurrentAlpha(), 60);
    b.f.Activate(true);
    EXPECT_TRUE(b.border->Active());
    b.f.form.Hide();
    EXPECT_FALSE(b.border->Shown());
    EXPECT_FALSE(b.Window(sklTop));
    b.f.form.Show();
    EXPECT_TRUE(b.border->Shown());
    // Layered borders switched off in the skin data: the border goes.
    b.f.data.SetShowLayeredBorders(false);
    EXPECT_FALSE(b.border->Shown());
}

TEST(FormLayerBorder, ASkinWithoutALayerFrameHasNone)
{
    TSkinnedTestForm f(L"Ember");
    f.form.Show();
    EXPECT_TRUE(!f.skinForm->LayerBorder() || !f.skinForm->LayerBorder()->Shown());
    EXPECT_FALSE(f.skinForm->CanShowLayerBorder());
}

TEST(FormLayerBorder, TheGripResizesTheForm)
{
    TBorderedForm b(true);
    ASSERT_TRUE(b.Window(sklRight));
    EXPECT_FALSE(::GetWindowLongPtrW(b.Window(sklRight), GWL_EXSTYLE) & WS_EX_TRANSPARENT);

    POINT cursor{505, 200};
    b.f.skinForm->CursorPos = [&] { return cursor; };
    const HWND right = b.Window(sklRight);
    ::SendMessageW(right, WM_MOUSEMOVE, 0, MAKELPARAM(5, 100));
    EXPECT_EQ(b.border->Window(sklRight)->Cursor(), crSizeWE);
    ::SendMessageW(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 100));
    cursor.x = 525;
    ::SendMessageW(b.Window(sklRight), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 100));
    EXPECT_EQ(b.f.form.Width(), 420);
    EXPECT_EQ(b.f.form.Left(), 100);
    EXPECT_TRUE(b.f.skinForm->SizedThroughFrame());
    ::SendMessageW(b.Window(sklRight), WM_LBUTTONUP, 0, MAKELPARAM(25, 100));
    EXPECT_FALSE(b.f.skinForm->SizedThroughFrame());
    EXPECT_TRUE(Same(b.Rect(sklRight), 520, 100, 530, 400));

    // Dragging the left edge past the minimum width changes nothing at all.
    cursor = {95, 200};
    const HWND left = b.Window(sklLeft);
    ::SendMessageW(left, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 100));
    cursor.x = 95 + 410;
    ::SendMessageW(left, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(415, 100));
    EXPECT_EQ(b.f.form.Left(), 100);
    EXPECT_EQ(b.f.form.Width(), 420);
    ::SendMessageW(left, WM_LBUTTONUP, 0, MAKELPARAM(415, 100));

    // A rolled-up form is not resized and shows the plain cursor.
    b.f.skinForm->SetRollUpState(true);
    cursor = {505, 110};
    ::SendMessageW(b.Window(sklRight), WM_MOUSEMOVE, 0, MAKELPARAM(5, 10));
    EXPECT_EQ(b.border->Window(sklRight)->Cursor(), crDefault);
}

// A form whose window is shown while the form itself is not Visible: only one brought forward
// (Tag -10000) shows its layered border, and keeps it when it loses the activation.
TEST(FormLayerBorder, AnInvisibleFormHasItsBorderOnlyWhenBroughtForward)
{
    for (const std::intptr_t tag : {kBringForwardTag, std::intptr_t{0}}) {
        SCOPED_TRACE(tag);
        const bool broughtForward = tag == kBringForwardTag;
        TSkinnedTestForm f(L"Ember");
        f.form.SetBounds(100, 100, 400, 300);
        f.form.SetTag(tag);
        GiveTheSkinALayerFrame(f, false);
        f.skinForm->ApplySkin();
        ASSERT_FALSE(f.form.Visible());
        ::ShowWindow(f.form.Handle(), SW_SHOWNA);
        // A layered show finishes on the form's first timer.
        ::SendMessageW(f.form.Handle(), WM_TIMER, 1, 0);
        TskFormLayerBorder* border = f.skinForm->LayerBorder();
        EXPECT_EQ(border && border->Shown(), broughtForward);
        ::SendMessageW(f.form.Handle(), WM_NCACTIVATE, FALSE, 0);
        EXPECT_EQ(border && border->Shown(), broughtForward);
        ::ShowWindow(f.form.Handle(), SW_HIDE);
        EXPECT_FALSE(border && border->Shown());
    }
}

// The stay-on-top form is made after the bordered form and goes before it: the activation that
// passes back as it goes reaches the bordered form and its border again while they are torn down.
TEST(FormLayerBorder, BringingForwardPutsTheStayOnTopFormInFrontOnce)
{
    TBorderedForm b;
    TForm onTop(nullptr);
    onTop.SetFormStyle(fsStayOnTop);
    onTop.SetBounds(600, 100, 200, 150);
    onTop.Show();
    const HWND form = b.f.form.Handle();

    ::SetForegroundWindow(form);
    ::SendMessageW(form, WM_SKINFORM_BRING_FORWARD, 0, 0);
    EXPECT_EQ(::GetForegroundWindow(), form) << "a form not brought forward changes nothing";

    b.f.form.SetTag(kBringForwardTag);
    ::SendMessageW(form, WM_SKINFORM_BRING_FORWARD, 0, 0);
    EXPECT_EQ(::GetForegroundWindow(), onTop.Handle());
    EXPECT_EQ(b.f.form.Tag(), 0) << "once";
}

TEST(FormLayerBorder, BringingForwardWithoutABorderOnlyClearsTheTag)
{
    TSkinnedTestForm f(L"Ember");
    f.form.Show();
    TForm onTop(nullptr);
    onTop.SetFormStyle(fsStayOnTop);
    onTop.Show();
    ASSERT_FALSE(f.skinForm->CanShowLayerBorder());
    ::SetForegroundWindow(f.form.Handle());
    f.form.SetTag(kBringForwardTag);
    ::SendMessageW(f.form.Handle(), WM_SKINFORM_BRING_FORWARD, 0, 0);
    EXPECT_EQ(::GetForegroundWindow(), f.form.Handle());
    EXPECT_EQ(f.form.Tag(), 0);
}

}  // namespace
