#pragma once
// The colour dialog's picture without a window: a hue ring around a saturation-lightness square, drawn
// straight into the rows of a 32-bit picture, the angles and hit tests of the mouse, and the two
// indicator positions. Hue runs counter-clockwise from red at twelve o'clock, on the one scale of the
// colour model (degrees 0..359).
#include "skin/colour/ColourModel.h"
#include "rtl/Types.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace colour_picture {

constexpr int kSize = 195;               // the picture is kSize x kSize
constexpr int kRingWidth = 20;           // outer ellipse (0, 0, 195, 195), hole (20, 20, 175, 175)
constexpr int kSquareFirst = 44;         // square columns and rows 44..150 inclusive
constexpr int kSquareLast = 150;
constexpr int kSquareSpan = kSquareLast - kSquareFirst;  // 106
constexpr int kCentre = 97;              // the square's centre, for hue picking and the indicator
constexpr int kIndicatorPath = 87;       // radius of the hue indicator's path
constexpr int kIndicatorRadius = 5;
constexpr double kRingLightness = 0.47;  // the ring's colours: full saturation at this lightness

}  // namespace colour_picture

// The clockwise screen angle of a point around a centre (y grows downwards), 0 to below 360 degrees
// from the direction to the right; 0 for the centre itself.
double AngleOf(double x, double y, double centreX, double centreY);
// AngleOf(point) - AngleOf(reference), brought into 0..below 360.
double AngleBetween(double x, double y, double refX, double refY, double centreX, double centreY);

// The hue, in degrees, that a point of the ring stands for, with the ring offset `offset` pixels right.
int RingHueAt(int x, int y, int offset);
// Whether a point lies in the ring for mouse hits (the hole one pixel smaller than drawn).
bool InRingForHits(int x, int y, int offset);
bool InSquare(int x, int y, int offset);
// Saturation and lightness (0..1) of a square point, the point first clamped onto the square.
THSLReals SquarePointColour(int x, int y, int offset, double hue);

// Where the indicators of a colour stand: on the square at its saturation and lightness, and on the
// ring's path at its hue.
TPoint SquareIndicator(const THSLReals& hsl, int offset);
TPoint HueIndicator(const THSLReals& hsl, int offset);

// A 32-bit top-down picture's pixels: blue, green, red and a fourth byte that is left alone.
struct TPixelRows {
    std::uint8_t* bits = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // bytes per row
};

// The ring, once per picture; pixels outside it stay as they were.
void PaintHueRing(const TPixelRows& rows, int offset);
// The square for a hue (0..1): black along the top, white along the bottom, greys on the left.
void PaintSaturationLightnessSquare(const TPixelRows& rows, int offset, double hue);

// The indicators' outline: the pixels a circle of kIndicatorRadius around an indicator turns over, as
// offsets from the corner (centre - kIndicatorRadius) of the box it is drawn in. The platform's own
// circle gives it, so that the picture shows the indicators as the platform draws them.
using TIndicatorOutline = std::vector<TPoint>;

// Turns the outline's pixels over (their colour XOR white, the fourth byte kept) around both indicators
// of a colour, within the rows: once shows the indicators, twice leaves the pixels as they were.
void FlipIndicators(const TPixelRows& rows, const TIndicatorOutline& outline, const THSLReals& colour, int offset);

// The dialog's picture kept from one colour change to the next, with its indicators turned over in its
// own pixels, so that showing it is one blit: the ring is painted once, the square again only when the
// hue changes, and a change of saturation or lightness alone turns a few pixels back and over.
class TKeptColourPicture {
public:
    explicit TKeptColourPicture(int offset, TIndicatorOutline outline = {})
        : m_offset(offset), m_outline(std::move(outline)) {}

    // The ring, the square and the indicators of a colour, over whatever the rows held.
    void PaintWhole(const TPixelRows& rows, const THSLReals& colour);
    // The picture of another colour: the indicators taken off, the square painted when it shows another
    // hue, the indicators turned over where the colour has them. Whether a pixel changed.
    bool Show(const TPixelRows& rows, const THSLReals& colour);

private:
    int m_offset;
    TIndicatorOutline m_outline;
    bool m_painted = false;
    double m_hue = 0;  // whose square the rows show
    TPoint m_squareIndicator, m_hueIndicator;  // where the rows show the indicators
};
