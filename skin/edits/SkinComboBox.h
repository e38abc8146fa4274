#pragma once
// The skinned combo box: it shows the chosen item (pick-only style) or an inner edit (edit style)
// and a drop-down button drawn from the "combobox" entry (or the whole control as one tool button),
// and opens its items in a TskPopupListBox under or above itself. While the list is open the item
// shown stays the one that was chosen before; the list's selection is only a candidate until Enter
// or a click accepts it.
#include "skin/controls/SkinCustomControl.h"
#include "skin/form/SkinDropDownControl.h"
#include "skin/edits/SkinCustomEdit.h"
#include "skin/edits/SkinListBox.h"
#include "skin/edits/SkinListSearch.h"
#include "toolkit/controls/Edit.h"

#include <cstdint>
#include <functional>
#include <memory>

class TskPopupListBox;

enum TskSkinCustomComboBoxStyle { skcbFixedStyle, skcbEditStyle };

// The values a "combobox" entry gives.
struct TskComboBoxSkin {
    TRect ActiveSkinRect;
    TColor ActiveFontColor = 0;
    String FontName = L"Arial";
    TFontStyles FontStyle;
    int FontHeight = 14;
    TRect ItemRect, FocusItemRect, ActiveItemRect;
    int ItemLeftOffset = 0, ItemRightOffset = 0;
    TRect ItemTextRect;
    TColor FontColor = 0, FocusFontColor = 0;
    TRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
    String ListBoxName;
    bool ItemStretchEffect = false, FocusItemStretchEffect = false, ShowFocus = false;
};

class TskSkinCustomComboBox : public TskSkinCustomControl, public TskDropDownControl {
public:
    static constexpr UINT_PTR kScrollTimer = 1;
    static constexpr unsigned kScrollPeriod = 25;

    using TTickSource = std::function<std::uint32_t()>;

    explicit TskSkinCustomComboBox(TComponent* owner);
    ~TskSkinCustomComboBox() override;

