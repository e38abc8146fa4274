#pragma once
// The system list view. Items keep their text, sub-items and image on our side and the window asks
// for them when it draws (callback items), so an item's object is the truth the window shows. In
// owner-data mode there are no item objects: the window knows only the row count and asks the
// view (OwnerDataFetch, OnData) for each row it draws.
#include "rtl/Collection.h"
#include "rtl/StringList.h"
#include "toolkit/controls/NativeControl.h"

#include <commctrl.h>

#include <memory>
#include <vector>

class TCustomImageList;
class TCustomListView;
class TListItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
enum TItemRequestFlag { irText, irImage, irParam, irState, irIndent };
using TItemRequest = TSet<TItemRequestFlag>;
enum TItemFind { ifData, ifPartialString, ifExactString, ifNearest };
enum TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };

class TListItem : public TPersistent {
public:
    TListItem(TListItems& owner);

    TListItems& Owner() const { return m_owner; }
    TCustomListView* ListView() const;
    const String& Caption() const { return m_caption; }
    void SetCaption(const String& caption);
    TStrings* SubItems() const { return m_subItems.get(); }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    void* Data() const { return m_data; }
    void SetData(void* data) { m_data = data; }
    // The row of the item in the window (-1 for an owner-data row that is no longer shown).
    int Index() const;
    void SetIndexForOwnerData(int index) { m_ownerDataIndex = index; }
    bool Selected() const;
    void SetSelected(bool selected);
    bool Focused() const;
    void SetFocused(bool focused);
    void Delete();
    void MakeVisible(bool partialOK);
    RECT DisplayRect(int code = LVIR_BOUNDS) const;
    void EditCaption();
    void Update();

private:
    void SetState(UINT state, bool on);

    TListItems& m_owner;
    String m_caption;
    std::unique_ptr<TStringList> m_subItems;
    int m_imageIndex = -1;
    void* m_data = nullptr;
    int m_ownerDataIndex = -1;
};

class TListItems : public TPersistent {
public:
    explicit TListItems(TCustomListView& owner) : m_owner(owner) {}
    ~TListItems() override;

    TCustomListView& Owner() const { return m_owner; }
    int Count() const;
    // Owner data: the number of rows the window shows.
    void SetCount(int count);
    TListItem* Item(int index) const;
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TCustomListView;
    friend class TListItem;
    // A new window: the items, kept meanwhile, go into it again in their old order.
    void SaveForNewWindow();
    void RestoreIntoNewWindow();
    void InsertRow(int index, TListItem* item);
    void ItemDeleted(TListItem* item);

    TCustomListView& m_owner;
    std::vector<std::unique_ptr<TListItem>> m_items;  // owned; the window holds the order
    std::vector<TListItem*> m_savedOrder;
    int m_ownerDataCount = 0;
    mutable std::unique_ptr<TListItem> m_ownerDataItem;  // the row an owner-data request is about
    int m_updateCount = 0;
};

// A column of a report view; the columns are a collection, so their captions are published
// texts that translations reach ("Columns[1].Caption").
class TListColumn : public TCollectionItem {
public:
    explicit TListColumn(TCollection* collection);
    const String& Caption() const { return m_caption; }
    void SetCaption(const String& caption);
    int Width() const;
    void SetWidth(int width);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    // The header image of the column from the view's SmallImages; -1 for none.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    void Assign(TPersistent* source) override;
    // The column's item in the window. With full drag the collection follows the display order
    // while each column keeps the item it was added as (the items' texts are by item).
    int WindowIndex() const { return m_windowIndex; }

private:
    friend class TListColumns;
    TCustomListView* View() const;
    void Apply() const;

    int m_windowIndex = -1;
    String m_caption;
    int m_width = 50;
    TAlignment m_alignment = taLeftJustify;
    int m_imageIndex = -1;
};

class TListColumns : public TCollection {
public:
    explicit TListColumns(TCustomListView& view);
    TListColumn* Add();
    TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
    TCustomListView& View() const { return m_view; }

protected:
    // A column leaving the collection leaves the window too.
    void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
    friend class TCustomListView;
    void ApplyAll() const;
    // Puts the collection into the window's display order after the user dragged a column.
    void FollowDisplayOrder();

    TCustomListView& m_view;
};

