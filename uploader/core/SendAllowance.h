#pragma once
// How much of a request body the system may hold at once on an upload's connection: about a second
// of what the connection takes. The system's buffer must hold more than the way to the server takes
// in its round trip, or it brakes the upload (a fixed 64 KiB kept a loopback upload to a third of
// curl's rate); but every byte it holds counts as sent before it has left, so a larger one would run the
// gauge ahead of the bytes and mark a body wholly handed over long before it arrived. Measured on a
// full buffer, where the bytes handed over in a stretch are the bytes that left in it. Portable.
#include <cstdint>

class TSendAllowance {
public:
    static constexpr std::uint64_t kLeast = 64 * 1024;
    static constexpr std::uint64_t kMost = 4 * 1024 * 1024;
    static constexpr std::uint64_t kHoldMilliseconds = 1000;     // what the buffer may hold, in time
    static constexpr std::uint64_t kMeasureMilliseconds = 100;   // the shortest stretch a rate is read over

    std::uint64_t Bytes() const { return m_bytes; }

    // The system took no more of the body: its buffer is full. `handed` counts every byte of the body
    // handed over so far, `milliseconds` is a steady clock. True when the allowance changed (the
    // caller sets the buffer anew).
    bool Full(std::uint64_t handed, std::uint64_t milliseconds);

private:
    std::uint64_t m_bytes = kLeast;
    bool m_measuring = false;
    std::uint64_t m_startHanded = 0;
    std::uint64_t m_startMilliseconds = 0;
};
