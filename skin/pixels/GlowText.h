#pragma once
// Texts with a soft coloured glow or a fading reflection behind them. Each draws the text in pure
// red on a transparent TskBitmap, so that after blurring the red channel measures how much text
// lies near each pixel; that becomes the alpha of the glow colour, the glow is blended onto the
// canvas, and the text itself is drawn on top. The canvas' font and font colour are the caller's;
// each leaves the canvas' brush clear.
#include "rtl/String.h"
#include "toolkit/graphics/Color.h"

#include <windows.h>

class TCanvas;
class TskBitmap;

// Stack blur of blue, green and red with radius r; every alpha becomes 255.
void BlurBitmap(TskBitmap* Bitmap, int Radius);
void DrawGlowText(TCanvas* Canvas, RECT R, const String& Text, int GlowSize, TColor GlowColor, int Offset, UINT Format);
void DrawVistaGlowText(TCanvas* Canvas, RECT R, const String& Text, TColor GlowColor, UINT Format);
void DrawGlowTextW(TCanvas* Canvas, RECT R, const String& Text, int GlowSize, TColor GlowColor, int Offset, UINT Format);
void DrawReflectionText(TCanvas* Canvas, RECT R, const String& Text, TColor ReflectionColor, int Offset, UINT Format);
