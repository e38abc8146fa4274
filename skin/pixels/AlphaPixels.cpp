#include "skin/pixels/AlphaPixels.h"

#include "skin/pixels/VersionTests.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace AlphaPixels {
namespace {

TBlendFormula& ChosenFormula()
{
    static TBlendFormula formula = ProcessorHasMMX() ? TBlendFormula::Mmx : TBlendFormula::Plain;
    return formula;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

std::uint32_t BlendMmx(std::uint32_t s, std::uint32_t t, std::uint32_t a)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= ((a * Channel(s, shift) + (256 - a) * Channel(t, shift)) >> 8) << shift;
    return result;
}

std::uint32_t BlendPlain(std::uint32_t s, std::uint32_t t, std::uint32_t a)
{
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((a * Channel(s, shift) + (255 - a) * Channel(t, shift)) >> 8) << shift;
    return result;
}

}  // namespace

TBlendFormula ProcessBlendFormula() { return ChosenFormula(); }
void SetProcessBlendFormula(TBlendFormula formula) { ChosenFormula() = formula; }

void CopyPixels(const std::uint32_t* source, std::uint32_t* target, int count)
{
    if (count > 0)
        std::memmove(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

void SetAlphaPixels(std::uint32_t* pixels, int count, std::uint8_t alpha)
{
    const std::uint32_t high = static_cast<std::uint32_t>(alpha) << 24;
    for (int i = 0; i < count; ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | high;
}

void BlendPixels(const std::uint32_t* source, std::uint32_t* target, int count, TBlendFormula formula)
{
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = source[i];
        const std::uint32_t a = s >> 24;
        if (a == 0)
            continue;
        if (a == 255)
            target[i] = s;
        else
            target[i] = formula == TBlendFormula::Mmx ? BlendMmx(s, target[i], a) : BlendPlain(s, target[i], a);
    }
}

void BlendPixels(const std::uint32_t* source, std::uint32_t* target, int count)
{
    BlendPixels(source, target, count, ChosenFormula());
}

void StretchPixels(const TArgbImage& source, const TArgbImage& target, const TRect& destRect, const TRect& sourceRect,
                   bool blend)
{
    if (source.Empty() || target.Empty() || IsNullRect(sourceRect))
        return;
    if (sourceRect.Left < 0 || sourceRect.Top < 0 || sourceRect.Right > source.Width || sourceRect.Bottom > source.Height)
        return;
    // Sizes in 64 bits: a destination from hostile coordinates may span more than 2^31.
    const long long dw = static_cast<long long>(destRect.Right) - destRect.Left;
    const long long dh = static_cast<long long>(destRect.Bottom) - destRect.Top;
    if (dw <= 0 || dh <= 0)
        return;
    const TRect clip = IntersectRects(destRect, {0, 0, target.Width, target.Height});
    if (IsNullRect(clip))
        return;
    const int sw = RectWidth(sourceRect), sh = RectHeight(sourceRect);
    const int cw = RectWidth(clip), ch = RectHeight(clip);
    auto putRow = [&](const std::uint32_t* from, std::uint32_t* to) {
        if (blend)
            BlendPixels(from, to, cw);
        else
            CopyPixels(from, to, cw);
    };

    if (sw == dw && sh == dh) {
        for (int y = clip.Top; y < clip.Bottom; ++y) {
            const std::uint32_t* from = source.Row(sourceRect.Top + y - destRect.Top) + sourceRect.Left + clip.Left - destRect.Left;
            putRow(from, target.Row(y) + clip.Left);
        }
        return;
    }

    std::vector<int> columns(static_cast<std::size_t>(cw));
    for (int i = 0; i < cw; ++i) {
        if (dw < 2)
            columns[i] = (sourceRect.Left + sourceRect.Right - 1) / 2;
        else
            columns[i] = static_cast<int>(static_cast<long double>(static_cast<long long>(clip.Left) + i - destRect.Left) *
                                              (sw - 1) / (dw - 1) + sourceRect.Left);
    }
    auto sourceRowOf = [&](int j) {
        if (dh < 2)
            return (sourceRect.Top + sourceRect.Bottom - 1) / 2;
        return static_cast<int>(static_cast<long double>(static_cast<long long>(clip.Top) + j - destRect.Top) * (sh - 1) /
                                    (dh - 1) + sourceRect.Top);
    };

    std::vector<std::uint32_t> gathered(static_cast<std::size_t>(cw));
    int previousRow = -1;
    for (int j = 0; j < ch; ++j) {
        const int sourceRow = sourceRowOf(j);
        std::uint32_t* to = target.Row(clip.Top + j) + clip.Left;
        if (!blend && sourceRow == previousRow) {
            CopyPixels(to - target.Width, to, cw);  // the row above came from the same source row
            continue;
        }
        if (sourceRow != previousRow) {
            const std::uint32_t* from = source.Row(sourceRow);
            for (int i = 0; i < cw; ++i)
                gathered[i] = from[columns[i]];
        }
        previousRow = sourceRow;
        putRow(gathered.data(), to);
    }
}

void SetAlpha(const TArgbImage& image, std::uint8_t alpha)
{
    if (image.Empty())
        return;
    SetAlphaPixels(image.Bits, image.Width * image.Height, alpha);
}

void SetPixel(const TArgbImage& image, int x, int y, std::uint32_t value)
{
    if (!image.Empty() && image.Contains(x, y))
        image.Row(y)[x] = value;
}

bool HasPartialAlpha(const TArgbImage& image)
{
    if (image.Empty())
        return false;
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = image.Bits[i] >> 24;
        if (a != 0 && a != 255)
            return true;
    }
    return false;
}

void AlphaFromMask(const TArgbImage& image, const TArgbImage& mask)
{
    if (image.Empty() || mask.Empty())
        return;
    const int width = std::min(image.Width, mask.Width), height = std::min(image.Height, mask.Height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = image.Row(y);
        const std::uint32_t* m = mask.Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = (Channel(m[x], 0) + Channel(m[x], 8) + Channel(m[x], 16)) / 3;
            row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
        }
    }
}

void PremultiplyPixels(const std::uint32_t* source, std::uint32_t* target, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = source[i];
        const std::uint32_t alpha = pixel >> 24;
        auto channel = [&](int shift) { return ((((pixel >> shift) & 0xFFu) * alpha + 127) / 255) << shift; };
        target[i] = (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
}

void LayGlowOver(const std::uint32_t* glow, const std::uint32_t* beneath, std::uint32_t* target, int count,
                 std::uint8_t opacity)
{
    constexpr std::uint32_t whole = 255u * 255u;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t over = glow[i];
        const std::uint32_t under = beneath[i];
        if ((over >> 24) == 0) {
            target[i] = 0;
            continue;
        }
        const std::uint32_t weight = (over >> 24) * opacity;  // of whole
        auto channel = [&](int shift) {
            const std::uint32_t mixed = ((over >> shift) & 0xFFu) * weight + ((under >> shift) & 0xFFu) * (whole - weight);
            return ((mixed + whole / 2) / whole) << shift;
        };
        target[i] = 0xFF000000u | channel(16) | channel(8) | channel(0);
    }
}

}  // namespace AlphaPixels
