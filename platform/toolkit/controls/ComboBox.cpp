#include "toolkit/controls/ComboBox.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"

namespace {

void PublishCustomComboBox(TPublisher<TCustomComboBox>& p)
{
    RegisterEnum<TComboBoxStyle>(L"TComboBoxStyle", {L"csDropDown", L"csSimple", L"csDropDownList",
                                                      L"csOwnerDrawFixed", L"csOwnerDrawVariable"});
    RegisterEnum<TEditCharCase>(L"TEditCharCase", {L"ecNormal", L"ecUpperCase", L"ecLowerCase"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgText, pgColor, pgFont, pgEnabled, pgVisible, pgHints,
                             pgClickEvents, pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"Items", L"TStrings", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
        .Property(L"ItemIndex", L"Integer", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex)
        .Property(L"Style", L"TComboBoxStyle", &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
        .Property(L"Sorted", L"Boolean", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
        .Property(L"DropDownCount", L"Integer", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
        .Property(L"ItemHeight", L"Integer", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
        .Property(L"MaxLength", L"Integer", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength)
        .Property(L"CharCase", L"TEditCharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase)
        .Property(L"OnChange", L"TNotifyEvent", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange)
        .Property(L"OnSelect", L"TNotifyEvent", &TCustomComboBox::OnSelect, &TCustomComboBox::OnSelect)
        .Property(L"OnDropDown", L"TNotifyEvent", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown)
        .Property(L"OnCloseUp", L"TNotifyEvent", &TCustomComboBox::OnCloseUp, &TCustomComboBox::OnCloseUp)
        .Property(L"OnDrawItem", L"TDrawItemEvent", &TCustomComboBox::OnDrawItem, &TCustomComboBox::OnDrawItem)
        .Property(L"OnMeasureItem", L"TMeasureItemEvent", &TCustomComboBox::OnMeasureItem,
                  &TCustomComboBox::OnMeasureItem);
}

}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TNativeControl(owner), TOwnerDrawItems(*this, kComboBoxMessages)
{
    PublishProperties<TCustomComboBox, TNativeControl>(&PublishCustomComboBox);
    SetControlStyle({csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight});
    SetBounds(Left(), Top(), 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomComboBox::~TCustomComboBox()
{
    DestroyHandle();
}

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TNativeControl::CreateParams(params);
    CreateSubClass(params, L"COMBOBOX");
    static constexpr DWORD kStyles[] = {
        CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
        CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE,
    };
    params.Style |= kStyles[m_style] | WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL;
    if (Sorted())
        params.Style |= CBS_SORT;
    if (m_charCase == ecUpperCase)
        params.Style |= CBS_UPPERCASE;
    else if (m_charCase == ecLowerCase)
        params.Style |= CBS_LOWERCASE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomComboBox::CreateWnd()
{
    // The window text is set again below: a drop-down list takes only the text of an item.
    const String text = Text();
    TNativeControl::CreateWnd();
    Send(CB_LIMITTEXT, static_cast<WPARAM>(m_maxLength));
    if (m_style == csOwnerDrawFixed)
        Send(CB_SETITEMHEIGHT, 0, m_itemHeight);
    m_items->WindowCreated();
    SetDropDownHeight();
    if (m_savedItemIndex >= 0)
        Send(CB_SETCURSEL, static_cast<WPARAM>(m_savedItemIndex));
    else if (m_style == csDropDown || m_style == csSimple)
        ::SetWindowTextW(Handle(), text.c_str());
}

void TCustomComboBox::DestroyWnd()
{
    m_savedItemIndex = ItemIndex();
    m_items->WindowDestroying();
    TNativeControl::DestroyWnd();
}

void TCustomComboBox::SetDropDownHeight()
{
    // The height of a drop-down combo box's window is the height of its open list.
    if (!HandleAllocated() || m_style == csSimple)
        return;
    const int itemHeight = static_cast<int>(Send(CB_GETITEMHEIGHT, 0));
    const int rows = std::max(1, std::min(m_dropDownCount, std::max(m_items->Count(), 1)));
    RECT rect{};
    ::GetWindowRect(Handle(), &rect);
    const int closedHeight = static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1))) + 8;
    ::SetWindowPos(Handle(), nullptr, 0, 0, rect.right - rect.left, closedHeight + rows * itemHeight + 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

int TCustomComboBox::ItemIndex() const
{
    return HandleAllocated() ? static_cast<int>(Send(CB_GETCURSEL)) : m_savedItemIndex;
}

void TCustomComboBox::SetItemIndex(int index)
{
    if (!HandleAllocated()) {
        m_savedItemIndex = index;
        if (index >= 0 && index < m_items->Count())
            SetText(m_items->Get(index));
        return;
    }
    if (ItemIndex() != index)
        Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void TCustomComboBox::SetStyle(TComboBoxStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(int count)
{
    if (count < 1)
        return;
    m_dropDownCount = count;
    SetDropDownHeight();
}

bool TCustomComboBox::DroppedDown() const
{
    return HandleAllocated() && Send(CB_GETDROPPEDSTATE) != 0;
}

void TCustomComboBox::SetDroppedDown(bool dropped)
{
    Send(CB_SHOWDROPDOWN, dropped ? TRUE : FALSE);
}

int TCustomComboBox::ItemHeight() const
{
    if (HandleAllocated() && (m_style == csDropDown || m_style == csDropDownList || m_style == csSimple))
        return static_cast<int>(Send(CB_GETITEMHEIGHT, 0));
    return m_itemHeight;
}

void TCustomComboBox::SetItemHeight(int height)
{
    if (height <= 0 || m_itemHeight == height)
        return;
    m_itemHeight = height;
    if (m_style == csOwnerDrawFixed || m_style == csOwnerDrawVariable)
        RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int length)
{
    m_maxLength = length < 0 ? 0 : length;
    if (HandleAllocated())
        Send(CB_LIMITTEXT, static_cast<WPARAM>(m_maxLength));
}

void TCustomComboBox::SetCharCase(TEditCharCase charCase)
{
    if (m_charCase == charCase)
        return;
    m_charCase = charCase;
    RecreateWnd();
}

void TCustomComboBox::Clear()
{
    m_items->Clear();
    SetText(String());
    m_savedItemIndex = -1;
}

HWND TCustomComboBox::EditHandle() const
{
    if (!HandleAllocated() || (m_style != csDropDown && m_style != csSimple))
        return nullptr;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(const_cast<TCustomComboBox*>(this)->Handle(), &info);
    return info.hwndItem;
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    // Without an OnSelect handler a selection is a change of the text like any other.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TCustomComboBox::CNCommand(TMessage& message)
{
    switch (HIWORD(message.WParam)) {
    case CBN_DBLCLK:
        DblClick();
        break;
    case CBN_EDITCHANGE:
        Change();
        break;
    case CBN_SELCHANGE: {
        // The edit shows the new item only after this notification: take its text now.
        const int index = ItemIndex();
        if (index >= 0 && index < m_items->Count())
            SetTextBuf(m_items->Get(index).c_str());
        Click();
        Select();
        break;
    }
    case CBN_DROPDOWN:
        DropDown();
        break;
    case CBN_CLOSEUP:
        CloseUp();
        break;
    }
}

void TCustomComboBox::WndProc(TMessage& message)
{
    if (message.Msg == CN_COMMAND) {
        CNCommand(message);
        return;
    }
    if (AnswerOwnerDraw(message))
        return;
    TNativeControl::WndProc(message);
}

TComboBox::TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
