#pragma once
// The share of a skinned control's state that comes from a `TskDataSkinCustomControl` entry (its
// geometry, its picture and mask, its cursor index) and the unskinned defaults that stand in for it
// (DefaultFont, DefaultWidth, DefaultHeight). The windowed and the non-windowed bases each hold one.
#include "skin/controls/SkinControlGeometry.h"

#include <memory>

class TBitmap;
class TFont;
class TskSkinData;

struct TskSkinPictureEntry {
    TskSkinPictureEntry();
    ~TskSkinPictureEntry();

    // Copies the entry at skinIndex (which must be valid). An entry of another description class
    // gives resize kind 0 without pictures; the copied values otherwise stay as they were.
    void Load(TskSkinData* skinData, int skinIndex, int& cursorIndex);

    TskControlGeometry Geometry;
    TBitmap* Picture = nullptr;      // the skin's, not owned
    TBitmap* MaskPicture = nullptr;  // the skin's, not owned
    std::unique_ptr<TFont> DefaultFont;  // "Arial", height 14
    bool UseSkinFont = true;
    int DefaultWidth = 0;
    int DefaultHeight = 0;
};
