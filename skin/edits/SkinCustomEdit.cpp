#include "skin/edits/SkinCustomEdit.h"

#include "rtl/FormatSettings.h"
#include "skin/edits/EditContextMenu.h"
#include "skin/edits/OneLineText.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/edits/TextFieldPaint.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"

#include <imm.h>

namespace {

constexpr wchar_t kCtrlC = 3;

void PublishCustomEdit(TPublisher<TskCustomEdit>& p)
{
    p.Property(L"EditMask", L"string", &TskCustomEdit::EditMask, &TskCustomEdit::SetEditMask)
        .Property(L"ReadOnly", L"Boolean", &TskCustomEdit::ReadOnly, &TskCustomEdit::SetReadOnly);
}
constexpr wchar_t kEnter = 13;
constexpr wchar_t kEscape = 27;

}  // namespace

bool IsShiftInsert(const TMessage& message)
{
    return message.Msg == WM_KEYDOWN && message.WParam == VK_INSERT && ::GetKeyState(VK_SHIFT) < 0;
}

bool IsEditingMessage(const TMessage& message)
{
    switch (message.Msg) {
    case WM_CHAR:
        return message.WParam != kCtrlC;
    case WM_KEYDOWN:
        return message.WParam == VK_DELETE || IsShiftInsert(message);
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
    case WM_IME_CHAR:
    case WM_DROPFILES:
        return true;
    case WM_IME_COMPOSITION:
        return (message.LParam & GCS_RESULTSTR) != 0;
    }
    return false;
}

TskCustomEdit::TskCustomEdit(TComponent* owner) : TCustomMaskEdit(owner)
{
    PublishProperties<TskCustomEdit, TCustomMaskEdit>(&PublishCustomEdit);
    SetControlStyle(ControlStyle() | csOpaque);
}

TskCustomEdit::~TskCustomEdit() = default;

void TskCustomEdit::SetClearTextBackground(bool value)
{
    m_clearTextBackground = value;
    RecreateWnd();
}

void TskCustomEdit::CreateParams(TCreateParams& params)
{
    TCustomMaskEdit::CreateParams(params);
    params.Style &= ~static_cast<DWORD>(WS_BORDER);
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    if (m_clearTextBackground)
        params.ExStyle |= WS_EX_TRANSPARENT;
    // Multi-line so that the formatting rectangle can be set; Enter never reaches the window, so the
    // box keeps one line.
    params.Style |= ES_MULTILINE;
}

void TskCustomEdit::Invalidate()
{
    if (!m_clearTextBackground || !Parent() || !HandleAllocated()) {
        TCustomMaskEdit::Invalidate();
        return;
    }
    // What lies under the text is the parent's: it is painted again, then the text over it.
    RECT area = ClientRect();
    ::MapWindowPoints(Handle(), Parent()->Handle(), reinterpret_cast<POINT*>(&area), 2);
    ::InvalidateRect(Parent()->Handle(), &area, TRUE);
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TskCustomEdit::InvalidateClearText()
{
    if (m_clearTextBackground)
        Invalidate();
}

void TskCustomEdit::Change()
{
    m_setTextChange.Heard();
    TCustomMaskEdit::Change();
    InvalidateClearText();
}

void TskCustomEdit::HandleEnterOrEscape(TMessage& message)
{
    // The form's default or cancel button reacts; the key never reaches the window. A handler that
    // takes the key (sets it to 0) keeps it from the buttons too.
    wchar_t copy = static_cast<wchar_t>(message.WParam);
    if (OnKeyPress)
        OnKeyPress(this, copy);
    TForm* form = copy != 0 ? GetParentForm(this) : nullptr;
    if (form)
        form->Perform(CM_DIALOGKEY, message.WParam, message.LParam);
    message.Result = 0;
}

TskResourceStrData* TskCustomEdit::DescribeForContextMenu(TskEditMenuState& state)
{
    state.canUndo = CanUndo();
    const int start = SelStart();
    const int length = SelLength();
    state.hasSelection = length > 0;
    state.allSelected = start == 0 && length == static_cast<int>(Text().size());
    state.readOnly = m_readOnly;
    return FormCaptionTable(this);
}

bool TskCustomEdit::HandleEditMessage(TMessage& message)
{
    if (m_editContextMenu.Answer(message, this, [this](TskEditMenuState& state) { return DescribeForContextMenu(state); }))
        return true;
    switch (message.Msg) {
    case CM_CANCELMODE:
        TCustomMaskEdit::WndProc(message);
        if (OnCancelMode)
            OnCancelMode(reinterpret_cast<TObject*>(message.LParam));
        return true;
    case WM_SETFONT:
        TCustomMaskEdit::WndProc(message);
        if (HandleAllocated())
            ::SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(2, 0));
        return true;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
        if (!m_clearTextBackground)
            return false;
        AnswerClearTextColours(message, Font()->Color());
        return true;
    case WM_ERASEBKGND:
        if (!m_clearTextBackground)
            return false;
        Invalidate();
        message.Result = 1;
        return true;
    case WM_LBUTTONDOWN:
        TCustomMaskEdit::WndProc(message);
        m_leftButtonDown = true;
        InvalidateClearText();
        return true;
    case WM_MOUSEMOVE:
        TCustomMaskEdit::WndProc(message);
        if (m_leftButtonDown)
            InvalidateClearText();
        return true;
    case WM_LBUTTONUP:
        TCustomMaskEdit::WndProc(message);
        m_leftButtonDown = false;
        return true;
    case WM_SETTEXT:
        // A program's text is a change like a typed one, although the multi-line window says nothing.
        m_setTextChange.SetText(message, [&] { TCustomMaskEdit::WndProc(message); }, [this] { Change(); });
        InvalidateClearText();
        return true;
    case WM_SETFOCUS:
        TCustomMaskEdit::WndProc(message);
        InvalidateClearText();
        // The window is multi-line, so the toolkit's own select-on-entry does not act.
        if (AutoSelect())
            SelectAll();
        return true;
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_MOVE:
    case WM_KILLFOCUS:
        TCustomMaskEdit::WndProc(message);
        InvalidateClearText();
        return true;
    }
    return false;
}

