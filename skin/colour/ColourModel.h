#pragma once
// The colour model of the colour dialog: colour values, red-green-blue bytes, hue-saturation-lightness
// reals and the whole numbers the dialog's fields show. Every conversion rounds halves to the even
// neighbour, as the toolkit converts reals to integers.
//
// Hue has one scale wherever it is a whole number: degrees 0..359, a real hue h of 0..1 becoming
// nearest(h * 360) modulo 360, so that 360 and 0 are the same red and a colour whose saturation or
// lightness alone changes keeps its hue number.
#include "toolkit/Color.h"

#include <cstdint>
#include <functional>

struct TRGBBytes {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const TRGBBytes&) const = default;
};

struct THSLReals {
    double hue = 0, saturation = 0, lightness = 0;  // each 0..1, hue below 1
};

// The numbers a colour field shows: hue 0..359, saturation and lightness (or value) 0..100.
struct THueTriple {
    int hue = 0, saturation = 0, third = 0;
    bool operator==(const THueTriple&) const = default;
};

// The three low bytes of a plain colour value.
TRGBBytes SplitColor(TColor rgb);
TColor MakeColor(TRGBBytes bytes);
// A system colour stands for an index into the user's scheme, not for bytes: it is resolved first
// (by `toRGB`, the toolkit's ColorToRGB on Windows); a plain colour is split as it stands.
TRGBBytes SplitResolvedColor(TColor color, const std::function<TColor(TColor)>& toRGB);

THSLReals RGBToHSL(TRGBBytes rgb);
TRGBBytes HSLToRGB(const THSLReals& hsl);

// Hue 0..359, saturation 0..100, value 0..100.
THueTriple RGBToHSV(TRGBBytes rgb);
// Any hue is taken modulo 360; saturation and value are clamped to 0..100.
TRGBBytes HSVToRGB(int hue, int saturation, int value);

// Hue 0..359, saturation 0..100, lightness 0..100: what the "H:", "S:" and "L:" fields show.
THueTriple RGBToHSLNumbers(TRGBBytes rgb);
TRGBBytes HSLNumbersToRGB(int hue, int saturation, int lightness);

// A real hue as degrees on the one scale.
int HueDegrees(double hue);

// One colour held as RGB bytes and HSL reals at once, with the HSL reals also as bytes
// (nearest(real * 255)). Every setter keeps the three forms consistent.
class TPSPColor {
public:
    void SetRGB(TRGBBytes rgb);
    void SetHSL(const THSLReals& hsl);
    void SetHSLBytes(TRGBBytes hslBytes);  // hue, saturation, lightness in red, green, blue
    void Assign(const TPSPColor& other) { *this = other; }

    // Named apart from the system headers' RGB macro.
    TRGBBytes RGBBytes() const { return m_rgb; }
    THSLReals HSL() const { return m_hsl; }
    TRGBBytes HSLBytes() const { return m_hslBytes; }
    TColor Value() const { return MakeColor(m_rgb); }

private:
    TRGBBytes m_rgb;
    THSLReals m_hsl;
    TRGBBytes m_hslBytes;
};
