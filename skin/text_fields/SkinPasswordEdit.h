#pragma once
// The password field. Not a native edit: it keeps the password itself, draws one glyph per character
// and does its own caret, selection, keys and mouse. The password leaves only through Text: there is
// no copy, no cut, no context menu, and the window text stays empty, so WM_GETTEXT from anyone gets
// nothing.
#include "skin/controls/SkinCustomControl.h"
#include "skin/text_fields/PasswordEditModel.h"
#include "toolkit/controls/Edit.h"

enum TskPasswordKind { pkRoundRect, pkRect, pkTriangle };

class TskSkinPasswordEdit : public TskSkinCustomControl {
public:
    explicit TskSkinPasswordEdit(TComponent* owner);

    String Text() const { return m_model.Text(); }
    void SetText(const String& value);
    TskPasswordKind PasswordKind() const { return m_passwordKind; }
    void SetPasswordKind(TskPasswordKind value);
    TAlignment TextAlignment() const { return m_alignment; }
    void SetTextAlignment(TAlignment value);
    int MaxLength() const { return m_model.MaxLength; }
    void SetMaxLength(int value) { m_model.MaxLength = value; }
    bool ReadOnly() const { return m_model.ReadOnly; }
    void SetReadOnly(bool value) { m_model.ReadOnly = value; }
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool value);
    TEditCharCase CharCase() const { return static_cast<TEditCharCase>(m_model.CharCase); }
    // A non-empty password is stored again in the new case.
    void SetCharCase(TEditCharCase value);
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }
    TColor DefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(TColor value);

    const TskPasswordEditModel& Model() const { return m_model; }
    // The text area and its cells at the current size and skin.
    RECT GetTextRect();
    TskPasswordCells Cells();
    void PasteFromClipboard();

    TNotifyEvent OnChange;

    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;

protected:
    void WndProc(TMessage& message) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void Change();
    void PlaceCaret();
    void CreateEditCaret();
    void DrawGlyphs(TCanvas* canvas);
    void DrawPasswordChar(TCanvas* canvas, const RECT& cell, bool selected);
    TColor GlyphColor(bool selected) const;

    TskPasswordEditModel m_model;
    TskPasswordKind m_passwordKind = pkRoundRect;
    TAlignment m_alignment = taLeftJustify;
    TColor m_defaultColor = clWindow;
    bool m_autoSelect = true;
    bool m_hideSelection = true;
    bool m_mouseSelecting = false;
    bool m_mouseOver = false;
    bool m_hasCaret = false;
};
