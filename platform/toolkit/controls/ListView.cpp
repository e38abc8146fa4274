#include "toolkit/controls/ListView.h"

#include "toolkit/controls/CommonControls.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

#include <algorithm>

namespace {

void PublishCustomListView(TPublisher<TCustomListView>& p)
{
    RegisterEnum<TViewStyle>(L"TViewStyle", {L"vsIcon", L"vsSmallIcon", L"vsList", L"vsReport"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgColor, pgFont, pgEnabled, pgVisible, pgHints, pgClickEvents,
                             pgMouseEvents, pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"ViewStyle", L"TViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle)
        .Property(L"OwnerData", L"Boolean", &TCustomListView::OwnerData, &TCustomListView::SetOwnerData)
        .Property(L"MultiSelect", L"Boolean", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect)
        .Property(L"HideSelection", L"Boolean", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection)
        .Property(L"ReadOnly", L"Boolean", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly)
        .Property(L"RowSelect", L"Boolean", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect)
        .Property(L"ShowColumnHeaders", L"Boolean", &TCustomListView::ShowColumnHeaders,
                  &TCustomListView::SetShowColumnHeaders)
        .Property(L"BorderStyle", L"TBorderStyle", &TCustomListView::BorderStyle, &TCustomListView::SetBorderStyle)
        .Property(L"LargeImages", L"TCustomImageList", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages)
        .Property(L"SmallImages", L"TCustomImageList", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages)
        .Property(L"OnChange", L"TLVChangeEvent", &TCustomListView::OnChange, &TCustomListView::OnChange)
        .Property(L"OnSelectItem", L"TLVSelectItemEvent", &TCustomListView::OnSelectItem,
                  &TCustomListView::OnSelectItem)
        .Property(L"OnColumnClick", L"TLVColumnClickEvent", &TCustomListView::OnColumnClick,
                  &TCustomListView::OnColumnClick)
        .Property(L"OnData", L"TLVOwnerDataEvent", &TCustomListView::OnData, &TCustomListView::OnData)
        .Property(L"OnDataFind", L"TLVOwnerDataFindEvent", &TCustomListView::OnDataFind, &TCustomListView::OnDataFind)
        .Property(L"OnEditing", L"TLVEditingEvent", &TCustomListView::OnEditing, &TCustomListView::OnEditing)
        .Property(L"OnEdited", L"TLVEditedEvent", &TCustomListView::OnEdited, &TCustomListView::OnEdited)
        .Property(L"Columns", L"TListColumns", &TCustomListView::Columns, &TCustomListView::SetColumns)
        .Property(L"FullDrag", L"Boolean", &TCustomListView::FullDrag, &TCustomListView::SetFullDrag)
        .Property(L"OnColumnDragged", L"TNotifyEvent", &TCustomListView::OnColumnDragged,
                  &TCustomListView::OnColumnDragged);
}

void PublishListColumn(TPublisher<TListColumn>& p)
{
    RegisterControlEnums();
    p.Property(L"Caption", L"TCaption", &TListColumn::Caption, &TListColumn::SetCaption)
        .Property(L"Width", L"TWidth", &TListColumn::Width, &TListColumn::SetWidth)
        .Property(L"Alignment", L"TAlignment", &TListColumn::Alignment, &TListColumn::SetAlignment)
        .Property(L"ImageIndex", L"TImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex);
}

}  // namespace

// ---- TListItem -----------------------------------------------------------------------------------

TListItem::TListItem(TListItems& owner) : m_owner(owner), m_subItems(std::make_unique<TStringList>())
{
    m_subItems->OnChange = [this](TObject*) { Update(); };
}

TCustomListView* TListItem::ListView() const
{
    return &m_owner.Owner();
}

void TListItem::SetCaption(const String& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Update();
    m_owner.Owner().Change(this, ctText);
}

void TListItem::SetImageIndex(int index)
{
    if (m_imageIndex == index)
        return;
    m_imageIndex = index;
    Update();
    m_owner.Owner().Change(this, ctImage);
}

int TListItem::Index() const
{
    return m_owner.Owner().OwnerData() ? m_ownerDataIndex : m_owner.IndexOf(this);
}

void TListItem::Update()
{
    const int index = Index();
    if (index >= 0 && m_owner.Owner().HandleAllocated())
        m_owner.Owner().Send(LVM_UPDATE, static_cast<WPARAM>(index));
}

void TListItem::SetState(UINT state, bool on)
{
    LVITEMW item{};
    item.stateMask = state;
    item.state = on ? state : 0;
    m_owner.Owner().Send(LVM_SETITEMSTATE, static_cast<WPARAM>(Index()), reinterpret_cast<LPARAM>(&item));
}

bool TListItem::Selected() const
{
    return m_owner.Owner().Send(LVM_GETITEMSTATE, static_cast<WPARAM>(Index()), LVIS_SELECTED) != 0;
}

void TListItem::SetSelected(bool selected)
{
    SetState(LVIS_SELECTED, selected);
}

bool TListItem::Focused() const
{
    return m_owner.Owner().Send(LVM_GETITEMSTATE, static_cast<WPARAM>(Index()), LVIS_FOCUSED) != 0;
}

void TListItem::SetFocused(bool focused)
{
    SetState(LVIS_FOCUSED, focused);
}

void TListItem::Delete()
{
    m_owner.Delete(Index());
}

void TListItem::MakeVisible(bool partialOK)
{
    m_owner.Owner().Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(Index()), partialOK ? TRUE : FALSE);
}

RECT TListItem::DisplayRect(int code) const
{
    RECT rect{};
    rect.left = code;
    m_owner.Owner().Send(LVM_GETITEMRECT, static_cast<WPARAM>(Index()), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TListItem::EditCaption()
{
    m_owner.Owner().Send(LVM_EDITLABELW, static_cast<WPARAM>(Index()));
}

// ---- TListItems ----------------------------------------------------------------------------------

TListItems::~TListItems() = default;

int TListItems::Count() const
{
    if (m_owner.OwnerData())
        return m_ownerDataCount;
    return m_owner.HandleAllocated() ? static_cast<int>(m_owner.Send(LVM_GETITEMCOUNT)) : 0;
}

void TListItems::SetCount(int count)
{
    m_ownerDataCount = std::max(0, count);
    if (m_owner.OwnerData() && m_owner.HandleAllocated())
        m_owner.Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(m_ownerDataCount), 0);
}

TListItem* TListItems::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(L"List index out of bounds (" + std::to_wstring(index) + L")");
    return m_owner.ItemOfRow(index);
}

int TListItems::IndexOf(const TListItem* item) const
{
    if (!m_owner.HandleAllocated())
        return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(item);
    return static_cast<int>(m_owner.Send(LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

void TListItems::InsertRow(int index, TListItem* item)
{
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    row.iItem = index;
    row.pszText = LPSTR_TEXTCALLBACKW;
    row.iImage = I_IMAGECALLBACK;
    row.lParam = reinterpret_cast<LPARAM>(item);
    if (m_owner.Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)) < 0)
        throw EOutOfMemory(L"Failed to insert a list item");
}

TListItem* TListItems::Add()
{
    return Insert(Count());
}

TListItem* TListItems::Insert(int index)
{
    if (m_owner.OwnerData())
        throw EInvalidOperation(L"An owner-data list view has no item objects to add");
    auto item = std::make_unique<TListItem>(*this);
    InsertRow(index, item.get());
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

void TListItems::Delete(int index)
{
    // LVN_DELETEITEM frees the object (ItemDeleted).
    m_owner.Send(LVM_DELETEITEM, static_cast<WPARAM>(index));
}

void TListItems::Clear()
{
    if (m_owner.OwnerData()) {
        SetCount(0);
        return;
    }
    if (m_owner.HandleAllocated())
        m_owner.Send(LVM_DELETEALLITEMS);
    m_items.clear();
}

void TListItems::ItemDeleted(TListItem* item)
{
    std::erase_if(m_items, [item](const auto& owned) { return owned.get() == item; });
}

void TListItems::BeginUpdate()
{
    if (m_updateCount++ == 0 && m_owner.HandleAllocated())
        m_owner.Send(WM_SETREDRAW, FALSE);
}

void TListItems::EndUpdate()
{
    if (--m_updateCount == 0 && m_owner.HandleAllocated()) {
        m_owner.Send(WM_SETREDRAW, TRUE);
        m_owner.Invalidate();
    }
}

void TListItems::SaveForNewWindow()
{
    m_savedOrder.clear();
    if (m_owner.OwnerData())
        return;
    for (int i = 0; i < Count(); ++i)
        m_savedOrder.push_back(m_owner.ItemOfRow(i));
}

void TListItems::RestoreIntoNewWindow()
{
    if (m_owner.OwnerData()) {
        m_owner.Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(m_ownerDataCount), 0);
        return;
    }
    for (size_t i = 0; i < m_savedOrder.size(); ++i)
        InsertRow(static_cast<int>(i), m_savedOrder[i]);
    m_savedOrder.clear();
}

// Posted by the view to itself when the user dropped a dragged column.
constexpr UINT CM_COLUMNSDRAGGED = CM_BASE + 58;

// ---- TListColumn(s) ------------------------------------------------------------------------------

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection)
{
    // A new column becomes the window's last item.
    m_windowIndex = collection ? collection->Count() - 1 : -1;
    PublishProperties<TListColumn, TObject>(&PublishListColumn);
}

TCustomListView* TListColumn::View() const
{
    auto* columns = dynamic_cast<TListColumns*>(Collection());
    return columns ? &columns->View() : nullptr;
}

void TListColumn::Apply() const
{
    TCustomListView* view = View();
    if (!view || !view->HandleAllocated())
        return;
    static constexpr int kFormats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
    String caption = m_caption;
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = caption.data();
    column.cx = m_width;
    column.fmt = kFormats[m_alignment];
    if (m_imageIndex >= 0) {
        column.mask |= LVCF_IMAGE;
        column.fmt |= LVCFMT_IMAGE;
        column.iImage = m_imageIndex;
    }
    const auto index = static_cast<WPARAM>(m_windowIndex);
    if (!view->Send(LVM_SETCOLUMNW, index, reinterpret_cast<LPARAM>(&column)))
        view->Send(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

void TListColumn::SetImageIndex(int index)
{
    m_imageIndex = index;
    Apply();
}

void TListColumn::SetCaption(const String& caption)
{
    m_caption = caption;
    Apply();
}

int TListColumn::Width() const
{
    if (const TCustomListView* view = View(); view && view->HandleAllocated())
        return static_cast<int>(view->Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(m_windowIndex)));
    return m_width;
}

void TListColumn::SetWidth(int width)
{
    m_width = width;
    Apply();
}

void TListColumn::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    Apply();
}

void TListColumn::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TListColumn*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    m_caption = other->m_caption;
    m_width = other->Width();
    m_alignment = other->m_alignment;
    m_imageIndex = other->m_imageIndex;
    Apply();
}

TListColumns::TListColumns(TCustomListView& view) : TCollection(ItemClassOf<TListColumn>(), &view), m_view(view) {}

TListColumn* TListColumns::Add()
{
    auto* column = static_cast<TListColumn*>(TCollection::Add());
    column->Apply();
    return column;
}

void TListColumns::Notify(TCollectionItem* item, TCollectionNotification action)
{
    TCollection::Notify(item, action);
    auto* column = static_cast<TListColumn*>(item);
    if (action != cnExtracting)
        return;
    if (m_view.HandleAllocated())
        m_view.Send(LVM_DELETECOLUMN, static_cast<WPARAM>(column->m_windowIndex));
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->m_windowIndex > column->m_windowIndex)
            --Items(i)->m_windowIndex;
}

