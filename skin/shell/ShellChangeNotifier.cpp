#include "skin/shell/ShellChangeNotifier.h"

#include "rtl/StringRoutines.h"

DWORD NotifyFiltersToFlags(TNotifyFilters filters)
{
    DWORD flags = filters & 0x1F;
    if (filters & nfSecurityChange)
        flags |= FILE_NOTIFY_CHANGE_SECURITY;
    return flags;
}

namespace {

class TLock {
public:
    explicit TLock(CRITICAL_SECTION& section) : m_section(section) { ::EnterCriticalSection(&m_section); }
    ~TLock() { ::LeaveCriticalSection(&m_section); }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

}  // namespace

TskShellChangeThread::TskShellChangeThread(TThreadMethod changeProc)
    : m_stopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_retargetEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_changeProc(std::move(changeProc))
{
    ::InitializeCriticalSection(&m_lock);
}

TskShellChangeThread::~TskShellChangeThread()
{
    Stop();
    if (m_changeHandle != INVALID_HANDLE_VALUE)
        ::FindCloseChangeNotification(m_changeHandle);
    ::DeleteCriticalSection(&m_lock);
}

void TskShellChangeThread::Retarget(const String& directory, bool subtree, DWORD flags)
{
    {
        TLock lock(m_lock);
        m_watchDir = directory;
        m_watchTree = subtree;
        m_filterFlags = flags;
        m_retargeted = true;
    }
    ::SetEvent(m_retargetEvent.Get());
}

void TskShellChangeThread::Stop()
{
    if (!Started() || Finished()) {
        if (Started())
            WaitFor();
        return;
    }
    m_stopping = true;
    Terminate();
    ::SetEvent(m_stopEvent.Get());
    RemoveQueuedEvents(this);
    WaitFor();
}

HANDLE TskShellChangeThread::OpenTarget()
{
    TLock lock(m_lock);
    m_retargeted = false;
    return ::FindFirstChangeNotificationW(m_watchDir.c_str(), m_watchTree, m_filterFlags);
}

void TskShellChangeThread::ReportChange()
{
    // Runs on the GUI thread; the notifier may be stopping meanwhile.
    if (!m_stopping && m_changeProc)
        m_changeProc();
}

void TskShellChangeThread::Execute()
{
    // A directory that cannot be watched (gone, or not yet made) idles the watcher until the next
    // retarget or stop, as a retarget to one does: the view's next folder is watched all the same.
    m_changeHandle = OpenTarget();
    while (!Terminated()) {
        HANDLE waits[3] = {m_stopEvent.Get(), m_retargetEvent.Get(), m_changeHandle};
        // A retarget to a directory that cannot be watched idles until the next retarget or stop.
        const DWORD count = m_changeHandle == INVALID_HANDLE_VALUE ? 2 : 3;
        const DWORD woken = ::WaitForMultipleObjects(count, waits, FALSE, INFINITE);
        if (woken == WAIT_FAILED || woken == WAIT_OBJECT_0)
            break;
        if (woken == WAIT_OBJECT_0 + 2) {
            Synchronize([this] { ReportChange(); });
            if (!::FindNextChangeNotification(m_changeHandle))
                break;
        }
        bool retargeted = false;
        {
            TLock lock(m_lock);
            retargeted = m_retargeted;
        }
        if (retargeted && !Terminated()) {
            if (m_changeHandle != INVALID_HANDLE_VALUE)
                ::FindCloseChangeNotification(m_changeHandle);
            m_changeHandle = OpenTarget();
        }
    }
}

TskCustomShellChangeNotifier::TskCustomShellChangeNotifier(TComponent* owner) : TComponent(owner) {}

TskCustomShellChangeNotifier::~TskCustomShellChangeNotifier()
{
    StopWatcher();
}

void TskCustomShellChangeNotifier::SetNotifyFilters(TNotifyFilters value)
{
    m_notifyFilters = value;
    PassSettings();
}

void TskCustomShellChangeNotifier::SetWatchSubTree(bool value)
{
    m_watchSubTree = value;
    PassSettings();
}

void TskCustomShellChangeNotifier::SetRoot(const String& value)
{
    if (SameText(value, m_root))
        return;
    m_root = value;
    PassSettings();
}

void TskCustomShellChangeNotifier::SetOnChange(TThreadMethod handler)
{
    m_onChange = std::move(handler);
    if (!m_onChange)
        StopWatcher();
    else if (m_thread)
        m_thread->SetChangeProc(m_onChange);
    else
        StartWatcher();
}

void TskCustomShellChangeNotifier::PassSettings()
{
    if (m_thread)
        m_thread->Retarget(m_root, m_watchSubTree, NotifyFiltersToFlags(m_notifyFilters));
}

void TskCustomShellChangeNotifier::StartWatcher()
{
    if (!m_onChange)
        return;
    m_thread = std::make_unique<TskShellChangeThread>(m_onChange);
    PassSettings();
    m_thread->Start();
}

void TskCustomShellChangeNotifier::StopWatcher()
{
    if (!m_thread)
        return;
    std::unique_ptr<TskShellChangeThread> thread = std::move(m_thread);
    thread->Stop();
}
