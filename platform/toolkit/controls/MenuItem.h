#pragma once
// One entry of a menu, as a model: the skinned menu engine draws the tree itself, and TMenu makes
// a native HMENU of it where the system needs one. Sub-items belong to their parent item, which
// frees them; their Owner (the form) only names them.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/objects/ShortCut.h"

#include <windows.h>

#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class TCustomImageList;
class TMenu;
class TMenuItem;

class EMenuError : public Exception { public: using Exception::Exception; };

enum TMenuItemAutoFlag { maAutomatic, maManual, maParent };
enum TFindItemKind { fkCommand, fkShortCut };

// (item, canvas, text rectangle, selected): a handler draws the item itself.
using TMenuDrawItemEvent = TEvent<void(TObject* sender, TCanvas* canvas, const RECT& rect, bool selected)>;

// Links a menu item: it shows the action's properties and runs the action when clicked.
class TMenuActionLink : public TActionLink {
public:
    explicit TMenuActionLink(TMenuItem* client) : m_client(client) {}

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsHintLinked() const override;
    bool IsGroupIndexLinked() const override;
    bool IsAutoCheckLinked() const override;
    void SetCaption(const String& caption) override;
    void SetChecked(bool checked) override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetImageIndex(int index) override;
    void SetShortCut(TShortCut shortCut) override;
    void SetHint(const String& hint) override;
    void SetGroupIndex(int groupIndex) override;
    void SetAutoCheck(bool autoCheck) override;

private:
    TMenuItem* m_client;
};

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    // Frees the sub-items and leaves the parent.
    ~TMenuItem() override;

    int Count() const { return static_cast<int>(m_items.size()); }
    TMenuItem* Items(int index) const;  // EMenuError out of range
    TMenuItem* Parent() const { return m_parent; }
    void Add(TMenuItem* item);
    // EMenuError for an item that already has a parent, or an index outside 0..Count.
    void Insert(int index, TMenuItem* item);
    // Takes the item out and frees it.
    void Delete(int index);
    // Takes the item out without freeing it.
    void Remove(TMenuItem* item);
    // Frees every sub-item.
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    // The sub-item whose caption, without its accelerator, equals `caption` regardless of case.
    TMenuItem* Find(const String& caption) const;
    int MenuIndex() const;
    void SetMenuIndex(int index);
    // The menu whose tree holds this item; nullptr for a loose item.
    TMenu* GetParentMenu() const;
    // Shows the separators between visible items and hides those at either end or after another.
    void RethinkLines();
    // The id of the item in native menus and in TMenu::DispatchCommand.
    UINT Command() const { return m_command; }

    const String& Caption() const { return m_caption; }
    void SetCaption(const String& caption);
    bool IsLine() const { return m_caption == L"-"; }
    bool Checked() const { return m_checked; }
    // Checking a RadioItem unchecks the radio items of its GroupIndex among its siblings.
    void SetChecked(bool checked);
    bool RadioItem() const { return m_radioItem; }
    void SetRadioItem(bool radioItem);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int groupIndex);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool AutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool autoCheck);
    TShortCut ShortCut() const { return m_shortCut; }
    void SetShortCut(TShortCut shortCut);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    const String& Hint() const { return m_hint; }
    void SetHint(const String& hint);
    // Made on first use: an item "has a bitmap" when this one is not empty.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* bitmap);  // copies
    bool HasBitmap() const;

    TBasicAction* Action() const;
    // Takes the action's properties, then follows its changes.
    void SetAction(TBasicAction* action);
    TMenuActionLink* ActionLink() const { return m_actionLink.get(); }
    // Runs the item's action update, as a menu does before it shows the item.
    void InitiateAction();

    // When enabled: toggles Checked with AutoCheck; raises OnClick, or runs the action when there
    // is one and OnClick is empty or is the action's own handler.
    virtual void Click();

    TNotifyEvent OnClick;
    TMenuDrawItemEvent OnDrawItem;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual void ActionChange(TBasicAction* sender);
    // Tells the menu that the tree changed; `rebuild` when its native menu must be made again.
    void MenuChanged(bool rebuild);

private:
    friend class TMenu;
    void DoActionChange(TObject* sender);
    void TurnSiblingsOff();
    template <typename T>
    void Change(T& field, const T& value);

    std::vector<TMenuItem*> m_items;
    TMenuItem* m_parent = nullptr;
    TMenu* m_menu = nullptr;  // set on a menu's root item only
    UINT m_command;
    String m_caption;
    bool m_checked = false;
    bool m_radioItem = false;
    int m_groupIndex = 0;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_default = false;
    bool m_autoCheck = false;
    TShortCut m_shortCut = scNone;
    int m_imageIndex = -1;
    String m_hint;
    std::unique_ptr<TBitmap> m_bitmap;
    std::unique_ptr<TMenuActionLink> m_actionLink;
};
