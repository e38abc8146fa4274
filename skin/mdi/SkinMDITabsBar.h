#pragma once
// The MDI tabs bar: a skinned control on an MDI main form showing one tab per shown MDI child.
// A click activates the child, the close button on a tab closes it, a drag puts the tab elsewhere,
// a right click opens the child's system menu, and two small menu buttons list all windows (left)
// and the windows whose tabs do not fit (right, only while some are hidden). The main form's
// skinned form names the bar (SkinForm links both ways) and each child's skinned form tells it of
// the child's life through TskMDITabsBarLink. The look comes from the skin's "tab" entry (tabs) or
// "resizebutton" (button-style tabs), the default close buttons from "resizetoolbutton".
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/form/SkinMDITabsBarLink.h"
#include "skin/mdi/MDITabsLayout.h"
#include "skin/mdi/SkinMDITab.h"

#include <memory>
#include <vector>

class TFont;
class TMenuItem;
class TskSkinForm;
class TskSkinMenuSpeedButton;
class TskSkinPopupMenu;

enum TskSkinMDITabKind { sktkTab, sktkButton };

using TskMDITabMouseEnterEvent = TEvent<void(TskMDITab* MDITab)>;
using TskMDITabMouseLeaveEvent = TEvent<void(TskMDITab* MDITab)>;
using TskMDITabMouseDownEvent = TEvent<void(TMouseButton Button, TShiftState Shift, TskMDITab* MDITab)>;
using TskMDITabMouseUpEvent = TEvent<void(TMouseButton Button, TShiftState Shift, TskMDITab* MDITab)>;
using TskMDITabGetDrawParamsEvent = TEvent<void(TskMDITab* MDITab, TCanvas* Cnvs)>;

class TskSkinMDITabsBar : public TskSkinControl, public TskMDITabsBarLink {
public:
    explicit TskSkinMDITabsBar(TComponent* owner);
    ~TskSkinMDITabsBar() override;