void TListColumns::ApplyAll() const
{
    // A new window gets the items in their own order, then the display order they had.
    std::vector<TListColumn*> byWindowIndex(static_cast<size_t>(Count()));
    std::vector<int> order;
    for (int i = 0; i < Count(); ++i) {
        byWindowIndex[static_cast<size_t>(Items(i)->m_windowIndex)] = Items(i);
        order.push_back(Items(i)->m_windowIndex);
    }
    for (TListColumn* column : byWindowIndex)
        column->Apply();
    if (m_view.HandleAllocated() && !order.empty())
        m_view.Send(LVM_SETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
}

void TListColumns::FollowDisplayOrder()
{
    const std::vector<int> order = m_view.ColumnOrder();
    for (size_t position = 0; position < order.size(); ++position)
        for (int i = static_cast<int>(position); i < Count(); ++i)
            if (Items(i)->m_windowIndex == order[position]) {
                Items(i)->SetIndex(static_cast<int>(position));
                break;
            }
}

// ---- TCustomListView -----------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* owner)
    : TNativeControl(owner),
      m_items(std::make_unique<TListItems>(*this)),
      m_columns(std::make_unique<TListColumns>(*this))
{
    PublishProperties<TCustomListView, TNativeControl>(&PublishCustomListView);
    SetControlStyle({csCaptureMouse, csDoubleClicks, csClickEvents});
    SetBounds(Left(), Top(), 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomListView::~TCustomListView()
{
    BeginDestroy();
    DestroyHandle();
}

void TCustomListView::CreateParams(TCreateParams& params)
{
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    TNativeControl::CreateParams(params);
    CreateSubClass(params, WC_LISTVIEWW);
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    params.Style |= kViews[m_viewStyle] | LVS_SHAREIMAGELISTS;
    if (!m_multiSelect)
        params.Style |= LVS_SINGLESEL;
    if (!m_hideSelection)
        params.Style |= LVS_SHOWSELALWAYS;
    if (!m_readOnly)
        params.Style |= LVS_EDITLABELS;
    if (!m_showColumnHeaders)
        params.Style |= LVS_NOCOLUMNHEADER;
    if (m_autoArrange)
        params.Style |= LVS_AUTOARRANGE;
    if (m_ownerData)
        params.Style |= LVS_OWNERDATA;
    if (m_borderStyle == bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListView::CreateWnd()
{
    TNativeControl::CreateWnd();
    ApplyColors();
    if (m_rowSelect)
        Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    if (m_fullDrag)
        Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    ApplyImageLists();
    m_columns->ApplyAll();
    if (m_recreating || m_ownerData) {
        m_recreating = false;
        m_items->RestoreIntoNewWindow();
    }
}

void TCustomListView::DestroyWnd()
{
    if (!ComponentState().Contains(csDestroying)) {
        m_items->SaveForNewWindow();
        m_recreating = true;
    }
    TNativeControl::DestroyWnd();
}

void TCustomListView::ApplyImageLists()
{
    if (!HandleAllocated())
        return;
    Send(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(m_largeImages ? m_largeImages->Handle() : nullptr));
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_smallImages ? m_smallImages->Handle() : nullptr));
}

void TCustomListView::Notification(TComponent* component, TOperation operation)
{
    TNativeControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_largeImages)
        SetLargeImages(nullptr);
    if (component == m_smallImages)
        SetSmallImages(nullptr);
}

void TCustomListView::SetLargeImages(TCustomImageList* images)
{
    m_largeImages = images;
    if (images)
        images->FreeNotification(this);
    ApplyImageLists();
}

void TCustomListView::SetSmallImages(TCustomImageList* images)
{
    m_smallImages = images;
    if (images)
        images->FreeNotification(this);
    ApplyImageLists();
}

void TCustomListView::SetViewStyle(TViewStyle style)
{
    if (m_viewStyle == style)
        return;
    m_viewStyle = style;
    // The view style is the one style the system lets change on a live window.
    if (HandleAllocated()) {
        static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
        const auto current = static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE));
        ::SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>((current & ~LVS_TYPEMASK) | kViews[style]));
        Invalidate();
    }
}

