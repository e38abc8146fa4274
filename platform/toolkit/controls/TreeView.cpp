#include "toolkit/controls/TreeView.h"

#include "toolkit/controls/CommonControls.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

#include <algorithm>
#include <cstring>

namespace {

void PublishCustomTreeView(TPublisher<TCustomTreeView>& p)
{
    PublishControlGroups(p, {pgAlign, pgAnchors, pgColor, pgFont, pgEnabled, pgVisible, pgHints, pgClickEvents,
                             pgMouseEvents, pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"Images", L"TCustomImageList", &TCustomTreeView::Images, &TCustomTreeView::SetImages)
        .Property(L"StateImages", L"TCustomImageList", &TCustomTreeView::StateImages, &TCustomTreeView::SetStateImages)
        .Property(L"HideSelection", L"Boolean", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection)
        .Property(L"ShowButtons", L"Boolean", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons)
        .Property(L"ShowLines", L"Boolean", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines)
        .Property(L"ShowRoot", L"Boolean", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot)
        .Property(L"ReadOnly", L"Boolean", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly)
        .Property(L"RightClickSelect", L"Boolean", &TCustomTreeView::RightClickSelect,
                  &TCustomTreeView::SetRightClickSelect)
        .Property(L"BorderStyle", L"TBorderStyle", &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle)
        .Property(L"OnChange", L"TTVChangedEvent", &TCustomTreeView::OnChange, &TCustomTreeView::OnChange)
        .Property(L"OnChanging", L"TTVChangingEvent", &TCustomTreeView::OnChanging, &TCustomTreeView::OnChanging)
        .Property(L"OnExpanding", L"TTVExpandingEvent", &TCustomTreeView::OnExpanding, &TCustomTreeView::OnExpanding)
        .Property(L"OnExpanded", L"TTVExpandedEvent", &TCustomTreeView::OnExpanded, &TCustomTreeView::OnExpanded)
        .Property(L"OnCollapsing", L"TTVCollapsingEvent", &TCustomTreeView::OnCollapsing,
                  &TCustomTreeView::OnCollapsing)
        .Property(L"OnCollapsed", L"TTVExpandedEvent", &TCustomTreeView::OnCollapsed, &TCustomTreeView::OnCollapsed)
        .Property(L"OnDeletion", L"TTVExpandedEvent", &TCustomTreeView::OnDeletion, &TCustomTreeView::OnDeletion)
        .Property(L"OnEditing", L"TTVEditingEvent", &TCustomTreeView::OnEditing, &TCustomTreeView::OnEditing)
        .Property(L"OnEdited", L"TTVEditedEvent", &TCustomTreeView::OnEdited, &TCustomTreeView::OnEdited);
}

int CompareTextNoCase(const String& a, const String& b)
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                            b.c_str(), static_cast<int>(b.size())) - CSTR_EQUAL;
}

int CALLBACK CompareByFunction(LPARAM a, LPARAM b, LPARAM compare)
{
    const auto& function = *reinterpret_cast<const std::function<int(TTreeNode*, TTreeNode*)>*>(compare);
    return function(reinterpret_cast<TTreeNode*>(a), reinterpret_cast<TTreeNode*>(b));
}

}  // namespace

// ---- TTreeNode -----------------------------------------------------------------------------------

TCustomTreeView* TTreeNode::TreeView() const
{
    return &m_owner.Owner();
}

LRESULT TTreeNode::Send(UINT msg, WPARAM wparam, LPARAM lparam) const
{
    return m_owner.Owner().Send(msg, wparam, lparam);
}

