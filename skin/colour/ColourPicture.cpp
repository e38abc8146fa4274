#include "skin/colour/ColourPicture.h"

#include "rtl/Conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <cmath>
#include <cstdlib>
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

// The square's channels. Each channel of a pixel lies on the plateau m2, on the floor m1 or on a slope
// between them (THSLAtHue). The plateau's and the floor's bytes depend on saturation and lightness alone
// and are kept. A slope is a straight line along each row of the square (one lightness
// l): with c = min(l, 1 - l), m1 = l - c s and m2 = l + c s, so m1 + (m2 - m1) k = l + c (2k - 1) s,
// and s grows by one step per column. The line is followed in whole numbers, a ramp; a pixel whose
// value lies so near a half that the ramp's own rounding could tip its byte is worked out again as
// HSLToRGB works it, so that every byte stays the model's.
constexpr int kSquareSide = kSquareSpan + 1;
constexpr int kSquarePixels = kSquareSide * kSquareSide;

// A ramp's value at column i of the square is (start + step * i) / 2^kRampBits, 255 times the slope's.
// The start and the step are rounded to a unit each, so by the last column the ramp lies at most 54
// units off the line; further than kRampDoubt from a half its rounding gives the line's byte.
constexpr int kRampBits = 22;
constexpr std::int32_t kRampHalf = 1 << (kRampBits - 1);
constexpr std::int32_t kRampFraction = (1 << kRampBits) - 1;
constexpr std::int32_t kRampDoubt = 128;
constexpr double kRampScale = 255.0 * (1 << kRampBits);
struct TRamp {
    std::int32_t start = 0, step = 0;
};

// The nearest whole number, halves away from zero: no library call per row.
std::int32_t NearestUnit(double value) { return static_cast<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5); }

// The plateau's byte in the low byte of a word, the floor's in the next: one load for both.
struct TSquarePlanes {
    std::array<std::uint32_t, kSquarePixels> bounds{};
    // Per row, a slope's ramp at the left edge, and its step per column for a rise of 1.
    std::array<std::int32_t, kSquareSide> rampStart{};
    std::array<double, kSquareSide> rampStep{};
};

const TSquarePlanes& SquarePlanes()
{
    static const std::unique_ptr<const TSquarePlanes> kept = [] {
        auto planes = std::make_unique<TSquarePlanes>();
        for (int row = 0; row < kSquareSide; ++row)
            for (int column = 0; column < kSquareSide; ++column) {
                const THSLAtHue::TBounds bounds =
                    THSLAtHue::Bounds(column / static_cast<double>(kSquareSpan), row / static_cast<double>(kSquareSpan));
                planes->bounds[row * kSquareSide + column] =
                    THSLAtHue::ByteOf(bounds.m2 * 255) | std::uint32_t{THSLAtHue::ByteOf(bounds.m1 * 255)} << 8;
            }
        for (int row = 0; row < kSquareSide; ++row) {
            const double lightness = row / static_cast<double>(kSquareSpan);
            planes->rampStart[row] = NearestUnit(lightness * kRampScale);
            planes->rampStep[row] = std::min(lightness, 1 - lightness) / kSquareSpan * kRampScale;
        }
        return std::unique_ptr<const TSquarePlanes>(std::move(planes));
    }();
    return *kept;
}

// How a pixel is made of its sources at one hue: each source's byte times its spread, which is the sum
// of 1 << (the bit of a channel it fills) over those channels, so one source may fill two channels.
struct TSquareSources {
    std::uint32_t plateau = 0, floor = 0, ramp = 0;
    double rise = 0;  // of the one slope, when `ramp` is not 0
};

// One row of the square to paint: `count` pixels from column `first` of the square on.
struct TSquareRow {
    std::uint8_t* pixels;
    const std::uint32_t* bounds;  // the kept plateau and floor bytes at the same column
    TRamp ramp;
    int first, count;
};

