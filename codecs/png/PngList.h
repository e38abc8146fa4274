#pragma once
// The chunks of one picture, in file order. The list owns them.
#include "codecs/png/Chunk.h"

#include <memory>
#include <vector>

class TPNGList {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // nullptr outside 0 .. Count - 1.
    TChunk* Item(int index) const;
    TChunk* Add(std::unique_ptr<TChunk> item);
    TChunk* Insert(int index, std::unique_ptr<TChunk> item);
    // Takes the last slot holding the item out of the list; nullptr when it is absent.
    std::unique_ptr<TChunk> Remove(TChunk* item);
    int IndexOf(const TChunk* item) const;
    void Clear() { m_items.clear(); }

    // The first chunk of the class or of a descendant.
    template <class T>
    T* FindByClass() const
    {
        for (const auto& item : m_items)
            if (auto* found = dynamic_cast<T*>(item.get()))
                return found;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TChunk>> m_items;
};
