#include "skin/colour/ColorViewer.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Pen.h"
#include "toolkit/graphics/Brush.h"

namespace {

void PublishColorViewer(TPublisher<TskColorViewer>& p)
{
    p.Property(L"ColorValue", L"TColor", &TskColorViewer::ColorValue, &TskColorViewer::SetColorValue);
}

}  // namespace

TskColorViewer::TskColorViewer(TComponent* owner) : TGraphicControl(owner)
{
    PublishProperties<TskColorViewer, TGraphicControl>(&PublishColorViewer);
    SetControlStyle(ControlStyle() | csOpaque);
}

void TskColorViewer::SetColorValue(TColor value)
{
    if (value == m_colorValue)
        return;
    m_colorValue = value;
    Repaint();
}

void TskColorViewer::Paint()
{
    // Built off-screen so that the swatch never flickers through white while it changes.
    TBitmap picture;
    picture.SetSize(Width(), Height());
    TCanvas* canvas = picture.Canvas();
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetColor(m_colorValue);
    canvas->Rectangle(0, 0, Width(), Height());
    Canvas()->Draw(0, 0, &picture);
}
