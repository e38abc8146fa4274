// The colour picture against one StretchDIBits of a picture of the same size, best of ROUNDS each.
#include "skin/colour/ColourPicture.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace colour_picture;

namespace {

double BestMicroseconds(int rounds, const std::function<void()>& work)
{
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::vector<std::uint8_t> bits(kSize * kSize * 4, 0x80);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    // The destination: a screen-compatible bitmap in a memory context, as a window's picture is shown.
    HDC screen = ::GetDC(nullptr);
    HDC target = ::CreateCompatibleDC(screen);
    HBITMAP surface = ::CreateCompatibleBitmap(screen, kSize, kSize);
    HGDIOBJ old = ::SelectObject(target, surface);
    const auto show = [&] {
        ::StretchDIBits(target, 0, 0, kSize, kSize, 0, 0, kSize, kSize, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        ::GdiFlush();
    };
    const TPixelRows rows{bits.data(), kSize, kSize, kSize * 4};

    const double reference = BestMicroseconds(rounds, show);
    const double whole = BestMicroseconds(rounds, [&] {
        PaintHueRing(rows, 0);
        PaintSaturationLightnessSquare(rows, 0, 0.3);
        show();
    });
    const double square = BestMicroseconds(rounds, [&] {
        PaintSaturationLightnessSquare(rows, 0, 0.6);
        show();
    });

    ::SelectObject(target, old);
    ::DeleteObject(surface);
    ::DeleteDC(target);
    ::ReleaseDC(nullptr, screen);

    std::printf("%-34s %10s %8s\n", "195 x 195, best of rounds", "us", "ratio");
    std::printf("%-34s %10.1f %8s\n", "StretchDIBits (reference)", reference, "1.00");
    std::printf("%-34s %10.1f %8.2f\n", "ring and square, shown", whole, whole / reference);
    std::printf("%-34s %10.1f %8.2f\n", "square alone, shown", square, square / reference);
    return 0;
}
