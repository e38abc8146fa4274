#include "skin/controls/GraphicSkinControl.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/engine/SkinData.h"
#include "toolkit/Bitmap.h"
#include "toolkit/ComponentReference.h"
#include "toolkit/ImageList.h"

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
    SetComponentReference<TskSkinData>(this, m_skinData, nullptr);
    SetComponentReference<TCustomImageList>(this, m_hintImageList, nullptr);
}

void TskGraphicSkinControl::SetSkinData(TskSkinData* value)
{
    SetComponentReference(this, m_skinData, value);
    if (value && !value->Empty() && !Designing())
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

void TskGraphicSkinControl::SetHintImageList(TCustomImageList* value)
{
    SetComponentReference(this, m_hintImageList, value);
}

TskDataSkinControl* TskGraphicSkinControl::SkinEntry() const { return SkinEntryAt(m_skinData, m_skinIndex); }

void TskGraphicSkinControl::LoadSkinEntry() { m_skinIndex = SkinEntryIndexOf(m_skinData, m_skinDataName); }

void TskGraphicSkinControl::DrawPlainImage(TBitmap*) {}

void TskGraphicSkinControl::DrawSkinImage(TBitmap*) {}

void TskGraphicSkinControl::ApplySkinCursor()
{
    if (m_useSkinCursor)
        SetCursor(SkinCursorFor(m_skinIndex == -1 ? -1 : m_cursorIndex));
}

void TskGraphicSkinControl::ApplySkin()
{
    LoadSkinEntry();
    ApplySkinCursor();
    Repaint();
}

void TskGraphicSkinControl::ResetSkinIndex() { m_skinIndex = -1; }

void TskGraphicSkinControl::Paint()
{
    if (Width() <= 0 || Height() <= 0)
        return;
    LoadSkinEntry();
    TBitmap picture;
    picture.SetSize(Width(), Height());
    if (Skinned())
        DrawSkinImage(&picture);
    else if (m_drawDefault)
        DrawPlainImage(&picture);
    PresentSkinPicture(this, Canvas(), &picture, m_alphaBlend, m_alphaBlendValue);
}

void TskGraphicSkinControl::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_hintImageList)
        m_hintImageList = nullptr;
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
