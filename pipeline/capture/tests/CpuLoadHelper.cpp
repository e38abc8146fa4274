// Keeps one processor busy for the number of seconds it is given (at most ten minutes), then ends: the
// recording tests start one per processor to record on a busy machine.
#include <chrono>
#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds < 0 ? 0 : seconds > 600 ? 600 : seconds);
    volatile uint64_t sum = 0;
    while (std::chrono::steady_clock::now() < end)
        for (uint64_t i = 0; i < 100000; ++i)
            sum = sum + i * i;
    return 0;
}
