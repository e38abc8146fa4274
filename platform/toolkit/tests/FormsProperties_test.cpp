#include "rtl/Conversions.h"
#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/forms/HintWindow.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/ListView.h"
#include "toolkit/controls/MaskEdit.h"
#include "toolkit/controls/Memo.h"
#include "toolkit/controls/PageControl.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/TreeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

struct TPublishedCase {
    const char* className;
    std::function<std::unique_ptr<TComponent>()> make;
    std::vector<const wchar_t*> properties;
};

// Each control's registry, checked against the names forms and the translators use: a property
// missing here cannot be set from a form description or translated.
TEST(FormsPropertiesTest, EveryControlPublishesItsProperties)
{
    const TPublishedCase cases[] = {
        {"TForm", [] { return std::make_unique<TForm>(nullptr); },
         {L"Caption", L"Color", L"Font", L"BorderStyle", L"BorderIcons", L"FormStyle", L"Position", L"WindowState",
          L"KeyPreview", L"ActiveControl", L"Menu", L"Icon", L"ClientWidth", L"ClientHeight", L"OnCreate",
          L"OnDestroy", L"OnShow", L"OnHide", L"OnClose", L"OnCloseQuery", L"OnActivate", L"OnDeactivate",
          L"OnResize", L"OnShortCut", L"OnKeyDown", L"Left", L"Hint"}},
        {"TButton", [] { return std::make_unique<TButton>(nullptr); },
         {L"Caption", L"Default", L"Cancel", L"ModalResult", L"OnClick", L"TabOrder", L"TabStop", L"Enabled"}},
        {"TEdit", [] { return std::make_unique<TEdit>(nullptr); },
         {L"Text", L"MaxLength", L"ReadOnly", L"PasswordChar", L"CharCase", L"AutoSelect", L"AutoSize",
          L"HideSelection", L"OnChange", L"OnKeyPress", L"Color", L"Font"}},
        {"TMemo", [] { return std::make_unique<TMemo>(nullptr); },
         {L"Lines", L"ScrollBars", L"WordWrap", L"WantReturns", L"WantTabs", L"ReadOnly", L"OnChange"}},
        {"TListBox", [] { return std::make_unique<TListBox>(nullptr); },
         {L"Items", L"ItemIndex", L"MultiSelect", L"Sorted", L"Style", L"ItemHeight", L"Columns", L"OnDrawItem",
          L"OnMeasureItem", L"OnClick", L"OnDblClick"}},
        {"TComboBox", [] { return std::make_unique<TComboBox>(nullptr); },
         {L"Items", L"ItemIndex", L"Text", L"Style", L"DropDownCount", L"ItemHeight", L"OnChange", L"OnSelect",
          L"OnDropDown", L"OnCloseUp", L"OnDrawItem"}},
        {"TMaskEdit", [] { return std::make_unique<TMaskEdit>(nullptr); },
         {L"EditMask", L"Text", L"MaxLength", L"ReadOnly", L"OnChange", L"Font", L"TabOrder"}},
        {"TTreeView", [] { return std::make_unique<TTreeView>(nullptr); },
         {L"Images", L"StateImages", L"HideSelection", L"ShowButtons", L"ShowLines", L"ShowRoot", L"ReadOnly",
          L"RightClickSelect", L"BorderStyle", L"OnChange", L"OnChanging", L"OnExpanding", L"OnExpanded",
          L"OnCollapsing", L"OnCollapsed", L"OnDeletion", L"OnEditing", L"OnEdited", L"Align", L"Font"}},
        {"TListView", [] { return std::make_unique<TListView>(nullptr); },
         {L"ViewStyle", L"OwnerData", L"MultiSelect", L"HideSelection", L"ReadOnly", L"RowSelect",
          L"ShowColumnHeaders", L"BorderStyle", L"LargeImages", L"SmallImages", L"OnChange", L"OnSelectItem",
          L"OnColumnClick", L"OnData", L"OnDataFind", L"OnEditing", L"OnEdited", L"Align", L"Font"}},
        {"TPageControl", [] { return std::make_unique<TPageControl>(nullptr); },
         {L"ActivePage", L"TabIndex", L"TabPosition", L"Style", L"MultiLine", L"TabWidth", L"TabHeight", L"Images",
          L"OnChange", L"OnChanging", L"Align", L"Font", L"TabOrder"}},
        {"TTabSheet", [] { return std::make_unique<TTabSheet>(nullptr); },
         {L"PageControl", L"PageIndex", L"TabVisible", L"ImageIndex", L"OnShow", L"OnHide", L"Caption", L"Font"}},
        {"THintWindow", [] { return std::make_unique<THintWindow>(nullptr); },
         {L"Name", L"Left", L"Top", L"Width", L"Height", L"Hint"}},
    };
    for (const TPublishedCase& c : cases) {
        const auto component = c.make();
        for (const wchar_t* name : c.properties)
            EXPECT_TRUE(IsPublishedProp(component.get(), name)) << c.className << " lacks " << StringToUtf8(name);
    }
}

