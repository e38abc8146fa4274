#pragma once
// One open level of a skinned popup cascade: a borderless top-most pop-up that lists the visible
// sub-items of a menu item (or of two, joined), sizes and places itself in the work area of the
// form's monitor, scrolls when it is too high, follows the pointer by polling (it never takes the
// capture and never activates), animates its items, fades in by a timer, and turns the keys the
// skinned form hands it into selection moves and clicks. The engine creates, stacks and frees it.
#include "rtl/Types.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <memory>
#include <vector>

class TBitmap;
class TCustomImageList;
class TMenuItem;
class TTimer;
class TskDataSkinMenuItem;
class TskDataSkinPopupWindow;
class TskEffectBmp;
class TskSkinData;
class TskSkinMenu;
class TskSkinMenuItem;

class TskSkinPopupWindow : public TCustomControl {
public:
    TskSkinPopupWindow(TskSkinMenu* engine, TskDataSkinPopupWindow* popupSkinEntry);
    ~TskSkinPopupWindow() override;

    // Builds, places and shows the level; secondItem (may be nullptr) joins its sub-items after item's.
    void ShowLevel(const RECT& anchor, TMenuItem* item, TMenuItem* secondItem, int startIndex, bool isSubLevel,
                   bool popupToUp);
    // A virtual key code of a key press, handed on by the skinned form while this level is on top.
    void ProcessKey(WORD key);
    // Closes the levels above this one and releases this level's pressed items.
    void CloseSubLevels();
    // Hides the level at once (it is freed later, when no handler of it runs any more).
    void HideLevel();

    // What the items read.
    TskSkinMenu* Engine() const { return m_engine; }
    TCustomImageList* Images() const { return m_images; }
    int ImageColumnWidth() const { return m_imageColumnWidth; }
    TskSkinData* SkinData() const { return m_skinData; }
    TskDataSkinPopupWindow* PopupSkinEntry() const { return m_popupSkinEntry; }
    bool LevelAlphaBlend() const { return m_alphaBlend; }
    BYTE LevelAlphaBlendValue() const { return m_alphaBlendValue; }
    // Blending with a captured screen picture instead of a layered window.
    bool BlendsWithScreen() const;
    TskEffectBmp* ScreenEffectImage() const { return m_screenEffectImage.get(); }
    TBitmap* BackgroundImage() const { return m_backgroundImage.get(); }
    TTimer* AnimationTimer() const { return m_animationTimer; }
    // Draws one item on the window now (outside a paint).
    void DrawItemNow(TskSkinMenuItem* item);
    void SetHint(const String& hint) { m_hint = hint; }
    const String& LevelHint() const { return m_hint; }

    // State, for the engine and the tests.
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    TskSkinMenuItem* Item(int index) const { return m_items[static_cast<size_t>(index)].get(); }
    int IndexOfItem(const TskSkinMenuItem* item) const;
    int SelectedIndex() const { return m_selectedIndex; }
    bool ScrollMode() const { return m_scrollMode; }
    int ScrollState() const { return m_scrollState; }
    int FirstVisibleIndex() const { return m_firstVisibleIndex; }
    int VisibleCount() const { return m_visibleCount; }
    const TRect& ItemsRect() const { return m_itemsRect; }
    TPoint ShowPosition() const { return {m_showX, m_showY}; }
    BYTE CurrentAlpha() const { return m_currentAlpha; }
    TTimer* TrackingTimer() const { return m_trackingTimer; }
    TTimer* ScrollTimer() const { return m_scrollTimer; }
    TTimer* FadeTimer() const { return m_fadeTimer; }
    TTimer* ShowTimer() const { return m_showTimer; }
    // One poll of the pointer, as the tracking timer does.
    void TrackTimer(TObject* sender);
    void TrackMouse(int x, int y);
    // The whole level as it shows, into dc at (0, 0).
    void PaintLevel(HDC dc);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void CreateItems(TMenuItem* item, TMenuItem* secondItem, int startIndex);
    void AddItems(TMenuItem* parent, int from);
    void CalcSize();
    int ItemHeight(const TskSkinMenuItem& item) const;
    int MeasureItemText(TMenuItem* item);
    void LayoutItems();
    void SetSkinRegion();
    void PlaceLevel(const RECT& anchor, bool isSubLevel, bool popupToUp);
    void ShowNow();
    void ShowTimerTick(TObject* sender);
    void FadeTimerTick(TObject* sender);
    void AnimateTimerTick(TObject* sender);
    void ScrollTimerTick(TObject* sender);
    void SelectFirstItem(bool whatever);
    void CreateWindowImage(TBitmap* bitmap, bool fillItems);
    void DrawItemBackground(TCanvas* canvas, const TRect& rect);
    int PlainImageColumn() const;
    void FillPlainBackground(TCanvas* canvas, const TRect& rect);
    void DrawScrollMarkers(TCanvas* canvas);
    void RedrawMarkers();
    bool CanScroll(bool up) const;
    void StartScroll();
    void StopScroll();
    void ScrollUp(bool wrap);
    void ScrollDown(bool wrap);
    void Relayout();
    void Select(int index, bool byKey);
    bool IsLevelSkinned() const { return m_popupSkinEntry != nullptr; }

    TskDataSkinMenuItem* m_itemSkinEntry = nullptr;
    int m_visibleCount = 0;
    int m_firstVisibleIndex = 0;
    bool m_scrollMode = false;
    bool m_limitedByCount = false;
    int m_scrollState = 0;
    TPoint m_newLT, m_newRT, m_newLB, m_newRB;
    TRect m_itemsRect;
    TOwnedRegion m_region;  // a copy: the window owns the one it was given
    int m_showX = 0;
    int m_showY = 0;
    int m_width = 0;
    int m_height = 0;
    TTimer* m_showTimer;
    POINT m_lastCursor{-1, -1};
    TCustomImageList* m_images = nullptr;
    int m_imageColumnWidth = 16;
    TBitmap* m_windowPicture = nullptr;
    TBitmap* m_maskPicture = nullptr;
    int m_previousSelectedIndex = -1;
    TTimer* m_trackingTimer;
    TTimer* m_animationTimer;
    TTimer* m_scrollTimer;
    TTimer* m_fadeTimer;
    TskSkinMenu* m_engine;
    TskSkinData* m_skinData = nullptr;
    TskDataSkinPopupWindow* m_popupSkinEntry;
    std::unique_ptr<TBitmap> m_screenImage;
    std::unique_ptr<TskEffectBmp> m_screenEffectImage;
    bool m_alphaBlend = false;
    BYTE m_alphaBlendValue = 200;
    bool m_alphaBlendAnimation = false;
    BYTE m_currentAlpha = 255;
    BYTE m_fadeStep = 1;
    std::vector<std::unique_ptr<TskSkinMenuItem>> m_items;
    int m_selectedIndex = -1;
    std::unique_ptr<TBitmap> m_backgroundImage;
    String m_hint;
};
