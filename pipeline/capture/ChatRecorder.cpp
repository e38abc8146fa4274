#include "pipeline/capture/ChatRecorder.h"

#include <evcode.h>
#include <uuids.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "pipeline/encoder/EncoderInterfaces.h"
#include "pipeline/capture/FolderFilters.h"
#include "pipeline/capture/RecorderGraphTools.h"
#include "pipeline/capture/RecordingHost.h"
#include "pipeline/capture/SPDXTools.h"
#include "pipeline/capture/VCRPin.h"
#include "pipeline/capture/VCRSource.h"
#include "pipeline/capture/VideoRenderer.h"
#include "apptools/SPTools.h"
#include "apptools/Settings.h"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/UtilityWindow.h"

using Microsoft::WRL::ComPtr;

namespace {

// {F8388A40-D5BB-11D0-BE5A-0080C706568E}
constexpr CLSID kInfiniteTeeClsid = {0xF8388A40, 0xD5BB, 0x11D0, {0xBE, 0x5A, 0x00, 0x80, 0xC7, 0x06, 0x56, 0x8E}};
constexpr LONG kPreviewStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kMessageSlot = 5;
constexpr UINT WM_GRAPH_EVENT = WM_APP + 1;
constexpr UINT_PTR kStopPollTimer = 1;
constexpr UINT kStopPollInterval = 10;

int ReadConstInteger(const String& name, int defaultValue)
{
    const TSettings* settings = Settings();
    return settings ? settings->ReadConstInteger(name, defaultValue) : defaultValue;
}

String ReadSetting(const String& name)
{
    const TSettings* settings = Settings();
    return settings ? settings->ReadString(name, L"") : String();
}

void ShowMessage(const String& key)
{
    if (IRecordingHost* host = RecordingHost())
        host->ShowMessageDlg(key, 1, MB_OK, rmtError, kMessageSlot);
}

template <typename I>
ComPtr<I> Query(IUnknown* object, REFIID iid)
{
    ComPtr<I> result;
    if (object)
        object->QueryInterface(iid, reinterpret_cast<void**>(result.GetAddressOf()));
    return result;
}

// Hands the graph's clock to every filter it holds. Wine's graph gives its clock out only when it first
// pauses, which for a recording is the empty graph of CreateGraph: filters added later run without a
// clock, so the preview renderer holds no sample to its time and the source, stamping ten frames a
// second, fills samples as fast as it can; a recording of seconds then plays for a minute.
void ShareGraphClock(IGraphBuilder* graph)
{
    const ComPtr<IMediaFilter> filter = Query<IMediaFilter>(graph, IID_IMediaFilter);
    ComPtr<IReferenceClock> clock;
    if (!filter || FAILED(filter->GetSyncSource(clock.GetAddressOf())))
        return;
    if (clock)
        filter->SetSyncSource(clock.Get());
    else
        graph->SetDefaultSyncSource();
}

// Wine's graph, run from a stop, pauses every filter and then starts the stream a fifth of a second after
// the run "to give the filters time": the recording's first picture and first sound would come that long
// after the user's click. So the graph is paused first (the source hands the preview a picture, the sound
// input starts recording), and once every filter is ready the stream starts at the clock's now. A graph
// that does not get ready starts the graph's own way, late as it is.
HRESULT RunFromNow(IMediaControl* control)
{
    constexpr LONG kPauseWait = 20000;  // ms: a busy machine takes seconds to pause a graph
    const HRESULT hr = control->Pause();
    if (FAILED(hr))
        return hr;
    OAFilterState state = State_Stopped;
    const HRESULT paused = control->GetState(kPauseWait, &state);
    const ComPtr<IMediaFilter> filter = Query<IMediaFilter>(control, IID_IMediaFilter);
    ComPtr<IReferenceClock> clock;
    REFERENCE_TIME now = 0;
    // A live source that cannot cue is ready too.
    if ((paused != S_OK && paused != VFW_S_CANT_CUE) || state != State_Paused || !filter ||
        FAILED(filter->GetSyncSource(clock.GetAddressOf())) || !clock || FAILED(clock->GetTime(&now)))
        return control->Run();
    return filter->Run(now);
}

// Runs the graph on a thread of its own while this one paints its windows: a busy machine takes seconds to
// pause every filter and start the streams, and the program's windows must not stand unpainted meanwhile.
// Only paints, and the messages other threads send (which the filters may wait for), are handled here: no
// click or key can start, stop or close anything while the graph starts. The graph's objects take calls
// from any thread.
HRESULT RunWhilePainting(IMediaControl* control)
{
    const TOwnedHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done.Get())
        return RunFromNow(control);
    HRESULT result = E_FAIL;
    std::thread runner([control, &result, event = done.Get()] {
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        result = RunFromNow(control);
        if (SUCCEEDED(com))
            ::CoUninitialize();
        ::SetEvent(event);
    });
    // A paint already waiting does not wake the wait (it was seen before): the queue is looked at now and
    // then as well.
    const HANDLE event = done.Get();
    constexpr DWORD kPaintLook = 50;
    do {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
            ::DispatchMessageW(&message);
    } while (::MsgWaitForMultipleObjects(1, &event, FALSE, kPaintLook, QS_PAINT | QS_SENDMESSAGE) != WAIT_OBJECT_0);
    runner.join();
    return result;
}

}  // namespace

