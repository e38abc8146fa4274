#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Control.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A form's worth of components: an action list with two actions, a menu item and a control.
struct TActionForm {
    std::unique_ptr<TComponent> form = std::make_unique<TComponent>(nullptr);
    TActionList* list = new TActionList(form.get());
    TAction* record = Action(L"&Record...");
    TAction* onTop = Action(L"&Always On Top");
    TPopupMenu* menu = new TPopupMenu(form.get());
    TMenuItem* item = new TMenuItem(form.get());
    int executed = 0;
    TObject* executedBy = nullptr;

    TActionForm()
    {
        menu->Items()->Add(item);
        record->OnExecute = TNotifyEvent([this](TObject* sender) {
            ++executed;
            executedBy = static_cast<TBasicAction*>(sender)->ActionComponent();
        });
    }

    TAction* Action(const wchar_t* caption)
    {
        auto* action = new TAction(form.get());
        action->SetCaption(caption);
        action->SetActionList(list);
        return action;
    }
};

}  // namespace

TEST(ActnList, MenuItemTakesTheActionsPropertiesAndTheirChanges)
{
    TActionForm f;
    f.record->SetShortCut(TextToShortCut(L"Ctrl+R"));
    f.record->SetHint(L"Start a recording");
    f.item->SetAction(f.record);
    EXPECT_EQ(L"&Record...", f.item->Caption());
    EXPECT_EQ(TextToShortCut(L"Ctrl+R"), f.item->ShortCut());
    EXPECT_EQ(L"Start a recording", f.item->Hint());

    f.record->SetCaption(L"&Record again...");
    f.record->SetEnabled(false);
    f.record->SetChecked(true);
    f.record->SetVisible(false);
    f.record->SetImageIndex(4);
    EXPECT_EQ(L"&Record again...", f.item->Caption());
    EXPECT_FALSE(f.item->Enabled());
    EXPECT_TRUE(f.item->Checked());
    EXPECT_FALSE(f.item->Visible());
    EXPECT_EQ(4, f.item->ImageIndex());
}

TEST(ActnList, ClickingALinkedItemRunsTheActionOnlyWhileEnabled)
{
    TActionForm f;
    f.item->SetAction(f.record);
    f.item->Click();
    EXPECT_EQ(1, f.executed);
    EXPECT_EQ(f.item, f.executedBy);  // the action knows who ran it, while it runs
    EXPECT_EQ(nullptr, f.record->ActionComponent());

    EXPECT_TRUE(f.menu->DispatchCommand(f.item->Command()));
    EXPECT_EQ(2, f.executed);

    f.record->SetEnabled(false);
    f.item->Click();
    EXPECT_EQ(2, f.executed);
    EXPECT_FALSE(f.record->Execute());
}

TEST(ActnList, AnOnClickOfItsOwnWinsOverTheAction)
{
    TActionForm f;
    f.item->SetAction(f.record);
    int own = 0;
    f.item->OnClick = TNotifyEvent([&](TObject*) { ++own; });
    f.item->Click();
    EXPECT_EQ(1, own);
    EXPECT_EQ(0, f.executed);
    f.item->OnClick = f.record->OnExecute;  // the action's own handler: runs through the action
    f.item->Click();
    EXPECT_EQ(1, f.executed);
}

TEST(ActnList, UpdateRunsOnUpdateAndTheListsHandlerFirst)
{
    TActionForm f;
    f.item->SetAction(f.onTop);
    bool alwaysOnTop = true;
    f.onTop->OnUpdate = TNotifyEvent([&](TObject*) { f.onTop->SetChecked(alwaysOnTop); });
    f.onTop->Update();  // what the form does for its actions when the application idles
    EXPECT_TRUE(f.item->Checked());
    alwaysOnTop = false;
    f.onTop->Update();
    EXPECT_FALSE(f.item->Checked());

    f.list->OnUpdate = TActionEvent([&](TBasicAction* action, bool& handled) { handled = action == f.onTop; });
    alwaysOnTop = true;
    EXPECT_TRUE(f.onTop->Update());
    EXPECT_FALSE(f.item->Checked());  // the list took it: the action's own OnUpdate did not run

    f.list->OnExecute = TActionEvent([&](TBasicAction*, bool& handled) { handled = true; });
    f.record->Execute();
    EXPECT_EQ(0, f.executed);
}

