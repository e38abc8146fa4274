#pragma once
// The non-windowed twin of TskSkinCustomControl: the copied geometry of a `TskDataSkinCustomControl`
// entry, its resize kind, FitToSkin, the picture drawn at any size, the unskinned defaults, and
// vertical centring inside a centring container (the skinned tool bar). No region, no mask.
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinPictureEntry.h"

class TFont;

class TskGraphicSkinCustomControl : public TskGraphicSkinControl {
public:
    explicit TskGraphicSkinCustomControl(TComponent* owner);
    ~TskGraphicSkinCustomControl() override;

    TFont* DefaultFont() const { return m_entry.DefaultFont.get(); }
    void SetDefaultFont(TFont* value);
    bool UseSkinFont() const { return m_entry.UseSkinFont; }
    void SetUseSkinFont(bool value) { m_entry.UseSkinFont = value; }
    int DefaultWidth() const { return m_entry.DefaultWidth; }
    void SetDefaultWidth(int value);
    int DefaultHeight() const { return m_entry.DefaultHeight; }
    void SetDefaultHeight(int value);

    TBitmap* Picture() const { return m_entry.Picture; }
    TBitmap* SkinPicture() const { return m_entry.Picture; }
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
    const TPoint& NewLTPoint() const { return m_entry.Geometry.NewLTPoint; }
    const TPoint& NewRTPoint() const { return m_entry.Geometry.NewRTPoint; }
    const TPoint& NewLBPoint() const { return m_entry.Geometry.NewLBPoint; }
    const TPoint& NewRBPoint() const { return m_entry.Geometry.NewRBPoint; }
    const TRect& NewClRect() const { return m_entry.Geometry.NewClRect; }
    const TRect& NewClientRect() const { return m_entry.Geometry.NewClRect; }

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    virtual void DefaultFontChanged();
    virtual void FitToSkin(int& width, int& height);
    void SetBounds(int left, int top, int width, int height) override;

    SkinResizeKind GetResizeKind() const { return m_entry.Geometry.GetResizeKind(); }
    void DrawSkinRect(TBitmap* bitmap, TBitmap* picture, const TRect& r);

protected:
    TskControlGeometry& MutableGeometry() { return m_entry.Geometry; }

private:
    void DefaultFontChange(TObject* sender);

    TskSkinPictureEntry m_entry;
};
