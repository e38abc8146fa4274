#include "skin/pixels/EffectPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace EffectPixels {
namespace {

using Extended = long double;

// Round half to even, then clamp to a byte. The value is rounded through double, which is exact
// unless the conversion lands on a half (then the extended value decides): a value above a half
// never converts below it, nor one below it above. The library's extended rounding call costs many
// times the arithmetic it rounds.
std::uint8_t ClampByte(Extended value)
{
    if (!(value >= -0.5L))
        return 0;
    if (value >= 255.5L)
        return 255;
    const double near = static_cast<double>(value) + 0.5;  // exact: near holds at most 2^-45 steps here
    int rounded = static_cast<int>(near);                    // floor, as near >= 0
    if (rounded == near) {  // the conversion gave a half: the extended value decides
        const Extended half = rounded - 0.5L;
        if (value < half || (value == half && rounded % 2 != 0))
            --rounded;
    }
    return static_cast<std::uint8_t>(std::clamp(rounded, 0, 255));
}

int RoundInt(Extended value) { return static_cast<int>(std::nearbyint(value)); }

Extended ClampProgress(long double k)
{
    if (std::isnan(k))
        return 0;
    return std::clamp<Extended>(k, 0, 1);
}

bool SameSize(const TBgrImage& a, const TBgrImage& b)
{
    return !a.Empty() && !b.Empty() && a.Width == b.Width && a.Height == b.Height;
}

void CopyPixel(std::uint8_t* target, const std::uint8_t* source) { std::memcpy(target, source, 3); }

// The weight of own in a blend, with its two factors also in double for the fast path.
struct TWeight {
    Extended Own;
    double OwnD, OtherD;
    explicit TWeight(Extended w) : Own(w), OwnD(static_cast<double>(w)), OtherD(static_cast<double>(1 - w)) {}
};

// w x own + (1 - w) x other on the three channels of one pixel. The blend in double lies within
// 1e-12 of the extended one, so it rounds the same unless it lies next to a half; only there is it
// computed again in extended precision.
void BlendPixel(std::uint8_t* own, const std::uint8_t* other, const TWeight& w)
{
    for (int c = 0; c < 3; ++c) {
        const double shifted = w.OwnD * own[c] + w.OtherD * other[c] + 0.5;
        const int floor = static_cast<int>(shifted);
        const double above = shifted - floor;
        own[c] = shifted >= 0 && above > 1e-9 && above < 1 - 1e-9 ? static_cast<std::uint8_t>(std::min(floor, 255))
                                                                  : ClampByte(w.Own * own[c] + (1 - w.Own) * other[c]);
    }
}

// The weights of a fade over count columns or rows: 0 at the first, growing by step, at most 1.
std::vector<TWeight> FadeWeights(int count, Extended step)
{
    std::vector<TWeight> weights;
    weights.reserve(static_cast<std::size_t>(std::max(count, 0)));
    Extended w = 0;
    for (int i = 0; i < count; ++i) {
        weights.emplace_back(w);
        w = std::min<Extended>(1, w + step);
    }
    return weights;
}

// Blends the columns from first to last (either way) of every row by the fade's weights.
void FadeColumns(const TBgrImage& own, const TBgrImage& other, int first, int last, Extended step)
{
    const int direction = last >= first ? 1 : -1;
    const std::vector<TWeight> weights = FadeWeights(std::abs(last - first) + 1, step);
    for (int y = 0; y < own.Height; ++y)
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const int x = first + direction * static_cast<int>(i);
            BlendPixel(own.Pixel(x, y), other.Pixel(x, y), weights[i]);
        }
}

// Applies a per-channel function to every pixel, through a table of its 256 results.
template <typename F>
void ForEachChannel(const TBgrImage& image, F f)
{
    if (image.Empty())
        return;
    std::uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = f(static_cast<std::uint8_t>(v));
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int i = 0; i < 3 * image.Width; ++i)
            row[i] = table[row[i]];
    }
}

