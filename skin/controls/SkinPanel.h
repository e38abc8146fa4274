#pragma once
// The skinned container: grouping areas, button rows and frames of the forms. It draws itself from a
// "panel"-like entry (or a plain 3D frame without a skin) and offers a caption strip, a check box in
// that strip that enables the children, a roll-up button that shrinks the panel to its caption, and
// a transparent look over what lies under it.
#include "skin/controls/SkinCustomControl.h"
#include "rtl/Event.h"

#include <memory>

class TCanvas;
class TCustomImageList;

enum TskImagePosition { skipDefault, skipLeft };
enum TskSkinBorderStyle { bvFrame, bvRaised, bvLowered, bvNone };

class TskSkinPanel : public TskSkinCustomControl {
public:
    explicit TskSkinPanel(TComponent* owner);
    ~TskSkinPanel() override;

    TskImagePosition ImagePosition() const { return m_imagePosition; }
    void SetImagePosition(TskImagePosition value);
    bool TransparentMode() const { return m_transparentMode; }
    void SetTransparentMode(bool value);
    TCustomImageList* CaptionImageList() const { return m_captionImageList; }
    void SetCaptionImageList(TCustomImageList* value);
    int CaptionImageIndex() const { return m_captionImageIndex; }
    void SetCaptionImageIndex(int value);
    int RealHeight() const { return m_realHeight; }
    void SetRealHeight(int value) { m_realHeight = value; }
    bool AutoEnabledControls() const { return m_autoEnabledControls; }
    void SetAutoEnabledControls(bool value) { m_autoEnabledControls = value; }
    bool CheckedMode() const { return m_checkedMode; }
    void SetCheckedMode(bool value);
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    TBitmap* Glyph() const { return m_glyph.get(); }
    void SetGlyph(TBitmap* value);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    TAlignment DefaultAlignment() const { return m_defaultAlignment; }
    void SetDefaultAlignment(TAlignment value);
    int DefaultCaptionHeight() const { return m_defaultCaptionHeight; }
    virtual void SetDefaultCaptionHeight(int value);
    TskSkinBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TskSkinBorderStyle value);
    bool CaptionMode() const { return m_captionMode; }
    virtual void SetCaptionMode(bool value);
    bool RollUpMode() const { return m_rollUpMode; }
    void SetRollUpMode(bool value);
    bool RollUpState() const { return m_rollUpState; }
    void SetRollUpState(bool value);

    TNotifyEvent OnChecked;
    TNotifyEvent OnChangeRollUpState;

    // Where the caption lies in control coordinates, as last drawn.
    const TRect& CaptionHitRect() const { return m_captionHitRect; }

    void SetAlphaBlend(bool value) override;
    void SetAlphaBlendValue(BYTE value) override;
    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    void AdjustClientRect(RECT& rect) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;

protected:
    // Called with the off-screen canvas just before a transparent image is copied to the screen.
    virtual void PanelPaint(TCanvas* canvas);
    void Paint() override;
    void CreateParams(TCreateParams& params) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    struct TPanelSkinValues;

    int GetCaptionWidth(TCanvas* canvas) const;
    bool HasListImage() const;
    // The caption image's size, 0 x 0 without one.
    SIZE CaptionImageSize() const;
    void DrawCaptionImage(TCanvas* canvas, int x, int y) const;
    void DrawSkinCaption(TCanvas* canvas);
    void DrawSkinPiece(TCanvas* canvas, int x, int y, const TRect& r) const;
    void DrawTransparentCaption(TBitmap* bitmap);
    bool PaintClientTextureDirectly();
    bool PaintBackgroundPicture();
    void SelectSkinFont(TCanvas* canvas) const;
    void ApplyRollUp(bool rolled);
    void HideControls();
    void ShowControls();
    void RepaintAndRealign();

    TskImagePosition m_imagePosition = skipDefault;
    bool m_transparentMode = false;
    TCustomImageList* m_captionImageList = nullptr;
    int m_captionImageIndex = -1;
    int m_realHeight = -1;
    bool m_autoEnabledControls = true;
    bool m_checkedMode = false;
    bool m_checked = false;
    std::unique_ptr<TBitmap> m_glyph;
    int m_numGlyphs = 1;
    int m_spacing = 2;
    TAlignment m_defaultAlignment = taLeftJustify;
    int m_defaultCaptionHeight = 22;
    TskSkinBorderStyle m_borderStyle = bvFrame;
    bool m_captionMode = false;
    bool m_rollUpMode = false;
    bool m_rollUpState = false;

    bool m_rollingUp = false;
    int m_savedMaxWidth = 0, m_savedMinWidth = 0, m_savedMaxHeight = 0, m_savedMinHeight = 0;
    std::unique_ptr<TPanelSkinValues> m_skin;
    TRect m_captionHitRect;
};

using TskPaintPanelEvent = TEvent<void(TCanvas* Cnvs, TRect R)>;

// A panel whose image is always built off-screen and handed to the application to draw on.
class TskSkinPaintPanel : public TskSkinPanel {
public:
    explicit TskSkinPaintPanel(TComponent* owner);
    TskPaintPanelEvent OnPanelPaint;

    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void Dispatch(TMessage& message) override;

protected:
    void PanelPaint(TCanvas* canvas) override;

private:
    void CallPanelPaint(TCanvas* canvas);
};

// A panel with the "groupbox" entry and its caption strip on.
class TskSkinGroupBox : public TskSkinPanel {
public:
    explicit TskSkinGroupBox(TComponent* owner);
};
