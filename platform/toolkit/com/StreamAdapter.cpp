#include "toolkit/com/StreamAdapter.h"

#include "rtl/Exceptions.h"
#include "toolkit/com/ComHelpers.h"

#include <cstdint>
#include <limits>
#include <vector>

Microsoft::WRL::ComPtr<IStream> TStreamAdapter::Create(TStream* stream, TStreamOwnership ownership)
{
    return AdoptNew<IStream>(new TStreamAdapter(stream, ownership));
}

TStreamAdapter::TStreamAdapter(TStream* stream, TStreamOwnership ownership)
    : m_stream(stream), m_ownedStream(ownership == soOwned ? stream : nullptr)
{
}

TStreamAdapter::~TStreamAdapter() = default;

HRESULT STDMETHODCALLTYPE TStreamAdapter::QueryInterface(REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TStreamAdapter::AddRef() noexcept
{
    return ++m_refCount;
}

ULONG STDMETHODCALLTYPE TStreamAdapter::Release() noexcept
{
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Read(void* buffer, ULONG count, ULONG* read) noexcept
{
    if (read)
        *read = 0;
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    try {
        const auto got = static_cast<ULONG>(m_stream->Read(buffer, count));
        if (read)
            *read = got;
        return got == count ? S_OK : S_FALSE;  // a short read is no failure
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Write(const void* buffer, ULONG count, ULONG* written) noexcept
{
    if (written)
        *written = 0;
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    try {
        const auto put = static_cast<ULONG>(m_stream->Write(buffer, count));
        if (written)
            *written = put;
        return put == count ? S_OK : STG_E_MEDIUMFULL;
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) noexcept
{
    TSeekOrigin seekOrigin;
    switch (origin) {
    case STREAM_SEEK_SET: seekOrigin = soBeginning; break;
    case STREAM_SEEK_CUR: seekOrigin = soCurrent; break;
    case STREAM_SEEK_END: seekOrigin = soEnd; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    try {
        const std::int64_t position = m_stream->Seek(move.QuadPart, seekOrigin);
        if (newPosition)
            newPosition->QuadPart = static_cast<ULONGLONG>(position);
        return S_OK;
    } catch (const EStreamError&) {
        return STG_E_INVALIDFUNCTION;  // before the start: what IStream says for that
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::SetSize(ULARGE_INTEGER newSize) noexcept
{
    if (newSize.QuadPart > static_cast<ULONGLONG>(std::numeric_limits<std::int64_t>::max()))
        return STG_E_INVALIDFUNCTION;
    try {
        m_stream->SetSize(static_cast<std::int64_t>(newSize.QuadPart));
        return S_OK;
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::CopyTo(IStream* dest, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                                 ULARGE_INTEGER* written) noexcept
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    if (!dest)
        return STG_E_INVALIDPOINTER;
    try {
        std::vector<unsigned char> block(64 * 1024);
        ULONGLONG left = count.QuadPart;
        while (left > 0) {
            const auto want = static_cast<std::int64_t>(left < block.size() ? left : block.size());
            const std::int64_t got = m_stream->Read(block.data(), want);
            if (got <= 0)
                break;
            if (read)
                read->QuadPart += static_cast<ULONGLONG>(got);
            ULONG put = 0;
            const HRESULT hr = dest->Write(block.data(), static_cast<ULONG>(got), &put);
            if (written)
                written->QuadPart += put;
            if (FAILED(hr))
                return hr;
            left -= static_cast<ULONGLONG>(got);
        }
        return S_OK;
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Commit(DWORD) noexcept
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Revert() noexcept
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) noexcept
{
    return STG_E_INVALIDFUNCTION;  // no region locking on our streams
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) noexcept
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Stat(STATSTG* stat, DWORD) noexcept
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};  // no name to hand out, whatever the flags ask
    stat->type = STGTY_STREAM;
    try {
        stat->cbSize.QuadPart = static_cast<ULONGLONG>(m_stream->Size());
        return S_OK;
    } catch (...) {
        return HResultFromException(std::current_exception());
    }
}

HRESULT STDMETHODCALLTYPE TStreamAdapter::Clone(IStream** clone) noexcept
{
    if (clone)
        *clone = nullptr;
    return E_NOTIMPL;  // two positions over one TStream cannot be kept apart
}
