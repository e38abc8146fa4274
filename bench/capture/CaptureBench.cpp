// Milliseconds that the screen-capture source spends per picture at one frame size, from the top left
// of the screen: one grab of the grab thread (screen to grab bitmap, cursor and time stamp drawn), one
// sample delivered by the source's pin into a renderer that only counts (the grab copied into the
// sample), and, for reference, one plain BitBlt of the same rectangle into a bitmap of the screen's kind.
//   capture_bench WIDTH HEIGHT SECONDS
// Prints "grab <ms>", "sample <ms>", "bitblt <ms>".
#include "pipeline/capture/CaptureThread.h"
#include "pipeline/framework/MFBaseRenderer.h"
#include "pipeline/capture/VCRSource.h"

#include <windows.h>
#include <control.h>
#include <dshow.h>
#include <wrl/client.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>

using Microsoft::WRL::ComPtr;

namespace {

// {5C1B1D3E-2B8F-4E55-9E0A-7D1C3B6A9F21}
constexpr CLSID kCountingRendererClsid = {0x5C1B1D3E, 0x2B8F, 0x4E55, {0x9E, 0x0A, 0x7D, 0x1C, 0x3B, 0x6A, 0x9F, 0x21}};

class TCountingRenderer : public TMFBaseRenderer {
public:
    TCountingRenderer() : TMFBaseRenderer(kCountingRendererClsid, L"Counting renderer", nullptr, nullptr) {}
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override
    {
        return type->majortype == MEDIATYPE_Video && type->subtype == MEDIASUBTYPE_RGB24 ? S_OK : E_FAIL;
    }
    HRESULT DoRenderSample(IMediaSample*) override
    {
        ++Rendered;
        return S_OK;
    }
    std::atomic<int> Rendered{0};
};

double Now()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

// Milliseconds per call of `step`, called for `seconds`.
double MsPerCall(double seconds, const std::function<void()>& step)
{
    const double start = Now();
    int calls = 0;
    do {
        step();
        ++calls;
    } while (Now() - start < seconds);
    return (Now() - start) * 1000.0 / calls;
}

double MsPerGrab(int width, int height, double seconds)
{
    TCaptureThread grabber;
    grabber.SetSize(width, height);
    grabber.SetCaptureRect({0, 0, width, height});
    TTimeStampSettings stamp = {};
    stamp.DisplayTimeStamp = true;
    stamp.TimeStampColor = RGB(255, 255, 255);
    grabber.SetTimeStamp(stamp);
    return MsPerCall(seconds, [&] { grabber.GrabNow(12345678); });
}

double MsPerBitBlt(int width, int height, double seconds)
{
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const double ms = MsPerCall(seconds, [&] { ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY); ::GdiFlush(); });
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ms;
}

// The source into the counting renderer in a graph without a clock: samples go as fast as they are filled.
double MsPerSample(int width, int height, double seconds)
{
    ComPtr<IGraphBuilder> graph;
    if (FAILED(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph))))
        return -1;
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
        return -1;
    ComPtr<IMediaFilter> timing;
    ComPtr<IMediaControl> control;
    graph.As(&timing);
    graph.As(&control);
    timing->SetSyncSource(nullptr);
    control->Run();
    ::Sleep(500);  // past the first samples, which wait for the grab thread's first pass
    const int first = renderer->Rendered;
    const double start = Now();
    ::Sleep(DWORD(seconds * 1000));
    const int delivered = renderer->Rendered - first;
    const double elapsed = Now() - start;
    control->Stop();
    return delivered > 0 ? elapsed * 1000.0 / delivered : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: capture_bench WIDTH HEIGHT SECONDS\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::printf("grab %.3f\n", MsPerGrab(width, height, seconds));
    std::printf("sample %.3f\n", MsPerSample(width, height, seconds));
    std::printf("bitblt %.3f\n", MsPerBitBlt(width, height, seconds));
    ::CoUninitialize();
    return 0;
}