void TTreeNode::SetItem(UINT mask, const TVITEMW& values)
{
    TVITEMW item = values;
    item.mask = mask | TVIF_HANDLE;
    item.hItem = m_handle;
    Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetText(const String& text)
{
    m_text = text;
    TVITEMW item{};
    item.pszText = m_text.data();
    SetItem(TVIF_TEXT, item);
}

void TTreeNode::SetImageIndex(int index)
{
    m_imageIndex = index;
    TVITEMW item{};
    item.iImage = index;
    SetItem(TVIF_IMAGE, item);
}

void TTreeNode::SetSelectedIndex(int index)
{
    m_selectedIndex = index;
    TVITEMW item{};
    item.iSelectedImage = index;
    SetItem(TVIF_SELECTEDIMAGE, item);
}

bool TTreeNode::HasChildren() const
{
    return m_hasChildren || GetFirstChild() != nullptr;
}

void TTreeNode::SetHasChildren(bool value)
{
    m_hasChildren = value;
    TVITEMW item{};
    item.cChildren = value ? 1 : 0;
    SetItem(TVIF_CHILDREN, item);
}

bool TTreeNode::Expanded() const
{
    return (Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(m_handle), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void TTreeNode::SetExpanded(bool value)
{
    if (value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool recurse)
{
    // The view's own rules first: OnExpanding may refuse, or fill the children now.
    TCustomTreeView& view = m_owner.Owner();
    if (!Expanded() && view.CanExpand(this)) {
        view.m_expandingInCode = true;
        Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_handle));
        view.m_expandingInCode = false;
        view.Expand(this);
    }
    if (recurse)
        for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    TCustomTreeView& view = m_owner.Owner();
    if (Expanded() && view.CanCollapse(this)) {
        view.m_expandingInCode = true;
        Send(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(m_handle));
        view.m_expandingInCode = false;
        view.Collapse(this);
    }
    if (recurse)
        for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
            child->Collapse(true);
}

bool TTreeNode::Selected() const
{
    return m_owner.Owner().Selected() == this;
}

void TTreeNode::SetSelected(bool value)
{
    m_owner.Owner().SetSelected(value ? this : nullptr);
}

TTreeNode* TTreeNode::Parent() const
{
    return m_owner.GetNode(reinterpret_cast<HTREEITEM>(
        Send(TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(m_handle))));
}

int TTreeNode::Level() const
{
    int level = 0;
    for (TTreeNode* parent = Parent(); parent; parent = parent->Parent())
        ++level;
    return level;
}

int TTreeNode::Index() const
{
    int index = 0;
    for (TTreeNode* node = GetPrevSibling(); node; node = node->GetPrevSibling())
        ++index;
    return index;
}

int TTreeNode::Count() const
{
    int count = 0;
    for (TTreeNode* child = GetFirstChild(); child; child = child->GetNextSibling())
        ++count;
    return count;
}

TTreeNode* TTreeNode::Item(int index) const
{
    TTreeNode* child = GetFirstChild();
    for (; child && index > 0; --index)
        child = child->GetNextSibling();
    if (!child || index < 0)
        throw EListError(L"Tree node index out of bounds (" + std::to_wstring(index) + L")");
    return child;
}

TTreeNode* TTreeNode::GetFirstChild() const
{
    return m_owner.GetNode(reinterpret_cast<HTREEITEM>(
        Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(m_handle))));
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    return m_owner.GetNode(reinterpret_cast<HTREEITEM>(
        Send(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(m_handle))));
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    return m_owner.GetNode(reinterpret_cast<HTREEITEM>(
        Send(TVM_GETNEXTITEM, TVGN_PREVIOUS, reinterpret_cast<LPARAM>(m_handle))));
}

TTreeNode* TTreeNode::GetNext() const
{
    if (TTreeNode* child = GetFirstChild())
        return child;
    for (const TTreeNode* node = this; node; node = node->Parent())
        if (TTreeNode* sibling = node->GetNextSibling())
            return sibling;
    return nullptr;
}

bool TTreeNode::IsVisible() const
{
    RECT rect = DisplayRect(false);
    const RECT client = m_owner.Owner().ClientRect();
    RECT overlap{};
    return !::IsRectEmpty(&rect) && ::IntersectRect(&overlap, &rect, &client);
}

void TTreeNode::MakeVisible()
{
    Send(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(m_handle));
}

void TTreeNode::Delete()
{
    m_owner.Delete(this);
}

void TTreeNode::DeleteChildren()
{
    while (TTreeNode* child = GetFirstChild())
        child->Delete();
}

void TTreeNode::CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare)
{
    TVSORTCB sort{};
    sort.hParent = m_handle;
    sort.lpfnCompare = &CompareByFunction;
    sort.lParam = reinterpret_cast<LPARAM>(&compare);
    Send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void TTreeNode::AlphaSort()
{
    CustomSort([](TTreeNode* a, TTreeNode* b) { return CompareTextNoCase(a->Text(), b->Text()); });
}

RECT TTreeNode::DisplayRect(bool textOnly) const
{
    RECT rect{};
    std::memcpy(&rect, &m_handle, sizeof(m_handle));  // TVM_GETITEMRECT takes the item in the rectangle
    if (!Send(TVM_GETITEMRECT, textOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(&rect)))
        return RECT{};
    return rect;
}

void TTreeNode::EditText()
{
    Send(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(m_handle));
}

// ---- TTreeNodes ----------------------------------------------------------------------------------

TTreeNodes::~TTreeNodes() = default;

TTreeNode* TTreeNodes::GetNode(HTREEITEM handle) const
{
    if (!handle)
        return nullptr;
    const auto it = m_nodes.find(handle);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

TTreeNode* TTreeNodes::GetFirstNode() const
{
    return GetNode(reinterpret_cast<HTREEITEM>(m_owner.Send(TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

TTreeNode* TTreeNodes::Item(int index) const
{
    TTreeNode* node = GetFirstNode();
    for (int i = 0; node && i < index; ++i)
        node = node->GetNext();
    if (!node || index < 0)
        throw EListError(L"Tree node index out of bounds (" + std::to_wstring(index) + L")");
    return node;
}

TTreeNode* TTreeNodes::InsertNode(HTREEITEM parent, HTREEITEM after, const String& text, void* data)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    String copy = text;
    insert.item.pszText = copy.data();
    insert.item.iImage = -1;
    insert.item.iSelectedImage = -1;
    const auto handle = reinterpret_cast<HTREEITEM>(m_owner.Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!handle)
        throw EOutOfMemory(L"Failed to insert a tree node");
    auto node = std::make_unique<TTreeNode>(*this, handle);
    node->m_text = text;
    node->m_data = data;
    TTreeNode* result = node.get();
    m_nodes[handle] = std::move(node);
    // The item's own value points at its node, so notifications find it without a lookup.
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_PARAM;
    item.hItem = handle;
    item.lParam = reinterpret_cast<LPARAM>(result);
    m_owner.Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return result;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const String& text, void* data)
{
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return InsertNode(parent ? parent->ItemId() : TVI_ROOT, TVI_LAST, text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const String& text)
{
    TTreeNode* parent = sibling ? sibling->Parent() : nullptr;
    return InsertNode(parent ? parent->ItemId() : TVI_ROOT, TVI_FIRST, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const String& text, void* data)
{
    return InsertNode(parent ? parent->ItemId() : TVI_ROOT, TVI_LAST, text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const String& text)
{
    return InsertNode(parent ? parent->ItemId() : TVI_ROOT, TVI_FIRST, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const String& text)
{
    if (!sibling)
        return AddObject(nullptr, text, nullptr);
    TTreeNode* parent = sibling->Parent();
    TTreeNode* previous = sibling->GetPrevSibling();
    return InsertNode(parent ? parent->ItemId() : TVI_ROOT, previous ? previous->ItemId() : TVI_FIRST, text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    // TVN_DELETEITEM for the node and each descendant frees their objects (NodeDeleted).
    m_owner.Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->ItemId()));
}

void TTreeNodes::Clear()
{
    if (m_owner.HandleAllocated())
        m_owner.Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    m_nodes.clear();
}

void TTreeNodes::BeginUpdate()
{
    if (m_updateCount++ == 0 && m_owner.HandleAllocated())
        m_owner.Send(WM_SETREDRAW, FALSE);
}

void TTreeNodes::EndUpdate()
{
    if (--m_updateCount == 0 && m_owner.HandleAllocated()) {
        m_owner.Send(WM_SETREDRAW, TRUE);
        m_owner.Invalidate();
    }
}

void TTreeNodes::NodeDeleted(HTREEITEM handle)
{
    const auto it = m_nodes.find(handle);
    if (it == m_nodes.end())
        return;
    m_owner.Delete(it->second.get());
    m_nodes.erase(it);
}

void TTreeNodes::SaveForNewWindow()
{
    m_saved.clear();
    m_savedSelection = m_owner.Selected();
    // The objects stay, in tree order; the old window's items go without them.
    std::vector<TTreeNode*> order;
    for (TTreeNode* node = GetFirstNode(); node; node = node->GetNext())
        order.push_back(node);
    for (TTreeNode* node : order)
        m_saved.push_back({nullptr, node->Parent(), node->Expanded(), nullptr});
    for (size_t i = 0; i < order.size(); ++i)
        m_saved[i].node = std::move(m_nodes[order[i]->ItemId()]);
    m_nodes.clear();
}

void TTreeNodes::RestoreIntoNewWindow()
{
    // Parents come before their children in tree order, so each parent has its new item already.
    for (TSavedNode& saved : m_saved) {
        TTreeNode* node = saved.node.get();
        saved.restored = node;
        TTreeNode* fresh = InsertNode(saved.parent ? saved.parent->ItemId() : TVI_ROOT, TVI_LAST, node->m_text,
                                      node->m_data);
        // The old object takes the new item's place, so pointers held by the program stay good.
        const HTREEITEM handle = fresh->ItemId();
        m_nodes[handle] = std::move(saved.node);
        node->m_handle = handle;
        TVITEMW item{};
        item.lParam = reinterpret_cast<LPARAM>(node);
        item.iImage = node->m_imageIndex;
        item.iSelectedImage = node->m_selectedIndex;
        item.cChildren = node->m_hasChildren ? 1 : 0;
        node->SetItem(TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | (node->m_hasChildren ? TVIF_CHILDREN : 0), item);
    }
    for (const TSavedNode& saved : m_saved)
        if (saved.expanded)
            m_owner.Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(saved.restored->ItemId()));
    if (m_savedSelection)
        m_owner.Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_savedSelection->ItemId()));
    m_saved.clear();
    m_savedSelection = nullptr;
}

// ---- TCustomTreeView -----------------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TNativeControl(owner), m_items(std::make_unique<TTreeNodes>(*this))
{
    PublishProperties<TCustomTreeView, TNativeControl>(&PublishCustomTreeView);
    SetControlStyle({csCaptureMouse, csDoubleClicks, csClickEvents});
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomTreeView::~TCustomTreeView()
{
    BeginDestroy();
    DestroyHandle();
    m_items->m_nodes.clear();
}

void TCustomTreeView::CreateParams(TCreateParams& params)
{
    InitCommonControlClasses(ICC_TREEVIEW_CLASSES);
    TNativeControl::CreateParams(params);
    CreateSubClass(params, WC_TREEVIEWW);
    if (m_showButtons)
        params.Style |= TVS_HASBUTTONS;
    if (m_showLines)
        params.Style |= TVS_HASLINES;
    if (m_showRoot)
        params.Style |= TVS_LINESATROOT;
    if (!m_hideSelection)
        params.Style |= TVS_SHOWSELALWAYS;
    if (!m_readOnly)
        params.Style |= TVS_EDITLABELS;
    if (m_borderStyle == bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomTreeView::CreateWnd()
{
    TNativeControl::CreateWnd();
    ApplyColors();
    ApplyImageList(TVSIL_NORMAL, m_images);
    ApplyImageList(TVSIL_STATE, m_stateImages);
    if (m_recreating) {
        m_recreating = false;
        m_items->RestoreIntoNewWindow();
    }
}

void TCustomTreeView::DestroyWnd()
{
    if (!ComponentState().Contains(csDestroying)) {
        m_items->SaveForNewWindow();
        m_recreating = true;
    }
    TNativeControl::DestroyWnd();
}

void TCustomTreeView::ApplyImageList(int kind, TCustomImageList* images)
{
    if (HandleAllocated())
        Send(TVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
}

void TCustomTreeView::Notification(TComponent* component, TOperation operation)
{
    TNativeControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_images)
        SetImages(nullptr);
    if (component == m_stateImages)
        SetStateImages(nullptr);
}

void TCustomTreeView::SetImages(TCustomImageList* images)
{
    m_images = images;
    if (images)
        images->FreeNotification(this);
    ApplyImageList(TVSIL_NORMAL, images);
}

void TCustomTreeView::SetStateImages(TCustomImageList* images)
{
    m_stateImages = images;
    if (images)
        images->FreeNotification(this);
    ApplyImageList(TVSIL_STATE, images);
}

void TCustomTreeView::SetHideSelection(bool value)
{
    if (m_hideSelection != value) {
        m_hideSelection = value;
        RecreateWnd();
    }
}

void TCustomTreeView::SetShowButtons(bool value)
{
    if (m_showButtons != value) {
        m_showButtons = value;
        RecreateWnd();
    }
}

void TCustomTreeView::SetShowLines(bool value)
{
    if (m_showLines != value) {
        m_showLines = value;
        RecreateWnd();
    }
}

void TCustomTreeView::SetShowRoot(bool value)
{
    if (m_showRoot != value) {
        m_showRoot = value;
        RecreateWnd();
    }
}

void TCustomTreeView::SetReadOnly(bool value)
{
    if (m_readOnly != value) {
        m_readOnly = value;
        RecreateWnd();
    }
}

void TCustomTreeView::SetBorderStyle(TBorderStyle style)
{
    if (m_borderStyle != style) {
        m_borderStyle = style;
        RecreateWnd();
    }
}

TTreeNode* TCustomTreeView::Selected() const
{
    if (!HandleAllocated())
        return nullptr;
    return m_items->GetNode(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TCustomTreeView::SetSelected(TTreeNode* node)
{
    Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->ItemId() : nullptr));
}

TTreeNode* TCustomTreeView::TopItem() const
{
    return m_items->GetNode(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

void TCustomTreeView::SetTopItem(TTreeNode* node)
{
    if (node)
        Send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(node->ItemId()));
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const
{
    TVHITTESTINFO hit{};
    hit.pt = {x, y};
    const auto handle = reinterpret_cast<HTREEITEM>(Send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (!(hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)))
        return nullptr;
    return m_items->GetNode(handle);
}

void TCustomTreeView::FullExpand()
{
    for (TTreeNode* node = m_items->GetFirstNode(); node; node = node->GetNextSibling())
        node->Expand(true);
}

void TCustomTreeView::FullCollapse()
{
    for (TTreeNode* node = m_items->GetFirstNode(); node; node = node->GetNextSibling())
        node->Collapse(true);
}

void TCustomTreeView::AlphaSort()
{
    const std::function<int(TTreeNode*, TTreeNode*)> compare = [](TTreeNode* a, TTreeNode* b) {
        return CompareTextNoCase(a->Text(), b->Text());
    };
    TVSORTCB sort{};
    sort.hParent = TVI_ROOT;
    sort.lpfnCompare = &CompareByFunction;
    sort.lParam = reinterpret_cast<LPARAM>(&compare);
    Send(TVM_SORTCHILDRENCB, TRUE, reinterpret_cast<LPARAM>(&sort));
}

bool TCustomTreeView::CanChange(TTreeNode* node)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* node)
{
    if (OnChange)
        OnChange(this, node);
}

bool TCustomTreeView::CanExpand(TTreeNode* node)
{
    bool allow = true;
    if (OnExpanding)
        OnExpanding(this, node, allow);
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* node)
{
    if (OnExpanded)
        OnExpanded(this, node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* node)
{
    bool allow = true;
    if (OnCollapsing)
        OnCollapsing(this, node, allow);
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* node)
{
    if (OnCollapsed)
        OnCollapsed(this, node);
}

void TCustomTreeView::Delete(TTreeNode* node)
{
    if (OnDeletion && !ComponentState().Contains(csDestroying))
        OnDeletion(this, node);
}

bool TCustomTreeView::CanEdit(TTreeNode* node)
{
    bool allow = !m_readOnly;
    if (allow && OnEditing)
        OnEditing(this, node, allow);
    return allow;
}

void TCustomTreeView::Edit(const TVITEMW& item)
{
    TTreeNode* node = m_items->GetNode(item.hItem);
    if (!node || !item.pszText)
        return;  // editing cancelled
    String text = item.pszText;
    if (OnEdited)
        OnEdited(this, node, text);
    node->SetText(text);
}

void TCustomTreeView::CNNotify(TMessage& message)
{
    auto* tree = reinterpret_cast<NMTREEVIEWW*>(message.LParam);
    TTreeNode* node = m_items->GetNode(tree->itemNew.hItem);
    switch (tree->hdr.code) {
    case TVN_SELCHANGINGW:
        message.Result = CanChange(node) ? FALSE : TRUE;
        return;
    case TVN_SELCHANGEDW:
        Change(node);
        return;
    case TVN_ITEMEXPANDINGW:
        // Our own Expand and Collapse asked already; the user's click asks here.
        if (m_expandingInCode)
            message.Result = FALSE;
        else if (tree->action == TVE_EXPAND)
            message.Result = node && !node->Expanded() && !CanExpand(node) ? TRUE : FALSE;
        else if (tree->action == TVE_COLLAPSE)
            message.Result = node && node->Expanded() && !CanCollapse(node) ? TRUE : FALSE;
        return;
    case TVN_ITEMEXPANDEDW:
        if (m_expandingInCode)
            return;
        if (node && tree->action == TVE_EXPAND)
            Expand(node);
        else if (node && tree->action == TVE_COLLAPSE)
            Collapse(node);
        return;
    case TVN_DELETEITEMW:
        if (!m_recreating)
            m_items->NodeDeleted(tree->itemOld.hItem);
        return;
    case TVN_BEGINLABELEDITW: {
        auto* info = reinterpret_cast<NMTVDISPINFOW*>(message.LParam);
        message.Result = CanEdit(m_items->GetNode(info->item.hItem)) ? FALSE : TRUE;
        return;
    }
    case TVN_ENDLABELEDITW:
        Edit(reinterpret_cast<NMTVDISPINFOW*>(message.LParam)->item);
        message.Result = FALSE;  // the node set its text itself
        return;
    case NM_RCLICK:
        if (m_rightClickSelect) {
            POINT point{};
            ::GetCursorPos(&point);
            ::ScreenToClient(Handle(), &point);
            if (TTreeNode* clicked = GetNodeAt(point.x, point.y))
                clicked->SetSelected(true);
        }
        return;
    }
}

void TCustomTreeView::ApplyColors()
{
    // The control keeps colours of its own: Color and the font's colour reach it only this way.
    Send(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    Send(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
}

void TCustomTreeView::WndProc(TMessage& message)
{
    if (message.Msg == CN_NOTIFY) {
        CNNotify(message);
        return;
    }
    TNativeControl::WndProc(message);
    if ((message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED) && HandleAllocated())
        ApplyColors();
}

TTreeView::TTreeView(TComponent* owner) : TCustomTreeView(owner)
{
    PublishProperties<TTreeView, TCustomTreeView>([](TPublisher<TTreeView>&) {});
}