// The picture's loops work eight pixels at a time, in the compiler's vector types: as one AVX2 register
// in the copy for processors that have it, as two SSE2 registers in the copy for every x86-64 processor.
// A run's last pixels are worked as the eight that end the run, so no pixel is worked alone; the pixels
// worked twice come out the same the second time. Those eight are read before the run is written: read
// after, they would wait for the writes they overlap.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define CV_PICTURE_AVX2 1
#endif
constexpr int kLanes = 8;
using TLanes = std::int32_t __attribute__((vector_size(kLanes * 4)));
using TWords = std::uint32_t __attribute__((vector_size(kLanes * 4)));

// Eight words from memory (pixels or kept colours), at any alignment. Through a reference, not returned:
// a returned vector would be passed differently by the copies with and without AVX.
[[gnu::always_inline]] inline void LoadWords(TWords& words, const void* from) { std::memcpy(&words, from, sizeof words); }

// A run of at least eight pixels, eight at a time: `turn(i, words)` makes the words of pixels i..i+7 out of
// what they held, and they are written back. The last eight are read before any pixel is written.
template <typename TTurn>
[[gnu::always_inline]] inline void TurnEights(std::uint8_t* pixels, int count, TTurn&& turn)
{
    const int last = count - kLanes;
    TWords words, lastWords;
    LoadWords(lastWords, pixels + 4 * last);
    for (int i = 0; i < last; i += kLanes) {
        LoadWords(words, pixels + 4 * i);
        turn(i, words);
        std::memcpy(pixels + 4 * i, &words, sizeof words);
    }
    turn(last, lastWords);
    std::memcpy(pixels + 4 * last, &lastWords, sizeof lastWords);
}

// Whether a pixel's ramp came near a half, where its byte is in doubt.
[[gnu::always_inline]] inline bool InDoubt(std::int32_t value)
{
    return ((value + (kRampDoubt - kRampHalf)) & kRampFraction) < 2 * kRampDoubt;
}

[[gnu::always_inline]] inline bool PaintSquareRow(const TSquareRow& row, const TSquareSources& sources)
{
    // Copies first: the pixels' bytes could alias the row's fields for all the compiler knows.
    std::uint8_t* const pixels = row.pixels;
    const std::uint32_t* const bounds = row.bounds;
    // The half is added once, to the start: a value's byte is then its whole part, and it is in doubt
    // where its fraction lies near 0 (the half of the value without it, 2 halves being a whole).
    const std::int32_t step = row.ramp.step, start = row.ramp.start + step * row.first + kRampHalf;
    const int count = row.count;
    const TLanes steps = TLanes{0, 1, 2, 3, 4, 5, 6, 7} * step;
    const TWords plateauSpread = TWords{} + sources.plateau, floorSpread = TWords{} + sources.floor,
                 rampSpread = TWords{} + sources.ramp;
    TLanes doubtful{};
    TurnEights(pixels, count, [&](int i, TWords& words) {
        const TLanes value = start + step * i + steps;
        doubtful |= ((value + kRampDoubt) & kRampFraction) < 2 * kRampDoubt;
        const TWords ramp = reinterpret_cast<TWords>(value) >> kRampBits;
        TWords kept;
        LoadWords(kept, bounds + i);
        words = (words & 0xFF000000u) | (kept & 0xFFu) * plateauSpread | (kept >> 8) * floorSpread | ramp * rampSpread;
    });
    bool any = false;
    for (int lane = 0; lane < kLanes; ++lane)
        any |= doubtful[lane] != 0;
    return any;
}

bool PaintSquareRowPlain(const TSquareRow& row, const TSquareSources& sources) { return PaintSquareRow(row, sources); }

