#pragma once
// A control without a window: its parent paints it (WM_PAINT performed with the parent's DC, its
// origin moved to the control's corner and clipped to it) and hands it its mouse messages.
#include "toolkit/controls/Control.h"
#include "toolkit/graphics/ControlCanvas.h"

#include <memory>

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return m_canvas.get(); }
    void Dispatch(TMessage& message) override;

protected:
    // Draws the control in client coordinates through Canvas().
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> m_canvas;
};
