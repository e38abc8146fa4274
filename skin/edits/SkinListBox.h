#pragma once
// The skinned list box: a frame and an optional caption line with three caption buttons (up, down,
// check) from the "listbox" entry, the owner-drawn inner list in its client area, and skinned
// scroll bars made, placed and removed as the content asks, mirroring the inner list's own scroll
// state. The combo box's drop-down is one too.
#include "skin/controls/SkinCustomControl.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/ListBox.h"

#include <memory>

class TBitmap;
class TCustomImageList;
class TskListBox;
class TskSkinScrollBar;
class TStringList;

// Owner drawing of one item of a skinned list or combo box into its off-screen bitmap; state holds
// the system's ODS_SELECTED and ODS_FOCUS bits.
using TskDrawSkinItemEvent =
    TEvent<void(TCanvas* canvas, int index, int itemWidth, int itemHeight, RECT textRect, UINT state)>;
using TskGetItemImageIndexEvent = TEvent<void(TObject* sender, int itemIndex, int& imageIndex)>;

// The plain look of a small pressable part: a navy frame around a blue-grey fill pressed or hot,
// at rest the button face (framed in the shadow colour with normalOutline).
void DrawPlainPressable(TCanvas* canvas, const RECT& rect, bool pressed, bool hot, bool normalOutline);

struct TskCaptionButton {
    TRect Rect;
    bool MouseIn = false;
    bool Down = false;
};

// The values a "listbox" entry gives, empty picture rectangles already replaced by their fallbacks.
struct TskListBoxSkin {
    String FontName = L"Arial";
    TFontStyles FontStyle;
    int FontHeight = 14;
    TRect ItemRect, ActiveItemRect, FocusItemRect;
    int ItemLeftOffset = 0, ItemRightOffset = 0;
    TRect ItemTextRect;
    TColor FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0;
    TRect CaptionRect;
    String CaptionFontName = L"Arial";
    TFontStyles CaptionFontStyle;
    int CaptionFontHeight = 14;
    TColor CaptionFontColor = 0;
    TRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect;
    TRect DownButtonRect, ActiveDownButtonRect, DownDownButtonRect;
    TRect CheckButtonRect, ActiveCheckButtonRect, DownCheckButtonRect;
    String VScrollBarName = L"vscrollbar", HScrollBarName = L"hscrollbar", BothScrollBarName = L"bothhscrollbar";
    bool ShowFocus = false;
    TRect ButtonsArea, DisabledButtonsRect;
};

class TskSkinCustomListBox : public TskSkinCustomControl {
public:
    static constexpr UINT_PTR kButtonTimer = 1;

    explicit TskSkinCustomListBox(TComponent* owner);
    ~TskSkinCustomListBox() override;

    TskListBox* ListBox() const { return m_listBox.get(); }
    TskSkinScrollBar* VScrollBar() const { return m_vScrollBar.get(); }
    TskSkinScrollBar* HScrollBar() const { return m_hScrollBar.get(); }
    const TskListBoxSkin& ListSkin() const { return m_skin; }

    // Forwarded to the inner list.
    TStrings* Items() const;
    void SetItems(TStrings* value);
    int ItemIndex() const;
    void SetItemIndex(int value);
    int Columns() const;
    void SetColumns(int value);
    bool MultiSelect() const;
    void SetMultiSelect(bool value);
    bool ExtandedSelect() const;
    void SetExtandedSelect(bool value);
    bool Sorted() const;
    void SetSorted(bool value);
    TFont* ListBoxFont() const;
    void SetListBoxFont(TFont* value);
    int ItemHeight() const;

