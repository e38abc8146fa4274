#include "pipeline/capture/RegionPicker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "pipeline/capture/FrmSnap.h"
#include "testing/MessagePump.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

namespace {

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// A frozen "screen" of one grey for the form to show.
class SnapForm : public ::testing::Test {
protected:
    SnapForm()
        : m_screen(::GetDesktopWindow()),
          m_memory(::CreateCompatibleDC(m_screen.Get())),
          m_bitmap(::CreateCompatibleBitmap(m_screen.Get(), 300, 200))
    {
        m_replaced = ::SelectObject(m_memory.Get(), m_bitmap.Get());
        const RECT all = {0, 0, 300, 200};
        TOwnedBrush grey(::CreateSolidBrush(RGB(128, 128, 128)));
        ::FillRect(m_memory.Get(), &all, grey.Get());
        Form = std::make_unique<TfrmSnap>(m_memory.Get(), 300, 200);
        Form->Show();
    }
    ~SnapForm() override
    {
        Form.reset();
        ::SelectObject(m_memory.Get(), m_replaced);
    }
    void Send(UINT msg, WPARAM wparam, LPARAM lparam) { ::SendMessageW(Form->Handle(), msg, wparam, lparam); }
    void Drag(int x1, int y1, int x2, int y2)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x1, y1));
        Send(WM_MOUSEMOVE, MK_LBUTTON, At(x2, y2));
        Send(WM_LBUTTONUP, 0, At(x2, y2));
    }
    COLORREF BufferPixel(int x, int y) { return ::GetPixel(Form->Buffer()->Canvas()->Handle(), x, y); }

    std::unique_ptr<TfrmSnap> Form;

private:
    TWindowDC m_screen;
    TOwnedDC m_memory;
    TOwnedBitmap m_bitmap;
    HGDIOBJ m_replaced = nullptr;
};

}  // namespace

TEST_F(SnapForm, IsABorderlessWindowOverTheWholeScreenPicture)
{
    RECT window;
    ::GetWindowRect(Form->Handle(), &window);
    EXPECT_EQ(300, window.right - window.left);
    EXPECT_EQ(200, window.bottom - window.top);
    EXPECT_EQ(0, ::GetWindowLongPtrW(Form->Handle(), GWL_STYLE) & WS_CAPTION);
    EXPECT_EQ(1u, Form->CaptureTimer()->Interval());
}

TEST_F(SnapForm, DragThenDoubleClickAccepts)
{
    Drag(120, 150, 20, 30);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(50, 50));
    EXPECT_EQ(mrOk, Form->ModalResult());
    EXPECT_EQ(TSnapRect({20, 30, 120, 150}), Form->Model().Result());
}

TEST_F(SnapForm, MoveThenEnterAccepts)
{
    Drag(20, 30, 120, 150);
    Drag(50, 50, 60, 45);
    Send(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(mrOk, Form->ModalResult());
    EXPECT_EQ(TSnapRect({30, 25, 130, 145}), Form->Model().Result());
}

TEST_F(SnapForm, RightClickOrEscapeCancels)
{
    Send(WM_RBUTTONDOWN, MK_RBUTTON, At(10, 10));
    EXPECT_EQ(mrCancel, Form->ModalResult());
    Form->SetModalResult(mrNone);
    Drag(20, 30, 120, 150);
    Send(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(mrCancel, Form->ModalResult());
}

TEST_F(SnapForm, ATickPaintsTheRectangleAndWhiteHandles)
{
    Drag(40, 40, 200, 150);
    Form->CaptureTimer()->Timer();
    EXPECT_EQ(RGB(255, 255, 255), BufferPixel(200, 150));  // inside the bottom-right handle
    EXPECT_EQ(RGB(0, 0, 0), BufferPixel(196, 146));          // its solid black frame
    EXPECT_EQ(RGB(128, 128, 128), BufferPixel(120, 100));    // the picture inside the selection
}

TEST(RegionPicker, ReturnsTheRectangleChosenOnTheFrozenScreen)
{
    static std::function<void()> drive;
    // The picker's modal loop runs the thread's timers: the user's hand is one of them.
    const auto onTick = [](HWND, UINT, UINT_PTR id, DWORD) {
        const HWND form = ::FindWindowW(L"TfrmSnap", nullptr);
        if (!form || !drive)
            return;
        ::KillTimer(nullptr, id);
        drive();
    };
    const struct {
        bool accept;
        RECT expected;
    } cases[] = {{true, {30, 40, 230, 140}}, {false, {1, 2, 3, 4}}};
    for (const auto& c : cases) {
        drive = [accept = c.accept] {
            const HWND form = ::FindWindowW(L"TfrmSnap", nullptr);
            ::SendMessageW(form, WM_LBUTTONDOWN, MK_LBUTTON, At(230, 140));
            ::SendMessageW(form, WM_MOUSEMOVE, MK_LBUTTON, At(30, 40));
            ::SendMessageW(form, WM_LBUTTONUP, 0, At(30, 40));
            if (accept)
                ::SendMessageW(form, WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 100));
            else
                ::SendMessageW(form, WM_RBUTTONDOWN, MK_RBUTTON, At(100, 100));
        };
        ::SetTimer(nullptr, 0, 20, onTick);
        RECT rect = {1, 2, 3, 4};
        EXPECT_EQ(c.accept, PickRegion(rect));
        EXPECT_EQ(c.expected.left, rect.left);
        EXPECT_EQ(c.expected.top, rect.top);
        EXPECT_EQ(c.expected.right, rect.right);
        EXPECT_EQ(c.expected.bottom, rect.bottom);
    }
    drive = nullptr;
}
