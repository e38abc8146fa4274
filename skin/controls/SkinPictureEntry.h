#pragma once
// The share of a skinned control's state that comes from a `TskDataSkinCustomControl` entry (its
// geometry, its picture and mask, its cursor index) and the unskinned defaults that stand in for it
// (DefaultFont, DefaultWidth, DefaultHeight). The windowed and the non-windowed bases each hold one,
// and show it through the accessors of TskSkinEntryAccess.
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

// The read side of a TskSkinPictureEntry, the same for the windowed and the non-windowed bases. The
// entry's values are valid while the control is skinned.
class TskSkinEntryAccess {
public:
    TFont* DefaultFont() const { return m_entry.DefaultFont.get(); }
    bool UseSkinFont() const { return m_entry.UseSkinFont; }
    void SetUseSkinFont(bool value) { m_entry.UseSkinFont = value; }
    int DefaultWidth() const { return m_entry.DefaultWidth; }
    int DefaultHeight() const { return m_entry.DefaultHeight; }

    TBitmap* Picture() const { return m_entry.Picture; }
    TBitmap* SkinPicture() const { return m_entry.Picture; }
    // None for a non-windowed control, which has no region.
    TBitmap* MaskPicture() const { return m_entry.MaskPicture; }
    const TskControlGeometry& Geometry() const { return m_entry.Geometry; }
    const TPoint& LTPoint() const { return m_entry.Geometry.LTPoint; }
    const TPoint& RTPoint() const { return m_entry.Geometry.RTPoint; }
    const TPoint& LBPoint() const { return m_entry.Geometry.LBPoint; }
    const TPoint& RBPoint() const { return m_entry.Geometry.RBPoint; }
    const TRect& SkinRect() const { return m_entry.Geometry.SkinRect; }
    const TRect& ClRect() const { return m_entry.Geometry.ClRect; }
    const TRect& SkinClientRect() const { return m_entry.Geometry.ClRect; }
    bool StretchEffect() const { return m_entry.Geometry.StretchEffect; }
    bool LeftStretch() const { return m_entry.Geometry.LeftStretch; }
    bool TopStretch() const { return m_entry.Geometry.TopStretch; }
    bool RightStretch() const { return m_entry.Geometry.RightStretch; }
    bool BottomStretch() const { return m_entry.Geometry.BottomStretch; }
    int StretchType() const { return m_entry.Geometry.StretchType; }
    SkinResizeKind ResizeKind() const { return m_entry.Geometry.ResizeKind; }
    SkinResizeKind GetResizeKind() const { return m_entry.Geometry.GetResizeKind(); }
    // The points and client rectangle at the current size (set by FitToSkin), in control coordinates.
    const TPoint& NewLTPoint() const { return m_entry.Geometry.NewLTPoint; }
    const TPoint& NewRTPoint() const { return m_entry.Geometry.NewRTPoint; }
    const TPoint& NewLBPoint() const { return m_entry.Geometry.NewLBPoint; }
    const TPoint& NewRBPoint() const { return m_entry.Geometry.NewRBPoint; }
    const TRect& NewClRect() const { return m_entry.Geometry.NewClRect; }
    const TRect& NewClientRect() const { return m_entry.Geometry.NewClRect; }

protected:
    TskSkinEntryAccess() = default;
    ~TskSkinEntryAccess() = default;
    TskControlGeometry& MutableGeometry() { return m_entry.Geometry; }
    void SetPicture(TBitmap* picture) { m_entry.Picture = picture; }
    void SetMaskPicture(TBitmap* mask) { m_entry.MaskPicture = mask; }
    // Store a default size; true when an unskinned control takes it at once.
    bool StoreDefaultWidth(int value, bool skinned)
    {
        m_entry.DefaultWidth = value;
        return !skinned && value > 0;
    }
    bool StoreDefaultHeight(int value, bool skinned)
    {
        m_entry.DefaultHeight = value;
        return !skinned && value > 0;
    }

    TskSkinPictureEntry m_entry;
};
