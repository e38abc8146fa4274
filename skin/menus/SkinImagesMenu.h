#pragma once
// A drop-down picker that shows the images of an image list as a grid of cells, with optional
// full-width header rows and button rows, in a skinned top-most pop-up. It remembers the chosen
// cell as ItemIndex and reports the choice by events. The colour button drops it as its palette,
// the menu speed button below itself.
#include "rtl/Collection.h"
#include "rtl/Types.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/objects/UtilityWindow.h"

#include <windows.h>

#include <memory>
#include <vector>

class TBitmap;
class TCustomImageList;
class TFont;
class TTimer;
class TskSkinData;
class TskSkinHint;
class TskSkinImagesMenu;

class TskImagesMenuItem : public TCollectionItem {
public:
    explicit TskImagesMenuItem(TCollection* collection) : TCollectionItem(collection) {}
    void Assign(TPersistent* source) override;

    int ImageIndex() const { return m_imageIndex; }
    virtual void SetImageIndex(int index) { m_imageIndex = index; }
    const String& Caption() const { return m_caption; }
    virtual void SetCaption(const String& caption) { m_caption = caption; }
    bool Button() const { return m_button; }
    void SetButton(bool button) { m_button = button; }
    bool Header() const { return m_header; }
    void SetHeader(bool header) { m_header = header; }
    const String& Hint() const { return m_hint; }
    void SetHint(const String& hint) { m_hint = hint; }
    // The cell in window coordinates, set by the layout.
    TRect ItemRect;
    // Never read by the menu (the colour button keeps a swatch's colour here).
    int Tag = 0;
    TNotifyEvent OnClick;  // Sender: the images menu

private:
    int m_imageIndex = -1;
    String m_caption;
    bool m_button = false;
    bool m_header = false;
    String m_hint;
};

class TskImagesMenuItems : public TCollection {
public:
    explicit TskImagesMenuItems(TskSkinImagesMenu* menu);
    TskImagesMenuItem* Add() { return static_cast<TskImagesMenuItem*>(TCollection::Add()); }
    TskImagesMenuItem* Items(int index) const { return static_cast<TskImagesMenuItem*>(TCollection::Items(index)); }
};

class TskSkinImagesMenuPopupWindow;

class TskSkinImagesMenu : public TComponent {
public:
    explicit TskSkinImagesMenu(TComponent* owner);
    ~TskSkinImagesMenu() override;

    // Rect: the screen rectangle of the control the grid drops from.
    void PopupAtRect(const RECT& rect);
    // The item at ItemIndex; nullptr when there is none.
    TskImagesMenuItem* GetSelectedItem() const;
    // Called by the window as it closes; frees it.
    void CloseUp(bool chosen);

    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* images);
    TskImagesMenuItems* ImagesItems() const { return m_items.get(); }
    void SetImagesItems(TskImagesMenuItems* items) { m_items->Assign(items); }
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index) { m_itemIndex = index; }
    int ColumnsCount() const { return m_columnsCount; }
    void SetColumnsCount(int count);  // 1..50; other values are ignored
    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* data);
    bool ShowSelectedItem() const { return m_showSelectedItem; }
    void SetShowSelectedItem(bool value) { m_showSelectedItem = value; }
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value) { m_alphaBlend = value; }
    bool AlphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool value) { m_alphaBlendAnimation = value; }
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(BYTE value) { m_alphaBlendValue = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* font);  // copies
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    // Shows the cells' hints while ShowHints is on.
    TskSkinHint* SkinHint() const { return m_skinHint; }
    void SetSkinHint(TskSkinHint* hint);
    bool ShowHints() const { return m_showHints; }
    void SetShowHints(bool value) { m_showHints = value; }
    // The open window; nullptr while closed.
    TskSkinImagesMenuPopupWindow* PopupWindow() const { return m_window.get(); }

    TNotifyEvent OnItemClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnInternalChange;  // for the owning control, just before OnChange
    TNotifyEvent OnMenuClose;
    TNotifyEvent OnInternalClose;   // for the owning control, just before OnMenuClose
    TNotifyEvent OnMenuPopup;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void UtilityProc(TMessage& message);

    TCustomImageList* m_images = nullptr;
    std::unique_ptr<TskImagesMenuItems> m_items;
    int m_itemIndex = -1;
    int m_columnsCount = 1;
    TskSkinData* m_skinData = nullptr;
    std::unique_ptr<TskSkinImagesMenuPopupWindow> m_window;
    // A window closed by one of its own handlers lives on hidden until the loop comes back.
    std::unique_ptr<TskSkinImagesMenuPopupWindow> m_closedWindow;
    TUtilityWindow m_utility;
    bool m_showSelectedItem = true;
    int m_indexAtPopup = -1;
    bool m_alphaBlend = false;
    bool m_alphaBlendAnimation = false;
    BYTE m_alphaBlendValue = 200;
    std::unique_ptr<TFont> m_defaultFont;
    bool m_useSkinFont = true;
    TskSkinHint* m_skinHint = nullptr;
    bool m_showHints = true;
};

class TskSkinImagesMenuPopupWindow : public TCustomControl {
public:
    explicit TskSkinImagesMenuPopupWindow(TskSkinImagesMenu* menu);
    ~TskSkinImagesMenuPopupWindow() override;

    void Show(const RECT& rect);
    void Hide(bool chosen);
    // A key press, as the application's message hook hands it on while the grid is open.
    void ProcessKey(WORD key);

    int HotIndex() const { return m_hotIndex; }
    BYTE CurrentAlpha() const { return m_currentAlpha; }
    TTimer* FadeTimer() const { return m_fadeTimer; }
    // The whole grid as it shows, into dc at (0, 0).
    void PaintGrid(HDC dc);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    void ApplicationMessage(MSG& msg, bool& handled);
    void FadeTimerTick(TObject* sender);
    bool IsSkinned() const;
    void CalcItemRects();
    void CalcSize();
    int ItemAt(int x, int y) const;
    void DrawCell(TCanvas* canvas, const TRect& rect, bool lit);
    void DrawButtonCaption(TCanvas* canvas, const String& caption, TRect rect, bool down, bool active);
    void DrawHeader(TCanvas* canvas, const TRect& rect, const String& caption);
    void Repaint();
    // The cell hint, when the menu shows hints through a skinned hint.
    void HideCellHint();
    void ShowCellHint(int index);

    TskSkinImagesMenu* m_menu;
    bool m_skinned = false;
    std::unique_ptr<TApplicationMessageFilter> m_messageFilter;
    TPoint m_newLT, m_newRT, m_newLB, m_newRB;
    TRect m_itemsRect;
    TBitmap* m_windowPicture = nullptr;
    TBitmap* m_maskPicture = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_hotIndex = -1;
    int m_lastHotIndex = -1;
    bool m_pressed = false;
    bool m_pressedOnCell = false;
    bool m_hidden = false;
    TTimer* m_fadeTimer;
    BYTE m_currentAlpha = 255;
    BYTE m_fadeStep = 1;
};
