#pragma once
// The component model: an owner frees what it owns, components find each other by name, and a
// component that keeps a pointer to another hears of that one's destruction (Notification) so the
// pointer never dangles. Forms are built in code inside a TComponentLoading bracket, which stands
// for reading the form from its resource.
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "rtl/Set.h"
#include "rtl/String.h"

#include <cstdint>
#include <vector>

enum TComponentStateFlag {
    csLoading,     // inside a loading bracket, until the component's own Loaded runs
    csReading,
    csWriting,
    csDestroying,  // the component (or its owner) is being destroyed
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,  // another component asked to hear of this one's destruction
    csInline,
    csDesignInstance,
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class EComponentError : public Exception { public: using Exception::Exception; };

class TComponent : public TPersistent {
public:
    // Hands the new component to `owner` (may be nullptr), which frees it.
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return m_owner; }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int index) const;  // creation order; EListError out of range
    int ComponentIndex() const;               // position in the owner's list, -1 without owner
    // Among the owned components only, letter case ignored; nullptr when absent or `name` empty.
    TComponent* FindComponent(const String& name) const;

    const String& Name() const { return m_name; }
    // Raises EComponentError for a name that is no identifier or that a sibling already has.
    virtual void SetName(const String& name);
    std::intptr_t Tag() const { return m_tag; }
    void SetTag(std::intptr_t tag) { m_tag = tag; }
    const TComponentState& ComponentState() const { return m_componentState; }
    void SetDesigning(bool designing, bool setChildren = true);

    void InsertComponent(TComponent* component);  // takes ownership from any previous owner
    void RemoveComponent(TComponent* component);  // gives it up (nobody frees it then)
    // `component` keeps a pointer to this one: it hears Notification(this, opRemove) when this one is
    // destroyed, and the other way. The link lasts while either keeps a pointer to the other.
    void FreeNotification(TComponent* component);
    // `component` no longer keeps a pointer to this one; a pointer this one keeps to it stays linked.
    void RemoveFreeNotification(TComponent* component);
    // Frees every owned component, last created first.
    void DestroyComponents();
    // Marks this component and everything it owns csDestroying.
    void Destroying();

protected:
    // opInsert/opRemove of `component` into this owner or its owned components, and the free
    // notifications; the base passes it on to every owned component.
    virtual void Notification(TComponent* component, TOperation operation);
    // Called once the loading bracket closes: the component's properties are all set.
    virtual void Loaded();
    // Called by the loading bracket on its root after every Loaded: forms raise OnCreate here.
    virtual void AfterConstruction() {}
    // Derived destructors call this first, so owned components and notified peers see this
    // object still whole; the base destructor calls it again harmlessly.
    void BeginDestroy();

private:
    friend class TComponentLoading;
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void ValidateRename(const String& newName) const;
    // One per linked peer, mirrored on the peer's side; each side's pointer to the other is marked
    // apart, so that the one dropping its pointer leaves the other's linked.
    struct TFreeLink {
        TComponent* Peer;
        bool PeerKeepsThis;  // the peer keeps a pointer to this one
        bool KeepsPeer;      // this one keeps a pointer to the peer
    };
    void SendFreeNotifications();
    bool Owns(const TComponent* component) const;  // directly or through owned components
    TFreeLink* FindLink(const TComponent* peer);
    TFreeLink& LinkTo(TComponent* peer);
    void DropLink(const TComponent* peer);

    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
    std::vector<TFreeLink> m_freeNotifies;
    String m_name;
    std::intptr_t m_tag = 0;
    TComponentState m_componentState;
};

// The loading bracket a form's constructor opens around building its components: the root and
// every component created inside it under the root get csLoading; Finish calls Loaded on the root
// and then on each component in creation order, then the root's AfterConstruction. A bracket left
// by an exception clears csLoading without calling Loaded.
class TComponentLoading {
public:
    explicit TComponentLoading(TComponent* root);
    ~TComponentLoading();
    TComponentLoading(const TComponentLoading&) = delete;
    TComponentLoading& operator=(const TComponentLoading&) = delete;

    void Finish();
    // The innermost open bracket of this thread, nullptr when none.
    static TComponentLoading* Current();
    // A new component joins the innermost bracket when the bracket's root owns it directly or
    // through components of the bracket.
    static void Join(TComponent* component);

private:
    void Forget(TComponent* component);
    friend class TComponent;

    TComponent* m_root;
    std::vector<TComponent*> m_loaded;
    TComponentLoading* m_outer;
    bool m_finished = false;
};
