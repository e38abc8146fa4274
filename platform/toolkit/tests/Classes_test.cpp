#include "toolkit/objects/Classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring>* g_log = nullptr;

void Log(const std::wstring& entry)
{
    if (g_log)
        g_log->push_back(entry);
}

class TLogged : public TComponent {
public:
    TLogged(TComponent* owner, const wchar_t* name) : TComponent(owner) { SetName(name); }
    ~TLogged() override
    {
        // "!" when the owner marked it before freeing it.
        Log(L"~" + Name() + (ComponentState().Contains(csDestroying) ? L"!" : L""));
        BeginDestroy();
    }
    std::vector<std::pair<TComponent*, TOperation>> notified;
    TComponent* peer = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        notified.emplace_back(component, operation);
        if (operation == opRemove && component == peer)
            peer = nullptr;
    }
    void Loaded() override
    {
        // The loading flag is still set on this one when its own Loaded runs.
        Log(Name() + (ComponentState().Contains(csLoading) ? L":loading" : L":loaded"));
        TComponent::Loaded();
    }
    void AfterConstruction() override { Log(Name() + L":created"); }
};

class ClassesTest : public testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::wstring> log;
};

TEST_F(ClassesTest, OwnerFreesOwnedLastCreatedFirstAndMarksThemDestroying)
{
    auto* owner = new TLogged(nullptr, L"Owner");
    new TLogged(owner, L"A");
    auto* b = new TLogged(owner, L"B");
    new TLogged(b, L"B1");
    new TLogged(owner, L"C");
    delete owner;
    EXPECT_EQ(log, (std::vector<std::wstring>{L"~Owner", L"~C!", L"~B!", L"~B1!", L"~A!"}));
}

TEST_F(ClassesTest, ComponentsAreOrderedAndFoundByNameIgnoringCase)
{
    TLogged owner(nullptr, L"Owner");
    auto* a = new TLogged(&owner, L"btnOk");
    auto* b = new TLogged(&owner, L"btnCancel");
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(owner.FindComponent(L"BTNCANCEL"), b);
    EXPECT_EQ(owner.FindComponent(L"nothing"), nullptr);
    EXPECT_EQ(owner.FindComponent(L""), nullptr);
    EXPECT_THROW(owner.Components(2), EListError);
    delete a;  // leaves its owner's list
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
}

TEST_F(ClassesTest, NamesMustBeIdentifiersUniqueAmongSiblings)
{
    TLogged owner(nullptr, L"Owner");
    auto* a = new TLogged(&owner, L"Edit1");
    auto* b = new TLogged(&owner, L"Edit2");
    struct Case { const wchar_t* name; bool valid; };
    for (const Case c : {Case{L"edit1", false}, Case{L"1Edit", false}, Case{L"Edit 3", false}, Case{L"_Edit3", true},
                         Case{L"", true}, Case{L"Edit2", true}}) {
        if (c.valid)
            EXPECT_NO_THROW(b->SetName(c.name)) << c.name;
        else
            EXPECT_THROW(b->SetName(c.name), EComponentError) << c.name;
    }
    a->SetName(L"EDIT1");  // its own name in another case
    EXPECT_EQ(a->Name(), L"EDIT1");
}

TEST_F(ClassesTest, FreeNotificationTellsThePeerAndIsMutual)
{
    TLogged otherOwner(nullptr, L"Other");
    auto* watcher = new TLogged(nullptr, L"Watcher");
    auto* target = new TLogged(&otherOwner, L"Target");
    watcher->peer = target;
    target->FreeNotification(watcher);
    EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));
    delete target;
    EXPECT_EQ(watcher->peer, nullptr);

    // The other way round: the watcher dies first, and the target must not call it later.
    auto* second = new TLogged(&otherOwner, L"Second");
    second->FreeNotification(watcher);
    delete watcher;
    delete second;  // would touch freed memory if the link were one-sided
    SUCCEED();
}

// An owner that keeps a pointer to a component it owns (as a form keeps its menu) and uses it once
// its owned components are gone (as a form's window, destroyed after them, tells its menu).
class TPointerKeeper : public TLogged {
public:
    using TLogged::TLogged;
    ~TPointerKeeper() override
    {
        BeginDestroy();
        Log(peer ? L"peer kept" : L"peer cleared");
    }
};

TEST_F(ClassesTest, OwnerHearsOfItsOwnedComponentsGoingAsItIsFreed)
{
    // Linked both ways (the owned one also watches its owner, as a form's control does with its form).
    for (const bool alsoWatchesTheOwner : {false, true}) {
        log.clear();
        auto* owner = new TPointerKeeper(nullptr, L"Owner");
        auto* owned = new TLogged(owner, L"Menu");
        owner->peer = owned;
        owned->FreeNotification(owner);
        if (alsoWatchesTheOwner)
            owned->peer = owner;
        new TLogged(owner, L"Other");
        delete owner;
        EXPECT_EQ(log, (std::vector<std::wstring>{L"~Other!", L"~Menu!", L"peer cleared", L"~Owner!"}))
            << "watches the owner: " << alsoWatchesTheOwner;
    }
}

TEST_F(ClassesTest, RemovedFreeNotificationIsNotSent)
{
    TLogged watcher(nullptr, L"Watcher");
    auto* target = new TLogged(nullptr, L"Target");
    target->FreeNotification(&watcher);
    target->RemoveFreeNotification(&watcher);
    delete target;
    EXPECT_TRUE(watcher.notified.empty());
}

