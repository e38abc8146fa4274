#pragma once
// Actions: one command (caption, enabled and checked state, shortcut, handler) shared by the menu
// items, buttons and tool buttons linked to it. A change of the action reaches every linked client
// through its link; a click on a client runs the action. Forms update their actions (OnUpdate)
// while the application idles.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/objects/ShortCut.h"

#include <cstdint>
#include <vector>

class TActionList;
class TBasicActionLink;
class TControl;
class TCustomImageList;

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    // Raises OnExecute; false when there is none.
    virtual bool Execute();
    // Raises OnUpdate; false when there is none.
    virtual bool Update();
    // The client that runs the action, while it runs (a menu item, a button).
    TComponent* ActionComponent() const { return m_actionComponent; }
    void SetActionComponent(TComponent* component);
    int ClientCount() const { return static_cast<int>(m_clients.size()); }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;
    TNotifyEvent OnChange;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Raises OnChange and tells each link.
    void Change();
    // The links of the clients, for the property setters to pass a change on.
    const std::vector<TBasicActionLink*>& Clients() const { return m_clients; }

private:
    friend class TBasicActionLink;
    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);

    std::vector<TBasicActionLink*> m_clients;
    TComponent* m_actionComponent = nullptr;
};

// An action that belongs to an action list, which may handle it first (OnExecute, OnUpdate).
class TContainedAction : public TBasicAction {
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;

    bool Execute() override;
    bool Update() override;
    TActionList* ActionList() const { return m_actionList; }
    void SetActionList(TActionList* list);
    int Index() const;  // position in the list, -1 without one
    const String& Category() const { return m_category; }
    void SetCategory(const String& category) { m_category = category; }

private:
    friend class TActionList;
    TActionList* m_actionList = nullptr;
    String m_category;
};

class TCustomAction : public TContainedAction {
public:
    explicit TCustomAction(TComponent* owner);

    // Updates first; runs only when enabled, toggling Checked before when AutoCheck is on.
    bool Execute() override;

    const String& Caption() const { return m_caption; }
    void SetCaption(const String& caption);
    bool Checked() const { return m_checked; }
    // Checking an action of a GroupIndex above 0 unchecks the others of that group in its list.
    void SetChecked(bool checked);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    TShortCut ShortCut() const { return m_shortCut; }
    void SetShortCut(TShortCut shortCut);
    const String& Hint() const { return m_hint; }
    void SetHint(const String& hint);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int groupIndex);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool autoCheck);

private:
    template <typename Apply>
    void ForEachLink(Apply apply);
    // Each link hears of the new value while the action still holds the old one.
    template <typename T, typename Pass>
    void SetLinked(T& field, const T& value, Pass pass);

    String m_caption;
    bool m_checked = false;
    bool m_checking = false;
    bool m_enabled = true;
    bool m_visible = true;
    int m_imageIndex = -1;
    TShortCut m_shortCut = scNone;
    String m_hint;
    int m_groupIndex = 0;
    bool m_autoCheck = false;
};

class TAction : public TCustomAction {
public:
    explicit TAction(TComponent* owner);
};

// (action, handled): set handled to stop the action's own handler.
using TActionEvent = TEvent<void(TBasicAction* action, bool& handled)>;

class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* owner);
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(m_actions.size()); }
    TContainedAction* Actions(int index) const;  // EListError out of range
    int IndexOf(const TContainedAction* action) const;
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* images);

    // OnExecute / OnUpdate of the list; true when the handler set handled.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // Runs the first action with this shortcut (Execute updates it first); true when it ran, so a
    // disabled action or one without a handler leaves the key to others.
    bool IsShortCut(TShortCut shortCut);

    TActionEvent OnExecute;
    TActionEvent OnUpdate;
    TNotifyEvent OnChange;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TContainedAction;
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);

    std::vector<TContainedAction*> m_actions;
    TCustomImageList* m_images = nullptr;
};

// A client's side of the connection to an action.
class TBasicActionLink : public TObject {
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;

    TBasicAction* Action() const { return m_action; }
    virtual void SetAction(TBasicAction* action);
    // Runs the action with `component` as its ActionComponent; false without an action.
    virtual bool Execute(TComponent* component = nullptr);
    virtual bool Update();

    // Raised when the action changes in any way, or goes (with a nullptr action).
    TNotifyEvent OnChange;

protected:
    friend class TBasicAction;
    virtual void Change();

private:
    TBasicAction* m_action = nullptr;
};

// The link for clients of TCustomAction properties: each Set is called before the action takes a
// new value, and passes it on while the client still shows the action's old one (a client whose
// value was set by hand keeps it).
class TActionLink : public TBasicActionLink {
public:
    virtual bool IsCaptionLinked() const;
    virtual bool IsCheckedLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsShortCutLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsGroupIndexLinked() const;
    virtual bool IsAutoCheckLinked() const;

    virtual void SetCaption(const String&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetVisible(bool) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetHint(const String&) {}
    virtual void SetGroupIndex(int) {}
    virtual void SetAutoCheck(bool) {}

protected:
    TCustomAction* CustomAction() const;
};

// Links a control: it shows the action's Caption, Enabled, Visible and Hint, and a click on it runs
// the action (the link takes the control's OnClick while the control has none of its own).
class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* client);
    ~TControlActionLink() override;
    // Also copies the action's properties to the control.
    void SetAction(TBasicAction* action) override;

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsHintLinked() const override;
    void SetCaption(const String& caption) override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetHint(const String& hint) override;

private:
    void ClientClick(TObject* sender);

    TControl* m_client;
};
