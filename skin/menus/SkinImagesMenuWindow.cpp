// The images grid's window: layout, size and place, the application hook that routes keys to it
// and closes it, key and mouse handling, and painting.
#include "skin/menus/SkinImagesMenu.h"
#include "skin/controls/SkinHint.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/files/ResourceStrData.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "skin/menus/SkinMenuGeometry.h"
#include "skin/menus/SkinPopupParts.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>

namespace {

constexpr TColor kPlainLitFill = static_cast<TColor>(11899781);    // RGB(133, 146, 181)
constexpr TColor kPlainCellFill = static_cast<TColor>(13811126);   // RGB(182, 189, 210)

bool ClosesGrid(UINT msg)
{
    switch (msg) {
    case WM_MOVE: case WM_SIZE: case WM_ACTIVATE: case WM_KILLFOCUS: case WM_CANCELMODE: case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_SYSKEYDOWN: case WM_SYSCHAR:
    case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_PARENTNOTIFY:
        return true;
    default:
        return false;
    }
}

template <typename T>
T* FindControl(TskSkinData* data, const wchar_t* name, const wchar_t* fallback = nullptr)
{
    int index = data->GetControlIndex(name);
    if (index < 0 && fallback)
        index = data->GetControlIndex(fallback);
    return index < 0 ? nullptr : dynamic_cast<T*>(data->ControlList()[static_cast<size_t>(index)].get());
}

TskGridItemKind KindOf(const TskImagesMenuItem* item)
{
    if (item->Header())
        return TskGridItemKind::header;
    return item->Button() ? TskGridItemKind::button : TskGridItemKind::cell;
}

}  // namespace

TskSkinImagesMenuPopupWindow::TskSkinImagesMenuPopupWindow(TskSkinImagesMenu* menu)
    : TCustomControl(nullptr), m_menu(menu), m_fadeTimer(new TTimer(this))
{
    SetControlStyle(ControlStyle() | csNoDesignVisible | csReplicatable);
    SetVisible(false);
    m_fadeTimer->SetEnabled(false);
    m_fadeTimer->SetInterval(5);
    m_fadeTimer->OnTimer = TNotifyEvent(this, &TskSkinImagesMenuPopupWindow::FadeTimerTick);
}

TskSkinImagesMenuPopupWindow::~TskSkinImagesMenuPopupWindow()
{
    m_messageFilter.reset();
    if (HandleAllocated() && ::GetCapture() == Handle())
        ::ReleaseCapture();
}

bool TskSkinImagesMenuPopupWindow::IsSkinned() const
{
    TskSkinData* data = m_menu->SkinData();
    if (!data || data->Empty() || !data->Content().PopupWindow)
        return false;
    const int index = data->Content().PopupWindow->windowpictureindex;
    return index != -1 && data->ActivePicture(index) != nullptr;
}

void TskSkinImagesMenuPopupWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    SetSkinPopupParams(params);
}

void TskSkinImagesMenuPopupWindow::CalcItemRects()
{
    TCustomImageList* images = m_menu->Images();
    TskImagesMenuItems* items = m_menu->ImagesItems();
    TskGridLayoutInput input;
    input.cellWidth = images->Width() + 10;
    input.cellHeight = images->Height() + 10;
    input.columns = m_menu->ColumnsCount();
    input.start = m_skinned ? TPoint{m_menu->SkinData()->Content().PopupWindow->itemsrect.Left,
                                     m_menu->SkinData()->Content().PopupWindow->itemsrect.Top}
                            : TPoint{5, 5};
    input.headerHeight = input.cellHeight;
    if (TskSkinData* data = m_menu->SkinData(); data && !data->Empty()) {
        if (auto* label = FindControl<TskDataSkinLabelControl>(data, L"label"); label && !IsNullRect(label->skinrect))
            input.headerHeight = RectHeight(label->skinrect);
    }
    for (int i = 0; i < items->Count(); ++i)
        input.kinds.push_back(KindOf(items->Items(i)));
    const std::vector<TRect> rects = LayoutImagesGrid(input);
    for (int i = 0; i < items->Count(); ++i)
        items->Items(i)->ItemRect = rects[static_cast<size_t>(i)];
}

