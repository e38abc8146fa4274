#pragma once
// What the skinned push buttons and speed buttons share: their paint hook and glyph counts.
#include "rtl/Event.h"

#include <windows.h>

class TCanvas;
class TObject;

// Raised before a button draws its caption and image: Cnvs is the canvas drawn on, R the rectangle,
// ADown and AMouseIn the state drawn. DrawDefault arrives true; a handler that clears it keeps the
// caption and image from being drawn.
using TskButtonPaintEvent =
    TEvent<void(TObject* Sender, TCanvas* Cnvs, RECT R, bool ADown, bool AMouseIn, bool& DrawDefault)>;

// Frames of a glyph strip: 1 normal, 2 disabled, 3 down, 4 mouse over.
using TskNumGlyphs = int;
