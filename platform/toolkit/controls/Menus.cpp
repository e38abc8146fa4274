#include "toolkit/controls/Menus.h"

#include "toolkit/controls/FormServices.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <vector>

namespace {

void PublishMenu(TPublisher<TMenu>& p)
{
    p.Property(L"Images", L"TCustomImageList", &TMenu::Images, &TMenu::SetImages)
        .Property(L"AutoLineReduction", L"TMenuItemAutoFlag", &TMenu::AutoLineReduction,
                  &TMenu::SetAutoLineReduction);
}

void PublishMainMenu(TPublisher<TMainMenu>&) {}

void PublishPopupMenu(TPublisher<TPopupMenu>& p)
{
    p.Property(L"Alignment", L"TPopupAlignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment)
        .Property(L"AutoPopup", L"Boolean", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
        .Property(L"TrackButton", L"TTrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton)
        .Property(L"OnPopup", L"TNotifyEvent", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}

TMenuItem* FindIn(const TMenuItem* parent, UINT value, TFindItemKind kind)
{
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        const UINT key = kind == fkCommand ? item->Command() : item->ShortCut();
        if (key == value)
            return item;
        if (TMenuItem* found = FindIn(item, value, kind))
            return found;
    }
    return nullptr;
}

// Clicks the item's parents from the top down, as opening them would (a parent's OnClick may
// fill its sub-menu), then the item; stops at a disabled one.
bool ClickWithParents(TMenuItem* item)
{
    TMenuItem* parent = item->Parent();
    if (!parent)
        return true;  // the root of the tree: nothing to click
    if (!ClickWithParents(parent))
        return false;
    item->InitiateAction();
    if (!item->Enabled())
        return false;
    item->Click();
    return true;
}

}  // namespace

// TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), m_items(std::make_unique<TMenuItem>(nullptr))
{
    RegisterEnum<TMenuItemAutoFlag>(L"TMenuItemAutoFlag", {L"maAutomatic", L"maManual", L"maParent"});
    PublishProperties<TMenu, TComponent>(&PublishMenu);
    m_items->m_menu = this;
}

TMenu::~TMenu()
{
    BeginDestroy();
    m_items.reset();  // frees the tree while this menu is still whole
    SetImages(nullptr);
}

void TMenu::SetImages(TCustomImageList* images)
{
    if (SetComponentReference(this, m_images, images))
        MenuChanged(nullptr, false);
}

void TMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_images)
        m_images = nullptr;
}

HMENU TMenu::Handle()
{
    if (!m_handle) {
        TOwnedMenu menu(CreateMenuHandle());
        FillMenu(menu.Get(), m_items.get());
        m_handle = std::move(menu);
    }
    return m_handle.Get();
}

void TMenu::FillMenu(HMENU menu, const TMenuItem* parent)
{
    UINT position = 0;
    for (int i = 0; i < parent->Count(); ++i) {
        const TMenuItem* item = parent->Items(i);
        if (!item->Visible())
            continue;
        String text = item->Caption();
        if (item->ShortCut() != scNone)
            text += L"\t" + ShortCutToText(item->ShortCut());
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.wID = item->Command();
        if (item->IsLine()) {
            info.fMask = MIIM_FTYPE | MIIM_ID;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fType = MFT_STRING | (item->RadioItem() ? MFT_RADIOCHECK : 0);
            info.fState = (item->Checked() ? MFS_CHECKED : 0) | (item->Enabled() ? 0 : MFS_GRAYED) |
                          (item->Default() ? MFS_DEFAULT : 0);
            info.dwTypeData = text.data();
            if (item->Count() > 0) {
                // Owned by `menu` once inserted: DestroyMenu goes down the whole tree.
                TOwnedMenu subMenu(::CreatePopupMenu());
                FillMenu(subMenu.Get(), item);
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = subMenu.Get();
                if (::InsertMenuItemW(menu, position++, TRUE, &info))
                    subMenu.Release();
                continue;
            }
        }
        ::InsertMenuItemW(menu, position++, TRUE, &info);
    }
}

void TMenu::MenuChanged(TMenuItem* source, bool rebuild)
{
    if (ComponentState().Contains(csDestroying))
        return;
    if (rebuild)
        DestroyHandle();  // made again on the next use
    if (OnChange)
        OnChange(this, source, rebuild);
}

bool TMenu::DispatchCommand(UINT command)
{
    TMenuItem* item = FindItem(command, fkCommand);
    if (!item)
        return false;
    item->Click();
    return true;
}

TMenuItem* TMenu::FindItem(UINT value, TFindItemKind kind) const
{
    if (kind == fkShortCut && value == scNone)
        return nullptr;
    return FindIn(m_items.get(), value, kind);
}

bool TMenu::IsShortCut(WORD charCode, LPARAM keyData)
{
    TMenuItem* item = FindItem(ShortCutFromMessage(charCode, keyData), fkShortCut);
    if (!item)
        return false;
    ClickWithParents(item);
    return true;  // a disabled item still takes its key
}

// TMainMenu

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner)
{
    PublishProperties<TMainMenu, TMenu>(&PublishMainMenu);
}

