#pragma once
// The skinned main-menu bar: a bar at the top of a form showing the top-level items of a main menu,
// opening their sub-menus through the skinned form's menu engine and following the mouse from one
// open menu to the next. It drives the form's keyboard main-menu mode, lists the items that do not
// fit under a small arrow at its right end, and on an MDI main form shows the maximized child's
// system-menu, minimize, restore and close buttons and merges the active child's menu into its own.
// Its skin entry is "mainmenubar"; its items and buttons are skin objects the entry names.
#include "skin/controls/SkinControl.h"
#include "skin/form/SkinMainMenuBarLink.h"

#include <functional>
#include <memory>
#include <vector>

class TFont;
class TMainMenu;
class TMenuItem;
class TTimer;
class TskDataSkinMainMenuItem;
class TskDataSkinObject;
class TskMenuBarObject;
class TskSkinForm;
class TskSkinFormMenus;
class TskSkinMainMenuBarButton;
class TskSkinMainMenuBarItem;
struct TSkinMenuPopup;

using TMainMenuItemClick = TEvent<void(TObject* sender, const String& idName)>;
using TskItemEnterEvent = TEvent<void(TObject* sender, TMenuItem* item)>;
using TskItemLeaveEvent = TEvent<void(TObject* sender, TMenuItem* item)>;

class TskSkinMainMenuBar : public TskSkinControl, public TskMainMenuBarLink {
public:
    explicit TskSkinMainMenuBar(TComponent* owner);
    ~TskSkinMainMenuBar() override;

    // Published properties.
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    bool ScrollMenu() const { return m_scrollMenu; }
    void SetScrollMenu(bool value);
    TFont* DefItemFont() const { return m_defItemFont.get(); }
    void SetDefItemFont(TFont* value);
    int DefaultWidth() const { return m_defaultWidth; }
    void SetDefaultWidth(int value);
    int DefaultHeight() const { return m_defaultHeight; }
    void SetDefaultHeight(int value);
    bool PopupToUp() const { return m_popupToUp; }
    void SetPopupToUp(bool value) { m_popupToUp = value; }
    TskSkinForm* SkinForm() const { return m_skinForm; }
    // The bar registers itself with the skinned form as the form's menu bar.
    void SetSkinForm(TskSkinForm* value);
    TMainMenu* MainMenu() const override { return m_mainMenu; }
    void SetMainMenu(TMainMenu* value);

    TMainMenuItemClick OnMainMenuItemClick;
    TskItemEnterEvent OnItemMouseEnter;
    TskItemLeaveEvent OnItemMouseLeave;

    // Skinned-control overrides.
    void LoadSkinEntry() override;
    void ApplySkin() override;
    void ResetSkinIndex() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;

    // TskMainMenuBarLink: what the skinned form drives.
    TMainMenu* GetChildMainMenu() const override;
    bool ShowsChildMenuOrButtons() const override { return m_childMenuShown || m_childButtons; }
    bool ShowsItems() const override;
    void ChildMaximized() override;
    void ChildRestored() override;
    void MenuChanged() override;
    void EnterMenuMode() override;
    void LeaveMenuMode() override;
    void ReleaseOpenItem() override;
    void NextItem() override;
    void PriorItem() override;
    bool ExecuteActiveItem() override;
    bool CheckAccelerator(WORD key) override;

