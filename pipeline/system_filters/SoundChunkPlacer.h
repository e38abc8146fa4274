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
// The chunks of that run placed before it was known go after the hole too, but only those read with no
// more than themselves waiting: a reader held up while the input lost sound reads the chunks recorded
// before the loss late, with sound from after it behind them, and the count of that sound misses the loss,
// so they look as late as the ones after it.
// When our own ring had no free buffer, the chunk goes where its estimate says at once.
// Between holes the sound keeps the clock's time: the device's clock may run apart from the stream's, and
// a chunk that only seemed late may have opened a hole that was none. How late the device's sound comes
// against its own sample count is the least lateness of the latest chunks (a chunk's estimate is late
// when its reader or the device's hand-out ran late, never early); when the sound delivered stands
// further than kDriftDeadBand from there, each chunk is stretched or shrunk by at most kMostStretch of its
// length until it is back, a pitch change too small to hear instead of a click or a gap.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

class TSoundChunkPlacer {
public:
    struct TPlace {
        size_t SkipBytes = 0;      // recorded before the start: not delivered
        size_t RecordedBytes = 0;  // of the chunk, after the skipped ones; 0 drops the chunk
        size_t Bytes = 0;          // to deliver: the recorded ones stretched to this many (StretchPcm)
        int64_t Start = 0;
        int64_t Stop = 0;
        // A hole found only now, by this chunk and the ones before it: those LaterChunks chunks (placed
        // before it was known, up against the sound before the hole) belong LaterBy later, after it.
        size_t LaterChunks = 0;
        int64_t LaterBy = 0;
    };

    // PCM of `bytesPerSecond`, in whole frames of `blockAlign` bytes.
    TSoundChunkPlacer(uint32_t bytesPerSecond, uint32_t blockAlign);

    // A chunk of `count` bytes read at stream time `now`, when the device had recorded `recordedSince`
    // bytes from its first sample on (the chunk included). `lostSound`: the device had no free buffer
    // before it. Bytes exceeds RecordedBytes by at most MostStretchBytes(count, blockAlign).
    TPlace Place(size_t count, int64_t now, uint64_t recordedSince, bool lostSound);
    // A new stream: the next chunk kept anchors it again.
    void Restart()
    {
        m_nextStart = -1;
        m_latenessCount = 0;
        m_deviceLags.clear();
    }
    static size_t MostStretchBytes(size_t count, uint32_t blockAlign);
    // `place` cut so that it ends by stream time `end`, in whole frames: what a stopped stream keeps of
    // its last chunk (nothing when the chunk starts at `end` or later).
    TPlace CutAt(TPlace place, int64_t end) const;

    // The least gap a stretch closes, and the most a chunk is stretched or shrunk by (a share of it).
    static constexpr int64_t kDriftDeadBand = 10 * 10'000;
    static constexpr double kMostStretch = 0.01;
    // A run this long, each chunk at least kLeastHole later than the sound before it ends, is a hole. The
    // multiplexers fill a gap of that much with silence; they would close a shorter one up again. A reader
    // holds this many chunks less one back, to move them after the hole they show.
    static constexpr size_t kHoleWitnesses = 3;

private:
    static constexpr int64_t kLeastHole = 30 * 10'000;

    // Lateness against the device's own sample count is known once this many chunks said it, and the
    // least of the latest this many is taken: the readings of about three seconds.
    static constexpr size_t kDriftWitnessesLeast = 10;
    static constexpr size_t kDriftWitnesses = 30;

    int64_t Duration(uint64_t bytes) const;
    // Where the recorded sound delivered so far would end if nothing had been stretched, shrunk or
    // moved: the first chunk's start plus the device's sample count since.
    int64_t CountedEnd() const { return m_anchor + Duration(m_recordedBytes); }
    // The bytes to deliver for `recorded` ones going at `start`, stretched or shrunk toward the time the
    // device recorded them (`estimate`, as read).
    size_t FollowDevice(int64_t estimate, int64_t start, size_t recorded);
    // The hole that the latest chunks show, 0 for none; forgets them once it is placed.
    int64_t HoleBefore(int64_t lateness, bool newestWhenRead);
    // Of the chunks before the latest one that showed the hole, how many (the latest ones, without a
    // break) were read with no more than themselves waiting.
    size_t HeldBackAfterHole() const;

    uint32_t m_bytesPerSecond;
    uint32_t m_blockAlign;
    int64_t m_nextStart = -1;  // where the sound delivered so far ends; -1 before the first chunk kept
    std::array<int64_t, kHoleWitnesses> m_lateness{};  // of the latest chunks, against m_nextStart then
    std::array<bool, kHoleWitnesses> m_newestWhenRead{};  // of the same chunks: less than a chunk behind them
    size_t m_latenessCount = 0;
    int64_t m_anchor = 0;           // where the first chunk kept starts
    uint64_t m_recordedBytes = 0;   // recorded bytes kept since then, before any stretch
    std::deque<int64_t> m_deviceLags;  // of the latest chunks: estimate less CountedEnd() then
};
