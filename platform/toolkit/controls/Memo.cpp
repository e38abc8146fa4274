#include "toolkit/controls/Memo.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
namespace {

constexpr wchar_t kLineBreak[] = L"\r\n";

}  // namespace

// ---- TMemoStrings --------------------------------------------------------------------------------

std::vector<String> TMemoStrings::Lines() const
{
    // A text ending in a line break has no empty last line; an empty text has no line at all.
    const String text = m_memo.Text();
    std::vector<String> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(kLineBreak, start);
        if (end == String::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void TMemoStrings::SetLines(const std::vector<String>& lines)
{
    String text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += kLineBreak;
        text += lines[i];
    }
    m_memo.SetText(text);
}

int TMemoStrings::Count() const
{
    return static_cast<int>(Lines().size());
}

String TMemoStrings::Get(int index) const
{
    const auto lines = Lines();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        IndexError(index);
    return lines[static_cast<size_t>(index)];
}

void TMemoStrings::Put(int index, const String& text)
{
    auto lines = Lines();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        IndexError(index);
    lines[static_cast<size_t>(index)] = text;
    SetLines(lines);
}

void TMemoStrings::Insert(int index, const String& text)
{
    auto lines = Lines();
    if (index < 0 || index > static_cast<int>(lines.size()))
        IndexError(index);
    lines.insert(lines.begin() + index, text);
    SetLines(lines);
}

void TMemoStrings::Delete(int index)
{
    auto lines = Lines();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        IndexError(index);
    lines.erase(lines.begin() + index);
    SetLines(lines);
}

void TMemoStrings::Clear()
{
    m_memo.SetText(String());
}

void TMemoStrings::SetText(const String& text)
{
    // Any line break the caller used becomes the edit's CR LF.
    String normalized;
    normalized.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            normalized += kLineBreak;
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            normalized += text[i];
        }
    }
    if (normalized.size() >= 2 && normalized.compare(normalized.size() - 2, 2, kLineBreak) == 0)
        normalized.resize(normalized.size() - 2);
    m_memo.SetText(normalized);
}

void TMemoStrings::SetUpdateState(bool updating)
{
    if (!m_memo.HandleAllocated())
        return;
    ::SendMessageW(m_memo.Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
    if (!updating)
        m_memo.Invalidate();
}

// ---- TMemo ---------------------------------------------------------------------------------------

namespace {

void PublishMemo(TPublisher<TMemo>& p)
{
    RegisterEnum<TScrollStyle>(L"TScrollStyle", {L"ssNone", L"ssHorizontal", L"ssVertical", L"ssBoth"});
    p.Property(L"Lines", L"TStrings", &TMemo::Lines, &TMemo::SetLines)
        .Property(L"ScrollBars", L"TScrollStyle", &TMemo::ScrollBars, &TMemo::SetScrollBars)
        .Property(L"WordWrap", L"Boolean", &TMemo::WordWrap, &TMemo::SetWordWrap)
        .Property(L"WantReturns", L"Boolean", &TMemo::WantReturns, &TMemo::SetWantReturns)
        .Property(L"WantTabs", L"Boolean", &TMemo::WantTabs, &TMemo::SetWantTabs)
        .Property(L"Alignment", L"TAlignment", &TMemo::Alignment, &TMemo::SetAlignment);
}

}  // namespace

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), m_lines(std::make_unique<TMemoStrings>(*this))
{
    PublishProperties<TMemo, TCustomEdit>(&PublishMemo);
    SetBounds(Left(), Top(), 185, 89);
    SetAutoSize(false);
}

void TMemo::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL | ES_LEFT);
    params.Style |= ES_MULTILINE;
    if (!m_wordWrap)
        params.Style |= ES_AUTOHSCROLL;
    static constexpr DWORD kAlignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    params.Style |= kAlignments[m_alignment];
    if (m_scrollBars == ssVertical || m_scrollBars == ssBoth)
        params.Style |= WS_VSCROLL;
    // A horizontal bar would fight word wrap, which leaves no line wider than the box.
    if ((m_scrollBars == ssHorizontal || m_scrollBars == ssBoth) && !m_wordWrap)
        params.Style |= WS_HSCROLL;
}

void TMemo::SetScrollBars(TScrollStyle style)
{
    if (m_scrollBars == style)
        return;
    m_scrollBars = style;
    RecreateWnd();
}

void TMemo::SetWordWrap(bool value)
{
    if (m_wordWrap == value)
        return;
    m_wordWrap = value;
    RecreateWnd();
}

void TMemo::SetAlignment(TAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    RecreateWnd();
}

void TMemo::WndProc(TMessage& message)
{
    if (message.Msg == WM_GETDLGCODE) {
        TCustomEdit::WndProc(message);
        // The system edit asks for every key; the memo gives Enter and Tab back to the form
        // unless it wants them.
        if (m_wantTabs)
            message.Result |= DLGC_WANTTAB;
        else
            message.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
        if (!m_wantReturns)
            message.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        return;
    }
    if (message.Msg == WM_CHAR && !m_wantReturns && message.WParam == L'\r')
        return;
    TCustomEdit::WndProc(message);
}
