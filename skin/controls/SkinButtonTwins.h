#pragma once
// The push button's and the speed button's pictures where they read the same, written once for both
// class chains (the windowed and the non-windowed skinned bases have no common base). For the
// buttons' own sources.
#include "skin/controls/SkinButtonGlyph.h"
#include "skin/controls/SkinButtonShared.h"
#include "skin/files/SkinControlDescriptions.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

// The picture of one state (rectangle r of the skin picture) drawn into bitmap, at the skin's size or
// stretched for a button that keeps its own, and the caption's font in the state's colour on the
// bitmap's canvas; returns the caption's area.
template <class TButton>
TRect DrawButtonStatePicture(TButton& button, const TskButtonSkinValues& skin, TBitmap* bitmap, const TRect& r,
                             bool down, bool mouseIn)
{
    TRect area;
    if (button.UseSkinSize() || button.ResizeKind() == skrBoth) {
        button.DrawSkinRect(bitmap, button.Picture(), r);
        area = button.NewClRect();
    } else {
        area = DrawStretchedButtonPicture(bitmap, button.Picture(), r, button.ClRect(), button.ResizeKind());
    }
    TCanvas* canvas = bitmap->Canvas();
    SetButtonCaptionFont(canvas, skin, button.UseSkinFont(), button.DefaultFont(), button.SkinData());
    const bool ownColor = button.Enabled() && !button.UseSkinFontColor();
    canvas->Font()->SetColor(ownColor ? button.DefaultFont()->Color() : skin.TextColor(button.Enabled(), down, mouseIn));
    return area;
}

// The button's OnPaint, which draws on the picture being composed; false when it drew the caption
// and image itself.
template <class TButton>
bool PaintHookLeavesDefault(TButton& button, TCanvas* canvas, const RECT& area, bool down, bool mouseIn)
{
    bool drawDefault = true;
    if (button.OnPaint)
        button.OnPaint(&button, canvas, area, down, mouseIn, drawDefault);
    return drawDefault;
}

// The plain look's frame and fill around r (r becomes the inside): pressed, hot or idle.
inline void FramePlainButton(TCanvas* canvas, RECT& r, bool downLook, bool hot)
{
    if (downLook)
        FrameAndFillButton(canvas, r, kPlainButtonHotFrame, kPlainButtonDownFill);
    else if (hot)
        FrameAndFillButton(canvas, r, kPlainButtonHotFrame, kPlainButtonHotFill);
    else
        FrameAndFillButton(canvas, r, clBtnShadow, clBtnFace);
}

// The normal picture mixed toward the active one by the morph factor, into picture.
template <class TButton>
void DrawMorphedButton(TButton& button, const TskButtonSkinValues& skin, TBitmap* picture, double factor)
{
    button.DrawButtonImage(picture, button.SkinRect(), false, false);
    TBitmap active;
    active.SetSize(button.Width(), button.Height());
    button.DrawButtonImage(&active, skin.activeSkinRect, false, true);
    MorphButtonPictures(picture, &active, factor, skin.morphKind);
}

// The two buttons' state steps that read the same, as one implementation over either button: the
// buttons name it their friend, as these steps read their skin and effect switches.
struct TskButtonTwins {
    // Down set or cleared: the morph jumps to the active picture or fades back from it, and the
    // group's other buttons let go.
    template <class TButton>
    static void SetDown(TButton& button, bool value)
    {
        button.m_down = value;
        if (button.MorphingAllowed()) {
            if (value) {
                button.m_morphFactor = 1;
                button.StopMorph();
            } else {
                button.StartMorph();
            }
        }
        button.Repaint();
        button.template ReleaseGroupFellows<TButton>(button.Parent());
    }

    // The entry's values once the control's base has looked the entry up; ownValues reads what
    // only this button has. Unskinned, the morph is off and plainRect (the button's own choice of
    // its state rectangles) is emptied.
    template <class TButton, class TOwnValues>
    static void LoadSkinEntry(TButton& button, TRect TskButtonSkinValues::*plainRect, TOwnValues&& ownValues)
    {
        if (!button.Skinned()) {
            button.m_skin.morphing = false;
            button.m_skin.*plainRect = {};
            return;
        }
        if (auto* entry = dynamic_cast<TskDataSkinButtonControl*>(button.SkinEntry())) {
            button.m_skin.Load(*entry, button.SkinRect());
            ownValues(*entry);
        }
        if (button.EffectsEnabled())
            button.ShowAnimationFrame(button.m_skin.activeSkinRect, button.MutableGeometry().SkinRect);
    }

    // A button that keeps its own size fits its client to it; true when it did, false when the
    // skin's size rules (the control base's fitting).
    template <class TButton>
    static bool FitToOwnSize(TButton& button, int& width, int& height)
    {
        if (button.m_useSkinSize || button.ResizeKind() == skrBoth)
            return false;
        FitButtonClientToSize(button.MutableGeometry(), width, height);
        return true;
    }

    // An image list that goes is drawn from no more.
    template <class TButton>
    static void ForgetImageList(TButton& button, TComponent* component, TOperation operation)
    {
        if (operation == opRemove && component == button.m_imageList)
            button.m_imageList = nullptr;
    }

    // The linked action changed: its image shows.
    template <class TButton>
    static void ActionChanged(TButton& button, TObject* sender)
    {
        if (button.TakeActionImage(sender))
            button.Repaint();
    }

    template <class TButton>
    static void PressLeft(TButton& button)
    {
        if (button.AnimationAllowed())
            button.StopAnimate();
        button.PressLeft();
    }

    // The caption changed: a button that draws it shows the new one.
    template <class TButton>
    static void CaptionChanged(TButton& button)
    {
        if (button.Skinned() || button.Designing() || button.DrawDefault())
            button.Repaint();
    }

    // The mouse came over the button; update: its look follows (the buttons decide that differently).
    template <class TButton>
    static void MouseCameIn(TButton& button, bool update)
    {
        if (update) {
            if (button.m_down) {
                // A held button the mouse comes back to shows down again.
                if (button.MorphingAllowed())
                    button.m_morphFactor = 1;
                button.Repaint();
            } else {
                if (button.AnimationAllowed())
                    button.StartAnimate(true);
                button.MorphOrRepaint();
            }
        }
        button.MouseCameBack();
    }

    template <class TButton>
    static void MouseWentOut(TButton& button, bool update)
    {
        if (update) {
            if (button.AnimationAllowed())
                button.StartAnimate(false);
            button.MorphOrRepaint();
        }
        button.MouseWentAway();
    }

    // Enabled or disabled: no morph runs on, and the button is no longer hot.
    template <class TButton>
    static void EnabledChanged(TButton& button)
    {
        if (button.MorphingAllowed()) {
            button.StopMorph();
            button.m_morphFactor = 0;
        }
        button.m_mouseIn = false;
    }
};
