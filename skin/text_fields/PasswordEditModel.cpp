#include "skin/text_fields/PasswordEditModel.h"

#include <algorithm>
#include <cwctype>

String TskPasswordEditModel::Cased(const String& text) const
{
    String result = text;
    if (CharCase == pcUpperCase)
        std::transform(result.begin(), result.end(), result.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    else if (CharCase == pcLowerCase)
        std::transform(result.begin(), result.end(), result.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return result;
}

bool TskPasswordEditModel::SetText(const String& text)
{
    const String stored = Cased(text);
    if (stored == m_text)
        return false;
    m_text = stored;
    return true;
}

int TskPasswordEditModel::SelStart() const
{
    if (m_selSpan > 0)
        return m_selAnchor;
    if (m_selSpan < 0)
        return m_selAnchor + m_selSpan;
    return m_caret;
}

void TskPasswordEditModel::ScrollIntoView(const TskPasswordCells& cells)
{
    if (m_firstVisible < m_caret + 1) {
        while (cells.Width < cells.CellWidth * (m_caret - m_firstVisible + 1) && m_firstVisible < Length())
            ++m_firstVisible;
    } else {
        m_firstVisible = std::max(1, m_caret);
    }
}

void TskPasswordEditModel::SetCaretPosition(int position, const TskPasswordCells& cells)
{
    m_caret = std::clamp(position, 0, Length());
    ScrollIntoView(cells);
    if (m_selSpan == 0)
        m_selAnchor = position;
}

void TskPasswordEditModel::StartSelectionAt(int start, const TskPasswordCells& cells)
{
    if (start == m_selAnchor)
        return;
    m_selSpan = 0;
    m_selAnchor = start;
    SetCaretPosition(start, cells);
}

void TskPasswordEditModel::ExtendSelection(int oldCaret)
{
    m_selSpan += oldCaret - m_caret;
    m_selAnchor = m_caret;
}

void TskPasswordEditModel::SelectAll(const TskPasswordCells& cells)
{
    SetCaretPosition(Length(), cells);
    StartSelectionAt(0, cells);
    m_selSpan = Length();
}

void TskPasswordEditModel::SelectWord(const TskPasswordCells& cells)
{
    StartSelectionAt(PrevWordStart(m_caret), cells);
    m_selSpan = NextWordStart(SelStart()) - SelStart();
    SetCaretPosition(SelStart() + SelLength(), cells);
}

int TskPasswordEditModel::PrevWordStart(int position) const
{
    int p = std::clamp(position, 0, Length());
    bool passedWord = false;
    while (p > 0) {
        const bool space = m_text[static_cast<size_t>(p - 1)] == L' ';
        if (space && passedWord)
            break;
        passedWord = passedWord || !space;
        --p;
    }
    return p;
}

int TskPasswordEditModel::NextWordStart(int position) const
{
    int p = std::max(position, 0);
    bool passedWord = false;
    bool passedSpaces = false;
    while (p + 2 <= Length()) {
        const bool space = m_text[static_cast<size_t>(p)] == L' ';
        if (!space && passedSpaces)
            return p;
        if (space && passedWord)
            passedSpaces = true;
        passedWord = passedWord || !space;
        ++p;
    }
    return std::min(p + 1, Length());
}

bool TskPasswordEditModel::InsertText(const String& text, const TskPasswordCells& cells)
{
    if (ReadOnly)
        return false;
    const int start = std::clamp(SelStart(), 0, Length());
    const int count = std::min(SelLength(), Length() - start);
    String result = m_text;
    result.erase(static_cast<size_t>(start), static_cast<size_t>(count));
    result.insert(static_cast<size_t>(start), text);
    if (MaxLength > 0 && static_cast<int>(result.size()) > MaxLength) {
        m_selSpan = 0;
        return false;
    }
    const bool changed = SetText(result);
    m_selSpan = 0;
    SetCaretPosition(start + static_cast<int>(text.size()), cells);
    return changed;
}

bool TskPasswordEditModel::DeleteSelection(const TskPasswordCells& cells)
{
    if (ReadOnly || SelLength() == 0)
        return false;
    const int start = std::clamp(SelStart(), 0, Length());
    String result = m_text;
    result.erase(static_cast<size_t>(start), static_cast<size_t>(std::min(SelLength(), Length() - start)));
    m_selSpan = 0;
    const bool changed = SetText(result);
    SetCaretPosition(start, cells);
    return changed;
}

bool TskPasswordEditModel::Backspace(const TskPasswordCells& cells)
{
    if (ReadOnly)
        return false;
    if (SelLength() > 0)
        return DeleteSelection(cells);
    if (m_caret == 0)
        return false;
    String result = m_text;
    result.erase(static_cast<size_t>(m_caret - 1), 1);
    const int caret = m_caret - 1;
    SetText(result);
    SetCaretPosition(caret, cells);
    return true;
}

bool TskPasswordEditModel::DeleteForward(const TskPasswordCells& cells)
{
    if (ReadOnly)
        return false;
    if (SelLength() > 0)
        return DeleteSelection(cells);
    if (m_caret >= Length())
        return false;
    String result = m_text;
    result.erase(static_cast<size_t>(m_caret), 1);
    SetText(result);
    SetCaretPosition(m_caret, cells);
    return true;
}

int TskPasswordEditModel::AlignmentOffset(const TskPasswordCells& cells) const
{
    const int rowWidth = Length() * cells.CellWidth;
    if (rowWidth >= cells.Width)
        return 0;
    const int spare = cells.Width - rowWidth;
    return cells.Alignment == taRightJustify ? spare : cells.Alignment == taCenter ? spare / 2 : 0;
}

int TskPasswordEditModel::CharPosToX(int position, const TskPasswordCells& cells) const
{
    int x = cells.Left;
    if (position > 0)
        x += (std::min(position, Length()) - m_firstVisible + 1) * cells.CellWidth;
    return x + AlignmentOffset(cells);
}

int TskPasswordEditModel::CharIndexAt(int x, const TskPasswordCells& cells) const
{
    if (m_text.empty())
        return m_firstVisible - 1;
    const int shifted = x - AlignmentOffset(cells);
    const int index = (shifted - cells.Left) / std::max(1, cells.CellWidth) + m_firstVisible - 1;
    return std::clamp(index, 0, Length());
}
