#pragma once
// Behaviour the windowed and the non-windowed skinned-control bases share, written once for both
// class chains (TCustomControl and TGraphicControl have no common skinned base).
#include "skin/controls/SkinControlSupport.h"
#include "toolkit/graphics/Bitmap.h"

// Paint of the bases: nothing for an empty size; the entry looked up again; the skinned or the plain
// look drawn into an off-screen bitmap of the control's size and shown on canvas in one draw.
template <class C>
void PaintThroughBitmap(C& control, TCanvas* canvas)
{
    if (control.Width() <= 0 || control.Height() <= 0)
        return;
    control.LoadSkinEntry();
    TBitmap picture;
    picture.SetSize(control.Width(), control.Height());
    if (control.Skinned())
        control.DrawSkinImage(&picture);
    else if (control.DrawDefault())
        control.DrawPlainImage(&picture);
    PresentSkinPicture(&control, canvas, &picture, control.AlphaBlend(), control.AlphaBlendValue());
}

// The size step of ApplySkin of the bases with a picture: unskinned the defaults, skinned the size
// FitToSkin gives (each dimension through SetBounds, which repaints); refresh runs when no dimension
// changed, and always while unskinned.
template <class C, class F>
void ApplyEntrySize(C& control, F refresh)
{
    if (!control.Skinned()) {
        if (control.DefaultWidth() > 0)
            control.SetWidth(control.DefaultWidth());
        if (control.DefaultHeight() > 0)
            control.SetHeight(control.DefaultHeight());
        refresh();
        return;
    }
    int width = control.Width();
    int height = control.Height();
    control.FitToSkin(width, height);
    bool resized = false;
    if (width != control.Width()) {
        control.SetWidth(width);
        resized = true;
    }
    if (height != control.Height()) {
        control.SetHeight(height);
        resized = true;
    }
    if (!resized)
        refresh();
}

// The first step of SetBounds of the bases with a picture: a changed size of a skinned control is
// fitted to the entry, and the top centred in a centring container. True when the size changed.
template <class C>
bool FitRequestedBounds(C& control, int& top, int& width, int& height)
{
    control.LoadSkinEntry();
    const bool changed = control.Skinned() && (width != control.Width() || height != control.Height());
    if (changed)
        control.FitToSkin(width, height);
    top = CentredTopInParent(&control, top, height);
    return changed;
}
