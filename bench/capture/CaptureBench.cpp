// Milliseconds that the screen-capture source spends per picture at one frame size, from the top left
// of the screen: one grab of the grab thread (screen to grab bitmap, cursor and time stamp drawn)
// interleaved, round by round, with its reference, one plain BitBlt of the same rectangle into a bitmap
// of the screen's kind, and with a BitBlt into a bitmap of the grab's own 15-bit kind (what the pixel
// conversion alone costs); then one sample delivered by the source's pin into a renderer that only
// counts (the grab copied into the sample), over a few windows of time.
//   capture_bench WIDTH HEIGHT ROUNDS
// Prints the machine's load, then "grab", "bitblt", "bitblt15", "sample" (each "NAME MEDIAN (spread)",
// in ms) and the ratio "grab/bitblt" of the medians.
#include "pipeline/capture/CaptureThread.h"
#include "pipeline/capture/VCRSource.h"

#include "common/BenchStats.h"
#include "common/CountingRenderer.h"

#include <windows.h>
#include <control.h>
#include <dshow.h>
#include <wrl/client.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

using bench::TCountingRenderer;

// A memory bitmap that receives the same rectangle of the screen by one plain BitBlt.
class TScreenBlit {
public:
    // bitsPerPixel 0: a bitmap of the screen's kind; otherwise a DIB section of that depth.
    TScreenBlit(int width, int height, int bitsPerPixel) : m_width(width), m_height(height)
    {
        m_screen = ::GetDC(nullptr);
        m_memory = ::CreateCompatibleDC(m_screen);
        if (bitsPerPixel == 0) {
            m_bitmap = ::CreateCompatibleBitmap(m_screen, width, height);
        } else {
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = width;
            info.bmiHeader.biHeight = -height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = WORD(bitsPerPixel);
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            m_bitmap = ::CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        }
        m_old = ::SelectObject(m_memory, m_bitmap);
    }
    ~TScreenBlit()
    {
        ::SelectObject(m_memory, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_memory);
        ::ReleaseDC(nullptr, m_screen);
    }
    TScreenBlit(const TScreenBlit&) = delete;
    TScreenBlit& operator=(const TScreenBlit&) = delete;

    void Blit()
    {
        ::BitBlt(m_memory, 0, 0, m_width, m_height, m_screen, 0, 0, SRCCOPY);
        ::GdiFlush();
    }

private:
    int m_width, m_height;
    HDC m_screen = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The source into the counting renderer in a graph without a clock: samples go as fast as they are filled.
std::vector<double> MsPerSample(int width, int height, int windows, double seconds)
{
    std::vector<double> figures;
    ComPtr<IGraphBuilder> graph;
    if (FAILED(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph))))
        return figures;
    HRESULT hr = S_OK;
    auto* source = new TVCRSource(L"VCR Source", nullptr, &hr, width, height);
    const ComPtr<IBaseFilter> sourceFilter = static_cast<IBaseFilter*>(source);
    source->SetCaptureRect({0, 0, width, height});
    auto* renderer = new TCountingRenderer;
    const ComPtr<IBaseFilter> rendererFilter = static_cast<IBaseFilter*>(renderer);
    ComPtr<IPin> out, in;
    ComPtr<IEnumPins> pins;
    graph->AddFilter(sourceFilter.Get(), L"VCRSource");
    graph->AddFilter(rendererFilter.Get(), L"Counter");
    if (FAILED(sourceFilter->FindPin(L"Out", &out)) || FAILED(rendererFilter->EnumPins(&pins)) ||
        pins->Next(1, &in, nullptr) != S_OK || FAILED(graph->Connect(out.Get(), in.Get())))
        return figures;
    ComPtr<IMediaFilter> timing;
    ComPtr<IMediaControl> control;
    graph.As(&timing);
    graph.As(&control);
    timing->SetSyncSource(nullptr);
    control->Run();
    ::Sleep(500);  // past the first samples, which wait for the grab thread's first pass
    for (int window = 0; window < windows; ++window) {
        const int first = renderer->Rendered;
        const double start = bench::NowSeconds();
        ::Sleep(DWORD(seconds * 1000));
        const int delivered = renderer->Rendered - first;
        if (delivered > 0)
            figures.push_back((bench::NowSeconds() - start) * 1000.0 / delivered);
    }
    control->Stop();
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: capture_bench WIDTH HEIGHT ROUNDS\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int rounds = std::atoi(argv[3]);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bench::PrintMachineLoad();
    {
        TCaptureThread grabber;
        grabber.SetSize(width, height);
        grabber.SetCaptureRect({0, 0, width, height});
        TTimeStampSettings stamp = {};
        stamp.DisplayTimeStamp = true;
        stamp.TimeStampColor = RGB(255, 255, 255);
        grabber.SetTimeStamp(stamp);
        TScreenBlit screenKind(width, height, 0);
        TScreenBlit grabKind(width, height, 16);
        bench::TInterleavedBench bench;
        bench.Add("grab", [&] { grabber.GrabNow(12345678); });
        bench.Add("bitblt", [&] { screenKind.Blit(); });
        bench.Add("bitblt15", [&] { grabKind.Blit(); });
        bench.Run(rounds, 0.02);
        for (const char* name : {"grab", "bitblt", "bitblt15"})
            bench::PrintSummary(name, bench::Summarize(bench.Milliseconds(name)));
        bench::PrintRatio("grab/bitblt", bench.Milliseconds("grab"), bench.Milliseconds("bitblt"));
    }
    bench::PrintSummary("sample", bench::Summarize(MsPerSample(width, height, 5, 0.4)));
    ::CoUninitialize();
    return 0;
}
