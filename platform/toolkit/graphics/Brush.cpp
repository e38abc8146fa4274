#include "toolkit/graphics/Brush.h"

#include "toolkit/graphics/Bitmap.h"

void TBrush::Assign(TPersistent* source)
{
    auto* brush = dynamic_cast<TBrush*>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (brush == this)
        return;
    m_color = brush->m_color;
    m_style = brush->m_style;
    m_bitmap = brush->m_bitmap;
    Changed(true);
}

HBRUSH TBrush::Handle() const
{
    if (!m_handle || m_handleStale) {
        HBRUSH brush = nullptr;
        if (m_bitmap && !m_bitmap->Empty()) {
            brush = ::CreatePatternBrush(m_bitmap->Handle());
        } else {
            static constexpr int kHatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL,
                                               HS_CROSS, HS_DIAGCROSS};
            LOGBRUSH logBrush{};
            logBrush.lbColor = static_cast<COLORREF>(ColorToRGB(m_color));
            logBrush.lbStyle = m_style == bsSolid ? BS_SOLID : m_style == bsClear ? BS_HOLLOW : BS_HATCHED;
            logBrush.lbHatch = static_cast<ULONG_PTR>(kHatches[m_style]);
            brush = ::CreateBrushIndirect(&logBrush);
        }
        if (brush) {
            m_handle.Reset(brush);
            m_handleStale = false;
        }
    }
    return m_handle.Get();
}

void TBrush::SetColor(TColor color)
{
    if (color == m_color && !(m_style == bsClear && color != clNone))
        return;
    m_color = color;
    if (color == clNone)
        m_style = bsClear;
    else if (m_style == bsClear)
        m_style = bsSolid;
    Changed(true);
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (style == m_style && !m_bitmap)
        return;
    m_style = style;
    m_bitmap = nullptr;
    Changed(true);
}

void TBrush::SetBitmap(TBitmap* bitmap)
{
    if (bitmap == m_bitmap)
        return;
    m_bitmap = bitmap;
    Changed(true);
}
