#include "skin/colour/SkinColorGrid.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/edits/SkinButtonFace.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Pen.h"

namespace {

// The unskinned selection frame: the pressed face of the plain buttons.
constexpr TColor kSelectionFill = 0xB59385;
constexpr TColor kSelectionPen = clNavy;

void PublishGridPanel(TPublisher<TskColorGridPanel>& p)
{
    p.Property(L"ColCount", L"Integer", &TskColorGridPanel::ColCount, &TskColorGridPanel::SetColCount)
        .Property(L"RowCount", L"Integer", &TskColorGridPanel::RowCount, &TskColorGridPanel::SetRowCount)
        .Property(L"OnChange", L"TNotifyEvent", &TskColorGridPanel::OnChange, &TskColorGridPanel::OnChange);
}

void PublishColorGrid(TPublisher<TskSkinColorGrid>& p)
{
    p.Property(L"ColorValue", L"TColor", &TskSkinColorGrid::ColorValue, &TskSkinColorGrid::SetColorValue);
}

// Its ColorValue is read-only: only a press on a cell sets it.
void PublishCustomColorGrid(TPublisher<TskSkinCustomColorGrid>&) {}

RECT ToRect(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

TskColorGridPanel::TskColorGridPanel(TComponent* owner, int colCount, int rowCount)
    : TskSkinPanel(owner), m_colCount(colCount), m_rowCount(rowCount)
{
    PublishProperties<TskColorGridPanel, TskSkinPanel>(&PublishGridPanel);
    SetControlStyle(ControlStyle() - csAcceptsControls);
    // The cells are painted over the composed picture, so the frame is never drawn straight to the window.
    SetDrawFrameDirectly(false);
    SetCaptionMode(true);
    SetBorderStyle(bvFrame);
    SetBounds(Left(), Top(), 280, 115);
}

void TskColorGridPanel::SetColCount(int value)
{
    if (value < 1)
        return;
    m_colCount = value;
    Repaint();
}

void TskColorGridPanel::SetRowCount(int value)
{
    if (value < 1)
        return;
    m_rowCount = value;
    Repaint();
}

TColorGridLayout TskColorGridPanel::Layout()
{
    const RECT client = GetAdjustedClientRect(this);
    return {{client.left, client.top, client.right, client.bottom}, m_colCount, m_rowCount};
}

void TskColorGridPanel::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TskColorGridPanel::DrawSelectionFrame(TCanvas* canvas, const RECT& r)
{
    if (SkinIndex() < 0) {
        TBitmap frame;
        frame.SetSize(r.right - r.left, r.bottom - r.top);
        frame.Canvas()->Brush()->SetColor(kSelectionFill);
        frame.Canvas()->Pen()->SetColor(kSelectionPen);
        frame.Canvas()->Rectangle(0, 0, frame.Width(), frame.Height());
        canvas->Draw(r.left, r.top, &frame);
        return;
    }
    if (auto* entry = FindButtonEntry(SkinData(), {L"resizebutton"}))
        DrawButtonEntryFace(canvas, SkinData(), entry, r, true, true);
}

void TskColorGridPanel::PaintCells(TCanvas* canvas)
{
    const TColorGridLayout layout = Layout();
    if (layout.CellWidth() <= 0 || layout.CellHeight() <= 0)
        return;
    const int selected = SelectedCell();
    const int count = std::min(CellCount(), layout.CellCount());
    for (int cell = 1; cell <= count; ++cell) {
        const bool isSelected = cell == selected;
        if (isSelected)
            DrawSelectionFrame(canvas, ToRect(layout.FrameRect(cell)));
        const TRect fill = layout.FillRect(cell, isSelected);
        if (fill.Right <= fill.Left || fill.Bottom <= fill.Top)
            continue;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(CellColor(cell));
        canvas->FillRect(ToRect(fill));
    }
}

void TskColorGridPanel::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinPanel::DrawPlainImage(bitmap);
    PaintCells(bitmap->Canvas());
}

void TskColorGridPanel::DrawSkinImage(TBitmap* bitmap)
{
    TskSkinPanel::DrawSkinImage(bitmap);
    PaintCells(bitmap->Canvas());
}

void TskColorGridPanel::PanelPaint(TCanvas* canvas) { PaintCells(canvas); }

void TskColorGridPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TskSkinPanel::MouseDown(button, shift, x, y);
    const auto cell = Layout().HitTest({x, y});
    if (cell && *cell <= CellCount())
        CellPressed(*cell);
}

void TskColorGridPanel::Dispatch(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        if (!InPaintMessage())
            PaintWindow(reinterpret_cast<HDC>(message.WParam));
        message.Result = 1;
        return;
    }
    TskSkinPanel::Dispatch(message);
}

TskSkinColorGrid::TskSkinColorGrid(TComponent* owner) : TskColorGridPanel(owner, 12, 4)
{
    PublishProperties<TskSkinColorGrid, TskColorGridPanel>(&PublishColorGrid);
    SetCaption(L"Basic colors");
}

void TskSkinColorGrid::SetColorValue(TColor value)
{
    const bool wasBasic = IsBasicColor(m_colorValue);
    m_colorValue = value;
    if (IsBasicColor(value)) {
        Changed();
        Repaint();
    } else if (wasBasic) {
        Repaint();
    }
}

int TskSkinColorGrid::SelectedCell() const { return BasicColorCell(m_colorValue).value_or(0); }

TskSkinCustomColorGrid::TskSkinCustomColorGrid(TComponent* owner) : TskColorGridPanel(owner, 6, 2)
{
    PublishProperties<TskSkinCustomColorGrid, TskColorGridPanel>(&PublishCustomColorGrid);
    SetCaption(L"Custom colors");
}

void TskSkinCustomColorGrid::AddColor(TColor color)
{
    m_slots.Add(color);
    Repaint();
}

void TskSkinCustomColorGrid::CellPressed(int cell)
{
    m_colorValue = m_slots.At(cell);
    m_selectedIndex = cell;
    Repaint();
    Changed();
}
