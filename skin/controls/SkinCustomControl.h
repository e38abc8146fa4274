#pragma once
// The windowed skinned-control base with a skin picture: the geometry of a `TskDataSkinCustomControl`
// entry and the resize kind that follows from it, the sizing rule FitToSkin, the entry's picture
// drawn at any size (fixed, 3 parts, 9 parts), the window region cut from the skin's mask, a direct
// frame-and-client painting mode for large controls, and the unskinned defaults.
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinPictureEntry.h"

class TFont;

class TskSkinCustomControl : public TskSkinControl {
public:
    explicit TskSkinCustomControl(TComponent* owner);
    ~TskSkinCustomControl() override;

    TFont* DefaultFont() const { return m_entry.DefaultFont.get(); }
    // Copies the font, then DefaultFontChanged.
    void SetDefaultFont(TFont* value);
    bool UseSkinFont() const { return m_entry.UseSkinFont; }
    void SetUseSkinFont(bool value) { m_entry.UseSkinFont = value; }
    int DefaultWidth() const { return m_entry.DefaultWidth; }
    // A value above 0 sizes an unskinned control at once.
    void SetDefaultWidth(int value);
    int DefaultHeight() const { return m_entry.DefaultHeight; }
    void SetDefaultHeight(int value);

    // The entry's values, valid while Skinned().
    TBitmap* Picture() const { return m_entry.Picture; }
    TBitmap* SkinPicture() const { return m_entry.Picture; }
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
    // The points and client rectangle at the current size (set by FitToSkin), in control coordinates.
    const TPoint& NewLTPoint() const { return m_entry.Geometry.NewLTPoint; }
    const TPoint& NewRTPoint() const { return m_entry.Geometry.NewRTPoint; }
    const TPoint& NewLBPoint() const { return m_entry.Geometry.NewLBPoint; }
    const TPoint& NewRBPoint() const { return m_entry.Geometry.NewRBPoint; }
    const TRect& NewClRect() const { return m_entry.Geometry.NewClRect; }
    const TRect& NewClientRect() const { return m_entry.Geometry.NewClRect; }

    // Paint only the frame strips onto the window and fill the client separately (panels, lists).
    bool DrawFrameDirectly() const { return m_drawFrameDirectly; }
    void SetDrawFrameDirectly(bool value) { m_drawFrameDirectly = value; }
    bool DirectFramePaint() const { return m_drawFrameDirectly; }
    void SetDirectFramePaint(bool value) { m_drawFrameDirectly = value; }
    // In that mode also fill the client area from the skin.
    bool DrawClientArea() const { return m_drawClientArea; }
    void SetDrawClientArea(bool value) { m_drawClientArea = value; }
    bool PaintClientPart() const { return m_drawClientArea; }
    void SetPaintClientPart(bool value) { m_drawClientArea = value; }

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    virtual void DefaultFontChanged();
    // Fits a requested size to the entry and moves the points and client rectangle to it.
    virtual void FitToSkin(int& width, int& height);
    virtual void UpdateRegion();
    void SetBounds(int left, int top, int width, int height) override;

    SkinResizeKind GetResizeKind() const { return m_entry.Geometry.GetResizeKind(); }
    // Rectangle r of picture (laid out like SkinRect: a state rectangle of the entry) at the control's size.
    void DrawSkinRect(TBitmap* bitmap, TBitmap* picture, const TRect& r);
    // R, in skin coordinates, on the control at its current size.
    void MapSkinRect(const TRect& r, TRect& result) const;
    void SetSkinRegion();

protected:
    void Paint() override;
    void CreateWnd() override;
    TskControlGeometry& MutableGeometry() { return m_entry.Geometry; }
    void SetPicture(TBitmap* picture) { m_entry.Picture = picture; }
    void SetMaskPicture(TBitmap* mask) { m_entry.MaskPicture = mask; }

private:
    void DefaultFontChange(TObject* sender);
    void PaintFrameDirectly();
    void SetRegion(HRGN region);

    TskSkinPictureEntry m_entry;
    bool m_drawFrameDirectly = false;
    bool m_drawClientArea = true;
};
