#include "toolkit/controls/GraphicControl.h"

#include "toolkit/objects/PropertyRegistry.h"

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), m_canvas(std::make_unique<TControlCanvas>(this))
{
    PublishProperties<TGraphicControl, TControl>([](TPublisher<TGraphicControl>&) {});
}

TGraphicControl::~TGraphicControl()
{
    BeginDestroy();
}

void TGraphicControl::Dispatch(TMessage& message)
{
    if (message.Msg == WM_PAINT) {
        // A non-windowed control paints only into the DC its parent hands it.
        if (message.WParam && !ComponentState().Contains(csDestroying)) {
            const TCanvasPaintBinding binding(*m_canvas, reinterpret_cast<HDC>(message.WParam));
            m_canvas->SetFont(Font());
            Paint();
        }
        message.Result = 0;
        return;
    }
    TControl::Dispatch(message);
}
