#include "skin/text_fields/SkinPasswordEdit.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/EditPlainLook.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Pen.h"

#include <algorithm>

namespace {

static_assert(static_cast<int>(pcUpperCase) == static_cast<int>(ecUpperCase) &&
              static_cast<int>(pcLowerCase) == static_cast<int>(ecLowerCase));

void PublishPasswordEdit(TPublisher<TskSkinPasswordEdit>& p)
{
    using P = TskSkinPasswordEdit;
    RegisterEnum<TskPasswordKind>(L"TskPasswordKind", {L"pkRoundRect", L"pkRect", L"pkTriangle"});
    p.Property(L"Text", L"string", &P::Text, &P::SetText)
        .Property(L"PasswordKind", L"TskPasswordKind", &P::PasswordKind, &P::SetPasswordKind)
        .Property(L"TextAlignment", L"TAlignment", &P::TextAlignment, &P::SetTextAlignment)
        .Property(L"MaxLength", L"Integer", &P::MaxLength, &P::SetMaxLength)
        .Property(L"ReadOnly", L"Boolean", &P::ReadOnly, &P::SetReadOnly)
        .Property(L"AutoSelect", L"Boolean", &P::AutoSelect, &P::SetAutoSelect)
        .Property(L"HideSelection", L"Boolean", &P::HideSelection, &P::SetHideSelection)
        .Property(L"CharCase", L"TEditCharCase", &P::CharCase, &P::SetCharCase)
        .Color(L"DefaultColor", &P::DefaultColor, &P::SetDefaultColor)
        .Property(L"OnChange", L"TNotifyEvent", &P::OnChange, &P::OnChange);
    PublishControlGroups(p, {pgAnchors, pgColor, pgEnabled, pgVisible, pgHints, pgTabs, pgClickEvents,
                             pgMouseEvents, pgKeyEvents, pgFocusEvents});
}

}  // namespace