void TCustomListView::SetOwnerData(bool value)
{
    if (m_ownerData == value)
        return;
    m_items->Clear();
    m_ownerData = value;
    RecreateWnd();
}

void TCustomListView::SetMultiSelect(bool value)
{
    if (m_multiSelect != value) {
        m_multiSelect = value;
        RecreateWnd();
    }
}

void TCustomListView::SetHideSelection(bool value)
{
    if (m_hideSelection != value) {
        m_hideSelection = value;
        RecreateWnd();
    }
}

void TCustomListView::SetReadOnly(bool value)
{
    if (m_readOnly != value) {
        m_readOnly = value;
        RecreateWnd();
    }
}

void TCustomListView::SetRowSelect(bool value)
{
    m_rowSelect = value;
    if (HandleAllocated())
        Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, value ? LVS_EX_FULLROWSELECT : 0);
}

void TCustomListView::SetFullDrag(bool value)
{
    m_fullDrag = value;
    if (HandleAllocated())
        Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, value ? LVS_EX_HEADERDRAGDROP : 0);
}

std::vector<int> TCustomListView::ColumnOrder() const
{
    std::vector<int> order(static_cast<size_t>(m_columns->Count()));
    if (!HandleAllocated() || order.empty() ||
        !Send(LVM_GETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()))) {
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = m_columns->Items(static_cast<int>(i))->WindowIndex();
    }
    return order;
}

