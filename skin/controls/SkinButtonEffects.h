#pragma once
// The timed looks the push button and the speed button share: the morph between the normal and the
// active picture, stepped every 20 ms toward the picture the button shows, and the frame animation
// of the skin entry's strip. The button says when the morph may run, which picture it shows, and
// repaints on every step.
#include "skin/controls/SkinButtonShared.h"
#include "skin/controls/TimerSlot.h"

class TskSkinData;

class TskButtonEffects {
public:
    virtual ~TskButtonEffects();

    // The state the button shows: 0 the normal picture, 1 the active one, between them a mix.
    double MorphFactor() const { return m_morphFactor; }
    // The animation frame shown (from 1), 0 while none runs.
    int AnimFrame() const { return m_animFrame; }
    // The running timers, nullptr when none runs; tests tick them.
    TTimer* MorphTimer() const { return m_morphTimer.Get(); }
    TTimer* AnimTimer() const { return m_animTimer.Get(); }

protected:
    // The button's own: whether the morph may run now (skinned, with effects, an entry that morphs).
    virtual bool MorphRuns() const = 0;
    // Whether the button shows its active picture, the morph's goal.
    virtual bool ShowsActive() const = 0;
    virtual void RepaintButton() = 0;
    // The values of the button's skin entry: the strip and its timing.
    virtual const TskButtonSkinValues& EffectSkin() const = 0;

    void StartMorph();
    void StopMorph() { m_morphTimer.Stop(); }
    // Morphs toward the picture the button now shows, or repaints where no morph runs.
    void MorphOrRepaint();
    void StartAnimate(bool forward);
    void StopAnimate();
    // While the animation runs, its frame stands for the active picture (running forward) or for the
    // normal one (running back).
    void ShowAnimationFrame(TRect& activeSkinRect, TRect& skinRect) const;

    double m_morphFactor = 0;
    int m_animFrame = 0;
    bool m_animForward = false;
    TskTimerSlot m_morphTimer;
    TskTimerSlot m_animTimer;

private:
    void MorphTick();
    void AnimateTick();
};

// The skin's effects are on: a skin is loaded and lets morphs, animations and glows run.
bool SkinEffectsEnabled(const TskSkinData* data);