void WarmUpRecordingParts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const String encoderPath = GetExeDirectory() + L"VevoduZidizo.DLL";
        std::thread([encoderPath] {
            const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (const CLSID& part : {CLSID_FilterGraph, kInfiniteTeeClsid, CLSID_FileWriter, CLSID_AviDest}) {
                ComPtr<IUnknown> object;
                if (FAILED(::CoCreateInstance(part, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object))))
                    continue;
                // The object's code is its library's: one more reference keeps that loaded once the
                // object, and this thread's apartment, are gone.
                HMODULE module = nullptr;
                ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                     reinterpret_cast<LPCWSTR>(*reinterpret_cast<void**>(object.Get())), &module);
            }
            ::LoadLibraryW(encoderPath.c_str());  // with the libraries it needs; kept for the process
            if (SUCCEEDED(com))
                ::CoUninitialize();
        }).detach();
    });
}

int EncoderVideoBitrate(int width, int height, int formatCode)
{
    const double units = std::nearbyint(static_cast<double>(width) * height / 76800.0);  // half to even
    int base;
    if (formatCode == 1)
        base = ReadConstInteger(L"bitrate.mpeg1", 2048000);
    else if (formatCode >= 8 && formatCode <= 13)
        base = ReadConstInteger(L"bitrate.mpeg4", 5120000);
    else
        base = ReadConstInteger(L"bitrate.mpeg2", 4096000);
    // The encoder takes a signed 32-bit rate: an 8K desktop's product would wrap to a negative one.
    const long long rate = base * static_cast<long long>(units);
    return static_cast<int>(std::clamp<long long>(rate, 0, std::numeric_limits<int>::max()));
}

TChatRecorder::TChatRecorder() = default;

TChatRecorder::~TChatRecorder()
{
    ReleaseGraph();
}

HRESULT TChatRecorder::ReleaseGraph()
{
    CancelStreamsEnding();
    m_prepared = false;
    if (m_events) {
        m_events->SetNotifyWindow(0, 0, 0);
        m_events.Reset();
    }
    if (m_source) {
        long recorded = 0, dropped = 0;
        m_source->Pin()->GetNumNotDropped(&recorded);
        m_source->Pin()->GetNumDropped(&dropped);
        m_picturesRecorded = uint64_t(std::max(recorded, 0L));
        m_picturesDropped = uint64_t(std::max(dropped, 0L));
    }
    m_source = nullptr;
    if (m_control)
        m_control->Stop();
    {
        std::lock_guard lock(m_seekingLock);
        m_seeking.Reset();
        m_clockedSource.Reset();
        m_clockedSourceFilter = nullptr;
    }
    m_renderer = nullptr;
    m_control.Reset();
    m_graph.Reset();
    return S_OK;
}

