#include "skin/pixels/BlurPixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace BlurPixels {
namespace {

struct TSums {
    int r = 0, g = 0, b = 0;
    void Add(const TSums& o) { r += o.r; g += o.g; b += o.b; }
    void Sub(const TSums& o) { r -= o.r; g -= o.g; b -= o.b; }
    void AddWeighted(const TSums& o, int w) { r += o.r * w; g += o.g * w; b += o.b * w; }
};

// Averages sum / divsum: through a table while it is small (one look-up instead of a division per
// channel), by division beyond.
class TAverager {
public:
    explicit TAverager(int divsum) : m_divsum(divsum)
    {
        if (divsum <= kTableLimit) {
            m_table.resize(256 * static_cast<std::size_t>(divsum));
            for (std::size_t i = 0; i < m_table.size(); ++i)
                m_table[i] = static_cast<std::uint8_t>(i / divsum);
        }
    }
    int operator()(int sum) const { return m_table.empty() ? sum / m_divsum : m_table[sum]; }

private:
    static constexpr int kTableLimit = 65 * 65;
    int m_divsum;
    std::vector<std::uint8_t> m_table;
};

// One pass of the stack blur over `count` samples reached through get(i) (i clamped by the caller's
// range 0..count - 1), writing averaged sums through put(i, sums).
template <typename Get, typename Put>
void StackPass(int count, int radius, std::vector<TSums>& ring, const TAverager& average, Get get, Put put)
{
    const int div = 2 * radius + 1;
    TSums sum, inSum, outSum;
    for (int k = -radius; k <= radius; ++k) {
        const TSums p = get(std::clamp(k, 0, count - 1));
        ring[k + radius] = p;
        sum.AddWeighted(p, radius + 1 - std::abs(k));
        if (k > 0)
            inSum.Add(p);
        else
            outSum.Add(p);
    }
    int pointer = radius;
    for (int x = 0; x < count; ++x) {
        put(x, TSums{average(sum.r), average(sum.g), average(sum.b)});
        sum.Sub(outSum);
        TSums& leaving = ring[(pointer + radius + 1) % div];
        outSum.Sub(leaving);
        leaving = get(std::min(x + radius + 1, count - 1));
        inSum.Add(leaving);
        sum.Add(inSum);
        pointer = (pointer + 1) % div;
        const TSums& middle = ring[pointer];
        outSum.Add(middle);
        inSum.Sub(middle);
    }
}

}  // namespace

void BlurBitmap(const TArgbImage& image, int radius)
{
    if (radius <= 0 || image.Empty())
        return;
    radius = std::min(radius, kMaxBlurRadius);
    const int width = image.Width, height = image.Height;
    const TAverager average((radius + 1) * (radius + 1));
    std::vector<TSums> ring(2 * static_cast<std::size_t>(radius) + 1);
    std::vector<TSums> planes(static_cast<std::size_t>(width) * height);

    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = image.Row(y);
        TSums* out = planes.data() + static_cast<std::size_t>(y) * width;
        StackPass(
            width, radius, ring, average,
            [row](int x) {
                const std::uint32_t p = row[x];
                return TSums{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
            },
            [out](int x, const TSums& s) { out[x] = s; });
    }
    for (int x = 0; x < width; ++x) {
        StackPass(
            height, radius, ring, average, [&](int y) { return planes[static_cast<std::size_t>(y) * width + x]; },
            [&](int y, const TSums& s) {
                image.Row(y)[x] = 0xFF000000u | (static_cast<std::uint32_t>(s.r) << 16) |
                                  (static_cast<std::uint32_t>(s.g) << 8) | static_cast<std::uint32_t>(s.b);
            });
    }
}

void GlowFromRed(const TArgbImage& image, std::uint32_t color)
{
    if (image.Empty())
        return;
    const std::uint32_t rgb = ColorToARGB(color) & 0x00FFFFFFu;
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    for (std::size_t i = 0; i < count; ++i)
        image.Bits[i] = (image.Bits[i] & 0x00FF0000u) << 8 | rgb;
}

void ReflectionFromRed(const TArgbImage& image, int textHeight, std::uint32_t color)
{
    if (image.Empty())
        return;
    const std::uint32_t rgb = ColorToARGB(color) & 0x00FFFFFFu;
    for (int y = 0; y < image.Height; ++y) {
        std::uint32_t* row = image.Row(y);
        if (textHeight <= 0 || y > textHeight) {
            std::fill(row, row + image.Width, 0u);
            continue;
        }
        // The factor is held in single precision, as the reflection was tuned with.
        float factor = static_cast<float>(0.7L - static_cast<long double>(textHeight - y) / textHeight);
        if (factor < 0)
            factor = 0;
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t red = (row[x] >> 16) & 0xFF;
            const auto alpha = static_cast<std::uint32_t>(static_cast<long double>(red) * factor);
            row[x] = alpha << 24 | rgb;
        }
    }
    FlipRows(image);
}

void FlipRows(const TArgbImage& image)
{
    if (image.Empty())
        return;
    for (int y = 0; y < image.Height / 2; ++y)
        std::swap_ranges(image.Row(y), image.Row(y) + image.Width, image.Row(image.Height - 1 - y));
}

}  // namespace BlurPixels
