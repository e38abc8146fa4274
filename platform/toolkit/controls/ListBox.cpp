#include "toolkit/controls/ListBox.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"

TOwnerDrawState OwnerDrawState(UINT itemState)
{
    static constexpr std::pair<UINT, TOwnerDrawStateFlag> kBits[] = {
        {ODS_SELECTED, odSelected}, {ODS_GRAYED, odGrayed}, {ODS_DISABLED, odDisabled},
        {ODS_CHECKED, odChecked}, {ODS_FOCUS, odFocused}, {ODS_DEFAULT, odDefault},
        {ODS_HOTLIGHT, odHotLight}, {ODS_INACTIVE, odInactive}, {ODS_NOACCEL, odNoAccel},
        {ODS_NOFOCUSRECT, odNoFocusRect}, {ODS_COMBOBOXEDIT, odComboBoxEdit},
    };
    TOwnerDrawState state;
    for (const auto& [bit, flag] : kBits)
        if (itemState & bit)
            state.Include(flag);
    return state;
}

namespace {

void PublishCustomListBox(TPublisher<TCustomListBox>& p)
{
    RegisterEnum<TListBoxStyle>(L"TListBoxStyle", {L"lbStandard", L"lbOwnerDrawFixed", L"lbOwnerDrawVariable"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgColor, pgFont, pgEnabled, pgVisible, pgHints, pgClickEvents,
                             pgMouseEvents, pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"Items", L"TStrings", &TCustomListBox::Items, &TCustomListBox::SetItems)
        .Property(L"ItemIndex", L"Integer", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex)
        .Property(L"MultiSelect", L"Boolean", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
        .Property(L"ExtendedSelect", L"Boolean", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect)
        .Property(L"Sorted", L"Boolean", &TCustomListBox::Sorted, &TCustomListBox::SetSorted)
        .Property(L"Style", L"TListBoxStyle", &TCustomListBox::Style, &TCustomListBox::SetStyle)
        .Property(L"ItemHeight", L"Integer", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
        .Property(L"Columns", L"Integer", &TCustomListBox::Columns, &TCustomListBox::SetColumns)
        .Property(L"IntegralHeight", L"Boolean", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight)
        .Property(L"BorderStyle", L"TBorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
        .Property(L"OnDrawItem", L"TDrawItemEvent", &TCustomListBox::OnDrawItem, &TCustomListBox::OnDrawItem)
        .Property(L"OnMeasureItem", L"TMeasureItemEvent", &TCustomListBox::OnMeasureItem,
                  &TCustomListBox::OnMeasureItem);
}

}  // namespace

namespace {

// A draw request: the canvas on the request's DC in the item's colours, `draw` for an item to draw,
// then the focus frame.
template <typename Draw>
void DrawOwnerDrawItem(TControlCanvas& canvas, TControl& control, const DRAWITEMSTRUCT& item, Draw draw)
{
    const TOwnerDrawState state = OwnerDrawState(item.itemState);
    TCanvasPaintBinding binding(canvas, item.hDC);
    canvas.SetFont(control.Font());
    const bool selected = state.Contains(odSelected);
    canvas.Brush()->SetColor(selected ? clHighlight : control.Color());
    canvas.Font()->SetColor(selected ? clHighlightText : control.Font()->Color());
    const int index = static_cast<int>(item.itemID);
    // A change of focus alone redraws only the focus frame.
    if (index >= 0 && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        draw(index, item.rcItem, state);
    else if (index < 0)
        canvas.FillRect(item.rcItem);
    if (state.Contains(odFocused) && !state.Contains(odNoFocusRect))
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace

TOwnerDrawItems::TOwnerDrawItems(TWinControl& control, const TItemMessages& messages)
    : m_items(std::make_unique<TItemStrings>(control, messages)),
      m_canvas(std::make_unique<TControlCanvas>(&control)),
      m_control(control)
{
}

void TOwnerDrawItems::SetSorted(bool sorted)
{
    if (Sorted() == sorted)
        return;
    if (m_control.HandleAllocated()) {
        m_control.DestroyHandle();
        m_items->SetSorted(sorted);
        m_control.HandleNeeded();
    } else {
        m_items->SetSorted(sorted);
    }
}

void TOwnerDrawItems::DrawItem(int index, RECT rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        OnDrawItem(&m_control, index, rect, state);
        return;
    }
    m_canvas->FillRect(rect);
    if (index >= 0 && index < m_items->Count())
        m_canvas->TextOut(rect.left + 2, rect.top, m_items->Get(index));
}

void TOwnerDrawItems::MeasureItem(int index, int& height)
{
    if (OnMeasureItem)
        OnMeasureItem(&m_control, index, height);
}

bool TOwnerDrawItems::AnswerOwnerDraw(TMessage& message)
{
    switch (message.Msg) {
    case CN_DRAWITEM:
        DrawOwnerDrawItem(*m_canvas, m_control, *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam),
                          [this](int index, RECT rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
        message.Result = TRUE;
        return true;
    case CN_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        int height = m_itemHeight;
        if (ItemHeightsVary() && static_cast<int>(item->itemID) >= 0)
            MeasureItem(static_cast<int>(item->itemID), height);
        item->itemHeight = static_cast<UINT>(height);
        message.Result = TRUE;
        return true;
    }
    }
    return false;
}

TCustomListBox::TCustomListBox(TComponent* owner)
    : TNativeControl(owner), TOwnerDrawItems(*this, kListBoxMessages)
{
    PublishProperties<TCustomListBox, TNativeControl>(&PublishCustomListBox);
    SetControlStyle({csSetCaption, csDoubleClicks, csOpaque});
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomListBox::~TCustomListBox()
{
    // The window goes first: its last messages still read the items and the canvas.
    DestroyHandle();
}

void TCustomListBox::CreateParams(TCreateParams& params)
{
    TNativeControl::CreateParams(params);
    CreateSubClass(params, L"LISTBOX");
    params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_HSCROLL;
    if (Sorted())
        params.Style |= LBS_SORT;
    if (m_multiSelect)
        params.Style |= m_extendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (m_style == lbOwnerDrawFixed)
        params.Style |= LBS_OWNERDRAWFIXED;
    else if (m_style == lbOwnerDrawVariable)
        params.Style |= LBS_OWNERDRAWVARIABLE;
    if (m_columns > 0)
        params.Style |= LBS_MULTICOLUMN;
    if (!m_integralHeight)
        params.Style |= LBS_NOINTEGRALHEIGHT;
    if (m_borderStyle == bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListBox::CreateWnd()
{
    TNativeControl::CreateWnd();
    if (m_style == lbOwnerDrawFixed)
        Send(LB_SETITEMHEIGHT, 0, m_itemHeight);
    m_items->WindowCreated();
    ApplyColumnWidth();
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(m_savedTopIndex));
    SetItemIndex(m_savedItemIndex);
}

void TCustomListBox::DestroyWnd()
{
    m_savedItemIndex = ItemIndex();
    m_savedTopIndex = TopIndex();
    m_items->WindowDestroying();
    TNativeControl::DestroyWnd();
}

int TCustomListBox::ItemIndex() const
{
    if (!HandleAllocated())
        return m_savedItemIndex;
    // A multi-selection list has no current selection, only a caret.
    return static_cast<int>(Send(m_multiSelect ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(int index)
{
    if (!HandleAllocated()) {
        m_savedItemIndex = index;
        return;
    }
    if (m_multiSelect)
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    else
        Send(LB_SETCURSEL, static_cast<WPARAM>(index));
}

void TCustomListBox::SetMultiSelect(bool value)
{
    if (m_multiSelect == value)
        return;
    m_multiSelect = value;
    RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool value)
{
    if (m_extendedSelect == value)
        return;
    m_extendedSelect = value;
    RecreateWnd();
}

bool TCustomListBox::Selected(int index) const
{
    const LRESULT result = Send(LB_GETSEL, static_cast<WPARAM>(index));
    if (result == LB_ERR)
        throw EListError(L"List index out of bounds (" + std::to_wstring(index) + L")");
    return result != 0;
}

void TCustomListBox::SetSelected(int index, bool selected)
{
    if (index < 0 || index >= m_items->Count())
        throw EListError(L"List index out of bounds (" + std::to_wstring(index) + L")");
    if (m_multiSelect)
        Send(LB_SETSEL, selected ? TRUE : FALSE, index);
    else
        Send(LB_SETCURSEL, static_cast<WPARAM>(selected ? index : -1));
}

int TCustomListBox::SelCount() const
{
    if (!m_multiSelect)
        return -1;  // the system has no count for a single-selection list
    return static_cast<int>(Send(LB_GETSELCOUNT));
}

void TCustomListBox::SetStyle(TListBoxStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    RecreateWnd();
}

int TCustomListBox::ItemHeight() const
{
    if (HandleAllocated() && m_style == lbStandard)
        return static_cast<int>(Send(LB_GETITEMHEIGHT));
    return m_itemHeight;
}

void TCustomListBox::SetItemHeight(int height)
{
    if (height <= 0 || m_itemHeight == height)
        return;
    m_itemHeight = height;
    if (m_style == lbOwnerDrawFixed)
        RecreateWnd();
}

int TCustomListBox::TopIndex() const
{
    return HandleAllocated() ? static_cast<int>(Send(LB_GETTOPINDEX)) : m_savedTopIndex;
}

void TCustomListBox::SetTopIndex(int index)
{
    if (!HandleAllocated()) {
        m_savedTopIndex = index;
        return;
    }
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(index));
}

void TCustomListBox::SetColumns(int columns)
{
    columns = columns < 0 ? 0 : columns;
    if (m_columns == columns)
        return;
    // Into or out of multi-column style needs a new window; a new count only a new width.
    const bool restyle = (m_columns == 0) != (columns == 0);
    m_columns = columns;
    if (restyle)
        RecreateWnd();
    else
        ApplyColumnWidth();
}

void TCustomListBox::ApplyColumnWidth()
{
    if (!HandleAllocated() || m_columns <= 0)
        return;
    const int width = std::max(1, ClientWidth() / m_columns);
    Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width));
}

void TCustomListBox::SetIntegralHeight(bool value)
{
    if (m_integralHeight == value)
        return;
    m_integralHeight = value;
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    RecreateWnd();
}

int TCustomListBox::ItemAtPos(POINT pos, bool existing) const
{
    const int count = m_items->Count();
    const RECT client = ClientRect();
    if (::PtInRect(&client, pos)) {
        for (int index = TopIndex(); index < count; ++index) {
            const RECT rect = ItemRect(index);
            if (rect.top >= client.bottom && m_columns == 0)
                break;
            if (::PtInRect(&rect, pos))
                return index;
        }
    }
    return existing ? -1 : count;
}

RECT TCustomListBox::ItemRect(int index) const
{
    RECT rect{};
    const int count = m_items->Count();
    if (index == 0 || index < count) {
        Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    } else if (index == count) {
        // The place a new last item would take: below the current last one.
        Send(LB_GETITEMRECT, static_cast<WPARAM>(index - 1), reinterpret_cast<LPARAM>(&rect));
        ::OffsetRect(&rect, 0, rect.bottom - rect.top);
    }
    return rect;
}

void TCustomListBox::WndProc(TMessage& message)
{
    if (AnswerOwnerDraw(message))
        return;
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == LBN_SELCHANGE)
            Click();
        return;
    case WM_SIZE:
        TNativeControl::WndProc(message);
        ApplyColumnWidth();
        return;
    }
    TNativeControl::WndProc(message);
}

TListBox::TListBox(TComponent* owner) : TCustomListBox(owner) {}