HRESULT TChatRecorder::StopRecord()
{
    if (!m_stopPending)
        StartStreamsEnding();
    while (!StreamsEnded())
        ::Sleep(10);
    return ReleaseGraph();
}

void TChatRecorder::BeginStopRecord(std::function<void()> stopped)
{
    if (!m_stopPending)
        StartStreamsEnding();
    if (StreamsEnded()) {
        ReleaseGraph();
        if (stopped)
            stopped();
        return;
    }
    m_onStopped = std::move(stopped);
    if (!m_eventWindow)
        m_eventWindow = std::make_unique<TUtilityWindow>(TWndMethod(this, &TChatRecorder::GraphEventWindowProc));
    ::SetTimer(m_eventWindow->Handle(), kStopPollTimer, kStopPollInterval, nullptr);
}

void TChatRecorder::FinishPendingStop()
{
    if (!m_stopPending || !StreamsEnded())
        return;
    std::function<void()> stopped = std::move(m_onStopped);
    ReleaseGraph();
    if (stopped)
        stopped();
}

void TChatRecorder::CancelStreamsEnding()
{
    if (m_eventWindow)
        ::KillTimer(m_eventWindow->Handle(), kStopPollTimer);
    m_stopPending = false;
    m_sourceEnding = false;
    m_draining.clear();
    m_onStopped = nullptr;
}

// The sound input's reader may have fallen behind what the device recorded (its deliveries wait while the
// pictures are encoded); stopping the graph now would lose that sound and end the sound before the
// picture. So the input is told to stop at this moment, and the graph stops once it has delivered the
// sound recorded until then and its end of stream, or after kSoundDrainWait. The source, asked to stop
// by the host, hands over the picture of the stop's slot first, so that the picture track reaches the
// stop however far the writer had fallen behind.
void TChatRecorder::StartStreamsEnding()
{
    m_stopPending = true;
    m_draining.clear();
    m_drainBound = ::GetTickCount64() + kSoundDrainWait;
    OAFilterState state = State_Stopped;
    if (!m_graph || !m_control || FAILED(m_control->GetState(0, &state)) || state != State_Running)
        return;
    IRecordingHost* host = RecordingHost();
    m_sourceEnding = m_source && host && host->StopRequested();
    // Picture and sound end at the same moment of the stream: now, when the user stopped.
    REFERENCE_TIME stop = 0;
    const bool timed = m_source && SUCCEEDED(m_source->StreamTime(stop));
    if (timed && m_sourceEnding)
        m_source->Pin()->EndAt(stop);
    ComPtr<IBaseFilter> device;
    ComPtr<IEnumPins> pins;
    if (FAILED(m_graph->FindFilterByName(L"Audio Capture Filter", device.GetAddressOf())) ||
        FAILED(device->EnumPins(pins.GetAddressOf())))
        return;
    for (ComPtr<IPin> pin; pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK;) {
        PIN_DIRECTION direction = PINDIR_INPUT;
        ComPtr<IPin> peer;
        const ComPtr<IAMStreamControl> control = Query<IAMStreamControl>(pin.Get(), IID_IAMStreamControl);
        if (control && SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT &&
            SUCCEEDED(pin->ConnectedTo(peer.GetAddressOf())) &&
            SUCCEEDED(control->StopAt(timed ? &stop : nullptr, FALSE, 0)))
            m_draining.push_back(control);
    }
}

bool TChatRecorder::StreamsEnded() const
{
    if (::GetTickCount64() >= m_drainBound)
        return true;
    if (m_sourceEnding && !m_source->Pin()->EndedItsStream())
        return false;
    return std::all_of(m_draining.begin(), m_draining.end(), [](const ComPtr<IAMStreamControl>& control) {
        AM_STREAM_INFO info = {};
        return FAILED(control->GetInfo(&info)) || (info.dwFlags & AM_STREAM_INFO_DISCARDING);
    });
}

