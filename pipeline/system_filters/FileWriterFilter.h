#pragma once
// A file writer, a stand-in for the system's (class id CLSID_FileWriter), whose Wine version gives its
// input no IStream: a multiplexer that writes through that stream then writes through a null pointer.
// One input of MEDIATYPE_Stream: each sample's bytes go at the byte offset its start time gives, and
// the input's IStream writes the same file. The file is emptied when the graph leaves the stopped state.
#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFMediaType.h"

#include <memory>

class TFileWriterInputPin;
class TMFClassFactory;

class TFileWriter : public TMFBaseFilter, public TMFImplements<TFileWriter, IFileSinkFilter, IAMFilterMiscFlags> {
public:
    explicit TFileWriter(IUnknown* owner);
    ~TFileWriter() override;

    static TMFUnknown* CreateInstance(TMFClassFactory& factory, IUnknown* outer);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    int GetPinCount() override { return 1; }
    TMFBasePin* GetPin(int index) override;
    TFileWriterInputPin& Input() { return *m_input; }

    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;

    // IFileSinkFilter: the name may change only while the graph is stopped.
    HRESULT STDMETHODCALLTYPE SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) override;
    // IAMFilterMiscFlags: a renderer, so that the graph waits for its end of stream.
    ULONG STDMETHODCALLTYPE GetMiscFlags() override;

    // The file name, empty before SetFileName; read under Lock.
    const String& FileName() const { return m_fileName; }
    // From the input: the end of the stream, which completes the graph once it runs.
    void EndOfStreamReached();
    void ClearEndOfStream();

private:
    std::unique_ptr<TFileWriterInputPin> m_input;
    String m_fileName;
    TMFMediaType m_fileType;
    bool m_endOfStream = false;
};