// A progress clamped to 0..1 scaled to a column or row count.
int Scaled(int size, long double k) { return RoundInt(size * ClampProgress(k)); }

}  // namespace

int RandInt(std::uint32_t& seed, int range)
{
    seed = seed * 134775813u + 1u;
    if (range < 1)
        return 0;
    return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(range)) >> 32);
}

void Morph(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (!SameSize(own, other))
        return;
    const Extended kk = ClampProgress(k);
    // Every result of the extended-precision blend, computed once per call: a look-up per channel
    // is exact and cheaper than the 80-bit arithmetic for pictures of more than a few hundred pixels.
    std::vector<std::uint8_t> table(256 * 256);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            table[a * 256 + b] = ClampByte((1 - kk) * a + kk * b);
    for (int y = 0; y < own.Height; ++y) {
        std::uint8_t* o = own.Row(y);
        const std::uint8_t* t = other.Row(y);
        for (int i = 0; i < 3 * own.Width; ++i)
            o[i] = table[o[i] * 256 + t[i]];
    }
}

void MorphRect(const TBgrImage& own, const TBgrImage& other, const TRect& rect, long double k, int srcX, int srcY)
{
    if (own.Empty() || other.Empty())
        return;
    const Extended kk = ClampProgress(k);
    const TRect area = IntersectRects(rect, {0, 0, own.Width, own.Height});
    for (int y = area.Top; y < area.Bottom; ++y) {
        const long long sy = static_cast<long long>(srcY) + y - rect.Top;
        if (sy < 0 || sy >= other.Height)
            continue;
        for (int x = area.Left; x < area.Right; ++x) {
            const long long sx = static_cast<long long>(srcX) + x - rect.Left;
            if (sx < 0 || sx >= other.Width)
                continue;
            std::uint8_t* o = own.Pixel(x, y);
            const std::uint8_t* t = other.Pixel(static_cast<int>(sx), static_cast<int>(sy));
            for (int c = 0; c < 3; ++c)
                o[c] = ClampByte((1 - kk) * o[c] + kk * t[c]);
        }
    }
}

void MorphGrad(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (own.Width < own.Height)
        MorphVGrad(own, other, k);
    else
        MorphHGrad(own, other, k);
}

void MorphHGrad(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (!SameSize(own, other))
        return;
    const int width = own.Width;
    const int a = Scaled(width, k);
    const int b = (width - a) / 2;
    const Extended step = b == 0 ? 1 : Extended(1) / b;
    const int g = std::max(0, width / 2 - a / 2);
    const int c = std::min(width - 1, width / 2 + a / 2);
    for (int y = 0; y < own.Height; ++y)
        for (int x = g; x <= c; ++x)
            CopyPixel(own.Pixel(x, y), other.Pixel(x, y));
    FadeColumns(own, other, g, 0, step);
    FadeColumns(own, other, c, width - 1, step);
}


void MorphVGrad(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (!SameSize(own, other))
        return;
    const int height = own.Height;
    const int a = Scaled(height, k);
    const int b = (height - 1 - a) / 2;
    // Unlike the horizontal kind, a band without fade turns everything outside it into other.
    const Extended step = b == 0 ? 0 : Extended(1) / b;
    const int g = std::max(0, height / 2 - a / 2);
    const int c = std::min(height - 1, height / 2 + a / 2);
    for (int y = g; y <= c; ++y)
        std::memcpy(own.Row(y), other.Row(y), 3 * static_cast<std::size_t>(own.Width));
    // Rows g up to the top and c down to the bottom, each with one weight.
    auto fadeRows = [&](int first, int last) {
        const int direction = last >= first ? 1 : -1;
        const std::vector<TWeight> weights = FadeWeights(std::abs(last - first) + 1, step);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const int y = first + direction * static_cast<int>(i);
            for (int x = 0; x < own.Width; ++x)
                BlendPixel(own.Pixel(x, y), other.Pixel(x, y), weights[i]);
        }
    };
    fadeRows(g, 0);
    fadeRows(c, height - 1);
}

