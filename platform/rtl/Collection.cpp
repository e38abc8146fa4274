#include "rtl/Collection.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>
#include <utility>

TCollectionItem::TCollectionItem(TCollection* collection)
{
    SetCollection(collection);
}

TCollectionItem::~TCollectionItem()
{
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* collection)
{
    if (m_collection == collection)
        return;
    if (m_collection)
        m_collection->RemoveItem(this);
    if (collection)
        collection->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!m_collection)
        return -1;
    const auto& items = m_collection->m_items;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index)
{
    const int current = Index();
    if (current < 0 || current == index)
        return;
    m_collection->CheckIndex(index);
    auto& items = m_collection->m_items;
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

String TCollectionItem::DisplayName() const
{
    return ClassName();
}

void TCollectionItem::Changed(bool allItems)
{
    if (m_collection && m_collection->m_updateCount == 0)
        m_collection->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TItemClass itemClass, TPersistent* owner) : m_itemClass(std::move(itemClass)), m_owner(owner) {}

TCollection::~TCollection()
{
    // No Update calls while the collection itself is going.
    m_updateCount = 1;
    Clear();
}

TCollectionItem* TCollection::Add()
{
    return m_itemClass(this);
}

TCollectionItem* TCollection::Insert(int index)
{
    if (index < 0 || index > Count())
        CheckIndex(index);
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index)
{
    CheckIndex(index);
    TCollectionItem* item = m_items[index];
    Notify(item, cnDeleting);
    delete item;  // the item leaves the collection in its destructor
}

void TCollection::Clear()
{
    if (m_items.empty())
        return;
    BeginUpdate();
    while (!m_items.empty())
        delete m_items.back();
    EndUpdate();
}

TCollectionItem* TCollection::Items(int index) const
{
    CheckIndex(index);
    return m_items[index];
}

TCollectionItem* TCollection::FindItemID(int id) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [id](const TCollectionItem* item) { return item->m_id == id; });
    return found == m_items.end() ? nullptr : *found;
}

void TCollection::EndUpdate()
{
    --m_updateCount;
    Changed();
}

void TCollection::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : other->m_items)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Update(TCollectionItem*) {}
void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* item)
{
    m_items.push_back(item);
    item->m_collection = this;
    item->m_id = m_nextId++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    Notify(item, cnExtracting);
    std::erase(m_items, item);
    item->m_collection = nullptr;
    Changed();
}

void TCollection::Changed()
{
    if (m_updateCount == 0)
        Update(nullptr);
}

void TCollection::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(Format(L"List index out of bounds (%d)", {index}));
}