void TskSkinImagesMenuPopupWindow::CalcSize()
{
    m_skinned = IsSkinned();
    CalcItemRects();
    TskImagesMenuItems* items = m_menu->ImagesItems();
    const int rowWidth = m_menu->ColumnsCount() * (m_menu->Images()->Width() + 10);
    const int contentHeight = items->Items(items->Count() - 1)->ItemRect.Bottom - items->Items(0)->ItemRect.Top;
    if (!m_skinned) {
        m_width = rowWidth + 10;
        m_height = contentHeight + 10;
        m_itemsRect = {5, 5, m_width - 5, m_height - 5};
        return;
    }
    TskSkinData* data = m_menu->SkinData();
    const TskDataSkinPopupWindow& e = *data->Content().PopupWindow;
    m_windowPicture = data->ActivePicture(e.windowpictureindex);
    m_maskPicture = e.maskpictureindex == -1 ? nullptr : data->ActivePicture(e.maskpictureindex);
    const int pw = m_windowPicture->Width();
    const int ph = m_windowPicture->Height();
    m_width = pw + rowWidth - RectWidth(e.itemsrect);
    m_height = ph + contentHeight - RectHeight(e.itemsrect);
    m_newLT = e.lefttoppoint;
    m_newRT = {m_width + e.righttoppoint.X - pw, e.righttoppoint.Y};
    m_newLB = {e.leftbottompoint.X, m_height + e.leftbottompoint.Y - ph};
    m_newRB = {m_width + e.rightbottompoint.X - pw, m_height + e.rightbottompoint.Y - ph};
    m_itemsRect = {e.itemsrect.Left, e.itemsrect.Top, m_width + e.itemsrect.Right - pw, m_height + e.itemsrect.Bottom - ph};
    if (m_maskPicture) {
        HRGN region = nullptr;
        CreateSkinRegion(region, e.lefttoppoint, e.righttoppoint, e.leftbottompoint, e.rightbottompoint, e.itemsrect,
                         m_newLT, m_newRT, m_newLB, m_newRB, m_itemsRect, m_maskPicture, m_width, m_height);
        if (!::SetWindowRgn(Handle(), region, TRUE) && region)
            ::DeleteObject(region);
    }
}