void TCustomListView::SetShowColumnHeaders(bool value)
{
    if (m_showColumnHeaders != value) {
        m_showColumnHeaders = value;
        RecreateWnd();
    }
}

void TCustomListView::SetAutoArrange(bool value)
{
    if (m_autoArrange != value) {
        m_autoArrange = value;
        RecreateWnd();
    }
}

void TCustomListView::SetBorderStyle(TBorderStyle style)
{
    if (m_borderStyle != style) {
        m_borderStyle = style;
        RecreateWnd();
    }
}

TListItem* TCustomListView::ItemOfRow(int row) const
{
    if (row < 0)
        return nullptr;
    if (m_ownerData) {
        // One object stands for whichever row is asked about, filled by the view's owner.
        if (!m_items->m_ownerDataItem)
            m_items->m_ownerDataItem = std::make_unique<TListItem>(*m_items);
        TListItem* item = m_items->m_ownerDataItem.get();
        item->SetIndexForOwnerData(row);
        const_cast<TCustomListView*>(this)->OwnerDataFetch(item, {irText, irImage, irParam, irState});
        return item;
    }
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<TListItem*>(item.lParam);
}

TListItem* TCustomListView::Selected() const
{
    return ItemOfRow(ItemIndex());
}

void TCustomListView::SetSelected(TListItem* item)
{
    // Everything else loses the selection first.
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    if (item)
        item->SetSelected(true);
}

