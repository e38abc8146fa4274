#include "apptools/FileReplace.h"

#include "rtl/Exceptions.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

namespace {

String SystemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    String reason = length ? String(text, length) : L"system error " + std::to_wstring(error);
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return reason;
}

template <typename E>
[[noreturn]] void RaiseFor(const String& fileName, DWORD error)
{
    throw E(L"Cannot write file \"" + fileName + L"\". " + SystemReason(error));
}

// Writes and flushes the whole of `bytes`; the handle is closed here so that its error is seen too.
DWORD WriteAndClose(HANDLE file, const std::string& bytes)
{
    DWORD error = ERROR_SUCCESS;
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        error = ::GetLastError();
    else if (written != bytes.size())
        error = ERROR_DISK_FULL;
    else if (!::FlushFileBuffers(file))
        error = ::GetLastError();
    if (!::CloseHandle(file) && error == ERROR_SUCCESS)
        error = ::GetLastError();
    return error;
}

struct TReplaceFailure {
    DWORD Error = ERROR_SUCCESS;
    bool Created = true;  // false: the new file could not even be made
};

// Windows refuses to replace a read-only file; Wine, run by an administrator, does not: asked here
// so that the file's read-only mark keeps it whole everywhere.
bool IsReadOnly(const String& fileName)
{
    const DWORD attributes = ::GetFileAttributesW(fileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

TReplaceFailure ReplaceFile(const String& fileName, const std::string& bytes)
{
    if (IsReadOnly(fileName))
        return {ERROR_ACCESS_DENIED, false};
    // Beside the file, so that taking its place is a rename on the same volume.
    const String temporary = fileName + L".new";
    TOwnedFileHandle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {::GetLastError(), false};
    if (const DWORD error = WriteAndClose(file.Release(), bytes); error != ERROR_SUCCESS) {
        ::DeleteFileW(temporary.c_str());
        return {error, true};
    }
    if (!::MoveFileExW(temporary.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return {error, true};
    }
    return {};
}

}  // namespace

void WriteFileReplacing(const String& fileName, const std::string& bytes)
{
    const TReplaceFailure failure = ReplaceFile(fileName, bytes);
    if (failure.Error == ERROR_SUCCESS)
        return;
    if (!failure.Created)
        RaiseFor<EFCreateError>(fileName, failure.Error);
    RaiseFor<EWriteError>(fileName, failure.Error);
}

String TryWriteFileReplacing(const String& fileName, const std::string& bytes)
{
    const TReplaceFailure failure = ReplaceFile(fileName, bytes);
    return failure.Error == ERROR_SUCCESS ? String() : SystemReason(failure.Error);
}

bool CanReplaceFile(const String& fileName)
{
    if (IsReadOnly(fileName))
        return false;
    TOwnedFileHandle file(::CreateFileW(fileName.c_str(), GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}
