#pragma once
// A windowed control that draws itself: Paint draws through Canvas(), which PaintWindow binds to
// whatever DC it is given (BeginPaint's, WM_PRINTCLIENT's, a parent's memory DC).
#include "toolkit/graphics/ControlCanvas.h"
#include "toolkit/controls/WinControl.h"

#include <memory>

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TCanvas* Canvas() const { return m_canvas.get(); }
    void Dispatch(TMessage& message) override;

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
    void DestroyWnd() override;

private:
    std::unique_ptr<TControlCanvas> m_canvas;
};