int TCustomListView::ItemIndex() const
{
    if (!HandleAllocated())
        return -1;
    return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TCustomListView::SetItemIndex(int index)
{
    SetSelected(index >= 0 && index < m_items->Count() ? m_items->Item(index) : nullptr);
}

int TCustomListView::SelCount() const
{
    return HandleAllocated() ? static_cast<int>(Send(LVM_GETSELECTEDCOUNT)) : 0;
}

TListItem* TCustomListView::ItemFocused() const
{
    return ItemOfRow(static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
}

TListItem* TCustomListView::GetItemAt(int x, int y) const
{
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    const int row = static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return (hit.flags & LVHT_ONITEM) ? ItemOfRow(row) : nullptr;
}

TListItem* TCustomListView::TopItem() const
{
    return ItemOfRow(static_cast<int>(Send(LVM_GETTOPINDEX)));
}

void TCustomListView::Scroll(int deltaX, int deltaY)
{
    Send(LVM_SCROLL, static_cast<WPARAM>(deltaX), static_cast<LPARAM>(deltaY));
}

bool TCustomListView::OwnerDataFetch(TListItem* item, TItemRequest)
{
    if (!OnData)
        return false;
    OnData(this, item);
    return true;
}

int TCustomListView::OwnerDataFind(TItemFind find, const String& findString, POINT findPosition, void* findData,
                                   int startIndex, TSearchDirection direction, bool wrap)
{
    int index = -1;
    if (OnDataFind)
        OnDataFind(this, find, findString, findPosition, findData, startIndex, direction, wrap, index);
    return index;
}

void TCustomListView::Change(TListItem* item, TItemChange change)
{
    if (OnChange && !ComponentState().Contains(csDestroying))
        OnChange(this, item, change);
}

void TCustomListView::ColClick(TListColumn* column)
{
    if (OnColumnClick)
        OnColumnClick(this, column);
}

bool TCustomListView::CanEdit(TListItem* item)
{
    bool allow = !m_readOnly;
    if (allow && OnEditing)
        OnEditing(this, item, allow);
    return allow;
}

void TCustomListView::Edit(const LVITEMW& item)
{
    TListItem* edited = ItemOfRow(item.iItem);
    if (!edited || !item.pszText)
        return;  // editing cancelled
    String text = item.pszText;
    if (OnEdited)
        OnEdited(this, edited, text);
    edited->SetCaption(text);
}

void TCustomListView::GetDispInfo(NMLVDISPINFOW& info)
{
    LVITEMW& item = info.item;
    TListItem* listItem = nullptr;
    if (m_ownerData) {
        listItem = ItemOfRow(item.iItem);
    } else {
        listItem = reinterpret_cast<TListItem*>(item.lParam);
        if (!listItem)
            listItem = ItemOfRow(item.iItem);
    }
    if (!listItem)
        return;
    if (item.mask & LVIF_TEXT) {
        if (item.iSubItem == 0)
            m_dispText = listItem->Caption();
        else if (item.iSubItem - 1 < listItem->SubItems()->Count())
            m_dispText = listItem->SubItems()->Get(item.iSubItem - 1);
        else
            m_dispText.clear();
        if (item.pszText && item.cchTextMax > 0) {
            const size_t count = std::min(m_dispText.size(), static_cast<size_t>(item.cchTextMax - 1));
            m_dispText.copy(item.pszText, count);
            item.pszText[count] = L'\0';
        }
    }
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0)
        item.iImage = listItem->ImageIndex();
}

void TCustomListView::CNNotify(TMessage& message)
{
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    switch (header->code) {
    case LVN_GETDISPINFOW:
        GetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(message.LParam));
        return;
    case LVN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMLISTVIEW*>(message.LParam);
        if (!(change->uChanged & LVIF_STATE) || change->iItem < 0)
            return;
        TListItem* item = ItemOfRow(change->iItem);
        Change(item, ctState);
        const bool wasSelected = (change->uOldState & LVIS_SELECTED) != 0;
        const bool isSelected = (change->uNewState & LVIS_SELECTED) != 0;
        if (wasSelected != isSelected && OnSelectItem)
            OnSelectItem(this, item, isSelected);
        return;
    }
    case LVN_DELETEITEM: {
        auto* deleted = reinterpret_cast<NMLISTVIEW*>(message.LParam);
        if (!m_ownerData && !m_recreating)
            m_items->ItemDeleted(reinterpret_cast<TListItem*>(deleted->lParam));
        return;
    }
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<NMLISTVIEW*>(message.LParam)->iSubItem;
        if (column >= 0 && column < m_columns->Count())
            ColClick(m_columns->Items(column));
        return;
    }
    case LVN_BEGINLABELEDITW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(message.LParam);
        message.Result = CanEdit(ItemOfRow(info->item.iItem)) ? FALSE : TRUE;
        return;
    }
    case LVN_ENDLABELEDITW:
        Edit(reinterpret_cast<NMLVDISPINFOW*>(message.LParam)->item);
        message.Result = FALSE;  // the item set its caption itself
        return;
    case LVN_ODFINDITEMW: {
        auto* find = reinterpret_cast<NMLVFINDITEMW*>(message.LParam);
        const LVFINDINFOW& info = find->lvfi;
        TItemFind kind = ifData;
        if (info.flags & LVFI_PARTIAL)
            kind = ifPartialString;
        else if (info.flags & LVFI_STRING)
            kind = ifExactString;
        else if (info.flags & LVFI_NEARESTXY)
            kind = ifNearest;
        static constexpr std::pair<UINT, TSearchDirection> kDirections[] = {
            {VK_LEFT, sdLeft}, {VK_RIGHT, sdRight}, {VK_UP, sdAbove}, {VK_DOWN, sdBelow}};
        TSearchDirection direction = sdAll;
        for (const auto& [key, value] : kDirections)
            if (info.vkDirection == key)
                direction = value;
        message.Result = OwnerDataFind(kind, info.psz ? String(info.psz) : String(), info.pt,
                                       reinterpret_cast<void*>(info.lParam), find->iStart, direction,
                                       (info.flags & LVFI_WRAP) != 0);
        return;
    }
    }
}