    bool ShowCaptionButtons() const { return m_showCaptionButtons; }
    void SetShowCaptionButtons(bool value);
    TStrings* TabWidths() const;
    void SetTabWidths(TStrings* value);
    bool UseSkinItemHeight() const { return m_useSkinItemHeight; }
    void SetUseSkinItemHeight(bool value) { m_useSkinItemHeight = value; }
    bool HorizontalExtent() const { return m_horizontalExtent; }
    void SetHorizontalExtent(bool value);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int value);
    TBitmap* Glyph() const { return m_glyph.get(); }
    void SetGlyph(TBitmap* value);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    int DefaultItemHeight() const { return m_defaultItemHeight; }
    void SetDefaultItemHeight(int value);
    int DefaultCaptionHeight() const { return m_defaultCaptionHeight; }
    void SetDefaultCaptionHeight(int value);
    TFont* DefaultCaptionFont() const { return m_defaultCaptionFont.get(); }
    void SetDefaultCaptionFont(TFont* value);
    bool CaptionMode() const { return m_captionMode; }
    void SetCaptionMode(bool value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);

    const TRect& ClientArea() const { return m_clientArea; }
    const TRect& ListArea() const { return m_listArea; }
    const TskCaptionButton& CaptionButton(int index) const { return m_captionButtons[index]; }
    int ButtonTimerMode() const { return m_buttonTimerMode; }
    bool ButtonTimerFirst() const { return m_buttonTimerFirst; }
    bool ShowFocus() const { return m_skin.ShowFocus; }

    void Clear();
    int ItemAtPos(POINT point, bool existing) const;
    bool Selected(int index) const;
    void SetTopIndex(int index);
    // The height that shows n rows.
    int HeightForRows(int rows) const;
    void UpdateScrollBars();
    void LayoutListArea();
    // The item font's charset: the skin strings' when the skin data has them, else DefaultFont's.
    BYTE ItemCharSet() const;

    TskGetItemImageIndexEvent OnGetItemImageIndex;
    TskDrawSkinItemEvent OnDrawItem;
    TNotifyEvent OnUpButtonClick, OnDownButtonClick, OnCheckButtonClick;
    TNotifyEvent OnListBoxClick, OnListBoxDblClick;
    TMouseEvent OnListBoxMouseDown, OnListBoxMouseUp;
    TMouseMoveEvent OnListBoxMouseMove;
    TKeyEvent OnListBoxKeyDown, OnListBoxKeyUp;
    TKeyPressEvent OnListBoxKeyPress;

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void ApplySkin() override;
    void DefaultFontChanged() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;

    // The inner list's input, raised as the OnListBox events with the list box as Sender.
    virtual int ItemTextWidth(int index, TCanvas* canvas);
    virtual void ListBoxMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void ListBoxMouseMove(TShiftState shift, int x, int y);
    virtual void ListBoxMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void ListBoxClick();
    virtual void ListBoxDblClick();
    virtual void ListBoxKeyDown(WORD& key, TShiftState shift);
    virtual void ListBoxKeyUp(WORD& key, TShiftState shift);
    virtual void ListBoxKeyPress(wchar_t& key);
    virtual void ListBoxEnter() {}
    virtual void ListBoxExit() {}
    // Asked first for every message of the inner list; a message left unhandled is dropped.
    virtual void ListBoxWndProc(TMessage& message, bool& handled);
    virtual void ListBoxCreateWnd() {}

protected:
    void CreateParams(TCreateParams& params) override;
    void Notification(TComponent* component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    int AvailableTextWidth() const;
    void UpdateHorizontalBar();
    bool UpdateVerticalBar();
    void CreateVScrollBar();
    void CreateHScrollBar();
    void RemoveVScrollBar();
    void RemoveHScrollBar();
    void VScrollBarChange(TObject* sender);
    void HScrollBarChange(TObject* sender);
    void ApplyBarSkins();
    bool HasCaptionButtons() const { return m_captionMode && m_showCaptionButtons; }
    void PlacePlainCaptionButtons();
    void DrawPlainCaption(TCanvas* canvas);
    void DrawSkinCaption(TCanvas* canvas);
    void DrawCaptionContent(TCanvas* canvas, const TRect& area, int y, int x, bool skinned);
    int CaptionContentWidth(TCanvas* canvas);
    void CoverSkinButtons(TBitmap* bitmap, int dW);
    void PlaceSkinCaptionButtons(int dW, int dH);
    void DrawCaptionButton(TCanvas* canvas, int index);
    void DrawCaptionButtons();
    void TestActiveButton(int x, int y);
    void ButtonDown(int index);
    void ButtonUp(int index);
    void ButtonEnter(int index);
    void ButtonLeave(int index);
    void ButtonTimer();
    // The held caption button lost the mouse capture: it comes up without a step or its event.
    void GiveUpButtonPress();
    void StepItem(int delta);
    void CaptionFontChange(TObject* sender);

    std::unique_ptr<TskListBox> m_listBox;
    std::unique_ptr<TskSkinScrollBar> m_vScrollBar;
    std::unique_ptr<TskSkinScrollBar> m_hScrollBar;
    std::unique_ptr<TStringList> m_tabWidths;
    std::unique_ptr<TBitmap> m_glyph;
    std::unique_ptr<TFont> m_defaultCaptionFont;
    TskListBoxSkin m_skin;
    bool m_showCaptionButtons = true;
    bool m_useSkinItemHeight = true;
    bool m_horizontalExtent = false;
    bool m_updatingSkin = false;
    int m_rowCount = 0;
    int m_numGlyphs = 1;
    int m_spacing = 2;
    TCustomImageList* m_images = nullptr;
    int m_imageIndex = -1;
    int m_defaultItemHeight = 20;
    int m_defaultCaptionHeight = 20;
    bool m_captionMode = false;
    TAlignment m_alignment = taLeftJustify;
    TRect m_clientArea;
    TRect m_listArea;
    TRect m_captionArea;
    TskCaptionButton m_captionButtons[3];
    int m_oldActiveButton = -1;
    int m_activeButton = -1;
    int m_captureButton = -1;
    int m_buttonTimerMode = 0;
    bool m_buttonTimerFirst = false;
};

class TskSkinListBox : public TskSkinCustomListBox {
public:
    explicit TskSkinListBox(TComponent* owner);
};