HRESULT TChatRecorder::CreateGraph()
{
    ReleaseGraph();
    ComPtr<IGraphBuilder> graph;
    HRESULT hr = ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph));
    if (FAILED(hr))
        return hr;
    m_graph = graph;
    m_control = Query<IMediaControl>(graph.Get(), IID_IMediaControl);
    {
        std::lock_guard lock(m_seekingLock);
        m_seeking = Query<IMediaSeeking>(graph.Get(), IID_IMediaSeeking);
    }
    return m_control ? m_control->StopWhenReady() : E_NOINTERFACE;
}

LONGLONG TChatRecorder::GetPosition()
{
    std::lock_guard lock(m_seekingLock);
    // Wine's graph stamps the stream's start a fifth of a second after its run, to give the filters time to
    // start, and counts its own position from the run: that position runs ahead of every sample by as much.
    REFERENCE_TIME streamTime = 0;
    if (m_clockedSourceFilter && m_clockedSourceFilter->State() == State_Running &&
        SUCCEEDED(m_clockedSourceFilter->StreamTime(streamTime)))
        return std::max<REFERENCE_TIME>(streamTime, 0);
    LONGLONG position = 0;
    if (m_seeking && FAILED(m_seeking->GetCurrentPosition(&position)))
        position = 0;
    return position;
}

void TChatRecorder::SetPreviewRect(const RECT& captureRect, const RECT& box)
{
    if (!m_renderer)
        return;
    const RECT place = FitRectCentered(captureRect, box);
    m_renderer->SetWindowPosition(place.left, place.top, place.right - place.left, place.bottom - place.top);
}

// Two settings that build the same graph: they differ at most in the file written and the preview's place
// (the window it shows in and its size), which a start hands to a built graph.
bool SameRecordingGraph(const TVCRRecordSetting& a, const TVCRRecordSetting& b)
{
    return a.RecordObject == b.RecordObject && ::EqualRect(&a.CaptureRect, &b.CaptureRect) &&
           a.TargetWindow == b.TargetWindow && a.SubWidth == b.SubWidth && a.SubHeight == b.SubHeight &&
           a.AnchorPoint.x == b.AnchorPoint.x && a.AnchorPoint.y == b.AnchorPoint.y &&
           a.AnchorType == b.AnchorType && a.FrameRateIndex == b.FrameRateIndex && a.OutputType == b.OutputType &&
           a.FormatCode == b.FormatCode && a.CaptureAudio == b.CaptureAudio &&
           a.AudioDeviceIndex == b.AudioDeviceIndex && a.AudioLine1 == b.AudioLine1 &&
           a.AudioCodecMode == b.AudioCodecMode && IsEqualGUID(a.AudioCodecClsid, b.AudioCodecClsid) &&
           IsEqualGUID(a.VideoCodecClsid, b.VideoCodecClsid);
}

namespace {

bool SameTimeStamp(const TTimeStampSettings& a, const TTimeStampSettings& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;  // packed: no padding to differ in
}

// While a graph is built ahead of the user's Record, a failure is not shown: the start builds anew and
// says it then. The rest is the application's host.
class TQuietRecordingHost : public IRecordingHost {
public:
    bool StopRequested() override
    {
        IRecordingHost* host = m_host.load();
        return host && host->StopRequested();
    }
    LONGLONG GetRecordedTime() override
    {
        IRecordingHost* host = m_host.load();
        return host ? host->GetRecordedTime() : 0;
    }
    int ShowMessageDlg(const String&, int defaultResult, UINT, TRecordingMsgType, int) override
    {
        return defaultResult;
    }
    void ShowMessageWithArgs(const String&, const std::vector<String>&, TRecordingMsgType) override {}
    std::atomic<IRecordingHost*> m_host{nullptr};
};

// Puts the quiet host in place for its scope. The host object lives as long as the process: the grab
// thread of a graph built meanwhile may still hold it after the scope.
class TQuietScope {
public:
    TQuietScope() : m_host(RecordingHost())
    {
        Quiet().m_host = m_host;
        SetRecordingHost(&Quiet());
    }
    ~TQuietScope() { SetRecordingHost(m_host); }
    TQuietScope(const TQuietScope&) = delete;
    TQuietScope& operator=(const TQuietScope&) = delete;

private:
    static TQuietRecordingHost& Quiet()
    {
        static TQuietRecordingHost* quiet = new TQuietRecordingHost();  // never freed, see above
        return *quiet;
    }
    IRecordingHost* m_host;
};

}  // namespace

