#pragma once
// The password field's text, caret, selection and scrolling, apart from any window: the field draws
// one equal cell per character, so every position follows from the cell width and the text area.
#include "rtl/String.h"
#include "rtl/Types.h"

// Where the glyph row lies: the text area's left edge and width, the cell width, the alignment of a
// row shorter than the area.
struct TskPasswordCells {
    int Left = 0;
    int Width = 0;
    int CellWidth = 1;
    TAlignment Alignment = taLeftJustify;
};

enum TskPasswordCase { pcNormal, pcUpperCase, pcLowerCase };

class TskPasswordEditModel {
public:
    const String& Text() const { return m_text; }
    // Stores the text in the field's case; true when it changed. Caret and selection stay.
    bool SetText(const String& text);
    int Length() const { return static_cast<int>(m_text.size()); }

    int CaretPosition() const { return m_caret; }
    int SelAnchor() const { return m_selAnchor; }
    int SelSpan() const { return m_selSpan; }
    int FirstVisible() const { return m_firstVisible; }
    int SelStart() const;
    int SelLength() const { return m_selSpan < 0 ? -m_selSpan : m_selSpan; }

    int MaxLength = 0;  // 0: no limit
    bool ReadOnly = false;
    TskPasswordCase CharCase = pcNormal;

    // Caret placement, with the row scrolled so that the caret shows.
    void SetCaretPosition(int position, const TskPasswordCells& cells);
    void SetSelSpan(int span) { m_selSpan = span; }
    void StartSelectionAt(int start, const TskPasswordCells& cells);
    // After the caret moved from oldCaret, the selection runs from the caret to where the extension began.
    void ExtendSelection(int oldCaret);
    void SelectAll(const TskPasswordCells& cells);
    void SelectWord(const TskPasswordCells& cells);
    void ScrollIntoView(const TskPasswordCells& cells);

    // Words are separated by spaces.
    int PrevWordStart(int position) const;
    int NextWordStart(int position) const;

    // Typing and pasting: replaces the selection; a result beyond MaxLength leaves the text and drops
    // the selection. False when nothing changed.
    bool InsertText(const String& text, const TskPasswordCells& cells);
    bool DeleteSelection(const TskPasswordCells& cells);
    // Backspace at the start and Delete at the end change nothing.
    bool Backspace(const TskPasswordCells& cells);
    bool DeleteForward(const TskPasswordCells& cells);

    // The x of caret position i, and the caret position at x.
    int CharPosToX(int position, const TskPasswordCells& cells) const;
    int CharIndexAt(int x, const TskPasswordCells& cells) const;

private:
    int AlignmentOffset(const TskPasswordCells& cells) const;
    String Cased(const String& text) const;

    String m_text;
    int m_caret = 0;
    int m_selAnchor = 0;
    int m_selSpan = 0;
    int m_firstVisible = 1;
};