void TskSkinImagesMenuPopupWindow::Show(const RECT& anchor)
{
    CalcSize();
    int x = anchor.left;
    int y = anchor.bottom;
    HWND monitorWindow = nullptr;
    if (TForm* active = Screen->ActiveCustomForm(); active && active->HandleAllocated())
        monitorWindow = active->Handle();
    else if (TForm* main = Application->MainForm(); main && main->Visible() && main->HandleAllocated())
        monitorWindow = main->Handle();
    else if (auto* owner = dynamic_cast<TWinControl*>(m_menu->Owner()); owner && owner->HandleAllocated())
        monitorWindow = owner->Handle();
    RECT area{};
    GetMonitorWorkArea(monitorWindow, true, area);
    if (y + m_height > area.bottom)
        y -= m_height + (anchor.bottom - anchor.top);
    if (x + m_width > area.right)
        x = area.right - m_width;
    x = std::max<int>(x, area.left);
    y = std::max<int>(y, area.top);
    SetBounds(x, y, m_width, m_height);

    const bool layered = IsWindows2000OrLater() && m_menu->AlphaBlend();
    if (layered) {
        const HWND window = Handle();
        ::SetWindowLongW(window, GWL_EXSTYLE, ::GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        m_currentAlpha = m_menu->AlphaBlendAnimation() ? 0 : m_menu->AlphaBlendValue();
        SetLayeredAlpha(window, m_currentAlpha);
    }
    ::SetWindowPos(Handle(), HWND_TOPMOST, x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    SetVisible(true);
    if (layered && m_menu->AlphaBlendAnimation()) {
        m_fadeStep = static_cast<BYTE>(std::max(1, m_menu->AlphaBlendValue() / 15));
        m_fadeTimer->SetEnabled(true);
    }
    // A hook in the application's chain, not a replaced OnMessage: others may hook and unhook meanwhile.
    m_messageFilter = std::make_unique<TApplicationMessageFilter>(
        TMessageEvent(this, &TskSkinImagesMenuPopupWindow::ApplicationMessage));
    ::SetCapture(Handle());
}

void TskSkinImagesMenuPopupWindow::FadeTimerTick(TObject*)
{
    const BYTE target = m_menu->AlphaBlendValue();
    m_currentAlpha = static_cast<BYTE>(std::min<int>(m_currentAlpha + m_fadeStep, target));
    if (HandleAllocated())
        SetLayeredAlpha(Handle(), m_currentAlpha);
    if (m_currentAlpha >= target)
        m_fadeTimer->SetEnabled(false);
}

void TskSkinImagesMenuPopupWindow::Hide(bool chosen)
{
    if (m_hidden)
        return;
    m_hidden = true;
    HideCellHint();
    m_fadeTimer->SetEnabled(false);
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    SetVisible(false);
    m_messageFilter.reset();
    if (HandleAllocated() && ::GetCapture() == Handle())
        ::ReleaseCapture();
    m_menu->CloseUp(chosen);  // the window is gone for us after this
}

void TskSkinImagesMenuPopupWindow::ApplicationMessage(MSG& msg, bool& handled)
{
    if (m_hidden)
        return;
    if (msg.message == WM_KEYDOWN) {
        ProcessKey(static_cast<WORD>(msg.wParam));
        msg.message = WM_NULL;  // no other window sees a key while the grid is open
        handled = true;
        return;
    }
    if (ClosesGrid(msg.message))
        Hide(false);
}

void TskSkinImagesMenuPopupWindow::ProcessKey(WORD key)
{
    TskImagesMenuItems* items = m_menu->ImagesItems();
    std::vector<TskGridItemKind> kinds;
    std::vector<TRect> rects;
    for (int i = 0; i < items->Count(); ++i) {
        kinds.push_back(KindOf(items->Items(i)));
        rects.push_back(items->Items(i)->ItemRect);
    }
    int target = m_hotIndex;
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (m_hotIndex >= 0)
            m_menu->SetItemIndex(m_hotIndex);
        Hide(true);
        return;
    case VK_ESCAPE:
        Hide(false);
        return;
    case VK_LEFT: target = GridKeyTarget(kinds, rects, m_hotIndex, TskGridKey::left); break;
    case VK_RIGHT: target = GridKeyTarget(kinds, rects, m_hotIndex, TskGridKey::right); break;
    case VK_UP: target = GridKeyTarget(kinds, rects, m_hotIndex, TskGridKey::up); break;
    case VK_DOWN: target = GridKeyTarget(kinds, rects, m_hotIndex, TskGridKey::down); break;
    default: return;
    }
    if (target != m_hotIndex) {
        m_hotIndex = target;
        Repaint();
    }
}

int TskSkinImagesMenuPopupWindow::ItemAt(int x, int y) const
{
    TskImagesMenuItems* items = m_menu->ImagesItems();
    for (int i = 0; i < items->Count(); ++i) {
        TskImagesMenuItem* item = items->Items(i);
        if (!item->Header() && PointInRect(item->ItemRect, {x, y}))
            return i;
    }
    return -1;
}

void TskSkinImagesMenuPopupWindow::HideCellHint()
{
    if (m_menu->ShowHints() && m_menu->SkinHint())
        m_menu->SkinHint()->HideHint();
}

void TskSkinImagesMenuPopupWindow::ShowCellHint(int index)
{
    TskSkinHint* hint = m_menu->SkinHint();
    if (!m_menu->ShowHints() || !hint || index < 0)
        return;
    hint->HideHint();
    const String& text = m_menu->ImagesItems()->Items(index)->Hint();
    if (!text.empty())
        hint->ShowHintAtCursor(text);
}

void TskSkinImagesMenuPopupWindow::MouseMove(TShiftState, int x, int y)
{
    const int hot = ItemAt(x, y);
    if (hot < 0 && m_menu->SkinHint())
        m_menu->SkinHint()->HideHint();
    if (hot == m_lastHotIndex)
        return;
    m_hotIndex = hot;
    m_lastHotIndex = hot;
    Repaint();
    ShowCellHint(hot);
}

void TskSkinImagesMenuPopupWindow::MouseDown(TMouseButton, TShiftState, int x, int y)
{
    HideCellHint();
    m_pressed = true;
    m_pressedOnCell = ItemAt(x, y) >= 0;
    Repaint();
}

void TskSkinImagesMenuPopupWindow::MouseUp(TMouseButton, TShiftState, int x, int y)
{
    const int index = ItemAt(x, y);
    if (m_pressed && index >= 0) {
        m_menu->SetItemIndex(index);
        Hide(true);
        return;
    }
    // A press that ended beside the cells keeps the grid: take the capture back.
    if (::GetCapture() == Handle())
        ::ReleaseCapture();
    ::SetCapture(Handle());
}

void TskSkinImagesMenuPopupWindow::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(Handle(), &paint);
        PaintGrid(dc);
        ::EndPaint(Handle(), &paint);
        return;
    }
    case CM_MOUSELEAVE:
        HideCellHint();
        m_hotIndex = -1;
        m_lastHotIndex = -1;
        Repaint();
        break;
    default:
        break;
    }
    TCustomControl::WndProc(message);
    if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && !m_hidden) {
        // With the capture held, a press outside the grid still comes here.
        POINT cursor{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
        ::ClientToScreen(Handle(), &cursor);
        if (::WindowFromPoint(cursor) != Handle())
            Hide(false);
    }
}

