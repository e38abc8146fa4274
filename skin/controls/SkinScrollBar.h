#pragma once
// A scroll bar drawn entirely by the program: two arrow buttons, a track and a thumb, plain or from
// the "hscrollbar" / "vscrollbar" / "bothhscrollbar" entries. Lists, memos and views own one as their
// external scroll bar: they mirror their scroll state with SetRange (no event) and scroll themselves
// in OnChange. Held buttons and page areas repeat on window timer 1 (500 ms, then every 50 ms).
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinRangeMath.h"

enum TScrollBarKind { sbHorizontal, sbVertical };

class TskSkinScrollBar : public TskSkinCustomControl {
public:
    // The parts' indexes.
    static constexpr int kThumb = 0;
    static constexpr int kUpButton = 1;    // right or bottom end: increases Position
    static constexpr int kDownButton = 2;  // left or top end: decreases Position
    static constexpr UINT_PTR kRepeatTimer = 1;

    explicit TskSkinScrollBar(TComponent* owner);
    ~TskSkinScrollBar() override;

    TScrollBarKind Kind() const { return m_kind; }
    void SetKind(TScrollBarKind value);
    int Min() const { return m_range.Min; }
    void SetMin(int value);
    int Max() const { return m_range.Max; }
    void SetMax(int value);
    int Position() const { return m_range.Position; }
    // Clamped into Min .. Max (Max - PageSize + 1 with a page); repaints and raises OnChange on a change.
    void SetPosition(int value);
    int PageSize() const { return m_range.PageSize; }
    void SetPageSize(int value);
    // The owners' mirror of their own scroll state: the four values, clamped, one repaint, no event.
    void SetRange(int min, int max, int position, int pageSize);
    int SmallChange() const { return m_smallChange; }
    void SetSmallChange(int value);
    int LargeChange() const { return m_largeChange; }
    void SetLargeChange(int value);
    bool Both() const { return m_both; }
    void SetBoth(bool value);
    int BothMarkerWidth() const { return m_bothMarkerWidth; }
    void SetBothMarkerWidth(int value);
    const String& BothSkinDataName() const { return m_bothSkinDataName; }
    void SetBothSkinDataName(const String& value) { m_bothSkinDataName = value; }
    bool CanFocused() const { return m_canFocused; }
    void SetCanFocused(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnLastChange;
    TNotifyEvent OnUpButtonClick;
    TNotifyEvent OnDownButtonClick;
    TNotifyEvent OnPageUp;
    TNotifyEvent OnPageDown;

    // The parts as last laid out, in control coordinates.
    const TRect& PartRect(int part) const { return m_parts[part].Rect; }
    bool PartMouseIn(int part) const { return m_parts[part].MouseIn; }
    bool PartDown(int part) const { return m_parts[part].Down; }
    const TRect& TrackArea() const { return m_trackArea; }
    int ThumbOffset() const { return m_thumbOffset; }
    // 0 none, 1 down button, 2 up button, 3 page up, 4 page down.
    int TimerMode() const { return m_timerMode; }
    // The period the repeat timer runs with, 0 while it is stopped.
    unsigned RepeatPeriod() const { return m_repeatPeriod; }

    // Lays the buttons, track and thumb out for the current size, range and skin.
    void CalcRects();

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
    struct TPart {
        TRect Rect;
        bool MouseIn = false;
        bool Down = false;
    };
    // The values copied from a "scrollbar" entry, empty rectangles already replaced by their fallbacks.
    struct TScrollBarSkin {
        TRect trackArea, upButton, activeUpButton, downUpButton;
        TRect downButton, activeDownButton, downDownButton;
        TRect thumb, activeThumb, downThumb;
        int thumbOffset1 = 0, thumbOffset2 = 0;
        bool thumbStretch = false;
        int thumbMinSize = 0, thumbMinPageSize = 0;
        bool thumbTransparent = false;
        int thumbTransparentColor = 0;
        TRect glyph, activeGlyph, downGlyph;
        bool glyphTransparent = false;
        int glyphTransparentColor = 0;
    };

    bool Horizontal() const { return m_kind == sbHorizontal; }
    bool FocusShown() const { return m_canFocused && Focused(); }
    // The along coordinate of a point (x horizontal, y vertical).
    int Along(int x, int y) const { return Horizontal() ? x : y; }
    bool BeforeThumb(int x, int y) const;
    bool AfterThumb(int x, int y) const;
    int PartAt(int x, int y) const;
    void TestActivePart(int x, int y);
    void PartEnter(int part);
    void PartLeave(int part);
    void PressPart(int part);
    void ReleasePart(int part);
    // The held part is let go, by the release or by losing the mouse; a thumb drag reports OnLastChange.
    void EndPress(bool leftButton);
    void UpStep();
    void DownStep();
    void PageUp();
    void PageDown();
    void StartTimer(unsigned period);
    void StopTimer();
    void RepeatTick();
    int PositionFromOffset(int offset) const;
    void DrawPart(TCanvas* canvas, int part);
    void DrawPlainPart(TCanvas* canvas, int part);
    void DrawSkinThumb(TCanvas* canvas);
    void MouseLeave(TMessage& message);

    TScrollBarKind m_kind = sbHorizontal;
    TskScrollRange m_range;
    int m_smallChange = 1;
    int m_largeChange = 1;
    bool m_both = false;
    int m_bothMarkerWidth = 0;
    String m_bothSkinDataName = L"bothhscrollbar";
    String m_savedSkinDataName;
    bool m_canFocused = false;
    bool m_focusing = false;

    TPart m_parts[3];
    TRect m_trackArea;
    int m_trackStart = 0;
    int m_trackEnd = 0;
    int m_thumbOffset = 0;
    int m_activePart = -1;
    int m_downPart = -1;
    int m_timerMode = 0;
    bool m_waitMode = false;
    unsigned m_repeatPeriod = 0;
    bool m_buttonHeld = false;
    bool m_dragging = false;
    int m_dragStart = 0;
    int m_dragStartOffset = 0;
    TPoint m_lastMouse;
    TScrollBarSkin m_skin;
};
