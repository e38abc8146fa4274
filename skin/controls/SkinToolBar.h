#pragma once
// The skinned tool bar: a skinned panel (default entry "toolpanel") for rows of speed buttons. It
// centres its children vertically, hands its skin, Flat and caption mode to its speed buttons and
// bevels, and offers the three image lists its glyph-less speed buttons draw from.
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"

class TCustomImageList;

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

    // Also the skin of every speed button and bevel on the bar.
    void SetSkinData(TskSkinData* value) override;
    // While designing, the speed buttons take the matching button entries.
    void SetSkinDataName(const String& value) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    template <typename F>
    void ForEachSpeedButton(F&& action);
    void CentreOtherControls();

    bool m_adjustControls = true;
    TCustomImageList* m_images = nullptr;
    TCustomImageList* m_hotImages = nullptr;
    TCustomImageList* m_disabledImages = nullptr;
    bool m_flat = false;
    bool m_showCaptions = false;
    bool m_autoShowHideCaptions = false;
    int m_widthWithCaptions = 0;
    int m_widthWithoutCaptions = 0;
};
