#pragma once
// An output pin of a TMFSource with its own streaming thread: while the filter is paused or running,
// the thread takes an empty sample, lets the descendant fill it (FillBuffer) and delivers it, until
// the descendant's data ends or the graph stops.
#include <windows.h>

#include "pipeline/framework/MFAMThread.h"
#include "pipeline/framework/MFBaseOutputPin.h"

class TMFSource;

class TMFSourceStream : public TMFBaseOutputPin {
public:
    // Requests of the streaming thread.
    enum TCommand : DWORD { CmdInit = 0, CmdPause = 1, CmdRun = 2, CmdStop = 3, CmdExit = 4 };

    // Adds itself to `filter`; `result` receives the outcome.
    TMFSourceStream(String objectName, HRESULT* result, TMFSource* filter, String pinName);
    ~TMFSourceStream() override;

    // The pin's 1-based number as text.
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT Active() override;
    HRESULT Inactive() override;
    // Accepts exactly the single preferred type.
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;

    // Fills a sample: S_OK delivers it, S_FALSE ends the stream, a failure aborts it.
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
    virtual HRESULT OnThreadCreate();
    virtual HRESULT OnThreadDestroy();
    virtual HRESULT OnThreadStartPlay();
    // The single preferred type of a pin that offers one.
    virtual HRESULT GetMediaType(AM_MEDIA_TYPE* type);

    TMFSource* SourceFilter() const { return m_filter; }

protected:
    virtual DWORD ThreadProc();
    virtual HRESULT DoBufferProcessingLoop();

    HRESULT Init() { return static_cast<HRESULT>(m_thread.CallWorker(CmdInit)); }
    HRESULT Pause() { return static_cast<HRESULT>(m_thread.CallWorker(CmdPause)); }
    HRESULT Stop() { return static_cast<HRESULT>(m_thread.CallWorker(CmdStop)); }
    HRESULT Exit() { return static_cast<HRESULT>(m_thread.CallWorker(CmdExit)); }
    DWORD GetRequest() { return m_thread.GetRequest(); }
    bool CheckRequest(DWORD* request) { return m_thread.CheckRequest(request); }
    void Reply(HRESULT value) { m_thread.Reply(static_cast<DWORD>(value)); }

private:
    TMFAMThread m_thread;
    TMFSource* m_filter;
};
