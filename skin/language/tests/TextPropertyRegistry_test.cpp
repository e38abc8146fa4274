// Every component class a form may hold, with the texts a translation reaches on it. A published
// text missing from a class's registry would stay untranslated in every language, so each class's
// list is checked exactly, and each text is set through a translator and read back through the
// class's own accessors. A new control class joins with one row.
#include "skin/language/AceMultiLang.h"
#include "skin/language/AceMultiLangData.h"
#include "skin/language/LanguageFile.h"
#include "skin/language/TranslatableTexts.h"

#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Bevel.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/forms/HintWindow.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/ListView.h"
#include "toolkit/controls/MaskEdit.h"
#include "toolkit/controls/Memo.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/PageControl.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/objects/Timer.h"
#include "toolkit/controls/TreeView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class TfrmRegistryWalk : public TForm {
public:
    explicit TfrmRegistryWalk(TComponent* owner) : TForm(owner) {}
};

struct TextClassCase {
    const char* label;
    std::function<TComponent*(TComponent* owner)> make;
    // The texts, in the order a translation sets them, and how the class itself reads them.
    std::vector<const wchar_t*> paths;
    std::function<std::vector<String>(TComponent*)> read;
};

template <class C>
std::function<TComponent*(TComponent*)> Make()
{
    return [](TComponent* owner) -> TComponent* { return new C(owner); };
}

template <class C, class F>
std::function<std::vector<String>(TComponent*)> Read(F read)
{
    return [read](TComponent* component) { return read(*dynamic_cast<C*>(component)); };
}

std::vector<TextClassCase> Cases()
{
    return {
        {"TForm", Make<TForm>(), {L"Caption", L"Hint"}, Read<TForm>([](TForm& c) {
             return std::vector<String>{c.Caption(), c.Hint()};
         })},
        {"TPanel", Make<TPanel>(), {L"Caption", L"Hint"}, Read<TPanel>([](TPanel& c) {
             return std::vector<String>{c.Caption(), c.Hint()};
         })},
        {"TLabel", Make<TLabel>(), {L"Caption", L"Hint"}, Read<TLabel>([](TLabel& c) {
             return std::vector<String>{c.Caption(), c.Hint()};
         })},
        {"TButton", Make<TButton>(), {L"Caption", L"Hint"}, Read<TButton>([](TButton& c) {
             return std::vector<String>{c.Caption(), c.Hint()};
         })},
        {"TImage", Make<TImage>(), {L"Hint"}, Read<TImage>([](TImage& c) { return std::vector<String>{c.Hint()}; })},
        {"TBevel", Make<TBevel>(), {L"Hint"}, Read<TBevel>([](TBevel& c) { return std::vector<String>{c.Hint()}; })},
        {"TEdit", Make<TEdit>(), {L"Hint", L"Text"}, Read<TEdit>([](TEdit& c) {
             return std::vector<String>{c.Hint(), c.Text()};
         })},
        {"TMaskEdit", Make<TMaskEdit>(), {L"EditMask", L"Hint", L"Text"}, Read<TMaskEdit>([](TMaskEdit& c) {
             return std::vector<String>{c.EditMask(), c.Hint(), c.Text()};
         })},
        {"TMemo", Make<TMemo>(), {L"Hint", L"Lines", L"Text"}, Read<TMemo>([](TMemo& c) {
             return std::vector<String>{c.Hint(), c.Lines()->Text(), c.Text()};
         })},
        {"TListBox", Make<TListBox>(), {L"Hint", L"Items"}, Read<TListBox>([](TListBox& c) {
             return std::vector<String>{c.Hint(), c.Items()->Text()};
         })},
        {"TComboBox", Make<TComboBox>(), {L"Hint", L"Items", L"Text"}, Read<TComboBox>([](TComboBox& c) {
             return std::vector<String>{c.Hint(), c.Items()->Text(), c.Text()};
         })},
        {"TListView",
         [](TComponent* owner) -> TComponent* {
             auto* view = new TListView(owner);
             view->Columns()->Add();
             view->Columns()->Add();
             return view;
         },
         {L"Columns[0].Caption", L"Columns[1].Caption", L"Hint"}, Read<TListView>([](TListView& c) {
             return std::vector<String>{c.Columns()->Items(0)->Caption(), c.Columns()->Items(1)->Caption(), c.Hint()};
         })},
        {"TTreeView", Make<TTreeView>(), {L"Hint"}, Read<TTreeView>([](TTreeView& c) { return std::vector<String>{c.Hint()}; })},
        {"TPageControl", Make<TPageControl>(), {L"Hint"}, Read<TPageControl>([](TPageControl& c) {
             return std::vector<String>{c.Hint()};
         })},
        {"TTabSheet", Make<TTabSheet>(), {L"Caption", L"Hint"}, Read<TTabSheet>([](TTabSheet& c) {
             return std::vector<String>{c.Caption(), c.Hint()};
         })},
        {"THintWindow", Make<THintWindow>(), {L"Hint"}, Read<THintWindow>([](THintWindow& c) {
             return std::vector<String>{c.Hint()};
         })},
        {"TMenuItem", Make<TMenuItem>(), {L"Caption", L"Hint"}, Read<TMenuItem>([](TMenuItem& c) {
             return std::vector<String>{c.Caption(), c.Hint()};
         })},
        {"TAction", Make<TAction>(), {L"Caption", L"Category", L"Hint"}, Read<TAction>([](TAction& c) {
             return std::vector<String>{c.Caption(), c.Category(), c.Hint()};
         })},
        {"TMainMenu", Make<TMainMenu>(), {}, Read<TMainMenu>([](TMainMenu&) { return std::vector<String>{}; })},
        {"TPopupMenu", Make<TPopupMenu>(), {}, Read<TPopupMenu>([](TPopupMenu&) { return std::vector<String>{}; })},
        {"TActionList", Make<TActionList>(), {}, Read<TActionList>([](TActionList&) { return std::vector<String>{}; })},
        {"TImageList", Make<TImageList>(), {}, Read<TImageList>([](TImageList&) { return std::vector<String>{}; })},
        {"TTimer", Make<TTimer>(), {}, Read<TTimer>([](TTimer&) { return std::vector<String>{}; })},
    };
}

