#include "skin/colour/ColourPicture.h"

#include "rtl/Conversions.h"

#include <algorithm>
#include <array>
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

// A run of ring pixels along one row, [left, right), whose colours start at firstColour.
struct TRingRun {
    int y, left, right;
    std::size_t firstColour;
};
struct TRingPixels {
    std::vector<TRingRun> runs;
    std::vector<TRGBBytes> colours;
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

// A channel's bytes over the square at one hue: a kept plane on the plateau or the floor, else
// worked out into `scratch`.
const std::uint8_t* ChannelPlane(const THSLAtHue::TChannel& channel, const TSquareTerms& terms, TSquarePlane& scratch)
{
    switch (channel.part) {
    case THSLAtHue::TChannel::High: return terms.plateauBytes.data();
    case THSLAtHue::TChannel::Low: return terms.floorBytes.data();
    case THSLAtHue::TChannel::Rising: {
        const double t = channel.t;
        for (int i = 0; i < kPlaneLength; ++i)
            scratch[i] = THSLAtHue::ByteOfChannel((terms.floor[i] + terms.rise[i] * t) * 255);
        return scratch.data();
    }
    case THSLAtHue::TChannel::Falling: {
        const double fall = 2.0 / 3.0 - channel.t;
        for (int i = 0; i < kPlaneLength; ++i)
            scratch[i] = THSLAtHue::ByteOfChannel((terms.floor[i] + terms.span[i] * fall * 6) * 255);
        return scratch.data();
    }
    }
    return terms.floorBytes.data();
}

// Blue, green and red into `count` pixels of a row, their fourth bytes kept.
void PackRow(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue, int count, std::uint8_t* pixels)
{
    for (int i = 0; i < count; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * i, 4);
        pixel = (pixel & 0xFF000000u) | std::uint32_t{red[i]} << 16 | std::uint32_t{green[i]} << 8 | blue[i];
        std::memcpy(pixels + 4 * i, &pixel, 4);
    }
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
        std::array<TRGBBytes, 360> hues;
        for (int degrees = 0; degrees < 360; ++degrees)
            hues[degrees] = HSLToRGB({degrees / 360.0, 1.0, kRingLightness});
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
        const TRGBBytes* c = &ring.colours[run.firstColour + (left - offset - run.left)];
        for (int x = left; x < right; ++x, p += 4, ++c) {
            p[0] = c->blue;
            p[1] = c->green;
            p[2] = c->red;
        }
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
    for (int row = kSquareFirst; row < bottom; ++row) {
        const std::ptrdiff_t first = (row - kSquareFirst) * kSquareSide + (left - offset - kSquareFirst);
        std::uint8_t* p = rows.bits + static_cast<std::ptrdiff_t>(row) * rows.stride + left * 4;
        PackRow(r + first, g + first, b + first, right - left, p);
    }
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