void MorphLeftGrad(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (!SameSize(own, other))
        return;
    const int a = std::min(std::max(Scaled(own.Width, k), 1), own.Width - 1);
    const Extended step = a == 0 ? 1 : Extended(1) / a;
    FadeColumns(own, other, 0, a, step);
}

void MorphRightGrad(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (!SameSize(own, other))
        return;
    const int width = own.Width;
    const int b = std::min(std::max(width - Scaled(width, k), 0), width - 1);
    const Extended step = width - b <= 0 ? 1 : Extended(1) / (width - b);
    FadeColumns(own, other, width - 1, b, step);
}

namespace {

// The slides show a columns of other (at least 1, at most Width - 1): from its right side at own's
// left edge (toLeft), or from its left side at own's right edge.
void Slide(const TBgrImage& own, const TBgrImage& other, long double k, bool toLeft)
{
    if (!SameSize(own, other))
        return;
    const int width = own.Width;
    const int a = std::min(std::max(Scaled(width, k), 1), width - 1);
    for (int y = 0; y < own.Height; ++y)
        for (int j = 0; j < a; ++j) {
            if (toLeft)
                CopyPixel(own.Pixel(j, y), other.Pixel(std::min(width - a + j, width - 1), y));
            else
                CopyPixel(own.Pixel(width - a + j, y), other.Pixel(j, y));
        }
}

}  // namespace

void MorphLeftSlide(const TBgrImage& own, const TBgrImage& other, long double k) { Slide(own, other, k, true); }

void MorphRightSlide(const TBgrImage& own, const TBgrImage& other, long double k) { Slide(own, other, k, false); }

void MorphPush(const TBgrImage& own, const TBgrImage& other, long double k)
{
    if (!SameSize(own, other))
        return;
    const int width = own.Width;
    const int a = std::min(std::max(Scaled(width, k), 0), width - 1);
    for (int y = 0; y < own.Height; ++y) {
        // Right to left, so every column is read before it is overwritten.
        for (int j = width - 1; j >= a; --j)
            CopyPixel(own.Pixel(j, y), own.Pixel(std::max(0, j - a - 1), y));
        for (int j = 0; j <= a; ++j)
            CopyPixel(own.Pixel(j, y), other.Pixel(std::min(width - a - 1 + j, width - 1), y));
    }
}

void MorphByKind(TMorphKind kind, const TBgrImage& own, const TBgrImage& other, long double k)
{
    switch (kind) {
    case mkDefault: Morph(own, other, k); break;
    case mkGradient: MorphGrad(own, other, k); break;
    case mkLeftGradient: MorphLeftGrad(own, other, k); break;
    case mkRightGradient: MorphRightGrad(own, other, k); break;
    case mkLeftSlide: MorphLeftSlide(own, other, k); break;
    case mkRightSlide: MorphRightSlide(own, other, k); break;
    case mkPush: MorphPush(own, other, k); break;
    }
}

void Brightness(const TBgrImage& image, long double k)
{
    const Extended kk = ClampProgress(k);
    ForEachChannel(image, [kk](std::uint8_t v) { return ClampByte((1 - kk) * v + 255 * kk); });
}

void Darkness(const TBgrImage& image, long double k)
{
    const Extended kk = ClampProgress(k);
    ForEachChannel(image, [kk](std::uint8_t v) { return ClampByte((1 - kk) * v); });
}

