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

#include <memory>
#include <mutex>

#include <wrl/client.h>

class TUtilityWindow;
class TVCRSource;
class TVideoRenderer;
struct TMessage;

// The encoder's bit rate for a capture of width x height: the constant for the format, times the
// frame's size in 320 x 240 units rounded half to even.
int EncoderVideoBitrate(int width, int height, int formatCode);

class TChatRecorder : public TObject {
public:
    TChatRecorder();
    ~TChatRecorder() override;

    // A running graph, or a failure with the partly built graph left stopped. Encoder failures
    // raise EOleSysError to the caller.
    HRESULT StartRecord(const TVCRRecordSetting& setting, HWND notifyWindow, const TTimeStampSettings& timeStamp);
    HRESULT StopRecord();
    HRESULT ReleaseGraph();
    HRESULT CreateGraph();
    // Any thread: the graph's position in 100-ns units, 0 without a graph.
    LONGLONG GetPosition();
    void SetPreviewRect(const RECT& captureRect, const RECT& box);

    // Why the running graph ended by itself (a failed write, an encoder failure), S_OK while it has not;
    // for the engine window to show after the stop notice.
    HRESULT GraphError() const { return m_graphError; }

    const TVCRRecordSetting& Setting() const { return m_setting; }
    const TTimeStampSettings& TimeStamp() const { return m_timeStamp; }
    TVideoRenderer* Renderer() const { return m_renderer; }
    IGraphBuilder* Graph() const { return m_graph.Get(); }

private:
    HRESULT BuildGraph(const RECT& captureRect, HWND notifyWindow, const String& audioCodecConfig);
    HRESULT BuildAviWriter(IBaseFilter* tee, const String& audioCodecConfig);
    HRESULT BuildEncoderWriter(IBaseFilter* tee, int width, int height);
    void SetOutputFile(IBaseFilter* writer);
    void AddSoundToMux(IBaseFilter* mux, const String& audioCodecConfig);
    // Lets the sound input deliver what it recorded up to now and end its stream, before the graph stops.
    void DrainSound();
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
    TVCRRecordSetting m_setting;
    TVideoRenderer* m_renderer = nullptr;  // the graph holds it
    TTimeStampSettings m_timeStamp = {};
    TVCRSource* m_source = nullptr;  // the graph holds it
    std::unique_ptr<TUtilityWindow> m_eventWindow;
    Microsoft::WRL::ComPtr<IMediaEventEx> m_events;
    HWND m_notifyWindow = nullptr;
    bool m_stopNoticeSent = false;
    HRESULT m_graphError = S_OK;
};
