// Best times of the skin engine's pixel work against plain references in the same process:
//   skinpixels_bench [ROUNDS]
// Effects and morphs on a 1280 x 800 picture against one loop of the same arithmetic in double
// precision; the blur at radius 3 against a separable box blur of radius 3 on the same picture; the
// region of a 1920 x 1080 mask (rounded corners and a pattern of holes) against one pass that
// collects the mask's runs into RGNDATA and one ExtCreateRegion.
#include "skin/pixels/BlurPixels.h"
#include "skin/pixels/EffectPixels.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

int g_rounds = 7;

// The best of g_rounds runs of work after prepare (which is not timed), in milliseconds.
double Best(const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < g_rounds; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const char* name, double ours, double reference)
{
    std::printf("%-22s %9.2f %9.2f %7.2f\n", name, ours, reference, ours / reference);
}

TBgrBuffer Photo(int width, int height, unsigned seed)
{
    TBgrBuffer buffer(width, height);
    std::mt19937 random(seed);
    const TBgrImage v = buffer.View();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = v.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x + (random() & 15));
            p[1] = static_cast<std::uint8_t>(y + (random() & 15));
            p[2] = static_cast<std::uint8_t>((x ^ y) + (random() & 15));
        }
    return buffer;
}

void CopyInto(TBgrBuffer& target, TBgrBuffer& source)
{
    std::memcpy(target.View().Bits, source.View().Bits, static_cast<std::size_t>(source.View().Stride) * source.Height());
}

// The plain reference of an effect: every channel through one double-precision expression.
template <typename F>
void PlainChannels(const TBgrImage& image, F f)
{
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int i = 0; i < 3 * image.Width; ++i)
            row[i] = static_cast<std::uint8_t>(std::clamp(std::lrint(f(row[i], i, y)), 0L, 255L));
    }
}

void PlainMorph(const TBgrImage& own, const TBgrImage& other, double k)
{
    for (int y = 0; y < own.Height; ++y) {
        std::uint8_t* o = own.Row(y);
        const std::uint8_t* t = other.Row(y);
        for (int i = 0; i < 3 * own.Width; ++i)
            o[i] = static_cast<std::uint8_t>(std::clamp(std::lrint((1 - k) * o[i] + k * t[i]), 0L, 255L));
    }
}

// A box blur of radius r, rows then columns, by running sums with the edges repeated.
void BoxBlur(const TArgbImage& image, int r)
{
    const int width = image.Width, height = image.Height, div = 2 * r + 1;
    std::vector<int> planes(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = image.Row(y);
        int* out = &planes[static_cast<std::size_t>(y) * width * 3];
        for (int c = 0; c < 3; ++c) {
            const int shift = 8 * c;
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += (row[std::clamp(k, 0, width - 1)] >> shift) & 0xFF;
            for (int x = 0; x < width; ++x) {
                out[3 * x + c] = sum / div;
                sum += ((row[std::min(x + r + 1, width - 1)] >> shift) & 0xFF) - ((row[std::max(x - r, 0)] >> shift) & 0xFF);
            }
        }
    }
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) {
            auto at = [&](int y) { return planes[(static_cast<std::size_t>(y) * width + x) * 3 + c]; };
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += at(std::clamp(k, 0, height - 1));
            for (int y = 0; y < height; ++y) {
                std::uint32_t& p = image.Row(y)[x];
                p = (p & ~(0xFFu << (8 * c))) | static_cast<std::uint32_t>(sum / div) << (8 * c) | 0xFF000000u;
                sum += at(std::min(y + r + 1, height - 1)) - at(std::max(y - r, 0));
            }
        }
}

// The reference region: one pass over the mask's rows that writes each black run straight into
// an RGNDATA buffer, then one ExtCreateRegion.
HRGN PlainMaskRegion(TBitmap& mask)
{
    const int width = mask.Width(), height = mask.Height();
    std::vector<std::uint8_t> block(sizeof(RGNDATAHEADER));
    std::size_t count = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(mask.ScanLine(y));
        for (int x = 0; x < width;) {
            if (row[3 * x] | row[3 * x + 1] | row[3 * x + 2]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && !(row[3 * x] | row[3 * x + 1] | row[3 * x + 2]))
                ++x;
            const RECT run{start, y, x, y + 1};
            block.resize(block.size() + sizeof(RECT));
            std::memcpy(block.data() + block.size() - sizeof(RECT), &run, sizeof(RECT));
            ++count;
        }
    }
    auto* header = reinterpret_cast<RGNDATAHEADER*>(block.data());
    *header = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(count), 0, {0, 0, width, height}};
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()), reinterpret_cast<const RGNDATA*>(block.data()));
}