void TCustomListView::ApplyColors()
{
    // The control keeps colours of its own: Color and the font's colour reach it only this way.
    const auto background = static_cast<LPARAM>(ColorToRGB(Color()));
    Send(LVM_SETBKCOLOR, 0, background);
    Send(LVM_SETTEXTBKCOLOR, 0, background);
    Send(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
}

void TCustomListView::WndProc(TMessage& message)
{
    if (message.Msg == CN_NOTIFY) {
        CNNotify(message);
        return;
    }
    if (message.Msg == CM_COLUMNSDRAGGED) {
        // Given its order once more, the header places its sections at once: Wine's header otherwise
        // moves them only when it paints itself, and a skinned header paints in its place.
        std::vector<int> order = ColumnOrder();
        if (!order.empty())
            Send(LVM_SETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        m_columns->FollowDisplayOrder();
        if (OnColumnDragged)
            OnColumnDragged(this);
        return;
    }
    TNativeControl::WndProc(message);
    // The header takes its new order only after it told of the drag's end.
    if (message.Msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(message.LParam)->code == HDN_ENDDRAG && m_fullDrag)
        ::PostMessageW(Handle(), CM_COLUMNSDRAGGED, 0, 0);
    if ((message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED) && HandleAllocated()) {
        ApplyColors();
        Invalidate();
    }
}

TListView::TListView(TComponent* owner) : TCustomListView(owner)
{
    PublishProperties<TListView, TCustomListView>([](TPublisher<TListView>&) {});
}
