#pragma once
// Puts the chunks of several streams, each arriving in its own order on its own thread, into one
// time order for the file. A chunk waits until every stream still going has something queued (so
// nothing earlier can come), but never longer than a second behind the newest chunk, so that a stream
// that has gone quiet (a sound input that starts late) holds back neither the file nor the memory.
#include <windows.h>
#include <strmif.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

struct TAviChunk {
    size_t Stream = 0;
    REFERENCE_TIME Time = 0;
    std::vector<uint8_t> Data;
    bool KeyFrame = false;
};

class TAviInterleaver {
public:
    static constexpr REFERENCE_TIME kLongestWait = 10'000'000;

    explicit TAviInterleaver(size_t streamCount);

    void Push(TAviChunk chunk);
    // The stream sends nothing more: the others no longer wait for it.
    void EndStream(size_t stream);
    bool AllEnded() const;
    // The next chunk the file may take now, in time order; with `drain`, every queued chunk in turn.
    std::optional<TAviChunk> Next(bool drain);

private:
    std::vector<std::deque<TAviChunk>> m_queues;
    std::vector<bool> m_ended;
    REFERENCE_TIME m_newest = 0;
};
