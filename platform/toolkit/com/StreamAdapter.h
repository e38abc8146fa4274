#pragma once
// An IStream over one of our streams, for COM code that wants a stream (persistent filter state,
// pictures, URL monikers) while we hold the bytes in a TStream.
#include "rtl/Stream.h"

#include <objidl.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>

enum TStreamOwnership { soReference, soOwned };

class TStreamAdapter final : public IStream {
public:
    // With soOwned the adapter frees the stream when the last reference goes; with soReference the
    // stream must outlive every reference to the adapter.
    static Microsoft::WRL::ComPtr<IStream> Create(TStream* stream, TStreamOwnership ownership = soReference);

    TStream* Stream() const noexcept { return m_stream; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) noexcept override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) noexcept override;

    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) noexcept override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER newSize) noexcept override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* dest, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) noexcept override;
    // The stream is not transacted: Commit has nothing to do and Revert nothing to undo.
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) noexcept override;
    HRESULT STDMETHODCALLTYPE Revert() noexcept override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) noexcept override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) noexcept override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) noexcept override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) noexcept override;

private:
    TStreamAdapter(TStream* stream, TStreamOwnership ownership);
    ~TStreamAdapter();

    std::atomic<ULONG> m_refCount{1};
    TStream* m_stream;
    std::unique_ptr<TStream> m_ownedStream;
};
