// Times of the skinned form's frame work against plain references in the same process:
//   skinform_bench LIGHT.skn SHAPED.skn [ROUNDS [TILED.skn]]
// A frame paint through WM_SKIN_PAINT_TO_DC into a memory DC against one BitBlt of a bitmap of the
// window's size (800 x 600 and 1920 x 1080, both skins), the two interleaved round by round, 4 x
// ROUNDS rounds, medians with their spread; the shaped skin's window region rebuilt for
// 200 sizes against one ExtCreateRegion per size from the same rectangles prepared beforehand; and
// WM_NCHITTEST at points all over the window, in microseconds per call (against the system's own
// answer to it, called directly), and the hit test alone without the message; these are the best of
// ROUNDS. With TILED.skn (the light skin with frame tiles of one pixel): a full-screen form resized
// through ten sizes, each painted, against the same with the light skin (best of ROUNDS).
#include "common/BenchStats.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The bench sets the size the form lays itself out for, as a size change would, without moving a window.
class TskSkinFormTesting {
public:
    static void SetLayoutSize(TskSkinForm& form, int width, int height)
    {
        form.m_newWidth = width;
        form.m_newHeight = height;
    }
};

namespace {

int g_rounds = 9;
// The paints' spreads, printed after the table.
std::vector<std::string> g_spreads;

double Best(const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < g_rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const std::string& name, double ours, double reference, const char* unit = "ms")
{
    std::printf("%-34s %10.3f %10.3f %7.2f  %s\n", name.c_str(), ours, reference, ours / reference, unit);
}

// A 24-bit DIB in a memory DC.
struct TSurface {
    TSurface(int width, int height) : dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        old = ::SelectObject(dc.Get(), bitmap.Get());
    }
    ~TSurface() { ::SelectObject(dc.Get(), old); }
    TOwnedDC dc;
    TOwnedBitmap bitmap;
    HGDIOBJ old = nullptr;
};

struct TBenchForm {
    TBenchForm(TskSkinData& data, int width, int height)
    {
        form.SetBounds(0, 0, width, height);
        form.HandleNeeded();
        skinForm = new TskSkinForm(&form);
        skinForm->SetSkinData(&data);
    }
    TForm form{nullptr};
    TskSkinForm* skinForm = nullptr;
};

void BenchPaint(TskSkinData& data, const char* skin, int width, int height)
{
    TBenchForm f(data, width, height);
    TSurface target(width, height), source(width, height);
    const HWND window = f.form.Handle();
    bench::TInterleavedBench timing;
    timing.Add("ours", [&] {
        ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(target.dc.Get()), 0);
        ::GdiFlush();
    });
    timing.Add("blit", [&] {
        ::BitBlt(target.dc.Get(), 0, 0, width, height, source.dc.Get(), 0, 0, SRCCOPY);
        ::GdiFlush();
    });
    timing.Run(4 * g_rounds, 0.01);
    const std::vector<double> ours = timing.Milliseconds("ours"), blit = timing.Milliseconds("blit");
    const std::string name = std::string("frame paint ") + skin + " " + std::to_string(width) + " x " + std::to_string(height);
    Report(name, bench::Summarize(ours).Median, bench::Summarize(blit).Median);
    g_spreads.push_back(name + " ms " + bench::FormatSummary(bench::Summarize(ours)));
    g_spreads.push_back(name + " BitBlt ms " + bench::FormatSummary(bench::Summarize(blit)));
    std::vector<double> perRound;
    for (std::size_t i = 0; i < ours.size(); ++i)
        perRound.push_back(ours[i] / blit[i]);
    g_spreads.push_back(name + " ratio per round " + bench::FormatSummary(bench::Summarize(perRound)));
}

// Ten sizes from full screen down, each laid out and painted: the border images are built anew.
double ResizeThroughSizes(TskSkinData& data)
{
    TBenchForm f(data, 1920, 1080);
    TSurface target(1920, 1080);
    const HWND window = f.form.Handle();
    return Best([&] {
        for (int i = 0; i < 10; ++i) {
            TskSkinFormTesting::SetLayoutSize(*f.skinForm, 1920 - 8 * i, 1080 - 6 * i);
            ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(target.dc.Get()), 0);
        }
        ::GdiFlush();
    });
}

void BenchTiledResize(TskSkinData& light, TskSkinData& tiled)
{
    Report("resize 1920 x 1080, tiles of 1 px", ResizeThroughSizes(tiled), ResizeThroughSizes(light));
}