void TskSkinImagesMenuPopupWindow::Repaint()
{
    if (!HandleAllocated() || m_hidden)
        return;
    const TWindowDC dc(Handle());
    PaintGrid(dc.Get());
}

// --- Painting --------------------------------------------------------------------------------------

void TskSkinImagesMenuPopupWindow::PaintGrid(HDC dc)
{
    TBitmap image;
    m_skinned = IsSkinned();
    if (m_skinned) {
        const TskDataSkinPopupWindow& e = *m_menu->SkinData()->Content().PopupWindow;
        CreateSkinWindowImage(e.lefttoppoint, e.righttoppoint, e.leftbottompoint, e.rightbottompoint, e.itemsrect,
                              m_newLT, m_newRT, m_newLB, m_newRB, m_itemsRect, &image, m_windowPicture,
                              {0, 0, m_windowPicture->Width(), m_windowPicture->Height()}, m_width, m_height, true,
                              e.leftstretch, e.topstretch, e.rightstretch, e.bottomstretch, e.stretcheffect,
                              e.stretchtype);
    } else {
        image.SetSize(m_width, m_height);
        image.Canvas()->Pen()->SetColor(clBtnShadow);
        image.Canvas()->Brush()->SetColor(clWindow);
        image.Canvas()->Rectangle(0, 0, m_width, m_height);
    }
    TCanvas* canvas = image.Canvas();
    TskImagesMenuItems* items = m_menu->ImagesItems();
    TCustomImageList* images = m_menu->Images();
    const int selected = m_menu->ShowSelectedItem() ? m_menu->ItemIndex() : -1;
    for (int i = 0; i < items->Count(); ++i) {
        TskImagesMenuItem* item = items->Items(i);
        const TRect& r = item->ItemRect;
        if (item->Header()) {
            DrawHeader(canvas, r, item->Caption());
            continue;
        }
        if (i == selected && !m_pressedOnCell)
            DrawCell(canvas, r, true);
        else if (i == m_hotIndex)
            DrawCell(canvas, r, m_pressedOnCell);
        int offset = 0;
        if (images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
            images->Draw(canvas, r.Left + 5, r.Top + 5, item->ImageIndex(), true);
            offset = images->Width() + 5;
        }
        if (item->Button() && !item->Caption().empty()) {
            const bool down = (i == selected && !m_pressedOnCell) || (i == m_hotIndex && m_pressedOnCell);
            DrawButtonCaption(canvas, item->Caption(), {r.Left + offset, r.Top, r.Right, r.Bottom}, down,
                              i == m_hotIndex);
        }
    }
    ::BitBlt(dc, 0, 0, m_width, m_height, canvas->Handle(), 0, 0, SRCCOPY);
}

