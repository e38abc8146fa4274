#include "skin/colour/ColourPicture.h"

#include "rtl/Conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace colour_picture;

namespace {

constexpr double kTiny = 1e-8;
constexpr double kPi = 3.14159265358979323846;

// Whether the pixel at (x, y) lies in the ellipse inscribed in [left, right) x [top, bottom).
bool InEllipse(int x, int y, int left, int top, int right, int bottom)
{
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    const double dx = (x + 0.5 - (left + rx)) / rx, dy = (y + 0.5 - (top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool InDrawnRing(int x, int y)
{
    return InEllipse(x, y, 0, 0, kSize, kSize) &&
           !InEllipse(x, y, kRingWidth, kRingWidth, kSize - kRingWidth, kSize - kRingWidth);
}

// The counter-clockwise angle from twelve o'clock around a centre, in whole degrees 0..359.
int DegreesFromTwelve(int x, int y, double centreX, double centreY)
{
    const double clockwise = AngleBetween(x, y, centreX, centreY - 10, centreX, centreY);
    const int rounded = static_cast<int>(Round(clockwise)) % 360;
    return (360 - rounded) % 360;
}

// A pixel's blue, green and red as one little-endian word, for PutColour.
constexpr std::uint32_t PackedColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

// A packed colour into a pixel, its fourth byte kept: one word read and written, which vectorises
// where three byte stores do not.
inline void PutColour(std::uint8_t* pixel, std::uint32_t colour)
{
    static_assert(std::endian::native == std::endian::little, "pixels are blue, green, red in memory order");
    std::uint32_t word;
    std::memcpy(&word, pixel, 4);
    word = (word & 0xFF000000u) | colour;
    std::memcpy(pixel, &word, 4);
}

// A run of ring pixels along one row, [left, right), whose colours start at firstColour.
struct TRingRun {
    int y, left, right;
    std::size_t firstColour;
};
struct TRingPixels {
    std::vector<TRingRun> runs;
    std::vector<std::uint32_t> colours;  // as PutColour takes them
};

// The square's pixels, row after row, as one plane per channel; whole vectors long, so that the
// loops over a plane need no scalar tail.
constexpr int kSquareSide = kSquareSpan + 1;
constexpr int kSquarePixels = kSquareSide * kSquareSide;
constexpr int kPlaneLength = (kSquarePixels + 7) / 8 * 8;
using TSquarePlane = std::array<std::uint8_t, kPlaneLength>;

// The hue's share of HSLToRGB is small; the rest depends on each pixel's saturation and lightness
// alone and is worked out once: the floor m1 and the plateau's height above it in the forms the
// rising and falling channels use, and the bytes of a channel on the plateau or the floor. A
// channel's bytes at a hue then come from the same operations in the same order as HSLToRGB's.
struct TSquareTerms {
    std::array<double, kPlaneLength> floor{}, span{}, rise{};
    TSquarePlane floorBytes{}, plateauBytes{};
};

const TSquareTerms& SquareTerms()
{
    static const std::unique_ptr<const TSquareTerms> kept = [] {
        auto terms = std::make_unique<TSquareTerms>();
        for (int row = 0; row < kSquareSide; ++row)
            for (int column = 0; column < kSquareSide; ++column) {
                const THSLAtHue::TBounds bounds =
                    THSLAtHue::Bounds(column / static_cast<double>(kSquareSpan), row / static_cast<double>(kSquareSpan));
                const int i = row * kSquareSide + column;
                terms->floor[i] = bounds.m1;
                terms->span[i] = bounds.m2 - bounds.m1;
                terms->rise[i] = (bounds.m2 - bounds.m1) * 6;
                terms->floorBytes[i] = THSLAtHue::ByteOf(bounds.m1 * 255);
                terms->plateauBytes[i] = THSLAtHue::ByteOf(bounds.m2 * 255);
            }
        return std::unique_ptr<const TSquareTerms>(std::move(terms));
    }();
    return *kept;
}

// The square's loops, each inlined into a copy for every x86-64 processor and one for processors with
// AVX2, which works four doubles at a time. AVX2 alone brings no fused multiply-add, so both copies
// round after every operation, as HSLToRGB does, and give the same bytes.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define CV_SQUARE_AVX2 1
#endif

// A rising or falling channel's bytes over the square.
[[gnu::always_inline]] inline void SlopeBytes(const THSLAtHue::TChannel& channel, const TSquareTerms& terms,
                                              std::uint8_t* out)
{
    if (channel.part == THSLAtHue::TChannel::Rising) {
        const double t = channel.t;
        for (int i = 0; i < kPlaneLength; ++i)
            out[i] = THSLAtHue::ByteOfChannel((terms.floor[i] + terms.rise[i] * t) * 255);
    } else {
        const double fall = 2.0 / 3.0 - channel.t;
        for (int i = 0; i < kPlaneLength; ++i)
            out[i] = THSLAtHue::ByteOfChannel((terms.floor[i] + terms.span[i] * fall * 6) * 255);
    }
}

void SlopeBytesPlain(const THSLAtHue::TChannel& channel, const TSquareTerms& terms, std::uint8_t* out)
{
    SlopeBytes(channel, terms, out);
}

// Blue, green and red planes into the square's pixels, columns [left, right) and rows up to `bottom`,
// their fourth bytes kept.
struct TSquarePlacement {
    int offset, left, right, bottom;
};
[[gnu::always_inline]] inline void PackSquare(const std::uint8_t* red, const std::uint8_t* green,
                                              const std::uint8_t* blue, const TSquarePlacement& at,
                                              const TPixelRows& rows)
{
    const int count = at.right - at.left;
    for (int row = kSquareFirst; row < at.bottom; ++row) {
        const std::ptrdiff_t first = (row - kSquareFirst) * kSquareSide + (at.left - at.offset - kSquareFirst);
        const std::uint8_t *r = red + first, *g = green + first, *b = blue + first;
        std::uint8_t* pixels = rows.bits + static_cast<std::ptrdiff_t>(row) * rows.stride + at.left * 4;
        for (int i = 0; i < count; ++i)
            PutColour(pixels + 4 * i, PackedColour(r[i], g[i], b[i]));
    }
}

void PackSquarePlain(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                     const TSquarePlacement& at, const TPixelRows& rows)
{
    PackSquare(red, green, blue, at, rows);
}

#ifdef CV_SQUARE_AVX2
[[gnu::target("avx2")]] void SlopeBytesAvx2(const THSLAtHue::TChannel& channel, const TSquareTerms& terms,
                                            std::uint8_t* out)
{
    SlopeBytes(channel, terms, out);
}

[[gnu::target("avx2")]] void PackSquareAvx2(const std::uint8_t* red, const std::uint8_t* green,
                                            const std::uint8_t* blue, const TSquarePlacement& at,
                                            const TPixelRows& rows)
{
    PackSquare(red, green, blue, at, rows);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A channel's bytes over the square at one hue: a kept plane on the plateau or the floor, else
// worked out into `scratch`.
const std::uint8_t* ChannelPlane(const THSLAtHue::TChannel& channel, const TSquareTerms& terms, TSquarePlane& scratch)
{
    switch (channel.part) {
    case THSLAtHue::TChannel::High: return terms.plateauBytes.data();
    case THSLAtHue::TChannel::Low: return terms.floorBytes.data();
    default: break;
    }
#ifdef CV_SQUARE_AVX2
    if (HasAvx2()) {
        SlopeBytesAvx2(channel, terms, scratch.data());
        return scratch.data();
    }
#endif
    SlopeBytesPlain(channel, terms, scratch.data());
    return scratch.data();
}

void PlaceSquare(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
                 const TSquarePlacement& at, const TPixelRows& rows)
{
#ifdef CV_SQUARE_AVX2
    if (HasAvx2()) {
        PackSquareAvx2(red, green, blue, at, rows);
        return;
    }
#endif
    PackSquarePlain(red, green, blue, at, rows);
}

}  // namespace

double AngleOf(double x, double y, double centreX, double centreY)
{
    double dx = x - centreX, dy = y - centreY;
    if (std::fabs(dx) < kTiny)
        dx = 0;
    if (std::fabs(dy) < kTiny)
        dy = 0;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < kTiny)
        return 0;
    double angle = std::acos(std::min(1.0, std::fabs(dx) / d)) * 180 / kPi;
    if (dy < 0)
        angle = -angle;
    if (dx < 0)
        angle = 180 - angle;
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    return angle;
}

double AngleBetween(double x, double y, double refX, double refY, double centreX, double centreY)
{
    double angle = AngleOf(x, y, centreX, centreY) - AngleOf(refX, refY, centreX, centreY);
    if (angle < 0)
        angle += 360;
    if (angle >= 360)
        angle -= 360;
    return angle;
}

int RingHueAt(int x, int y, int offset) { return DegreesFromTwelve(x, y, offset + kCentre, kCentre); }

bool InRingForHits(int x, int y, int offset)
{
    return InEllipse(x - offset, y, 0, 0, kSize, kSize) &&
           !InEllipse(x - offset, y, kRingWidth, kRingWidth, kSize - kRingWidth - 1, kSize - kRingWidth - 1);
}

bool InSquare(int x, int y, int offset)
{
    return x >= offset + kSquareFirst && x < offset + kSquareLast && y >= kSquareFirst && y < kSquareLast;
}

THSLReals SquarePointColour(int x, int y, int offset, double hue)
{
    const int column = std::clamp(x - offset, kSquareFirst, kSquareLast) - kSquareFirst;
    const int row = std::clamp(y, kSquareFirst, kSquareLast) - kSquareFirst;
    return {hue, column / static_cast<double>(kSquareSpan), row / static_cast<double>(kSquareSpan)};
}

TPoint SquareIndicator(const THSLReals& hsl, int offset)
{
    return {static_cast<int>(Round(kSquareSpan * hsl.saturation + offset + kSquareFirst)),
            static_cast<int>(Round(kSquareSpan * hsl.lightness + kSquareFirst))};
}

TPoint HueIndicator(const THSLReals& hsl, int offset)
{
    // Counter-clockwise from twelve o'clock by the hue's degrees.
    const double radians = (HueDegrees(hsl.hue) + 90) * kPi / 180;
    return {static_cast<int>(Round(offset + kCentre + kIndicatorPath * std::cos(radians))),
            static_cast<int>(Round(kCentre - kIndicatorPath * std::sin(radians)))};
}

void PaintHueRing(const TPixelRows& rows, int offset)
{
    // The ring's shape and colours never change: its pixels are worked out once, as runs along the
    // rows with their colours, and every picture after that only copies them.
    static const TRingPixels ring = [] {
        TRingPixels pixels;
        std::array<std::uint32_t, 360> hues;
        for (int degrees = 0; degrees < 360; ++degrees) {
            const TRGBBytes c = HSLToRGB({degrees / 360.0, 1.0, kRingLightness});
            hues[degrees] = PackedColour(c.red, c.green, c.blue);
        }
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!InDrawnRing(x, y))
                    continue;
                if (pixels.runs.empty() || pixels.runs.back().y != y || pixels.runs.back().right != x)
                    pixels.runs.push_back({y, x, x, pixels.colours.size()});
                ++pixels.runs.back().right;
                pixels.colours.push_back(hues[DegreesFromTwelve(x, y, kCentre + 1, kCentre + 1)]);
            }
        return pixels;
    }();
    for (const TRingRun& run : ring.runs) {
        const int left = std::max(run.left + offset, 0), right = std::min(run.right + offset, rows.width);
        if (run.y >= rows.height || left >= right)
            continue;
        std::uint8_t* p = rows.bits + static_cast<std::ptrdiff_t>(run.y) * rows.stride + left * 4;
        const std::uint32_t* c = &ring.colours[run.firstColour + (left - offset - run.left)];
        for (int i = 0; i < right - left; ++i)
            PutColour(p + 4 * i, c[i]);
    }
}

void PaintSaturationLightnessSquare(const TPixelRows& rows, int offset, double hue)
{
    const int left = std::max(offset + kSquareFirst, 0), right = std::min(offset + kSquareLast + 1, rows.width);
    const int bottom = std::min(kSquareLast + 1, rows.height);
    if (left >= right)
        return;
    const THSLAtHue atHue(hue);
    const TSquareTerms& terms = SquareTerms();
    TSquarePlane red, green, blue;
    const std::uint8_t* r = ChannelPlane(atHue.Red(), terms, red);
    const std::uint8_t* g = ChannelPlane(atHue.Green(), terms, green);
    const std::uint8_t* b = ChannelPlane(atHue.Blue(), terms, blue);
    PlaceSquare(r, g, b, {offset, left, right, bottom}, rows);
}

void TKeptColourPicture::PaintWhole(const TPixelRows& rows, double hue)
{
    PaintHueRing(rows, m_offset);
    PaintSaturationLightnessSquare(rows, m_offset, hue);
    m_painted = true;
    m_hue = hue;
}

bool TKeptColourPicture::ShowHue(const TPixelRows& rows, double hue)
{
    if (m_painted && hue == m_hue)
        return false;
    PaintSaturationLightnessSquare(rows, m_offset, hue);
    m_painted = true;
    m_hue = hue;
    return true;
}