#ifdef CV_PICTURE_AVX2
[[gnu::target("avx2")]] bool PaintSquareRowAvx2(const TSquareRow& row, const TSquareSources& sources)
{
    return PaintSquareRow(row, sources);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A row of at least eight pixels from the ramps; whether a pixel's byte is in doubt.
bool PaintRampedRow(const TSquareRow& row, const TSquareSources& sources)
{
#ifdef CV_PICTURE_AVX2
    if (HasAvx2())
        return PaintSquareRowAvx2(row, sources);
#endif
    return PaintSquareRowPlain(row, sources);
}

// Kept colours over a run of pixels, their fourth bytes kept.
[[gnu::always_inline]] inline void PutColours(std::uint8_t* pixels, const std::uint32_t* colours, int count)
{
    if (count < kLanes) {
        for (int i = 0; i < count; ++i)
            PutColour(pixels + 4 * i, colours[i]);
        return;
    }
    TurnEights(pixels, count, [&](int i, TWords& words) {
        TWords kept;
        LoadWords(kept, colours + i);
        words = (words & 0xFF000000u) | kept;
    });
}

[[gnu::always_inline]] inline void PutRing(const TRingPixels& ring, const TPixelRows& rows, int offset)
{
    for (const TRingRun& run : ring.runs) {
        const int left = std::max(run.left + offset, 0), right = std::min(run.right + offset, rows.width);
        if (run.y >= rows.height || left >= right)
            continue;
        PutColours(rows.bits + static_cast<std::ptrdiff_t>(run.y) * rows.stride + left * 4,
                   &ring.colours[run.firstColour + (left - offset - run.left)], right - left);
    }
}

void PutRingPlain(const TRingPixels& ring, const TPixelRows& rows, int offset) { PutRing(ring, rows, offset); }

#ifdef CV_PICTURE_AVX2
[[gnu::target("avx2")]] void PutRingAvx2(const TRingPixels& ring, const TPixelRows& rows, int offset)
{
    PutRing(ring, rows, offset);
}
#endif

void PutRingPixels(const TRingPixels& ring, const TPixelRows& rows, int offset)
{
#ifdef CV_PICTURE_AVX2
    if (HasAvx2()) {
        PutRingAvx2(ring, rows, offset);
        return;
    }
#endif
    PutRingPlain(ring, rows, offset);
}

// A row's pixels straight from the model: those whose ramp came near a half, or, with `all`, every one.
void PaintRowAsTheModel(const TSquareRow& row, int squareRow, const THSLAtHue& atHue, bool all)
{
    const double lightness = squareRow / static_cast<double>(kSquareSpan);
    for (int i = 0; i < row.count; ++i) {
        const std::int32_t value = row.ramp.start + row.ramp.step * (row.first + i);
        if (!all && !InDoubt(value))
            continue;
        const TRGBBytes c = atHue((row.first + i) / static_cast<double>(kSquareSpan), lightness);
        PutColour(row.pixels + 4 * i, PackedColour(c.red, c.green, c.blue));
    }
}

// Which source fills each channel at a hue. A hue whose channels hold more than one slope is not made
// of ramps: its square is painted from the model pixel by pixel (no hue of 0..1 was found to need it).
bool SourcesAt(const THSLAtHue& atHue, TSquareSources& sources)
{
    const struct {
        const THSLAtHue::TChannel& channel;
        std::uint32_t bit;
    } channels[] = {{atHue.Red(), 1u << 16}, {atHue.Green(), 1u << 8}, {atHue.Blue(), 1}};
    int slopes = 0;
    for (const auto& [channel, bit] : channels)
        switch (channel.part) {
        case THSLAtHue::TChannel::High: sources.plateau += bit; break;
        case THSLAtHue::TChannel::Low: sources.floor += bit; break;
        case THSLAtHue::TChannel::Rising:
            ++slopes;
            sources.ramp = bit;
            sources.rise = 2 * (6 * channel.t) - 1;
            break;
        default:
            ++slopes;
            sources.ramp = bit;
            sources.rise = 2 * ((2.0 / 3.0 - channel.t) * 6) - 1;
            break;
        }
    return slopes <= 1;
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
    PutRingPixels(ring, rows, offset);
}

void PaintSaturationLightnessSquare(const TPixelRows& rows, int offset, double hue)
{
    const int left = std::max(offset + kSquareFirst, 0), right = std::min(offset + kSquareLast + 1, rows.width);
    const int bottom = std::min(kSquareLast + 1, rows.height);
    if (left >= right)
        return;
    const THSLAtHue atHue(hue);
    TSquareSources sources;
    const bool ramped = SourcesAt(atHue, sources);
    const TSquarePlanes& planes = SquarePlanes();
    const int first = left - offset - kSquareFirst;
    for (int y = kSquareFirst; y < bottom; ++y) {
        const int squareRow = y - kSquareFirst;
        const std::ptrdiff_t kept = squareRow * kSquareSide + first;
        const TSquareRow row{rows.bits + static_cast<std::ptrdiff_t>(y) * rows.stride + left * 4,
                             planes.bounds.data() + kept,
                             sources.ramp ? TRamp{planes.rampStart[squareRow],
                                                  NearestUnit(planes.rampStep[squareRow] * sources.rise)}
                                          : TRamp{},
                             first,
                             right - left};
        if (!ramped || row.count < kLanes)
            PaintRowAsTheModel(row, squareRow, atHue, true);
        else if (PaintRampedRow(row, sources))
            PaintRowAsTheModel(row, squareRow, atHue, false);
    }
}

namespace {

void FlipOutlines(const TPixelRows& rows, const TIndicatorOutline& outline, std::initializer_list<TPoint> centres)
{
    for (const TPoint centre : centres)
        for (const TPoint p : outline) {
            const int x = centre.X - kIndicatorRadius + p.X, y = centre.Y - kIndicatorRadius + p.Y;
            if (x < 0 || x >= rows.width || y < 0 || y >= rows.height)
                continue;
            std::uint8_t* pixel = rows.bits + static_cast<std::ptrdiff_t>(y) * rows.stride + x * 4;
            pixel[0] ^= 0xFF;
            pixel[1] ^= 0xFF;
            pixel[2] ^= 0xFF;
        }
}

}  // namespace

void FlipIndicators(const TPixelRows& rows, const TIndicatorOutline& outline, const THSLReals& colour, int offset)
{
    FlipOutlines(rows, outline, {SquareIndicator(colour, offset), HueIndicator(colour, offset)});
}

void TKeptColourPicture::PaintWhole(const TPixelRows& rows, const THSLReals& colour)
{
    PaintHueRing(rows, m_offset);
    PaintSaturationLightnessSquare(rows, m_offset, colour.hue);
    m_squareIndicator = SquareIndicator(colour, m_offset);
    m_hueIndicator = HueIndicator(colour, m_offset);
    FlipOutlines(rows, m_outline, {m_squareIndicator, m_hueIndicator});
    m_painted = true;
    m_hue = colour.hue;
}

bool TKeptColourPicture::Show(const TPixelRows& rows, const THSLReals& colour)
{
    const TPoint squareIndicator = SquareIndicator(colour, m_offset), hueIndicator = HueIndicator(colour, m_offset);
    if (m_painted && colour.hue == m_hue && squareIndicator == m_squareIndicator && hueIndicator == m_hueIndicator)
        return false;
    // Off first: the square painted again would cover part of an indicator and leave the rest turned.
    if (m_painted)
        FlipOutlines(rows, m_outline, {m_squareIndicator, m_hueIndicator});
    if (!m_painted || colour.hue != m_hue)
        PaintSaturationLightnessSquare(rows, m_offset, colour.hue);
    FlipOutlines(rows, m_outline, {squareIndicator, hueIndicator});
    m_painted = true;
    m_hue = colour.hue;
    m_squareIndicator = squareIndicator;
    m_hueIndicator = hueIndicator;
    return true;
}
