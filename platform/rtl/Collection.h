#pragma once
// A collection owns its items, all of one item class: Add makes a new item through the collection's
// item factory, and freeing an item takes it out of its collection. Changes are reported through
// Update (for one item, or nullptr for all), held back between BeginUpdate and EndUpdate.
#include "rtl/Object.h"
#include "rtl/String.h"

#include <functional>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
public:
    // Joins the collection (which then owns the item) when one is given.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return m_collection; }
    // Moves the item to another collection (or out of any, when nullptr; the caller then owns it).
    void SetCollection(TCollection* collection);
    int Index() const;
    void SetIndex(int index);
    // Unique within the collection, never reused.
    int ID() const { return m_id; }
    virtual String DisplayName() const;

protected:
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* m_collection = nullptr;
    int m_id = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
public:
    using TItemClass = std::function<TCollectionItem*(TCollection* collection)>;
    // The factory for an item class T with the constructor T(TCollection*).
    template <typename T>
    static TItemClass ItemClassOf()
    {
        return [](TCollection* collection) -> TCollectionItem* { return new T(collection); };
    }

    explicit TCollection(TItemClass itemClass, TPersistent* owner = nullptr);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* FindItemID(int id) const;
    TPersistent* Owner() const { return m_owner; }

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // Replaces the items with new ones assigned from the source collection's items.
    void Assign(TPersistent* source) override;

protected:
    virtual void Update(TCollectionItem* item);
    virtual void Notify(TCollectionItem* item, TCollectionNotification action);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void Changed();
    void CheckIndex(int index) const;

    TItemClass m_itemClass;
    TPersistent* m_owner;
    std::vector<TCollectionItem*> m_items;
    int m_nextId = 0;
    int m_updateCount = 0;
};
