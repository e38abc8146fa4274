// The skinned edit's side images: an image list's pictures left and right of the text inside the
// client area, hot and pressed, answered as hit-test codes of their own so that presses on them never
// move the caret.
#include "skin/edits/SkinEdit.h"

#include "skin/edits/TextFieldPaint.h"
#include "toolkit/graphics/ImageList.h"

#include <algorithm>

namespace {

constexpr LRESULT kHitLeftImage = 104;
constexpr LRESULT kHitRightImage = 105;

// The picture a side shows: pressed while it stays hot, then hot, then normal, each when valid.
int ShownIndex(int normal, int hot, int down, bool isHot, bool isDown, int count)
{
    const auto valid = [count](int index) { return index >= 0 && index < count; };
    if (isDown && isHot && valid(down))
        return down;
    if (isHot && valid(hot))
        return hot;
    return normal;
}

}  // namespace

void TskSkinCustomEdit::SetImages(TCustomImageList* value)
{
    if (m_images == value)
        return;
    if (m_images)
        m_images->RemoveFreeNotification(this);
    m_images = value;
    if (m_images)
        m_images->FreeNotification(this);
    UpdateSideImages(true);
}

void TskSkinCustomEdit::SetLeftImageIndex(int value)
{
    m_left.Index = value;
    UpdateSideImages(true);
}

void TskSkinCustomEdit::SetRightImageIndex(int value)
{
    m_right.Index = value;
    UpdateSideImages(true);
}

void TskSkinCustomEdit::UpdateSideImages(bool setRect)
{
    if (!m_images || !HandleAllocated())
        return;
    RECT area{};
    ::GetClientRect(Handle(), &area);
    const int width = m_images->Width();
    if (m_left.Index >= 0) {
        m_left.Rect = {area.left, area.top, area.left + width, area.bottom};
        area.left += width + 2;
    }
    if (m_right.Index >= 0) {
        m_right.Rect = {area.right - width, area.top, area.right, area.bottom};
        area.right -= width + 2;
    }
    if (setRect)
        ::SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&area));
}

void TskSkinCustomEdit::DrawSideImages(HDC dc)
{
    if (!m_images)
        return;
    UpdateSideImages(false);
    TskDCCanvas canvas(dc);
    const int count = m_images->Count();
    for (const TSideImage* side : {&m_left, &m_right}) {
        if (side->Index < 0 || side->Index >= count)
            continue;
        const int index = ShownIndex(side->Index, side->HotIndex, side->DownIndex, side->Hot, side->Down, count);
        const int height = side->Rect.bottom - side->Rect.top;
        const int top = std::max<int>(side->Rect.top, side->Rect.top + height / 2 - m_images->Height() / 2);
        m_images->Draw(canvas.Get(), side->Rect.left, top, index, Enabled());
    }
}

LRESULT TskSkinCustomEdit::SideImageHitTest(POINT client)
{
    const bool onLeft = m_left.Index >= 0 && ::PtInRect(&m_left.Rect, client);
    const bool onRight = !onLeft && m_right.Index >= 0 && ::PtInRect(&m_right.Rect, client);
    if (m_left.Hot != onLeft || m_right.Hot != onRight) {
        m_left.Hot = onLeft;
        m_right.Hot = onRight;
        Invalidate();
    }
    return onLeft ? kHitLeftImage : onRight ? kHitRightImage : 0;
}

bool TskSkinCustomEdit::HandleSideImageMessage(TMessage& message)
{
    if (!m_images || ComponentState().Contains(csDesigning))
        return false;
    const bool onImage = message.WParam == static_cast<WPARAM>(kHitLeftImage) ||
                         message.WParam == static_cast<WPARAM>(kHitRightImage);
    TSideImage& side = message.WParam == static_cast<WPARAM>(kHitLeftImage) ? m_left : m_right;
    switch (message.Msg) {
    case WM_NCHITTEST: {
        POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        ::ScreenToClient(Handle(), &point);
        const LRESULT code = SideImageHitTest(point);
        if (code == 0)
            return false;
        message.Result = code;
        return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (!onImage)
            return false;
        side.Down = true;
        if (!Focused() && CanFocus())
            SetFocus();
        if (message.Msg == WM_NCLBUTTONDBLCLK)
            Repaint();
        else
            Invalidate();
        message.Result = 0;
        return true;
    case WM_NCLBUTTONUP: {
        if (!onImage || !side.Down)
            return false;
        side.Down = false;
        Invalidate();
        TNotifyEvent& click = &side == &m_left ? OnLeftButtonClick : OnRightButtonClick;
        if (click)
            click(this);
        message.Result = 0;
        return true;
    }
    }
    return false;
}
