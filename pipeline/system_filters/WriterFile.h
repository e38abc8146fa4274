#pragma once
// The file the file writer fills: positioned writes (a muxer goes back to fill in its headers), its size,
// and a handle that closes with the object.
#include <windows.h>

#include <optional>

#include "rtl/String.h"
#include "toolkit/objects/Owned.h"

class TWriterFile {
public:
    // A new, empty file in place of whatever was there (`truncate`), or the existing file as it is.
    static HRESULT Open(const String& path, bool truncate, std::optional<TWriterFile>& file);

    // All of `data` at `offset`, or a failure: a short write (a full disk) fails too.
    HRESULT WriteAt(ULONGLONG offset, const void* data, ULONG size);
    HRESULT Size(ULONGLONG& size) const;
    // Cuts the file at `size`, or extends it there.
    HRESULT SetSize(ULONGLONG size);
    HRESULT Flush();

private:
    explicit TWriterFile(TOwnedFileHandle handle) : m_handle(std::move(handle)) {}

    TOwnedFileHandle m_handle;
};

// The result of a failed Win32 call, from GetLastError.
HRESULT LastErrorResult();
