#include "rtl/Collection.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TColumn : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int Width = 0;
    void SetWidth(int width)
    {
        Width = width;
        Changed(false);
    }
    void Assign(TPersistent* source) override
    {
        if (auto* column = dynamic_cast<TColumn*>(source)) {
            Width = column->Width;
            return;
        }
        TCollectionItem::Assign(source);
    }
};

class TColumns : public TCollection {
public:
    TColumns() : TCollection(ItemClassOf<TColumn>()) {}
    TColumn* Column(int index) const { return static_cast<TColumn*>(Items(index)); }
    std::vector<TCollectionItem*> Updates;

protected:
    void Update(TCollectionItem* item) override { Updates.push_back(item); }
};

std::vector<int> Widths(const TColumns& columns)
{
    std::vector<int> widths;
    for (int i = 0; i < columns.Count(); ++i)
        widths.push_back(columns.Column(i)->Width);
    return widths;
}

TEST(Collection, ItemsBelongToTheirCollection)
{
    TColumns columns;
    auto* first = static_cast<TColumn*>(columns.Add());
    auto* second = static_cast<TColumn*>(columns.Add());
    first->Width = 1;
    second->Width = 2;
    EXPECT_EQ(L"TColumn", first->DisplayName());
    EXPECT_EQ(&columns, second->Collection());
    EXPECT_EQ(1, second->Index());
    EXPECT_EQ(1, second->ID());
    static_cast<TColumn*>(columns.Insert(0))->Width = 3;
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Widths(columns));
    EXPECT_EQ(second, columns.FindItemID(1));
    columns.Delete(1);
    EXPECT_EQ((std::vector<int>{3, 2}), Widths(columns));
    EXPECT_EQ(nullptr, columns.FindItemID(0));
    EXPECT_EQ(3, static_cast<TColumn*>(columns.Add())->ID());  // ids are never reused
    delete second;  // an item freed by its user leaves the collection
    EXPECT_EQ(2, columns.Count());
    columns.Column(1)->SetIndex(0);
    EXPECT_EQ((std::vector<int>{0, 3}), Widths(columns));
    EXPECT_THROW(columns.Items(2), EListError);
    EXPECT_THROW(columns.Insert(5), EListError);
}

TEST(Collection, ItemsMoveBetweenCollections)
{
    TColumns a, b;
    TCollectionItem* item = a.Add();
    item->SetCollection(&b);
    EXPECT_EQ(0, a.Count());
    EXPECT_EQ(item, b.Items(0));
    item->SetCollection(nullptr);
    const std::unique_ptr<TCollectionItem> owned(item);  // out of any collection: ours to free
    EXPECT_EQ(0, b.Count());
    EXPECT_EQ(-1, owned->Index());
}

TEST(Collection, UpdatesAreHeldBackDuringAnUpdate)
{
    TColumns columns;
    auto* column = static_cast<TColumn*>(columns.Add());
    columns.Updates.clear();
    column->SetWidth(5);
    ASSERT_EQ(1u, columns.Updates.size());
    EXPECT_EQ(column, columns.Updates[0]);
    columns.BeginUpdate();
    columns.Add();
    column->SetWidth(6);
    columns.Delete(1);
    EXPECT_EQ(1u, columns.Updates.size());
    columns.EndUpdate();
    ASSERT_EQ(2u, columns.Updates.size());
    EXPECT_EQ(nullptr, columns.Updates[1]);
}

TEST(Collection, AssignCopiesEveryItem)
{
    TColumns source, dest;
    static_cast<TColumn*>(source.Add())->Width = 7;
    static_cast<TColumn*>(source.Add())->Width = 8;
    dest.Add();
    dest.Assign(&source);
    EXPECT_EQ((std::vector<int>{7, 8}), Widths(dest));
    dest.Assign(&dest);
    EXPECT_EQ(2, dest.Count());
}

}  // namespace