bool IsWindowRecording(const TVCRRecordSetting& setting)
{
    return setting.RecordObject == roConversationWindow || setting.RecordObject == roPickedWindow;
}

std::optional<RECT> CaptureRectOf(const TVCRRecordSetting& setting)
{
    if (!IsWindowRecording(setting))
        return AlignSize8(setting.CaptureRect);
    // A minimised window shows nothing to record.
    if (::IsIconic(setting.TargetWindow))
        return std::nullopt;
    RECT rect = {};
    if (!::IsWindow(setting.TargetWindow) || !::GetWindowRect(setting.TargetWindow, &rect))
        rect = {};
    // Asked, not guessed from the place: monitors left of or above the primary one have negative
    // coordinates too.
    return AlignSize8(VideoSubRect(rect, setting.SubWidth, setting.SubHeight, setting.AnchorPoint, setting.AnchorType));
}

HRESULT TChatRecorder::PrepareRecord(const TVCRRecordSetting& setting, HWND notifyWindow,
                                     const TTimeStampSettings& timeStamp, const String* audioCodecConfig)
{
    if (m_control) {
        OAFilterState state = State_Stopped;
        if (SUCCEEDED(m_control->GetState(0, &state)) && state != State_Stopped)
            return VFW_E_WRONG_STATE;  // a recording runs: its graph is not given up for a guess
    }
    // A window's graph is built for its size of now; the start looks whether it has kept that size.
    if (IsWindowRecording(setting) && !CaptureRectOf(setting))
        return S_FALSE;
    const String audioCodecState = audioCodecConfig ? *audioCodecConfig : ReadSetting(L"AudioCodec.Config");
    if (PreparedFor(setting, notifyWindow, timeStamp, audioCodecState))
        return S_OK;  // built already: the user's choice has not changed
    HRESULT hr;
    {
        const TQuietScope quiet;
        try {
            hr = BuildStopped(setting, timeStamp, audioCodecState);
        } catch (...) {
            hr = E_FAIL;
        }
    }
    if (FAILED(hr)) {
        ReleaseGraph();
        return hr;
    }
    m_prepared = true;
    m_preparedFor = notifyWindow;
    m_preparedAudioCodecState = audioCodecState;
    return S_OK;
}

bool TChatRecorder::PreparedFor(const TVCRRecordSetting& setting, HWND notifyWindow,
                                const TTimeStampSettings& timeStamp, const String& audioCodecState) const
{
    if (!m_prepared || !m_graph || notifyWindow != m_preparedFor || !SameRecordingGraph(m_setting, setting) ||
        !SameTimeStamp(m_timeStamp, timeStamp) || audioCodecState != m_preparedAudioCodecState)
        return false;
    if (!IsWindowRecording(setting))
        return true;
    // The pictures follow the window wherever it goes; their size is the graph's.
    const std::optional<RECT> now = CaptureRectOf(setting);
    return now && now->right - now->left == m_captureRect.right - m_captureRect.left &&
           now->bottom - now->top == m_captureRect.bottom - m_captureRect.top;
}

HRESULT TChatRecorder::StartRecord(const TVCRRecordSetting& setting, HWND notifyWindow,
                                   const TTimeStampSettings& timeStamp, const String* audioCodecConfig)
{
    const String audioCodecState = audioCodecConfig ? *audioCodecConfig : ReadSetting(L"AudioCodec.Config");
    if (PreparedFor(setting, notifyWindow, timeStamp, audioCodecState)) {
        // Built while the user chose: only the file and the preview's place are this start's own.
        m_prepared = false;
        m_setting.OutputFile = setting.OutputFile;
        m_setting.PreviewWindow = setting.PreviewWindow;
        m_setting.PreviewWidth = setting.PreviewWidth;
        m_setting.PreviewHeight = setting.PreviewHeight;
        HRESULT hr = E_NOINTERFACE;
        ComPtr<IBaseFilter> writer;
        if (SUCCEEDED(m_graph->FindFilterByName(L"File Writer", writer.GetAddressOf())))
            hr = SetOutputFile(writer.Get()) ? RunGraph(notifyWindow) : E_FAIL;
        ShowHResult(L"Record Error - ", hr);
        return hr;
    }
    HRESULT hr = BuildStopped(setting, timeStamp, audioCodecState);
    if (FAILED(hr))
        return hr;
    hr = RunGraph(notifyWindow);
    ShowHResult(L"Record Error - ", hr);
    return hr;
}

