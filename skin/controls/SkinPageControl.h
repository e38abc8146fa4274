#pragma once
// The skinned page control: the toolkit's page logic over the system tab control (pages, active
// page, tab index, the system's tab layout and scrolling), with every pixel taken over. The frame
// and tabs come from the skin element "tab" (or a plain look without one), the system control's
// geometry is bent so the pages fit inside the skin's frame, tabs may carry images and close
// buttons, be centred or sit on a transparent strip, and a skinned up-down replaces the system's
// scroll arrows. The tab painting and the mouse are in SkinPageTabs.cpp.
#include "skin/form/SkinControlWalk.h"
#include "skin/controls/SkinTabGeometry.h"
#include "skin/controls/SkinTabScroller.h"
#include "skin/files/SkinKeyTable.h"
#include "skin/pixels/TextLayout.h"
#include "toolkit/graphics/ControlCanvas.h"
#include "toolkit/controls/PageControl.h"

#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class TCustomImageList;
class TFont;
class TskSkinData;
class TskSkinCustomTabSheet;

using TskCloseEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TskDrawSkinTabEvent = TEvent<void(int TabIndex, TRect Rct, bool Active, bool MouseIn, TCanvas* Cnvs)>;

// The values of the "tab" entry the control keeps between paints, with the fall-backs resolved.
class TskDataSkinTabControl;

struct TskTabSkin : TskSkinFontKeys {
    TBitmap* Picture = nullptr;
    TRect SkinRect, ClientRect, TabRect, ActiveTabRect, FocusTabRect, MouseInTabRect, TabsBGRect;
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    int TabLeftOffset = 0, TabRightOffset = 0;
    int ActiveFontColor = 0, FocusFontColor = 0, MouseInFontColor = 0;
    String UpDown;
    int BGPictureIndex = -1;
    bool TabStretchEffect = false, ShowFocus = false;
    int FocusOffsetX = 0, FocusOffsetY = 0;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false, StretchEffect = false;
    int StretchType = 0;
    TRect CloseButtonRect, CloseButtonActiveRect, CloseButtonDownRect;
    bool ButtonTransparent = false;
    int ButtonTransparentColor = 0;

    // Takes the entry's values with picture as the tab picture; an empty active, focus or close state
    // rectangle falls back to the state before it (tab, active; close, close hot).
    void CopyEntry(const TskDataSkinTabControl& entry, TBitmap* picture);
    TskTabFrame Frame() const { return {SkinRect, ClientRect}; }
    // The tab picture's height difference between the active and the normal tab.
    int ActiveGrow() const;
    // The client part of the picture (the frame's inside), the pages' default background.
    void CopyClientPart(TBitmap* into) const;
};

