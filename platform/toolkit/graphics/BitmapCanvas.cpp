#include "toolkit/graphics/BitmapCanvas.h"

#include "toolkit/graphics/Bitmap.h"

TBitmapCanvas::~TBitmapCanvas()
{
    DetachImage();
    SetHandle(nullptr);  // tools out before the DC goes
}

void TBitmapCanvas::DetachImage()
{
    if (!m_dc)
        return;
    if (m_oldBitmap)
        ::SelectObject(m_dc.Get(), std::exchange(m_oldBitmap, nullptr));
    if (m_oldPalette)
        ::SelectPalette(m_dc.Get(), std::exchange(m_oldPalette, nullptr), TRUE);
    InvalidateHandle();
}

void TBitmapCanvas::CreateHandle()
{
    if (!m_dc) {
        m_dc.Reset(::CreateCompatibleDC(nullptr));
        if (!m_dc)
            throw EOutOfResources(L"Out of system resources");
    }
    if (HBITMAP image = m_bitmap->m_handle.Get())
        m_oldBitmap = ::SelectObject(m_dc.Get(), image);
    if (HPALETTE palette = m_bitmap->m_palette.Get()) {
        m_oldPalette = ::SelectPalette(m_dc.Get(), palette, TRUE);
        ::RealizePalette(m_dc.Get());
    }
    SetHandle(m_dc.Get());
}
