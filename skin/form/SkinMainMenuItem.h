#pragma once
// One top-level item of the form's main menu drawn inside the frame (when the form has no separate
// menu bar): laid out after the item before it by its caption's width, disabled while it does not
// fit the frame's menu area, and opening its sub-menu through the skinned menu engine.
#include "skin/form/ActiveSkinObject.h"

class TMenuItem;
class TskDataSkinMainMenuItem;

class TskSkinMainMenuItem : public TskActiveSkinObject {
public:
    TskSkinMainMenuItem(TskSkinObjectHost* host, TskDataSkinMainMenuItem* data);
    // The object of one visible top-level item of the form's main menu ("MAINMENUITEM" description):
    // named and enabled as the item.
    TskSkinMainMenuItem(TskSkinObjectHost* host, TskDataSkinMainMenuItem* data, TMenuItem* item);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

    void SetDown(bool down);
    bool Down() const { return m_down; }
    void PopupItems();
    void LeaveOthers();
    bool CloseOthers();
    bool Fits() const { return m_fits; }

    TRect WindowRect;
    TMenuItem* MenuItem = nullptr;
    String FontName;
    int FontHeight = 0;
    TFontStyles FontStyle;
    int UnEnabledFontColor = 0, FontColor = 0, ActiveFontColor = 0, DownFontColor = 0;
    TRect TextRect, DownRect;
    int ItemLeftOffset = 0, ItemRightOffset = 0;

private:
    String Caption() const;
    int CaptionWidth(TCanvas* canvas) const;
    TRect LayoutRect(TCanvas* canvas) const;
    // source at the object's size (ends kept, middle repeated) with the caption over it.
    std::unique_ptr<TBitmap> Image(const TRect& source, bool textActive);

    bool m_down = false;
    bool m_savedEnabled = true;
    bool m_fits = true;
};