using TLVChangeEvent = TEvent<void(TObject* sender, TListItem* item, TItemChange change)>;
using TLVSelectItemEvent = TEvent<void(TObject* sender, TListItem* item, bool selected)>;
using TLVColumnClickEvent = TEvent<void(TObject* sender, TListColumn* column)>;
using TLVOwnerDataEvent = TEvent<void(TObject* sender, TListItem* item)>;
using TLVOwnerDataFindEvent = TEvent<void(TObject* sender, TItemFind find, const String& findString,
                                          POINT findPosition, void* findData, int startIndex,
                                          TSearchDirection direction, bool wrap, int& index)>;
using TLVEditedEvent = TEvent<void(TObject* sender, TListItem* item, String& text)>;
using TLVEditingEvent = TEvent<void(TObject* sender, TListItem* item, bool& allowEdit)>;

class TCustomListView : public TNativeControl {
public:
    explicit TCustomListView(TComponent* owner);
    ~TCustomListView() override;

    TListItems* Items() const { return m_items.get(); }
    TListColumns* Columns() const { return m_columns.get(); }
    void SetColumns(TListColumns* columns) { m_columns->Assign(columns); }
    TViewStyle ViewStyle() const { return m_viewStyle; }
    virtual void SetViewStyle(TViewStyle style);
    bool OwnerData() const { return m_ownerData; }
    void SetOwnerData(bool value);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool value);
    bool ShowColumnHeaders() const { return m_showColumnHeaders; }
    void SetShowColumnHeaders(bool value);
    bool AutoArrange() const { return m_autoArrange; }
    void SetAutoArrange(bool value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TCustomImageList* LargeImages() const { return m_largeImages; }
    void SetLargeImages(TCustomImageList* images);
    TCustomImageList* SmallImages() const { return m_smallImages; }
    void SetSmallImages(TCustomImageList* images);
    // Columns are reordered by dragging their header sections.
    bool FullDrag() const { return m_fullDrag; }
    void SetFullDrag(bool value);
    // The window's items of the columns from left to right (the header's order array).
    std::vector<int> ColumnOrder() const;

    // The first selected item (nullptr when none).
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int SelCount() const;
    TListItem* ItemFocused() const;
    TListItem* GetItemAt(int x, int y) const;
    TListItem* TopItem() const;
    // Scrolls the view's content: by pixels across, and down by pixels in the report and list
    // styles (whole rows) or by pixels in the icon styles.
    void Scroll(int deltaX, int deltaY);

    TLVChangeEvent OnChange;
    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    TNotifyEvent OnColumnDragged;
    TLVOwnerDataEvent OnData;
    TLVOwnerDataFindEvent OnDataFind;
    TLVEditingEvent OnEditing;
    TLVEditedEvent OnEdited;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual bool OwnerDataFetch(TListItem* item, TItemRequest request);
    virtual int OwnerDataFind(TItemFind find, const String& findString, POINT findPosition, void* findData,
                              int startIndex, TSearchDirection direction, bool wrap);
    virtual void Change(TListItem* item, TItemChange change);
    virtual void ColClick(TListColumn* column);
    virtual bool CanEdit(TListItem* item);
    virtual void Edit(const LVITEMW& item);

private:
    friend class TListItems;
    friend class TListItem;
    friend class TListColumn;
    friend class TListColumns;
    TListItem* ItemOfRow(int row) const;
    void CNNotify(TMessage& message);
    void ApplyColors();
    void GetDispInfo(NMLVDISPINFOW& info);
    void ApplyImageLists();

    std::unique_ptr<TListItems> m_items;
    std::unique_ptr<TListColumns> m_columns;
    TViewStyle m_viewStyle = vsIcon;
    bool m_ownerData = false;
    bool m_multiSelect = false;
    bool m_hideSelection = true;
    bool m_readOnly = false;
    bool m_rowSelect = false;
    bool m_showColumnHeaders = true;
    bool m_autoArrange = true;
    bool m_fullDrag = false;
    TBorderStyle m_borderStyle = bsSingle;
    TCustomImageList* m_largeImages = nullptr;
    TCustomImageList* m_smallImages = nullptr;
    bool m_recreating = false;
    String m_dispText;  // the text handed to the window for its current request
};

class TListView : public TCustomListView {
public:
    explicit TListView(TComponent* owner);
};