class TskSkinPageControl : public TPageControl, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the control here; the sheets are painted by it.
    TskSkinData* WalkedSkinData() const override { return m_skinData; }
    void WalkApplySkin() override { ApplySkin(); }

    explicit TskSkinPageControl(TComponent* owner);
    ~TskSkinPageControl() override;

    TCustomImageList* Images() const { return m_userImages; }
    void SetImages(TCustomImageList* images);
    bool TabExtededDraw() const { return m_tabExtededDraw; }
    void SetTabExtededDraw(bool value);
    int TabMargin() const { return m_tabMargin; }
    void SetTabMargin(int value);
    int TabSpacing() const { return m_tabSpacing; }
    void SetTabSpacing(int value);
    TskButtonLayout TabLayout() const { return m_tabLayout; }
    void SetTabLayout(TskButtonLayout value);
    bool TextInHorizontal() const { return m_textInHorizontal; }
    void SetTextInHorizontal(bool value);
    bool TabsInCenter() const { return m_tabsInCenter; }
    void SetTabsInCenter(bool value);
    bool FreeOnClose() const { return m_freeOnClose; }
    void SetFreeOnClose(bool value) { m_freeOnClose = value; }
    bool ShowCloseButtons() const { return m_showCloseButtons; }
    void SetShowCloseButtons(bool value);
    bool TabsBGTransparent() const { return m_tabsBGTransparent; }
    void SetTabsBGTransparent(bool value);
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    int DefaultItemHeight() const { return m_defaultItemHeight; }
    void SetDefaultItemHeight(int value);
    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* value);
    const String& SkinDataName() const { return m_skinDataName; }
    void SetSkinDataName(const String& value) { m_skinDataName = value; }

    TskCloseEvent OnClose;
    TNotifyEvent OnAfterClose;
    TskDrawSkinTabEvent OnDrawSkinTab;

    void ApplySkin();
    void LoadSkinEntry();
    // The entry's index (-1 without one) and the values copied at the last load.
    int SkinIndex() const { return m_skinIndex; }
    const TskTabSkin& TabSkin() const { return m_skin; }
    TskTabSide TabSide() const { return static_cast<TskTabSide>(TabPosition()); }

    void GetTabRect(int tabIndex, RECT& rect);
    void SetItemSize(int width, int height);
    int GetCenterOffset();
    int GetCloseButtonSize() const;
    bool HasVisibleTabs() const;
    RECT GetActiveTabFrameRect();
    int GetCutTabCount();
    int GetScrolledTabCount();
    void UpdateScroller();
    void SyncScroller();
    IskTabScroller* Scroller() const { return m_scroller.get(); }

    void DrawTabs(TCanvas* canvas);
    void DrawTab(int pageIndex, RECT rect, bool active, bool mouseIn, TCanvas* canvas);
    void DrawCloseButton(TCanvas* canvas, RECT rect, int pageIndex, int bitmapWidth, int bitmapHeight);
    void TrackMouse(int x, int y);
    void CloseActivePage();
    // The hot tab (among the visible tabs) and its page; -1 for none.
    int HotTab() const { return m_hotTab; }
    int HotPage() const { return m_hotPage; }

    void PaintPlainFrame(TCanvas* canvas);
    void PaintSkinFrame(TCanvas* canvas);
    void PaintSkinBackground(HDC dc);

protected:
    void Loaded() override;
    void CreateWnd() override;
    void TabsChanged() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;
    void WndProc(TMessage& message) override;
    void PaintWindow(HDC dc) override;
    void Change() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    friend class TskSkinCustomTabSheet;
    bool Designing() const;
    bool Skinned() const { return m_skinIndex != -1; }
    TskSkinCustomTabSheet* SkinPage(int pageIndex) const;
    // Sizes the internal tab image list to the room the user's images and the close buttons take
    // along the tabs' length.
    void UpdateTabImageRoom();
    void ApplyItemSize(int skinnedHeight);
    void ScrollerChange();
    // The rectangles of the tabs shown, in tab order.
    std::vector<TRect> VisibleTabRects();
    void RedrawTabs();
    // The close button of the hot page in control coordinates, or an empty rectangle.
    RECT HotCloseButtonRect(bool lessCentreOffset);
    void PressCloseButton(int x, int y, bool release);
    void ClearCloseButton(int pageIndex);
    void SelectTabFont(TCanvas* canvas, bool active, bool mouseIn, bool focused);
    void DrawSkinTabPicture(TBitmap* bitmap, const TRect& source, int length, bool active, bool focused);
    void DrawTabContent(int pageIndex, TBitmap* bitmap, RECT& text, int imageOffset, bool active, bool mouseIn);
    void DrawTabStrip(TCanvas* canvas);

    std::unique_ptr<TCustomImageList> m_tabImages;  // sizes the system control's tabs only
    TCustomImageList* m_userImages = nullptr;
    bool m_tabExtededDraw = false;
    int m_tabMargin = -1;
    int m_tabSpacing = 1;
    TskButtonLayout m_tabLayout = blGlyphLeft;
    bool m_textInHorizontal = false;
    bool m_tabsInCenter = false;
    bool m_freeOnClose = false;
    bool m_showCloseButtons = false;
    bool m_tabsBGTransparent = false;
    std::unique_ptr<TFont> m_defaultFont;
    bool m_useSkinFont = true;
    int m_defaultItemHeight = 20;
    TskSkinData* m_skinData = nullptr;
    String m_skinDataName = L"tab";
    int m_closeButtonSize = 14;
    int m_skinIndex = -1;
    TskTabSkin m_skin;
    std::unique_ptr<IskTabScroller> m_scroller;
    int m_hotTab = -1, m_hotPage = -1, m_oldHotTab = -1, m_oldHotPage = -1;
    std::unique_ptr<TControlCanvas> m_canvas;
};
