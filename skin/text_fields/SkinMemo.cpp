#include "skin/text_fields/SkinMemo.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/files/ResourceStrData.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/EditContextMenu.h"
#include "skin/edits/SkinCustomEdit.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/edits/TextFieldPaint.h"
#include "skin/edits/TextFieldTwins.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"

#include <algorithm>
#include <cstdint>

namespace {

// Asks the system for the parts of a scroll bar's state in `mask`.
SCROLLINFO ScrollInfoAsking(UINT mask)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    return info;
}

constexpr wchar_t kCtrlC = 3;

void PublishMemo(TPublisher<TskSkinMemo>& p)
{
    using M = TskSkinMemo;
    TskTextFieldTwins::PublishSkinLink(p)
        .Property(L"BitMapBG", L"Boolean", &M::BitMapBG, &M::SetBitMapBG)
        .Property(L"ReadOnly", L"Boolean", &M::ReadOnly, &M::SetReadOnly)
        .Property(L"Transparent", L"Boolean", &M::Transparent, &M::SetTransparent)
        .Property(L"AlphaBlendValue", L"Byte", &M::AlphaBlendValue, &M::SetAlphaBlendValue)
        .Property(L"DefaultFont", L"TFont", &M::DefaultFont, &M::SetDefaultFont)
        .Property(L"UseSkinFont", L"Boolean", &M::UseSkinFont, &M::SetUseSkinFont)
        .Property(L"UseSkinFontColor", L"Boolean", &M::UseSkinFontColor, &M::SetUseSkinFontColor)
        .Property(L"VScrollBar", L"TskSkinScrollBar", &M::VScrollBar, &M::SetVScrollBar)
        .Property(L"HScrollBar", L"TskSkinScrollBar", &M::HScrollBar, &M::SetHScrollBar);
    TskTextFieldTwins::PublishHoverEvents(p);
}

}  // namespace

TskSkinMemo::TskSkinMemo(TComponent* owner) : TMemo(owner), m_defaultFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinMemo, TMemo>(&PublishMemo);
    TskTextFieldTwins::SetUp(*this, L"memo");
    TskTextFieldTwins::SetUpDefaultFont(*this);
    SetScrollBars(ssBoth);
}

TskSkinMemo::~TskSkinMemo()
{
    m_defaultFont->OnChange = nullptr;
    SetVScrollBar(nullptr);
    SetHScrollBar(nullptr);
}

void TskSkinMemo::DefaultFontChange(TObject*) { TskTextFieldTwins::DefaultFontChanged(*this); }

void TskSkinMemo::SetSkinData(TskSkinData* value) { TskTextFieldTwins::SetSkinData(*this, value); }

void TskSkinMemo::Notification(TComponent* component, TOperation operation)
{
    TMemo::Notification(component, operation);
    if (!TskTextFieldTwins::ForgetGoing(*this, component, operation))
        return;
    if (component == m_vScrollBar)
        m_vScrollBar = nullptr;
    if (component == m_hScrollBar)
        m_hScrollBar = nullptr;
}

void TskSkinMemo::Loaded()
{
    TMemo::Loaded();
    SyncScrollBars();
}

void TskSkinMemo::Change()
{
    m_setTextChange.Heard();
    TMemo::Change();
    SyncScrollBars();
}

void TskSkinMemo::LoadSkinEntry()
{
    auto* entry = TskTextFieldTwins::LoadSkinEntry<TskDataSkinMemoControl>(*this);
    if (!entry)
        return;
    TskMemoSkin& s = m_skin;
    s.LTPoint = entry->lefttoppoint;
    s.RTPoint = entry->righttoppoint;
    s.LBPoint = entry->leftbottompoint;
    s.RBPoint = entry->rightbottompoint;
    s.BgColor = static_cast<TColor>(entry->bgcolor);
    s.ActiveBgColor = static_cast<TColor>(entry->activebgcolor);
    s.LeftStretch = entry->leftstretch;
    s.TopStretch = entry->topstretch;
    s.RightStretch = entry->rightstretch;
    s.BottomStretch = entry->bottomstretch;
    s.StretchType = static_cast<int>(entry->stretchtype);
}

void TskSkinMemo::ApplySkin()
{
    LoadSkinEntry();
    if (Skinned() && m_useSkinFont) {
        Font()->SetName(m_skin.FontName);
        Font()->SetStyle(m_skin.FontStyle);
        Font()->SetHeight(m_skin.FontHeight);
    } else {
        Font()->Assign(m_defaultFont.get());
    }
    if (Skinned())
        SetColor(m_skin.BgColor);
    Font()->SetCharset(SkinTextCharset(SkinData(), m_defaultFont->Charset()));
    SyncScrollBars();
    if (!Enabled())
        Font()->SetColor(clGrayText);
    else if (Skinned() && m_useSkinFontColor)
        Font()->SetColor(m_skin.FontColor);
    else
        Font()->SetColor(m_defaultFont->Color());
    UpdateTextRect();
    Invalidate();
}

