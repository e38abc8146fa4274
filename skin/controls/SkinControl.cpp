#include "skin/controls/SkinControl.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlTwins.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/ImageList.h"

namespace {

void PublishSkinControl(TPublisher<TskSkinControl>& p)
{
    PublishSkinControlLink(p);
    PublishControlGroups(p, {pgAnchors, pgTabs, pgVisible, pgMouseEnterLeave});
}

}  // namespace

TskSkinControl::TskSkinControl(TComponent* owner) : TCustomControl(owner)
{
    PublishProperties<TskSkinControl, TCustomControl>(&PublishSkinControl);
}

TskSkinControl::~TskSkinControl()
{
    LinkSkinData(this, nullptr);
    LinkHintImageList(this, nullptr);
}

void TskSkinControl::SetSkinData(TskSkinData* value)
{
    if (LinkSkinDataToApply(this, value))
        ApplySkin();
}

void TskSkinControl::SetSkinDataName(const String& value) { m_skinDataName = value; }

void TskSkinControl::SetAlphaBlend(bool value)
{
    m_alphaBlend = value;
    Repaint();
}

void TskSkinControl::SetAlphaBlendValue(BYTE value)
{
    m_alphaBlendValue = value;
    Repaint();
}

void TskSkinControl::LoadSkinEntry() { LookUpSkinIndex(); }

void TskSkinControl::DrawPlainImage(TBitmap*) {}

void TskSkinControl::DrawSkinImage(TBitmap*) {}

void TskSkinControl::ApplySkinCursor()
{
    if (UseSkinCursor())
        SetCursor(SkinCursor());
}

void TskSkinControl::ApplySkin()
{
    LoadSkinEntry();
    ApplySkinCursor();
    Repaint();
}

void TskSkinControl::ResetSkinIndex() { SetSkinIndex(-1); }

void TskSkinControl::ParentBkgndChanged()
{
    if (!m_alphaBlend)
        return;
    Repaint();
    NotifyChildrenBkgndChanged();
}

void TskSkinControl::NotifyChildrenBkgndChanged()
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed && windowed->HandleAllocated())
            ::SendMessageW(windowed->Handle(), WM_SKINBKGND_CHANGED, 0, 0);
        else
            child->Perform(WM_SKINBKGND_CHANGED, 0, 0);
    }
}

void TskSkinControl::Paint() { PaintThroughBitmap(*this, Canvas()); }

void TskSkinControl::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove)
        Forget(component);
}

void TskSkinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT: {
        struct TInPaint {
            bool& flag;
            explicit TInPaint(bool& f) : flag(f) { flag = true; }
            ~TInPaint() { flag = false; }
        } inPaint(m_inPaintMessage);
        TCustomControl::Dispatch(message);
        return;
    }
    case WM_ERASEBKGND:
        // The paint covers the whole control.
        message.Result = 1;
        return;
    case WM_MOVE:
        TCustomControl::Dispatch(message);
        if (m_alphaBlend)
            Repaint();  // what lies under the control changed
        return;
    case WM_SKINBKGND_CHANGED:
        ParentBkgndChanged();
        return;
    }
    TCustomControl::Dispatch(message);
}

bool TskSkinControl::FocusBeforePress(bool& focusing)
{
    if (Designing() || Focused())
        return true;
    focusing = true;
    ::SetFocus(Handle());
    focusing = false;
    return Focused();
}

bool TskSkinControl::SwallowWhileFocusing(TMessage& message, bool canFocus, bool& focusing)
{
    if (!canFocus)
        return false;
    if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK)
        return !FocusBeforePress(focusing);
    return message.Msg == CN_COMMAND && focusing;
}

bool TskSkinControl::DispatchArrowKeyFocus(TMessage& message, bool canFocus)
{
    switch (message.Msg) {
    case CM_WANTSPECIALKEY:
        TskSkinControl::Dispatch(message);
        if (canFocus && message.WParam >= VK_LEFT && message.WParam <= VK_DOWN)
            message.Result = 1;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinControl::Dispatch(message);
        if (canFocus)
            Repaint();
        return true;
    default: return false;
    }
}

void TskSkinControl::PaintIntoEraseDC(TMessage& message)
{
    if (!m_inPaintMessage)
        PaintWindow(reinterpret_cast<HDC>(message.WParam));
    message.Result = 1;
}
