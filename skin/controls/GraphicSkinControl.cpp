#include "skin/controls/GraphicSkinControl.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlTwins.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/ImageList.h"

namespace {

void PublishGraphicSkinControl(TPublisher<TskGraphicSkinControl>& p)
{
    PublishSkinControlLink(p);
    PublishControlGroups(p, {pgAnchors, pgVisible, pgMouseEnterLeave});
}

}  // namespace

TskGraphicSkinControl::TskGraphicSkinControl(TComponent* owner) : TGraphicControl(owner)
{
    PublishProperties<TskGraphicSkinControl, TGraphicControl>(&PublishGraphicSkinControl);
}

TskGraphicSkinControl::~TskGraphicSkinControl()
{
    LinkSkinData(this, nullptr);
    LinkHintImageList(this, nullptr);
}

void TskGraphicSkinControl::SetSkinData(TskSkinData* value)
{
    if (LinkSkinDataToApply(this, value))
        ApplySkin();
}

void TskGraphicSkinControl::SetAlphaBlend(bool value)
{
    m_alphaBlend = value;
    Repaint();
}

void TskGraphicSkinControl::SetAlphaBlendValue(BYTE value)
{
    m_alphaBlendValue = value;
    Repaint();
}

void TskGraphicSkinControl::LoadSkinEntry() { LookUpSkinIndex(); }

void TskGraphicSkinControl::DrawPlainImage(TBitmap*) {}

void TskGraphicSkinControl::DrawSkinImage(TBitmap*) {}

void TskGraphicSkinControl::ApplySkinCursor()
{
    if (UseSkinCursor())
        SetCursor(SkinCursor());
}

void TskGraphicSkinControl::ApplySkin()
{
    LoadSkinEntry();
    ApplySkinCursor();
    Repaint();
}

void TskGraphicSkinControl::ResetSkinIndex() { SetSkinIndex(-1); }

void TskGraphicSkinControl::Paint() { PaintThroughBitmap(*this, Canvas()); }

void TskGraphicSkinControl::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove)
        Forget(component);
}

void TskGraphicSkinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SKINBKGND_CHANGED:
        if (m_alphaBlend)
            Repaint();
        return;  // nothing is passed on
    case WM_MOVE:
        TGraphicControl::Dispatch(message);
        if (m_alphaBlend)
            Repaint();
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    }
    TGraphicControl::Dispatch(message);
}
