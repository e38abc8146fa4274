// A popup level's life: construction, its items and size, its place on the screen, showing and
// fading in, and its painting. Pointer, keys, scrolling and animation are in SkinPopupWindowInput.cpp.
#include "skin/menus/SkinPopupWindow.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuGeometry.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupParts.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/ShortCut.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>

namespace {

TTimer* MakeTimer(TskSkinPopupWindow* level, unsigned interval, void (TskSkinPopupWindow::*tick)(TObject*))
{
    auto* timer = new TTimer(level);  // owned by the level
    timer->SetEnabled(false);
    timer->SetInterval(interval);
    timer->OnTimer = TNotifyEvent(level, tick);
    return timer;
}

}  // namespace

TskSkinPopupWindow::TskSkinPopupWindow(TskSkinMenu* engine, TskDataSkinPopupWindow* popupSkinEntry)
    : TCustomControl(nullptr),
      m_showTimer(MakeTimer(this, 100, &TskSkinPopupWindow::ShowTimerTick)),
      m_trackingTimer(MakeTimer(this, 50, &TskSkinPopupWindow::TrackTimer)),
      m_animationTimer(MakeTimer(this, 20, &TskSkinPopupWindow::AnimateTimerTick)),
      m_scrollTimer(MakeTimer(this, 100, &TskSkinPopupWindow::ScrollTimerTick)),
      m_fadeTimer(MakeTimer(this, 5, &TskSkinPopupWindow::FadeTimerTick)),
      m_engine(engine), m_popupSkinEntry(nullptr), m_screenImage(std::make_unique<TBitmap>())
{
    // The level never takes the capture: it follows the pointer by polling.
    SetControlStyle((ControlStyle() - csCaptureMouse) | csAcceptsControls | csNoDesignVisible | csReplicatable);
    SetVisible(false);
    m_alphaBlend = engine->AlphaBlend();
    m_alphaBlendValue = engine->AlphaBlendValue();
    m_alphaBlendAnimation = engine->AlphaBlendAnimation();
    TskSkinData* data = engine->SkinData();
    if (popupSkinEntry && data && popupSkinEntry->windowpictureindex != -1) {
        m_windowPicture = data->ActivePicture(popupSkinEntry->windowpictureindex);
        // A window picture the skin does not have leaves the level plain rather than half skinned.
        if (m_windowPicture && !m_windowPicture->Empty()) {
            m_popupSkinEntry = popupSkinEntry;
            m_skinData = data;
            if (popupSkinEntry->maskpictureindex != -1)
                m_maskPicture = data->ActivePicture(popupSkinEntry->maskpictureindex);
        } else {
            m_windowPicture = nullptr;
        }
    }
}

TskSkinPopupWindow::~TskSkinPopupWindow()
{
    m_items.clear();
}

bool TskSkinPopupWindow::BlendsWithScreen() const
{
    return m_alphaBlend && !IsWindows2000OrLater();
}

void TskSkinPopupWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    SetSkinPopupParams(params);
}