TMainMenu::~TMainMenu()
{
    BeginDestroy();
    SetWindowHandle(nullptr);
}

void TMainMenu::SetWindowHandle(HWND window)
{
    if (window == m_window)
        return;
    if (m_window && ::IsWindow(m_window) && HandleAllocated() && ::GetMenu(m_window) == Handle())
        ::SetMenu(m_window, nullptr);
    m_window = window;
    if (m_window)
        ::SetMenu(m_window, Handle());
}

HMENU TMainMenu::CreateMenuHandle()
{
    return ::CreateMenu();
}

void TMainMenu::MenuChanged(TMenuItem* source, bool rebuild)
{
    if (rebuild && m_window && HandleAllocated() && !ComponentState().Contains(csDestroying)) {
        // The window must never hold a destroyed menu: the new bar goes in before the old one goes.
        ::SetMenu(m_window, nullptr);
        TMenu::MenuChanged(source, rebuild);
        ::SetMenu(m_window, Handle());
        ::DrawMenuBar(m_window);
        return;
    }
    TMenu::MenuChanged(source, rebuild);
}

// TPopupMenu

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner)
{
    RegisterEnum<TPopupAlignment>(L"TPopupAlignment", {L"paLeft", L"paRight", L"paCenter"});
    RegisterEnum<TTrackButton>(L"TTrackButton", {L"tbRightButton", L"tbLeftButton"});
    PublishProperties<TPopupMenu, TMenu>(&PublishPopupMenu);
}

TPopupMenu::~TPopupMenu()
{
    BeginDestroy();
    SetPopupComponent(nullptr);
}

HMENU TPopupMenu::CreateMenuHandle()
{
    return ::CreatePopupMenu();
}

void TPopupMenu::SetPopupComponent(TComponent* component)
{
    SetComponentReference(this, m_popupComponent, component);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == m_popupComponent)
        m_popupComponent = nullptr;
}

void TPopupMenu::DoPopup()
{
    if (OnPopup)
        OnPopup(this);
}

void TPopupMenu::Popup(int x, int y)
{
    m_popupPoint = POINT{x, y};
    DoPopup();
    for (int i = 0; i < Items()->Count(); ++i)
        Items()->Items(i)->InitiateAction();
    if (AutoLineReduction() == maAutomatic)
        Items()->RethinkLines();
    DestroyHandle();  // the handlers above may have changed anything

    static const UINT kAlignments[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
    const UINT flags = kAlignments[m_alignment] | (m_trackButton == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON) |
                       TPM_RETURNCMD | TPM_NONOTIFY;
    // The menu closes on a click elsewhere only when its owner window is in the foreground.
    HWND owner = nullptr;
    if (!ApplicationWindow(owner))
        owner = ::GetActiveWindow();
    ::SetForegroundWindow(owner);
    const UINT command = static_cast<UINT>(::TrackPopupMenu(Handle(), flags, x, y, 0, owner, nullptr));
    ::PostMessageW(owner, WM_NULL, 0, 0);
    if (command)
        DispatchCommand(command);
}
