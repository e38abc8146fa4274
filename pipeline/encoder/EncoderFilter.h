#pragma once
// The encoder component's filter: video and sound in, the muxed file of the selected format out to a
// file writer. The file is one TEncoderSession, opened when the graph pauses and finished at the video's
// end of stream or, at the latest, when the running graph pauses on its way to stop. Its video encoder,
// the costly part of the start, is opened ahead as soon as the video input and the output are connected,
// so that a graph built before the user starts the recording pauses quickly.
#include "pipeline/encoder/EncoderFormat.h"
#include "pipeline/encoder/EncoderInputPin.h"
#include "pipeline/encoder/EncoderInterfaces.h"
#include "pipeline/encoder/EncoderOutputPin.h"
#include "pipeline/encoder/EncoderSession.h"
#include "pipeline/encoder/EncoderVideoSettings.h"
#include "pipeline/framework/MFBaseFilter.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class TMFClassFactory;

class TEncoderFilter : public TMFBaseFilter, public TMFImplements<TEncoderFilter, IEncoderSetup> {
public:
    explicit TEncoderFilter(IUnknown* owner);
    ~TEncoderFilter() override;

    // For the class factory.
    static TMFUnknown* CreateInstance(TMFClassFactory& factory, IUnknown* outer);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    // IMediaFilter
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    // IEncoderSetup
    HRESULT STDMETHODCALLTYPE SelectFormat(int formatCode, int reserved) override;
    HRESULT STDMETHODCALLTYPE GetVideoSettings(IEncoderVideoSettings** settings) override;
    HRESULT STDMETHODCALLTYPE SetVideoSettings(IEncoderVideoSettings* settings) override;

    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;

    // From the input pins, on their streaming threads.
    HRESULT WriteVideo(const uint8_t* pixels, size_t size, REFERENCE_TIME start, REFERENCE_TIME stop);
    HRESULT WriteAudio(const uint8_t* data, size_t size, REFERENCE_TIME start);
    HRESULT EndOfInput(TEncoderStream stream);

    int FormatCode() const { return m_format ? m_format->Code : 0; }
    // From the pins, once connected: opens the next session's video encoder when both ends are there.
    void PrepareVideo();

private:
    // A video encoder opened ahead, with what it was opened for.
    struct TPreparedVideo {
        const TEncoderFormat* Format;
        TVideoInput Input;
        TVideoSettings Settings;
        std::unique_ptr<TVideoEncoder> Encoder;
    };

    HRESULT StartSession();
    // The encoder opened ahead when it was opened for these, else a new one; raises EEncoderError.
    std::unique_ptr<TVideoEncoder> TakeVideoEncoder(const TVideoInput& input, const TVideoSettings& settings);
    // Finishes the file; the end of stream goes downstream only while the writer still takes data.
    HRESULT FinishSession(bool deliverEndOfStream);
    // Tells the graph's event sink (EC_ERRORABORT) of a recording's first failure; returns `hr`.
    HRESULT ReportFailure(HRESULT hr);

    const TEncoderFormat* m_format = nullptr;
    Microsoft::WRL::ComPtr<TEncoderVideoSettings> m_settings;
    std::unique_ptr<TEncoderInputPin> m_videoPin;
    std::unique_ptr<TEncoderInputPin> m_audioPin;
    std::unique_ptr<TEncoderOutputPin> m_outputPin;
    // Guards m_session between the streaming threads and the graph's start and stop. Taken after the
    // filter lock, never before it.
    std::mutex m_sessionLock;
    std::unique_ptr<TEncoderSession> m_session;
    std::optional<TPreparedVideo> m_preparedVideo;  // under the filter lock
    std::atomic<bool> m_failureReported{false};
    // The inputs that delivered their end of stream in this run.
    std::atomic<bool> m_videoEnded{false};
    std::atomic<bool> m_audioEnded{false};
};
