// The password field as a window: typed keys and a pasted clipboard go into the password in UTF-16,
// nothing comes out through the window text, the clipboard or a context menu, and Backspace and
// Delete at the ends change nothing.
#include "skin/text_fields/SkinPasswordEdit.h"

#include "skin/edits/tests/ClipboardTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct TPasswordFixture {
    TPasswordFixture() : form(std::make_unique<TForm>(nullptr))
    {
        form->SetBounds(60, 60, 300, 120);
        edit = new TskSkinPasswordEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 150, 21);
        edit->OnChange = [this](TObject*) { ++changes; };
        form->Show();
        Application->ProcessMessages();
        edit->SetFocus();
    }
    void Post(UINT msg, WPARAM wparam)
    {
        ::PostMessageW(edit->Handle(), msg, wparam, 1);
        testing_support::PumpPending();
    }
    void SetClipboard(const std::wstring& text) { ASSERT_TRUE(clipboard_test::SetClipboardText(form->Handle(), text)); }

    std::unique_ptr<TForm> form;
    TskSkinPasswordEdit* edit;
    int changes = 0;
};

TEST(SkinPasswordEdit, TypedAndPastedCharactersAreKeptAsTheyAre)
{
    TPasswordFixture f;
    f.Post(WM_CHAR, L'p');
    f.Post(WM_CHAR, L'w');
    EXPECT_EQ(f.edit->Text(), L"pw");
    f.SetClipboard(L"\u0161\u4e2d\u00df");
    f.edit->PasteFromClipboard();
    EXPECT_EQ(f.edit->Text(), L"pw\u0161\u4e2d\u00df") << "no character turns into '?'";
    EXPECT_EQ(f.changes, 3);
}

TEST(SkinPasswordEdit, ThePasswordNeverReachesTheWindowText)
{
    TPasswordFixture f;
    f.edit->SetText(L"secret");
    wchar_t buffer[64] = L"untouched";
    EXPECT_EQ(::SendMessageW(f.edit->Handle(), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(::GetWindowTextLengthW(f.edit->Handle()), 0);
    EXPECT_EQ(::InternalGetWindowText(f.edit->Handle(), buffer, 64), 0) << "not even the stored caption";
    f.SetClipboard(L"before");
    f.edit->SetFocus();
    ::SendMessageW(f.edit->Handle(), WM_COPY, 0, 0);
    ::SendMessageW(f.edit->Handle(), WM_CHAR, 3, 1);  // Ctrl+C
    ::SendMessageW(f.edit->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    EXPECT_EQ(clipboard_test::ClipboardText(f.form->Handle()), L"before");
}

TEST(SkinPasswordEdit, BackspaceAtTheStartAndDeleteAtTheEndDoNothing)
{
    TPasswordFixture f;
    f.edit->SetText(L"ab");
    f.changes = 0;
    f.Post(WM_KEYDOWN, VK_HOME);
    f.Post(WM_KEYDOWN, VK_BACK);
    f.Post(WM_KEYDOWN, VK_END);
    f.Post(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(f.edit->Text(), L"ab");
    EXPECT_EQ(f.changes, 0);
    f.Post(WM_KEYDOWN, VK_BACK);
    EXPECT_EQ(f.edit->Text(), L"a");
}

TEST(SkinPasswordEdit, FocusSelectsAllAndTypingReplacesIt)
{
    TPasswordFixture f;
    f.edit->SetText(L"old");
    f.edit->SetMaxLength(3);
    ::SetFocus(f.form->Handle());
    f.edit->SetFocus();
    EXPECT_EQ(f.edit->Model().SelLength(), 3);
    f.Post(WM_CHAR, L'n');
    EXPECT_EQ(f.edit->Text(), L"n");
    f.Post(WM_CHAR, L'e');
    f.Post(WM_CHAR, L'w');
    f.Post(WM_CHAR, L'!');
    EXPECT_EQ(f.edit->Text(), L"new") << "MaxLength refuses the fourth character";
}

TEST(SkinPasswordEdit, ChangingTheCaseStoresThePasswordAgain)
{
    TPasswordFixture f;
    f.edit->SetText(L"MiXed");
    f.changes = 0;
    f.edit->SetCharCase(ecLowerCase);
    EXPECT_EQ(f.edit->Text(), L"mixed");
    EXPECT_EQ(f.changes, 1);
    f.edit->SetCharCase(ecNormal);
    EXPECT_EQ(f.edit->Text(), L"mixed") << "the normal case leaves the text as it is";
}

TEST(SkinPasswordEdit, TheFormReadsAndSetsThePasswordThroughText)
{
    TPasswordFixture f;
    SetStrProp(f.edit, L"Text", L"p\u00e4ss");
    EXPECT_EQ(f.edit->Text(), L"p\u00e4ss");
    EXPECT_EQ(GetStrProp(f.edit, L"Text"), L"p\u00e4ss");
    EXPECT_EQ(GetEnumProp(f.edit, L"PasswordKind"), L"pkRoundRect");
}

}  // namespace
