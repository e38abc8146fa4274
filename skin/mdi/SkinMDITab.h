#pragma once
// One tab of the MDI tabs bar: the child it stands for, its place and its state, and its drawing
// (the plain look, the skin's tab at the skin's height or stretched, or a skinned button), with the
// caption cut to fit and the optional close button.
#include "rtl/Types.h"

#include <windows.h>

class TBitmap;
class TCanvas;
class TForm;
class TskSkinMDITabsBar;

class TskMDITab {
public:
    TskMDITab(TskSkinMDITabsBar* bar, TForm* child) : Bar(bar), Child(child) {}

    // Draws the tab onto canvas at its place; nothing while it has no width.
    void Draw(TCanvas* canvas);

    TskSkinMDITabsBar* const Bar;
    bool Active = false;  // its child is the main form's active MDI child
    bool MouseIn = false;  // the mouse is over it (hot)
    TRect TabRect;  // in bar coordinates; empty while hidden
    TForm* const Child;
    bool Visible = false;  // it has a place in the bar
    TRect CloseButtonRect;  // in tab coordinates, set when the tab is drawn
    bool CloseMouseIn = false;
    bool CloseMouseDown = false;

private:
    void DrawPlainOrSkin(TBitmap* bitmap);
    // False when the skin lacks the picture: nothing was drawn.
    bool DrawStretched(TBitmap* bitmap);
    bool DrawAsButton(TBitmap* bitmap);
    void DrawCaption(TCanvas* canvas, RECT text);
    void DrawCaptionAndCloseButton(TBitmap* bitmap);
    void DrawCloseButton(TCanvas* canvas, const RECT& area);
    void DrawSkinCloseButton(TCanvas* canvas, const RECT& area);
    void DrawToolButtonCloseButton(TCanvas* canvas, const RECT& area);
    // The font of a skinned tab in colour.
    void SelectSkinFont(TCanvas* canvas, int color);
};
