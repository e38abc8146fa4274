#pragma once
// The canvas of a control. While the control paints it draws on the DC of the paint (the
// window's, a parent's with a moved origin, a WM_PRINTCLIENT one); outside painting it measures
// on a memory DC, so asking a control for text sizes never forces a window into being.
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

class TControl;

class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : m_control(control) {}
    ~TControlCanvas() override;
    TControl* Control() const { return m_control; }
    // Gives back a DC the canvas made for itself.
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TControl* m_control;
    TOwnedDC m_ownDC;
};

// Binds the canvas to a paint's DC for the length of a scope, locked against other threads.
class TCanvasPaintBinding {
public:
    TCanvasPaintBinding(TControlCanvas& canvas, HDC dc);
    ~TCanvasPaintBinding();
    TCanvasPaintBinding(const TCanvasPaintBinding&) = delete;
    TCanvasPaintBinding& operator=(const TCanvasPaintBinding&) = delete;

private:
    TControlCanvas& m_canvas;
};
