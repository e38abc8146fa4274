// The combo box's edit style: an inner edit over the item area that takes the typed text, completes
// it to the first item it begins, and steps through the items with the arrow keys and the wheel.
#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinPopupListBox.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/Messages.h"

namespace {

// The East Asian character sets whose input method sends the keys of a composed text.
bool ComposingCharset(BYTE charset) { return charset == SHIFTJIS_CHARSET || charset == GB2312_CHARSET || charset == CHINESEBIG5_CHARSET; }

}  // namespace

bool TskSkinCustomComboBox::ActiveSkin() const { return Skinned() && !IsNullRect(m_skin.ActiveSkinRect); }

void TskSkinCustomComboBox::SetStyle(TskSkinCustomComboBoxStyle value)
{
    if (value == m_style && Designing())
        return;
    m_style = value;
    if (value == skcbEditStyle) {
        if (!m_edit)
            CreateEdit();
        if (!Designing()) {
            if (TabStop()) {
                SetTabStop(false);
                m_edit->SetTabStop(true);
            } else {
                m_edit->SetTabStop(false);
            }
        }
        m_edit->SetText(Text());
        if (HandleAllocated() && Focused())
            m_edit->SetFocus();
    } else if (m_edit) {
        FreeEdit();
    }
    CalcRects();
    if (HandleAllocated())
        RecreateWnd();
    Repaint();
}

void TskSkinCustomComboBox::SetCharCase(TEditCharCase value)
{
    m_charCase = value;
    if (m_edit)
        m_edit->SetCharCase(value);
}

void TskSkinCustomComboBox::CreateEdit()
{
    // The skinned edit base: Enter and Escape reach the form after closing the list, the context
    // menu is the skinned one, and over a skin the text is drawn on the combo box's own background.
    m_edit = std::make_unique<TskCustomEdit>(this);
    TskCustomEdit* edit = m_edit.get();
    edit->SetParent(this);
    edit->SetColor(m_defaultColor);
    edit->SetAutoSize(false);
    edit->SetHideSelection(m_hideSelection);
    edit->SetBorderStyle(bsNone);
    edit->SetVisible(true);
    m_oldEditWndProc = edit->WindowProc;
    edit->WindowProc = TWndMethod(this, &TskSkinCustomComboBox::EditWndProc);
    edit->OnCancelMode = [this](TObject* focusTaker) { EditCancelMode(focusTaker); };
    edit->OnChange = TNotifyEvent(this, &TskSkinCustomComboBox::EditChange);
    edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
        if (OnKeyDown)
            OnKeyDown(this, key, shift);
    };
    edit->OnKeyPress = [this](TObject*, wchar_t& key) {
        if (OnKeyPress)
            OnKeyPress(this, key);
    };
    edit->OnKeyUp = [this](TObject*, WORD& key, TShiftState shift) {
        if (OnKeyUp)
            OnKeyUp(this, key, shift);
    };
    edit->SetCharCase(m_charCase);
    ApplyEditFont();
    CalcRects();
}

void TskSkinCustomComboBox::EditCancelMode(TObject* focusTaker)
{
    // The edit passes on the control the cancel message named, cast as the message carried it.
    if (!KeepsListOpen(reinterpret_cast<const TControl*>(focusTaker)))
        CloseUp(false);
}

void TskSkinCustomComboBox::FreeEdit()
{
    // Gone from the combo box before it hides: the focus it loses must not be handed back to it.
    std::unique_ptr<TskCustomEdit> edit = std::move(m_edit);
    edit->WindowProc = m_oldEditWndProc;
    edit->SetVisible(false);
}

void TskSkinCustomComboBox::PlaceEdit()
{
    if (!m_edit)
        return;
    TEXTMETRICW metrics{};
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, m_edit->Font()->Handle());
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    const int height = metrics.tmHeight;
    m_edit->SetBounds(m_itemArea.Left, m_itemArea.Top + RectHeight(m_itemArea) / 2 - height / 2,
                      RectWidth(m_itemArea), height);
}

void TskSkinCustomComboBox::SetEditFontColor(TColor color)
{
    if (m_edit) {
        m_edit->Font()->SetColor(color);
        m_edit->Invalidate();
    }
}

void TskSkinCustomComboBox::ApplyEditFont()
{
    if (!m_edit)
        return;
    TFont* font = m_edit->Font();
    if (Skinned() && UseSkinFont()) {
        font->SetStyle(m_skin.FontStyle);
        font->SetHeight(m_skin.FontHeight);
        font->SetName(m_skin.FontName);
        font->SetColor(m_skin.FontColor);
    } else if (Skinned()) {
        font->Assign(DefaultFont());
        font->SetColor(m_skin.FontColor);
    } else {
        font->SetName(Font()->Name());
        font->SetStyle(Font()->Style());
        font->SetColor(Font()->Color());
        font->SetHeight(Font()->Height());
    }
    if (ActiveSkin() && ((m_edit->HandleAllocated() && m_edit->Focused()) || m_mouseIn))
        font->SetColor(m_skin.ActiveFontColor);
    font->SetCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()));
    if (!Enabled())
        font->SetColor(DisabledFontColor());
    // Over a skin the edit draws only its text; unskinned it fills its own field colour. The switch
    // recreates the edit's window, so it happens only when the look really changes.
    if (m_edit->ClearTextBackground() != Skinned())
        m_edit->SetClearTextBackground(Skinned());
}