using TControlFactory = std::function<std::unique_ptr<TControl>()>;

template <typename C>
TControlFactory Factory()
{
    return [] { return std::make_unique<C>(nullptr); };
}

// A value of the property's kind other than the one it holds, as text.
String OtherValue(const TPropInfo& info, const String& current)
{
    switch (info.Kind) {
    case tkBoolean: return current == L"True" ? L"False" : L"True";
    case tkEnumeration: {
        const std::vector<String>& names = *info.ElementNames;
        const auto at = std::find(names.begin(), names.end(), current);
        return names[at == names.end() ? 0 : (at - names.begin() + 1) % names.size()];
    }
    case tkString: return current == L"Probe7" ? L"Probe8" : L"Probe7";
    default: return IntToStr(StrToInt(current) == 7 ? 8 : 7);
    }
}

// Every simple published property of every control, written through the registry, reads back the
// value written: a getter and setter crossed with another property's, or a setter that drops the
// value, shows up here however the control was put together.
TEST(FormsPropertiesTest, EverySimplePropertyOfEveryControlTakesAndGivesBackAValue)
{
    // Properties whose values depend on others; the tests of their controls cover them.
    const std::set<String> dependent = {
        L"TForm.FormStyle",  // an MDI child needs an MDI main form
        L"TabOrder",         // at most the number of siblings less one
        L"ItemIndex",        // needs items
        L"ItemHeight",       // a standard list's rows follow its font
        L"TabIndex",         // needs pages
        L"PageIndex",
    };
    const std::vector<std::pair<const char*, TControlFactory>> controls = {
        {"TForm", Factory<TForm>()},
        {"TPanel", Factory<TPanel>()},         {"TLabel", Factory<TLabel>()},
        {"TImage", Factory<TImage>()},         {"TBevel", Factory<TBevel>()},
        {"TButton", Factory<TButton>()},       {"TEdit", Factory<TEdit>()},
        {"TMaskEdit", Factory<TMaskEdit>()},   {"TMemo", Factory<TMemo>()},
        {"TListBox", Factory<TListBox>()},     {"TComboBox", Factory<TComboBox>()},
        {"TTreeView", Factory<TTreeView>()},   {"TListView", Factory<TListView>()},
        {"TPageControl", Factory<TPageControl>()}, {"TTabSheet", Factory<TTabSheet>()},
        {"THintWindow", Factory<THintWindow>()},
    };
    TForm host(nullptr);
    for (const auto& [className, make] : controls) {
        const auto prototype = make();
        int checked = 0;
        for (const TPropInfo* info : GetPropList(prototype.get(), {tkBoolean, tkEnumeration, tkInteger, tkInt64,
                                                                   tkColor, tkString})) {
            const String name = info->Name;
            if (!info->Writable() || dependent.count(name) || dependent.count(Utf8ToString(className) + L"." + name))
                continue;
            // A fresh control for each property, so that no other property set before bends this one.
            const auto control = make();
            if (dynamic_cast<TForm*>(control.get()) == nullptr)
                control->SetParent(&host);
            const String wanted = OtherValue(*info, GetPropValue(control.get(), name));
            SetPropValue(control.get(), name, wanted);
            EXPECT_EQ(GetPropValue(control.get(), name), wanted) << className << "." << StringToUtf8(name);
            ++checked;
        }
        EXPECT_GT(checked, 5) << className;
    }
}

TEST(FormsPropertiesTest, PropertiesSetThroughTheRegistryReachTheControl)
{
    TForm form(nullptr);
    SetEnumProp(&form, L"BorderStyle", L"bsDialog");
    SetEnumProp(&form, L"Position", L"poScreenCenter");
    SetPropValue(&form, L"Caption", L"Ready to Record");
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(form.Position(), poScreenCenter);
    EXPECT_EQ(form.Caption(), L"Ready to Record");

    auto* button = new TButton(&form);
    SetOrdProp(button, L"ModalResult", mrOk);
    SetOrdProp(button, L"Default", 1);
    EXPECT_EQ(button->ModalResult(), mrOk);
    EXPECT_TRUE(button->Default());

    auto* list = new TListBox(&form);
    list->Items()->Add(L"one");
    EXPECT_EQ(GetObjectProp(list, L"Items"), list->Items());
    EXPECT_EQ(GetEnumProp(list, L"Style"), L"lbStandard");
}

}  // namespace
