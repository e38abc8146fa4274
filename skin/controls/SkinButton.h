#pragma once
// The skinned push button: a focusable window that draws its caption with a glyph or an image-list
// image over the picture of its state (normal, active, down, focused, disabled) from the skin entry
// "button", with an optional morph between the normal and the active picture, a frame animation
// and a layered glow frame while the mouse is over it. It has the dialog-button semantics (Default,
// Cancel, ModalResult), toggle groups (Down, GroupIndex, AllowAllUp), auto-repeat and an action
// link. Unskinned it draws a flat plain look of its own.
#include "skin/controls/SkinButtonEffects.h"
#include "skin/controls/SkinButtonGlyph.h"
#include "skin/controls/SkinButtonPress.h"
#include "skin/controls/SkinButtonShared.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/files/SkinKeyTable.h"
#include "skin/files/SkinWords.h"
#include "skin/pixels/TextLayout.h"
#include "toolkit/forms/Form.h"

#include <memory>

class TCustomImageList;
class TskLayerManager;
class TskEffectBmp;

// Posted by the button to itself, so the glow follows the mouse once the current message is done.
constexpr UINT WM_SKINGLOW_SHOW = WM_USER + 400;
constexpr UINT WM_SKINGLOW_HIDE = WM_USER + 401;

class TskSkinButton : public TskSkinCustomControl, public TskButtonGlyphLayout, public TskButtonPressRules,
                      public TskButtonEffects {
public:
    explicit TskSkinButton(TComponent* owner);
    ~TskSkinButton() override;

    bool CanFocused() const { return m_canFocused; }
    // Also sets TabStop.
    void SetCanFocused(bool value);
    bool Default() const { return m_default; }
    void SetDefault(bool value);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult value) { m_modalResult = value; }
    void SetDown(bool value) override;
    // A grouped button never takes the focus.
    void SetGroupIndex(int value);
    TCustomImageList* ImageList() const { return m_imageList; }
    void SetImageList(TCustomImageList* value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    bool UseSkinSize() const { return m_useSkinSize; }
    void SetUseSkinSize(bool value) { m_useSkinSize = value; }
    bool UseSkinFontColor() const { return m_useSkinFontColor; }
    void SetUseSkinFontColor(bool value) { m_useSkinFontColor = value; }
    bool AlwaysShowLayeredFrame() const { return m_alwaysShowLayeredFrame; }
    void SetAlwaysShowLayeredFrame(bool value) { m_alwaysShowLayeredFrame = value; }

    // The button's own click event, raised by ButtonClick alone (it hides the control's).
    TNotifyEvent OnClick;
    TskButtonPaintEvent OnPaint;

    // The state the button shows.
    bool ActiveDefault() const { return m_activeDefault; }
    TskLayerManager* LayerManager() const { return m_layerManager.get(); }

    // Draws the picture of one state (rectangle r of the skin picture) with caption and image.
    virtual void DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn);
    // The click of mouse, keyboard, repeat and dialog keys.
    void ButtonClick() override;

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap*) override {}
    void ApplySkin() override;
    void ResetSkinIndex() override;
    void FitToSkin(int& width, int& height) override;
    void Dispatch(TMessage& message) override;

protected:
    void GlyphLayoutChanged() override { Repaint(); }
    bool MorphRuns() const override { return MorphingAllowed() && Skinned(); }
    bool ShowsActive() const override { return m_mouseIn || FocusedForState(); }
    void RepaintButton() override { Repaint(); }
    const TskButtonSkinValues& EffectSkin() const override { return m_skin; }
    void Paint() override;
    void WndProc(TMessage& message) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Click() override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    friend struct TskButtonTwins;
    // The entry's button values with the focused picture and the glow.
    struct TButtonSkin : TskButtonSkinValues {
        TRect focusedSkinRect;
        bool showFocus = false;
        TskSkinGlowKeys glow;
    };

    bool FocusedForState() const;
    bool EffectsEnabled() const;
    bool MorphingAllowed() const;
    bool AnimationAllowed() const;
    int GetGlyphNum(bool down, bool mouseIn) const;
    void DrawCaptionAndImage(TCanvas* canvas, const RECT& area, bool pressedOffset, int glyphNum);

    void ShowGlow();
    void HideGlow();
    bool GlowAllowed() const;

    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void CMFocusChanged(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);

    bool m_canFocused = true;
    bool m_default = false;
    bool m_cancel = false;
    TModalResult m_modalResult = mrNone;
    TCustomImageList* m_imageList = nullptr;
    int m_imageIndex = -1;
    bool m_useSkinSize = true;
    bool m_useSkinFontColor = true;
    bool m_alwaysShowLayeredFrame = false;

    bool m_mousePressed = false;
    bool m_activeDefault = false;
    bool m_focusing = false;
    std::unique_ptr<TskLayerManager> m_layerManager;
    TButtonSkin m_skin;
};
