#pragma once
// The drawing steps the active skin objects share: copying a rectangle of a skin picture, an image
// of the object's size made from one, the morph between two such images and the skin's inactive
// effects. An object draws into an image of its own size and copies it in one step, so it can be
// repainted alone on the window DC without the form.
#include "rtl/Types.h"
#include "skin/files/SkinWords.h"

#include <memory>

class TBitmap;
class TCanvas;
class TskEffectBmp;

// nullptr for a missing or empty picture.
TBitmap* UsablePicture(TBitmap* picture);
// Copies source of picture to dest of the canvas, stretched; nothing without either.
void CopyPictureRect(TCanvas* canvas, const TRect& dest, TBitmap* picture, const TRect& source);
// A 24-bit image of width x height; nullptr for a size that is empty or too large to make.
std::unique_ptr<TBitmap> NewObjectImage(int width, int height);
// A new image of width x height holding source of picture, stretched; nullptr as NewObjectImage or
// without a picture or source.
std::unique_ptr<TBitmap> PictureImage(TBitmap* picture, const TRect& source, int width, int height);
// Draws a whole image at a point of the canvas.
void DrawObjectImage(TCanvas* canvas, TPoint at, TBitmap& image);
// normal morphed toward active by the kind's transition and factor k (0 normal .. 1 active).
void MorphImage(TskEffectBmp& normal, TskEffectBmp& active, TskMorphKind kind, double k);
// The skin's inactive effect on an image.
void ApplyInactiveEffect(TskEffectBmp& image, TskInActiveEffect effect);
// Draws normal morphed toward active at a point of the canvas.
void DrawMorphedImages(TCanvas* canvas, TPoint at, TBitmap& normal, TBitmap& active, TskMorphKind kind, double k);
// Copies a width x height block of source at (sx, sy) to (x, y) of the canvas, unscaled.
void CopyPicturePart(TCanvas* canvas, int x, int y, int width, int height, TBitmap* source, int sx, int sy);
// Draws image at a point of dest, leaving dest where image has the key colour.
void DrawKeyedImage(TBitmap& dest, TPoint at, TBitmap& image, int keyColor);
