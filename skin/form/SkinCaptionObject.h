#pragma once
// The caption object: the form's caption text over a skin area, with alignment, a text plate, light
// and shadow copies, glow, Vista glow and reflection, an active and an inactive look that follow the
// form's activation (blended by morphing, optionally with the skin's inactive effect) and a frame
// animation played on activation.
#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinObjectGeometry.h"

class TskDataSkinCaption;

class TskSkinCaptionObject : public TskActiveSkinObject {
public:
    TskSkinCaptionObject(TskSkinObjectHost* host, TskDataSkinCaption* data);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

    bool CanFrameAnimate() const;
    // How many pixels the caption's text area at the object's current size lacks for `text` in the
    // caption's font (0 when the text fits whole, so that nothing of it is cut off).
    int TextShortfall(const String& text);
    void SetCaption(const String& caption);
    // The form was activated or deactivated: the active flag follows it (client-painted forms), the
    // frame animation starts and the caption repaints.
    void ActivationChanged(bool active);
    // One tick of the form's frame timer; the form calls it while NeedsFrameTick.
    void FrameTick();
    bool NeedsFrameTick() const;
    int AnimationFrame() const { return m_animation.frame; }

    String CaptionText;
    String FontName;
    TFontStyles FontStyle;
    int FontHeight = 0;
    int FontColor = 0, ActiveFontColor = 0;
    int ShadowColor = 0, ActiveShadowColor = 0;
    bool Shadow = false;
    TAlignment Alignment = taCenter;
    TRect TextRect;
    bool DefaultCaption = false;
    TRect FrameRect, ActiveFrameRect, FrameTextRect;
    int FrameLeftOffset = 0, FrameRightOffset = 0;
    int LightColor = 0, ActiveLightColor = 0;
    bool Light = false;
    bool StretchEffect = false;
    TRect AnimateSkinRect;
    int FrameCount = 0, AnimateInterval = 25;
    bool InActiveAnimation = false;
    bool FullFrame = false;
    bool VistaGlowEffect = false, VistaGlowInActiveEffect = false;
    bool GlowEffect = false, GlowInActiveEffect = false;
    int GlowSize = 3, GlowColor = 0, GlowActiveColor = 0, GlowOffset = 0;
    bool ReflectionEffect = false;
    int ReflectionColor = 0, ReflectionActiveColor = 0, ReflectionOffset = 0;

private:
    // source of picture at the object's size, laid out by the caption's edge kind.
    std::unique_ptr<TBitmap> CaptionImage(TBitmap* picture, const TRect& source, bool animationPath);
    // The caption text and its effects on canvas, moved by offset; active picks the active colours.
    void DrawCaptionText(TCanvas* canvas, TPoint offset, bool active, int color);
    void DrawTextOnly(TCanvas* canvas);
    // Draws image at the object and lets the application paint its caption over it.
    void PutImage(TCanvas* canvas, TBitmap& image, bool active);
    void SetCaptionFont(TCanvas* canvas, int color);

    TRect m_textArea;
    TskCaptionAnimation m_animation;
};
