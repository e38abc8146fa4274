#include "skin/form/ActiveSkinObject.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinDataObject.h"
#include "skin/form/SkinObjectGeometry.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

TskActiveSkinObject::TskActiveSkinObject(TskSkinObjectHost* host, TskDataSkinObject* data)
    : m_host(host), m_skinData(host->SkinData())
{
    IDName = data->IDName;
    Hint = data->hint;
    SkinRect = data->skinrect;
    ActiveSkinRect = data->activeskinrect;
    InActiveSkinRect = data->inactiveskinrect;
    ObjectRect = SkinRect;
    Morphing = data->morphing;
    MorphKind = data->morphkind;
    CursorIndex = data->cursorindex;
    RollUp = data->rollup;
    SkinRectInAPicture = data->skinrectinapicture;
    GlowLayerPictureIndex = data->glowlayerpictureindex;
    GlowLayerMaskPictureIndex = data->glowlayermaskpictureindex;
    GlowLayerOffsetX = data->glowlayeroffsetx;
    GlowLayerOffsetY = data->glowlayeroffsety;
    GlowLayerAlphaBlendValue = data->glowlayeralphablendvalue;
    if (m_skinData) {
        m_picture = UsablePicture(RollUp ? m_skinData->RollUpPicture() : m_skinData->Picture());
        m_activePicture = UsablePicture(m_skinData->ActivePicture(data->activepictureindex));
        m_activeMaskPicture = UsablePicture(m_skinData->ActivePicture(data->activemaskpictureindex));
    }
    // Without an active picture there is no active look. The description is shared by every form
    // of the skin, so only this object forgets its active rectangle.
    if (!m_activePicture)
        ActiveSkinRect = {};
}

TskActiveSkinObject::~TskActiveSkinObject() = default;

bool TskActiveSkinObject::SkinLoaded() const { return m_skinData && !m_skinData->Empty(); }

bool TskActiveSkinObject::CanMorph() const { return Morphing && m_skinData && m_skinData->EnableSkinEffects(); }

void TskActiveSkinObject::ReDraw()
{
    if (CanMorph())
        m_host->StartMorphTimer();
    else
        m_host->RedrawObject(this);
}

void TskActiveSkinObject::DoMorph()
{
    SetMorphFactor(NextMorphFactor(m_morphFactor, Active));
    m_host->RedrawObject(this);
}

void TskActiveSkinObject::SetMorphFactor(double factor) { m_morphFactor = ClampMorphFactor(factor); }

bool TskActiveSkinObject::IsMorphing() { return MorphUnfinished(m_morphFactor, Active); }

bool TskActiveSkinObject::MorphInProgress() const { return CanMorph() && MorphUnfinished(m_morphFactor, Active); }

bool TskActiveSkinObject::HitTest(int x, int y)
{
    if (!SkinLoaded() || !m_activeMaskPicture)
        return true;
    if (!PointOnMask(x, y, m_activeMaskPicture->Width(), m_activeMaskPicture->Height()))
        return false;
    return ColorToRGB(m_activeMaskPicture->Canvas()->Pixels(x, y)) == 0;
}

TRect TskActiveSkinObject::ScreenObjectRect() const
{
    TForm* form = m_host->Form();
    if (!form)
        return ObjectRect;
    if (form->FormStyle() != fsMDIChild)
        return OffsetRect(ObjectRect, form->Left(), form->Top());
    TPoint clientOffset{3, m_host->GetDefCaptionHeight() + 3};
    if (m_host->Skinned()) {
        const TRect client = m_host->ClientRectInWindow();
        clientOffset = {client.Left, client.Top};
    }
    const POINT origin = form->ClientToScreen({-clientOffset.X, -clientOffset.Y});
    return OffsetRect(ObjectRect, origin.x, origin.y);
}

void TskActiveSkinObject::ShowLayerIn(TskGlowLayer layer)
{
    if (!SkinLoaded() || GlowLayerPictureIndex == -1 || !IsWindows2000OrLater() ||
        !m_skinData->ShowCaptionButtonGlowFrames())
        return;
    TBitmap* picture = UsablePicture(m_skinData->ActivePicture(GlowLayerPictureIndex));
    if (!picture)
        return;
    TBitmap* mask = UsablePicture(m_skinData->ActivePicture(GlowLayerMaskPictureIndex));
    const TRect r = ScreenObjectRect();
    m_host->ShowGlowLayer(layer, {r.Left - GlowLayerOffsetX, r.Top - GlowLayerOffsetY}, GlowLayerAlphaBlendValue,
                          picture, mask);
}

