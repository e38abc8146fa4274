#pragma once
// Watches one directory through the system's change notifications and runs OnChange on the GUI
// thread for each change. The watcher thread exists only while an OnChange handler is set: it waits
// on the change handle, a stop event and a retarget event, never on anything that could be
// abandoned. Removing the handler or freeing the notifier stops it and joins it; a change it had
// already picked up is dropped then, so no handler runs for a view that is going.
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/objects/Thread.h"

#include <cstdint>
#include <memory>

// Kinds of change to report (one byte of flags).
using TNotifyFilters = std::uint8_t;
constexpr TNotifyFilters nfFileNameChange = 1, nfDirNameChange = 2, nfAttributeChange = 4, nfSizeChange = 8,
                         nfWriteChange = 16, nfSecurityChange = 32;
// The system's FILE_NOTIFY_CHANGE flags of a filter set.
DWORD NotifyFiltersToFlags(TNotifyFilters filters);

class TskShellChangeThread : public TThread {
public:
    explicit TskShellChangeThread(TThreadMethod changeProc);
    ~TskShellChangeThread() override;

    // Watches another directory from the watcher's next wake, which this call brings about.
    void Retarget(const String& directory, bool subtree, DWORD flags);
    // Ends the watcher and waits for it; a change it picked up but has not reported is dropped.
    void Stop();
    void SetChangeProc(TThreadMethod changeProc) { m_changeProc = std::move(changeProc); }

protected:
    void Execute() override;

private:
    void ReportChange();
    HANDLE OpenTarget();

    TOwnedHandle m_stopEvent;
    TOwnedHandle m_retargetEvent;
    HANDLE m_changeHandle = INVALID_HANDLE_VALUE;  // the watcher's alone
    TThreadMethod m_changeProc;
    bool m_stopping = false;  // GUI thread: set before the join, checked by the reports
    // The target, under m_lock.
    CRITICAL_SECTION m_lock;
    String m_watchDir;
    bool m_watchTree = true;
    DWORD m_filterFlags = 0;
    bool m_retargeted = false;
};

class TskCustomShellChangeNotifier : public TComponent {
public:
    explicit TskCustomShellChangeNotifier(TComponent* owner);
    ~TskCustomShellChangeNotifier() override;

    TNotifyFilters NotifyFilters() const { return m_notifyFilters; }
    void SetNotifyFilters(TNotifyFilters value);
    bool WatchSubTree() const { return m_watchSubTree; }
    void SetWatchSubTree(bool value);
    const String& Root() const { return m_root; }
    void SetRoot(const String& value);
    const TThreadMethod& OnChange() const { return m_onChange; }
    // Starts the watcher with a handler, stops it without one.
    void SetOnChange(TThreadMethod handler);
    // The running watcher, none without a handler.
    TskShellChangeThread* Thread() const { return m_thread.get(); }

private:
    void PassSettings();
    void StartWatcher();
    void StopWatcher();

    TNotifyFilters m_notifyFilters = nfFileNameChange | nfDirNameChange;
    bool m_watchSubTree = true;
    String m_root = L"C:\\";
    std::unique_ptr<TskShellChangeThread> m_thread;
    TThreadMethod m_onChange;
};

class TskShellChangeNotifier : public TskCustomShellChangeNotifier {
public:
    using TskCustomShellChangeNotifier::TskCustomShellChangeNotifier;
};
