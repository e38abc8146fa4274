#include "toolkit/controls/ActnList.h"

#include "toolkit/objects/ComponentReference.h"
#include "toolkit/controls/Control.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <algorithm>

namespace {

void PublishBasicAction(TPublisher<TBasicAction>& p)
{
    p.Property(L"OnExecute", L"TNotifyEvent", &TBasicAction::OnExecute, &TBasicAction::OnExecute)
        .Property(L"OnUpdate", L"TNotifyEvent", &TBasicAction::OnUpdate, &TBasicAction::OnUpdate);
}

void PublishContainedAction(TPublisher<TContainedAction>& p)
{
    p.Property(L"Category", L"String", &TContainedAction::Category, &TContainedAction::SetCategory);
}

void PublishCustomAction(TPublisher<TCustomAction>& p)
{
    p.Property(L"AutoCheck", L"Boolean", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck)
        .Property(L"Caption", L"TCaption", &TCustomAction::Caption, &TCustomAction::SetCaption)
        .Property(L"Checked", L"Boolean", &TCustomAction::Checked, &TCustomAction::SetChecked)
        .Property(L"Enabled", L"Boolean", &TCustomAction::Enabled, &TCustomAction::SetEnabled)
        .Property(L"GroupIndex", L"Integer", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex)
        .Property(L"Hint", L"String", &TCustomAction::Hint, &TCustomAction::SetHint)
        .Property(L"ImageIndex", L"TImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex)
        .Property(L"ShortCut", L"TShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut)
        .Property(L"Visible", L"Boolean", &TCustomAction::Visible, &TCustomAction::SetVisible);
}

void PublishAction(TPublisher<TAction>&) {}

void PublishActionList(TPublisher<TActionList>& p)
{
    p.Property(L"Images", L"TCustomImageList", &TActionList::Images, &TActionList::SetImages)
        .Property(L"OnExecute", L"TActionEvent", &TActionList::OnExecute, &TActionList::OnExecute)
        .Property(L"OnUpdate", L"TActionEvent", &TActionList::OnUpdate, &TActionList::OnUpdate)
        .Property(L"OnChange", L"TNotifyEvent", &TActionList::OnChange, &TActionList::OnChange);
}

}  // namespace

// TBasicAction

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TBasicAction, TComponent>(&PublishBasicAction);
}

TBasicAction::~TBasicAction()
{
    BeginDestroy();
    // The clients keep their last look; their links just lose the action.
    while (!m_clients.empty()) {
        TBasicActionLink* link = m_clients.back();
        m_clients.pop_back();
        link->m_action = nullptr;
        link->Change();
    }
}

bool TBasicAction::Execute()
{
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::SetActionComponent(TComponent* component)
{
    SetComponentReference(this, m_actionComponent, component);
}

void TBasicAction::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_actionComponent)
        m_actionComponent = nullptr;
}

void TBasicAction::Change()
{
    if (OnChange)
        OnChange(this);
    const std::vector<TBasicActionLink*> clients = m_clients;  // a handler may unlink itself
    for (TBasicActionLink* link : clients)
        link->Change();
}

void TBasicAction::RegisterChanges(TBasicActionLink* link)
{
    m_clients.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link)
{
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), link), m_clients.end());
}

// TContainedAction

TContainedAction::TContainedAction(TComponent* owner) : TBasicAction(owner)
{
    PublishProperties<TContainedAction, TBasicAction>(&PublishContainedAction);
}

TContainedAction::~TContainedAction()
{
    BeginDestroy();
    SetActionList(nullptr);
}

bool TContainedAction::Execute()
{
    return (m_actionList && m_actionList->ExecuteAction(this)) || TBasicAction::Execute();
}

bool TContainedAction::Update()
{
    return (m_actionList && m_actionList->UpdateAction(this)) || TBasicAction::Update();
}

void TContainedAction::SetActionList(TActionList* list)
{
    if (list == m_actionList)
        return;
    if (m_actionList)
        m_actionList->RemoveAction(this);
    if (list)
        list->AddAction(this);
}