void TskActiveSkinObject::HideLayerIn(TskGlowLayer layer) { m_host->HideGlowLayer(layer); }

void TskActiveSkinObject::ShowLayer() { ShowLayerIn(TskGlowLayer::Objects); }

void TskActiveSkinObject::HideLayer() { HideLayerIn(TskGlowLayer::Objects); }

void TskActiveSkinObject::HoverWithoutLook(bool in, bool withActive)
{
    MouseIn = in;
    if (withActive)
        Active = in;
    if (in)
        m_host->DoMouseEnterEvent(IDName);
    else
        m_host->DoMouseLeaveEvent(IDName);
}

void TskActiveSkinObject::DropMenu(TMenuItem* item, bool upward)
{
    const TRect anchor = ScreenObjectRect();
    for (TskGlowLayer layer : {TskGlowLayer::Objects, TskGlowLayer::MenuObjects})
        if (m_host->GlowLayerShown(layer))
            m_host->HideGlowLayer(layer);
    if (MouseIn)
        ShowLayer();
    TskObjectMenuPopup popup;
    popup.item = item;
    popup.anchor = anchor;
    popup.upward = upward;
    m_host->PopupObjectMenu(popup);
}

void TskActiveSkinObject::CopyToObject(TCanvas* canvas, TBitmap* picture, const TRect& source) const
{
    CopyPictureRect(canvas, ObjectRect, picture, source);
}

bool TskActiveSkinObject::DrawMorph(TCanvas* canvas, TBitmap* normalPicture, const TRect& normalRect,
                                    TBitmap* activePicture, const TRect& activeRect)
{
    if (!normalPicture || !activePicture || IsNullRect(activeRect))
        return false;
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto normal = PictureImage(normalPicture, normalRect, w, h);
    auto active = PictureImage(activePicture, activeRect, w, h);
    if (!normal || !active)
        return false;
    DrawMorphedImages(canvas, {ObjectRect.Left, ObjectRect.Top}, *normal, *active, MorphKind, m_morphFactor);
    return true;
}

void TskActiveSkinObject::DrawBase(TCanvas* canvas, bool update)
{
    if (!SkinLoaded())
        return;
    if (Enabled && !m_host->IsFormActive() && !IsNullRect(InActiveSkinRect) && m_activePicture) {
        CopyToObject(canvas, m_activePicture, InActiveSkinRect);
        return;
    }
    TBitmap* normalPicture = SkinRectInAPicture ? m_activePicture : m_picture;
    if (MorphInProgress() && DrawMorph(canvas, normalPicture, SkinRect, m_activePicture, ActiveSkinRect))
        return;
    if (Active && !IsNullRect(ActiveSkinRect)) {
        CopyToObject(canvas, m_activePicture, ActiveSkinRect);
        return;
    }
    // In a full paint the form's picture already shows the normal look.
    if (!update && !SkinRectInAPicture)
        return;
    CopyToObject(canvas, normalPicture, SkinRect);
}

void TskActiveSkinObject::Draw(TCanvas* canvas, bool update) { DrawBase(canvas, update); }

void TskActiveSkinObject::MouseDown(TMouseButton button, int x, int y)
{
    m_host->DoMouseDownEvent(IDName, x, y, ObjectRect, button);
}

void TskActiveSkinObject::MouseUp(TMouseButton button, int x, int y)
{
    if (MouseIn)
        m_host->DoMouseUpEvent(IDName, x, y, ObjectRect, button);
}

void TskActiveSkinObject::MouseMove(int x, int y) { m_host->DoMouseMoveEvent(IDName, x, y, ObjectRect); }

void TskActiveSkinObject::MouseEnter()
{
    MouseIn = true;
    Active = true;
    if (!IsNullRect(ActiveSkinRect))
        ReDraw();
    const auto watch = LifeWatch();
    m_host->DoMouseEnterEvent(IDName);
    if (!watch.expired())
        ShowLayer();
}

void TskActiveSkinObject::MouseLeave()
{
    MouseIn = false;
    Active = false;
    if (!IsNullRect(ActiveSkinRect))
        ReDraw();
    const auto watch = LifeWatch();
    m_host->DoMouseLeaveEvent(IDName);
    if (!watch.expired())
        HideLayer();
}
