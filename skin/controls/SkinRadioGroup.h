#pragma once
// A skinned group box holding one radio button per line of Items, laid out down the columns, with
// the checked line in ItemIndex. The buttons belong to the group: it creates, places and frees them.
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPanel.h"

#include <memory>
#include <vector>

class TFont;
class TStringList;
class TStrings;
class TskSkinCustomRadioGroup;

// One button of a radio group: a flat radio box that passes its keys on to the group.
class TskGroupButton : public TskSkinCheckRadioBox {
public:
    explicit TskGroupButton(TskSkinCustomRadioGroup* group);
    ~TskGroupButton() override;

protected:
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void WndProc(TMessage& message) override;

private:
    TskSkinCustomRadioGroup* m_group;
    bool m_inClick = false;
};

class TskSkinCustomRadioGroup : public TskSkinGroupBox {
public:
    explicit TskSkinCustomRadioGroup(TComponent* owner);
    ~TskSkinCustomRadioGroup() override;

    TStrings* Items() const;
    void SetItems(TStrings* value);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int value);
    int Columns() const { return m_columns; }
    void SetColumns(int value);
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* value);
    const String& ButtonSkinDataName() const { return m_buttonSkinDataName; }
    void SetButtonSkinDataName(const String& value);
    TFont* ButtonDefaultFont() const { return m_buttonDefaultFont.get(); }
    void SetButtonDefaultFont(TFont* value);

    TNotifyEvent OnClick;

    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    TskGroupButton* Buttons(int index) const { return m_buttons[index]; }
    // Whether the buttons may change the selection (keys and clicks).
    virtual bool CanModify() const { return true; }

    void ApplySkin() override;
    void SetSkinData(TskSkinData* value) override;
    void Dispatch(TMessage& message) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TskGroupButton;

    void ItemsChanged(TObject*);
    void ButtonClicked(TObject* sender);
    void LayoutButtons();
    // One button per line; checkSelected: the ItemIndex line's button is checked (without OnClick).
    void RefreshButtons(bool checkSelected = true);
    void SetButtonsCount(int count);
    void PassKeyDown(WORD& key, TShiftState shift) { KeyDown(key, shift); }
    void PassKeyPress(wchar_t& key) { KeyPress(key); }

    std::unique_ptr<TStringList> m_items;
    std::vector<TskGroupButton*> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    TCustomImageList* m_images = nullptr;
    String m_buttonSkinDataName = L"radiobox";
    std::unique_ptr<TFont> m_buttonDefaultFont;
    bool m_reading = false;
    bool m_updating = false;
};

class TskSkinRadioGroup : public TskSkinCustomRadioGroup {
public:
    explicit TskSkinRadioGroup(TComponent* owner);
};