int TContainedAction::Index() const
{
    return m_actionList ? m_actionList->IndexOf(this) : -1;
}

// TCustomAction

TCustomAction::TCustomAction(TComponent* owner) : TContainedAction(owner)
{
    PublishProperties<TCustomAction, TContainedAction>(&PublishCustomAction);
}

template <typename Apply>
void TCustomAction::ForEachLink(Apply apply)
{
    const std::vector<TBasicActionLink*> clients = Clients();
    for (TBasicActionLink* link : clients)
        if (auto* actionLink = dynamic_cast<TActionLink*>(link))
            apply(*actionLink);
}

bool TCustomAction::Execute()
{
    Update();
    if (m_enabled && m_autoCheck && (!m_checked || m_groupIndex == 0))
        SetChecked(!m_checked);  // a checked radio action stays checked
    return m_enabled && TContainedAction::Execute();
}

template <typename T, typename Pass>
void TCustomAction::SetLinked(T& field, const T& value, Pass pass)
{
    if (field == value)
        return;
    ForEachLink([&](TActionLink& link) { (link.*pass)(value); });
    field = value;
    Change();
}

void TCustomAction::SetCaption(const String& caption) { SetLinked(m_caption, caption, &TActionLink::SetCaption); }
void TCustomAction::SetEnabled(bool enabled) { SetLinked(m_enabled, enabled, &TActionLink::SetEnabled); }
void TCustomAction::SetVisible(bool visible) { SetLinked(m_visible, visible, &TActionLink::SetVisible); }
void TCustomAction::SetImageIndex(int index) { SetLinked(m_imageIndex, index, &TActionLink::SetImageIndex); }
void TCustomAction::SetShortCut(TShortCut shortCut) { SetLinked(m_shortCut, shortCut, &TActionLink::SetShortCut); }
void TCustomAction::SetHint(const String& hint) { SetLinked(m_hint, hint, &TActionLink::SetHint); }
void TCustomAction::SetGroupIndex(int groupIndex) { SetLinked(m_groupIndex, groupIndex, &TActionLink::SetGroupIndex); }
void TCustomAction::SetAutoCheck(bool autoCheck) { SetLinked(m_autoCheck, autoCheck, &TActionLink::SetAutoCheck); }

void TCustomAction::SetChecked(bool checked)
{
    if (checked == m_checked || m_checking)
        return;
    m_checking = true;
    try {
        ForEachLink([&](TActionLink& link) { link.SetChecked(checked); });
        m_checked = checked;
        if (m_groupIndex > 0 && checked && ActionList()) {
            for (int i = 0; i < ActionList()->ActionCount(); ++i) {
                auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
                if (other && other != this && other->m_groupIndex == m_groupIndex)
                    other->SetChecked(false);
            }
        }
        Change();
    } catch (...) {
        m_checking = false;
        throw;
    }
    m_checking = false;
}

TAction::TAction(TComponent* owner) : TCustomAction(owner)
{
    PublishProperties<TAction, TCustomAction>(&PublishAction);
}

// TActionList

TActionList::TActionList(TComponent* owner) : TComponent(owner)
{
    PublishProperties<TActionList, TComponent>(&PublishActionList);
}

TActionList::~TActionList()
{
    BeginDestroy();
    // The actions belong to the form, not to the list: they stay, without a list.
    for (TContainedAction* action : m_actions)
        action->m_actionList = nullptr;
    m_actions.clear();
    SetImages(nullptr);
}

TContainedAction* TActionList::Actions(int index) const
{
    if (index < 0 || index >= ActionCount())
        throw EListError(L"List index out of bounds (" + std::to_wstring(index) + L")");
    return m_actions[static_cast<std::size_t>(index)];
}

int TActionList::IndexOf(const TContainedAction* action) const
{
    const auto it = std::find(m_actions.begin(), m_actions.end(), action);
    return it == m_actions.end() ? -1 : static_cast<int>(it - m_actions.begin());
}

void TActionList::SetImages(TCustomImageList* images)
{
    SetComponentReference(this, m_images, images);
}

void TActionList::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_images)
        m_images = nullptr;
}

