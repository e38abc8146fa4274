#include "toolkit/controls/MenuItem.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <algorithm>
#include <cwctype>
#include <mutex>

namespace {

// Command ids are unique among the living items, so that a menu dispatches to the right one:
// menus that are rebuilt at each opening would otherwise wrap a plain counter. They stay below
// 0xF000, where the system's own commands (SC_*) begin.
class TCommandPool {
public:
    static TCommandPool& Instance()
    {
        static TCommandPool pool;
        return pool;
    }
    UINT Take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (std::size_t tried = 0; tried < m_used.size(); ++tried) {
            m_next = m_next % (m_used.size() - 1) + 1;  // 0 is no command
            if (!m_used[m_next]) {
                m_used[m_next] = true;
                return static_cast<UINT>(m_next);
            }
        }
        throw EMenuError(L"Too many menu items");
    }
    void Give(UINT command)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (command < m_used.size())
            m_used[command] = false;
    }

private:
    std::mutex m_lock;
    std::vector<bool> m_used = std::vector<bool>(0xF000);
    std::size_t m_next = 0;
};

bool EqualNoCase(const String& a, const String& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(x) == std::towupper(y);
           });
}

void PublishMenuItem(TPublisher<TMenuItem>& p)
{
    p.Property(L"Action", L"TBasicAction", &TMenuItem::Action, &TMenuItem::SetAction)
        .Property(L"AutoCheck", L"Boolean", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
        .Property(L"Caption", L"TCaption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Property(L"Checked", L"Boolean", &TMenuItem::Checked, &TMenuItem::SetChecked)
        .Property(L"Default", L"Boolean", &TMenuItem::Default, &TMenuItem::SetDefault)
        .Property(L"Enabled", L"Boolean", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
        .Property(L"GroupIndex", L"Byte", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
        .Property(L"Hint", L"String", &TMenuItem::Hint, &TMenuItem::SetHint)
        .Property(L"ImageIndex", L"TImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
        .Property(L"RadioItem", L"Boolean", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem)
        .Property(L"ShortCut", L"TShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
        .Property(L"Visible", L"Boolean", &TMenuItem::Visible, &TMenuItem::SetVisible)
        .Property(L"OnClick", L"TNotifyEvent", &TMenuItem::OnClick, &TMenuItem::OnClick)
        .Property(L"OnDrawItem", L"TMenuDrawItemEvent", &TMenuItem::OnDrawItem, &TMenuItem::OnDrawItem);
}

}  // namespace

// TMenuActionLink: linked while the item still shows what the action shows.

bool TMenuActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && m_client->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() const
{
    return TActionLink::IsCheckedLinked() && m_client->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && m_client->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && m_client->Visible() == CustomAction()->Visible();
}
bool TMenuActionLink::IsImageIndexLinked() const
{
    return TActionLink::IsImageIndexLinked() && m_client->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() const
{
    return TActionLink::IsShortCutLinked() && m_client->ShortCut() == CustomAction()->ShortCut();
}
bool TMenuActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && m_client->Hint() == CustomAction()->Hint();
}
bool TMenuActionLink::IsGroupIndexLinked() const
{
    return TActionLink::IsGroupIndexLinked() && m_client->GroupIndex() == CustomAction()->GroupIndex();
}
bool TMenuActionLink::IsAutoCheckLinked() const
{
    return TActionLink::IsAutoCheckLinked() && m_client->AutoCheck() == CustomAction()->AutoCheck();
}

void TMenuActionLink::SetCaption(const String& caption)
{
    if (IsCaptionLinked())
        m_client->SetCaption(caption);
}
void TMenuActionLink::SetChecked(bool checked)
{
    if (IsCheckedLinked())
        m_client->SetChecked(checked);
}
void TMenuActionLink::SetEnabled(bool enabled)
{
    if (IsEnabledLinked())
        m_client->SetEnabled(enabled);
}
void TMenuActionLink::SetVisible(bool visible)
{
    if (IsVisibleLinked())
        m_client->SetVisible(visible);
}
void TMenuActionLink::SetImageIndex(int index)
{
    if (IsImageIndexLinked())
        m_client->SetImageIndex(index);
}
void TMenuActionLink::SetShortCut(TShortCut shortCut)
{
    if (IsShortCutLinked())
        m_client->SetShortCut(shortCut);
}
void TMenuActionLink::SetHint(const String& hint)
{
    if (IsHintLinked())
        m_client->SetHint(hint);
}
void TMenuActionLink::SetGroupIndex(int groupIndex)
{
    if (IsGroupIndexLinked())
        m_client->SetGroupIndex(groupIndex);
}
void TMenuActionLink::SetAutoCheck(bool autoCheck)
{
    if (IsAutoCheckLinked())
        m_client->SetAutoCheck(autoCheck);
}

// TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), m_command(TCommandPool::Instance().Take())
{
    PublishProperties<TMenuItem, TComponent>(&PublishMenuItem);
}

TMenuItem::~TMenuItem()
{
    BeginDestroy();
    SetAction(nullptr);
    while (!m_items.empty())
        delete m_items.back();  // each leaves this list itself
    if (m_parent)
        m_parent->Remove(this);
    TCommandPool::Instance().Give(m_command);
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EMenuError(L"Menu index out of range");
    return m_items[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    if (item->m_parent)
        throw EMenuError(L"Menu inserted twice");
    if (index < 0 || index > Count())
        throw EMenuError(L"Menu index out of range");
    m_items.insert(m_items.begin() + index, item);
    item->m_parent = this;
    MenuChanged(true);
}

void TMenuItem::Delete(int index)
{
    delete Items(index);  // its destructor takes it out of this list
}

void TMenuItem::Remove(TMenuItem* item)
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        throw EMenuError(L"Sub-menu is not in menu");
    m_items.erase(it);
    item->m_parent = nullptr;
    if (!ComponentState().Contains(csDestroying))
        MenuChanged(true);
}

void TMenuItem::Clear()
{
    while (!m_items.empty())
        delete m_items.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

TMenuItem* TMenuItem::Find(const String& caption) const
{
    const String wanted = StripHotkey(caption);
    for (TMenuItem* item : m_items)
        if (EqualNoCase(StripHotkey(item->m_caption), wanted))
            return item;
    return nullptr;
}

int TMenuItem::MenuIndex() const
{
    return m_parent ? m_parent->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(int index)
{
    if (!m_parent)
        return;
    TMenuItem* parent = m_parent;
    index = std::clamp(index, 0, parent->Count() - 1);
    if (index == MenuIndex())
        return;
    parent->m_items.erase(parent->m_items.begin() + MenuIndex());
    parent->m_items.insert(parent->m_items.begin() + index, this);
    MenuChanged(true);
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item->m_menu;
}

void TMenuItem::RethinkLines()
{
    TMenuItem* lastLine = nullptr;
    bool afterItem = false;  // a visible item came since the start or the last shown line
    for (TMenuItem* item : m_items) {
        if (item->IsLine()) {
            item->SetVisible(afterItem);
            if (afterItem)
                lastLine = item;
            afterItem = false;
        } else if (item->m_visible) {
            afterItem = true;
        }
    }
    if (lastLine && !afterItem)
        lastLine->SetVisible(false);  // nothing follows it
}

template <typename T>
void TMenuItem::Change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    MenuChanged(true);
}

void TMenuItem::SetCaption(const String& caption) { Change(m_caption, caption); }
void TMenuItem::SetRadioItem(bool radioItem) { Change(m_radioItem, radioItem); }
void TMenuItem::SetEnabled(bool enabled) { Change(m_enabled, enabled); }
void TMenuItem::SetVisible(bool visible) { Change(m_visible, visible); }
void TMenuItem::SetDefault(bool isDefault) { Change(m_default, isDefault); }
void TMenuItem::SetAutoCheck(bool autoCheck) { Change(m_autoCheck, autoCheck); }
void TMenuItem::SetShortCut(TShortCut shortCut) { Change(m_shortCut, shortCut); }
void TMenuItem::SetImageIndex(int index) { Change(m_imageIndex, index); }
void TMenuItem::SetHint(const String& hint) { m_hint = hint; }  // no native menu shows it

void TMenuItem::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    if (checked && m_radioItem)
        TurnSiblingsOff();
    MenuChanged(true);
}

void TMenuItem::SetGroupIndex(int groupIndex)
{
    if (groupIndex == m_groupIndex)
        return;
    m_groupIndex = groupIndex;
    if (m_checked && m_radioItem)
        TurnSiblingsOff();
    MenuChanged(true);
}

void TMenuItem::TurnSiblingsOff()
{
    if (!m_parent)
        return;
    for (TMenuItem* sibling : m_parent->m_items)
        if (sibling != this && sibling->m_radioItem && sibling->m_groupIndex == m_groupIndex)
            sibling->SetChecked(false);
}

TBitmap* TMenuItem::Bitmap()
{
    if (!m_bitmap)
        m_bitmap = std::make_unique<TBitmap>();
    return m_bitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* bitmap)
{
    Bitmap()->Assign(bitmap);
    MenuChanged(true);
}

bool TMenuItem::HasBitmap() const
{
    return m_bitmap && !m_bitmap->Empty();
}

TBasicAction* TMenuItem::Action() const
{
    return m_actionLink ? m_actionLink->Action() : nullptr;
}

void TMenuItem::SetAction(TBasicAction* action)
{
    if (action == Action())
        return;
    if (TBasicAction* old = Action())
        old->RemoveFreeNotification(this);
    if (!action) {
        m_actionLink.reset();
        return;
    }
    if (!m_actionLink) {
        m_actionLink = std::make_unique<TMenuActionLink>(this);
        m_actionLink->OnChange = TNotifyEvent(this, &TMenuItem::DoActionChange);
    }
    m_actionLink->SetAction(action);
    action->FreeNotification(this);
    ActionChange(action);
}

void TMenuItem::DoActionChange(TObject* sender)
{
    if (sender && sender == Action())
        ActionChange(Action());
}

void TMenuItem::ActionChange(TBasicAction* sender)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    SetAutoCheck(action->AutoCheck());
    SetCaption(action->Caption());
    SetGroupIndex(action->GroupIndex());
    SetChecked(action->Checked());
    SetEnabled(action->Enabled());
    SetHint(action->Hint());
    SetImageIndex(action->ImageIndex());
    SetShortCut(action->ShortCut());
    SetVisible(action->Visible());
}

void TMenuItem::InitiateAction()
{
    if (m_actionLink)
        m_actionLink->Update();
}

void TMenuItem::Click()
{
    if (!m_enabled)
        return;
    // A linked action toggles its own Checked, and the link brings it here.
    if (m_autoCheck && !(m_actionLink && m_actionLink->IsAutoCheckLinked()))
        SetChecked(!m_checked);
    TBasicAction* action = Action();
    if (OnClick && action && !(OnClick == action->OnExecute))
        OnClick(this);
    else if (m_actionLink && action)
        m_actionLink->Execute(this);
    else if (OnClick)
        OnClick(this);
}

void TMenuItem::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component && component == Action())
        SetAction(nullptr);
}

void TMenuItem::MenuChanged(bool rebuild)
{
    if (ComponentState().Contains(csDestroying))
        return;
    if (TMenu* menu = GetParentMenu())
        menu->MenuChanged(this, rebuild);
}