void TskSkinImagesMenuPopupWindow::DrawCell(TCanvas* canvas, const TRect& rect, bool lit)
{
    TskSkinData* data = m_menu->SkinData();
    TskDataSkinButtonControl* button =
        m_skinned ? FindControl<TskDataSkinButtonControl>(data, L"menuitembutton", L"resizebutton") : nullptr;
    TBitmap* picture = button ? data->ActivePicture(button->pictureindex) : nullptr;
    if (!picture) {
        RECT r = ToRECT(rect);
        r = canvas->Frame3D(r, clNavy, clNavy, 1);
        canvas->Brush()->SetColor(lit ? kPlainLitFill : kPlainCellFill);
        canvas->FillRect(r);
        return;
    }
    TRect source = lit && !IsNullRect(button->downskinrect) ? button->downskinrect : button->activeskinrect;
    if (IsNullRect(source))
        source = button->skinrect;
    const int w = RectWidth(rect);
    const int h = RectHeight(rect);
    const int dw = w - RectWidth(button->skinrect);
    const int dh = h - RectHeight(button->skinrect);
    const TRect& cl = button->clientrect;
    TBitmap cell;
    CreateSkinImage(button->lefttoppoint, button->righttoppoint, button->leftbottompoint, button->rightbottompoint, cl,
                    button->lefttoppoint, {button->righttoppoint.X + dw, button->righttoppoint.Y},
                    {button->leftbottompoint.X, button->leftbottompoint.Y + dh},
                    {button->rightbottompoint.X + dw, button->rightbottompoint.Y + dh},
                    {cl.Left, cl.Top, cl.Right + dw, cl.Bottom + dh}, &cell, picture, source, w, h, true,
                    button->leftstretch, button->topstretch, button->rightstretch, button->bottomstretch,
                    button->stretcheffect, button->stretchtype);
    canvas->Draw(rect.Left, rect.Top, &cell);
}

void TskSkinImagesMenuPopupWindow::DrawButtonCaption(TCanvas* canvas, const String& caption, TRect rect, bool down,
                                                     bool active)
{
    TFont* font = canvas->Font();
    TskSkinData* data = m_menu->SkinData();
    TskDataSkinButtonControl* button = nullptr;
    TskDataSkinMenuItem* menuItem = nullptr;
    if (m_skinned) {
        button = FindControl<TskDataSkinButtonControl>(data, L"menuitembutton", L"resizebutton");
        int index = data->GetObjectIndex(L"menuitem");
        if (index < 0)
            index = data->GetObjectIndex(L"MENUITEM");
        if (index >= 0)
            menuItem = dynamic_cast<TskDataSkinMenuItem*>(data->ObjectList()[static_cast<size_t>(index)].get());
    }
    if (button && menuItem) {
        if (m_menu->UseSkinFont()) {
            font->SetName(button->fontname);
            font->SetHeight(button->fontheight);
            font->SetStyle(button->fontstyle);
        } else {
            font->Assign(m_menu->DefaultFont());
        }
        font->SetCharset(data->ResourceStrData() ? data->ResourceStrData()->CharSet() : m_menu->DefaultFont()->Charset());
        font->SetColor(static_cast<TColor>(down ? button->downfontcolor
                                                : (active ? button->activefontcolor : menuItem->fontcolor)));
    } else {
        font->Assign(m_menu->DefaultFont());
        font->SetColor(clWindowText);
    }
    canvas->Brush()->SetStyle(bsClear);
    RECT r = ToRECT(rect);
    const bool tooWide = WideTextWidth(canvas, caption) > RectWidth(rect);
    DrawWideText(canvas, caption, r, DT_SINGLELINE | DT_VCENTER | (tooWide ? 0u : DT_CENTER));
}

void TskSkinImagesMenuPopupWindow::DrawHeader(TCanvas* canvas, const TRect& rect, const String& caption)
{
    TskSkinData* data = m_menu->SkinData();
    TskDataSkinLabelControl* label =
        data && !data->Empty() ? FindControl<TskDataSkinLabelControl>(data, L"label") : nullptr;
    TBitmap* picture = label ? data->ActivePicture(label->pictureindex) : nullptr;
    RECT r = ToRECT(rect);
    if (!picture || IsNullRect(label->skinrect)) {
        canvas->Brush()->SetStyle(bsClear);
        DrawWideText(canvas, caption, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    TBitmap row;
    CreateLabelRowImage(&row, *label, picture, RectWidth(rect), canvas->Font()->Charset());
    TCanvas* target = row.Canvas();
    RECT text{label->clientrect.Left, label->clientrect.Top,
              row.Width() + label->clientrect.Right - RectWidth(label->skinrect), row.Height()};
    DrawWideText(target, caption, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    canvas->Draw(rect.Left, rect.Top, &row);
}
