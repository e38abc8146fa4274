#pragma once
// An AVI multiplexer, a stand-in for the system's (class id CLSID_AviDest), whose Wine version refuses
// every sound input. Inputs of video (VIDEOINFOHEADER, RGB or compressed) and sound (WAVEFORMATEX), one
// free input always; the output writes a plain AVI file through the file writer's IStream. The file is
// finished at the end of every input's stream, or when the graph stops without one.
#include "pipeline/system_filters/AviFileWriter.h"
#include "pipeline/system_filters/AviInterleaver.h"
#include "pipeline/framework/MFBaseFilter.h"

#include <memory>
#include <optional>
#include <vector>

class TAviMuxInputPin;
class TAviMuxOutputPin;
class TMFClassFactory;

class TAviMuxFilter : public TMFBaseFilter, public TMFImplements<TAviMuxFilter, IConfigInterleaving> {
public:
    static constexpr size_t kMostStreams = 99;

    explicit TAviMuxFilter(IUnknown* owner);
    ~TAviMuxFilter() override;

    static TMFUnknown* CreateInstance(TMFClassFactory& factory, IUnknown* outer);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;
    TAviMuxOutputPin& Output() { return *m_output; }

    // Leaving the stopped state starts a file, whose streams are the connected inputs in pin order.
    HRESULT STDMETHODCALLTYPE Pause() override;
    // Finishes the file when no end of stream did.
    HRESULT STDMETHODCALLTYPE Stop() override;

    // IConfigInterleaving: the modes are accepted and kept; the file is always interleaved in time order.
    HRESULT STDMETHODCALLTYPE put_Mode(InterleavingMode mode) override;
    HRESULT STDMETHODCALLTYPE get_Mode(InterleavingMode* mode) override;
    HRESULT STDMETHODCALLTYPE put_Interleaving(const REFERENCE_TIME* leaving, const REFERENCE_TIME* preroll) override;
    HRESULT STDMETHODCALLTYPE get_Interleaving(REFERENCE_TIME* leaving, REFERENCE_TIME* preroll) override;

    // From an input that has just been connected: keeps one input free.
    void InputConnected();
    // From the inputs' streaming threads. S_FALSE: the file is full or finished, the sample is not kept.
    HRESULT ReceiveChunk(size_t stream, TAviChunk chunk);
    HRESULT EndOfStream(size_t stream);

private:
    struct TSession {
        TSession(IStream* stream, std::vector<TAviStreamInfo> streams);
        TAviFileWriter File;
        TAviInterleaver Queue;
        HRESULT Failure = S_OK;  // the first failed write
    };

    void AddInput();
    HRESULT StartSession();
    // Writes what the queue lets go, all of it with `drain`, then with `finish` the index and headers.
    // Holds m_sessionLock.
    HRESULT WriteQueued(bool drain, bool finish);
    // A failed write, reported to the graph once a file.
    HRESULT Failed(HRESULT hr);

    std::vector<std::unique_ptr<TAviMuxInputPin>> m_inputs;
    std::unique_ptr<TAviMuxOutputPin> m_output;
    // Guards the session; taken after the filter lock, never before it.
    TMFCritSec m_sessionLock;
    std::unique_ptr<TSession> m_session;
    InterleavingMode m_mode = INTERLEAVE_CAPTURE;
    REFERENCE_TIME m_leaving = 10'000'000, m_preroll = 0;
};
