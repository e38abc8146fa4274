#pragma once
// The skinned check box and radio box: a box picture, an optional image and a caption, unchecked,
// checked or grayed. Radio behaviour comes from GroupIndex: siblings with the same non-zero index
// uncheck each other. The Flat look (the default) draws over what lies under the control; the other
// look draws a whole control picture from the entry, morphed towards its active picture on hover.
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/TimerSlot.h"
#include "skin/files/SkinKeyTable.h"

#include <memory>

class TCustomImageList;

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TskSkinCheckRadioBox : public TskSkinCustomControl {
public:
    explicit TskSkinCheckRadioBox(TComponent* owner);
    ~TskSkinCheckRadioBox() override;

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool value);
    TCheckBoxState State() const { return m_state; }
    void SetState(TCheckBoxState value);
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    bool UseSkinFontColor() const { return m_useSkinFontColor; }
    void SetUseSkinFontColor(bool value) { m_useSkinFontColor = value; }
    bool CanFocused() const { return m_canFocused; }
    void SetCanFocused(bool value);
    bool Radio() const { return m_radio; }
    void SetRadio(bool value);
    bool Checked() const { return m_checked; }
    void SetChecked(bool value);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value) { m_groupIndex = value; }
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);

    TNotifyEvent OnClick;

    // A check box flips; a radio box only becomes checked.
    void Toggle();
    bool Hovered() const { return m_hover; }
    double MorphFactor() const { return m_morphFactor; }
    TTimer* MorphTimer() const { return m_morphTimer.Get(); }
    // The box and text rectangles of the non-flat skinned look (set by FitToSkin).
    const TRect& BoxRect() const { return m_boxRect; }
    const TRect& TextRect() const { return m_textRect; }

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    void ParentBkgndChanged() override;
    void FitToSkin(int& width, int& height) override;
    void Dispatch(TMessage& message) override;

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    struct TCheckRadioSkin : TskSkinFontKeys {
        int activeFontColor = 0, unenabledFontColor = 0, frameFontColor = 0;
        bool morphing = false;
        int morphKind = 0;
        TRect activeSkinRect, checkImageArea, textArea, checkImageRect, uncheckImageRect, activeCheckImageRect,
            activeUncheckImageRect, unenabledCheckImageRect, unenabledUncheckImageRect, grayedCheckImageRect,
            activeGrayedCheckImageRect;
    };

    bool IsMorphEnabled() const;
    bool FocusedActive() const;
    void UncheckGroup();
    void UpdateActiveState();
    void StartMorph();
    void StopMorph();
    void MorphTimerTick(TObject*);
    void FireOnClick();

    // Painting (SkinCheckRadioPaint.cpp).
    const TRect& BoxPicture() const;
    void DrawBoxPicture(TCanvas* canvas, int x, int y) const;
    void DrawImagePiece(TCanvas* canvas, int x, int y, const TRect& r, bool lighten) const;
    void DrawSkinState(TBitmap* bitmap, const TRect& r, bool active);
    void PaintFlat();
    void PaintSkinned();
    void DrawPlainBox(TCanvas* canvas, int height) const;
    void SelectSkinFont(TCanvas* canvas) const;

    bool m_wordWrap = false;
    bool m_allowGrayed = false;
    TCheckBoxState m_state = cbUnchecked;
    TCustomImageList* m_images = nullptr;
    int m_imageIndex = 0;
    bool m_useSkinFontColor = true;
    bool m_canFocused = true;
    bool m_radio = false;
    bool m_checked = false;
    int m_groupIndex = 0;
    bool m_flat = true;

    bool m_hover = false;
    bool m_clickGuard = false;
    double m_morphFactor = 0;
    TskTimerSlot m_morphTimer;
    TRect m_boxRect, m_textRect;
    TCheckRadioSkin m_skin;
};
