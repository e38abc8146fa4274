#pragma once
// Menus: a tree of TMenuItem under Items, the image list its items draw from, and a native HMENU
// made from the tree on demand (made again after a change) for the places where the system shows
// the menu itself. A TPopupMenu shows natively by default; a skinned popup overrides Popup.
#include "toolkit/objects/Classes.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/ShortCut.h"

#include <windows.h>

#include <memory>

class TCustomImageList;

// (menu, item that changed or nullptr, whether the native menu must be made again)
using TMenuChangeEvent = TEvent<void(TObject* sender, TMenuItem* source, bool rebuild)>;

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return m_items.get(); }
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* images);
    // maAutomatic: menus call RethinkLines before they show a level.
    TMenuItemAutoFlag AutoLineReduction() const { return m_autoLineReduction; }
    void SetAutoLineReduction(TMenuItemAutoFlag flag) { m_autoLineReduction = flag; }

    // The native menu of the tree: visible items, "&" accelerators, separators, checks (radio
    // checks for radio items), grey for disabled items, the default item, and the shortcut text
    // after a tab.
    HMENU Handle();

    // Clicks the item with this command; false when no item of the tree has it.
    bool DispatchCommand(UINT command);
    // Depth first through the whole tree, hidden and disabled items included.
    TMenuItem* FindItem(UINT value, TFindItemKind kind) const;
    // Runs the item whose shortcut the key message is: its parents are clicked first, then the
    // item is updated and clicked, as long as each is enabled. True when an item has the shortcut,
    // enabled or not, so the key goes no further.
    bool IsShortCut(WORD charCode, LPARAM keyData);
    template <typename TKeyMessage>
    bool IsShortCut(TKeyMessage& message)
    {
        return IsShortCut(message.CharCode, message.KeyData);
    }

    TMenuChangeEvent OnChange;

protected:
    friend class TMenuItem;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void MenuChanged(TMenuItem* source, bool rebuild);
    // A menu bar for a window, or a popup menu.
    virtual HMENU CreateMenuHandle() = 0;
    void DestroyHandle() { m_handle.Reset(); }
    bool HandleAllocated() const { return static_cast<bool>(m_handle); }

private:
    void FillMenu(HMENU menu, const TMenuItem* parent);

    std::unique_ptr<TMenuItem> m_items;
    TCustomImageList* m_images = nullptr;
    TMenuItemAutoFlag m_autoLineReduction = maAutomatic;
    TOwnedMenu m_handle;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // The window whose menu bar this is (nullptr: none). The menu is taken off the old window first,
    // so that window's destruction cannot destroy our handle: a form sets nullptr before its window goes.
    HWND WindowHandle() const { return m_window; }
    void SetWindowHandle(HWND window);

protected:
    void MenuChanged(TMenuItem* source, bool rebuild) override;
    HMENU CreateMenuHandle() override;

private:
    HWND m_window = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };
enum TTrackButton { tbRightButton, tbLeftButton };

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // OnPopup, the items' action updates, then the native menu at the screen point; a chosen item
    // is clicked. Skinned menus show the tree their own way.
    virtual void Popup(int x, int y);
    POINT PopupPoint() const { return m_popupPoint; }
    // The control that the menu was shown for.
    TComponent* PopupComponent() const { return m_popupComponent; }
    void SetPopupComponent(TComponent* component);
    TPopupAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TPopupAlignment alignment) { m_alignment = alignment; }
    TTrackButton TrackButton() const { return m_trackButton; }
    void SetTrackButton(TTrackButton button) { m_trackButton = button; }
    // Whether a right click on a control that names this menu shows it.
    bool AutoPopup() const { return m_autoPopup; }
    void SetAutoPopup(bool autoPopup) { m_autoPopup = autoPopup; }

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    HMENU CreateMenuHandle() override;
    virtual void DoPopup();

private:
    POINT m_popupPoint{-1, -1};
    TComponent* m_popupComponent = nullptr;
    TPopupAlignment m_alignment = paLeft;
    TTrackButton m_trackButton = tbRightButton;
    bool m_autoPopup = true;
};