    TskPopupListBox* DropDownList() const { return m_dropDownList.get(); }
    TStrings* Items() const;
    void SetItems(TStrings* value);
    int ItemIndex() const;
    // Selects the item, shows it as Text, then OnClick and Change (at run time).
    void SetItemIndex(int value);
    bool Sorted() const;
    void SetSorted(bool value);
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* value);
    int ImageIndex() const;
    void SetImageIndex(int value);
    TStrings* TabWidths() const;
    void SetTabWidths(TStrings* value);

    TskSkinCustomComboBoxStyle Style() const { return m_style; }
    // The edit style places an inner edit over the item area; the fixed style frees it.
    void SetStyle(TskSkinCustomComboBoxStyle value);
    // The inner edit of the edit style; nullptr in the fixed style.
    TskCustomEdit* Edit() const { return m_edit.get(); }
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase value);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value) { m_hideSelection = value; }
    bool ToolButtonStyle() const { return m_toolButtonStyle; }
    void SetToolButtonStyle(bool value);
    bool DroppedDown() const { return m_droppedDown; }
    TColor DefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(TColor value);
    bool UseSkinSize() const { return m_useSkinSize; }
    void SetUseSkinSize(bool value) { m_useSkinSize = value; }
    bool AutoComplete() const { return m_autoComplete; }
    void SetAutoComplete(bool value) { m_autoComplete = value; }
    bool ListBoxAlphaBlend() const { return m_listBoxAlphaBlend; }
    void SetListBoxAlphaBlend(bool value) { m_listBoxAlphaBlend = value; }
    bool ListBoxAlphaBlendAnimation() const { return m_listBoxAlphaBlendAnimation; }
    void SetListBoxAlphaBlendAnimation(bool value) { m_listBoxAlphaBlendAnimation = value; }
    BYTE ListBoxAlphaBlendValue() const { return m_listBoxAlphaBlendValue; }
    void SetListBoxAlphaBlendValue(BYTE value) { m_listBoxAlphaBlendValue = value; }
    int ListBoxWidth() const { return m_listBoxWidth; }
    void SetListBoxWidth(int value) { m_listBoxWidth = value; }
    int DropDownCount() const { return m_dropDownCount; }
    // Values below 1 are ignored.
    void SetDropDownCount(int value);

    const TRect& ItemArea() const { return m_itemArea; }
    const TRect& ButtonArea() const { return m_buttonArea; }
    bool ButtonHot() const { return m_buttonHot; }
    bool ButtonPressed() const { return m_buttonPressed; }
    bool MouseIn() const { return m_mouseIn; }
    int RestoreIndex() const { return m_restoreIndex; }
    int ScrollTimerMode() const { return m_scrollTimerMode; }
    bool Dragging() const { return m_dragging; }
    const TskComboBoxSkin& ComboSkin() const { return m_skin; }
    TColor DisabledFontColor() const;
    // The clock of the keyboard search (the system tick count unless a test gives another).
    void SetTickSource(TTickSource source) { m_tickSource = std::move(source); }

    // Opens the list under the control (above it near the bottom of the work area).
    void DropDown();
    // Closes the open list; an accepted close takes the list's item as the chosen one.
    void CloseUp(bool accept);
    void CalcRects();
    // The item a typed character finds (gathered into a longer search with AutoComplete).
    void FindItemByKey(wchar_t key);

    TNotifyEvent OnChange, OnClick, OnCloseUp, OnDropDown;
    TskDrawSkinItemEvent OnComboBoxDrawItem;
    void SetOnListBoxDrawItem(TskDrawSkinItemEvent value);

    void Invalidate() override;
    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    void DefaultFontChanged() override;
    void FitToSkin(int& width, int& height) override;
    void UpdateRegion() override;
    void Dispatch(TMessage& message) override;
    // Told of every change of the chosen item (the filter and shell combo boxes follow it).
    virtual void Change() {}

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // Moves the candidate inside the open list, or the chosen item while it is closed.
    void StepSelection(int delta);
    void SelectInList(int index);
    void TrackDrag(int x, int y);
    void StartScrollTimer(int mode);
    void StopScrollTimer();
    void AutoScrollTimer();
    void ListWndProc(TMessage& message);
    void ListMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void ListCheckButtonClick(TObject* sender);
    void WheelTurned(short delta);
    void CancelMode(TMessage& message);
    bool KeepsListOpen(const TControl* focusTaker) const;
    std::vector<String> ItemTexts() const;

    // The edit style (SkinComboBoxEdit.cpp).
    void CreateEdit();
    void FreeEdit();
    void PlaceEdit();
    void ApplyEditFont();
    void SetEditFontColor(TColor color);
    void EditWndProc(TMessage& message);
    bool EditKeyDown(WORD key);
    void EditKeyUp(TMessage& message);
    void EditStep(int delta);
    void EditChange(TObject* sender);
    void EditCancelMode(TObject* focusTaker);
    void AutoCompleteEditText();
    bool ActiveSkin() const;

    // Painting (SkinComboBoxPaint.cpp).
    int ShownIndex() const;
    bool Focus() const;
    void DrawButton(TCanvas* canvas);
    void DrawStretchedButton(TCanvas* canvas);
    void DrawPlainItem(TCanvas* canvas);
    void DrawSkinItem(TBitmap* control);
    void DrawStretchedSkinItem(TBitmap* control);
    void DrawItemContent(TCanvas* canvas, RECT textRect, bool toolButton);
    void DrawPlainToolButton(TCanvas* canvas);
    void DrawSkinToolButton(TBitmap* bitmap);
    void SetItemFont(TCanvas* canvas, bool skinFont);

    std::unique_ptr<TskPopupListBox> m_dropDownList;
    TWndMethod m_oldListWndProc;
    std::unique_ptr<TskCustomEdit> m_edit;
    bool m_listTookKey = false;  // the edit's last Enter or Esc closed the open list
    TWndMethod m_oldEditWndProc;
    bool m_editChanging = false;
    TskSkinCustomComboBoxStyle m_style = skcbFixedStyle;
    TEditCharCase m_charCase = ecNormal;
    bool m_hideSelection = true;
    TskComboBoxSkin m_skin;
    bool m_toolButtonStyle = false;
    bool m_droppedDown = false;
    TColor m_defaultColor = clWindow;
    bool m_useSkinSize = true;
    bool m_enteredList = false;
    int m_scrollTimerMode = 0;
    TskTypeAheadSearch m_search;
    bool m_autoComplete = true;
    bool m_listBoxAlphaBlend = false;
    bool m_listBoxAlphaBlendAnimation = false;
    BYTE m_listBoxAlphaBlendValue = 200;
    int m_listBoxWidth = 0;
    bool m_mouseIn = false;
    int m_restoreIndex = -1;
    int m_dropDownCount = 8;
    bool m_dragging = false;
    TRect m_itemArea;
    UINT m_drawState = 0;
    TRect m_buttonArea;
    bool m_buttonHot = false;
    bool m_buttonPressed = false;
    TTickSource m_tickSource;
};

class TskSkinComboBox : public TskSkinCustomComboBox {
public:
    explicit TskSkinComboBox(TComponent* owner);
};
