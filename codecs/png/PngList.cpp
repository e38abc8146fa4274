#include "codecs/png/PngList.h"

TChunk* TPNGList::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

TChunk* TPNGList::Add(std::unique_ptr<TChunk> item)
{
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

TChunk* TPNGList::Insert(int index, std::unique_ptr<TChunk> item)
{
    TChunk* inserted = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    return inserted;
}

std::unique_ptr<TChunk> TPNGList::Remove(TChunk* item)
{
    for (auto it = m_items.end(); it != m_items.begin();) {
        --it;
        if (it->get() == item) {
            std::unique_ptr<TChunk> removed = std::move(*it);
            m_items.erase(it);
            return removed;
        }
    }
    return nullptr;
}

int TPNGList::IndexOf(const TChunk* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}
