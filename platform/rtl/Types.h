#pragma once
// Value types that portable code shares with the toolkit: points and rectangles with the class
// library's field names (Right and Bottom lie just outside the rectangle), text alignment and font
// styles. They hold no behaviour; the skin engine's geometry routines and the toolkit's graphics
// work on them.
#include "rtl/Set.h"

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
