#pragma once
// The unskinned look the edits, the up-down and the memo share: the text field's two-line frame and
// the small pressable parts (edit buttons, up-down buttons) in their normal, hot and pressed looks.
#include "toolkit/graphics/Color.h"

#include <windows.h>

class TCanvas;

// A 1-pixel clBtnShadow line at the edge of rect with a 1-pixel clBtnFace line inside it.
void DrawTextFieldFrame(TCanvas* canvas, const RECT& rect);
// A 1-pixel frame and its fill: clNavy around RGB(133, 147, 181) pressed and hot, around
// RGB(182, 189, 210) hot, otherwise clBtnShadow around clBtnFace.
void DrawPressablePart(TCanvas* canvas, const RECT& rect, bool hot, bool pressed);

constexpr TColor kPressedPartFill = static_cast<TColor>(0x00B59385);
constexpr TColor kHotPartFill = static_cast<TColor>(0x00D2BDB6);
