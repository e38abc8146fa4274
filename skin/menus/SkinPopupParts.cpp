#include "skin/menus/SkinPopupParts.h"

#include "skin/pixels/PlatformFlags.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/WinControl.h"

void SetSkinPopupParams(TCreateParams& params)
{
    params.Style = WS_POPUP;
    params.ExStyle = WS_EX_TOOLWINDOW;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
    if (IsWindowsXPOrLater())
        params.WindowClass.style |= CS_DROPSHADOW;
}

void CreateLabelRowImage(TBitmap* row, const TskDataSkinLabelControl& label, TBitmap* picture, int width,
                         TFontCharset charset)
{
    CreateHSkinImage(label.lefttoppoint.X, RectWidth(label.skinrect) - label.righttoppoint.X, row, picture,
                     label.skinrect, width, RectHeight(label.skinrect), label.stretcheffect);
    TCanvas* target = row->Canvas();
    target->Font()->SetColor(static_cast<TColor>(label.fontcolor));
    target->Font()->SetName(label.fontname);
    target->Font()->SetHeight(label.fontheight);
    target->Font()->SetStyle(label.fontstyle);
    target->Font()->SetCharset(charset);
    target->Brush()->SetStyle(bsClear);
}