int TskSkinPopupWindow::IndexOfItem(const TskSkinMenuItem* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

void TskSkinPopupWindow::AddItems(TMenuItem* parent, int from)
{
    for (int i = std::max(from, 0); i < parent->Count(); ++i) {
        TMenuItem* child = parent->Items(i);
        if (child->Action())
            child->InitiateAction();
        if (child->Visible())
            m_items.push_back(std::make_unique<TskSkinMenuItem>(this, m_itemSkinEntry, child));
    }
}

void TskSkinPopupWindow::CreateItems(TMenuItem* item, TMenuItem* secondItem, int startIndex)
{
    m_itemSkinEntry = nullptr;
    if (m_skinData) {
        int index = m_skinData->GetObjectIndex(L"MENUITEM");
        if (index < 0)
            index = m_skinData->GetObjectIndex(L"menuitem");
        if (index >= 0)
            m_itemSkinEntry = dynamic_cast<TskDataSkinMenuItem*>(m_skinData->ObjectList()[static_cast<size_t>(index)].get());
    }
    TFont* font = Canvas()->Font();
    if (m_popupSkinEntry && m_itemSkinEntry && m_engine->UseSkinFont()) {
        font->SetHeight(m_itemSkinEntry->fontheight);
        font->SetStyle(m_itemSkinEntry->fontstyle);
        font->SetName(m_itemSkinEntry->fontname);
        font->SetCharset(m_engine->DefMenuItemFont()->Charset());
    } else {
        font->Assign(m_engine->DefMenuItemFont());
    }
    TMenu* menu = item->GetParentMenu();
    if (menu && menu->AutoLineReduction() == maAutomatic)
        item->RethinkLines();
    m_images = menu ? menu->Images() : nullptr;
    m_imageColumnWidth = m_images ? m_images->Width() + 5 : 16;

    m_items.clear();
    AddItems(item, startIndex);
    if (secondItem)
        AddItems(secondItem, std::max(0, startIndex - item->Count()));
    CalcSize();
}

int TskSkinPopupWindow::ItemHeight(const TskSkinMenuItem& item) const
{
    if (item.IsSeparator())
        return m_itemSkinEntry ? RectHeight(m_itemSkinEntry->dividerrect) : 4;
    return m_itemSkinEntry ? RectHeight(m_itemSkinEntry->skinrect) : m_engine->DefMenuItemHeight();
}

int TskSkinPopupWindow::MeasureItemText(TMenuItem* item)
{
    String text = item->Caption();
    if (item->ShortCut() != scNone)
        text += L"  " + ShortCutToText(item->ShortCut());
    RECT r{0, 0, 0, 0};
    DrawWideText(Canvas(), text, r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left + 2;
}

void TskSkinPopupWindow::CalcSize()
{
    m_firstVisibleIndex = 0;
    m_visibleCount = ItemCount();
    m_scrollMode = false;
    m_limitedByCount = false;

    int widest = 0;
    int itemsHeight = 0;
    for (const auto& item : m_items) {
        widest = std::max(widest, MeasureItemText(item->MenuItem()));
        itemsHeight += ItemHeight(*item);
    }
    const int base = m_imageColumnWidth + widest + 16;
    int frameWidth = 10;
    int frameHeight = 6;
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (m_popupSkinEntry) {
        pictureWidth = m_windowPicture->Width();
        pictureHeight = m_windowPicture->Height();
        const TRect& items = m_popupSkinEntry->itemsrect;
        frameWidth = pictureWidth - RectWidth(items);
        if (m_itemSkinEntry)
            frameWidth += RectWidth(m_itemSkinEntry->skinrect) - RectWidth(m_itemSkinEntry->textrect);
        frameHeight = pictureHeight - RectHeight(items);
    }
    m_width = base + frameWidth;
    m_height = itemsHeight + frameHeight;
    const int limit = m_engine->MaxMenuItemsInWindow();
    if (limit > 0 && limit < ItemCount()) {
        const int itemHeight = m_itemSkinEntry ? RectHeight(m_itemSkinEntry->skinrect) : m_engine->DefMenuItemHeight();
        m_height = limit * itemHeight + frameHeight + 2 * kMenuScrollMarkerHeight;
        m_scrollMode = true;
        m_limitedByCount = true;
    }
    const int areaHeight = RectHeight(m_engine->WorkArea());
    if (areaHeight > 0 && m_height > areaHeight) {
        m_height = areaHeight;
        m_scrollMode = true;
        m_limitedByCount = false;
    }

    if (m_popupSkinEntry) {
        const TskDataSkinPopupWindow& e = *m_popupSkinEntry;
        m_newLT = e.lefttoppoint;
        m_newRT = {m_width + e.righttoppoint.X - pictureWidth, e.righttoppoint.Y};
        m_newLB = {e.leftbottompoint.X, m_height + e.leftbottompoint.Y - pictureHeight};
        m_newRB = {m_width + e.rightbottompoint.X - pictureWidth, m_height + e.rightbottompoint.Y - pictureHeight};
        m_itemsRect = {e.itemsrect.Left, e.itemsrect.Top, m_width + e.itemsrect.Right - pictureWidth,
                       m_height + e.itemsrect.Bottom - pictureHeight};
    } else {
        m_itemsRect = {3, 3, m_width - 3, m_height - 3};
    }
    LayoutItems();
    if (m_maskPicture)
        SetSkinRegion();
}

void TskSkinPopupWindow::LayoutItems()
{
    std::vector<int> heights;
    heights.reserve(m_items.size());
    for (const auto& item : m_items)
        heights.push_back(ItemHeight(*item));
    const TskLevelLayout layout = LayoutLevelItems(heights, m_itemsRect, m_scrollMode, m_firstVisibleIndex);
    m_visibleCount = layout.visibleCount;
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->ItemRect = layout.itemRects[i];
        m_items[i]->Visible = layout.visible[i];
    }
}

void TskSkinPopupWindow::SetSkinRegion()
{
    const TskDataSkinPopupWindow& e = *m_popupSkinEntry;
    HRGN region = nullptr;
    CreateSkinRegion(region, e.lefttoppoint, e.righttoppoint, e.leftbottompoint, e.rightbottompoint, e.itemsrect,
                     m_newLT, m_newRT, m_newLB, m_newRB, m_itemsRect, m_maskPicture, m_width, m_height);
    // The window owns the region it is given and deletes the one it had.
    if (!::SetWindowRgn(Handle(), region, TRUE) && region)
        ::DeleteObject(region);
}

void TskSkinPopupWindow::PlaceLevel(const RECT& anchor, bool isSubLevel, bool popupToUp)
{
    TskLevelPlacementInput input;
    input.anchor = ToSkinRect(anchor);
    input.workArea = m_engine->WorkArea();
    input.width = m_width;
    input.height = m_height;
    input.itemsTop = m_itemsRect.Top;
    input.isSubLevel = isSubLevel;
    input.popupToUp = popupToUp;
    input.clipped = m_scrollMode && !m_limitedByCount;
    const TPoint position = CalcLevelPosition(input);
    m_showX = position.X;
    m_showY = position.Y;
}

void TskSkinPopupWindow::ShowLevel(const RECT& anchor, TMenuItem* item, TMenuItem* secondItem, int startIndex,
                                   bool isSubLevel, bool popupToUp)
{
    const bool fades = IsWindows2000OrLater() && m_engine->AlphaBlend() && m_engine->AlphaBlendAnimation() &&
                       m_engine->FirstOpening();
    CreateItems(item, secondItem, startIndex);
    PlaceLevel(anchor, isSubLevel, popupToUp);
    SetBounds(m_showX, m_showY, m_width, m_height);
    if (BlendsWithScreen()) {
        m_showTimer->SetEnabled(true);
        return;
    }
    if (m_popupSkinEntry && m_popupSkinEntry->cursorindex != -1)
        SetCursor(TskSkinData::CursorBase + m_popupSkinEntry->cursorindex);
    if (IsWindows2000OrLater() && m_engine->AlphaBlend()) {
        const HWND window = Handle();
        ::SetWindowLongW(window, GWL_EXSTYLE, ::GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        m_currentAlpha = fades ? 0 : m_alphaBlendValue;
        SetLayeredAlpha(window, m_currentAlpha);
    }
    ShowNow();
    if (fades) {
        // Raised by the fade timer between messages, never in a loop that runs none.
        m_fadeStep = static_cast<BYTE>(std::max(1, m_alphaBlendValue / 15));
        m_fadeTimer->SetEnabled(true);
    }
    SelectFirstItem(false);
}

void TskSkinPopupWindow::ShowNow()
{
    ::SetWindowPos(Handle(), HWND_TOPMOST, m_showX, m_showY, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    SetVisible(true);
    m_trackingTimer->SetEnabled(true);
}

void TskSkinPopupWindow::SelectFirstItem(bool whatever)
{
    m_selectedIndex = -1;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMenuItem* item = Item(i);
        if (!whatever && !item->IsSelectable())
            continue;
        item->Preselected = true;
        m_selectedIndex = i;
        item->MouseEnter(true);
        return;
    }
}

void TskSkinPopupWindow::FadeTimerTick(TObject*)
{
    const int next = std::min<int>(m_currentAlpha + m_fadeStep, m_alphaBlendValue);
    m_currentAlpha = static_cast<BYTE>(next);
    if (HandleAllocated())
        SetLayeredAlpha(Handle(), m_currentAlpha);
    if (m_currentAlpha >= m_alphaBlendValue)
        m_fadeTimer->SetEnabled(false);
}

void TskSkinPopupWindow::ShowTimerTick(TObject*)
{
    m_showTimer->SetEnabled(false);
    m_screenImage->SetSize(m_width + 1, m_height + 1);
    GetScreenImage(m_showX, m_showY, m_screenImage.get());
    m_screenEffectImage = std::make_unique<TskEffectBmp>(m_screenImage->Handle());
    if (m_popupSkinEntry && m_popupSkinEntry->cursorindex != -1)
        SetCursor(TskSkinData::CursorBase + m_popupSkinEntry->cursorindex);
    ShowNow();
    if (ItemCount() > 0)
        SelectFirstItem(true);
}

void TskSkinPopupWindow::HideLevel()
{
    m_trackingTimer->SetEnabled(false);
    m_animationTimer->SetEnabled(false);
    m_scrollTimer->SetEnabled(false);
    m_fadeTimer->SetEnabled(false);
    m_showTimer->SetEnabled(false);
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    SetVisible(false);
}

// --- Painting --------------------------------------------------------------------------------------

void TskSkinPopupWindow::CreateWindowImage(TBitmap* bitmap, bool fillItems)
{
    if (m_popupSkinEntry) {
        const TskDataSkinPopupWindow& e = *m_popupSkinEntry;
        CreateSkinWindowImage(e.lefttoppoint, e.righttoppoint, e.leftbottompoint, e.rightbottompoint, e.itemsrect,
                              m_newLT, m_newRT, m_newLB, m_newRB, m_itemsRect, bitmap, m_windowPicture,
                              {0, 0, m_windowPicture->Width(), m_windowPicture->Height()}, m_width, m_height,
                              fillItems, e.leftstretch, e.topstretch, e.rightstretch, e.bottomstretch,
                              e.stretcheffect, e.stretchtype);
    } else {
        bitmap->SetSize(m_width, m_height);
        TCanvas* canvas = bitmap->Canvas();
        const int column = PlainImageColumn();
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect({0, 0, column, m_height});
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect({column, 0, m_width, m_height});
        const RECT inner = canvas->Frame3D({0, 0, m_width, m_height}, clBtnShadow, clBtnShadow, 1);
        canvas->Frame3D(inner, clWindow, clWindow, 1);
    }
    if (BlendsWithScreen() && m_screenEffectImage) {
        TskEffectBmp effect(bitmap->Handle());
        effect.MorphRect(m_screenEffectImage.get(), {0, 0, m_width, m_height}, 1.0L - m_alphaBlendValue / 255.0L, 0, 0);
        effect.Draw(bitmap->Canvas()->Handle(), 0, 0);
    }
}

int TskSkinPopupWindow::PlainImageColumn() const
{
    return m_images ? m_imageColumnWidth + 3 : 22;
}

void TskSkinPopupWindow::FillPlainBackground(TCanvas* canvas, const TRect& rect)
{
    if (IsNullRect(rect))
        return;
    const int column = PlainImageColumn();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({rect.Left, rect.Top, std::min(column, rect.Right), rect.Bottom});
    canvas->Brush()->SetColor(clWindow);
    canvas->FillRect({std::max(column, rect.Left), rect.Top, rect.Right, rect.Bottom});
}

void TskSkinPopupWindow::DrawItemBackground(TCanvas* canvas, const TRect& rect)
{
    if (!m_skinData || IsNullRect(rect))
        return;
    int index = m_skinData->GetObjectIndex(L"menuitem");
    if (index < 0)
        index = m_skinData->GetObjectIndex(L"MENUITEM");
    if (index < 0)
        return;
    auto* entry = dynamic_cast<TskDataSkinMenuItem*>(m_skinData->ObjectList()[static_cast<size_t>(index)].get());
    if (!entry)
        return;
    if (entry->inactivetransparent && m_backgroundImage) {
        ::BitBlt(canvas->Handle(), rect.Left, rect.Top, RectWidth(rect), RectHeight(rect),
                 m_backgroundImage->Canvas()->Handle(), rect.Left, rect.Top, SRCCOPY);
        return;
    }
    TBitmap* picture = m_skinData->ActivePicture(entry->activepictureindex);
    if (!picture || IsNullRect(entry->skinrect)) {
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(ToRECT(rect));
        return;
    }
    TBitmap strip;
    CreateHSkinImage(entry->itemleftoffset, entry->itemrightoffset, &strip, picture, entry->skinrect, RectWidth(rect),
                     RectHeight(rect), entry->inactivestretcheffect);
    ::BitBlt(canvas->Handle(), rect.Left, rect.Top, RectWidth(rect), std::min(RectHeight(rect), strip.Height()),
             strip.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TskSkinPopupWindow::DrawScrollMarkers(TCanvas* canvas)
{
    TRect upper{3, 3, m_width - 3, 3 + kMenuScrollMarkerHeight};
    TRect lower{3, m_height - 3 - kMenuScrollMarkerHeight, m_width - 3, m_height - 3};
    if (m_popupSkinEntry) {
        upper = {m_itemsRect.Left, m_itemsRect.Top, m_itemsRect.Right, m_itemsRect.Top + kMenuScrollMarkerHeight};
        lower = {m_itemsRect.Left, m_itemsRect.Bottom - kMenuScrollMarkerHeight, m_itemsRect.Right, m_itemsRect.Bottom};
    }
    const struct {
        TRect rect;
        bool scrolling;
        int code;
    } markers[] = {{upper, m_scrollState == 1, 3}, {lower, m_scrollState == 2, 4}};
    for (const auto& marker : markers) {
        TColor color;
        if (m_popupSkinEntry) {
            DrawItemBackground(canvas, marker.rect);
            color = static_cast<TColor>(marker.scrolling ? m_popupSkinEntry->scrollmarkeractivecolor
                                                         : m_popupSkinEntry->scrollmarkercolor);
        } else {
            FillPlainBackground(canvas, marker.rect);
            color = marker.scrolling ? clBtnText : clBtnShadow;
        }
        DrawArrowImage(canvas, ToRECT(marker.rect), color, marker.code);
    }
}

void TskSkinPopupWindow::PaintLevel(HDC dc)
{
    TBitmap image;
    CreateWindowImage(&image, m_scrollMode);
    if (m_popupSkinEntry && m_itemSkinEntry && m_itemSkinEntry->inactivetransparent) {
        if (!m_backgroundImage)
            m_backgroundImage = std::make_unique<TBitmap>();
        CreateWindowImage(m_backgroundImage.get(), true);
    }
    for (const auto& item : m_items)
        item->Draw(image.Canvas());
    if (m_scrollMode) {
        DrawScrollMarkers(image.Canvas());
        int lastBottom = m_itemsRect.Top + kMenuScrollMarkerHeight;
        for (const auto& item : m_items) {
            if (item->Visible)
                lastBottom = item->ItemRect.Bottom;
        }
        const TRect gap{m_itemsRect.Left, lastBottom, m_itemsRect.Right, m_itemsRect.Bottom - kMenuScrollMarkerHeight};
        if (m_popupSkinEntry)
            DrawItemBackground(image.Canvas(), gap);
        else
            FillPlainBackground(image.Canvas(), gap);
    }
    ::BitBlt(dc, 0, 0, m_width, m_height, image.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TskSkinPopupWindow::DrawItemNow(TskSkinMenuItem* item)
{
    if (!HandleAllocated() || !Visible())
        return;
    const TWindowDC dc(Handle());
    TCanvas canvas;
    canvas.SetHandle(dc.Get());
    item->Draw(&canvas);
    canvas.SetHandle(nullptr);
}

void TskSkinPopupWindow::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        PaintLevel(reinterpret_cast<HDC>(message.WParam));
        message.Result = 1;
        return;
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return;
    default:
        TCustomControl::WndProc(message);
    }
}
