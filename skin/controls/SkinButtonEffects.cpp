#include "skin/controls/SkinButtonEffects.h"

#include "skin/form/SkinData.h"

#include <algorithm>

namespace {

constexpr unsigned kMorphInterval = 20;

}  // namespace

TskButtonEffects::~TskButtonEffects()
{
    m_morphTimer.Stop();
    m_animTimer.Stop();
}

void TskButtonEffects::StartMorph()
{
    if (!m_morphTimer.Running())
        m_morphTimer.Start(kMorphInterval, [this](TObject*) { MorphTick(); });
}

void TskButtonEffects::MorphOrRepaint()
{
    if (MorphRuns())
        StartMorph();
    else
        RepaintButton();
}

void TskButtonEffects::MorphTick()
{
    const bool active = ShowsActive();
    if (!MorphRuns()) {
        m_morphFactor = active ? 1 : 0;
        StopMorph();
        return;
    }
    bool done = false;
    m_morphFactor = NextMorphFactor(m_morphFactor, active, done);
    if (done)
        StopMorph();
    RepaintButton();
}

void TskButtonEffects::StartAnimate(bool forward)
{
    StopAnimate();
    m_animForward = forward;
    m_animFrame = forward ? 1 : EffectSkin().frameCount;
    m_animTimer.Start(static_cast<unsigned>(std::max(1, EffectSkin().animateInterval)),
                      [this](TObject*) { AnimateTick(); });
}

void TskButtonEffects::StopAnimate()
{
    m_animFrame = 0;
    m_animTimer.Stop();
}

void TskButtonEffects::AnimateTick()
{
    const bool running = StepAnimation(m_animFrame, m_animForward, EffectSkin().frameCount);
    RepaintButton();
    if (!running)
        StopAnimate();
}

void TskButtonEffects::ShowAnimationFrame(TRect& activeSkinRect, TRect& skinRect) const
{
    const TskButtonSkinValues& skin = EffectSkin();
    if (!m_animTimer.Running() || m_animFrame <= 0 || m_animFrame > skin.frameCount)
        return;
    if (m_animForward)
        activeSkinRect = skin.AnimationFrame(skinRect, m_animFrame);
    else
        skinRect = skin.AnimationFrame(skinRect, m_animFrame);
}

bool SkinEffectsEnabled(const TskSkinData* data)
{
    return data && !data->Empty() && data->EnableSkinEffects();
}