TEST(ActnList, AutoCheckAndGroups)
{
    TActionForm f;
    TAction* first = f.Action(L"first");
    TAction* second = f.Action(L"second");
    for (TAction* action : {first, second}) {
        action->SetGroupIndex(3);
        action->SetAutoCheck(true);
        action->OnExecute = TNotifyEvent([](TObject*) {});
    }
    first->Execute();
    EXPECT_TRUE(first->Checked());
    second->Execute();
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());  // one of a group
    second->Execute();
    EXPECT_TRUE(second->Checked());  // a checked group member stays checked

    f.onTop->SetAutoCheck(true);
    f.onTop->OnExecute = TNotifyEvent([](TObject*) {});
    f.item->SetAction(f.onTop);
    f.item->Click();
    EXPECT_TRUE(f.onTop->Checked());
    EXPECT_TRUE(f.item->Checked());  // toggled once, by the action, not twice
}

TEST(ActnList, ShortCutsOfActionLists)
{
    TActionForm f;
    f.record->SetShortCut(TextToShortCut(L"F9"));
    EXPECT_TRUE(f.list->IsShortCut(VK_F9));
    EXPECT_EQ(1, f.executed);
    EXPECT_FALSE(f.list->IsShortCut(VK_F8));
    f.record->SetEnabled(false);
    EXPECT_FALSE(f.list->IsShortCut(VK_F9));  // a disabled action leaves the key to others
    EXPECT_EQ(1, f.executed);
}

TEST(ActnList, LinksAndListsSurviveTheActionGoing)
{
    TActionForm f;
    f.item->SetAction(f.record);
    EXPECT_EQ(2, f.list->ActionCount());
    EXPECT_EQ(1, f.onTop->Index());
    delete f.record;
    EXPECT_EQ(nullptr, f.item->Action());
    EXPECT_EQ(L"&Record...", f.item->Caption());  // keeps its last look
    EXPECT_EQ(1, f.list->ActionCount());
    EXPECT_EQ(f.onTop, f.list->Actions(0));
    f.item->Click();  // no action, no handler: nothing happens

    delete f.list;
    EXPECT_EQ(nullptr, f.onTop->ActionList());
    EXPECT_EQ(-1, f.onTop->Index());
}

TEST(ActnList, ControlTakesTheActionsPropertiesAndRunsItOnClick)
{
    TActionForm f;
    auto* button = new TControl(f.form.get());
    TControlActionLink link(button);
    f.record->SetHint(L"Record");
    link.SetAction(f.record);
    EXPECT_EQ(L"&Record...", button->Caption());
    EXPECT_EQ(L"Record", button->Hint());

    f.record->SetCaption(L"&Stop");
    f.record->SetEnabled(false);
    EXPECT_EQ(L"&Stop", button->Caption());
    EXPECT_FALSE(button->Enabled());

    f.record->SetEnabled(true);
    button->OnClick(button);  // what a click on the control raises
    EXPECT_EQ(1, f.executed);
    EXPECT_EQ(button, f.executedBy);

    button->SetCaption(L"Own text");  // set by hand: the action leaves it alone now
    f.record->SetCaption(L"&Record...");
    EXPECT_EQ(L"Own text", button->Caption());

    link.SetAction(nullptr);
    EXPECT_FALSE(static_cast<bool>(button->OnClick));
}

TEST(ActnList, PublishedPropertiesOfActionsMenusAndTimers)
{
    // Translators set Caption and Hint by name; the form binder walks the rest.
    TActionForm f;
    auto* timer = new TTimer(f.form.get());
    struct Case {
        TObject* object;
        const wchar_t* names;
    };
    const Case cases[] = {
        {f.record, L"Caption Hint Category Checked Enabled Visible ImageIndex ShortCut GroupIndex AutoCheck "
                   L"OnExecute OnUpdate Name Tag"},
        {f.item, L"Caption Hint Checked Enabled Visible Default RadioItem GroupIndex ImageIndex ShortCut "
                 L"AutoCheck Action OnClick OnDrawItem Name"},
        {f.list, L"Images OnExecute OnUpdate OnChange"},
        {f.menu, L"Images AutoLineReduction Alignment AutoPopup TrackButton OnPopup"},
        {timer, L"Enabled Interval OnTimer"},
    };
    for (const Case& c : cases) {
        String names = c.names;
        for (std::size_t start = 0; start < names.size();) {
            const std::size_t end = std::min(names.find(L' ', start), names.size());
            const String name = names.substr(start, end - start);
            EXPECT_TRUE(IsPublishedProp(c.object, name)) << c.object->ClassName() << "." << StringToUtf8(name);
            start = end + 1;
        }
    }
    SetStrProp(f.record, L"Caption", L"&Aufnehmen...");
    EXPECT_EQ(L"&Aufnehmen...", f.record->Caption());
    SetStrProp(f.item, L"Hint", L"Hinweis");
    EXPECT_EQ(L"Hinweis", GetStrProp(f.item, L"Hint"));
    SetObjectProp(f.item, L"Action", f.onTop);
    EXPECT_EQ(f.onTop, f.item->Action());
    SetOrdProp(timer, L"Interval", 250);
    EXPECT_EQ(250u, timer->Interval());
}
