// Milliseconds from the user's Record to the recording's first picture and its first sound: the recording
// controller's start (the graph built, the encoder opened, the graph run) until the capture source has
// taken the picture of its first slot, and until the moment the first sound the file holds was recorded
// (the stream's start, or later where the sound input lost the beginning), against the first picture of a
// bare graph (the capture source into a renderer that only counts) started in the same process. The first start of a process is the one a user meets after opening the
// record-setup dialog: "warmed" lets the libraries load meanwhile (WarmUpRecordingParts, given the
// seconds a user spends in the dialog), "cold" does not, "prepared" also builds the recording's graph
// ahead (PrepareRecord) a second before each start. Then rounds of both, interleaved.
//   recording_start_bench cold|warmed|prepared FORMAT ROUNDS
// FORMAT: "avi" (uncompressed AVI) or "mp4" (the encoder component), both with the default sound input.
// Prints the machine's load, "first ms", "first_sound ms", "first_bare ms", then "start", "sound" and
// "bare" (each "NAME MEDIAN (spread)") and "start/bare"; "sound -1" when the recording had no sound input.
#include "pipeline/capture/ChatRecorder.h"
#include "pipeline/capture/VCRPin.h"
#include "pipeline/capture/VCRSource.h"

#include "pipeline/capture/RecorderGraphTools.h"
#include "pipeline/system_filters/SoundFills.h"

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
// Stream seconds after which the sound input has placed the chunks of the stream's start: it holds two
// of its 100-ms chunks back.
constexpr double kSoundPlaced = 1.0;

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

// The sound input's account of the stretches without recorded sound, of the recording running in `graph`.
ComPtr<ISoundFills> SoundFillsOf(IGraphBuilder* graph)
{
    ComPtr<IBaseFilter> device;
    ComPtr<IPin> pin;
    ComPtr<ISoundFills> fills;
    if (graph && SUCCEEDED(graph->FindFilterByName(L"Audio Capture Filter", device.GetAddressOf())) &&
        SUCCEEDED(device->FindPin(L"Capture", pin.GetAddressOf())))
        pin.As(&fills);
    return fills;
}

// Where the recorded sound begins in the stream: after the stretch the input lost from its start, if any.
double FirstSoundStreamSeconds(ISoundFills* source)
{
    ULONG count = 0;
    if (FAILED(source->GetFills(0, nullptr, &count)) || count == 0)
        return 0;
    std::vector<TSoundFill> fills(count);
    if (FAILED(source->GetFills(count, fills.data(), &count)) || count == 0 || fills[0].Start > 0)
        return 0;
    return fills[0].Stop / 1e7;
}

struct TStartTimes {
    double Picture = -1;  // ms from the start to the first picture taken
    double Sound = -1;    // ms from the start to the moment the file's first sound was recorded
};

class TRecordingStart {
public:
    TRecordingStart(HWND preview, bool mp4) : m_preview(preview), m_mp4(mp4) {}
    // From the start to the first picture and the first sound of one recording, stopped a while after:
    // long enough for the sound input to place its first chunks. `prepared`: the graph was built ahead
    // (PrepareRecord) while the user chose, for `choosing` seconds.
    TStartTimes Once(bool prepared = false, double choosing = 0)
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
        setting.CaptureAudio = true;
        if (prepared) {
            m_recorder.PrepareRecord(setting, m_preview, {});
            const double until = bench::NowSeconds() + choosing;
            while (bench::NowSeconds() < until) {
                Pump();
                ::Sleep(10);
            }
        }
        const double start = bench::NowSeconds();
        TStartTimes times;
        ComPtr<ISoundFills> fills;
        double streamZero = 0;  // when the stream's time was 0, on the bench's clock
        if (SUCCEEDED(m_recorder.StartRecord(setting, m_preview, {}))) {
            const double seconds = UntilFirstPicture(start, [this] { return m_recorder.Graph(); });
            streamZero = bench::NowSeconds() - double(m_recorder.GetPosition()) / 1e7;
            times.Picture = seconds < 0 ? -1 : seconds * 1000;
            fills = SoundFillsOf(m_recorder.Graph());
            const double until = streamZero + kSoundPlaced;
            while (seconds >= 0 && fills && bench::NowSeconds() < until) {
                Pump();
                ::Sleep(10);
            }
        }
        m_recorder.StopRecord();
        if (fills && times.Picture >= 0)
            times.Sound = (streamZero + FirstSoundStreamSeconds(fills.Get()) - start) * 1000;
        ::DeleteFileW(setting.OutputFile.c_str());
        return times;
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
    ComPtr<IBaseFilter> soundInput;
    if (AudioDeviceByIndex(0, soundInput.GetAddressOf()) != S_OK)
        std::fprintf(stderr, "no sound input: the recordings have no sound to time\n");
    soundInput.Reset();
    TRecordingStart recording(preview, mp4);
    const TStartTimes first = recording.Once(prepared, 1);
    const double firstBare = BareGraphStart();
    std::vector<double> starts, sounds, bares;
    for (int i = 0; i < rounds; ++i) {
        const TStartTimes times = recording.Once(prepared, 1);
        starts.push_back(times.Picture);
        sounds.push_back(times.Sound);
        bares.push_back(BareGraphStart());
    }
    bench::PrintMachineLoad();
    std::printf("first %.1f\n", first.Picture);
    std::printf("first_sound %.1f\n", first.Sound);
    std::printf("first_bare %.1f\n", firstBare);
    bench::PrintSummary("start", bench::Summarize(starts));
    bench::PrintSummary("sound", bench::Summarize(sounds));
    bench::PrintSummary("bare", bench::Summarize(bares));
    bench::PrintRatio("start/bare", starts, bares);
    ::DestroyWindow(preview);
    ::CoUninitialize();
    return first.Picture < 0 || firstBare < 0 ? 1 : 0;
}
