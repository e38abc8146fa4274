#include "skin/menus/SkinSystemMenu.h"

#include <algorithm>
#include <array>

namespace {

TskSystemMenuEntry Entry(TskSystemCommand command)
{
    switch (command) {
    case TskSystemCommand::Minimize: return {command, L"DSF_MINITEM", L"MI_MINCAPTION", L"Mi&nimize"};
    case TskSystemCommand::Maximize: return {command, L"DSF_MAXITEM", L"MI_MAXCAPTION", L"Ma&ximize"};
    case TskSystemCommand::Restore: return {command, L"DSF_RESTORE", L"MI_RESTORECAPTION", L"&Restore"};
    case TskSystemCommand::RollUp: return {command, L"DSF_ROLLUP", L"MI_ROLLUPCAPTION", L"Ro&llUp"};
    case TskSystemCommand::MinimizeToTray:
        return {command, L"DSF_MINTOTRAY", L"MI_MINTOTRAYCAPTION", L"Minimize to &Tray"};
    case TskSystemCommand::Close: return {command, L"DSF_CLOSE", L"MI_CLOSECAPTION", L"&Close"};
    case TskSystemCommand::Separator: return {command, L"", L"", L"-"};
    case TskSystemCommand::UserItem: break;
    }
    return {command};
}

bool Allowed(TskSystemCommand command, const TskSystemMenuState& s)
{
    switch (command) {
    case TskSystemCommand::Minimize: return s.State != fstMinimized && s.MinimizeIcon;
    case TskSystemCommand::Maximize: return s.State != fstMaximized && s.MaximizeIcon;
    case TskSystemCommand::Restore: return s.State != fstNormal || s.RolledUp;
    case TskSystemCommand::RollUp:
        return !s.RolledUp && s.State != fstMinimized && !(s.MDIChild && s.State == fstMaximized) && s.RollUpIcon;
    case TskSystemCommand::MinimizeToTray: return s.MinimizeToTrayIcon;
    default: return true;
    }
}

TskSystemMenuEntry CloseEntry(const TskSystemMenuState& s)
{
    TskSystemMenuEntry close = Entry(TskSystemCommand::Close);
    close.ShortCut = s.MDIChild ? L"Ctrl+F4" : L"Alt+F4";
    return close;
}

constexpr std::array kOwnOrder{TskSystemCommand::Minimize, TskSystemCommand::Maximize, TskSystemCommand::Restore,
                               TskSystemCommand::RollUp, TskSystemCommand::MinimizeToTray};

}  // namespace

std::vector<TskSystemMenuEntry> BuildSystemMenu(const TskSystemMenuState& state)
{
    std::vector<TskSystemMenuEntry> entries;
    for (TskSystemCommand command : kOwnOrder)
        if (Allowed(command, state))
            entries.push_back(Entry(command));
    if (!entries.empty())
        entries.push_back(Entry(TskSystemCommand::Separator));
    entries.push_back(CloseEntry(state));
    return entries;
}

bool IsFormSystemMenuName(std::wstring_view name)
{
    return name == L"DSF_MINITEM" || name == L"DSF_MAXITEM" || name == L"DSF_CLOSE" || name == L"DSF_MINTOTRAY" ||
           name == L"DSF_ROLLUP" || name == L"DSF_RESTORE";
}

std::vector<TskSystemMenuEntry> MergeUserSystemMenu(const TskSystemMenuState& state,
                                                    const std::vector<std::wstring_view>& userItemNames)
{
    // Each of the form's items goes in at the top in turn (tray first, minimize last), so they read
    // Minimize, Restore, Maximize, Roll up, Minimize to tray above the user's items.
    constexpr std::array kInsertOrder{TskSystemCommand::MinimizeToTray, TskSystemCommand::RollUp,
                                      TskSystemCommand::Maximize, TskSystemCommand::Restore, TskSystemCommand::Minimize};
    std::vector<TskSystemMenuEntry> entries;
    for (TskSystemCommand command : kInsertOrder)
        if (Allowed(command, state))
            entries.insert(entries.begin(), Entry(command));
    for (std::size_t i = 0; i < userItemNames.size(); ++i) {
        if (IsFormSystemMenuName(userItemNames[i]))
            continue;
        TskSystemMenuEntry user{TskSystemCommand::UserItem};
        user.UserIndex = static_cast<int>(i);
        entries.push_back(user);
    }
    entries.push_back(CloseEntry(state));
    return entries;
}