void TskSkinMemo::SetBitMapBG(bool value)
{
    m_bitMapBG = value;
    RecreateWnd();
}

void TskSkinMemo::SetTransparent(bool value)
{
    if (m_transparent == value)
        return;
    m_transparent = value;
    Invalidate();
}

void TskSkinMemo::SetAlphaBlendValue(BYTE value)
{
    if (m_alphaBlendValue == value)
        return;
    m_alphaBlendValue = value;
    if (m_transparent)
        Invalidate();
}

void TskSkinMemo::SetDefaultFont(TFont* value) { TskTextFieldTwins::SetDefaultFont(*this, value); }

namespace {

// A bar unlinked from the memo, or outliving it, must no longer call the memo.
void UnhookScrollBar(TskSkinScrollBar* bar, const TNotifyEvent& handler)
{
    if (bar->OnChange == handler)
        bar->OnChange = nullptr;
}

}  // namespace

void TskSkinMemo::SetVScrollBar(TskSkinScrollBar* bar)
{
    if (m_vScrollBar) {
        m_vScrollBar->RemoveFreeNotification(this);
        UnhookScrollBar(m_vScrollBar, TNotifyEvent(this, &TskSkinMemo::VScrollBarChange));
    }
    m_vScrollBar = bar;
    if (!bar)
        return;
    bar->FreeNotification(this);
    bar->SetRange(0, 0, 0, 0);
    bar->OnChange = TNotifyEvent(this, &TskSkinMemo::VScrollBarChange);
    SyncScrollBars();
}

void TskSkinMemo::SetHScrollBar(TskSkinScrollBar* bar)
{
    if (m_hScrollBar) {
        m_hScrollBar->RemoveFreeNotification(this);
        UnhookScrollBar(m_hScrollBar, TNotifyEvent(this, &TskSkinMemo::HScrollBarChange));
    }
    m_hScrollBar = bar;
    if (!bar)
        return;
    bar->FreeNotification(this);
    bar->SetRange(0, 0, 0, 0);
    bar->OnChange = TNotifyEvent(this, &TskSkinMemo::HScrollBarChange);
    SyncScrollBars();
}

void TskSkinMemo::SyncScrollBars()
{
    if (!HandleAllocated())
        return;
    const auto mirror = [this](TskSkinScrollBar* bar, int which) {
        if (!bar)
            return;
        if (!Enabled()) {
            bar->SetEnabled(false);
            return;
        }
        SCROLLINFO info = ScrollInfoAsking(SIF_ALL);
        if (!::GetScrollInfo(Handle(), which, &info))
            info = ScrollInfoAsking(SIF_ALL);
        if (static_cast<int>(info.nPage) < info.nMax + 1) {
            bar->SetRange(0, info.nMax, info.nPos, static_cast<int>(info.nPage));
            bar->SetEnabled(true);
        } else {
            bar->SetRange(0, 0, 0, 0);
            bar->SetEnabled(false);
        }
    };
    mirror(m_vScrollBar, SB_VERT);
    mirror(m_hScrollBar, SB_HORZ);
}

// Lines are scrolled by their count, so a position beyond 16 bits reaches the edit whole.
void TskSkinMemo::VScrollBarChange(TObject*)
{
    const int first = static_cast<int>(::SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    ::SendMessageW(Handle(), EM_LINESCROLL, 0, m_vScrollBar->Position() - first);
    RepaintWithBitmap();
}

void TskSkinMemo::HScrollBarChange(TObject*)
{
    SCROLLINFO info = ScrollInfoAsking(SIF_POS);
    ::GetScrollInfo(Handle(), SB_HORZ, &info);
    const int target = m_hScrollBar->Position();
    if (target <= 0xFFFF) {
        ::SendMessageW(Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, target), 0);
    } else {
        // Beyond 16 bits the thumb message cannot carry the position: step there by the system's columns.
        const int averageWidth = std::max(1, Font()->Height() < 0 ? -Font()->Height() / 2 : Font()->Height() / 2);
        ::SendMessageW(Handle(), EM_LINESCROLL, (target - info.nPos) / averageWidth, 0);
    }
    RepaintWithBitmap();
}

void TskSkinMemo::RepaintWithBitmap()
{
    if (m_bitMapBG)
        Invalidate();
}

