#pragma once
// The system combo box, with its Items bound to the window. csDropDown and csSimple have an edit
// of their own; csDropDownList and the owner-drawn styles pick only from the items.
#include "toolkit/ControlCanvas.h"
#include "toolkit/Edit.h"
#include "toolkit/ItemStrings.h"
#include "toolkit/ListBox.h"
#include "toolkit/NativeControl.h"

#include <memory>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TNativeControl {
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return m_items.get(); }
    void SetItems(TStrings* items) { m_items->Assign(items); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return m_items->Sorted(); }
    void SetSorted(bool sorted);
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int count);
    bool DroppedDown() const;
    void SetDroppedDown(bool dropped);
    int ItemHeight() const;
    void SetItemHeight(int height);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase);
    TCanvas* Canvas() const { return m_canvas.get(); }
    void Clear();
    // The window of the combo box's own edit (csDropDown, csSimple), nullptr otherwise.
    HWND EditHandle() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);

private:
    void SetDropDownHeight();
    void CNCommand(TMessage& message);
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);

    std::unique_ptr<TItemStrings> m_items;
    std::unique_ptr<TControlCanvas> m_canvas;
    TComboBoxStyle m_style = csDropDown;
    int m_dropDownCount = 8;
    int m_itemHeight = 16;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    int m_savedItemIndex = -1;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* owner);
};
