#include "toolkit/controls/CustomControl.h"

#include "toolkit/objects/PropertyRegistry.h"

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), m_canvas(std::make_unique<TControlCanvas>(this))
{
    PublishProperties<TCustomControl, TWinControl>([](TPublisher<TCustomControl>&) {});
}

TCustomControl::~TCustomControl()
{
    BeginDestroy();
    DestroyHandle();
}

void TCustomControl::Dispatch(TMessage& message)
{
    if (message.Msg == WM_PAINT) {
        // Painted by us even without non-windowed children: the default procedure would not.
        SetControlState(ControlState() | csCustomPaint);
        try {
            TWinControl::Dispatch(message);
        } catch (...) {
            SetControlState(ControlState() - csCustomPaint);
            throw;
        }
        SetControlState(ControlState() - csCustomPaint);
        return;
    }
    TWinControl::Dispatch(message);
}

void TCustomControl::PaintWindow(HDC dc)
{
    const TCanvasPaintBinding binding(*m_canvas, dc);
    m_canvas->SetFont(Font());
    m_canvas->Brush()->SetColor(Color());
    Paint();
}

void TCustomControl::DestroyWnd()
{
    m_canvas->FreeHandle();
    TWinControl::DestroyWnd();
}
