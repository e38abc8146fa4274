#pragma once
// What the windowed and the non-windowed skinned-control bases share: finding the control's entry
// and pictures in a skin, the skin cursor, drawing an entry's picture at the control's size, and
// showing the finished picture (blended over what lies under the control when asked).
#include "rtl/String.h"
#include "skin/controls/SkinControlGeometry.h"
#include "skin/form/SkinBackgroundMessage.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/controls/Control.h"

#include <windows.h>

class TBitmap;
class TCanvas;
class TskDataSkinControl;
class TskSkinData;
class TWinControl;

// A container that centres the skinned controls put into it vertically in its adjusted client
// rectangle while AdjustControls is on (the skinned tool bar).
class IskCentringContainer {
public:
    virtual bool AdjustControls() const = 0;

protected:
    ~IskCentringContainer() = default;
};

// The rectangle (0, 0, Width, Height) passed through the control's AdjustClientRect.
RECT GetAdjustedClientRect(TWinControl* control);
// The top that centres a control of `height` in its parent when the parent is a centring container
// with AdjustControls on; otherwise `top` as it is.
int CentredTopInParent(TControl* control, int top, int height);

// The message tells `control` that it lost the mouse capture while its left button was down on it
// (Alt+Tab, a box opened mid-press): no release will come, so its press must end here. The
// capture a control gives up at its own release does not count.
bool LostMouseMidPress(const TControl& control, const TMessage& message);

// The entry's index, or -1 without skin data, while the skin data holds no skin, or without an entry
// of that exact name.
int SkinEntryIndexOf(const TskSkinData* skinData, const String& name);
// The entry at index, or nullptr.
TskDataSkinControl* SkinEntryAt(TskSkinData* skinData, int index);
// A picture of the skin's picture list, or nullptr for -1 or an index beyond the list.
TBitmap* SkinPictureAt(const TskSkinData* skinData, int index);
// The skin cursor of an entry's cursor index: crDefault for -1.
TCursor SkinCursorFor(int cursorIndex);
// The character set skinned text is drawn with: the skin's text table's when it has one.
BYTE SkinTextCharset(const TskSkinData* skinData, BYTE fontCharset);

// Draws rectangle r of picture (laid out like the geometry's SkinRect) into bitmap at width x height
// by the geometry's resize kind. Kind 1 draws nothing when frameDirectly (the control paints the frame).
void DrawSkinRectInto(const TskControlGeometry& geometry, TBitmap* bitmap, TBitmap* picture, const TRect& r, int width,
                      int height, bool frameDirectly);

// CopyPictureRect (scaled copy of a picture's part) is the skin objects' own, shared from
// skin/form/SkinObjectImages.h: two definitions would clash wherever a skinned form and
// skinned controls are linked together.

// Shows a finished picture of the control at (0, 0) of canvas; with alphaBlend the picture is mixed
// with what lies under the control, alphaValue 255 showing only the control, 0 only what is under it.
void PresentSkinPicture(TControl* control, TCanvas* canvas, TBitmap* picture, bool alphaBlend, BYTE alphaValue);
// Mixes picture with what lies under the control in place (the blend of PresentSkinPicture).
void BlendWithParentImage(TControl* control, TBitmap* picture, BYTE alphaValue);
// Mixes picture in place with the part of canvas it is about to cover at (x, y) (a thumb over its track).
void BlendWithCanvas(TBitmap* picture, TCanvas* canvas, int x, int y, BYTE alphaValue);
