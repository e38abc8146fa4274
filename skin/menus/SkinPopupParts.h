#pragma once
// What the skinned pop-ups share: their window kind, and the skin's label row that both the menu
// levels (header items) and the images grid (header rows) draw their titles on.
#include "toolkit/graphics/Font.h"

class TBitmap;
class TskDataSkinLabelControl;
struct TCreateParams;

// A top-most tool window without a frame that keeps the screen beneath it (CS_SAVEBITS) and casts
// a shadow where the system draws them; it never activates (its WM_MOUSEACTIVATE says so).
void SetSkinPopupParams(TCreateParams& params);

// row := the label's skin picture stretched to width, its canvas ready for the title: the label's
// font in the given character set, no background brush.
void CreateLabelRowImage(TBitmap* row, const TskDataSkinLabelControl& label, TBitmap* picture, int width,
                         TFontCharset charset);
