#include "pipeline/system_filters/AviInterleaver.h"

#include <algorithm>

TAviInterleaver::TAviInterleaver(size_t streamCount) : m_queues(streamCount), m_ended(streamCount, false)
{
}

void TAviInterleaver::Push(TAviChunk chunk)
{
    if (chunk.Stream >= m_queues.size())
        return;
    m_newest = std::max(m_newest, chunk.Time);
    m_queues[chunk.Stream].push_back(std::move(chunk));
}

void TAviInterleaver::EndStream(size_t stream)
{
    if (stream < m_ended.size())
        m_ended[stream] = true;
}

bool TAviInterleaver::AllEnded() const
{
    return std::all_of(m_ended.begin(), m_ended.end(), [](bool ended) { return ended; });
}

std::optional<TAviChunk> TAviInterleaver::Next(bool drain)
{
    std::deque<TAviChunk>* earliest = nullptr;
    bool othersWaiting = true;
    for (size_t i = 0; i < m_queues.size(); ++i) {
        std::deque<TAviChunk>& queue = m_queues[i];
        if (queue.empty()) {
            othersWaiting = othersWaiting && m_ended[i];
            continue;
        }
        if (!earliest || queue.front().Time < earliest->front().Time)
            earliest = &queue;
    }
    if (!earliest)
        return std::nullopt;
    if (!drain && !othersWaiting && m_newest - earliest->front().Time <= kLongestWait)
        return std::nullopt;
    TAviChunk chunk = std::move(earliest->front());
    earliest->pop_front();
    return chunk;
}
