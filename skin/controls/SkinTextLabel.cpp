#include "skin/controls/SkinTextLabel.h"

#include "rtl/StringList.h"
#include "skin/controls/SkinControlPublishing.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace {

void PublishSkinTextLabel(TPublisher<TskSkinTextLabel>& p)
{
    RegisterEnum<TTextLayout>(L"TTextLayout", {L"tlTop", L"tlCenter", L"tlBottom"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgColor, pgFont, pgEnabled, pgVisible, pgHints, pgClickEvents,
                             pgMouseEvents, pgPopupMenu, pgBiDiMode});
    p.Property(L"Lines", L"TStrings", &TskSkinTextLabel::Lines, &TskSkinTextLabel::SetLines)
        .Property(L"Alignment", L"TAlignment", &TskSkinTextLabel::Alignment, &TskSkinTextLabel::SetAlignment)
        .Property(L"Layout", L"TTextLayout", &TskSkinTextLabel::Layout, &TskSkinTextLabel::SetLayout)
        .Property(L"WordWrap", L"Boolean", &TskSkinTextLabel::WordWrap, &TskSkinTextLabel::SetWordWrap)
        .Property(L"AutoSize", L"Boolean", &TskSkinTextLabel::AutoSize, &TskSkinTextLabel::SetAutoSize)
        .Property(L"UseSkinFont", L"Boolean", &TskSkinTextLabel::UseSkinFont, &TskSkinTextLabel::SetUseSkinFont)
        .Property(L"UseSkinColor", L"Boolean", &TskSkinTextLabel::UseSkinColor, &TskSkinTextLabel::SetUseSkinColor)
        .Property(L"DefaultFont", L"TFont", &TskSkinTextLabel::DefaultFont, &TskSkinTextLabel::SetDefaultFont)
        .Property(L"SkinData", L"TskSkinData", &TskSkinTextLabel::SkinData, &TskSkinTextLabel::SetSkinData)
        .Property(L"SkinDataName", L"string", &TskSkinTextLabel::SkinDataName, &TskSkinTextLabel::SetSkinDataName);
}

// A canvas on the screen's DC for measuring, released with it.
class TScreenCanvas {
public:
    TScreenCanvas() : m_dc(::GetDC(nullptr)) { m_canvas.SetHandle(m_dc); }
    ~TScreenCanvas()
    {
        m_canvas.SetHandle(nullptr);
        ::ReleaseDC(nullptr, m_dc);
    }
    TScreenCanvas(const TScreenCanvas&) = delete;
    TScreenCanvas& operator=(const TScreenCanvas&) = delete;
    TCanvas* Canvas() { return &m_canvas; }

private:
    HDC m_dc;
    TCanvas m_canvas;
};

UINT AlignmentFlag(TAlignment alignment)
{
    static constexpr UINT kFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return kFlags[alignment];
}

}  // namespace

TskSkinTextLabel::TskSkinTextLabel(TComponent* owner)
    : TGraphicControl(owner), m_lines(std::make_unique<TStringList>())
{
    PublishProperties<TskSkinTextLabel, TGraphicControl>(&PublishSkinTextLabel);
    SetControlStyle((ControlStyle() | csReplicatable) - csOpaque);
    SetBounds(Left(), Top(), 65, 65);
    m_lines->OnChange = TNotifyEvent(this, &TskSkinTextLabel::LinesChanged);
}

TskSkinTextLabel::~TskSkinTextLabel()
{
    m_lines->OnChange = nullptr;
    LinkSkinData(this, nullptr);
}

TStrings* TskSkinTextLabel::Lines() const { return m_lines.get(); }

void TskSkinTextLabel::SetLines(TStrings* value)
{
    m_lines->Assign(value);
    Repaint();
}

void TskSkinTextLabel::LinesChanged(TObject*)
{
    if (m_autoSize)
        AdjustBounds();
    Repaint();
}

void TskSkinTextLabel::SetAlignment(TAlignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    Invalidate();
}

void TskSkinTextLabel::SetLayout(TTextLayout value)
{
    if (value == m_layout)
        return;
    m_layout = value;
    Invalidate();
}

void TskSkinTextLabel::SetWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TskSkinTextLabel::SetAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    AdjustBounds();
}

void TskSkinTextLabel::SetSkinData(TskSkinData* value)
{
    LinkSkinData(this, value);
    if (value)
        ApplySkin();
}

void TskSkinTextLabel::ApplySkin()
{
    LoadSkinEntry();
    if (m_autoSize)
        AdjustBounds();
    Repaint();
}

void TskSkinTextLabel::GetLabelText(String& text) const
{
    text.clear();
    for (int i = 0; i < m_lines->Count(); ++i)
        text += m_lines->Strings(i) + L"\r\n";
}

void TskSkinTextLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove)
        Forget(component);
}

void TskSkinTextLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TskSkinTextLabel::Dispatch(TMessage& message)
{
    if (message.Msg == CM_FONTCHANGED) {
        TGraphicControl::Dispatch(message);
        AdjustBounds();
        Invalidate();
        return;
    }
    TGraphicControl::Dispatch(message);
}

void TskSkinTextLabel::DoDrawText(TCanvas* canvas, RECT& rect, UINT flags)
{
    LoadSkinEntry();
    String text;
    GetLabelText(text);
    flags = DrawTextBiDiModeFlags(flags);
    // The text ends with a line break. Whether DrawText measures an empty line after it differs
    // between systems, so it is measured without it.
    if ((flags & DT_CALCRECT) && text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0)
        text.resize(text.size() - 2);
    DrawLabelText(canvas, Font(), text, rect, flags, Enabled(), false);
}

void TskSkinTextLabel::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    RECT rect = ClientRect();
    const UINT flags = DT_EXPANDTABS | (m_wordWrap ? DT_WORDBREAK : 0) | AlignmentFlag(m_alignment);
    if (m_layout != tlTop) {
        RECT measured = rect;
        DoDrawText(canvas, measured, flags | DT_CALCRECT);
        const int offset = m_layout == tlBottom ? Height() - measured.bottom : (Height() - measured.bottom) / 2;
        ::OffsetRect(&rect, 0, offset);
    }
    DoDrawText(canvas, rect, flags);
}

void TskSkinTextLabel::AdjustBounds()
{
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !m_autoSize)
        return;
    RECT rect = ClientRect();
    TScreenCanvas screen;
    DoDrawText(screen.Canvas(), rect, DT_EXPANDTABS | DT_CALCRECT | (m_wordWrap ? DT_WORDBREAK : 0));
    int left = Left();
    if (EffectiveAlignment(m_alignment, UseRightToLeftAlignment()) == taRightJustify)
        left += Width() - rect.right;
    SetBounds(left, Top(), rect.right, rect.bottom);
}