// Two components that point at each other (a control at its popup menu, the menu at the control it
// popped up for); when one drops its pointer, the other's must still be cleared when its target goes.
// They have different owners, or stop sharing one, so that no owner's news of a removal tells them.
TEST_F(ClassesTest, DroppingOnePointerKeepsTheOtherWayLinked)
{
    enum class TDrop { Unlinked, LeftTheOwner, UnlinkedTwice };
    for (const TDrop drop : {TDrop::Unlinked, TDrop::LeftTheOwner, TDrop::UnlinkedTwice}) {
        TLogged owner(nullptr, L"Owner");
        TLogged otherOwner(nullptr, L"OtherOwner");
        auto* menu = new TLogged(&owner, L"Menu");
        auto* control = new TLogged(drop == TDrop::LeftTheOwner ? &owner : &otherOwner, L"Control");
        control->peer = menu;
        menu->FreeNotification(control);
        menu->peer = control;
        control->FreeNotification(menu);
        if (drop == TDrop::LeftTheOwner) {
            owner.RemoveComponent(control);  // the menu hears it and clears its pointer
            ASSERT_EQ(menu->peer, nullptr);
        } else {
            menu->peer = nullptr;
            control->RemoveFreeNotification(menu);
            if (drop == TDrop::UnlinkedTwice)
                control->RemoveFreeNotification(menu);
        }
        delete menu;
        EXPECT_EQ(control->peer, nullptr) << static_cast<int>(drop);
        if (drop == TDrop::LeftTheOwner)
            delete control;
    }
}

TEST_F(ClassesTest, BothPointersDroppedEndTheLink)
{
    TLogged first(nullptr, L"First");
    auto* second = new TLogged(nullptr, L"Second");
    second->FreeNotification(&first);
    first.FreeNotification(second);
    second->RemoveFreeNotification(&first);
    first.RemoveFreeNotification(second);
    EXPECT_FALSE(first.ComponentState().Contains(csFreeNotification));
    EXPECT_FALSE(second->ComponentState().Contains(csFreeNotification));
    delete second;
    EXPECT_TRUE(first.notified.empty());
}

TEST_F(ClassesTest, OwnerTellsItsComponentsOfInsertAndRemove)
{
    TLogged owner(nullptr, L"Owner");
    auto* sibling = new TLogged(&owner, L"Sibling");
    auto* added = new TLogged(&owner, L"Added");
    ASSERT_FALSE(sibling->notified.empty());
    EXPECT_EQ(sibling->notified.back(), std::make_pair(static_cast<TComponent*>(added), opInsert));
    owner.RemoveComponent(added);
    EXPECT_EQ(sibling->notified.back(), std::make_pair(static_cast<TComponent*>(added), opRemove));
    EXPECT_EQ(added->Owner(), nullptr);
    delete added;
}

TEST_F(ClassesTest, InsertComponentMovesOwnershipAndChecksTheName)
{
    TLogged first(nullptr, L"First");
    TLogged second(nullptr, L"Second");
    auto* moved = new TLogged(&first, L"Item");
    new TLogged(&second, L"Clash");
    second.InsertComponent(moved);
    EXPECT_EQ(moved->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    auto* clash = new TLogged(&first, L"Clash");
    EXPECT_THROW(second.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &first);
}

TEST_F(ClassesTest, LoadingBracketCallsLoadedInCreationOrderThenAfterConstruction)
{
    TLogged stranger(nullptr, L"Stranger");
    TLogged root(nullptr, L"Root");
    {
        TComponentLoading loading(&root);
        auto* a = new TLogged(&root, L"A");
        auto* sub = new TLogged(a, L"Sub");  // owned through a component of the bracket
        new TLogged(&stranger, L"Outside");  // not the root's: not loaded with it
        new TLogged(&root, L"B");
        EXPECT_TRUE(root.ComponentState().Contains(csLoading));
        EXPECT_TRUE(sub->ComponentState().Contains(csLoading));
        EXPECT_FALSE(stranger.Components(0)->ComponentState().Contains(csLoading));
        loading.Finish();
    }
    EXPECT_EQ(log, (std::vector<std::wstring>{L"Root:loading", L"A:loading", L"Sub:loading", L"B:loading",
                                              L"Root:created"}));
    for (int i = 0; i < root.ComponentCount(); ++i)
        EXPECT_FALSE(root.Components(i)->ComponentState().Contains(csLoading));
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
}

TEST_F(ClassesTest, LoadingBracketLeftByAnExceptionClearsTheStateWithoutLoaded)
{
    TLogged root(nullptr, L"Root");
    try {
        TComponentLoading loading(&root);
        new TLogged(&root, L"A");
        throw Exception(L"construction failed");
    } catch (const Exception&) {
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
    EXPECT_FALSE(root.Components(0)->ComponentState().Contains(csLoading));
    EXPECT_EQ(TComponentLoading::Current(), nullptr);
}

TEST_F(ClassesTest, ComponentFreedInsideTheBracketIsNotLoaded)
{
    TLogged root(nullptr, L"Root");
    TComponentLoading loading(&root);
    delete new TLogged(&root, L"Gone");
    new TLogged(&root, L"Kept");
    loading.Finish();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"~Gone", L"Root:loading", L"Kept:loading", L"Root:created"}));
}

TEST_F(ClassesTest, NestedBracketsLoadTheirOwnRoots)
{
    TLogged outerRoot(nullptr, L"Outer");
    TComponentLoading outer(&outerRoot);
    new TLogged(&outerRoot, L"A");
    {
        TLogged innerRoot(nullptr, L"Inner");
        TComponentLoading inner(&innerRoot);
        new TLogged(&innerRoot, L"X");
        inner.Finish();
        EXPECT_EQ(TComponentLoading::Current(), &outer);
    }
    new TLogged(&outerRoot, L"B");
    outer.Finish();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"Inner:loading", L"X:loading", L"Inner:created", L"~Inner",
                                              L"~X!", L"Outer:loading", L"A:loading", L"B:loading",
                                              L"Outer:created"}));
}

}  // namespace
