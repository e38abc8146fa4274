#include "toolkit/graphics/MeasuringCanvas.h"

#include "toolkit/graphics/Graphic.h"

TMeasuringCanvas::~TMeasuringCanvas()
{
    // The tools come out of the DC before it goes.
    SetHandle(nullptr);
}

void TMeasuringCanvas::CreateHandle()
{
    if (!m_dc) {
        m_dc.Reset(::CreateCompatibleDC(nullptr));
        if (!m_dc)
            throw EOutOfResources(L"Out of system resources");
    }
    SetHandle(m_dc.Get());
}
