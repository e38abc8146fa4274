#include "toolkit/controls/Bevel.h"

#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Pen.h"

namespace {

void PublishBevel(TPublisher<TBevel>& p)
{
    RegisterEnum<TBevelStyle>(L"TBevelStyle", {L"bsLowered", L"bsRaised"});
    RegisterEnum<TBevelShape>(L"TBevelShape", {L"bsBox", L"bsFrame", L"bsTopLine", L"bsBottomLine", L"bsLeftLine",
                                               L"bsRightLine", L"bsSpacer"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgVisible, pgHints});
    p.Property(L"Shape", L"TBevelShape", &TBevel::Shape, &TBevel::SetShape)
        .Property(L"Style", L"TBevelStyle", &TBevel::Style, &TBevel::SetStyle);
}

}  // namespace

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner)
{
    PublishProperties<TBevel, TGraphicControl>(&PublishBevel);
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetStyle(TBevelStyle style)
{
    if (style != m_style) {
        m_style = style;
        Invalidate();
    }
}

void TBevel::SetShape(TBevelShape shape)
{
    if (shape != m_shape) {
        m_shape = shape;
        Invalidate();
    }
}

void TBevel::Paint() { DrawShape(clBtnHighlight, clBtnShadow); }

void TBevel::DrawBox(const RECT& r, TColor topLeft, TColor bottomRight)
{
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(topLeft);
    canvas->Polyline({{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}});
    canvas->Pen()->SetColor(bottomRight);
    canvas->Polyline({{r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
}

void TBevel::DrawShape(TColor highlight, TColor shadow)
{
    // Client coordinates, through Canvas() only: never GetDC(Handle()).
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    TColor first = m_style == bsLowered ? shadow : highlight;
    TColor second = m_style == bsLowered ? highlight : shadow;
    auto line = [canvas](TColor color, int x1, int y1, int x2, int y2) {
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    auto box = [&](const RECT& r) { DrawBox(r, first, second); };
    const int w = Width();
    const int h = Height();
    switch (m_shape) {
    case bsBox: box({0, 0, w - 1, h - 1}); break;
    case bsFrame: {
        // Two boxes, one pixel apart, in crossed colours: an etched line.
        const TColor outer = first;
        first = second;
        box({1, 1, w - 1, h - 1});
        first = outer;
        second = outer;
        box({0, 0, w - 2, h - 2});
        break;
    }
    case bsTopLine: line(first, 0, 0, w, 0); line(second, 0, 1, w, 1); break;
    case bsBottomLine: line(first, 0, h - 2, w, h - 2); line(second, 0, h - 1, w, h - 1); break;
    case bsLeftLine: line(first, 0, 0, 0, h); line(second, 1, 0, 1, h); break;
    case bsRightLine: line(first, w - 2, 0, w - 2, h); line(second, w - 1, 0, w - 1, h); break;
    case bsSpacer: break;
    }
}
