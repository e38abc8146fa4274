#include "toolkit/objects/Classes.h"

#include "toolkit/objects/PropertyRegistry.h"

#include <windows.h>

#include <algorithm>

namespace {

thread_local TComponentLoading* t_innermostLoading = nullptr;

bool SameName(const String& a, const String& b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

bool IsIdentifier(const String& name)
{
    if (name.empty())
        return false;
    auto isLetter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_'; };
    if (!isLetter(name[0]))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](wchar_t c) { return isLetter(c) || (c >= L'0' && c <= L'9'); });
}

void Erase(std::vector<TComponent*>& list, TComponent* component)
{
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

void PublishComponent(TPublisher<TComponent>& p)
{
    p.Property(L"Name", L"TComponentName", &TComponent::Name, &TComponent::SetName)
        .Property(L"Tag", L"NativeInt", &TComponent::Tag, &TComponent::SetTag);
}

}  // namespace

TComponent::TComponent(TComponent* owner)
{
    PublishProperties<TComponent, TObject>(&PublishComponent);
    if (owner)
        owner->InsertComponent(this);
    TComponentLoading::Join(this);
}

TComponent::~TComponent()
{
    BeginDestroy();
    for (auto* loading = t_innermostLoading; loading; loading = loading->m_outer)
        loading->Forget(this);
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::BeginDestroy()
{
    Destroying();
    SendFreeNotifications();
    DestroyComponents();
}

bool TComponent::Owns(const TComponent* component) const
{
    for (const TComponent* owner = component->m_owner; owner; owner = owner->m_owner)
        if (owner == this)
            return true;
    return false;
}

void TComponent::SendFreeNotifications()
{
    // Components this one owns keep their links: they go first (DestroyComponents), and their
    // links are what tell this one, still whole, to drop its pointers to them (a form's menu or
    // active control) before they are freed. Told now, they would drop the link and die unheard.
    // Last linked first; each peer's Notification may link or unlink others, so re-read.
    std::vector<TFreeLink> owned;
    while (!m_freeNotifies.empty()) {
        const TFreeLink link = m_freeNotifies.back();
        m_freeNotifies.pop_back();
        if (Owns(link.Peer)) {
            owned.push_back(link);
            continue;
        }
        link.Peer->DropLink(this);
        link.Peer->Notification(this, opRemove);
    }
    m_freeNotifies.assign(owned.rbegin(), owned.rend());
    if (m_freeNotifies.empty())
        m_componentState.Exclude(csFreeNotification);
}

TComponent::TFreeLink* TComponent::FindLink(const TComponent* peer)
{
    for (auto& link : m_freeNotifies)
        if (link.Peer == peer)
            return &link;
    return nullptr;
}

TComponent::TFreeLink& TComponent::LinkTo(TComponent* peer)
{
    if (TFreeLink* link = FindLink(peer))
        return *link;
    return m_freeNotifies.emplace_back(TFreeLink{peer, false, false});
}

void TComponent::DropLink(const TComponent* peer)
{
    m_freeNotifies.erase(std::remove_if(m_freeNotifies.begin(), m_freeNotifies.end(),
                                        [peer](const TFreeLink& link) { return link.Peer == peer; }),
                         m_freeNotifies.end());
    if (m_freeNotifies.empty())
        m_componentState.Exclude(csFreeNotification);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EListError(L"List index out of bounds (" + std::to_wstring(index) + L")");
    return m_components[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!m_owner)
        return -1;
    const auto& list = m_owner->m_components;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const String& name) const
{
    if (name.empty())
        return nullptr;
    for (auto* component : m_components)
        if (SameName(component->m_name, name))
            return component;
    return nullptr;
}

void TComponent::ValidateRename(const String& newName) const
{
    if (!newName.empty() && !IsIdentifier(newName))
        throw EComponentError(L"'" + newName + L"' is not a valid component name");
    if (m_owner && !newName.empty() && !SameName(newName, m_name)) {
        if (m_owner->FindComponent(newName))
            throw EComponentError(L"A component named " + newName + L" already exists");
    }
}

void TComponent::SetName(const String& name)
{
    if (name == m_name)
        return;
    ValidateRename(name);
    m_name = name;
}

void TComponent::SetDesigning(bool designing, bool setChildren)
{
    if (designing)
        m_componentState.Include(csDesigning);
    else
        m_componentState.Exclude(csDesigning);
    if (setChildren)
        for (auto* component : m_components)
            component->SetDesigning(designing, true);
}

void TComponent::Insert(TComponent* component)
{
    m_components.push_back(component);
    component->m_owner = this;
}

void TComponent::Remove(TComponent* component)
{
    Erase(m_components, component);
    component->m_owner = nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->m_owner == this)
        return;
    if (!component->m_name.empty() && FindComponent(component->m_name))
        throw EComponentError(L"A component named " + component->m_name + L" already exists");
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    Insert(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->m_owner != this)
        return;
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // Kept on both sides, so whichever dies first tells the other.
    LinkTo(component).PeerKeepsThis = true;
    component->LinkTo(this).KeepsPeer = true;
    m_componentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // A pointer this one keeps to the component (a control's popup menu, while the menu drops the
    // control it last popped up for) must still hear of the component's going.
    if (TFreeLink* link = FindLink(component)) {
        link->PeerKeepsThis = false;
        if (!link->KeepsPeer)
            DropLink(component);
    }
    if (TFreeLink* link = component->FindLink(this)) {
        link->KeepsPeer = false;
        if (!link->PeerKeepsThis)
            component->DropLink(this);
    }
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        TComponent* component = m_components.back();
        // Marked first, so that the siblings told below drop their links to it for good.
        component->Destroying();
        // Siblings that keep a pointer to it asked for a free notification; the rest are going too.
        if (component->m_componentState.Contains(csFreeNotification))
            RemoveComponent(component);
        else
            Remove(component);
        delete component;
    }
}

