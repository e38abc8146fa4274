#include "toolkit/controls/Label.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"

#include <cwctype>

namespace {

void PublishLabel(TPublisher<TLabel>& p)
{
    RegisterEnum<TTextLayout>(L"TTextLayout", {L"tlTop", L"tlCenter", L"tlBottom"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgCaption, pgColor, pgFont, pgEnabled, pgVisible, pgHints,
                             pgClickEvents, pgMouseEvents, pgMouseEnterLeave, pgPopupMenu, pgBiDiMode});
    p.Property(L"Alignment", L"TAlignment", &TLabel::Alignment, &TLabel::SetAlignment)
        .Property(L"AutoSize", L"Boolean", &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Property(L"FocusControl", L"TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Property(L"Layout", L"TTextLayout", &TLabel::Layout, &TLabel::SetLayout)
        .Property(L"ShowAccelChar", L"Boolean", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
        .Property(L"Transparent", L"Boolean", &TLabel::Transparent, &TLabel::SetTransparent)
        .Property(L"WordWrap", L"Boolean", &TLabel::WordWrap, &TLabel::SetWordWrap);
}

}  // namespace

bool IsAccel(wchar_t key, const String& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        if (caption[i + 1] == L'&') {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        return std::towupper(caption[i + 1]) == std::towupper(key);
    }
    return false;
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner)
{
    PublishProperties<TCustomLabel, TGraphicControl>([](TPublisher<TCustomLabel>&) {});
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    SetBounds(Left(), Top(), 65, 17);
}

TLabel::TLabel(TComponent* owner) : TCustomLabel(owner)
{
    PublishProperties<TLabel, TCustomLabel>(&PublishLabel);
}

void TCustomLabel::SetAutoSize(bool autoSize)
{
    if (autoSize != m_autoSize) {
        m_autoSize = autoSize;
        AdjustBounds();
    }
}

void TCustomLabel::SetWordWrap(bool wordWrap)
{
    if (wordWrap != m_wordWrap) {
        m_wordWrap = wordWrap;
        AdjustBounds();
        Invalidate();
    }
}

void TCustomLabel::SetAlignment(TAlignment alignment)
{
    if (alignment != m_alignment) {
        m_alignment = alignment;
        Invalidate();
    }
}

void TCustomLabel::SetLayout(TTextLayout layout)
{
    if (layout != m_layout) {
        m_layout = layout;
        Invalidate();
    }
}

void TCustomLabel::SetTransparent(bool transparent)
{
    if (transparent == Transparent())
        return;
    SetControlStyle(transparent ? ControlStyle() - csOpaque : ControlStyle() | csOpaque);
    // The parent paints what now shows through (or no longer needs to).
    InvalidateControl(Visible(), false);
}

void TCustomLabel::SetShowAccelChar(bool show)
{
    if (show != m_showAccelChar) {
        m_showAccelChar = show;
        Invalidate();
    }
}

void TCustomLabel::SetFocusControl(TWinControl* control)
{
    if (control == m_focusControl)
        return;
    if (m_focusControl)
        m_focusControl->RemoveFreeNotification(this);
    m_focusControl = control;
    if (control)
        control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == m_focusControl)
        m_focusControl = nullptr;
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::DoDrawText(RECT& rect, UINT flags)
{
    String text = GetLabelText();
    // An empty line still has a height to measure.
    if ((flags & DT_CALCRECT) && (text.empty() || (m_showAccelChar && text == L"&")))
        text += L' ';
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    flags = DrawTextBiDiModeFlags(flags);
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    const HDC dc = canvas->Handle();
    auto draw = [&](TColor color) {
        canvas->Font()->SetColor(color);
        canvas->TextWidth(String());  // selects the font and its colour into the DC
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
    };
    if (!Enabled() && !(flags & DT_CALCRECT)) {
        ::OffsetRect(&rect, 1, 1);
        draw(clBtnHighlight);
        ::OffsetRect(&rect, -1, -1);
        draw(clBtnShadow);
    } else {
        draw(Font()->Color());
    }
}

void TCustomLabel::Paint()
{
    TCanvas* canvas = Canvas();
    const RECT client = ClientRect();
    if (!Transparent()) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    ::SetBkMode(canvas->Handle(), TRANSPARENT);
    static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    const UINT flags = DT_EXPANDTABS | (m_wordWrap ? DT_WORDBREAK : 0) | kAlignments[m_alignment];
    RECT rect = client;
    if (m_layout != tlTop) {
        RECT measured = client;
        DoDrawText(measured, flags | DT_CALCRECT);
        const int offset = m_layout == tlBottom ? Height() - measured.bottom : (Height() - measured.bottom) / 2;
        ::OffsetRect(&rect, 0, offset);
    }
    DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds()
{
    if (!m_autoSize || ComponentState().Contains(csReading))
        return;
    RECT rect = ClientRect();
    DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | (m_wordWrap ? DT_WORDBREAK : 0));
    int left = Left();
    if (EffectiveAlignment(m_alignment, UseRightToLeftAlignment()) == taRightJustify)
        left += Width() - rect.right;
    SetBounds(left, Top(), rect.right, rect.bottom);
}

void TCustomLabel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_TEXTCHANGED:
        Invalidate();
        AdjustBounds();
        return;
    case CM_FONTCHANGED:
        TGraphicControl::Dispatch(message);
        AdjustBounds();
        return;
    case CM_DIALOGCHAR:
        if (m_focusControl && Enabled() && m_showAccelChar &&
            IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && m_focusControl->CanFocus()) {
            m_focusControl->SetFocus();
            message.Result = 1;
            return;
        }
        break;
    }
    TGraphicControl::Dispatch(message);
}
