#pragma once
// The skinned tool button: a non-windowed control (no window, no focus) that draws its caption and a
// glyph or an image-list image over the picture of its state (normal, active, down, disabled) from a
// skin entry of the word "button", default "toolbutton". It has an optional morph between the normal
// and the active picture, a frame animation from the skin, toggle groups (Down, GroupIndex,
// AllowAllUp), auto-repeat and an action link. Unskinned it draws a plain look of its own; Flat
// leaves out the background of an idle button.
#include "skin/controls/GraphicSkinCustomControl.h"
#include "skin/controls/SkinButtonEffects.h"
#include "skin/controls/SkinButtonGlyph.h"
#include "skin/controls/SkinButtonPress.h"
#include "skin/controls/SkinButtonShared.h"
#include "skin/files/SkinKeyTable.h"
#include "skin/pixels/TextLayout.h"

#include <memory>

class TCustomImageList;

// A container whose speed buttons show its image lists instead of their own (the skinned tool bar):
// the image of ImageIndex from Images, HotImages while hot or down, DisabledImages while disabled.
class IskSpeedButtonBar {
public:
    virtual TCustomImageList* Images() const = 0;
    virtual TCustomImageList* HotImages() const = 0;
    virtual TCustomImageList* DisabledImages() const = 0;

protected:
    ~IskSpeedButtonBar() = default;
};

class TskSkinSpeedButton : public TskGraphicSkinCustomControl, public TskButtonGlyphLayout, public TskButtonPressRules,
                           public TskButtonEffects {
public:
    explicit TskSkinSpeedButton(TComponent* owner);
    ~TskSkinSpeedButton() override;

    void SetDown(bool value) override;
    // Stored only: no button of the group is released.
    void SetGroupIndex(int value) { m_groupIndex = value; }
    bool Flat() const { return m_flat; }
    // An idle flat button draws no background, so it is not opaque.
    void SetFlat(bool value);
    TCustomImageList* ImageList() const { return m_imageList; }
    void SetImageList(TCustomImageList* value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    bool ShowCaption() const { return m_showCaption; }
    // Takes WidthWithCaption or WidthWithoutCaption when both are set, else repaints.
    void SetShowCaption(bool value);
    int WidthWithCaption() const { return m_widthWithCaption; }
    void SetWidthWithCaption(int value) { m_widthWithCaption = value; }
    int WidthWithoutCaption() const { return m_widthWithoutCaption; }
    void SetWidthWithoutCaption(int value) { m_widthWithoutCaption = value; }
    // The width of the shown caption in the font it is drawn with (0 without a caption), so that a
    // bar can give a translated caption the room it needs.
    int CaptionWidth() const;
    // The same, measured on scratch: a bar measuring all its buttons makes one measuring canvas.
    int CaptionWidth(TCanvas* scratch) const;
    bool UseSkinSize() const { return m_useSkinSize; }
    void SetUseSkinSize(bool value) { m_useSkinSize = value; }
    bool UseSkinFontColor() const { return m_useSkinFontColor; }
    void SetUseSkinFontColor(bool value) { m_useSkinFontColor = value; }

    // The button's own click event, raised by ButtonClick alone.
    TNotifyEvent OnClick;
    TskButtonPaintEvent OnPaint;

    // Draws the picture of one state (rectangle r of the skin picture) with caption and image into a
    // bitmap of the control's size.
    virtual void DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn);
    // The click of the mouse, the repeat and the accelerator.
    void ButtonClick() override;
    // The glyph frame of a state: 3 down and hot, 4 hot, 2 disabled, else 1 (as far as the strip has).
    int GetGlyphNum(bool down, bool mouseIn) const;

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap*) override {}
    void ApplySkin() override;
    void FitToSkin(int& width, int& height) override;
    void Dispatch(TMessage& message) override;

protected:
    void GlyphLayoutChanged() override { Repaint(); }
    bool MorphRuns() const override { return MorphingAllowed() && Skinned(); }
    bool ShowsActive() const override { return m_mouseIn; }
    void RepaintButton() override { Repaint(); }
    const TskButtonSkinValues& EffectSkin() const override { return m_skin; }
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // The colour marker the colour button sets: drawn under the image or as a bar in ColorValue.
    bool m_showColorBar = false;
    TColor m_colorValue = 0;

    // The entry's button values and the drop-down marker rectangles of the menu speed button.
    struct TSpeedButtonSkin : TskButtonSkinValues {
        TRect menuMarkerRect, menuMarkerActiveRect, menuMarkerDownRect, menuMarkerFlatRect;
        TColor menuMarkerTransparentColor = 0;
    };
    const TSpeedButtonSkin& ButtonSkin() const { return m_skin; }
    void SetMouseIn(bool value) { m_mouseIn = value; }

    String CaptionText() const { return m_showCaption ? Caption() : String(); }
    void SetCaptionFont(TCanvas* canvas, bool skinFont) const;
    // Caption and image in area: the images-menu image when a descendant draws one, else the tool
    // bar's lists, the button's own list or its glyph.
    void DrawCaptionAndImage(TCanvas* canvas, const RECT& area, bool down, bool mouseIn, bool glyphPressed,
                             bool imagePressed);
    // The drop-down marker of a state, cut from the skin picture and centred in r.
    void DrawMenuMarker(TCanvas* canvas, const RECT& r, bool active, bool down, bool flat);
    // A descendant's image in place of the button's own (the menu button's chosen images-menu item);
    // false when it drew none.
    virtual bool DrawImagesMenuImage(TCanvas*, const RECT&, bool /*pressed*/) { return false; }

private:
    friend struct TskButtonTwins;
    bool DownLook() const { return m_down && (m_groupIndex != 0 || m_mouseIn); }
    bool EffectsEnabled() const;
    bool MorphingAllowed() const;
    bool AnimationAllowed() const;
    void PaintFlatIdle();

    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMDialogChar(TMessage& message);

    bool m_flat = false;
    TCustomImageList* m_imageList = nullptr;
    int m_imageIndex = 0;
    bool m_showCaption = true;
    int m_widthWithCaption = 0;
    int m_widthWithoutCaption = 0;
    bool m_useSkinSize = true;
    bool m_useSkinFontColor = true;

    TSpeedButtonSkin m_skin;
};
