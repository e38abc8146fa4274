#include "toolkit/graphics/ControlCanvas.h"

TControlCanvas::~TControlCanvas()
{
    FreeHandle();
}

void TControlCanvas::FreeHandle()
{
    if (m_ownDC) {
        SetHandle(nullptr);
        m_ownDC.Reset();
    }
}

void TControlCanvas::CreateHandle()
{
    if (!m_ownDC)
        m_ownDC.Reset(::CreateCompatibleDC(nullptr));
    SetHandle(m_ownDC.Get());
}

TCanvasPaintBinding::TCanvasPaintBinding(TControlCanvas& canvas, HDC dc) : m_canvas(canvas)
{
    m_canvas.Lock();
    m_canvas.FreeHandle();
    m_canvas.SetHandle(dc);
}

TCanvasPaintBinding::~TCanvasPaintBinding()
{
    m_canvas.SetHandle(nullptr);
    m_canvas.Unlock();
}