HRESULT TChatRecorder::BuildStopped(const TVCRRecordSetting& setting, const TTimeStampSettings& timeStamp,
                                    const String& audioCodecState)
{
    ReleaseGraph();
    m_setting = setting;
    m_timeStamp = timeStamp;
    m_graphError = S_OK;
    m_stopNoticeSent = false;
    m_picturesRecorded = m_picturesDropped = 0;
    CreateGraph();
    if (!m_graph)
        return E_NOINTERFACE;  // nothing to build on: no filter graph on this system

    const std::optional<RECT> rect = CaptureRectOf(setting);
    if (!rect) {
        ShowMessage(L"MSGBOX_NoWnd");
        return E_FAIL;
    }
    m_captureRect = *rect;
    const HRESULT hr = BuildGraph(m_captureRect, audioCodecState);
    ShowHResult(L"Record Error - ", hr);
    return hr;
}

HRESULT TChatRecorder::RunGraph(HWND notifyWindow)
{
    HRESULT hr;
    if (FAILED(hr = m_renderer->put_Owner(reinterpret_cast<OAHWND>(m_setting.PreviewWindow))))
        return hr;
    if (FAILED(hr = m_renderer->put_WindowStyle(kPreviewStyle)))
        return hr;
    SetPreviewRect(m_captureRect, {0, 0, m_setting.PreviewWidth, m_setting.PreviewHeight});
    if (m_source)
        m_source->SetNotifyWindow(notifyWindow);
    ShareGraphClock(m_graph.Get());
    ListenToGraph(notifyWindow);
    return RunWhilePainting(m_control.Get());
}

HRESULT TChatRecorder::BuildGraph(const RECT& captureRect, const String& audioCodecConfig)
{
    const int width = captureRect.right - captureRect.left;
    const int height = captureRect.bottom - captureRect.top;
    HRESULT hr = S_OK;
    auto* source = new TVCRSource(L"VCR Source", nullptr, &hr, width, height);
    const ComPtr<IBaseFilter> sourceFilter = static_cast<IBaseFilter*>(source);
    auto* renderer = new TVideoRenderer(L"Video Render", &hr, nullptr);
    const ComPtr<IBaseFilter> rendererFilter = static_cast<IBaseFilter*>(renderer);

    switch (m_setting.RecordObject) {
    case roConversationWindow:
    case roPickedWindow:
        source->SetCaptureWindow(m_setting.TargetWindow, m_setting.SubWidth, m_setting.SubHeight,
                                 m_setting.AnchorPoint, m_setting.AnchorType);
        break;
    case roFullScreen:
        source->CaptureDesktop();
        break;
    case roRegion:
        source->SetCaptureRect(m_setting.CaptureRect);
        break;
    default:
        break;
    }
    source->SetFrameRate(m_setting.FrameRateIndex);
    source->SetTimeStamp(m_timeStamp);

    ComPtr<IBaseFilter> tee;
    if (FAILED(hr = AddFilterByClsid(m_graph.Get(), kInfiniteTeeClsid, L"Tee", &tee)))
        return hr;
    if (FAILED(hr = AddNamedFilter(m_graph.Get(), L"VCRSource", sourceFilter.Get())))
        return hr;
    // Kept only once the graph holds it: a start that fails before that frees the source with this
    // function's reference, and the release of the failed graph must not read its counts.
    m_source = source;
    {
        std::lock_guard lock(m_seekingLock);
        m_clockedSource = sourceFilter;
        m_clockedSourceFilter = source;
    }
    if (FAILED(hr = AddNamedFilter(m_graph.Get(), L"VCRRender", rendererFilter.Get())))
        return hr;
    m_renderer = renderer;
    if (FAILED(hr = ConnectFilters(m_graph.Get(), sourceFilter.Get(), tee.Get())))
        return hr;

    // The preview first: on the way to the renderer the graph's intelligent connect tries the free inputs
    // of the filters already in it, and a writer chain must not be one of them.
    if (FAILED(hr = ConnectFilters(m_graph.Get(), tee.Get(), rendererFilter.Get())))
        return hr;
    if (m_setting.OutputType == otAviMux) {
        source->SetFixedTiming(TRUE);
        if (FAILED(hr = BuildAviWriter(tee.Get(), audioCodecConfig)))
            return hr;
    } else if (m_setting.OutputType == otEncoder) {
        source->SetFixedTiming(TRUE);
        if (FAILED(hr = BuildEncoderWriter(tee.Get(), width, height)))
            return hr;
    }

    return S_OK;
}

