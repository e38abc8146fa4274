#include "skin/controls/SkinControlSupport.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/files/ResourceStrData.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinDataControl.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/WinControl.h"

RECT GetAdjustedClientRect(TWinControl* control)
{
    RECT r{0, 0, control->Width(), control->Height()};
    control->AdjustClientRect(r);
    return r;
}

int CentredTopInParent(TControl* control, int top, int height)
{
    auto* container = dynamic_cast<IskCentringContainer*>(control->Parent());
    if (!container || !container->AdjustControls())
        return top;
    const RECT r = GetAdjustedClientRect(control->Parent());
    return r.top + (r.bottom - r.top) / 2 - height / 2;
}

int SkinEntryIndexOf(const TskSkinData* skinData, const String& name)
{
    if (!skinData || skinData->Empty())
        return -1;
    return skinData->GetControlIndex(name);
}

TskDataSkinControl* SkinEntryAt(TskSkinData* skinData, int index)
{
    if (!skinData || index < 0 || index >= static_cast<int>(skinData->ControlList().size()))
        return nullptr;
    return skinData->ControlList()[static_cast<size_t>(index)].get();
}

TBitmap* SkinPictureAt(const TskSkinData* skinData, int index)
{
    return skinData ? skinData->ActivePicture(index) : nullptr;
}

bool LostMouseMidPress(const TControl& control, const TMessage& message)
{
    if (message.Msg != WM_CAPTURECHANGED || !control.ControlState().Contains(csLButtonDown))
        return false;
    // The new holder is LParam; a windowed control that takes the capture again has not lost it.
    auto* window = dynamic_cast<TWinControl*>(const_cast<TControl*>(&control));
    return !window || !window->HandleAllocated() || reinterpret_cast<HWND>(message.LParam) != window->Handle();
}

TCursor SkinCursorFor(int cursorIndex)
{
    return cursorIndex == -1 ? crDefault : TskSkinData::CursorBase + cursorIndex;
}

BYTE SkinTextCharset(const TskSkinData* skinData, BYTE fontCharset)
{
    if (skinData && skinData->ResourceStrData())
        return skinData->ResourceStrData()->CharSet();
    return fontCharset;
}

void DrawSkinRectInto(const TskControlGeometry& g, TBitmap* bitmap, TBitmap* picture, const TRect& r, int width,
                      int height, bool frameDirectly)
{
    if (!picture || !bitmap)
        return;  // nothing to draw from: the bitmap stays as it was made
    switch (g.ResizeKind) {
    case skrFixed: {
        const int w = RectWidth(r), h = RectHeight(r);
        if (w <= 0 || h <= 0)
            return;
        bitmap->SetSize(w, h);
        ::BitBlt(bitmap->Canvas()->Handle(), 0, 0, w, h, picture->Canvas()->Handle(), r.Left, r.Top, SRCCOPY);
        break;
    }
    case skrBoth:
        if (!frameDirectly)
            CreateSkinImage(g.LTPoint, g.RTPoint, g.LBPoint, g.RBPoint, g.ClRect, g.NewLTPoint, g.NewRTPoint,
                            g.NewLBPoint, g.NewRBPoint, g.NewClRect, bitmap, picture, r, width, height, true,
                            g.LeftStretch, g.TopStretch, g.RightStretch, g.BottomStretch, g.StretchEffect,
                            g.StretchType);
        break;
    case skrWidth:
        CreateHSkinImage(g.LTPoint.X, RectWidth(g.SkinRect) - g.RTPoint.X, bitmap, picture, r, width, height,
                         g.StretchEffect);
        break;
    case skrHeight:
        CreateVSkinImage(g.LTPoint.Y, RectHeight(g.SkinRect) - g.LBPoint.Y, bitmap, picture, r, width, height,
                         g.StretchEffect);
        break;
    default:
        break;
    }
}

namespace {

void MorphOver(TBitmap* picture, TBitmap* under, BYTE alphaValue)
{
    TskEffectBmp own(picture->Handle());
    TskEffectBmp background(under->Handle());
    own.Morph(&background, 1.0L - static_cast<long double>(alphaValue) / 255.0L);
    own.Draw(picture->Canvas()->Handle(), 0, 0);
}

}  // namespace

void BlendWithParentImage(TControl* control, TBitmap* picture, BYTE alphaValue)
{
    TBitmap under;
    under.SetPixelFormat(pf24bit);
    under.SetSize(picture->Width(), picture->Height());
    DrawParentImage(control, under.Canvas());
    MorphOver(picture, &under, alphaValue);
}

void BlendWithCanvas(TBitmap* picture, TCanvas* canvas, int x, int y, BYTE alphaValue)
{
    TBitmap under;
    under.SetSize(picture->Width(), picture->Height());
    ::BitBlt(under.Canvas()->Handle(), 0, 0, picture->Width(), picture->Height(), canvas->Handle(), x, y, SRCCOPY);
    MorphOver(picture, &under, alphaValue);
}

void PresentSkinPicture(TControl* control, TCanvas* canvas, TBitmap* picture, bool alphaBlend, BYTE alphaValue)
{
    if (alphaBlend)
        BlendWithParentImage(control, picture, alphaValue);
    canvas->Draw(0, 0, picture);
}
