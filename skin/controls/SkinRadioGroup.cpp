#include "skin/controls/SkinRadioGroup.h"

#include "skin/controls/SkinControlPublishing.h"
#include "rtl/StringList.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

void PublishRadioGroup(TPublisher<TskSkinRadioGroup>& p)
{
    using G = TskSkinRadioGroup;
    p.Property(L"Items", L"TStrings", &G::Items, &G::SetItems)
        .Property(L"ItemIndex", L"Integer", &G::ItemIndex, &G::SetItemIndex)
        .Property(L"Columns", L"Integer", &G::Columns, &G::SetColumns)
        .Property(L"Images", L"TCustomImageList", &G::Images, &G::SetImages)
        .Property(L"ButtonSkinDataName", L"string", &G::ButtonSkinDataName, &G::SetButtonSkinDataName)
        .Property(L"ButtonDefaultFont", L"TFont", &G::ButtonDefaultFont, &G::SetButtonDefaultFont)
        .Property(L"OnClick", L"TNotifyEvent", &G::OnClick, &G::OnClick);
    PublishControlGroups(p, {pgAlign, pgAnchors, pgCaption, pgColor, pgFont, pgEnabled, pgVisible, pgHints, pgTabs,
                             pgPopupMenu, pgFocusEvents, pgBiDiMode});
}

}  // namespace

TskGroupButton::TskGroupButton(TskSkinCustomRadioGroup* group) : TskSkinCheckRadioBox(group), m_group(group)
{
    SetFlat(true);
    SetDefaultWidth(0);
    SetDefaultHeight(0);
    group->m_buttons.push_back(this);
    SetVisible(false);
    SetEnabled(group->Enabled());
    SetParentShowHint(false);
    OnClick = TNotifyEvent(group, &TskSkinCustomRadioGroup::ButtonClicked);
    SetParent(group);
    SetRadio(true);
    SetCanFocused(true);
    SetSkinDataName(L"radiobox");
    SetGroupIndex(1);
}

TskGroupButton::~TskGroupButton()
{
    auto& buttons = m_group->m_buttons;
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
}

void TskGroupButton::KeyDown(WORD& key, TShiftState shift)
{
    TskSkinCheckRadioBox::KeyDown(key, shift);
    m_group->PassKeyDown(key, shift);
}

void TskGroupButton::KeyPress(wchar_t& key)
{
    TskSkinCheckRadioBox::KeyPress(key);
    m_group->PassKeyPress(key);
    if ((key == L'\b' || key == L' ') && !m_group->CanModify())
        key = 0;
}

void TskGroupButton::WndProc(TMessage& message)
{
    if (message.Msg == WM_KEYUP && message.WParam == VK_SPACE && !m_group->CanModify())
        return;  // a group that may not change keeps its selection
    if (message.Msg == CN_COMMAND) {
        if (m_inClick)
            return;
        const WORD code = HIWORD(message.WParam);
        if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && !m_group->CanModify())
            return;
        m_inClick = true;
        try {
            TskSkinCheckRadioBox::WndProc(message);
        } catch (...) {
            Application->HandleException(this);
        }
        m_inClick = false;
        return;
    }
    TskSkinCheckRadioBox::WndProc(message);
}

TskSkinCustomRadioGroup::TskSkinCustomRadioGroup(TComponent* owner)
    : TskSkinGroupBox(owner), m_items(std::make_unique<TStringList>()), m_buttonDefaultFont(std::make_unique<TFont>())
{
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    m_items->OnChange = TNotifyEvent(this, &TskSkinCustomRadioGroup::ItemsChanged);
    m_buttonDefaultFont->SetName(L"Arial");
    m_buttonDefaultFont->SetHeight(14);
}

TskSkinCustomRadioGroup::~TskSkinCustomRadioGroup()
{
    m_items->OnChange = nullptr;
    while (!m_buttons.empty())
        delete m_buttons.back();  // the destructor takes it off the list
    SetComponentReference<TCustomImageList>(this, m_images, nullptr);
}

TStrings* TskSkinCustomRadioGroup::Items() const { return m_items.get(); }

void TskSkinCustomRadioGroup::SetItems(TStrings* value) { m_items->Assign(value); }

void TskSkinCustomRadioGroup::Notification(TComponent* component, TOperation operation)
{
    TskSkinGroupBox::Notification(component, operation);
    if (operation == opRemove && component == m_images)
        SetImages(nullptr);
}

void TskSkinCustomRadioGroup::SetItemIndex(int value)
{
    // While the form is built the lines may come later: the index waits for Loaded.
    if (m_reading || ComponentState().Contains(csLoading)) {
        m_itemIndex = value;
        return;
    }
    value = std::max(-1, std::min(value, ButtonCount() - 1));
    if (value == m_itemIndex)
        return;
    if (m_itemIndex >= 0)
        m_buttons[m_itemIndex]->SetChecked(false);
    m_itemIndex = value;
    if (value >= 0)
        m_buttons[value]->SetChecked(true);  // ButtonClicked fires the group's OnClick
}

void TskSkinCustomRadioGroup::SetColumns(int value)
{
    value = std::max(1, std::min(value, 16));
    if (value == m_columns)
        return;
    m_columns = value;
    LayoutButtons();
    Invalidate();
}

