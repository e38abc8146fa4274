#pragma once
// The windowed skinned-control base with a skin picture: the geometry of a `TskDataSkinCustomControl`
// entry and the resize kind that follows from it, the sizing rule FitToSkin, the entry's picture
// drawn at any size (fixed, 3 parts, 9 parts), the window region cut from the skin's mask, a direct
// frame-and-client painting mode for large controls, and the unskinned defaults.
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinPictureEntry.h"

class TFont;

class TskSkinCustomControl : public TskSkinControl, public TskSkinEntryAccess {
public:
    explicit TskSkinCustomControl(TComponent* owner);
    ~TskSkinCustomControl() override;

    // Copies the font, then DefaultFontChanged.
    void SetDefaultFont(TFont* value);
    // A value above 0 sizes an unskinned control at once.
    void SetDefaultWidth(int value);
    void SetDefaultHeight(int value);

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

    // Rectangle r of picture (laid out like SkinRect: a state rectangle of the entry) at the control's size.
    void DrawSkinRect(TBitmap* bitmap, TBitmap* picture, const TRect& r);
    // R, in skin coordinates, on the control at its current size.
    void MapSkinRect(const TRect& r, TRect& result) const;
    void SetSkinRegion();

protected:
    void Paint() override;
    void CreateWnd() override;

private:
    void DefaultFontChange(TObject* sender);
    void PaintFrameDirectly();
    void SetRegion(HRGN region);

    bool m_drawFrameDirectly = false;
    bool m_drawClientArea = true;
};
