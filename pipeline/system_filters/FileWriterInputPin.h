#pragma once
// The file writer's input: takes MEDIATYPE_Stream of any subtype and writes each sample at its start
// time, a byte offset. Its IStream writes the same file for a multiplexer that writes through a stream;
// after the graph has stopped (downstream filters stop first, so a multiplexer finishes its headers
// then) each call opens the file again for as long as it takes.
#include "pipeline/system_filters/WriterFile.h"
#include "pipeline/framework/MFBaseInputPin.h"

#include <objidl.h>

#include <optional>

class TFileWriter;

class TFileWriterInputPin : public TMFBaseInputPin, public TMFImplements<TFileWriterInputPin, IStream> {
public:
    TFileWriterInputPin(TFileWriter& writer, TMFCritSec* lock);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    // Opens the file, emptied; the graph's pause fails when it cannot.
    HRESULT Active() override;
    HRESULT Inactive() override;
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;

    // ISequentialStream: the file is open for writing only.
    HRESULT STDMETHODCALLTYPE Read(void* data, ULONG size, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) override;
    // IStream
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }  // nothing is held back to revert
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** stream) override;

private:
    // Runs `action` on the open file, or on the file opened again for the call while stopped. Holds
    // m_fileLock.
    template <typename Action>
    HRESULT WithFile(Action action);
    // A lost write: the graph hears of it once a run, as an abort.
    HRESULT WriteFailed(HRESULT hr);

    TFileWriter& m_writer;
    // Guards the file and the stream position; never held while taking the filter lock.
    TMFCritSec m_fileLock;
    std::optional<TWriterFile> m_file;
    ULONGLONG m_streamPosition = 0;
    bool m_failureReported = false;
};
