#pragma once
// A logical font described by its properties. The HFONT is made when first asked for and made
// again after any change that affects it (the colour does not: it is the DC's text colour).
#include "rtl/String.h"
#include "rtl/Types.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/GraphicsObject.h"
#include "toolkit/objects/Owned.h"

#include <cstdint>

enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;

class TFont : public TGraphicsObject {
public:
    TFont();

    void Assign(TPersistent* source) override;

    // The font handle stays the font's; callers select it, never delete it.
    HFONT Handle() const;
    // Takes over the description of another font; that handle stays its owner's.
    void SetHandle(HFONT font);

    const String& Name() const { return m_name; }
    void SetName(const String& name);
    // Points; stored as a negative Height (character height without internal leading).
    int Size() const;
    void SetSize(int points);
    int Height() const { return m_height; }
    void SetHeight(int height);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return m_pitch; }
    void SetPitch(TFontPitch pitch);
    // The resolution Size converts with; the screen's by default.
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int pixelsPerInch);

private:
    String m_name = L"MS Sans Serif";
    int m_height = -11;
    TFontStyles m_style;
    TColor m_color = clWindowText;
    TFontCharset m_charset = DEFAULT_CHARSET;
    TFontPitch m_pitch = fpDefault;
    int m_pixelsPerInch = 96;
    mutable TOwnedFont m_handle;
};
