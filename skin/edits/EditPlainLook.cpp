#include "skin/edits/EditPlainLook.h"

#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"

void DrawTextFieldFrame(TCanvas* canvas, const RECT& rect)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(rect);
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FrameRect(inner);
}

void DrawPressablePart(TCanvas* canvas, const RECT& rect, bool hot, bool pressed)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(hot ? clNavy : clBtnShadow);
    canvas->FrameRect(rect);
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    canvas->Brush()->SetColor(pressed && hot ? kPressedPartFill : hot ? kHotPartFill : clBtnFace);
    canvas->FillRect(inner);
}
