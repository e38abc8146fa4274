#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/ListBox.h"
#include "toolkit/Memo.h"
#include "toolkit/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
    };
    for (const TPublishedCase& c : cases) {
        const auto component = c.make();
        for (const wchar_t* name : c.properties)
            EXPECT_TRUE(IsPublishedProp(component.get(), name)) << c.className << " lacks " << StringToUtf8(name);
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
