// A text that a program sets is a change like a typed one: every skinned text control raises OnChange
// exactly once for it, whether it comes through the Text setter or as WM_SETTEXT from elsewhere,
// although the multi-line windows under the edits report no such change themselves.
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinCustomEdit.h"
#include "skin/edits/SkinEdit.h"
#include "skin/edits/SkinNumericEdit.h"
#include "skin/text_fields/SkinMemo.h"
#include "skin/text_fields/SkinPasswordEdit.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One text control on a shown form: how a program sets its text, and the window that keeps the text
// (nullptr where no window holds it).
struct TTextControl {
    TWinControl* control = nullptr;
    std::function<void(const String&)> setText;
    std::function<String()> text;
    HWND textWindow = nullptr;
};

template <class T>
TTextControl Place(TForm& form, int& changes)
{
    auto* control = new T(&form);
    control->SetParent(&form);
    control->SetBounds(10, 10, 150, 22);
    control->OnChange = [&changes](TObject*) { ++changes; };
    return {control, [control](const String& text) { control->SetText(text); }, [control] { return control->Text(); },
            nullptr};
}

struct TCase {
    const char* name;
    TTextControl (*make)(TForm& form, int& changes);
    const wchar_t* texts[2];  // two texts the control accepts, each unlike the other
};

// A control whose own window keeps the text.
template <class T>
TTextControl PlaceWithWindow(TForm& form, int& changes)
{
    TTextControl c = Place<T>(form, changes);
    c.textWindow = c.control->Handle();
    return c;
}

const TCase kCases[] = {
    {"edit", &PlaceWithWindow<TskSkinEdit>, {L"first", L"second"}},
    {"numeric edit", &PlaceWithWindow<TskSkinNumericEdit>, {L"12", L"345"}},
    {"memo", &PlaceWithWindow<TskSkinMemo>, {L"one\r\nline", L"two\r\nlines"}},
    {"password edit", &Place<TskSkinPasswordEdit>, {L"secret", L"other"}},
    {"combo box",
     [](TForm& form, int& changes) {
         TTextControl c = Place<TskSkinComboBox>(form, changes);
         auto* combo = static_cast<TskSkinComboBox*>(c.control);
         combo->SetStyle(skcbEditStyle);  // the style with a text field
         combo->Items()->Add(L"MPEG-4");
         combo->Items()->Add(L"FLV");
         c.control->HandleNeeded();
         c.textWindow = combo->Edit()->Handle();
         return c;
     },
     {L"MPEG-4", L"FLV"}},
};

TEST(ProgramTextChange, ASetTextRaisesOnChangeExactlyOnce)
{
    for (const TCase& test : kCases) {
        SCOPED_TRACE(test.name);
        TForm form(nullptr);
        form.SetBounds(60, 60, 300, 120);
        int changes = 0;
        TTextControl c = test.make(form, changes);
        form.Show();
        Application->ProcessMessages();
        changes = 0;

        c.setText(test.texts[0]);
        testing_support::PumpPending();
        EXPECT_EQ(c.text(), test.texts[0]);
        EXPECT_EQ(changes, 1) << "the Text setter";

        c.setText(test.texts[0]);
        EXPECT_EQ(changes, 1) << "the same text again changes nothing";

        if (c.textWindow) {
            ::SendMessageW(c.textWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(test.texts[1]));
            testing_support::PumpPending();
            EXPECT_EQ(c.text(), test.texts[1]);
            EXPECT_EQ(changes, 2) << "WM_SETTEXT from another program";
        }
    }
}

TEST(ProgramTextChange, TheNumericEditsValueRaisesOnChangeOnceWithoutReparsing)
{
    TForm form(nullptr);
    form.SetBounds(60, 60, 300, 120);
    int changes = 0;
    auto* edit = new TskSkinNumericEdit(&form);
    edit->SetParent(&form);
    edit->SetMaxValue(100);
    edit->OnChange = [&](TObject*) { ++changes; };
    form.Show();
    Application->ProcessMessages();
    edit->SetValue(250);
    EXPECT_EQ(edit->Text(), L"100");
    EXPECT_EQ(edit->Value(), 100);
    EXPECT_EQ(changes, 1);
}

// A change handler that sets the text again runs once for each set, not once more for the outer one.
TEST(ProgramTextChange, ASetFromInsideTheChangeHandlerIsASetOfItsOwn)
{
    TForm form(nullptr);
    form.SetBounds(60, 60, 300, 120);
    auto* edit = new TskSkinEdit(&form);
    edit->SetParent(&form);
    std::vector<String> seen;
    edit->OnChange = [&](TObject*) {
        seen.push_back(edit->Text());
        if (edit->Text() == L"lower")
            edit->SetText(L"LOWER");
    };
    form.Show();
    Application->ProcessMessages();
    edit->SetText(L"lower");
    EXPECT_EQ(seen, (std::vector<String>{L"lower", L"LOWER"}));
}

}  // namespace
