#pragma once
// The system edit box. TCustomEdit carries the single-line edit's behaviour for the memo and the
// skinned edits that derive from it; TEdit is the plain one a form places.
#include "toolkit/controls/NativeControl.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TNativeControl {
public:
    explicit TCustomEdit(TComponent* owner);

    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }
    // The height follows the font (single-line edits only).
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase);
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value);
    int MaxLength() const { return m_maxLength; }  // 0: no limit
    void SetMaxLength(int value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    wchar_t PasswordChar() const { return m_passwordChar; }  // 0: the text shows
    void SetPasswordChar(wchar_t value);
    bool Modified() const;
    void SetModified(bool value);

    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    String SelText() const;
    void SetSelText(const String& text);  // replaces the selection, undoably

    bool CanUndo() const;
    void Undo();
    void ClearUndo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void ClearSelection();
    void SelectAll();
    void Clear() { SetText(String()); }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    // Every change of the text, typed or set; descendants react here.
    virtual void Change();
    // The control's own window style bits beyond the edit's (ES_MULTILINE for a memo).
    virtual bool IsMultiLine() const { return false; }

private:
    void AdjustHeight();
    HWND EditHandle() const;
    void GetSel(DWORD& start, DWORD& end) const;

    bool m_autoSelect = true;
    bool m_autoSize = true;
    TBorderStyle m_borderStyle = bsSingle;
    TEditCharCase m_charCase = ecNormal;
    bool m_hideSelection = true;
    int m_maxLength = 0;
    bool m_readOnly = false;
    wchar_t m_passwordChar = 0;
    bool m_modified = false;  // kept while the window is recreated
    bool m_creating = false;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};
