#pragma once
// The push button's and the speed button's pictures where they read the same, written once for both
// class chains (the windowed and the non-windowed skinned bases have no common base). For the
// buttons' own sources.
#include "skin/controls/SkinButtonGlyph.h"
#include "skin/controls/SkinButtonShared.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"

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
