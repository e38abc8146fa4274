#pragma once
// The system tree view. Each item is a TTreeNode that the program keeps pointers to: the node
// objects outlive a new window (a style change), which gets the same nodes again.
#include "toolkit/controls/NativeControl.h"

#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCustomImageList;
class TCustomTreeView;
class TTreeNodes;

class TTreeNode : public TPersistent {
public:
    TTreeNode(TTreeNodes& owner, HTREEITEM handle) : m_owner(owner), m_handle(handle) {}

    HTREEITEM ItemId() const { return m_handle; }
    TTreeNodes& Owner() const { return m_owner; }
    TCustomTreeView* TreeView() const;
    String Text() const { return m_text; }
    void SetText(const String& text);
    void* Data() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index);
    // The expand button shows even before children are added (filled on expansion).
    bool HasChildren() const;
    void SetHasChildren(bool value);
    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool value);
    bool Focused() const { return Selected(); }

    TTreeNode* Parent() const;
    int Level() const;
    int Index() const;  // among its siblings
    int Count() const;  // children
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstChild() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node in tree order (depth first), nullptr after the last.
    TTreeNode* GetNext() const;
    bool IsVisible() const;
    void MakeVisible();
    void Delete();
    void DeleteChildren();
    // Children in the order of `compare` (<0, 0, >0), or by text without regard to case.
    void CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare);
    void AlphaSort();
    RECT DisplayRect(bool textOnly) const;
    void EditText();

private:
    friend class TTreeNodes;
    LRESULT Send(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0) const;
    void SetItem(UINT mask, const TVITEMW& values);

    TTreeNodes& m_owner;
    HTREEITEM m_handle;
    String m_text;
    void* m_data = nullptr;
    int m_imageIndex = -1;
    int m_selectedIndex = -1;
    bool m_hasChildren = false;
};

class TTreeNodes : public TPersistent {
public:
    explicit TTreeNodes(TCustomTreeView& owner) : m_owner(owner) {}
    ~TTreeNodes() override;

    TCustomTreeView& Owner() const { return m_owner; }
    int Count() const { return static_cast<int>(m_nodes.size()); }
    // The index-th node in tree order.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const;
    TTreeNode* GetNode(HTREEITEM handle) const;

    // Added after the last sibling of `sibling` (at the top level without one).
    TTreeNode* Add(TTreeNode* sibling, const String& text) { return AddObject(sibling, text, nullptr); }
    TTreeNode* AddObject(TTreeNode* sibling, const String& text, void* data);
    TTreeNode* AddFirst(TTreeNode* sibling, const String& text);
    TTreeNode* AddChild(TTreeNode* parent, const String& text) { return AddChildObject(parent, text, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* parent, const String& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const String& text);
    // Before `sibling`.
    TTreeNode* Insert(TTreeNode* sibling, const String& text);
    void Delete(TTreeNode* node);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TCustomTreeView;
    friend class TTreeNode;
    TTreeNode* InsertNode(HTREEITEM parent, HTREEITEM after, const String& text, void* data);
    void NodeDeleted(HTREEITEM handle);
    // A new window: the nodes, kept meanwhile, go into it again in their old order.
    void SaveForNewWindow();
    void RestoreIntoNewWindow();

    struct TSavedNode {
        std::unique_ptr<TTreeNode> node;
        TTreeNode* parent;
        bool expanded;
        TTreeNode* restored;  // the node again, once it is back in the window
    };

    TCustomTreeView& m_owner;
    std::map<HTREEITEM, std::unique_ptr<TTreeNode>> m_nodes;
    std::vector<TSavedNode> m_saved;
    TTreeNode* m_savedSelection = nullptr;
    int m_updateCount = 0;
};

using TTVChangedEvent = TEvent<void(TObject* sender, TTreeNode* node)>;
using TTVChangingEvent = TEvent<void(TObject* sender, TTreeNode* node, bool& allowChange)>;
using TTVExpandingEvent = TEvent<void(TObject* sender, TTreeNode* node, bool& allowExpansion)>;
using TTVExpandedEvent = TEvent<void(TObject* sender, TTreeNode* node)>;
using TTVEditedEvent = TEvent<void(TObject* sender, TTreeNode* node, String& text)>;
using TTVEditingEvent = TEvent<void(TObject* sender, TTreeNode* node, bool& allowEdit)>;

class TCustomTreeView : public TNativeControl {
public:
    explicit TCustomTreeView(TComponent* owner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return m_items.get(); }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);
    TTreeNode* GetNodeAt(int x, int y) const;
    void FullExpand();
    void FullCollapse();
    void AlphaSort();

    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* images);
    TCustomImageList* StateImages() const { return m_stateImages; }
    void SetStateImages(TCustomImageList* images);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value);
    bool ShowButtons() const { return m_showButtons; }
    void SetShowButtons(bool value);
    bool ShowLines() const { return m_showLines; }
    void SetShowLines(bool value);
    bool ShowRoot() const { return m_showRoot; }
    void SetShowRoot(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool RightClickSelect() const { return m_rightClickSelect; }
    void SetRightClickSelect(bool value) { m_rightClickSelect = value; }
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVExpandingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVExpandedEvent OnDeletion;
    TTVEditingEvent OnEditing;
    TTVEditedEvent OnEdited;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual bool CanChange(TTreeNode* node);
    virtual void Change(TTreeNode* node);
    virtual bool CanExpand(TTreeNode* node);
    virtual void Expand(TTreeNode* node);
    virtual bool CanCollapse(TTreeNode* node);
    virtual void Collapse(TTreeNode* node);
    virtual void Delete(TTreeNode* node);
    virtual bool CanEdit(TTreeNode* node);
    virtual void Edit(const TVITEMW& item);

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    void CNNotify(TMessage& message);
    void ApplyColors();
    void ApplyImageList(int kind, TCustomImageList* images);

    std::unique_ptr<TTreeNodes> m_items;
    TCustomImageList* m_images = nullptr;
    TCustomImageList* m_stateImages = nullptr;
    bool m_hideSelection = true;
    bool m_showButtons = true;
    bool m_showLines = true;
    bool m_showRoot = true;
    bool m_readOnly = false;
    bool m_rightClickSelect = false;
    TBorderStyle m_borderStyle = bsSingle;
    bool m_recreating = false;
    bool m_expandingInCode = false;
};

class TTreeView : public TCustomTreeView {
public:
    explicit TTreeView(TComponent* owner);
};