bool TActionList::ExecuteAction(TBasicAction* action)
{
    bool handled = false;
    if (OnExecute)
        OnExecute(action, handled);
    return handled;
}

bool TActionList::UpdateAction(TBasicAction* action)
{
    bool handled = false;
    if (OnUpdate)
        OnUpdate(action, handled);
    return handled;
}

bool TActionList::IsShortCut(TShortCut shortCut)
{
    if (shortCut == scNone)
        return false;
    for (TContainedAction* action : m_actions) {
        auto* custom = dynamic_cast<TCustomAction*>(action);
        if (!custom || custom->ShortCut() != shortCut)
            continue;
        return custom->Execute();  // a disabled action leaves the key to others
    }
    return false;
}

void TActionList::AddAction(TContainedAction* action)
{
    m_actions.push_back(action);
    action->m_actionList = this;
    if (OnChange)
        OnChange(this);
}

void TActionList::RemoveAction(TContainedAction* action)
{
    m_actions.erase(std::remove(m_actions.begin(), m_actions.end(), action), m_actions.end());
    action->m_actionList = nullptr;
    if (OnChange && !ComponentState().Contains(csDestroying))
        OnChange(this);
}

// TBasicActionLink

TBasicActionLink::~TBasicActionLink()
{
    if (m_action)
        m_action->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* action)
{
    if (action == m_action)
        return;
    if (m_action)
        m_action->UnRegisterChanges(this);
    m_action = action;
    if (m_action)
        m_action->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* component)
{
    TBasicAction* action = m_action;
    if (!action)
        return false;
    action->SetActionComponent(component);
    struct TReset {
        TBasicActionLink* link;
        ~TReset()
        {
            if (link->m_action)  // the handler may have freed the action
                link->m_action->SetActionComponent(nullptr);
        }
    } reset{this};
    return action->Execute();
}

bool TBasicActionLink::Update()
{
    return m_action && m_action->Update();
}

void TBasicActionLink::Change()
{
    if (OnChange)
        OnChange(m_action);
}

// TActionLink

TCustomAction* TActionLink::CustomAction() const
{
    return dynamic_cast<TCustomAction*>(Action());
}

bool TActionLink::IsCaptionLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsShortCutLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsGroupIndexLinked() const { return CustomAction() != nullptr; }
bool TActionLink::IsAutoCheckLinked() const { return CustomAction() != nullptr; }

// TControlActionLink

TControlActionLink::TControlActionLink(TControl* client) : m_client(client) {}

TControlActionLink::~TControlActionLink()
{
    if (m_client->OnClick == TNotifyEvent(this, &TControlActionLink::ClientClick))
        m_client->OnClick = nullptr;
}

void TControlActionLink::SetAction(TBasicAction* action)
{
    TActionLink::SetAction(action);
    const TNotifyEvent clickHandler(this, &TControlActionLink::ClientClick);
    if (!action) {
        if (m_client->OnClick == clickHandler)
            m_client->OnClick = nullptr;
        return;
    }
    if (!m_client->OnClick)
        m_client->OnClick = clickHandler;
    if (TCustomAction* custom = CustomAction()) {
        m_client->SetCaption(custom->Caption());
        m_client->SetEnabled(custom->Enabled());
        m_client->SetVisible(custom->Visible());
        m_client->SetHint(custom->Hint());
    }
}

bool TControlActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && m_client->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && m_client->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && m_client->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && m_client->Hint() == CustomAction()->Hint();
}

void TControlActionLink::SetCaption(const String& caption)
{
    if (IsCaptionLinked())
        m_client->SetCaption(caption);
}

void TControlActionLink::SetEnabled(bool enabled)
{
    if (IsEnabledLinked())
        m_client->SetEnabled(enabled);
}

void TControlActionLink::SetVisible(bool visible)
{
    if (IsVisibleLinked())
        m_client->SetVisible(visible);
}

void TControlActionLink::SetHint(const String& hint)
{
    if (IsHintLinked())
        m_client->SetHint(hint);
}

void TControlActionLink::ClientClick(TObject*)
{
    Execute(m_client);
}
