#pragma once
// The colour dialog's grids: skinned panels whose cells each show one colour and pick it on a press.
// `TskSkinColorGrid` holds the 48 basic colours and marks the one that equals ColorValue;
// `TskSkinCustomColorGrid` holds 12 user colours that AddColor fills in rotation and marks the cell
// pressed last.
#include "skin/colour/ColourGridGeometry.h"
#include "skin/controls/SkinPanel.h"

// What both grids share: the cell layout over the panel's client area, painting the cells over every
// picture of the panel and the press that picks a cell.
class TskColorGridPanel : public TskSkinPanel {
public:
    explicit TskColorGridPanel(TComponent* owner, int colCount, int rowCount);

    int ColCount() const { return m_colCount; }
    void SetColCount(int value);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int value);
    TNotifyEvent OnChange;

    TColorGridLayout Layout();

    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void Dispatch(TMessage& message) override;

protected:
    virtual int CellCount() const = 0;
    virtual TColor CellColor(int cell) const = 0;
    virtual int SelectedCell() const = 0;
    virtual void CellPressed(int cell) = 0;

    void PanelPaint(TCanvas* canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Changed();

private:
    void PaintCells(TCanvas* canvas);
    void DrawSelectionFrame(TCanvas* canvas, const RECT& r);

    int m_colCount, m_rowCount;
};

class TskSkinColorGrid : public TskColorGridPanel {
public:
    explicit TskSkinColorGrid(TComponent* owner);

    TColor ColorValue() const { return m_colorValue; }
    // Stores the colour; a basic colour also raises OnChange and repaints. Any other colour is kept
    // too, and the grid repaints so that no stale cell stays marked.
    void SetColorValue(TColor value);

protected:
    int CellCount() const override { return kBasicColorCount; }
    TColor CellColor(int cell) const override { return BasicColors.at(cell - 1); }
    int SelectedCell() const override;
    void CellPressed(int cell) override { SetColorValue(CellColor(cell)); }

private:
    TColor m_colorValue = 0;
};

class TskSkinCustomColorGrid : public TskColorGridPanel {
public:
    explicit TskSkinCustomColorGrid(TComponent* owner);

    TColor ColorValue() const { return m_colorValue; }
    int SelectedIndex() const { return m_selectedIndex; }
    TColor CustomColor(int slot) const { return m_slots.At(slot); }
    int AddCount() const { return m_slots.LastFilled(); }
    const TCustomColorSlots& Slots() const { return m_slots; }
    void RestoreSlots(const TCustomColorSlots& slots)
    {
        m_slots = slots;
        Repaint();
    }
    // Fills the next slot in rotation; the selection and ColorValue stay.
    void AddColor(TColor color);

protected:
    int CellCount() const override { return TCustomColorSlots::kCount; }
    TColor CellColor(int cell) const override { return m_slots.At(cell); }
    int SelectedCell() const override { return m_selectedIndex; }
    void CellPressed(int cell) override;

private:
    TColor m_colorValue = 0;
    int m_selectedIndex = 0;
    TCustomColorSlots m_slots;
};
