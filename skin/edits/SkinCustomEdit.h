#pragma once
// The single-line text box under every skinned edit. It keeps the native edit window for text, caret
// and selection, and adds what all skinned edits share: text drawn over a background someone else
// paints (ClearTextBackground), its own ReadOnly that drops editing messages while the native window
// stays writable, no line break or tab typed or pasted, Enter and Escape handed to the form as dialog
// keys, a skinned context menu, and a cancel hook for its owner.
//
// TskSkinNumEdit is the numeric variant for inner edits that step a value with the arrow keys and
// the wheel.
#include "skin/edits/EditContextMenu.h"
#include "skin/edits/NumericEditText.h"
#include "skin/edits/SetTextChange.h"
#include "toolkit/controls/MaskEdit.h"

#include <memory>

class TskSkinPopupMenu;

// Messages that change a text field's text (typed or IME characters, Delete, Shift+Insert, the
// clipboard and undo commands, replacements by other programs, dropped files). A read-only field
// drops them; Ctrl+C, which only copies, is not one of them.
bool IsEditingMessage(const TMessage& message);
// Shift+Insert, which the native window pastes without a WM_PASTE.
bool IsShiftInsert(const TMessage& message);

class TskCustomEdit : public TCustomMaskEdit {
public:
    explicit TskCustomEdit(TComponent* owner);
    ~TskCustomEdit() override;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool ClearTextBackground() const { return m_clearTextBackground; }
    // Recreates the window: the transparent style is fixed at creation.
    void SetClearTextBackground(bool value);
    bool LeftButtonDown() const { return m_leftButtonDown; }
    // The context menu of the current request, until its command ran or the next request.
    TskSkinPopupMenu* EditContextMenu() const { return m_editContextMenu.Menu(); }

    // Raised after CM_CANCELMODE with the control that takes the focus.
    TEvent<void(TObject* sender)> OnCancelMode;

    void Invalidate() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Change() override;
    // Invalidates when ClearTextBackground is on: the edit never erases its own old text then.
    void InvalidateClearText();

private:
    bool HandleEditMessage(TMessage& message);
    void HandleEnterOrEscape(TMessage& message);
    // Pastes the clipboard's first line when its text has line breaks or tabs; false when the text
    // can be pasted as it is.
    bool PasteOneLine();
    TskResourceStrData* DescribeForContextMenu(TskEditMenuState& state);

    bool m_leftButtonDown = false;
    bool m_readOnly = false;
    bool m_clearTextBackground = false;
    TskSetTextChange m_setTextChange;
    TskEditContextMenu m_editContextMenu;
};

// The inner edit of a control that steps a number: Up, Down and the wheel raise step events instead
// of moving the caret, and typed characters are filtered to a number.
class TskSkinNumEdit : public TskCustomEdit {
public:
    explicit TskSkinNumEdit(TComponent* owner);

    bool TypingAllowed() const { return m_typingAllowed; }
    void SetTypingAllowed(bool value) { m_typingAllowed = value; }
    bool FloatValues() const { return m_floatValues; }
    void SetFloatValues(bool value) { m_floatValues = value; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void WndProc(TMessage& message) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;

private:
    bool IsAcceptedChar(wchar_t key) const;

    bool m_typingAllowed = true;
    bool m_floatValues = false;
};
