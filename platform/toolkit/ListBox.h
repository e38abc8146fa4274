#pragma once
// The system list box, with its Items bound to the window. Owner-drawn styles draw through
// Canvas in DrawItem (OnDrawItem); the skinned list boxes derive from it and paint every item.
#include "rtl/Set.h"
#include "toolkit/ControlCanvas.h"
#include "toolkit/ItemStrings.h"
#include "toolkit/NativeControl.h"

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

// A list's or combo box's draw request: the canvas on the request's DC in the item's colours,
// `draw` for an item to draw, then the focus frame.
void DrawOwnerDrawItem(TControlCanvas& canvas, TControl& control, const DRAWITEMSTRUCT& item,
                       const std::function<void(int index, RECT rect, TOwnerDrawState state)>& draw);
// The plain look of an owner-drawn item: the background, then the text.
void DrawItemText(TCanvas& canvas, RECT rect, const TStrings& items, int index);
// The owner-drawn item of a list or combo box: the control's OnDrawItem when it has one, else the
// plain look.
void DrawListItem(const TDrawItemEvent& onDrawItem, TWinControl& control, TCanvas& canvas, const TStrings& items,
                  int index, RECT rect, TOwnerDrawState state);
// CN_DRAWITEM of a list or combo box: DrawOwnerDrawItem, answered as handled.
void AnswerDrawItem(TMessage& message, TControlCanvas& canvas, TControl& control,
                    const std::function<void(int index, RECT rect, TOwnerDrawState state)>& draw);
// CN_MEASUREITEM of a list or combo box: every item is itemHeight high unless the heights vary, when
// `measure` may change it; the combo box's edit (item -1) keeps itemHeight.
void AnswerMeasureItem(TMessage& message, int itemHeight, bool variable,
                       const std::function<void(int index, int& height)>& measure);

class TCustomListBox : public TNativeControl {
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    TStrings* Items() const { return m_items.get(); }
    void SetItems(TStrings* items) { m_items->Assign(items); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return m_extendedSelect; }
    void SetExtendedSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    bool Sorted() const { return m_items->Sorted(); }
    void SetSorted(bool sorted);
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
    TCanvas* Canvas() const { return m_canvas.get(); }

    // The item at a point of the client area; -1 outside the items, or, with existing off, Count
    // below the last one.
    int ItemAtPos(POINT pos, bool existing) const;
    RECT ItemRect(int index) const;
    void Clear() { m_items->Clear(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);

private:
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    void ApplyColumnWidth();

    std::unique_ptr<TItemStrings> m_items;
    std::unique_ptr<TControlCanvas> m_canvas;
    TListBoxStyle m_style = lbStandard;
    bool m_multiSelect = false;
    bool m_extendedSelect = true;
    int m_itemHeight = 16;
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
