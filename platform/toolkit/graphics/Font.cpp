#include "toolkit/graphics/Font.h"

#include <algorithm>

namespace {

// Read once: every font is made with it, and asking the screen costs a round trip to the window
// system each time (thousands of fonts come and go in a skin change).
int ScreenPixelsPerInch()
{
    static const int pixelsPerInch = [] {
        const TWindowDC screen(nullptr);
        return screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    }();
    return pixelsPerInch;
}

}  // namespace

TFont::TFont() : m_pixelsPerInch(ScreenPixelsPerInch()) {}

void TFont::Assign(TPersistent* source)
{
    auto* font = dynamic_cast<TFont*>(source);
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (font == this)
        return;
    const bool same = m_name == font->m_name && m_height == font->m_height && m_style == font->m_style &&
                      m_charset == font->m_charset && m_pitch == font->m_pitch;
    const bool sameColor = m_color == font->m_color;
    m_name = font->m_name;
    m_height = font->m_height;
    m_style = font->m_style;
    m_color = font->m_color;
    m_charset = font->m_charset;
    m_pitch = font->m_pitch;
    m_pixelsPerInch = font->m_pixelsPerInch;
    if (!same || !sameColor)
        Changed(!same);
}

HFONT TFont::Handle() const
{
    if (!m_handle || m_handleStale) {
        LOGFONTW logFont{};
        logFont.lfHeight = m_height;
        logFont.lfWeight = m_style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        logFont.lfItalic = m_style.Contains(fsItalic);
        logFont.lfUnderline = m_style.Contains(fsUnderline);
        logFont.lfStrikeOut = m_style.Contains(fsStrikeOut);
        logFont.lfCharSet = m_charset;
        logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
        logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        logFont.lfQuality = DEFAULT_QUALITY;
        logFont.lfPitchAndFamily = m_pitch == fpFixed ? FIXED_PITCH : m_pitch == fpVariable ? VARIABLE_PITCH
                                                                                           : DEFAULT_PITCH;
        const size_t length = std::min<size_t>(m_name.size(), LF_FACESIZE - 1);
        std::copy_n(m_name.c_str(), length, logFont.lfFaceName);
        // Made before the old one goes, so a failure keeps the last good font.
        if (HFONT font = ::CreateFontIndirectW(&logFont)) {
            m_handle.Reset(font);
            m_handleStale = false;
        }
    }
    return m_handle.Get();
}

void TFont::SetHandle(HFONT font)
{
    LOGFONTW logFont{};
    if (!font || ::GetObjectW(font, sizeof(logFont), &logFont) != static_cast<int>(sizeof(logFont)))
        return;
    m_name = logFont.lfFaceName;
    m_height = logFont.lfHeight;
    m_style = {};
    if (logFont.lfWeight >= FW_BOLD)
        m_style.Include(fsBold);
    if (logFont.lfItalic)
        m_style.Include(fsItalic);
    if (logFont.lfUnderline)
        m_style.Include(fsUnderline);
    if (logFont.lfStrikeOut)
        m_style.Include(fsStrikeOut);
    m_charset = logFont.lfCharSet;
    const int pitch = logFont.lfPitchAndFamily & 3;
    m_pitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    Changed(true);
}

void TFont::SetName(const String& name)
{
    if (name.empty() || name == m_name)
        return;
    m_name = name;
    Changed(true);
}

int TFont::Size() const
{
    return -::MulDiv(m_height, 72, m_pixelsPerInch);
}

void TFont::SetSize(int points)
{
    SetHeight(-::MulDiv(points, m_pixelsPerInch, 72));
}

void TFont::SetHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    Changed(true);
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == m_style)
        return;
    m_style = style;
    Changed(true);
}

void TFont::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    Changed(false);
}

void TFont::SetCharset(TFontCharset charset)
{
    if (charset == m_charset)
        return;
    m_charset = charset;
    Changed(true);
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch == m_pitch)
        return;
    m_pitch = pitch;
    Changed(true);
}

void TFont::SetPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch > 0)
        m_pixelsPerInch = pixelsPerInch;
}