// A window mask: black with rounded corners of radius 12 and a grid of small white holes.
std::unique_ptr<TBitmap> WindowMask(int width, int height)
{
    auto mask = std::make_unique<TBitmap>();
    mask->SetPixelFormat(pf24bit);
    mask->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(mask->ScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int dx = std::max({0, 12 - x, x - (width - 13)}), dy = std::max({0, 12 - y, y - (height - 13)});
            const bool corner = dx * dx + dy * dy > 144;
            const bool hole = x % 64 == 5 && y % 16 == 3;
            std::memset(row + 3 * x, corner || hole ? 0xFF : 0, 3);
        }
    }
    return mask;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_rounds = std::max(1, std::atoi(argv[1]));
    constexpr int kWidth = 1280, kHeight = 800;
    TBgrBuffer original = Photo(kWidth, kHeight, 1), other = Photo(kWidth, kHeight, 2), work(kWidth, kHeight);
    const TBgrImage w = work.View(), o = other.View();
    auto reset = [&] { CopyInto(work, original); };

    std::printf("%-22s %9s %9s %7s\n", "work (ms, best)", "ours", "reference", "ratio");
    const double plainMorph = Best(reset, [&] { PlainMorph(w, o, 0.37); });
    struct Morph { const char* name; EffectPixels::TMorphKind kind; } morphs[] = {
        {"morph", EffectPixels::mkDefault}, {"morph gradient", EffectPixels::mkGradient},
        {"morph left gradient", EffectPixels::mkLeftGradient}, {"morph right gradient", EffectPixels::mkRightGradient},
        {"morph left slide", EffectPixels::mkLeftSlide}, {"morph right slide", EffectPixels::mkRightSlide},
        {"morph push", EffectPixels::mkPush},
    };
    for (const Morph& m : morphs)
        Report(m.name, Best(reset, [&] { EffectPixels::MorphByKind(m.kind, w, o, 0.37L); }), plainMorph);

    Report("brightness", Best(reset, [&] { EffectPixels::Brightness(w, 0.5L); }),
           Best(reset, [&] { PlainChannels(w, [](int v, int, int) { return 0.5 * v + 127.5; }); }));
    Report("darkness", Best(reset, [&] { EffectPixels::Darkness(w, 0.3L); }),
           Best(reset, [&] { PlainChannels(w, [](int v, int, int) { return 0.7 * v; }); }));
    Report("invert", Best(reset, [&] { EffectPixels::Invert(w); }),
           Best(reset, [&] { PlainChannels(w, [](int v, int, int) { return double(v ^ 255); }); }));
    const double plainGray = Best(reset, [&] {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* p = w.Pixel(x, y);
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lrint(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]));
            }
    });
    Report("gray scale", Best(reset, [&] { EffectPixels::GrayScale(w); }), plainGray);
    std::uint32_t seed = 0;
    std::uint32_t plainSeed = 0;
    Report("noise", Best(reset, [&] { EffectPixels::Noise(w, 50, seed); }), Best(reset, [&] {
               for (int y = 0; y < kHeight; ++y)
                   for (int x = 0; x < kWidth; ++x) {
                       plainSeed = plainSeed * 134775813u + 1u;
                       const int r = static_cast<int>((std::uint64_t{plainSeed} * 50) >> 32) - 25;
                       std::uint8_t* p = w.Pixel(x, y);
                       for (int c = 0; c < 3; ++c)
                           p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + r, 0, 255));
                   }
           }));
    Report("split blur", Best(reset, [&] { EffectPixels::SplitBlur(w, 1); }), Best(reset, [&] {
               for (int y = 0; y < kHeight; ++y)
                   for (int x = 0; x < kWidth; ++x) {
                       const int t = std::max(y - 1, 0), b = std::min(y + 1, kHeight - 1);
                       const int l = std::max(x - 1, 0), r = std::min(x + 1, kWidth - 1);
                       std::uint8_t* p = w.Pixel(x, y);
                       for (int c = 0; c < 3; ++c)
                           p[c] = static_cast<std::uint8_t>(
                               (w.Pixel(l, t)[c] + w.Pixel(l, b)[c] + w.Pixel(r, t)[c] + w.Pixel(r, b)[c]) >> 2);
                   }
           }));
    TBgrBuffer turned(kHeight, kWidth);
    Report("rotate left", Best([] {}, [&] { EffectPixels::RotateLeft(w, turned.View()); }), Best([] {}, [&] {
               for (int y = 0; y < kHeight; ++y)
                   for (int x = 0; x < kWidth; ++x)
                       std::memcpy(turned.View().Pixel(y, kWidth - 1 - x), w.Pixel(x, y), 3);
           }));

    TArgbBuffer argb(kWidth, kHeight), argbWork(kWidth, kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i)
        argb.View().Bits[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    auto resetArgb = [&] { std::memcpy(argbWork.View().Bits, argb.View().Bits, std::size_t{kWidth} * kHeight * 4); };
    Report("blur radius 3", Best(resetArgb, [&] { BlurPixels::BlurBitmap(argbWork.View(), 3); }),
           Best(resetArgb, [&] { BoxBlur(argbWork.View(), 3); }));

    auto mask = WindowMask(1920, 1080);
    const double ourRegion = Best([] {}, [&] {
        HRGN region = nullptr;
        CreateRegionFromMask(region, mask.get());
        ::DeleteObject(region);
    });
    const double plainRegion = Best([] {}, [&] { ::DeleteObject(PlainMaskRegion(*mask)); });
    Report("region 1920 x 1080", ourRegion, plainRegion);
    return 0;
}
