#include "skin/menus/SkinPopupMenu.h"

#include "skin/form/SkinData.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

TskSkinMenuHost* FindSkinForm(TComponent* component)
{
    if (!component)
        return nullptr;
    for (int i = 0; i < component->ComponentCount(); ++i) {
        if (auto* host = dynamic_cast<TskSkinMenuHost*>(component->Components(i)))
            return host;
    }
    return nullptr;
}

TskSkinPopupMenu::TskSkinPopupMenu(TComponent* owner) : TPopupMenu(owner) {}

TskSkinPopupMenu::~TskSkinPopupMenu()
{
    // The open levels and their tracking timer read our items, which go with us.
    if (m_shownBy && m_shownBy->Visible() && m_shownBy->RootItem() == Items())
        m_shownBy->CloseAll();
}

void TskSkinPopupMenu::SetSkinData(TskSkinData* data)
{
    if (m_skinData == data)
        return;
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
    m_skinData = data;
    if (m_skinData)
        m_skinData->FreeNotification(this);
}

void TskSkinPopupMenu::SetPopupForm(TComponent* form)
{
    if (m_popupForm)
        m_popupForm->RemoveFreeNotification(this);
    m_popupForm = form;
    if (m_popupForm)
        m_popupForm->FreeNotification(this);
}

void TskSkinPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TPopupMenu::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_popupForm)
        m_popupForm = nullptr;
    if (component == m_shownBy)
        m_shownBy = nullptr;
}

TskSkinMenuHost* TskSkinPopupMenu::FindHost() const
{
    if (m_popupSkinForm)
        return m_popupSkinForm;
    if (m_popupForm)
        return FindSkinForm(m_popupForm);
    TComponent* formOwner = nullptr;
    if (dynamic_cast<TForm*>(Owner()))
        formOwner = Owner();
    else if (Owner() && dynamic_cast<TForm*>(Owner()->Owner()))
        formOwner = Owner()->Owner();
    TskSkinMenuHost* host = FindSkinForm(formOwner);
    // An MDI child's menus show through the main form's skinned form.
    if (host && host->HostForm() && host->HostForm()->FormStyle() == fsMDIChild && Application->MainForm())
        host = FindSkinForm(Application->MainForm());
    return host;
}

void TskSkinPopupMenu::Show(TControl* control, const RECT& anchor, bool popupToUp, bool needsSkinData)
{
    if (OnPopup)
        OnPopup(this);
    TskSkinMenuHost* host = FindHost();
    if (host && !m_skinData)
        SetSkinData(host->MenusSkinData() ? host->MenusSkinData() : host->HostSkinData());
    if (!host || (needsSkinData && !m_skinData))
        return;
    TskSkinMenu* engine = host->SkinMenu();
    if (engine->Visible())
        host->SkinMenuClose();
    host->SkinMenuOpen();
    m_popupPoint = {anchor.left, anchor.top};
    TSkinMenuPopup args;
    args.control = control;
    args.skinData = m_skinData;
    args.item = Items();
    args.anchor = anchor;
    args.upward = popupToUp;
    engine->Popup(args);
    if (m_shownBy != engine) {
        if (m_shownBy)
            m_shownBy->RemoveFreeNotification(this);
        m_shownBy = engine;
        m_shownBy->FreeNotification(this);
    }
    // Only an opened cascade takes the handler: it would otherwise fire for the next one.
    if (OnMenuClose && engine->Visible())
        engine->OnMenuClose = OnMenuClose;
}

void TskSkinPopupMenu::Popup(int x, int y)
{
    Show(nullptr, RECT{x, y, x, y}, false, false);
}

void TskSkinPopupMenu::PopupAtRect(const RECT& rect, bool popupToUp)
{
    Show(nullptr, rect, popupToUp, false);
}

void TskSkinPopupMenu::PopupAtRectForControl(TControl* control, const RECT& rect, bool popupToUp)
{
    Show(control, rect, popupToUp, false);
}

void TskSkinPopupMenu::PopupAtPointForControl(TControl* control, int x, int y)
{
    Show(control, RECT{x, y, x, y}, false, true);
}

bool TskSkinPopupMenu::OpenFor(const TControl* control) const
{
    TskSkinMenuHost* host = FindHost();
    return host && host->SkinMenu()->Visible() && host->SkinMenu()->PopupControl() == control;
}
