#pragma once
// What the skinned form's system menu holds for the form's state: its own menu built afresh before
// each opening, or the user's SystemMenu with the form's items put around the user's own. Pure, so
// the contents per state are tested without a window; the form turns the plan into menu items.
#include "skin/form/SkinFormStates.h"

#include <string_view>
#include <vector>

enum class TskSystemCommand { Minimize, Maximize, Restore, RollUp, MinimizeToTray, Close, Separator, UserItem };

struct TskSystemMenuEntry {
    TskSystemCommand Command = TskSystemCommand::Separator;
    const wchar_t* Name = L"";      // the item's name ("DSF_MINITEM" ...)
    const wchar_t* TextKey = L"";   // its caption's key in the skin's resource strings
    const wchar_t* OwnText = L"";   // the caption without one
    const wchar_t* ShortCut = L"";  // "Alt+F4" / "Ctrl+F4" on Close
    int UserIndex = -1;             // a user item: its index in the user's menu
};

struct TskSystemMenuState {
    TskFormState State = fstNormal;
    bool RolledUp = false;
    bool MDIChild = false;
    bool MinimizeIcon = true, MaximizeIcon = true, RollUpIcon = true, MinimizeToTrayIcon = false;
};

// The form's own system menu: Minimize, Maximize, Restore, Roll up, Minimize to tray as the state
// allows, a separator when any of them is there, and Close.
std::vector<TskSystemMenuEntry> BuildSystemMenu(const TskSystemMenuState& state);

// The user's menu (the names of its items in order) with the form's items: the user's items of those
// names go, the form's allowed items come first and Close last, the user's own stay in between.
std::vector<TskSystemMenuEntry> MergeUserSystemMenu(const TskSystemMenuState& state,
                                                    const std::vector<std::wstring_view>& userItemNames);

// True for the names the form gives its own items in a user's menu.
bool IsFormSystemMenuName(std::wstring_view name);