void TskSkinCustomRadioGroup::SetImages(TCustomImageList* value)
{
    SetComponentReference<TCustomImageList>(this, m_images, value);
    for (auto* button : m_buttons)
        button->SetImages(value);
}

void TskSkinCustomRadioGroup::SetButtonSkinDataName(const String& value)
{
    m_buttonSkinDataName = value;
    for (auto* button : m_buttons)
        button->SetSkinDataName(value);
}

void TskSkinCustomRadioGroup::SetButtonDefaultFont(TFont* value)
{
    m_buttonDefaultFont->Assign(value);
    for (auto* button : m_buttons)
        button->SetDefaultFont(m_buttonDefaultFont.get());
}

void TskSkinCustomRadioGroup::ItemsChanged(TObject*)
{
    if (m_reading)
        return;
    if (ComponentState().Contains(csLoading)) {
        RefreshButtons(false);  // the index set so far stays for Loaded
        return;
    }
    if (m_itemIndex >= m_items->Count())
        m_itemIndex = m_items->Count() - 1;
    RefreshButtons();
}

void TskSkinCustomRadioGroup::ButtonClicked(TObject* sender)
{
    if (m_updating)
        return;
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), sender);
    if (found == m_buttons.end())
        return;
    m_itemIndex = static_cast<int>(found - m_buttons.begin());
    Perform(CM_CHANGED, 0, 0);
    if (OnClick)
        OnClick(this);
}

void TskSkinCustomRadioGroup::SetButtonsCount(int count)
{
    while (ButtonCount() < count)
        new TskGroupButton(this);
    while (ButtonCount() > count)
        delete m_buttons.back();
    for (int i = 0; i < ButtonCount(); ++i) {
        TskGroupButton* button = m_buttons[i];
        button->SetImageIndex(i);
        button->SetSkinData(SkinData());
        button->SetSkinDataName(m_buttonSkinDataName);
        button->SetDefaultFont(m_buttonDefaultFont.get());
        button->SetUseSkinFont(UseSkinFont());
    }
}

void TskSkinCustomRadioGroup::RefreshButtons(bool checkSelected)
{
    SetButtonsCount(m_items->Count());
    for (int i = 0; i < ButtonCount(); ++i)
        m_buttons[i]->SetCaption(m_items->Get(i));
    if (checkSelected && m_itemIndex >= 0) {
        m_updating = true;
        m_buttons[m_itemIndex]->SetChecked(true);
        m_updating = false;
    }
    LayoutButtons();
    Invalidate();
}

void TskSkinCustomRadioGroup::LayoutButtons()
{
    if (m_buttons.empty() || m_reading)
        return;
    const RECT r = GetAdjustedClientRect(this);
    const int count = ButtonCount();
    const int rows = (count + m_columns - 1) / m_columns;
    const int buttonWidth = (r.right - r.left) / m_columns - 2;
    const int buttonHeight = (r.bottom - r.top) / rows;
    if (!HandleAllocated()) {
        for (int i = 0; i < count; ++i) {
            m_buttons[i]->SetBounds((i / rows) * buttonWidth + r.left + 1, (i % rows) * buttonHeight + r.top,
                                    buttonWidth, buttonHeight);
            m_buttons[i]->SetVisible(true);
        }
        return;
    }
    // One batch for all buttons, so that the group repaints once.
    HDWP batch = ::BeginDeferWindowPos(count);
    for (int i = 0; i < count && batch; ++i) {
        TskGroupButton* button = m_buttons[i];
        const int left = (i / rows) * buttonWidth + r.left + 1;
        const int top = (i % rows) * buttonHeight + r.top;
        batch = ::DeferWindowPos(batch, button->Handle(), nullptr, left, top, buttonWidth, buttonHeight,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch)
        ::EndDeferWindowPos(batch);
    for (auto* button : m_buttons)
        button->SetVisible(true);
}

void TskSkinCustomRadioGroup::ApplySkin()
{
    TskSkinGroupBox::ApplySkin();
    LayoutButtons();
}

void TskSkinCustomRadioGroup::SetSkinData(TskSkinData* value)
{
    TskSkinGroupBox::SetSkinData(value);
    for (auto* button : m_buttons)
        button->SetSkinData(value);
}

void TskSkinCustomRadioGroup::Loaded()
{
    TskSkinGroupBox::Loaded();
    // The index set while the form was built checks its button now, quietly.
    m_itemIndex = std::max(-1, std::min(m_itemIndex, ButtonCount() - 1));
    RefreshButtons();
}

void TskSkinCustomRadioGroup::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        TskSkinGroupBox::Dispatch(message);
        for (auto* button : m_buttons)
            button->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
    case WM_SIZE:
        TskSkinGroupBox::Dispatch(message);
        LayoutButtons();
        return;
    }
    TskSkinGroupBox::Dispatch(message);
}

TskSkinRadioGroup::TskSkinRadioGroup(TComponent* owner) : TskSkinCustomRadioGroup(owner)
{
    PublishProperties<TskSkinRadioGroup, TskSkinGroupBox>(&PublishRadioGroup);
}
