#pragma once
// The context menu every skinned text field shows without a PopupMenu of its own: Undo, Cut, Copy,
// Paste, Delete and Select All, captioned from the skin's text table, shown through the skinned
// form's menu engine. The field frees the menu when the engine reports the chosen command.
#include "rtl/String.h"
#include "toolkit/objects/Messages.h"

#include <windows.h>

#include <functional>
#include <memory>

class TComponent;
class TControl;
class TCustomEdit;
class TskResourceStrData;
class TskSkinPopupMenu;

// What the field reports of itself when the menu is built.
struct TskEditMenuState {
    bool canUndo = false;
    bool hasSelection = false;
    bool allSelected = false;
    bool readOnly = false;
};

// True when the clipboard holds text (asked without opening it).
bool ClipboardHasText();

// The point of a WM_CONTEXTMENU: the message's screen point, or the control's centre for the menu
// key and Shift+F10 (either coordinate negative).
POINT ContextMenuPoint(TControl* control, LPARAM messagePoint);

// The table of the skinned form of the form that holds `control`, nullptr when any link is missing.
TskResourceStrData* FormCaptionTable(TControl* control);

// The context menu of one text field, kept until the menu engine reports the chosen command.
class TskEditContextMenu {
public:
    // What the field reports of itself when its menu is built, and the table of the captions.
    using TDescribe = std::function<TskResourceStrData*(TskEditMenuState& state)>;

    TskEditContextMenu();
    ~TskEditContextMenu();
    TskEditContextMenu(const TskEditContextMenu&) = delete;
    TskEditContextMenu& operator=(const TskEditContextMenu&) = delete;

    TskSkinPopupMenu* Menu() const { return m_menu.get(); }
    // WM_CONTEXTMENU of a field without a PopupMenu of its own: the menu shown at the message's
    // point; WM_SKINMENU_COMMAND: the menu let go of. False for any other message, and for a field
    // with its own PopupMenu.
    bool Answer(TMessage& message, TCustomEdit* edit, const TDescribe& describe);

private:
    std::unique_ptr<TskSkinPopupMenu> m_menu;
};

// Builds the menu owned by `edit` with its actions running through the edit's own message handlers
// (so that a read-only field refuses them there too) and shows it at `point` for `edit`.
std::unique_ptr<TskSkinPopupMenu> ShowEditContextMenu(TCustomEdit* edit, const TskEditMenuState& state,
                                                      TskResourceStrData* captions, POINT point);
