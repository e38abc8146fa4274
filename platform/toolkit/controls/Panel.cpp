#include "toolkit/controls/Panel.h"

#include "toolkit/controls/ControlProperties.h"

#include <algorithm>

namespace {

void PublishPanel(TPublisher<TPanel>& p)
{
    RegisterEnum<TBevelCut>(L"TBevelCut", {L"bvNone", L"bvLowered", L"bvRaised", L"bvSpace"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgCaption, pgColor, pgFont, pgEnabled, pgVisible, pgHints,
                             pgClickEvents, pgMouseEvents, pgMouseEnterLeave, pgResize, pgTabs, pgFocusEvents,
                             pgParentBackground, pgPopupMenu});
    p.Property(L"Alignment", L"TAlignment", &TPanel::Alignment, &TPanel::SetAlignment)
        .Property(L"BevelInner", L"TPanelBevel", &TPanel::BevelInner, &TPanel::SetBevelInner)
        .Property(L"BevelOuter", L"TPanelBevel", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
        .Property(L"BevelWidth", L"TBevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Property(L"BorderWidth", L"TBorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
        .Property(L"BorderStyle", L"TBorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle);
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner)
{
    PublishProperties<TPanel, TCustomControl>(&PublishPanel);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                     csReplicatable});
    SetBounds(Left(), Top(), 185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (bevel != m_bevelOuter) {
        m_bevelOuter = bevel;
        FrameChanged();
    }
}

void TPanel::SetBevelInner(TBevelCut bevel)
{
    if (bevel != m_bevelInner) {
        m_bevelInner = bevel;
        FrameChanged();
    }
}

void TPanel::SetBevelWidth(TBevelWidth width)
{
    width = std::max(1, width);
    if (width != m_bevelWidth) {
        m_bevelWidth = width;
        FrameChanged();
    }
}

void TPanel::SetBorderWidth(int width)
{
    width = std::max(0, width);
    if (width != m_borderWidth) {
        m_borderWidth = width;
        FrameChanged();
    }
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    if (style != m_borderStyle) {
        m_borderStyle = style;
        RecreateWnd();
    }
}

void TPanel::SetAlignment(TAlignment alignment)
{
    if (alignment != m_alignment) {
        m_alignment = alignment;
        Invalidate();
    }
}

void TPanel::FrameChanged()
{
    Realign();
    Invalidate();
}

void TPanel::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    if (m_borderStyle == bsSingle)
        params.Style |= WS_BORDER;
    // A panel repaints whole when sized: its bevels move with the edges.
    params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW;
}

void TPanel::AdjustClientRect(RECT& rect)
{
    TCustomControl::AdjustClientRect(rect);
    const int bevels = (m_bevelOuter != bvNone ? m_bevelWidth : 0) + (m_bevelInner != bvNone ? m_bevelWidth : 0);
    ::InflateRect(&rect, -(m_borderWidth + bevels), -(m_borderWidth + bevels));
}

void TPanel::Dispatch(TMessage& message)
{
    TCustomControl::Dispatch(message);
    if (message.Msg == CM_TEXTCHANGED)
        Invalidate();
}

void TPanel::Paint()
{
    TCanvas* canvas = Canvas();
    RECT rect = ClientRect();
    auto bevel = [&](TBevelCut cut) {
        const bool lowered = cut == bvLowered;
        Frame3D(canvas, rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
                m_bevelWidth);
    };
    if (m_bevelOuter != bvNone)
        bevel(m_bevelOuter);
    Frame3D(canvas, rect, Color(), Color(), m_borderWidth);
    if (m_bevelInner != bvNone)
        bevel(m_bevelInner);
    if (!ParentBackground()) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(rect);
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetFont(Font());
    String caption = Caption();
    const int fontHeight = canvas->TextHeight(L"W");
    rect.top = (rect.bottom + rect.top - fontHeight) / 2;
    rect.bottom = rect.top + fontHeight;
    static constexpr TTextFormats kAlignments[] = {tfLeft, tfRight, tfCenter};
    canvas->TextRect(rect, caption, {tfExpandTabs, tfVerticalCenter, kAlignments[m_alignment]});
}
