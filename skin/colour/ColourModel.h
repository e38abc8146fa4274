#pragma once
// The colour model of the colour dialog: colour values, red-green-blue bytes, hue-saturation-lightness
// reals and the whole numbers the dialog's fields show. Every conversion rounds halves to the even
// neighbour, as the toolkit converts reals to integers.
//
// Hue has one scale wherever it is a whole number: degrees 0..359, a real hue h of 0..1 becoming
// nearest(h * 360) modulo 360, so that 360 and 0 are the same red and a colour whose saturation or
// lightness alone changes keeps its hue number.
#include "toolkit/graphics/Color.h"

#include <cfloat>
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

// HSLToRGB at one hue for many saturations and lightnesses, with the hue's share of the work done
// once: the colour dialog's square paints thousands of pixels at one hue. HSLToRGB is built on it,
// so both give the same bytes. Inline, for the pictures' inner loops.
class THSLAtHue {
public:
    explicit THSLAtHue(double hue)
        : m_red(ChannelAt(hue + 1.0 / 3.0)), m_green(ChannelAt(hue)), m_blue(ChannelAt(hue - 1.0 / 3.0)) {}

    TRGBBytes operator()(double saturation, double lightness) const
    {
        const double s = saturation, l = lightness;
        if (s == 0) {
            const std::uint8_t grey = ByteOf(l * 255);
            return {grey, grey, grey};
        }
        const TBounds b = Bounds(s, l);
        return {ByteOf(m_red.Value(b.m1, b.m2) * 255), ByteOf(m_green.Value(b.m1, b.m2) * 255),
                ByteOf(m_blue.Value(b.m1, b.m2) * 255)};
    }

    // The floor m1 and plateau m2 every channel lies between, which depend on saturation and
    // lightness only.
    struct TBounds {
        double m1, m2;
    };
    static TBounds Bounds(double saturation, double lightness)
    {
        const double s = saturation, l = lightness;
        const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
        return {2 * l - m2, m2};
    }

    // nearest(value) as a byte: halves to even, as lrint rounds in the default rounding mode, but
    // without its library call or the range checks of the general Round. Adding and taking away
    // 1.5 * 2^52 leaves a double of this range rounded so.
    static std::uint8_t ByteOf(double value)
    {
        if (!(value > 0))
            return 0;
        if (value >= 255)
            return 255;
        return static_cast<std::uint8_t>(Nearest(value));
    }
    // ByteOf for a channel's value times 255, without a branch, so that loops over many values
    // vectorise. A channel lies between m1 and m2, which saturation and lightness of 0..1 keep within
    // 0..1 but for the last bits of their rounding: its nearest whole number is already 0..255.
    static std::uint8_t ByteOfChannel(double value) { return static_cast<std::uint8_t>(Nearest(value)); }

    // Where a channel's hue lies on its rise, plateau, fall or floor between m1 and m2. On the plateau
    // and the floor a channel's bytes do not depend on the hue.
    struct TChannel {
        enum { Rising, High, Falling, Low } part;
        double t;
        double Value(double m1, double m2) const
        {
            switch (part) {
            case Rising: return m1 + (m2 - m1) * 6 * t;
            case High: return m2;
            case Falling: return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6;
            default: return m1;
            }
        }
    };
    const TChannel& Red() const { return m_red; }
    const TChannel& Green() const { return m_green; }
    const TChannel& Blue() const { return m_blue; }

private:
    static TChannel ChannelAt(double t)
    {
        if (t < 0)
            t += 1;
        else if (t > 1)
            t -= 1;
        if (6 * t < 1)
            return {TChannel::Rising, t};
        if (2 * t < 1)
            return {TChannel::High, t};
        if (3 * t < 2)
            return {TChannel::Falling, t};
        return {TChannel::Low, t};
    }

    static int Nearest(double value)
    {
        static_assert(FLT_EVAL_METHOD == 0, "the sum must be rounded to a double, not held wider");
        constexpr double kRounder = 6755399441055744.0;
        return static_cast<int>((value + kRounder) - kRounder);
    }

    TChannel m_red, m_green, m_blue;
};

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