TskSkinPasswordEdit::TskSkinPasswordEdit(TComponent* owner) : TskSkinCustomControl(owner)
{
    PublishProperties<TskSkinPasswordEdit, TskSkinCustomControl>(&PublishPasswordEdit);
    m_skinDataName = L"edit";
    SetBounds(Left(), Top(), 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetControlStyle((ControlStyle() - TControlStyle{csSetCaption}) | csCaptureMouse);
    SetCursor(crIBeam);
}

void TskSkinPasswordEdit::SetText(const String& value)
{
    if (m_model.SetText(value)) {
        Invalidate();
        Change();
    }
}

void TskSkinPasswordEdit::SetPasswordKind(TskPasswordKind value)
{
    m_passwordKind = value;
    Invalidate();
}

void TskSkinPasswordEdit::SetTextAlignment(TAlignment value)
{
    m_alignment = value;
    Invalidate();
}

void TskSkinPasswordEdit::SetHideSelection(bool value)
{
    m_hideSelection = value;
    Invalidate();
}

void TskSkinPasswordEdit::SetCharCase(TEditCharCase value)
{
    // The model's cases follow the toolkit's order.
    const auto charCase = static_cast<TskPasswordCase>(value);
    if (m_model.CharCase == charCase)
        return;
    m_model.CharCase = charCase;
    if (charCase != pcNormal && !m_model.Text().empty())
        SetText(m_model.Text());
}

void TskSkinPasswordEdit::SetDefaultColor(TColor value)
{
    m_defaultColor = value;
    if (!Skinned())
        Invalidate();
}

RECT TskSkinPasswordEdit::GetTextRect()
{
    if (!Skinned())
        return {2, 2, Width() - 2, Height() - 2};
    RECT r = ToRECT(NewClientRect());
    r.left += 2;
    if (!UseSkinFont())
        r.bottom += Height() - RectHeight(SkinRect());
    return r;
}

TskPasswordCells TskSkinPasswordEdit::Cells()
{
    const RECT area = GetTextRect();
    return {area.left, area.right - area.left, (area.bottom - area.top) / 2 + 3, m_alignment};
}

void TskSkinPasswordEdit::Change()
{
    if (Enabled() && HandleAllocated())
        m_model.SetCaretPosition(m_model.CaretPosition(), Cells());
    PlaceCaret();
    if (OnChange)
        OnChange(this);
}

void TskSkinPasswordEdit::CreateEditCaret()
{
    LoadSkinEntry();
    const RECT area = GetTextRect();
    ::CreateCaret(Handle(), nullptr, 0, Skinned() ? area.bottom - area.top : Height() - 4);
    m_hasCaret = true;
    PlaceCaret();
    ::ShowCaret(Handle());
}

void TskSkinPasswordEdit::PlaceCaret()
{
    if (m_hasCaret && Focused())
        ::SetCaretPos(m_model.CharPosToX(m_model.CaretPosition(), Cells()), GetTextRect().top);
}

void TskSkinPasswordEdit::PasteFromClipboard()
{
    if (m_model.ReadOnly || !::OpenClipboard(Handle()))
        return;
    // The password keeps every character as it is: no detour through the code page.
    String text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    if (m_model.InsertText(text, Cells()))
        Change();
    Invalidate();
}

void TskSkinPasswordEdit::KeyDown(WORD& key, TShiftState shift)
{
    TskSkinCustomControl::KeyDown(key, shift);
    const TskPasswordCells cells = Cells();
    const int old = m_model.CaretPosition();
    const bool ctrl = shift.Contains(ssCtrl);
    bool moved = true;
    switch (key) {
    case VK_BACK:
        if (m_model.Backspace(cells))
            Change();
        moved = false;
        break;
    case VK_DELETE:
        if (m_model.DeleteForward(cells))
            Change();
        moved = false;
        break;
    case VK_END: m_model.SetCaretPosition(m_model.Length(), cells); break;
    case VK_HOME: m_model.SetCaretPosition(0, cells); break;
    case VK_LEFT: m_model.SetCaretPosition(ctrl ? m_model.PrevWordStart(old) : old - 1, cells); break;
    case VK_RIGHT: m_model.SetCaretPosition(ctrl ? m_model.NextWordStart(old) : old + 1, cells); break;
    case VK_INSERT:
        if (shift == TShiftState{ssShift})
            PasteFromClipboard();
        moved = false;
        break;
    case 'V':
        if (shift == TShiftState{ssCtrl})
            PasteFromClipboard();
        moved = false;
        break;
    default: moved = false;
    }
    if (moved) {
        if (shift.Contains(ssShift))
            m_model.ExtendSelection(old);
        else
            m_model.SetSelSpan(0);
    }
    Invalidate();
    m_model.SetCaretPosition(m_model.CaretPosition(), cells);
    PlaceCaret();
}

void TskSkinPasswordEdit::KeyPress(wchar_t& key)
{
    TskSkinCustomControl::KeyPress(key);
    if (key >= 32 && !m_model.ReadOnly) {
        if (m_model.InsertText(String(1, key), Cells()))
            Change();
        Invalidate();
    }
}

void TskSkinPasswordEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft)
        m_mouseSelecting = true;
    if (CanFocus())
        SetFocus();
    if (button == mbLeft) {
        m_model.SetSelSpan(0);
        m_model.SetCaretPosition(m_model.CharIndexAt(x, Cells()), Cells());
        PlaceCaret();
        Invalidate();
    }
}

void TskSkinPasswordEdit::MouseMove(TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseMove(shift, x, y);
    if (!m_mouseSelecting)
        return;
    const TskPasswordCells cells = Cells();
    int position = m_model.CharIndexAt(x, cells);
    if (x > cells.Left + cells.Width)
        ++position;
    const int old = m_model.CaretPosition();
    m_model.SetCaretPosition(position, cells);
    m_model.ExtendSelection(old);
    PlaceCaret();
    Invalidate();
}

void TskSkinPasswordEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseUp(button, shift, x, y);
    m_mouseSelecting = false;
}

void TskSkinPasswordEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // The password is never the window's text, for this process or another.
        if (message.Msg == WM_GETTEXT && message.WParam > 0 && message.LParam)
            reinterpret_cast<wchar_t*>(message.LParam)[0] = 0;
        message.Result = 0;
        return;
    case WM_GETDLGCODE:
        TskSkinCustomControl::WndProc(message);
        message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETFOCUS:
        TskSkinCustomControl::WndProc(message);
        CreateEditCaret();
        m_model.SetCaretPosition(0, Cells());
        if (m_autoSelect)
            m_model.SelectAll(Cells());
        PlaceCaret();
        Invalidate();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(message);
        if (m_hasCaret)
            ::DestroyCaret();
        m_hasCaret = false;
        Invalidate();
        return;
    case WM_LBUTTONDBLCLK:
        TskSkinCustomControl::WndProc(message);
        m_mouseSelecting = false;
        m_model.SelectWord(Cells());
        PlaceCaret();
        Invalidate();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(message);
        m_mouseOver = message.Msg == CM_MOUSEENTER;
        if (!Focused())
            Invalidate();
        return;
    case CM_FONTCHANGED:
        TskSkinCustomControl::WndProc(message);
        if (m_hasCaret && Focused())
            CreateEditCaret();
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(message);
        if (HandleAllocated())
            Invalidate();
        return;
    case WM_CONTEXTMENU:
        message.Result = 0;  // nothing to offer: the password cannot be copied out
        return;
    }
    TskSkinCustomControl::WndProc(message);
}

TColor TskSkinPasswordEdit::GlyphColor(bool selected) const
{
    auto* entry = dynamic_cast<TskDataSkinEditControl*>(SkinEntry());
    if (!Enabled())
        return entry ? static_cast<TColor>(entry->disabledfontcolor) : clGrayText;
    if (selected)
        return clHighlightText;
    if (!entry)
        return DefaultFont()->Color();
    return static_cast<TColor>(m_mouseOver || Focused() ? entry->activefontcolor : entry->fontcolor);
}

void TskSkinPasswordEdit::DrawPasswordChar(TCanvas* canvas, const RECT& cell, bool selected)
{
    const int w = cell.right - cell.left;
    const int h = cell.bottom - cell.top;
    RECT glyph = cell;
    ::InflateRect(&glyph, -2, (w - h) / 2 - 2);
    const TColor color = GlyphColor(selected);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetColor(color);
    const int gw = glyph.right - glyph.left;
    switch (m_passwordKind) {
    case pkRoundRect: canvas->RoundRect(glyph.left, glyph.top, glyph.right, glyph.bottom, gw / 2, gw / 2); break;
    case pkRect: canvas->FillRect(glyph); break;
    case pkTriangle: {
        const int side = gw % 2 == 0 ? gw + 1 : gw;
        const int left = cell.left + (w - side) / 2;
        const int top = cell.top + (h - side) / 2;
        canvas->Polygon({{left + side / 2 + 1, top}, {left + side, top + side}, {left, top + side}});
        break;
    }
    }
}

void TskSkinPasswordEdit::DrawGlyphs(TCanvas* canvas)
{
    const RECT area = GetTextRect();
    const TskPasswordCells cells = Cells();
    const bool showSelection = Focused() || !m_hideSelection;
    const int selStart = m_model.SelStart();
    const int selEnd = selStart + m_model.SelLength();
    if (showSelection && selEnd > selStart) {
        RECT selection{m_model.CharPosToX(selStart, cells), area.top, m_model.CharPosToX(selEnd, cells), area.bottom};
        ::IntersectRect(&selection, &selection, &area);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clHighlight);
        canvas->FillRect(selection);
    }
    const int x0 = m_model.CharPosToX(0, cells);
    for (int i = 0; m_model.FirstVisible() - 1 + i < m_model.Length(); ++i) {
        const RECT cell{x0 + i * cells.CellWidth, area.top, x0 + (i + 1) * cells.CellWidth, area.bottom};
        if (cell.right > area.right)
            break;  // only whole cells are drawn
        const int index = m_model.FirstVisible() - 1 + i;
        DrawPasswordChar(canvas, cell, showSelection && index >= selStart && index < selEnd);
    }
}

void TskSkinPasswordEdit::DrawPlainImage(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(m_defaultColor);
    canvas->FillRect(RECT{0, 0, Width(), Height()});
    DrawTextFieldFrame(canvas, RECT{0, 0, Width(), Height()});
    DrawGlyphs(canvas);
}

void TskSkinPasswordEdit::DrawSkinImage(TBitmap* bitmap)
{
    auto* entry = dynamic_cast<TskDataSkinEditControl*>(SkinEntry());
    if (!entry || !SkinPicture()) {
        DrawPlainImage(bitmap);
        return;
    }
    const TRect state = (m_mouseOver || Focused()) && !IsNullRect(entry->activeskinrect) ? entry->activeskinrect : entry->skinrect;
    DrawSkinRect(bitmap, SkinPicture(), state);
    DrawGlyphs(bitmap->Canvas());
}
