#pragma once
// Carries calls from a worker thread over to the thread that owns a piece of work, which runs them
// when it next looks (between the window messages it pumps). The worker waits for each call; once
// the owner has closed the bridge, calls are refused at once instead, so a worker that comes back
// late (from a blocked send, say) never waits on an owner that has moved on.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TCallerBridge {
public:
    // `wake` tells the owner's thread that a call waits (it must not block); the bridge belongs to
    // the thread that makes it.
    explicit TCallerBridge(std::function<void()> wake);
    TCallerBridge(const TCallerBridge&) = delete;
    TCallerBridge& operator=(const TCallerBridge&) = delete;

    // Runs `call` on the owner's thread and returns once it has run: true, or false when the bridge
    // was closed before it could run. On the owner's own thread it runs at once (unless closed).
    bool Run(const std::function<void()>& call);
    // On the owner's thread: runs the calls that wait now, in the order they came; calls that come
    // meanwhile wait for the next time.
    void RunPending();
    // On the owner's thread: takes no more calls; those that wait return false.
    void Close();
    bool Closed() const;
    bool OnOwnerThread() const { return std::this_thread::get_id() == m_owner; }

private:
    struct TPending {
        const std::function<void()>* Call;
        bool Done = false;
        bool Ran = false;
    };

    const std::thread::id m_owner;
    const std::function<void()> m_wake;
    mutable std::mutex m_lock;
    std::condition_variable m_finished;
    std::deque<TPending*> m_waiting;
    bool m_closed = false;
};
