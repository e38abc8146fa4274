// When the push button's effects may run, and the glow frame around it.
#include "skin/controls/SkinButton.h"

#include "skin/form/LayerManager.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"

#include <algorithm>

bool TskSkinButton::EffectsEnabled() const { return SkinEffectsEnabled(SkinData()); }

bool TskSkinButton::MorphingAllowed() const { return EffectsEnabled() && m_skin.morphing; }

bool TskSkinButton::AnimationAllowed() const
{
    return Skinned() && EffectsEnabled() && !IsNullRect(m_skin.animateSkinRect);
}

bool TskSkinButton::GlowAllowed() const
{
    TskSkinData* data = SkinData();
    if (!data || data->Empty() || !Skinned() || !IsWindows2000OrLater())
        return false;
    if (!data->ShowButtonGlowFrames() && !m_alwaysShowLayeredFrame)
        return false;
    if (m_skin.glow.glowlayerpictureindex == -1)
        return false;
    return ResizeKind() == skrFixed || (ResizeKind() == skrWidth && m_useSkinSize) || ResizeKind() == skrBoth;
}

void TskSkinButton::ShowGlow()
{
    LoadSkinEntry();
    // Posted on mouse entry: the button may have been disabled or hidden since.
    if (!GlowAllowed() || !Enabled() || !HandleAllocated() || !::IsWindowVisible(Handle()))
        return;
    const TskSkinGlowKeys& glow = m_skin.glow;
    TBitmap* picture = SkinPictureAt(SkinData(), glow.glowlayerpictureindex);
    TBitmap* mask = SkinPictureAt(SkinData(), glow.glowlayermaskpictureindex);
    if (!picture || !mask)
        return;  // a glow index beyond the picture list: no glow
    TForm* form = GetParentForm(this);
    m_layerManager->SetStayOnTop(form && form->FormStyle() == fsStayOnTop);
    m_layerManager->SetOwnerWindow(form && form->HandleAllocated() ? form->Handle() : ::GetAncestor(Handle(), GA_ROOT));

    TBitmap sizedPicture, sizedMask;
    const TRect whole{0, 0, picture->Width(), picture->Height()};
    const TRect wholeMask{0, 0, mask->Width(), mask->Height()};
    const int width = picture->Width() - RectWidth(SkinRect()) + Width();
    if (ResizeKind() == skrWidth) {
        CreateHSkinImage(glow.glowlayeroffsetleft, glow.glowlayeroffsetright, &sizedPicture, picture, whole, width,
                         picture->Height(), true);
        CreateHSkinImage(glow.glowlayeroffsetleft, glow.glowlayeroffsetright, &sizedMask, mask, wholeMask, width,
                         mask->Height(), true);
        picture = &sizedPicture;
        mask = &sizedMask;
    } else if (ResizeKind() == skrBoth) {
        const int height = picture->Height() - RectHeight(SkinRect()) + Height();
        const TRect inner{glow.glowlayeroffsetleft, glow.glowlayeroffsettop, picture->Width() - glow.glowlayeroffsetright,
                          picture->Height() - glow.glowlayeroffsetbottom};
        sizedPicture.SetSize(width, height);
        sizedMask.SetSize(width, height);
        CreateStretchImage(&sizedPicture, picture, whole, inner, true);
        CreateStretchImage(&sizedMask, mask, wholeMask, inner, true);
        picture = &sizedPicture;
        mask = &sizedMask;
    }
    const POINT origin = ClientToScreen({0, 0});
    const RECT place{-glow.glowlayershowoffsetx, -glow.glowlayershowoffsety, 0, 0};
    m_layerManager->Show(origin.x - glow.glowlayershowoffsetx, origin.y - glow.glowlayershowoffsety, picture, mask,
                         static_cast<BYTE>(std::clamp(glow.glowlayeralphablendvalue, 0, 255)),
                         [this, place](TCanvas* canvas) { DrawParentImageOffset(this, place, canvas); });
}

void TskSkinButton::HideGlow()
{
    // Whatever the settings are now: a glow shown under earlier ones must not stay behind.
    if (m_layerManager->Shown())
        m_layerManager->Hide();
}