void GrayScale(const TBgrImage& image)
{
    if (image.Empty())
        return;
    // The weighted sum in double is within 1e-12 of the extended one, so it rounds the same unless
    // it lies next to a half; only there is the sum taken again from the extended products, in
    // the formula's order.
    Extended red[256], green[256], blue[256];
    double redD[256], greenD[256], blueD[256];
    for (int v = 0; v < 256; ++v) {
        red[v] = 0.3L * v;
        green[v] = 0.59L * v;
        blue[v] = 0.11L * v;
        redD[v] = static_cast<double>(red[v]);
        greenD[v] = static_cast<double>(green[v]);
        blueD[v] = static_cast<double>(blue[v]);
    }
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* p = image.Row(y);
        for (int x = 0; x < image.Width; ++x, p += 3) {
            const double shifted = redD[p[2]] + greenD[p[1]] + blueD[p[0]] + 0.5;
            const int floor = static_cast<int>(shifted);
            const double above = shifted - floor;
            const std::uint8_t g = above > 1e-9 && above < 1 - 1e-9
                                       ? static_cast<std::uint8_t>(std::min(floor, 255))
                                       : ClampByte(red[p[2]] + green[p[1]] + blue[p[0]]);
            p[0] = p[1] = p[2] = g;
        }
    }
}

void Noise(const TBgrImage& image, int amount, std::uint32_t& seed)
{
    if (image.Empty())
        return;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const int r = RandInt(seed, amount) - amount / 2;
            std::uint8_t* p = image.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + r, 0, 255));
        }
}

void SplitBlur(const TBgrImage& image, int amount)
{
    if (image.Empty() || amount <= 0)
        return;
    // In place: samples above and to the left already hold new values. Past the bottom and right
    // edges the pixel's own row and column are sampled, as at the top and left edges.
    for (int y = 0; y < image.Height; ++y) {
        const int top = y - amount < 0 ? y : y - amount;
        const int bottom = y >= image.Height - amount ? y : y + amount;
        for (int x = 0; x < image.Width; ++x) {
            const int left = x - amount < 0 ? x : x - amount;
            const int right = x >= image.Width - amount ? x : x + amount;
            const std::uint8_t* lt = image.Pixel(left, top);
            const std::uint8_t* lb = image.Pixel(left, bottom);
            const std::uint8_t* rt = image.Pixel(right, top);
            const std::uint8_t* rb = image.Pixel(right, bottom);
            std::uint8_t* p = image.Pixel(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>((lt[c] + lb[c] + rt[c] + rb[c]) >> 2);
        }
    }
}

void Invert(const TBgrImage& image)
{
    ForEachChannel(image, [](std::uint8_t v) { return static_cast<std::uint8_t>(v ^ 255); });
}

void RotateLeft(const TBgrImage& source, const TBgrImage& target)
{
    if (source.Empty() || target.Empty() || target.Width != source.Height || target.Height != source.Width)
        return;
    for (int y = 0; y < source.Height; ++y)
        for (int x = 0; x < source.Width; ++x)
            CopyPixel(target.Pixel(y, source.Width - 1 - x), source.Pixel(x, y));
}

void RotateRight(const TBgrImage& source, const TBgrImage& target)
{
    if (source.Empty() || target.Empty() || target.Width != source.Height || target.Height != source.Width)
        return;
    for (int y = 0; y < source.Height; ++y)
        for (int x = 0; x < source.Width; ++x)
            CopyPixel(target.Pixel(source.Height - 1 - y, x), source.Pixel(x, y));
}

void FlipVert(const TBgrImage& source, const TBgrImage& target)
{
    if (!SameSize(source, target))
        return;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(source.Width);
    std::vector<std::uint8_t> swap(rowBytes);
    // Row pairs are exchanged, so the flip also works in place.
    for (int y = 0; y < (source.Height + 1) / 2; ++y) {
        const int mirror = source.Height - 1 - y;
        std::memcpy(swap.data(), source.Row(y), rowBytes);
        std::memmove(target.Row(y), source.Row(mirror), rowBytes);
        std::memcpy(target.Row(mirror), swap.data(), rowBytes);
    }
}

}  // namespace EffectPixels
