#include "skin/shell/ShellContextMenu.h"

#include "rtl/FileNames.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/controls/WinControl.h"

namespace {

IContextMenu2* g_activeContextMenu = nullptr;

// The tracked menu's second-level interface for the time TrackPopupMenu runs.
class TActiveMenuScope {
public:
    explicit TActiveMenuScope(IContextMenu2* menu) { g_activeContextMenu = menu; }
    ~TActiveMenuScope() { g_activeContextMenu = nullptr; }
    TActiveMenuScope(const TActiveMenuScope&) = delete;
    TActiveMenuScope& operator=(const TActiveMenuScope&) = delete;
};

}  // namespace

IContextMenu2* ActiveContextMenu() { return g_activeContextMenu; }

bool PassToActiveContextMenu(TMessage& message)
{
    switch (message.Msg) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_INITMENUPOPUP:
    case WM_MENUCHAR:
        break;
    default:
        return false;
    }
    IContextMenu2* menu = ActiveContextMenu();
    if (!menu)
        return false;
    menu->HandleMenuMsg(message.Msg, message.WParam, message.LParam);
    message.Result = 0;
    return true;
}

void ShowShellContextMenu(TWinControl* control, TskShellFolder* item, int x, int y)
{
    if (!item || !control)
        return;
    const TskShellFolder::TItemInParent target = item->ItemInParent();
    IShellFolder* parent = target.folder.Get();
    if (!parent)
        return;
    HWND window = control->Handle();
    LPCITEMIDLIST id = target.child;
    ComPtr<IContextMenu> menu;
    if (FAILED(parent->GetUIObjectOf(window, 1, &id, IID_IContextMenu, nullptr, reinterpret_cast<void**>(menu.GetAddressOf()))) || !menu)
        return;
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    TOwned<HMENU, TMenuTraits> popup(::CreatePopupMenu());
    if (!popup || FAILED(menu->QueryContextMenu(popup.Get(), 0, 1, 0x7FFF, CMF_EXPLORE | CMF_CANRENAME)))
        return;
    ComPtr<IContextMenu2> menu2;
    if (FAILED(menu.As(&menu2)))
        menu2.Reset();
    int command = 0;
    {
        TActiveMenuScope active(menu2.Get());
        command = static_cast<int>(::TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr));
    }
    if (command <= 0)
        return;
    char verbA[256] = {};
    if (FAILED(menu->GetCommandString(static_cast<UINT_PTR>(command - 1), GCS_VERBA, nullptr, verbA, sizeof verbA)))
        verbA[0] = '\0';
    const String verb(verbA, verbA + strnlen(verbA, sizeof verbA));
    auto* handler = dynamic_cast<IskShellVerbHandler*>(control);
    bool handled = false;
    if (handler)
        handler->HandleVerb(verb, handled);
    bool succeeded = handled;
    if (!handled) {
        // The verb is given the item's folder as its directory; the process's own stays as it is.
        const String directory = ExtractFilePath(item->ParsingName());
        const std::string directoryA(directory.begin(), directory.end());
        CMINVOKECOMMANDINFOEX info{};
        info.cbSize = sizeof info;
        info.fMask = CMIC_MASK_UNICODE;
        info.hwnd = window;
        info.lpVerb = MAKEINTRESOURCEA(command - 1);
        info.lpVerbW = MAKEINTRESOURCEW(command - 1);
        info.lpDirectory = directory.empty() ? nullptr : directoryA.c_str();
        info.lpDirectoryW = directory.empty() ? nullptr : directory.c_str();
        info.nShow = SW_SHOWNORMAL;
        succeeded = menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&info)) == S_OK;
    }
    if (handler)
        handler->VerbDone(verb, succeeded);
}