void TskSkinMemo::CreateParams(TCreateParams& params)
{
    TMemo::CreateParams(params);
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT);
    params.Style &= ~static_cast<DWORD>(WS_BORDER);
    params.Style |= ES_MULTILINE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinMemo::Invalidate()
{
    if (!m_bitMapBG) {
        TMemo::Invalidate();
        return;
    }
    if (!Parent() || !HandleAllocated())
        return;
    m_paintedByErase = false;
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

TColor TskSkinMemo::DisabledFontColor() const
{
    if (!Skinned())
        return clGrayText;
    auto* edit = dynamic_cast<TskDataSkinEditControl*>(SkinEntryAt(SkinData(), SkinData()->GetControlIndex(L"edit")));
    return edit ? static_cast<TColor>(edit->disabledfontcolor) : clGrayText;
}

void TskSkinMemo::EraseBackground(TMessage& message)
{
    if (!m_bitMapBG && BorderStyle() != bsSingle) {
        TMemo::WndProc(message);
        return;
    }
    PaintBackground(reinterpret_cast<HDC>(message.WParam));
    ::SendMessageW(Handle(), WM_PAINT, message.WParam, 0);
    m_paintedByErase = true;
    message.Result = 1;
}

void TskSkinMemo::PaintText(TMessage& message)
{
    PaintTextFieldClient(Handle(), message, m_paintedByErase, m_bitMapBG, Enabled(), [&] { TMemo::WndProc(message); },
                         [this](HDC dc) { PaintDisabledLines(dc); });
}

TskResourceStrData* TskSkinMemo::DescribeForContextMenu(TskEditMenuState& state)
{
    state.canUndo = CanUndo();
    state.hasSelection = SelLength() > 0;
    state.allSelected = SelText() == Text();
    state.readOnly = m_readOnly;
    return SkinData() ? SkinData()->ResourceStrData() : nullptr;
}

void TskSkinMemo::SetHoverColours(bool active)
{
    if (!Skinned())
        return;
    if (m_useSkinFontColor)
        Font()->SetColor(active ? m_skin.ActiveFontColor : m_skin.FontColor);
    if (!m_bitMapBG)
        SetColor(active ? m_skin.ActiveBgColor : m_skin.BgColor);
}

bool TskSkinMemo::HandleMemoMessage(TMessage& message)
{
    if (m_editContextMenu.Answer(message, this, [this](TskEditMenuState& state) { return DescribeForContextMenu(state); }))
        return true;
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        // No non-client area: the frame is painted inside the client.
        message.Result = 0;
        return true;
    case WM_NCPAINT:
        if (m_bitMapBG)
            Invalidate();
        message.Result = 0;
        return true;
    case WM_ERASEBKGND:
        EraseBackground(message);
        return true;
    case WM_PAINT:
        PaintText(message);
        return true;
    case 0xB1C9:
        PaintBackground(reinterpret_cast<HDC>(message.WParam));
        message.Result = 12851;
        return true;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
        if (!m_bitMapBG)
            return false;
        AnswerClearTextColours(message, Font()->Color());
        return true;
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        TMemo::WndProc(message);
        SyncScrollBars();
        RepaintWithBitmap();
        return true;
    case WM_SETTEXT:
        // A program's text is a change like a typed one, although the multi-line window says nothing.
        m_setTextChange.SetText(message, [&] { TMemo::WndProc(message); }, [this] { Change(); });
        SyncScrollBars();
        RepaintWithBitmap();
        return true;
    case WM_MOUSEWHEEL: {
        const auto delta = static_cast<std::int32_t>(message.WParam);
        ::SendMessageW(Handle(), WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        RepaintWithBitmap();
        message.Result = 0;
        return true;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_SIZE:
        TMemo::WndProc(message);
        SyncScrollBars();
        if (message.Msg == WM_SIZE)
            UpdateTextRect();
        return true;
    case WM_LBUTTONDOWN:
        TMemo::WndProc(message);
        m_leftButtonDown = true;
        return true;
    case WM_MOUSEMOVE:
        TMemo::WndProc(message);
        if (m_leftButtonDown) {
            SyncScrollBars();
            RepaintWithBitmap();
        }
        return true;
    case WM_LBUTTONUP:
        TMemo::WndProc(message);
        if (m_leftButtonDown)
            SyncScrollBars();
        m_leftButtonDown = false;
        return true;
    case WM_MOVE:
        TMemo::WndProc(message);
        if (m_transparent && Skinned())
            Invalidate();
        return true;
    case CM_ENABLEDCHANGED:
        ::SendMessageW(Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
        TMemo::WndProc(message);
        SyncScrollBars();
        return true;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        TMemo::WndProc(message);
        m_mouseOver = message.Msg == CM_MOUSEENTER;
        if (!Focused()) {
            SetHoverColours(m_mouseOver);
            Invalidate();
        }
        TNotifyEvent& event = m_mouseOver ? OnMouseEnter : OnMouseLeave;
        if (event)
            event(this);
        return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TMemo::WndProc(message);
        if (!m_mouseOver) {
            SetHoverColours(message.Msg == WM_SETFOCUS);
            Invalidate();
        }
        return true;
    }
    return false;
}

void TskSkinMemo::WndProc(TMessage& message)
{
    // Read-only drops every editing path (typing, IME, replacements, the clipboard commands, dropped
    // files); Ctrl+C still copies.
    if (m_readOnly && IsEditingMessage(message) && !(message.Msg == WM_CHAR && message.WParam == kCtrlC)) {
        message.Result = 0;
        return;
    }
    if (!HandleMemoMessage(message))
        TMemo::WndProc(message);
}
