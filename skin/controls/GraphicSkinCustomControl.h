#pragma once
// The non-windowed twin of TskSkinCustomControl: the copied geometry of a `TskDataSkinCustomControl`
// entry, its resize kind, FitToSkin, the picture drawn at any size, the unskinned defaults, and
// vertical centring inside a centring container (the skinned tool bar). No region, no mask.
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinPictureEntry.h"

class TFont;

class TskGraphicSkinCustomControl : public TskGraphicSkinControl, public TskSkinEntryAccess {
public:
    explicit TskGraphicSkinCustomControl(TComponent* owner);
    ~TskGraphicSkinCustomControl() override;

    void SetDefaultFont(TFont* value);
    void SetDefaultWidth(int value);
    void SetDefaultHeight(int value);

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    virtual void DefaultFontChanged();
    virtual void FitToSkin(int& width, int& height);
    void SetBounds(int left, int top, int width, int height) override;

    void DrawSkinRect(TBitmap* bitmap, TBitmap* picture, const TRect& r);

private:
    void DefaultFontChange(TObject* sender);
};
