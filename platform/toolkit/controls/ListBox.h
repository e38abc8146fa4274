#pragma once
// The system list box, with its Items bound to the window. Owner-drawn styles draw through
// Canvas in DrawItem (OnDrawItem); the skinned list boxes derive from it and paint every item.
#include "rtl/Set.h"
#include "toolkit/graphics/ControlCanvas.h"
#include "toolkit/controls/ItemStrings.h"
#include "toolkit/controls/NativeControl.h"

#include <functional>
#include <memory>

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateFlag {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive,
    odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit,
};
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

using TDrawItemEvent = TEvent<void(TWinControl* control, int index, RECT rect, TOwnerDrawState state)>;
using TMeasureItemEvent = TEvent<void(TWinControl* control, int index, int& height)>;

// The ODS_ bits of a draw request as an owner-draw state.
TOwnerDrawState OwnerDrawState(UINT itemState);

// What the list box and the combo box share: Items bound to the window, the canvas owner-drawn
// items are drawn on, the height of an item, and the owner-draw requests answered through DrawItem
// and MeasureItem (OnDrawItem, OnMeasureItem).
class TOwnerDrawItems {
public:
    virtual ~TOwnerDrawItems() = default;

    TStrings* Items() const { return m_items.get(); }
    void SetItems(TStrings* items) { m_items->Assign(items); }
    bool Sorted() const { return m_items->Sorted(); }
    // The lines leave the window, are sorted, and come back into a window of the new style.
    void SetSorted(bool sorted);
    TCanvas* Canvas() const { return m_canvas.get(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    TOwnerDrawItems(TWinControl& control, const TItemMessages& messages);

    // The item's look: OnDrawItem, else the background and the text.
    virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);
    // An item's own height, asked only while the heights vary.
    virtual void MeasureItem(int index, int& height);
    virtual bool ItemHeightsVary() const = 0;
    // CN_DRAWITEM: the canvas on the request's DC in the item's colours, DrawItem, then the focus
    // frame. CN_MEASUREITEM: every item is m_itemHeight high unless the heights vary, when
    // MeasureItem may change it; the combo box's edit (item -1) keeps m_itemHeight. False for any
    // other message.
    bool AnswerOwnerDraw(TMessage& message);

    std::unique_ptr<TItemStrings> m_items;
    std::unique_ptr<TControlCanvas> m_canvas;
    int m_itemHeight = 16;

private:
    TWinControl& m_control;
};

class TCustomListBox : public TNativeControl, public TOwnerDrawItems {
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return m_extendedSelect; }
    void SetExtendedSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    TListBoxStyle Style() const { return m_style; }
    void SetStyle(TListBoxStyle style);
    int ItemHeight() const;
    void SetItemHeight(int height);
    int TopIndex() const;
    void SetTopIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    bool IntegralHeight() const { return m_integralHeight; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // The item at a point of the client area; -1 outside the items, or, with existing off, Count
    // below the last one.
    int ItemAtPos(POINT pos, bool existing) const;
    RECT ItemRect(int index) const;
    void Clear() { m_items->Clear(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    bool ItemHeightsVary() const override { return m_style == lbOwnerDrawVariable; }

private:
    void ApplyColumnWidth();

    TListBoxStyle m_style = lbStandard;
    bool m_multiSelect = false;
    bool m_extendedSelect = true;
    int m_columns = 0;
    bool m_integralHeight = false;
    TBorderStyle m_borderStyle = bsSingle;
    int m_savedItemIndex = -1;
    int m_savedTopIndex = 0;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* owner);
};
