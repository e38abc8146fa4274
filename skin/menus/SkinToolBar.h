#pragma once
// The skinned tool bar: a skinned panel (default entry "toolpanel") for rows of speed buttons. It
// centres its children vertically, hands its skin, Flat and caption mode to its speed buttons and
// bevels, and offers the three image lists its glyph-less speed buttons draw from.
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"

class TCustomImageList;
class TskDataSkinButtonControl;

class TskSkinToolBar : public TskSkinPanel, public IskSpeedButtonBar, public IskCentringContainer {
public:
    explicit TskSkinToolBar(TComponent* owner);
    ~TskSkinToolBar() override;

    bool AdjustControls() const override { return m_adjustControls; }
    void SetAdjustControls(bool value) { m_adjustControls = value; }
    TCustomImageList* Images() const override { return m_images; }
    // Repaints every speed button.
    void SetImages(TCustomImageList* value);
    TCustomImageList* HotImages() const override { return m_hotImages; }
    void SetHotImages(TCustomImageList* value);
    TCustomImageList* DisabledImages() const override { return m_disabledImages; }
    void SetDisabledImages(TCustomImageList* value);
    bool Flat() const { return m_flat; }
    // Also the Flat of every speed button.
    void SetFlat(bool value);
    bool ShowCaptions() const { return m_showCaptions; }
    // Passed to the speed buttons with AutoShowHideCaptions; takes WidthWithCaptions or
    // WidthWithoutCaptions when both are set.
    void SetShowCaptions(bool value);
    bool AutoShowHideCaptions() const { return m_autoShowHideCaptions; }
    void SetAutoShowHideCaptions(bool value) { m_autoShowHideCaptions = value; }
    int WidthWithCaptions() const { return m_widthWithCaptions; }
    void SetWidthWithCaptions(int value) { m_widthWithCaptions = value; }
    int WidthWithoutCaptions() const { return m_widthWithoutCaptions; }
    void SetWidthWithoutCaptions(int value) { m_widthWithoutCaptions = value; }
    bool CanScroll() const { return m_canScroll; }
    void SetCanScroll(bool value) { m_canScroll = value; }
    bool HotScroll() const { return m_hotScroll; }
    void SetHotScroll(bool value) { m_hotScroll = value; }
    int ScrollOffset() const { return m_scrollOffset; }
    // Negative steps are refused; 0 steps by the client width.
    void SetScrollOffset(int value);
    int ScrollTimerInterval() const { return m_scrollTimerInterval; }
    // Values of 0 or less are refused.
    void SetScrollTimerInterval(int value);

    // Where the scrolled children stand: how far they are moved left, and the extent they reach.
    int ScrollPos() const { return m_scrollPos; }
    int ScrollMax() const { return m_scrollMax; }
    bool ScrollButtonsVisible() const { return m_scrollButtons[0].visible; }
    // The hit codes of the two scroll buttons in the bar's non-client area.
    static constexpr int kLeftScrollHit = 119;
    static constexpr int kRightScrollHit = 120;
    static constexpr UINT_PTR kScrollTimerId = 1;

    // Also the skin of every speed button and bevel on the bar.
    void SetSkinData(TskSkinData* value) override;
    // While designing, the speed buttons take the matching button entries.
    void SetSkinDataName(const String& value) override;
    void SetBounds(int left, int top, int width, int height) override;
    void AdjustClientRect(RECT& rect) override;
    void LoadSkinEntry() override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void Dispatch(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    struct TScrollButton {
        RECT rect{};
        bool hot = false;
        bool pressed = false;
        bool visible = false;
    };
    enum { kLeft, kRight };

    template <typename F>
    void ForEachSpeedButton(F&& action);
    void CentreOtherControls();

    // Scrolling the children (SkinToolBarScroll.cpp).
    void ScrollLayout();
    void ShowScrollButtons(bool visible);
    void ScrollChildren(int dx);
    void Step(bool right);
    void StartScrollTimer();
    void StopScrollTimer();
    void RepaintFrame();
    int HitCode(LPARAM screenPoint);
    bool HandleScrollMessage(TMessage& message);
    void NcCalcSize(TMessage& message);
    void NcPaint();
    void PaintScrollButtons(HDC dc);
    void DrawScrollButton(TBitmap* bitmap, const TScrollButton& button, int arrow) const;

    bool m_adjustControls = true;
    TCustomImageList* m_images = nullptr;
    TCustomImageList* m_hotImages = nullptr;
    TCustomImageList* m_disabledImages = nullptr;
    bool m_flat = false;
    bool m_showCaptions = false;
    bool m_autoShowHideCaptions = false;
    int m_widthWithCaptions = 0;
    int m_widthWithoutCaptions = 0;
    bool m_canScroll = false;
    bool m_hotScroll = false;
    int m_scrollOffset = 0;
    int m_scrollTimerInterval = 50;

    int m_scrollPos = 0;
    int m_scrollMax = 0;
    int m_layoutWidth = 0;
    int m_layoutPos = 0;
    int m_growBy = 0;
    int m_scrollDir = 0;  // 0 none, 1 left, 2 right
    bool m_timerRunning = false;
    TScrollButton m_scrollButtons[2];
    TskDataSkinButtonControl* m_scrollButtonEntry = nullptr;
};
