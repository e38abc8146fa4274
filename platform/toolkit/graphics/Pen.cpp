#include "toolkit/graphics/Pen.h"

void TPen::Assign(TPersistent* source)
{
    auto* pen = dynamic_cast<TPen*>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (pen == this)
        return;
    const bool sameHandle = m_color == pen->m_color && m_width == pen->m_width && m_style == pen->m_style;
    const bool sameMode = m_mode == pen->m_mode;
    m_color = pen->m_color;
    m_width = pen->m_width;
    m_style = pen->m_style;
    m_mode = pen->m_mode;
    if (!sameHandle || !sameMode)
        Changed(!sameHandle);
}

HPEN TPen::Handle() const
{
    if (!m_handle || m_handleStale) {
        static constexpr UINT kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        LOGPEN logPen{kStyles[m_style], POINT{m_width, 0}, static_cast<COLORREF>(ColorToRGB(m_color))};
        if (HPEN pen = ::CreatePenIndirect(&logPen)) {
            m_handle.Reset(pen);
            m_handleStale = false;
        }
    }
    return m_handle.Get();
}

void TPen::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    Changed(true);
}

void TPen::SetWidth(int width)
{
    if (width < 0 || width == m_width)
        return;
    m_width = width;
    Changed(true);
}

void TPen::SetStyle(TPenStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    Changed(true);
}

void TPen::SetMode(TPenMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Changed(false);
}

int TPen::Rop2() const
{
    static constexpr int kRop2[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                                    R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,
                                    R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN, R2_NOTXORPEN};
    return kRop2[m_mode];
}
