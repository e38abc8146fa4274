#pragma once
// The colour dialog's swatch: a rectangle of ColorValue in a one-pixel black frame.
#include "toolkit/graphics/Color.h"
#include "toolkit/controls/GraphicControl.h"

class TskColorViewer : public TGraphicControl {
public:
    explicit TskColorViewer(TComponent* owner);

    TColor ColorValue() const { return m_colorValue; }
    void SetColorValue(TColor value);

protected:
    void Paint() override;

private:
    TColor m_colorValue = 0;
};