    // What the objects reach.
    int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    TskMenuBarObject* Object(int index) const { return m_objects[static_cast<size_t>(index)].get(); }
    int ChildButtonCount() const { return m_childButtonCount; }
    int ItemCount() const { return ObjectCount() - m_childButtonCount; }
    TskSkinMainMenuBarItem* Item(int index) const;
    int IndexOf(const TskMenuBarObject* object) const;  // -1 for none
    // The item showing this menu item; nullptr for none.
    TskSkinMainMenuBarItem* ItemFor(const TMenuItem* menuItem) const;
    TskSkinMainMenuBarButton* ChildButton(TStdCommand command) const;
    bool MenuMode() const { return m_menuMode; }
    void SetMenuMode(bool on) { m_menuMode = on; }
    bool Overflow() const { return m_overflow; }
    // An item found no room in this paint.
    void SetOverflowSeen() { m_overflow = true; }
    bool ArrowHot() const { return m_arrowHot; }
    int HotIndex() const { return m_hotIndex; }
    const TRect& ItemsArea() const { return m_itemsArea; }
    TRect GetOverflowArrowRect() const;
    bool ItemTransparent() const { return Skinned() && m_itemTransparent; }
    TBitmap* BarImage() const { return m_barImage.get(); }
    // The font an item without a skin font uses, with the skin's charset.
    void SelectItemFont(TCanvas* canvas, const String& name, int height, TFontStyles style, bool skinFont) const;
    // Opens a cascade of the bar through its skinned form's menu engine (the bar's skin when args
    // names none), in the form's main-menu mode when mainMenuMode; false when nothing opened.
    bool PopupMenu(TSkinMenuPopup args, bool mainMenuMode = false);
    TskSkinFormMenus* FormMenus() const;
    // A skin object of the bar's skin by name; nullptr when the skin holds none.
    TskDataSkinObject* SkinObject(const String& name) const;

    void RedrawItem(TskMenuBarObject* object);
    void StartMorphTimer();
    void StartFrameTimer(int interval);
    void TestActive(int x, int y);
    void LayoutItemsArea();
    void PaintBar(TCanvas* canvas);
    void PopupHiddenItems();

    // The timers' ticks, callable by tests (the timers run only while needed).
    void MouseTimerTick();
    void MorphTimerTick();
    void FrameTimerTick();
    TTimer* MouseTimer() const { return m_mouseTimer; }
    TTimer* MorphTimer() const { return m_morphTimer; }
    TTimer* FrameTimer() const { return m_frameTimer; }
    // Where the cursor is, in screen coordinates; tests replace it (no real mouse moves under Xvfb).
    std::function<POINT()> CursorPos;

protected:
    void Paint() override {}
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    void CreateItems();
    void AddItem(TskDataSkinMainMenuItem* description, TMenuItem* item);
    void CreateChildButtons();
    void ClearChildButtons();
    void UpdateButtonsEnabled();
    void FreeObjects();
    TskSkinMainMenuBarItem* CurrentItem() const;  // active or open
    void StepItem(int direction);
    void DrawOverflowArrow(TCanvas* canvas);
    void ForgetHot() { m_hotIndex = m_previousHotIndex = m_pressedIndex = -1; }

    bool m_useSkinFont = true;
    bool m_scrollMenu = true;
    // ScrollMenu as the user set it: a merged child menu turns scrolling off only while it is shown.
    bool m_userScrollMenu = true;
    std::unique_ptr<TFont> m_defItemFont;
    int m_defaultWidth = 0;
    int m_defaultHeight = 22;
    bool m_popupToUp = false;
    TskSkinForm* m_skinForm = nullptr;
    TMainMenu* m_mainMenu = nullptr;

    std::vector<std::unique_ptr<TskMenuBarObject>> m_objects;
    int m_childButtonCount = 0;
    bool m_childButtons = false;
    bool m_childMenuShown = false;
    bool m_menuMode = false;
    bool m_overflow = false;
    bool m_arrowHot = false;
    TTimer* m_mouseTimer;  // owned as components
    TTimer* m_morphTimer;
    TTimer* m_frameTimer;
    int m_hotIndex = -1, m_previousHotIndex = -1, m_pressedIndex = -1;
    TRect m_itemsArea;
    std::unique_ptr<TBitmap> m_barImage;  // the last painted bar, under transparent items

    // From the skin entry.
    TRect m_skinRect, m_itemsRect;
    String m_itemName, m_closeName, m_maxName, m_minName, m_sysMenuName;
    int m_trackMarkColor = 0, m_trackMarkActiveColor = 0;
    bool m_stretchEffect = false, m_itemTransparent = false;
    TBitmap* m_picture = nullptr;
};
