// The push button's timed effects: the morph between its normal and active pictures, the frame
// animation, and the glow frame around it.
#include "skin/controls/SkinButton.h"

#include "skin/form/LayerManager.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/Bitmap.h"

#include <algorithm>

namespace {

constexpr unsigned kMorphInterval = 20;

}  // namespace

bool TskSkinButton::EffectsEnabled() const { return SkinData() && !SkinData()->Empty() && SkinData()->EnableSkinEffects(); }

bool TskSkinButton::MorphingAllowed() const { return EffectsEnabled() && m_skin.morphing; }

bool TskSkinButton::AnimationAllowed() const
{
    return Skinned() && EffectsEnabled() && !IsNullRect(m_skin.animateSkinRect);
}

void TskSkinButton::StartMorph()
{
    if (!m_morphTimer.Running())
        m_morphTimer.Start(kMorphInterval, TNotifyEvent(this, &TskSkinButton::MorphTick));
}

void TskSkinButton::StopMorph() { m_morphTimer.Stop(); }

void TskSkinButton::MorphOrRepaint()
{
    if (MorphingAllowed() && Skinned())
        StartMorph();
    else
        Repaint();
}

void TskSkinButton::MorphTick(TObject*)
{
    const bool active = m_mouseIn || FocusedForState();
    if (!Skinned() || !MorphingAllowed()) {
        m_morphFactor = active ? 1 : 0;
        StopMorph();
        return;
    }
    bool done = false;
    m_morphFactor = NextMorphFactor(m_morphFactor, active, done);
    if (done)
        StopMorph();
    Repaint();
}

void TskSkinButton::StartAnimate(bool forward)
{
    StopAnimate();
    m_animForward = forward;
    m_animFrame = forward ? 1 : m_skin.frameCount;
    m_animTimer.Start(static_cast<unsigned>(std::max(1, m_skin.animateInterval)),
                      TNotifyEvent(this, &TskSkinButton::AnimateTick));
}

void TskSkinButton::StopAnimate()
{
    m_animFrame = 0;
    m_animTimer.Stop();
}

void TskSkinButton::AnimateTick(TObject*)
{
    const bool running = StepAnimation(m_animFrame, m_animForward, m_skin.frameCount);
    Repaint();
    if (!running)
        StopAnimate();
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
    m_layerManager->Show(origin.x - glow.glowlayershowoffsetx, origin.y - glow.glowlayershowoffsety, picture, mask,
                         static_cast<BYTE>(std::clamp(glow.glowlayeralphablendvalue, 0, 255)));
}

void TskSkinButton::HideGlow()
{
    // Whatever the settings are now: a glow shown under earlier ones must not stay behind.
    if (m_layerManager->Shown())
        m_layerManager->Hide();
}