    // --- Properties ---------------------------------------------------------------------------------
    TskSkinMDITabKind TabKind() const { return m_tabKind; }
    void SetTabKind(TskSkinMDITabKind value);
    bool ShowCloseButtons() const { return m_showCloseButtons; }
    void SetShowCloseButtons(bool value);
    int DefaultTabWidth() const { return m_defaultTabWidth; }
    void SetDefaultTabWidth(int value);
    int MinTabWidth() const { return m_minTabWidth; }
    void SetMinTabWidth(int value);
    int DefaultHeight() const { return m_defaultHeight; }
    void SetDefaultHeight(int value);
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);
    bool UseSkinSize() const { return m_useSkinSize; }
    void SetUseSkinSize(bool value) { m_useSkinSize = value; }
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    bool MoveTabs() const { return m_moveTabs; }
    void SetMoveTabs(bool value) { m_moveTabs = value; }
    bool SupportChildMenus() const { return m_supportChildMenus; }
    void SetSupportChildMenus(bool value) { m_supportChildMenus = value; }
    // The main form's skinned form; the bar names itself there as the form's tabs bar.
    TskSkinForm* SkinForm() const { return m_skinForm; }
    void SetSkinForm(TskSkinForm* value);

    TskMDITabMouseEnterEvent OnTabMouseEnter;
    TskMDITabMouseLeaveEvent OnTabMouseLeave;
    TskMDITabMouseDownEvent OnTabMouseDown;
    TskMDITabMouseUpEvent OnTabMouseUp;
    TskMDITabGetDrawParamsEvent OnTabGetDrawParamsEvent;

    // --- TskMDITabsBarLink: the children's skinned forms ----------------------------------------------
    void AddTab(TForm* child) override;
    void RemoveTab(TForm* child) override;
    void ChildCaptionChanged(TForm* child) override;
    void UpdateActiveTab() override;

    // --- Operations -----------------------------------------------------------------------------------
    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    TskMDITab* Tabs(int index) const { return m_tabs[index].get(); }
    TskMDITab* FindTab(const TForm* child) const;
    int IndexOf(const TskMDITab* tab) const;  // -1 for a tab no longer in the bar
    int TabIndexAt(int x, int y) const;
    TskMDITab* TabAt(int x, int y) const;
    void CloseTab(TskMDITab* tab);
    int GetCloseButtonSize() const;
    void ClearTabs();
    // Places every tab for the bar's size (and the drag in progress).
    void CalcTabRects();
    int GetDropIndex() const;
    void TrackMouse(int x, int y);
    int HiddenCount() const { return m_hiddenCount; }
    int HotIndex() const { return m_hotIndex; }
    bool Dragging() const { return m_dragging; }
    // The two menu buttons while they exist, and the menus they drop.
    TskSkinMenuSpeedButton* WindowsButton() const { return m_windowsButton; }
    TskSkinMenuSpeedButton* HiddenTabsButton() const { return m_hiddenTabsButton; }
    TskSkinPopupMenu* WindowsMenu() const { return m_windowsMenu; }
    TskSkinPopupMenu* HiddenTabsMenu() const { return m_hiddenTabsMenu; }
    void FillWindowsMenu();
    void FillHiddenTabsMenu();

    // --- The skinned control ------------------------------------------------------------------------
    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    void AdjustClientRect(RECT& rect) override;
    void Dispatch(TMessage& message) override;

    // What the tabs draw with: the copied "tab" entry values and the strip under the tabs.
    const TskTabSkin& TabSkin() const { return m_skin; }
    int StripHeight() const { return m_stripHeight; }
    int ActiveExtraHeight() const { return m_activeExtraHeight; }
    int CloseButtonSize() const { return m_closeButtonSize; }
    // The height of the tabs: the bar's less the strip for tabs over a page strip.
    int TabHeight() const;
    bool MDITabsTransparent() const;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void ShowWindowsButton();
    void HideWindowsButton();
    void ShowHiddenTabsButton();
    void HideHiddenTabsButton();
    void NewMenuButton(TskSkinMenuSpeedButton*& field, TAlign align, int arrowKind, TskSkinPopupMenu* menu,
                       void (TskSkinMDITabsBar::*show)(TObject*));
    void FreeMenuButton(TskSkinMenuSpeedButton*& field);
    void WindowsMenuShow(TObject* sender);
    void HiddenTabsMenuShow(TObject* sender);
    void FillMenu(TskSkinPopupMenu* menu, const String& suffix, bool hiddenOnly);
    void MenuItemClick(TObject* sender);
    void ForgetMenuItemsOf(const TskMDITab* tab);
    void RemoveTabAt(int index);
    void ShowChild(TskMDITab* tab);
    void OpenChildMenu(TskMDITab* tab, int x, int y);
    bool InCloseButton(const TskMDITab* tab, int x, int y) const;
    void RedrawTab(TskMDITab* tab);
    void DrawBackground(TBitmap* bitmap);
    void DrawTabsAndDrop(TCanvas* canvas);
    void DrawDropMark(TCanvas* canvas, int dropIndex);
    std::vector<TskMDITabPlace> Places() const;

    std::vector<std::unique_ptr<TskMDITab>> m_tabs;  // in display order
    int m_hiddenCount = 0;
    int m_hotIndex = -1, m_oldHotIndex = -1;
    bool m_pressed = false, m_dragging = false;
    int m_dragIndex = -1, m_downX = 0, m_dragDX = 0;
    TskMDITab* m_closePressTab = nullptr;  // the tab whose close button the left button went down on
    int m_closeButtonSize = 14;
    int m_stripHeight = 0, m_activeExtraHeight = 0;
    TskSkinMenuSpeedButton* m_windowsButton = nullptr;
    TskSkinMenuSpeedButton* m_hiddenTabsButton = nullptr;
    TskSkinPopupMenu* m_windowsMenu = nullptr;
    TskSkinPopupMenu* m_hiddenTabsMenu = nullptr;
    TskSkinForm* m_skinForm = nullptr;

    TskSkinMDITabKind m_tabKind = sktkTab;
    bool m_showCloseButtons = false;
    int m_defaultTabWidth = 100, m_minTabWidth = 0, m_defaultHeight = 21;
    std::unique_ptr<TFont> m_defaultFont;
    bool m_useSkinSize = true, m_useSkinFont = true, m_moveTabs = true, m_supportChildMenus = true;
    TskTabSkin m_skin;
};
