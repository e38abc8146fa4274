// Milliseconds from the user's Record to the recording's first picture: the recording controller's start
// (the graph built, the encoder opened, the graph run) until the capture source has taken the picture of
// its first slot, against the same for a bare graph (the capture source into a renderer that only counts)
// started in the same process. The first start of a process is the one a user meets after opening the
// record-setup dialog: "warmed" lets the libraries load meanwhile (WarmUpRecordingParts, given the
// seconds a user spends in the dialog), "cold" does not, "prepared" also builds the recording's graph
// ahead (PrepareRecord) a second before each start. Then rounds of both, interleaved.
//   recording_start_bench cold|warmed|prepared FORMAT ROUNDS
// FORMAT: "avi" (uncompressed AVI) or "mp4" (the encoder component). Prints the machine's load,
// "first ms", "first_bare ms", then "start" and "bare" (each "NAME MEDIAN (spread)") and "start/bare".
#include "pipeline/capture/ChatRecorder.h"
#include "pipeline/capture/VCRPin.h"
#include "pipeline/capture/VCRSource.h"

#include "common/BenchStats.h"
#include "common/CountingRenderer.h"

#include <windows.h>
#include <control.h>
#include <dshow.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

using bench::TCountingRenderer;

constexpr RECT kArea = {0, 0, 320, 240};
constexpr double kGiveUpSeconds = 30;

void Pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// The pictures the source of `graph` has taken for slots of the running stream.
long PicturesTaken(IGraphBuilder* graph)
{
    ComPtr<IBaseFilter> source;
    ComPtr<IEnumPins> pins;
    ComPtr<IPin> pin;
    ComPtr<IAMDroppedFrames> frames;
    long taken = 0;
    if (graph && SUCCEEDED(graph->FindFilterByName(L"VCRSource", &source)) && SUCCEEDED(source->EnumPins(&pins)) &&
        pins->Next(1, &pin, nullptr) == S_OK && SUCCEEDED(pin.As(&frames)))
        frames->GetNumNotDropped(&taken);
    return taken;
}

// Seconds from `start` until the graph's source took its first picture; -1 when it never did.
double UntilFirstPicture(double start, const std::function<IGraphBuilder*()>& graph)
{
    while (PicturesTaken(graph()) < 1) {
        if (bench::NowSeconds() - start > kGiveUpSeconds)
            return -1;
        Pump();
        ::Sleep(1);
    }
    return bench::NowSeconds() - start;
}

class TRecordingStart {
public:
    TRecordingStart(HWND preview, bool mp4) : m_preview(preview), m_mp4(mp4) {}
    // Milliseconds from the start to the first picture of one recording, stopped after it. `prepared`:
    // the graph was built ahead (PrepareRecord) while the user chose, for `choosing` seconds.
    double Once(bool prepared = false, double choosing = 0)
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        TVCRRecordSetting setting;
        setting.RecordObject = roRegion;
        setting.CaptureRect = kArea;
        setting.AnchorType = -1;
        setting.FormatCode = m_mp4 ? fcMpeg4 : fcNoCompressAvi;
        setting.OutputType = m_mp4 ? otEncoder : otAviMux;
        setting.OutputFile = String(folder) + (m_mp4 ? L"recording_start_bench.mp4" : L"recording_start_bench.avi");
        setting.PreviewWindow = m_preview;
        setting.PreviewWidth = 320;
        setting.PreviewHeight = 240;
        if (prepared) {
            m_recorder.PrepareRecord(setting, m_preview, {});
            const double until = bench::NowSeconds() + choosing;
            while (bench::NowSeconds() < until) {
                Pump();
                ::Sleep(10);
            }
        }
        const double start = bench::NowSeconds();
        double seconds = -1;
        if (SUCCEEDED(m_recorder.StartRecord(setting, m_preview, {})))
            seconds = UntilFirstPicture(start, [this] { return m_recorder.Graph(); });
        m_recorder.StopRecord();
        ::DeleteFileW(setting.OutputFile.c_str());
        return seconds * 1000;
    }

private:
    HWND m_preview;
    bool m_mp4;
    TChatRecorder m_recorder;
};

// The capture source alone into a counting renderer: what any graph's start costs.
double BareGraphStart()
{
    const double start = bench::NowSeconds();
    ComPtr<IGraphBuilder> graph;
    if (FAILED(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph))))
        return -1;
    HRESULT hr = S_OK;
    auto* source = new TVCRSource(L"VCR Source", nullptr, &hr, kArea.right, kArea.bottom);
    const ComPtr<IBaseFilter> sourceFilter = static_cast<IBaseFilter*>(source);
    source->SetCaptureRect(kArea);
    source->SetFixedTiming(TRUE);
    const ComPtr<IBaseFilter> renderer = static_cast<IBaseFilter*>(new TCountingRenderer());
    ComPtr<IEnumPins> pins;
    ComPtr<IPin> out, in;
    ComPtr<IMediaControl> control;
    double seconds = -1;
    if (SUCCEEDED(graph->AddFilter(sourceFilter.Get(), L"VCRSource")) &&
        SUCCEEDED(graph->AddFilter(renderer.Get(), L"Counter")) && SUCCEEDED(sourceFilter->EnumPins(&pins)) &&
        pins->Next(1, &out, nullptr) == S_OK && SUCCEEDED(renderer->EnumPins(pins.ReleaseAndGetAddressOf())) &&
        pins->Next(1, &in, nullptr) == S_OK && SUCCEEDED(graph->Connect(out.Get(), in.Get())) &&
        SUCCEEDED(graph.As(&control)) && SUCCEEDED(control->Run()))
        seconds = UntilFirstPicture(start, [&] { return graph.Get(); });
    if (control)
        control->Stop();
    return seconds * 1000;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (std::strcmp(argv[1], "cold") != 0 && std::strcmp(argv[1], "warmed") != 0 &&
                     std::strcmp(argv[1], "prepared") != 0)) {
        std::fprintf(stderr, "usage: recording_start_bench cold|warmed|prepared avi|mp4 ROUNDS\n");
        return 2;
    }
    const bool prepared = std::strcmp(argv[1], "prepared") == 0;
    const bool warmed = prepared || std::strcmp(argv[1], "warmed") == 0;
    const bool mp4 = std::strcmp(argv[2], "mp4") == 0;
    const int rounds = std::max(1, std::atoi(argv[3]));
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND preview = ::CreateWindowExW(0, L"STATIC", L"preview", WS_POPUP | WS_VISIBLE, 700, 500, 320, 240, nullptr,
                                     nullptr, nullptr, nullptr);
    if (warmed) {
        // The user reads the record-setup dialog meanwhile.
        WarmUpRecordingParts();
        const double until = bench::NowSeconds() + 3;
        while (bench::NowSeconds() < until) {
            Pump();
            ::Sleep(10);
        }
    }
    TRecordingStart recording(preview, mp4);
    const double first = recording.Once(prepared, 1);
    const double firstBare = BareGraphStart();
    std::vector<double> starts, bares;
    for (int i = 0; i < rounds; ++i) {
        starts.push_back(recording.Once(prepared, 1));
        bares.push_back(BareGraphStart());
    }
    bench::PrintMachineLoad();
    std::printf("first %.1f\n", first);
    std::printf("first_bare %.1f\n", firstBare);
    bench::PrintSummary("start", bench::Summarize(starts));
    bench::PrintSummary("bare", bench::Summarize(bares));
    bench::PrintRatio("start/bare", starts, bares);
    ::DestroyWindow(preview);
    ::CoUninitialize();
    return first < 0 || firstBare < 0 ? 1 : 0;
}