void TskSkinCustomComboBox::EditStep(int delta)
{
    const int target = ItemIndex() + delta;
    if (target < 0 || target >= Items()->Count())
        return;
    // In the open list the arrows move its candidate only, as in the fixed style.
    if (m_dropDownList->Visible()) {
        SelectInList(target);
        return;
    }
    m_dropDownList->SetItemIndex(target);
    m_restoreIndex = target;
    SetText(Items()->Get(target));
    m_edit->SelectAll();
    if (OnClick)
        OnClick(this);
}

bool TskSkinCustomComboBox::EditKeyDown(WORD key)
{
    switch (key) {
    case VK_RETURN:
        CloseUp(true);
        return true;
    case VK_ESCAPE:
        CloseUp(false);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        if (m_dropDownList->Visible()) {
            const int count = Items()->Count();
            const int index = ItemIndex() + (key == VK_PRIOR ? -(m_dropDownCount + 1) : m_dropDownCount - 1);
            SelectInList(std::clamp(index, 0, std::max(count - 1, 0)));
        }
        return true;
    case VK_UP:
        EditStep(-1);
        return false;
    case VK_DOWN:
        EditStep(1);
        return false;
    }
    return true;
}

void TskSkinCustomComboBox::EditKeyUp(TMessage& message)
{
    const WORD key = static_cast<WORD>(message.WParam);
    if (ComposingCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()))) {
        if (key != VK_DELETE && key != VK_BACK)
            m_edit->SetSelLength(0);
        m_oldEditWndProc(message);
        if (m_autoComplete)
            AutoCompleteEditText();
        return;
    }
    m_oldEditWndProc(message);
    if (key >= '0' && m_autoComplete)
        AutoCompleteEditText();
}

void TskSkinCustomComboBox::EditWndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
        if (ActiveSkin())
            SetEditFontColor(m_skin.ActiveFontColor);
        break;
    case WM_KILLFOCUS:
        CloseUp(false);
        if (ActiveSkin())
            SetEditFontColor(m_skin.FontColor);
        break;
    case CM_WANTSPECIALKEY:
        // Enter and Esc of the open list close it; the dialog's buttons do not hear them.
        if ((message.WParam == VK_RETURN || message.WParam == VK_ESCAPE) && m_dropDownList->Visible()) {
            message.Result = 1;
            return;
        }
        break;
    case WM_KEYDOWN:
        m_listTookKey = (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE) && m_dropDownList->Visible();
        if (!EditKeyDown(static_cast<WORD>(message.WParam)))
            return;
        break;
    case WM_CHAR:
        // The character of the Enter or Esc that closed the list would reach the form as a dialog key.
        if (m_listTookKey && (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE)) {
            m_listTookKey = false;
            message.Result = 0;
            return;
        }
        break;
    case WM_KEYUP:
        EditKeyUp(message);
        return;
    case WM_SYSKEYUP:
        if (ComposingCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()))) {
            EditKeyUp(message);
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        CloseUp(false);
        break;
    case WM_MOUSEWHEEL:
        EditStep(static_cast<short>(HIWORD(message.WParam)) < 1 ? 1 : -1);
        break;
    }
    m_oldEditWndProc(message);
}

void TskSkinCustomComboBox::AutoCompleteEditText()
{
    const std::uint32_t now = m_tickSource();
    if (!TickPassed(now, m_search.LastTime(), kCompletionPause + 1))
        return;
    m_search.SetLastTime(now);
    const String typed = Text();
    const int found = FindItemPrefix(ItemTexts(), typed, SearchStartFor(typed, ItemIndex()));
    if (found < 0)
        return;
    SetItemIndex(found);
    const TskCompletion completion = CompleteTypedText(typed, Items()->Get(found));
    m_edit->SetSelStart(completion.SelStart);
    m_edit->SetSelLength(completion.SelLength);
}

void TskSkinCustomComboBox::EditChange(TObject*)
{
    m_editChanging = true;
    const String text = m_edit->Text();
    if (!text.empty()) {
        const int found = FindItemPrefix(ItemTexts(), text, -1);
        TskListBox* list = m_dropDownList->ListBox();
        if (found >= 0 && list->HandleAllocated())
            ::SendMessageW(list->Handle(), m_autoComplete ? LB_SETCURSEL : LB_SETTOPINDEX, static_cast<WPARAM>(found), 0);
    }
    SetText(text);
    m_editChanging = false;
}