void TComponent::Destroying()
{
    if (m_componentState.Contains(csDestroying))
        return;
    m_componentState.Include(csDestroying);
    for (auto* component : m_components)
        component->Destroying();
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // A component that only leaves its owner stays linked: the pointers either side keeps to the
    // other are not known here, and a link kept too long costs one needless notification.
    if (operation == opRemove && component && component->m_componentState.Contains(csDestroying)) {
        DropLink(component);
        component->DropLink(this);
    }
    // A copy: a handler may free or insert components.
    const std::vector<TComponent*> owned = m_components;
    for (auto* child : owned)
        if (std::find(m_components.begin(), m_components.end(), child) != m_components.end())
            child->Notification(component, operation);
}

void TComponent::Loaded()
{
    m_componentState.Exclude(csLoading);
}

TComponentLoading::TComponentLoading(TComponent* root)
    : m_root(root), m_outer(t_innermostLoading)
{
    t_innermostLoading = this;
    root->m_componentState.Include(csLoading);
    m_loaded.push_back(root);
}

TComponentLoading::~TComponentLoading()
{
    t_innermostLoading = m_outer;
    if (!m_finished)
        for (auto* component : m_loaded)
            component->m_componentState.Exclude(csLoading);
}

TComponentLoading* TComponentLoading::Current()
{
    return t_innermostLoading;
}

void TComponentLoading::Join(TComponent* component)
{
    TComponentLoading* loading = t_innermostLoading;
    if (!loading || loading->m_finished)
        return;
    for (TComponent* owner = component->Owner(); owner; owner = owner->Owner()) {
        if (owner == loading->m_root) {
            component->m_componentState.Include(csLoading);
            loading->m_loaded.push_back(component);
            return;
        }
    }
}

void TComponentLoading::Forget(TComponent* component)
{
    if (component == m_root)
        m_root = nullptr;
    Erase(m_loaded, component);
}

void TComponentLoading::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    t_innermostLoading = m_outer;
    // Index loop: a Loaded handler may free a later component (Forget shrinks the list).
    for (size_t i = 0; i < m_loaded.size(); ++i) {
        TComponent* component = m_loaded[i];
        component->Loaded();
        if (i < m_loaded.size() && m_loaded[i] == component)
            component->m_componentState.Exclude(csLoading);
    }
    if (m_root)
        m_root->AfterConstruction();
}
