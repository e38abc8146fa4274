// The push button's timed effects: the morph between its normal and active pictures, the frame
// animation, auto-repeat, and the glow frame around it.
#include "skin/controls/SkinButton.h"

#include "skin/engine/LayerManager.h"
#include "skin/engine/PlatformFlags.h"
#include "skin/engine/SkinData.h"
#include "skin/engine/SkinImages.h"
#include "toolkit/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kMorphInterval = 20;
constexpr double kMorphStep = 0.2;
constexpr unsigned kRepeatDelay = 500;

}  // namespace

bool TskSkinButton::EffectsEnabled() const { return SkinData() && !SkinData()->Empty() && SkinData()->EnableSkinEffects(); }

bool TskSkinButton::MorphingAllowed() const { return EffectsEnabled() && m_skin.morphing; }

bool TskSkinButton::AnimationAllowed() const
{
    return Skinned() && EffectsEnabled() && !IsNullRect(m_skin.animateSkinRect);
}

TRect TskSkinButton::AnimationFrame(int frame) const
{
    const TRect& a = m_skin.animateSkinRect;
    if (m_skin.frameCount <= 0)
        return a;
    if (RectWidth(a) > RectWidth(SkinRect())) {
        const int w = RectWidth(a) / m_skin.frameCount;
        return {a.Left + (frame - 1) * w, a.Top, a.Left + frame * w, a.Bottom};
    }
    const int h = RectHeight(a) / m_skin.frameCount;
    return {a.Left, a.Top + (frame - 1) * h, a.Right, a.Top + frame * h};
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
    // Whole steps of a fifth, so that five ticks reach either end exactly.
    if (active && m_morphFactor < 1) {
        m_morphFactor = std::min(1.0, std::round((m_morphFactor + kMorphStep) * 5) / 5);
        Repaint();
    } else if (!active && m_morphFactor > 0) {
        m_morphFactor = std::max(0.0, std::round((m_morphFactor - kMorphStep) * 5) / 5);
        Repaint();
    } else {
        m_morphFactor = active ? 1 : 0;
        StopMorph();
        Repaint();
    }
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
    if (m_animForward) {
        if (m_animFrame <= m_skin.frameCount) {
            ++m_animFrame;
            Repaint();
        }
        if (m_animFrame > m_skin.frameCount)
            StopAnimate();
    } else {
        if (m_animFrame >= 0) {
            --m_animFrame;
            Repaint();
        }
        if (m_animFrame <= 0)
            StopAnimate();
    }
}

void TskSkinButton::StartRepeat()
{
    m_repeatTimer.Start(kRepeatDelay, TNotifyEvent(this, &TskSkinButton::RepeatDelayTick));
}

void TskSkinButton::StopRepeat() { m_repeatTimer.Stop(); }

void TskSkinButton::RepeatDelayTick(TObject*)
{
    // The first tick only sets the pace: the first repeated click comes RepeatInterval later.
    TTimer* timer = m_repeatTimer.Get();
    if (!timer)
        return;
    timer->SetInterval(static_cast<unsigned>(std::max(1, m_repeatInterval)));
    timer->OnTimer = TNotifyEvent(this, &TskSkinButton::RepeatTick);
}

void TskSkinButton::RepeatTick(TObject*) { ButtonClick(); }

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
    if (!GlowAllowed())
        return;
    const TskSkinGlowKeys& glow = m_skin.glow;
    TBitmap* picture = SkinPictureAt(SkinData(), glow.glowlayerpictureindex);
    TBitmap* mask = SkinPictureAt(SkinData(), glow.glowlayermaskpictureindex);
    if (!picture || !mask)
        return;  // a glow index beyond the picture list: no glow
    TForm* form = GetParentForm(this);
    m_layerManager->SetStayOnTop(form && form->FormStyle() == fsStayOnTop);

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
    if (GlowAllowed())
        m_layerManager->Hide();
}
