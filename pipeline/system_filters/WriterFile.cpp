#include "pipeline/system_filters/WriterFile.h"

HRESULT LastErrorResult()
{
    const DWORD error = ::GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

HRESULT TWriterFile::Open(const String& path, bool truncate, std::optional<TWriterFile>& file)
{
    file.reset();
    // Readers may look at a recording while it grows; nobody else may write it.
    TOwnedFileHandle handle(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          truncate ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        return LastErrorResult();
    file = TWriterFile(std::move(handle));
    return S_OK;
}

HRESULT TWriterFile::WriteAt(ULONGLONG offset, const void* data, ULONG size)
{
    if (size == 0)
        return S_OK;
    OVERLAPPED position{};
    position.Offset = DWORD(offset);
    position.OffsetHigh = DWORD(offset >> 32);
    DWORD written = 0;
    if (!::WriteFile(m_handle.Get(), data, size, &written, &position))
        return LastErrorResult();
    return written == size ? S_OK : HRESULT_FROM_WIN32(ERROR_HANDLE_DISK_FULL);
}

HRESULT TWriterFile::Size(ULONGLONG& size) const
{
    LARGE_INTEGER bytes{};
    if (!::GetFileSizeEx(m_handle.Get(), &bytes))
        return LastErrorResult();
    size = ULONGLONG(bytes.QuadPart);
    return S_OK;
}

HRESULT TWriterFile::SetSize(ULONGLONG size)
{
    LARGE_INTEGER end{};
    end.QuadPart = LONGLONG(size);
    if (!::SetFilePointerEx(m_handle.Get(), end, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_handle.Get()))
        return LastErrorResult();
    return S_OK;
}

HRESULT TWriterFile::Flush()
{
    return ::FlushFileBuffers(m_handle.Get()) ? S_OK : LastErrorResult();
}
