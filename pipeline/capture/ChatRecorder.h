#pragma once
// Builds, runs, stops and releases the media graph of one recording: the screen-capture source into
// a tee, one branch to the preview renderer in the main form's panel, the other to the writer chain
// of the chosen output (AVI multiplexer or the encoder component, then a file writer), with the
// sound of an audio input. GUI thread only, except GetPosition.
#include "pipeline/capture/VCRDef.h"
#include "rtl/Object.h"

#include <windows.h>
#include <strmif.h>
#include <control.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <wrl/client.h>

class TUtilityWindow;
class TVCRSource;
class TVideoRenderer;
struct TMessage;

// Loads the libraries of a recording's parts (the filter graph, the tee, the writers, the encoder
// component) on a thread of its own and keeps them for the process, once: what the first recording would
// otherwise spend between the user's Record and its first picture. Returns at once.
void WarmUpRecordingParts();

// The encoder's bit rate for a capture of width x height: the constant for the format, times the
// frame's size in 320 x 240 units rounded half to even.
int EncoderVideoBitrate(int width, int height, int formatCode);

// Two settings that build the same graph: they differ at most in the file written and the preview's place.
bool SameRecordingGraph(const TVCRRecordSetting& a, const TVCRRecordSetting& b);
// A recording of a window (a conversation's or a picked one), which the pictures follow where it goes.
bool IsWindowRecording(const TVCRRecordSetting& setting);
// What the recording of `setting` grabs now, its size cut to whole multiples of 8: the region or the
// screen, or the window's part as it stands now; none for a minimised window.
std::optional<RECT> CaptureRectOf(const TVCRRecordSetting& setting);

class TChatRecorder : public TObject {
public:
    TChatRecorder();
    ~TChatRecorder() override;

    // A running graph, or a failure with the partly built graph left stopped. Encoder failures
    // raise EOleSysError to the caller. `audioCodecConfig`: the audio compressor's state for this
    // recording (the codec's as the dialog kept it); null takes the setting "AudioCodec.Config".
    // A start of a graph that PrepareRecord built for the same setting (it may differ in the file and the
    // preview's place) only runs it. While the graph starts, this thread's windows paint (and nothing else).
    HRESULT StartRecord(const TVCRRecordSetting& setting, HWND notifyWindow, const TTimeStampSettings& timeStamp,
                        const String* audioCodecConfig = nullptr);
    // Builds the graph of `setting` ahead of the user's Record and leaves it stopped: what costs time
    // (the filters made, the encoder opened, the pins connected) is done before the click. Shows nothing;
    // a failure leaves no graph, and the start then builds anew and says what went wrong. Refused while
    // a recording runs; S_FALSE (nothing built) for a window, whose size is read at the start. The graph
    // prepared for the same setting already is kept as it is. Its source grabs nothing until it runs.
    HRESULT PrepareRecord(const TVCRRecordSetting& setting, HWND notifyWindow, const TTimeStampSettings& timeStamp,
                          const String* audioCodecConfig = nullptr);
    bool Prepared() const { return m_prepared; }
    HRESULT StopRecord();
    // Ends the recording without holding the caller: the sound input is told to stop now, and the graph
    // is stopped and released once it has delivered what it recorded until then and, when the host has
    // asked for the stop, the source has handed over the picture of the stop's slot (or after
    // kSoundDrainWait). `stopped` runs then, from this thread's message loop, or before the return when
    // there is nothing to wait for. A start or a StopRecord meanwhile ends the wait without it.
    void BeginStopRecord(std::function<void()> stopped);
    bool StopPending() const { return m_stopPending; }
    HRESULT ReleaseGraph();
    HRESULT CreateGraph();
    // Any thread: the recording's time in 100-ns units, the stream time its samples are stamped with while
    // it runs (what the file holds up to now); 0 without a graph.
    LONGLONG GetPosition();
    void SetPreviewRect(const RECT& captureRect, const RECT& box);

