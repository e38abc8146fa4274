#include "toolkit/controls/Edit.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"

namespace {

void PublishCustomEdit(TPublisher<TCustomEdit>& p)
{
    RegisterEnum<TEditCharCase>(L"TEditCharCase", {L"ecNormal", L"ecUpperCase", L"ecLowerCase"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgText, pgColor, pgFont, pgEnabled, pgVisible, pgHints,
                             pgClickEvents, pgMouseEvents, pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"AutoSelect", L"Boolean", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        .Property(L"AutoSize", L"Boolean", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize)
        .Property(L"BorderStyle", L"TBorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
        .Property(L"CharCase", L"TEditCharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
        .Property(L"HideSelection", L"Boolean", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
        .Property(L"MaxLength", L"Integer", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Property(L"ReadOnly", L"Boolean", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Property(L"PasswordChar", L"Char", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
        .Property(L"OnChange", L"TNotifyEvent", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TNativeControl(owner)
{
    PublishProperties<TCustomEdit, TNativeControl>(&PublishCustomEdit);
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks});
    SetBounds(Left(), Top(), 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"EDIT");
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_LEFT;
    if (m_readOnly)
        params.Style |= ES_READONLY;
    if (!m_hideSelection)
        params.Style |= ES_NOHIDESEL;
    if (m_charCase == ecUpperCase)
        params.Style |= ES_UPPERCASE;
    else if (m_charCase == ecLowerCase)
        params.Style |= ES_LOWERCASE;
    if (m_passwordChar != 0 && !IsMultiLine())
        params.Style |= ES_PASSWORD;
    if (m_borderStyle == bsSingle)
        params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomEdit::CreateWnd()
{
    m_creating = true;
    try {
        TWinControl::CreateWnd();
    } catch (...) {
        m_creating = false;
        throw;
    }
    m_creating = false;
    const HWND handle = EditHandle();
    ::SendMessageW(handle, EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength), 0);
    if (m_passwordChar != 0)
        ::SendMessageW(handle, EM_SETPASSWORDCHAR, m_passwordChar, 0);
    ::SendMessageW(handle, EM_SETMODIFY, m_modified ? TRUE : FALSE, 0);
    AdjustHeight();
}

void TCustomEdit::DestroyWnd()
{
    m_modified = Modified();
    TWinControl::DestroyWnd();
}

HWND TCustomEdit::EditHandle() const
{
    return const_cast<TCustomEdit*>(this)->Handle();
}

void TCustomEdit::AdjustHeight()
{
    if (!m_autoSize || IsMultiLine() || !HandleAllocated())
        return;
    // The font's line height, the edit's inner margin and the border's two edges.
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, Font()->Handle());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
    int height = metrics.tmHeight + 2;
    if (m_borderStyle == bsSingle)
        height += 2 * ::GetSystemMetrics(SM_CYEDGE) + 2;
    if (height != Height())
        SetBounds(Left(), Top(), Width(), height);
}

void TCustomEdit::SetAutoSize(bool value)
{
    m_autoSize = value;
    AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase charCase)
{
    if (m_charCase == charCase)
        return;
    m_charCase = charCase;
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value)
{
    if (m_hideSelection == value)
        return;
    m_hideSelection = value;
    RecreateWnd();
}

void TCustomEdit::SetMaxLength(int value)
{
    m_maxLength = value < 0 ? 0 : value;
    if (HandleAllocated())
        ::SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength), 0);
}

void TCustomEdit::SetReadOnly(bool value)
{
    m_readOnly = value;
    if (HandleAllocated())
        ::SendMessageW(Handle(), EM_SETREADONLY, value ? TRUE : FALSE, 0);
}

void TCustomEdit::SetPasswordChar(wchar_t value)
{
    if (m_passwordChar == value)
        return;
    m_passwordChar = value;
    if (HandleAllocated()) {
        ::SendMessageW(Handle(), EM_SETPASSWORDCHAR, value, 0);
        Invalidate();
    }
}

bool TCustomEdit::Modified() const
{
    if (!HandleAllocated())
        return m_modified;
    return ::SendMessageW(EditHandle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool value)
{
    m_modified = value;
    if (HandleAllocated())
        ::SendMessageW(Handle(), EM_SETMODIFY, value ? TRUE : FALSE, 0);
}

void TCustomEdit::GetSel(DWORD& start, DWORD& end) const
{
    start = 0;
    end = 0;
    ::SendMessageW(EditHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

int TCustomEdit::SelStart() const
{
    DWORD start = 0;
    DWORD end = 0;
    GetSel(start, end);
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int value)
{
    ::SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(value), value);
}

int TCustomEdit::SelLength() const
{
    DWORD start = 0;
    DWORD end = 0;
    GetSel(start, end);
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int value)
{
    const int start = SelStart();
    ::SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + value);
    ::SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

String TCustomEdit::SelText() const
{
    DWORD start = 0;
    DWORD end = 0;
    GetSel(start, end);
    const String text = Text();
    if (start >= text.size() || end <= start)
        return {};
    return text.substr(start, end - start);
}

void TCustomEdit::SetSelText(const String& text)
{
    ::SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool TCustomEdit::CanUndo() const
{
    return HandleAllocated() && ::SendMessageW(EditHandle(), EM_CANUNDO, 0, 0) != 0;
}

// The clipboard and undo commands go through the control's own message path, so a descendant
// that refuses them (a read-only skinned edit) refuses them here too.
void TCustomEdit::Undo() { Perform(WM_UNDO); }
void TCustomEdit::ClearUndo() { Perform(EM_EMPTYUNDOBUFFER); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE); }
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }
void TCustomEdit::SelectAll() { Perform(EM_SETSEL, 0, -1); }

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The window's own text set while it is being made is no change of the control's.
        if (HIWORD(message.WParam) == EN_CHANGE && !m_creating)
            Change();
        return;
    case CM_TEXTCHANGED:
        // With a window the change comes back as EN_CHANGE; without one nothing else reports it.
        if (!HandleAllocated())
            Change();
        break;
    case CM_ENTER:
        if (m_autoSelect && !ControlState().Contains(csLButtonDown) &&
            !(::GetWindowLongW(Handle(), GWL_STYLE) & ES_MULTILINE))
            SelectAll();
        break;
    case CM_FONTCHANGED:
        TNativeControl::WndProc(message);
        AdjustHeight();
        return;
    }
    TNativeControl::WndProc(message);
}
