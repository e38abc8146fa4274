#pragma once
// A call that may hang on a slow device (a network folder whose server is gone), made on a thread of its
// own and waited for only so long: the caller goes on without its answer rather than freezing a window
// for the network's time-out. A call that overruns finishes on its own thread and its answer is dropped,
// so it takes what it needs by value.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace recorder {

// The call's answer, or nothing when it took longer than `limit` or raised.
template <typename Result>
std::optional<Result> CallWithin(std::chrono::milliseconds limit, std::function<Result()> call)
{
    struct TShared {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
        std::optional<Result> Answer;
    };
    auto shared = std::make_shared<TShared>();
    std::thread([shared, call = std::move(call)] {
        std::optional<Result> answer;
        try {
            answer = call();
        } catch (...) {
        }
        std::lock_guard<std::mutex> guard(shared->Lock);
        shared->Answer = std::move(answer);
        shared->Finished = true;
        shared->Done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(shared->Lock);
    if (!shared->Done.wait_for(guard, limit, [&] { return shared->Finished; }))
        return std::nullopt;
    return shared->Answer;
}

}  // namespace recorder
