#include "skin/colour/ColourPicture.h"

#include "rtl/Conversions.h"

#include <algorithm>
#include <array>
#include <cmath>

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

void PutPixel(const TPixelRows& rows, int x, int y, TRGBBytes c)
{
    if (x < 0 || y < 0 || x >= rows.width || y >= rows.height)
        return;
    std::uint8_t* p = rows.bits + static_cast<std::ptrdiff_t>(y) * rows.stride + x * 4;
    p[0] = c.blue;
    p[1] = c.green;
    p[2] = c.red;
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
    std::array<TRGBBytes, 360> hues;
    for (int degrees = 0; degrees < 360; ++degrees)
        hues[degrees] = HSLToRGB({degrees / 360.0, 1.0, kRingLightness});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (InDrawnRing(x, y))
                PutPixel(rows, offset + x, y, hues[DegreesFromTwelve(x, y, kCentre + 1, kCentre + 1)]);
}

void PaintSaturationLightnessSquare(const TPixelRows& rows, int offset, double hue)
{
    for (int row = kSquareFirst; row <= kSquareLast; ++row)
        for (int column = kSquareFirst; column <= kSquareLast; ++column)
            PutPixel(rows, offset + column, row,
                     HSLToRGB({hue, (column - kSquareFirst) / static_cast<double>(kSquareSpan),
                               (row - kSquareFirst) / static_cast<double>(kSquareSpan)}));
}
