#include "web/download/UrlCheck.h"

#include "web/download/WebUrl.h"

#include <wininet.h>

#include <atomic>

struct TUrlCheck::TState {
    explicit TState(const String& url) : Url(url), FinishedEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~TState()
    {
        if (FinishedEvent)
            ::CloseHandle(FinishedEvent);
    }

    const String Url;
    const HANDLE FinishedEvent;
    // Written by the check's thread before `Done`, read by the waiting thread only after it.
    String Status;
    DWORD Error = 0;
    std::atomic<bool> Done{false};
    // The thread's own reference, taken over by Run.
    std::shared_ptr<TState> Self;
};

TUrlCheck::TUrlCheck(const String& url) : m_state(std::make_shared<TState>(url))
{
    if (!m_state->FinishedEvent)
        return;
    m_state->Self = m_state;
    const HANDLE thread = ::CreateThread(nullptr, 0, &TUrlCheck::Run, m_state.get(), 0, nullptr);
    if (!thread) {
        m_state->Self.reset();
        return;
    }
    ::CloseHandle(thread);
    m_started = true;
}

TUrlCheck::~TUrlCheck() = default;

DWORD WINAPI TUrlCheck::Run(void* state)
{
    const std::shared_ptr<TState> self = std::move(static_cast<TState*>(state)->Self);
    TUrl check;
    check.OnError = [&](TObject*, int code, const String&) { self->Error = static_cast<DWORD>(code); };
    self->Status = check.QueryUrlInfo(self->Url, HTTP_QUERY_STATUS_CODE);
    self->Done = true;
    ::SetEvent(self->FinishedEvent);
    return 0;
}

bool TUrlCheck::Started() const
{
    return m_started;
}

HANDLE TUrlCheck::Finished() const
{
    return m_state->FinishedEvent;
}

bool TUrlCheck::Done() const
{
    return m_state->Done;
}

String TUrlCheck::Status() const
{
    return Done() ? m_state->Status : String();
}

DWORD TUrlCheck::Error() const
{
    return Done() ? m_state->Error : 0;
}
