#pragma once
// The system combo box, with its Items bound to the window. csDropDown and csSimple have an edit
// of their own; csDropDownList and the owner-drawn styles pick only from the items.
#include "toolkit/graphics/ControlCanvas.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/controls/ItemStrings.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/NativeControl.h"

#include <memory>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TNativeControl, public TOwnerDrawItems {
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);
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
    void Clear();
    // The window of the combo box's own edit (csDropDown, csSimple), nullptr otherwise.
    HWND EditHandle() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    bool ItemHeightsVary() const override { return m_style == csOwnerDrawVariable; }

private:
    void SetDropDownHeight();
    void CNCommand(TMessage& message);

    TComboBoxStyle m_style = csDropDown;
    int m_dropDownCount = 8;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    int m_savedItemIndex = -1;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* owner);
};