    // Why the running graph ended by itself (a failed write, an encoder failure), S_OK while it has not;
    // for the engine window to show after the stop notice.
    HRESULT GraphError() const { return m_graphError; }
    // The slots of the last recording that got a picture and those that got none, as its source counted
    // them when its graph was released.
    uint64_t PicturesRecorded() const { return m_picturesRecorded; }
    uint64_t PicturesDropped() const { return m_picturesDropped; }

    const TVCRRecordSetting& Setting() const { return m_setting; }
    const TTimeStampSettings& TimeStamp() const { return m_timeStamp; }
    TVideoRenderer* Renderer() const { return m_renderer; }
    IGraphBuilder* Graph() const { return m_graph.Get(); }

private:
    bool PreparedFor(const TVCRRecordSetting& setting, HWND notifyWindow, const TTimeStampSettings& timeStamp,
                     const String& audioCodecState) const;
    // The graph of `setting`, built and stopped.
    HRESULT BuildStopped(const TVCRRecordSetting& setting, const TTimeStampSettings& timeStamp,
                         const String& audioCodecState);
    HRESULT BuildGraph(const RECT& captureRect, const String& audioCodecConfig);
    // The built graph shown in the preview, its events listened to, and run.
    HRESULT RunGraph(HWND notifyWindow);
    HRESULT BuildAviWriter(IBaseFilter* tee, const String& audioCodecConfig);
    HRESULT BuildEncoderWriter(IBaseFilter* tee, int width, int height);
    bool SetOutputFile(IBaseFilter* writer);
    void AddSoundToMux(IBaseFilter* mux, const String& audioCodecConfig);
    // Lets the sound input deliver what it recorded up to now and end its stream, and the source its last
    // picture, before the graph stops: tells the sound's connected outputs to stop now; StreamsEnded says
    // when they and the source have.
    void StartStreamsEnding();
    bool StreamsEnded() const;
    void CancelStreamsEnding();
    void FinishPendingStop();
    // Ten seconds of sound, all the input holds, go downstream in far less.
    static constexpr ULONGLONG kSoundDrainWait = 3000;
    // The graph's events come to a window of this thread; an abort or a completion that the source did
    // not cause itself asks the engine window to stop, once, as when the recorded window closes.
    void ListenToGraph(HWND notifyWindow);
    void GraphEventWindowProc(TMessage& message);
    void HandleGraphEvent(long code, LONG_PTR param1);

    Microsoft::WRL::ComPtr<IGraphBuilder> m_graph;
    Microsoft::WRL::ComPtr<IMediaControl> m_control;
    std::mutex m_seekingLock;  // the grab thread asks the position while the GUI thread releases
    Microsoft::WRL::ComPtr<IMediaSeeking> m_seeking;
    // The source, whose stream time the position is while it runs; under m_seekingLock.
    Microsoft::WRL::ComPtr<IBaseFilter> m_clockedSource;
    TVCRSource* m_clockedSourceFilter = nullptr;
    TVCRRecordSetting m_setting;
    TVideoRenderer* m_renderer = nullptr;  // the graph holds it
    TTimeStampSettings m_timeStamp = {};
    TVCRSource* m_source = nullptr;  // the graph holds it
    std::unique_ptr<TUtilityWindow> m_eventWindow;
    Microsoft::WRL::ComPtr<IMediaEventEx> m_events;
    HWND m_notifyWindow = nullptr;
    bool m_stopPending = false;
    bool m_sourceEnding = false;  // the source ends its stream on the host's stop request
    std::vector<Microsoft::WRL::ComPtr<IAMStreamControl>> m_draining;
    ULONGLONG m_drainBound = 0;
    std::function<void()> m_onStopped;
    uint64_t m_picturesRecorded = 0;
    uint64_t m_picturesDropped = 0;
    bool m_stopNoticeSent = false;
    HRESULT m_graphError = S_OK;
    RECT m_captureRect = {};
    bool m_prepared = false;
    HWND m_preparedFor = nullptr;
    String m_preparedAudioCodecState;
};
