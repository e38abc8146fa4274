#include "toolkit/objects/SyncObjs.h"

namespace {

const wchar_t* NameOrNull(const wchar_t* name)
{
    return name && *name ? name : nullptr;
}

}  // namespace

void THandleObject::Attach(HANDLE handle) noexcept
{
    m_lastError = handle ? 0 : ::GetLastError();
    m_handle.Reset(handle);
}

TWaitResult THandleObject::WaitFor(DWORD timeout)
{
    if (!m_handle)
        return wrError;
    switch (::WaitForSingleObject(m_handle.Get(), timeout)) {
    case WAIT_OBJECT_0:
        return wrSignaled;
    case WAIT_TIMEOUT:
        return wrTimeout;
    case WAIT_ABANDONED:
        return wrAbandoned;
    default:
        m_lastError = ::GetLastError();
        return wrError;
    }
}

TEventObject::TEventObject(bool manualReset, bool initialState, const wchar_t* name)
{
    Attach(::CreateEventW(nullptr, manualReset, initialState, NameOrNull(name)));
}

TMutex::TMutex(bool initialOwner, const wchar_t* name)
{
    HANDLE handle = ::CreateMutexW(nullptr, initialOwner, NameOrNull(name));
    m_alreadyExisted = handle && ::GetLastError() == ERROR_ALREADY_EXISTS;
    Attach(handle);
}