bool IsListPath(TComponent* component, const String& path)
{
    const TPropInfo* info = GetPropInfo(component, path);
    return info && info->TypeName == L"TStrings";
}

TEST(TextPropertyRegistryTest, EveryClassPublishesEachOfItsTextsToTheTranslators)
{
    for (const TextClassCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        TfrmRegistryWalk form(nullptr);
        TComponent* component = c.make(&form);
        component->SetName(L"probe");

        std::vector<String> paths;
        ForEachTranslatableText(component, [&](const TTranslatableText& text) { paths.push_back(text.Path); });
        EXPECT_EQ(paths, std::vector<String>(c.paths.begin(), c.paths.end()));

        // One distinct value per text, set by a translator and read by the class itself.
        String file = L"[TfrmRegistryWalk]\r\n";
        std::vector<String> expected;
        for (std::size_t i = 0; i < c.paths.size(); ++i) {
            const String text = L"text" + std::to_wstring(i) + L"_" + c.paths[i];
            const bool list = IsListPath(component, c.paths[i]);
            file += L"probe." + String(c.paths[i]) + L"=" + text + (list ? L"<BR>second<BR>" : L"") + L"\r\n";
            expected.push_back(list ? text + L"\r\nsecond\r\n" : text);
        }
        TskAceMultiLangData data(nullptr);
        data.Data()->SetText(EscapeLangText(StringToUtf8(file)));
        auto* translator = new TskAceMultiLang(&form);
        translator->SetData(&data);
        translator->Apply();
        std::vector<String> actual = c.read(component);
        // A memo's text and lines are one text: the later of the two keys wins.
        if (std::string(c.label) == "TMemo")
            expected[1] = expected[2] + L"\r\n";
        EXPECT_EQ(actual, expected);
        delete translator;
    }
}

}  // namespace
