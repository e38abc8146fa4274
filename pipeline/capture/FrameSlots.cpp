#include "pipeline/capture/FrameSlots.h"

#include <algorithm>

TFrameSlots::TFrameSlots(int64_t frameLength) : m_frameLength(std::max<int64_t>(frameLength, 1)) {}

void TFrameSlots::Restart()
{
    m_next = 0;
    m_taken = 0;
    m_dropped = 0;
}

TFrameSlots::TSlot TFrameSlots::Take(int64_t grabbedAt, int64_t endAt)
{
    // The slot whose start lies nearest to the read: a picture read late in its slot shows the next one's
    // moment better, and filed under its own start it would show the screen up to a whole frame early
    // against the sound (at full screen, where a read takes long, most reads fall late in the slot). A
    // picture grabbed before its slot fills it all the same; none goes in a slot that begins at or after
    // the end. The stream's first picture fills the first slot however late its read came (a busy machine
    // starting the graph): the recording starts with a picture, as it starts with its sound.
    int64_t grabbedIn = grabbedAt < 0 || m_taken == 0 ? 0 : (grabbedAt + m_frameLength / 2) / m_frameLength;
    if (endAt > 0)
        grabbedIn = std::min(grabbedIn, (endAt - 1) / m_frameLength);
    TSlot slot;
    if (grabbedIn > m_next) {
        slot.Dropped = uint64_t(grabbedIn - m_next);
        m_next = grabbedIn;
    }
    slot.Start = m_next * m_frameLength;
    slot.Stop = slot.Start + m_frameLength;
    ++m_next;
    ++m_taken;
    m_dropped += slot.Dropped;
    return slot;
}

int64_t GrabbedAtStreamTime(int64_t streamNow, int64_t age)
{
    return std::max<int64_t>(streamNow - std::max<int64_t>(age, 0), 0);
}
