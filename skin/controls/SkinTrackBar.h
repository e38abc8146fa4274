#pragma once
// A slider: a thumb dragged along a track to choose an integer Value between MinValue and MaxValue,
// plain or from the "htrackbar" / "trackbar" entries. The skinned track edit's pop-up bar is one.
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinRangeMath.h"

class TskSkinTrackBar : public TskSkinCustomControl {
public:
    explicit TskSkinTrackBar(TComponent* owner);

    int MinValue() const { return m_range.Min; }
    // Value raised to it when below, without OnChange.
    void SetMinValue(int value);
    int MaxValue() const { return m_range.Max; }
    // Value lowered to it when above, without OnChange.
    void SetMaxValue(int value);
    int Value() const { return m_range.Value; }
    // Clamped into MinValue..MaxValue; repaints and raises OnChange on a real change.
    void SetValue(int value);
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool value);
    bool MouseSupport() const { return m_mouseSupport; }
    void SetMouseSupport(bool value) { m_mouseSupport = value; }
    bool JumpWhenClick() const { return m_jumpWhenClick; }
    void SetJumpWhenClick(bool value) { m_jumpWhenClick = value; }
    bool CanFocused() const { return m_canFocused; }
    // TabStop follows.
    void SetCanFocused(bool value);

    TNotifyEvent OnChange;
    // The user finished a change: the end of a drag, an arrow key, a wheel step.
    TNotifyEvent OnLastChange;
    TNotifyEvent OnStartDragButton;

    // As laid out by the last paint.
    const TRect& ThumbRect() const { return m_placement.Thumb; }
    int TrackStart() const { return m_placement.TrackStart; }
    int TrackEnd() const { return m_placement.TrackEnd; }
    int ThumbOffset() const { return m_placement.ThumbOffset; }
    bool Dragging() const { return m_dragging; }
    // The skin's track area fitted to the current size.
    const TRect& FittedTrackArea() const { return m_trackArea; }

    // Places the thumb in area for the current value.
    void CalcButtonRect(const TRect& area);

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void FitToSkin(int& width, int& height) override;
    void Dispatch(TMessage& message) override;

protected:
    void WndProc(TMessage& message) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    struct TTrackBarSkin {
        TRect trackArea, activeSkinRect, buttonRect, activeButtonRect;
        bool buttonTransparent = false;
        int buttonTransparentColor = 0;
    };

    bool FocusShown() const { return m_canFocused && Focused(); }
    // The thumb's size: the skin's button picture, or a fraction of the bar across it.
    SIZE ThumbSize() const;
    // The area the thumb moves in: the fitted skin track area, or the plain look's inner rectangle.
    TRect ThumbArea();
    int ValueFromOffset(int offset) const;
    void StepBy(int delta);
    // The drag is over, by the release or by losing the mouse: OnLastChange reports where it ended.
    void EndThumbDrag();
    void DrawFilledSpan(TBitmap* bitmap);
    void DrawSkinThumb(TBitmap* bitmap);

    TskValueRange m_range;
    bool m_vertical = false;
    bool m_mouseSupport = true;
    bool m_jumpWhenClick = false;
    bool m_canFocused = false;
    bool m_focusing = false;

    TskThumbPlacement m_placement;
    TRect m_trackArea;
    bool m_dragging = false;
    int m_dragStart = 0;
    int m_dragStartOffset = 0;
    TTrackBarSkin m_skin;
};
