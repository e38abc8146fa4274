#pragma once
// The time of each picture of a stream with a fixed frame length: the slot a picture fills follows
// from when it was grabbed, so that the pictures keep the clock's time however late they come. The first
// picture fills the first slot; every later one fills the slot whose start is nearest to its grab; one
// grabbed after its slot has passed fills the slot nearest to its grab, and the slots passed over are
// dropped (a late picture queued behind the others would put every later picture late by as much).
// Portable: times are 100-ns units of the stream's clock.
#include <cstdint>

class TFrameSlots {
public:
    struct TSlot {
        int64_t Start = 0;
        int64_t Stop = 0;
        uint64_t Dropped = 0;  // slots passed over before this one
    };

    explicit TFrameSlots(int64_t frameLength);

    // A new stream: the next picture fills slot 0.
    void Restart();
    // When the next slot begins: a picture grabbed earlier would show the screen of the slot before.
    int64_t NextStart() const { return m_next * m_frameLength; }
    // The slot of a picture grabbed at stream time `grabbedAt`; with an `endAt`, never one that starts there
    // or later (the stream's stop).
    TSlot Take(int64_t grabbedAt, int64_t endAt = 0);

    uint64_t Taken() const { return m_taken; }
    uint64_t Dropped() const { return m_dropped; }

private:
    int64_t m_frameLength;
    int64_t m_next = 0;  // index of the next slot
    uint64_t m_taken = 0;
    uint64_t m_dropped = 0;
};

// The stream time at which a picture was grabbed that is `age` old when the stream's clock reads `streamNow`:
// a picture is timed by when it read the screen, not by when it was handed on, which under load comes much
// later. Never before the stream began.
int64_t GrabbedAtStreamTime(int64_t streamNow, int64_t age);
