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
    ~TCallerBridge();
    TCallerBridge(const TCallerBridge&) = delete;
    TCallerBridge& operator=(const TCallerBridge&) = delete;

    // Runs `call` on the owner's thread and returns once it has run: true, or false when the bridge
    // was closed before it could run. On the owner's own thread it runs at once (unless closed).
    bool Run(const std::function<void()>& call);
    // From a worker: queues `call` behind the calls that wait and returns at once, so the worker
    // goes on while the owner runs it; false when the bridge is closed (the call is then dropped,
    // as it is when the bridge closes before it ran).
    bool Post(std::function<void()> call);
    // From a worker: waits until at most `left` of the calls it posted have neither run nor been
    // dropped (by default none, so that all have); false once closed.
    bool WaitPosted(std::size_t left = 0);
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
        std::function<void()> Posted;  // the call itself when nobody waits for it
    };

    void Finish(TPending& pending, bool ran);

    const std::thread::id m_owner;
    const std::function<void()> m_wake;
    mutable std::mutex m_lock;
    std::condition_variable m_finished;
    std::deque<TPending*> m_waiting;
    std::size_t m_postedLeft = 0;  // posted calls that have neither run nor been dropped
    bool m_closed = false;
};