void TChatRecorder::ListenToGraph(HWND notifyWindow)
{
    m_notifyWindow = notifyWindow;
    m_events = Query<IMediaEventEx>(m_graph.Get(), IID_IMediaEventEx);
    if (!m_events)
        return;
    if (!m_eventWindow)
        m_eventWindow = std::make_unique<TUtilityWindow>(TWndMethod(this, &TChatRecorder::GraphEventWindowProc));
    // Every filter's completion, not only the graph's once all renderers are done: the preview renders on
    // while a writer that has ended leaves the file without its pictures.
    m_events->CancelDefaultHandling(EC_COMPLETE);
    m_events->SetNotifyWindow(reinterpret_cast<OAHWND>(m_eventWindow->Handle()), WM_GRAPH_EVENT, 0);
}

void TChatRecorder::GraphEventWindowProc(TMessage& message)
{
    if (message.Msg == WM_TIMER && message.WParam == kStopPollTimer) {
        FinishPendingStop();
        return;
    }
    if (message.Msg != WM_GRAPH_EVENT) {
        m_eventWindow->Default(message);
        return;
    }
    long code;
    LONG_PTR param1, param2;
    while (m_events && m_events->GetEvent(&code, &param1, &param2, 0) == S_OK) {
        m_events->FreeEventParams(code, param1, param2);
        HandleGraphEvent(code, param1);
    }
}

void TChatRecorder::HandleGraphEvent(long code, LONG_PTR param1)
{
    const bool aborted = code == EC_ERRORABORT || code == EC_ERRORABORTEX || code == EC_USERABORT;
    if ((!aborted && code != EC_COMPLETE) || m_stopNoticeSent)
        return;
    // The source's own end (the user's stop, the recorded window gone) has told the engine window already.
    IRecordingHost* host = RecordingHost();
    if ((host && host->StopRequested()) || (m_source && m_source->Pin()->EndedItsStream()))
        return;
    if (aborted && code != EC_USERABORT && FAILED(HRESULT(param1)))
        m_graphError = HRESULT(param1);
    m_stopNoticeSent = true;
    ::PostMessageW(m_notifyWindow, WM_STOP_RECORDING, 0, 0);
}

bool TChatRecorder::SetOutputFile(IBaseFilter* writer)
{
    const ComPtr<IFileSinkFilter> sink = Query<IFileSinkFilter>(writer, IID_IFileSinkFilter);
    if (sink && SUCCEEDED(sink->SetFileName(m_setting.OutputFile.c_str(), nullptr)))
        return true;
    ShowMessage(L"MSGBOX_OUTPUTFILEERROR");
    return false;
}

