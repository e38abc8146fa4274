#include "skin/colour/ColourModel.h"

#include "rtl/Conversions.h"

#include <algorithm>
#include <cmath>

namespace {

// nearest(value) as a byte: halves to even (the default rounding mode that lrint follows), without
// the range checks of the general Round, as the pictures call it for every pixel.
std::uint8_t ByteOf(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<std::uint8_t>(std::lrint(value));
}

int Percent(double fraction)
{
    return static_cast<int>(Round(fraction * 100));
}

// One channel of an HSL colour, with m1 and m2 the low and high ends of the channel's range.
double HueToChannel(double m1, double m2, double t)
{
    if (t < 0)
        t += 1;
    else if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return m1 + (m2 - m1) * 6 * t;
    if (2 * t < 1)
        return m2;
    if (3 * t < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6;
    return m1;
}

}  // namespace

TRGBBytes SplitColor(TColor rgb)
{
    return {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
}

TColor MakeColor(TRGBBytes bytes)
{
    return RGBColor(bytes.red, bytes.green, bytes.blue);
}

TRGBBytes SplitResolvedColor(TColor color, const std::function<TColor(TColor)>& toRGB)
{
    return SplitColor(IsSystemColor(color) && toRGB ? toRGB(color) : color);
}

THSLReals RGBToHSL(TRGBBytes rgb)
{
    const double r = rgb.red / 255.0, g = rgb.green / 255.0, b = rgb.blue / 255.0;
    const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    THSLReals hsl;
    hsl.lightness = (maxC + minC) / 2;
    if (maxC == minC)
        return hsl;
    const double d = maxC - minC;
    hsl.saturation = hsl.lightness < 0.5 ? d / (maxC + minC) : d / (2 - maxC - minC);
    double hue;
    if (maxC == r)
        hue = (g - b) / d;
    else if (maxC == g)
        hue = 2 + (b - r) / d;
    else
        hue = 4 + (r - g) / d;
    hue /= 6;
    if (hue < 0)
        hue += 1;
    hsl.hue = hue;
    return hsl;
}

TRGBBytes HSLToRGB(const THSLReals& hsl)
{
    const double h = hsl.hue, s = hsl.saturation, l = hsl.lightness;
    if (s == 0) {
        const std::uint8_t grey = ByteOf(l * 255);
        return {grey, grey, grey};
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    return {ByteOf(HueToChannel(m1, m2, h + 1.0 / 3.0) * 255), ByteOf(HueToChannel(m1, m2, h) * 255),
            ByteOf(HueToChannel(m1, m2, h - 1.0 / 3.0) * 255)};
}

int HueDegrees(double hue)
{
    const int degrees = static_cast<int>(Round(hue * 360) % 360);
    return degrees < 0 ? degrees + 360 : degrees;
}

THueTriple RGBToHSV(TRGBBytes rgb)
{
    const int maxC = std::max({rgb.red, rgb.green, rgb.blue});
    const int minC = std::min({rgb.red, rgb.green, rgb.blue});
    THueTriple hsv;
    hsv.third = static_cast<int>(Round(maxC * 100.0 / 255.0));
    if (maxC == minC)
        return hsv;
    hsv.saturation = Percent(static_cast<double>(maxC - minC) / maxC);
    hsv.hue = HueDegrees(RGBToHSL(rgb).hue);
    return hsv;
}

TRGBBytes HSVToRGB(int hue, int saturation, int value)
{
    const double s = std::clamp(saturation, 0, 100) / 100.0;
    const double v = std::clamp(value, 0, 100) * 255.0 / 100.0;
    if (s == 0) {
        const std::uint8_t grey = ByteOf(v);
        return {grey, grey, grey};
    }
    const double x = ((hue % 360 + 360) % 360) / 360.0 * 6;
    const int i = static_cast<int>(std::floor(x));
    const double f = x - i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - (1 - f) * s);
    switch (i) {
    case 0: return {ByteOf(v), ByteOf(t), ByteOf(p)};
    case 1: return {ByteOf(q), ByteOf(v), ByteOf(p)};
    case 2: return {ByteOf(p), ByteOf(v), ByteOf(t)};
    case 3: return {ByteOf(p), ByteOf(q), ByteOf(v)};
    case 4: return {ByteOf(t), ByteOf(p), ByteOf(v)};
    default: return {ByteOf(v), ByteOf(p), ByteOf(q)};
    }
}

THueTriple RGBToHSLNumbers(TRGBBytes rgb)
{
    const THSLReals hsl = RGBToHSL(rgb);
    return {HueDegrees(hsl.hue), Percent(hsl.saturation), Percent(hsl.lightness)};
}

TRGBBytes HSLNumbersToRGB(int hue, int saturation, int lightness)
{
    return HSLToRGB({((hue % 360 + 360) % 360) / 360.0, std::clamp(saturation, 0, 100) / 100.0,
                     std::clamp(lightness, 0, 100) / 100.0});
}

void TPSPColor::SetRGB(TRGBBytes rgb)
{
    m_rgb = rgb;
    m_hsl = RGBToHSL(rgb);
    m_hslBytes = {ByteOf(m_hsl.hue * 255), ByteOf(m_hsl.saturation * 255), ByteOf(m_hsl.lightness * 255)};
}

void TPSPColor::SetHSL(const THSLReals& hsl)
{
    m_hsl = hsl;
    m_rgb = HSLToRGB(hsl);
    m_hslBytes = {ByteOf(hsl.hue * 255), ByteOf(hsl.saturation * 255), ByteOf(hsl.lightness * 255)};
}

void TPSPColor::SetHSLBytes(TRGBBytes hslBytes)
{
    m_hslBytes = hslBytes;
    m_hsl = {hslBytes.red / 255.0, hslBytes.green / 255.0, hslBytes.blue / 255.0};
    m_rgb = HSLToRGB(m_hsl);
}