void BenchRegion(TskSkinData& data)
{
    TBenchForm f(data, 640, 480);
    std::vector<SIZE> sizes;
    for (int i = 0; i < 200; ++i)
        sizes.push_back({400 + (i * 37) % 1400, 300 + (i * 53) % 700});
    // The rectangles of each size's region, as the system holds them after our rebuild.
    std::vector<std::vector<BYTE>> prepared;
    for (const SIZE& size : sizes) {
        TskSkinFormTesting::SetLayoutSize(*f.skinForm, size.cx, size.cy);
        f.skinForm->SetFormRegion(true);
        TOwnedRegion copy(::CreateRectRgn(0, 0, 0, 0));
        ::GetWindowRgn(f.form.Handle(), copy.Get());
        std::vector<BYTE> block(::GetRegionData(copy.Get(), 0, nullptr));
        ::GetRegionData(copy.Get(), static_cast<DWORD>(block.size()), reinterpret_cast<RGNDATA*>(block.data()));
        prepared.push_back(std::move(block));
    }
    const double ours = Best([&] {
        for (const SIZE& size : sizes) {
            TskSkinFormTesting::SetLayoutSize(*f.skinForm, size.cx, size.cy);
            f.skinForm->SetFormRegion(true);
        }
    });
    const double oursBuild = Best([&] {
        for (const SIZE& size : sizes) {
            TskSkinFormTesting::SetLayoutSize(*f.skinForm, size.cx, size.cy);
            ::DeleteObject(f.skinForm->BuildFormRegion(true));
        }
    });
    const double reference = Best([&] {
        for (const auto& block : prepared) {
            HRGN region = ::ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()),
                                            reinterpret_cast<const RGNDATA*>(block.data()));
            ::SetWindowRgn(f.form.Handle(), region, FALSE);
        }
    });
    const double referenceAlone = Best([&] {
        for (const auto& block : prepared)
            ::DeleteObject(::ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()),
                                             reinterpret_cast<const RGNDATA*>(block.data())));
    });
    std::size_t rectangles = 0;
    for (const auto& block : prepared)
        rectangles += reinterpret_cast<const RGNDATA*>(block.data())->rdh.nCount;
    std::printf("(regions of %zu rectangles on average)\n", rectangles / prepared.size());
    Report("region, 200 sizes (with SetWindowRgn)", ours, reference);
    Report("region, 200 sizes (ExtCreateRegion)", oursBuild, referenceAlone);
}

void BenchHitTest(TskSkinData& data, const char* skin)
{
    TBenchForm f(data, 800, 600);
    const HWND window = f.form.Handle();
    std::vector<LPARAM> points;
    for (int y = -2; y < 604; y += 7)
        for (int x = -2; x < 804; x += 11)
            points.push_back(MAKELPARAM(f.form.Left() + x, f.form.Top() + y));
    LRESULT sink = 0;
    const double total = Best([&] {
        for (LPARAM point : points)
            sink += ::SendMessageW(window, WM_NCHITTEST, 0, point);
    });
    const double perCall = 1000.0 * total / static_cast<double>(points.size());
    // The reference: the same message answered by the system's own procedure, called directly.
    const double systemTotal = Best([&] {
        for (LPARAM point : points)
            sink += ::DefWindowProcW(window, WM_NCHITTEST, 0, point);
    });
    Report(std::string("WM_NCHITTEST per call ") + skin, perCall,
           1000.0 * systemTotal / static_cast<double>(points.size()), "us");
    const double direct = Best([&] {
        for (LPARAM point : points)
            sink += f.skinForm->SkinHitTest(
                f.skinForm->ScreenToWindowPoint({GET_X_LPARAM(point), GET_Y_LPARAM(point)}));
    });
    Report(std::string("  the hit test alone ") + skin, 1000.0 * direct / static_cast<double>(points.size()),
           1000.0 * systemTotal / static_cast<double>(points.size()), "us");
    if (sink == 42)
        std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: skinform_bench LIGHT.skn SHAPED.skn [ROUNDS [TILED.skn]]\n");
        return 2;
    }
    if (argc > 3)
        g_rounds = std::max(1, std::atoi(argv[3]));
    try {
        TskSkinData light(nullptr), shaped(nullptr);
        light.LoadFromCompressedFile(String(argv[1], argv[1] + std::strlen(argv[1])));
        shaped.LoadFromCompressedFile(String(argv[2], argv[2] + std::strlen(argv[2])));
        bench::PrintMachineLoad();
        std::printf("%-34s %10s %10s %7s\n", "work (paint: median; rest: best)", "ours", "reference", "ratio");
        for (SIZE size : {SIZE{800, 600}, SIZE{1920, 1080}}) {
            BenchPaint(light, "light", size.cx, size.cy);
            BenchPaint(shaped, "shaped", size.cx, size.cy);
        }
        BenchRegion(shaped);
        BenchHitTest(light, "light");
        BenchHitTest(shaped, "shaped");
        if (argc > 4) {
            TskSkinData tiled(nullptr);
            tiled.LoadFromCompressedFile(String(argv[4], argv[4] + std::strlen(argv[4])));
            BenchTiledResize(light, tiled);
        }
        std::printf("frame paints, median (spread) of %d interleaved rounds:\n", 4 * g_rounds);
        for (const std::string& line : g_spreads)
            std::printf("  %s\n", line.c_str());
        bench::PrintMachineLoad();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skinform_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