HRESULT TChatRecorder::BuildAviWriter(IBaseFilter* tee, const String& audioCodecConfig)
{
    ComPtr<IBaseFilter> writer, mux;
    HRESULT hr;
    if (FAILED(hr = AddFilterByClsid(m_graph.Get(), CLSID_FileWriter, L"File Writer", &writer)))
        return hr;
    if (FAILED(hr = AddFilterByClsid(m_graph.Get(), CLSID_AviDest, L"AVI Mux", &mux)))
        return hr;
    SetOutputFile(writer.Get());
    if (FAILED(hr = ConnectFilters(m_graph.Get(), mux.Get(), writer.Get())))
        return hr;
    if (FAILED(hr = ConnectFilters(m_graph.Get(), tee, mux.Get())))
        return hr;
    AddSoundToMux(mux.Get(), audioCodecConfig);
    return S_OK;
}

void TChatRecorder::AddSoundToMux(IBaseFilter* mux, const String& audioCodecConfig)
{
    if (!m_setting.CaptureAudio || (m_setting.AudioCodecMode != 0 && m_setting.AudioCodecMode != 2))
        return;
    ComPtr<IBaseFilter> device;
    if (AudioDeviceByIndex(m_setting.AudioDeviceIndex, &device) != S_OK)
        return;
    EnableAudioLine(device.Get(), m_setting.AudioLine1);
    if (m_setting.AudioCodecMode == 0) {
        AddNamedFilter(m_graph.Get(), L"Audio Capture Filter", device.Get());
        ConnectFilters(m_graph.Get(), device.Get(), mux);
        return;
    }
    ComPtr<IBaseFilter> compressor;
    AddFilterByClsid(m_graph.Get(), m_setting.AudioCodecClsid, L"Audio Compress", &compressor);
    LoadObjectStateFromHex(compressor.Get(), audioCodecConfig);
    AddNamedFilter(m_graph.Get(), L"Audio Capture Filter", device.Get());
    ConnectFilters(m_graph.Get(), device.Get(), compressor.Get());
    ConnectFilters(m_graph.Get(), compressor.Get(), mux);
}

HRESULT TChatRecorder::BuildEncoderWriter(IBaseFilter* tee, int width, int height)
{
    ComPtr<IBaseFilter> encoder;
    if (FAILED(CreateComObjectFromDll(GetExeDirectory() + kEncoderComponent.File, CLSID_VevoduEncoder, nullptr,
                                      IID_IBaseFilter, reinterpret_cast<void**>(encoder.GetAddressOf()))))
        return ReportMissingComponent(kEncoderComponent);
    HRESULT hr;
    if (FAILED(hr = AddNamedFilter(m_graph.Get(), L"Video Comp", encoder.Get())))
        return hr;
    const ComPtr<IEncoderSetup> setup = Query<IEncoderSetup>(encoder.Get(), __uuidof(IEncoderSetup));
    if (!setup)
        OleCheck(E_NOINTERFACE);
    OleCheck(setup->SelectFormat(m_setting.FormatCode, 0));
    ComPtr<IEncoderVideoSettings> video;
    OleCheck(setup->GetVideoSettings(&video));
    OleCheck(setup->SetVideoSettings(video.Get()));
    OleCheck(video->SetWidth(width));
    OleCheck(video->SetHeight(height));
    OleCheck(video->SetQuality(100));
    OleCheck(video->SetKeyFrameInterval(0));
    m_setting.VideoBitrate = EncoderVideoBitrate(width, height, m_setting.FormatCode);
    OleCheck(video->SetBitRate(m_setting.VideoBitrate));

    ComPtr<IBaseFilter> writer;
    if (FAILED(hr = AddFilterByClsid(m_graph.Get(), CLSID_FileWriter, L"File Writer", &writer)))
        return hr;
    SetOutputFile(writer.Get());
    if (FAILED(hr = ConnectFilters(m_graph.Get(), tee, encoder.Get())))
        return hr;
    if (m_setting.CaptureAudio) {
        ComPtr<IBaseFilter> device;
        if (AudioDeviceByIndex(m_setting.AudioDeviceIndex, &device) == S_OK) {
            EnableAudioLine(device.Get(), m_setting.AudioLine1);
            AddNamedFilter(m_graph.Get(), L"Audio Capture Filter", device.Get());
            ConnectFilters(m_graph.Get(), device.Get(), encoder.Get());
        }
    }
    return ConnectFilters(m_graph.Get(), encoder.Get(), writer.Get());
}