bool TskCustomEdit::PasteOneLine()
{
    String text;
    if (!::OpenClipboard(Handle()))
        return false;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = locked;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    const String line = OneLineText(text);
    if (line == text)
        return false;  // the window pastes it as it is
    Perform(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    return true;
}

void TskCustomEdit::WndProc(TMessage& message)
{
    if (message.Msg == WM_CHAR && (message.WParam == kEnter || message.WParam == kEscape)) {
        HandleEnterOrEscape(message);
        return;
    }
    if (IsShiftInsert(message)) {
        // The native window pastes Shift+Insert on its own, past WM_PASTE and the rules below.
        Perform(WM_PASTE, 0, 0);
        message.Result = 0;
        return;
    }
    if (message.Msg == WM_CHAR && IsOneLineBreakOrTab(static_cast<wchar_t>(message.WParam))) {
        message.Result = 0;
        return;
    }
    if (m_readOnly && IsEditingMessage(message)) {
        message.Result = 0;
        return;
    }
    if (message.Msg == WM_PASTE && PasteOneLine()) {
        message.Result = 0;
        return;
    }
    if (!HandleEditMessage(message))
        TCustomMaskEdit::WndProc(message);
}

// ---- the numeric inner edit ----------------------------------------------------------------------

TskSkinNumEdit::TskSkinNumEdit(TComponent* owner) : TskCustomEdit(owner) {}

void TskSkinNumEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_MOUSEWHEEL: {
        // The wheel delta's sign is the sign of the whole parameter; forward turns step up.
        const auto delta = static_cast<std::int32_t>(message.WParam);
        TNotifyEvent& step = delta > 0 ? OnDownClick : OnUpClick;
        if (step)
            step(this);
        message.Result = 0;
        return;
    }
    case CM_MOUSEENTER:
        TskCustomEdit::WndProc(message);
        if (OnMouseEnter)
            OnMouseEnter(this);
        return;
    case CM_MOUSELEAVE:
        TskCustomEdit::WndProc(message);
        if (OnMouseLeave)
            OnMouseLeave(this);
        return;
    }
    TskCustomEdit::WndProc(message);
}

void TskSkinNumEdit::KeyDown(WORD& key, TShiftState shift)
{
    if (key == VK_UP || key == VK_DOWN) {
        TNotifyEvent& step = key == VK_UP ? OnUpClick : OnDownClick;
        key = 0;
        if (step)
            step(this);
        return;
    }
    TskCustomEdit::KeyDown(key, shift);
}

bool TskSkinNumEdit::IsAcceptedChar(wchar_t key) const
{
    if (!m_typingAllowed && (key >= 32 || key == 8))
        return false;
    TskNumericFormat format;
    format.valueType = m_floatValues ? vtFloat : vtInteger;
    format.decimalSeparator = FormatSettings.DecimalSeparator;
    const String result = HandleAllocated() ? TextAfterTyping(Text(), SelStart(), SelLength(), key) : Text() + key;
    return IsAcceptedNumericChar(key, result, format);
}

void TskSkinNumEdit::KeyPress(wchar_t& key)
{
    if (!IsAcceptedChar(key)) {
        key = 0;
        ::MessageBeep(0);
        return;
    }
    TskCustomEdit::KeyPress(key);
}
