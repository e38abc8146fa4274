#pragma once
// A speed button that drops a skinned popup menu and/or a grid menu of images. It draws a drop-down
// marker in a 15-pixel zone at its right (or bottom) edge; in track-button mode only that zone (or
// the entry's track rectangle) opens the menu and the rest clicks like a speed button. Its default
// entry is "toolmenubutton" (word "menubutton"); it also draws itself from the plain tool-button
// entries "toolbutton", "bigtoolbutton", "resizebutton" and "resizetoolbutton".
#include "skin/controls/SkinSpeedButton.h"

class TskSkinImagesMenu;
class TskSkinPopupMenu;

enum TskTrackPosition { sktpRight, sktpBottom };

class TskSkinMenuSpeedButton : public TskSkinSpeedButton {
public:
    explicit TskSkinMenuSpeedButton(TComponent* owner);
    ~TskSkinMenuSpeedButton() override;

    TskSkinPopupMenu* SkinPopupMenu() const { return m_skinPopupMenu; }
    void SetSkinPopupMenu(TskSkinPopupMenu* value);
    TskSkinImagesMenu* SkinImagesMenu() const { return m_skinImagesMenu; }
    // The button repaints when the menu's chosen item changes.
    void SetSkinImagesMenu(TskSkinImagesMenu* value);
    bool UseImagesMenuImage() const { return m_useImagesMenuImage; }
    void SetUseImagesMenuImage(bool value) { m_useImagesMenuImage = value; }
    bool UseImagesMenuCaption() const { return m_useImagesMenuCaption; }
    void SetUseImagesMenuCaption(bool value) { m_useImagesMenuCaption = value; }
    bool TrackButtonMode() const { return m_trackButtonMode; }
    void SetTrackButtonMode(bool value);
    TskTrackPosition TrackPosition() const { return m_trackPosition; }
    void SetTrackPosition(TskTrackPosition value);
    bool NewStyle() const { return m_newStyle; }
    // Turned on it takes the entry "resizetoolbutton"; turned off it keeps the name.
    void SetNewStyle(bool value);

    TNotifyEvent OnShowTrackMenu;
    TNotifyEvent OnHideTrackMenu;

    // Set by the MDI tabs bar: an arrow (1 left, 2 right, 3 up, 4 down) in place of the marker.
    bool ArrowMarker = false;
    int ArrowKind = 0;

    // A press opened a menu that has not closed yet.
    bool MenuOpen() const { return m_menuOpen; }
    // Whether a left press at (x, y) opens the menus.
    bool MenuHitTest(int x, int y);

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DrawImagesMenuImage(TCanvas* canvas, const RECT& area, bool pressed) override;

private:
    // Which of the three pictures a part shows, and whether its content is pressed.
    enum TPartState { psNothing, psNormal, psActive, psDown };

    bool PlainEntryName() const;
    // The 15-pixel zone at the right, or at the bottom for a new-style button with sktpBottom.
    TRect TrackZone() const;
    TRect ShiftedTrackButtonRect() const;
    TRect StateRect(TPartState state) const;
    void OpenMenus();
    void MenuClosed(TMessage& message);
    void ImagesMenuClosed(TObject* sender);
    void ImagesMenuChanged(TObject* sender);
    void PaintFlatIdle();
    void SetTextColour(TCanvas* canvas, bool pressed, bool mouseIn) const;
    void DrawContent(TCanvas* canvas, const RECT& area, bool down, bool mouseIn, bool pressed);
    void DrawMarker(TCanvas* canvas, RECT zone, bool mouseIn, bool down);
    void DrawSplitButton(TBitmap* bitmap, bool down, bool mouseIn, bool stretchParts);
    void DrawPart(TBitmap* bitmap, const TRect& part, TPartState state, bool stretch);
    void DrawNewStyle(TBitmap* bitmap, bool down, bool mouseIn);

    TskSkinPopupMenu* m_skinPopupMenu = nullptr;
    TskSkinImagesMenu* m_skinImagesMenu = nullptr;
    bool m_useImagesMenuImage = false;
    bool m_useImagesMenuCaption = false;
    bool m_trackButtonMode = false;
    TskTrackPosition m_trackPosition = sktpRight;
    bool m_newStyle = false;
    bool m_menuOpen = false;
    TRect m_trackButtonRect;
};
