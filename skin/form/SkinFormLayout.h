#pragma once
// Where a skinned form's frame pieces lie at the form's current size. The skin picture is drawn for
// one size (W0 x H0); its corners stay, and what lies between them follows the new right and bottom
// edges. Pure geometry on the skin's FORMINFO: the form, its hit tests and the tests call it without
// a window.
#include "rtl/Types.h"
#include "skin/form/SkinFormInfo.h"
#include "skin/files/SkinWords.h"

#include <vector>

struct TskFormLayout {
    bool Valid = false;        // false without a skin picture: nothing below is meaningful
    int W0 = 0, H0 = 0;        // the skin picture's size
    int NewWidth = 0, NewHeight = 0;
    int DX = 0, DY = 0;        // NewWidth - W0, NewHeight - H0
    TPoint LT, RT, LB, RB;     // the fixed corners, mapped
    TRect ClientRectInWindow;  // the client area in window coordinates
    TRect CaptionRect, ButtonsRect;
    int ButtonsOffset = 0;
    bool ButtonsInLeft = false;
    TPoint HLT, HRT, HLB, HRB;  // corners of the sizing zones
    TRect MaskArea;             // the solid part of a shaped frame
    TRect IconRect, MainMenuRect, SizeGripRect;
};

// The corners that stay fixed differ in both coordinates: the picture really stretches.
bool IsStretchedSkin(const TskFormInfo& info);

// The layout of a skin whose picture is pictureWidth x pictureHeight for a form of newWidth x newHeight.
// Sums saturate instead of overflowing, so hostile skin values give odd rectangles, never undefined ones.
TskFormLayout CalcSkinLayout(const TskFormInfo& info, int pictureWidth, int pictureHeight, int newWidth, int newHeight);

// A rectangle of the skin picture mapped to the layout's size, by the corner region it lies in (or
// the corner regions its two corners fall in).
TRect MapSkinRect(const TskFormInfo& info, const TskFormLayout& layout, const TRect& rect);

// One object as the automatic caption-button layout sees it. A caption button (a visible std button
// or animate object painted into its own picture) is placed; the first caption object's sides follow
// the buttons. Rect is in and out.
struct TskLayoutObject {
    enum TKind { Other, CaptionButton, Caption };
    TKind Kind = Other;
    TStdCommand Command = cmDefault;
    int Width = 0, Height = 0;  // a caption button's size
    TRect Rect;
};

// Frame mode with a skin: places the caption buttons in the buttons rectangle (or the caption
// rectangle when no buttons rectangle is given) and narrows the caption beside them.
void LayoutCaptionButtons(const TskFormLayout& layout, std::vector<TskLayoutObject>& objects);

// The built-in frame of a form without a skin: a 3-pixel border around a caption of captionHeight.
constexpr int kDefaultBorder = 3;
struct TskDefaultFrame {
    int Width = 0, Height = 0;
    int CaptionHeight = 19;
    int ButtonSize = 17;
    int SysMenuWidth = 17, SysMenuHeight = 17;  // the small icon's size when the icon is shown
};
// Places the visible caption buttons right to left from the right border and the system-menu
// button at the left; returns the caption rectangle left between them. Invisible objects and other
// kinds keep their rectangles.
TRect LayoutDefCaptionButtons(const TskDefaultFrame& frame, std::vector<TskLayoutObject>& objects);
// The client area of the built-in frame, in window coordinates.
TRect DefaultClientRect(const TskDefaultFrame& frame);
