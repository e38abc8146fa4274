// The colour dialog's picture against one StretchDIBits of a picture of the same size, interleaved in
// one process (bench/common/BenchStats.h). The kept picture is a 32-bit DIB section shown with
// StretchBlt, as the dialog's image shows its bitmap; its two indicators are turned over in its own
// pixels, in the outline the platform's circle gives, as the dialog keeps them.
//   colour_bench [ROUNDS]
#include "common/BenchStats.h"
#include "skin/colour/ColourPicture.h"
#include "skin/colour/PicturePixels.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace colour_picture;

namespace {

// A top-down 32-bit picture of the dialog's size.
BITMAPINFO PictureInfo()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The dialog's kept picture: a DIB section in a memory context.
class TDialogPicture {
public:
    TDialogPicture()
    {
        const BITMAPINFO info = PictureInfo();
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc = ::CreateCompatibleDC(nullptr);
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
        m_rows = {static_cast<std::uint8_t*>(bits), kSize, kSize, kSize * 4};
        std::fill_n(m_rows.bits, kSize * kSize * 4, std::uint8_t{0xF0});
    }
    ~TDialogPicture()
    {
        ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    TDialogPicture(const TDialogPicture&) = delete;
    TDialogPicture& operator=(const TDialogPicture&) = delete;

    const TPixelRows& Rows() const { return m_rows; }

    // The paint: the kept picture, indicators and all, in one blit.
    void PaintOn(HDC target) const
    {
        ::StretchBlt(target, 0, 0, kSize, kSize, m_dc, 0, 0, kSize, kSize, SRCCOPY);
        ::GdiFlush();
    }

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    TPixelRows m_rows;
};

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;

    // The destination: a screen-compatible bitmap in a memory context, as a window's picture is shown.
    HDC screen = ::GetDC(nullptr);
    HDC target = ::CreateCompatibleDC(screen);
    HBITMAP surface = ::CreateCompatibleBitmap(screen, kSize, kSize);
    HGDIOBJ old = ::SelectObject(target, surface);

    std::vector<std::uint8_t> bits(kSize * kSize * 4, 0x80);
    const BITMAPINFO info = PictureInfo();

    TDialogPicture picture;
    // Each step moves between two colours, so that every call is a real change.
    const THSLReals colours[2] = {{0.3, 0.8, 0.4}, {0.6, 0.5, 0.7}};
    int hueStep = 0, lightnessStep = 0;
    THSLReals shown = colours[0];
    TKeptColourPicture kept(0, PlatformIndicatorOutline());
    const auto changeTo = [&](const THSLReals& next) {
        kept.Show(picture.Rows(), next);
        shown = next;
        picture.PaintOn(target);
    };

    bench::TInterleavedBench bench;
    bench.Add("reference", [&] {
        ::StretchDIBits(target, 0, 0, kSize, kSize, 0, 0, kSize, kSize, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        ::GdiFlush();
    });
    bench.Add("first", [&] {
        kept.PaintWhole(picture.Rows(), shown);
        picture.PaintOn(target);
    });
    bench.Add("paint", [&] { picture.PaintOn(target); });
    bench.Add("lightness", [&] {
        THSLReals next = shown;
        next.lightness = ++lightnessStep % 2 ? 0.25 : 0.6;
        changeTo(next);
    });
    bench.Add("hue", [&] { changeTo(colours[++hueStep % 2]); });
    kept.PaintWhole(picture.Rows(), shown);
    bench.Run(rounds, 0.005);

    ::SelectObject(target, old);
    ::DeleteObject(surface);
    ::DeleteDC(target);
    ::ReleaseDC(nullptr, screen);

    std::printf("195 x 195 picture, microseconds per call, median of %d interleaved rounds\n", rounds);
    bench::PrintMachineLoad();
    const auto micro = [&](const char* name) {
        std::vector<double> values = bench.Seconds(name);
        for (double& value : values)
            value *= 1e6;
        return values;
    };
    const std::vector<double> reference = micro("reference");
    bench::PrintSummary("StretchDIBits (reference)", bench::Summarize(reference));
    const struct {
        const char* name;
        const char* label;
    } cases[] = {{"paint", "paint: kept picture and indicators"},
                 {"lightness", "lightness change, shown"},
                 {"hue", "hue change, shown"},
                 {"first", "first picture: ring, square and indicators"}};
    for (const auto& c : cases) {
        const std::vector<double> ours = micro(c.name);
        bench::PrintSummary(c.label, bench::Summarize(ours));
        bench::PrintRatio("  ratio to the reference", ours, reference);
    }
    return 0;
}
