#pragma once
// Picture work of the skinned page control and its pages: tab pictures turned for side tabs or
// flipped for bottom tabs (through the effect bitmap), and backgrounds tiled or stretched from a
// skin picture.
#include "rtl/Types.h"

#include <windows.h>

class TBitmap;
class TCanvas;

// In place, width and height swapping: a quarter turn counter-clockwise (left) or clockwise (right).
void RotateBitmapLeft(TBitmap* bitmap);
void RotateBitmapRight(TBitmap* bitmap);
// In place, upside down.
void FlipBitmapVert(TBitmap* bitmap);
// A turned copy of bitmap drawn with its top-left at (x, y).
void DrawBitmapRotatedLeft(TBitmap* bitmap, TCanvas* canvas, int x, int y);
void DrawBitmapRotatedRight(TBitmap* bitmap, TCanvas* canvas, int x, int y);

// source (a rectangle of picture) repeated over dest from dest's top-left.
void TileOver(TCanvas* canvas, const RECT& dest, TBitmap* picture, const TRect& source);
// A whole background picture over dest: with stretchEffect stretched to stretchSize by stretchType
// (0 both ways; 1 to the height, tiled across; 2 to the width, tiled down) from dest's top-left,
// else tiled.
void DrawSkinBackgroundPicture(TCanvas* canvas, TBitmap* source, const RECT& dest, bool stretchEffect, int stretchType,
                               SIZE stretchSize);
