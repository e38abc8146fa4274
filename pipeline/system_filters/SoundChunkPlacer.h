#pragma once
// Where each chunk a sound input hands out belongs in the stream (stream time, 100 ns units). The chunk
// goes where its first sample was recorded: the moment it was read less the sound the device recorded
// from that sample on. Sound recorded before the stream began (while the graph paused, or before its
// clock reached 0) is dropped, a chunk that straddles the start loses its head, so the sound present at
// the start plays at 0 and nothing recorded earlier shifts the rest late. Later chunks follow the one
// before without a gap: a device hands its buffers out unevenly, which makes one chunk's estimate late
// now and then. Sound lost below us (the sound system's own buffer overran while its reader was starved)
// makes every chunk's estimate late by the same amount from then on: when a run of chunks all say so, the
// next chunk goes that much later, and the hole stays a hole instead of pulling all later sound early.
// When our own ring had no free buffer, the chunk goes where its estimate says at once.
#include <array>
#include <cstddef>
#include <cstdint>

class TSoundChunkPlacer {
public:
    struct TPlace {
        size_t SkipBytes = 0;  // recorded before the start: not delivered
        size_t Bytes = 0;      // to deliver, after the skipped ones; 0 drops the chunk
        int64_t Start = 0;
        int64_t Stop = 0;
    };

    // PCM of `bytesPerSecond`, in whole frames of `blockAlign` bytes.
    TSoundChunkPlacer(uint32_t bytesPerSecond, uint32_t blockAlign);

    // A chunk of `count` bytes read at stream time `now`, when the device had recorded `recordedSince`
    // bytes from its first sample on (the chunk included). `lostSound`: the device had no free buffer
    // before it.
    TPlace Place(size_t count, int64_t now, uint64_t recordedSince, bool lostSound);
    // A new stream: the next chunk kept anchors it again.
    void Restart()
    {
        m_nextStart = -1;
        m_latenessCount = 0;
    }

private:
    // A run this long, each chunk at least kLeastHole later than the sound before it ends, is a hole. The
    // multiplexers fill a gap of that much with silence; they would close a shorter one up again.
    static constexpr size_t kHoleWitnesses = 3;
    static constexpr int64_t kLeastHole = 30 * 10'000;

    int64_t Duration(uint64_t bytes) const;
    // The hole that the latest chunks show, 0 for none; forgets them once it is placed.
    int64_t HoleBefore(int64_t lateness);

    uint32_t m_bytesPerSecond;
    uint32_t m_blockAlign;
    int64_t m_nextStart = -1;  // where the sound delivered so far ends; -1 before the first chunk kept
    std::array<int64_t, kHoleWitnesses> m_lateness{};  // of the latest chunks, against m_nextStart then
    size_t m_latenessCount = 0;
};
