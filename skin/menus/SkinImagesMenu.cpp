#include "skin/menus/SkinImagesMenu.h"

#include "skin/controls/SkinHint.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

// Posted to the menu's own window: a grid window closed by its own handler can go now.
constexpr UINT kFreeClosedWindow = WM_APP + 0x4CE;

}  // namespace

void TskImagesMenuItem::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TskImagesMenuItem*>(source)) {
        SetImageIndex(other->ImageIndex());
        SetCaption(other->Caption());
        m_button = other->m_button;
        m_hint = other->m_hint;
        return;
    }
    TCollectionItem::Assign(source);
}

TskImagesMenuItems::TskImagesMenuItems(TskSkinImagesMenu* menu)
    : TCollection(TCollection::ItemClassOf<TskImagesMenuItem>(), menu)
{
}

TskSkinImagesMenu::TskSkinImagesMenu(TComponent* owner)
    : TComponent(owner), m_items(std::make_unique<TskImagesMenuItems>(this)),
      m_utility(TWndMethod(this, &TskSkinImagesMenu::UtilityProc)), m_defaultFont(std::make_unique<TFont>())
{
    m_defaultFont->SetName(L"Arial");
    m_defaultFont->SetHeight(14);
}

TskSkinImagesMenu::~TskSkinImagesMenu()
{
    m_window.reset();
    m_closedWindow.reset();
}

void TskSkinImagesMenu::SetColumnsCount(int count)
{
    if (count >= 1 && count <= 50)
        m_columnsCount = count;
}

void TskSkinImagesMenu::SetImages(TCustomImageList* images)
{
    if (m_images)
        m_images->RemoveFreeNotification(this);
    m_images = images;
    if (m_images)
        m_images->FreeNotification(this);
}

void TskSkinImagesMenu::SetSkinData(TskSkinData* data)
{
    if (m_skinData)
        m_skinData->RemoveFreeNotification(this);
    m_skinData = data;
    if (m_skinData)
        m_skinData->FreeNotification(this);
}

void TskSkinImagesMenu::SetSkinHint(TskSkinHint* hint)
{
    if (m_skinHint)
        m_skinHint->RemoveFreeNotification(this);
    m_skinHint = hint;
    if (m_skinHint)
        m_skinHint->FreeNotification(this);
}

void TskSkinImagesMenu::SetDefaultFont(TFont* font)
{
    m_defaultFont->Assign(font);
}

void TskSkinImagesMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_images) {
        if (m_window)
            m_window->Hide(false);  // its cells would draw from a list that is gone
        m_images = nullptr;
    }
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_skinHint)
        m_skinHint = nullptr;
}

TskImagesMenuItem* TskSkinImagesMenu::GetSelectedItem() const
{
    if (m_itemIndex < 0 || m_itemIndex >= m_items->Count())
        return nullptr;
    return m_items->Items(m_itemIndex);
}

void TskSkinImagesMenu::PopupAtRect(const RECT& rect)
{
    if (m_window)
        m_window->Hide(false);
    if (OnMenuPopup)
        OnMenuPopup(this);
    // A grid needs images and at least one item to lay out and to size itself by.
    if (!m_images || m_images->Count() == 0 || m_items->Count() == 0)
        return;
    m_indexAtPopup = m_itemIndex;
    m_window = std::make_unique<TskSkinImagesMenuPopupWindow>(this);
    m_window->Show(rect);
}

void TskSkinImagesMenu::CloseUp(bool chosen)
{
    if (!m_window)
        return;
    m_closedWindow = std::move(m_window);
    if (m_utility.Handle())
        ::PostMessageW(m_utility.Handle(), kFreeClosedWindow, 0, 0);
    if (OnInternalClose)
        OnInternalClose(this);
    if (OnMenuClose)
        OnMenuClose(this);
    if (!chosen || m_itemIndex == -1)
        return;
    if (TskImagesMenuItem* item = GetSelectedItem(); item && item->OnClick)
        item->OnClick(this);
    if (OnItemClick)
        OnItemClick(this);
    if (m_itemIndex != m_indexAtPopup) {
        if (OnInternalChange)
            OnInternalChange(this);
        if (OnChange)
            OnChange(this);
    }
}

void TskSkinImagesMenu::UtilityProc(TMessage& message)
{
    if (message.Msg == kFreeClosedWindow) {
        m_closedWindow.reset();
        return;
    }
    m_utility.Default(message);
}
