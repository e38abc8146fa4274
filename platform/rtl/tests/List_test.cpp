#include "rtl/Exceptions.h"
#include "rtl/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TLoggingList : public TList {
public:
    std::string Log;

protected:
    void Notify(void* item, TListNotification action) override
    {
        Log += std::to_string(*static_cast<int*>(item)) + "axd"[action];  // added, extracted, deleted
    }
};

std::vector<int> Values(const TList& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list.Get(i) ? *static_cast<int*>(list.Get(i)) : 0);
    return values;
}

TEST(List, EditingAndNotifications)
{
    int v[] = {0, 1, 2, 3, 4};
    TLoggingList list;
    list.Add(&v[1]);
    list.Add(&v[2]);
    list.Insert(0, &v[3]);
    EXPECT_EQ((std::vector<int>{3, 1, 2}), Values(list));
    EXPECT_EQ(1, list.Remove(&v[1]));
    EXPECT_EQ(-1, list.Remove(&v[1]));
    EXPECT_EQ(&v[2], list.Extract(&v[2]));
    EXPECT_EQ(nullptr, list.Extract(&v[2]));
    list.Put(0, &v[4]);
    EXPECT_EQ("1a2a3a1d2x3d4a", list.Log);
    list.Add(nullptr);
    list.Add(&v[1]);
    list.Pack();
    EXPECT_EQ((std::vector<int>{4, 1}), Values(list));
    list.Log.clear();
    list.Clear();
    EXPECT_EQ("1d4d", list.Log);
}

TEST(List, OrderOperations)
{
    int v[] = {5, 3, 9, 3};
    TList list;
    for (int& x : v)
        list.Add(&x);
    list.Sort([](void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); });
    EXPECT_EQ((std::vector<int>{3, 3, 5, 9}), Values(list));
    EXPECT_EQ(&v[1], list.First());  // equal items keep their order
    EXPECT_EQ(&v[2], list.Last());
    list.Move(3, 0);
    list.Exchange(1, 2);
    EXPECT_EQ((std::vector<int>{9, 3, 3, 5}), Values(list));
    EXPECT_EQ(3, list.IndexOf(&v[0]));
    list.SetCount(6);
    EXPECT_EQ(nullptr, list.Get(5));
    list.SetCount(1);
    EXPECT_EQ((std::vector<int>{9}), Values(list));
}

TEST(List, BadIndexesRaise)
{
    TList list;
    EXPECT_THROW(list.First(), EListError);
    EXPECT_THROW(list.Insert(1, nullptr), EListError);
    EXPECT_THROW(list.SetCount(-1), EListError);
    list.Add(nullptr);
    try {
        list.Delete(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(L"List index out of bounds (3)", e.Message());
    }
}

}  // namespace
