#include "pipeline/capture/FrameSlots.h"

#include <algorithm>

TFrameSlots::TFrameSlots(int64_t frameLength) : m_frameLength(std::max<int64_t>(frameLength, 1)) {}

void TFrameSlots::Restart()
{
    m_next = 0;
    m_taken = 0;
    m_dropped = 0;
}

TFrameSlots::TSlot TFrameSlots::Take(int64_t grabbedAt)
{
    // A picture grabbed before its slot (the first one, taken while the stream starts) fills it all the same.
    const int64_t grabbedIn = grabbedAt < 0 ? 0 : grabbedAt / m_frameLength;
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
