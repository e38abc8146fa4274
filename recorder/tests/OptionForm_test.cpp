// The options dialog in the engine's test installation: OK stores every setting, Cancel none; the
// start-with-Windows box and this user's Run entry; the settings scope asked for and switched.
#include "recorder/forms/OptionForm.h"
#include "recorder/RecorderMessages.h"
#include "recorder/tests/EngineTesting.h"

#include "skin/colour/SkinColorButton.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* const kOptionSettings[] = {
    L"AutoRun",         L"AutoCheckUpdate",       L"RecordSavingFile",   L"FrameRate",         L"VideoCodec",
    L"CaptureAudio",    L"AudioInput",            L"AudioLine1",         L"AudioLine2",        L"AudioCodec",
    L"DisplayTimeStamp", L"EnableTimeStampShadow", L"DisplayTimeStampBG", L"TimeStampColor",
    L"TimeStampBGColor", L"TimeStampShadowColor", L"OutputFormat",
};

TEST(OptionForm, OkStoresAllSeventeenSettingsAndCancelNone)
{
    TEngineFixture f;
    for (const wchar_t* name : kOptionSettings)
        EXPECT_EQ(L"unset", f.settings->ReadString(name, L"unset")) << name;
    {
        TfrmOptionForm options(nullptr);  // closed without OK
        options.edtFN->SetText(L"C:\\elsewhere");
    }
    for (const wchar_t* name : kOptionSettings)
        EXPECT_EQ(L"unset", f.settings->ReadString(name, L"unset")) << name << ": Cancel stores nothing";

    TfrmOptionForm options(nullptr);
    options.edtFN->SetText(L"C:\\recordings\\mine\\\\");
    options.btnOk->OnClick(options.btnOk);
    EXPECT_EQ(mrOk, options.ModalResult());
    for (const wchar_t* name : kOptionSettings)
        EXPECT_NE(L"unset", f.settings->ReadString(name, L"unset")) << name;
    EXPECT_EQ(L"C:\\recordings\\mine", f.settings->ReadString(L"RecordSavingFile", L""))
        << "stored without the trailing backslashes";
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(f.settings->ReadInteger(L"TimeStampColor", 0)));
}

// A relative folder is refused as the record-setup dialog refuses it: told, nothing stored, the
// dialog left open to mend it.
TEST(OptionForm, RelativeRecordingsFolderIsRefusedAndNothingStored)
{
    TEngineFixture f;
    TfrmOptionForm options(nullptr);
    options.edtFN->SetText(L"videos\\mine");
    options.btnOk->OnClick(options.btnOk);
    EXPECT_EQ(mrNone, options.ModalResult()) << "the dialog stays open";
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_EQ(skmtError, f.dialogs.Shown[0].Type);
    EXPECT_NE(String::npos, f.dialogs.Shown[0].Text.find(L"videos\\mine"));
    for (const wchar_t* name : kOptionSettings)
        EXPECT_EQ(L"unset", f.settings->ReadString(name, L"unset")) << name;
}

// "No Compress" is shown in the language, in both codec lists and as the first format, and stored by
// its own name whatever the language: settings written in one language read the same in another.
TEST(OptionForm, NoCompressIsShownInTheLanguageAndStoredByItsName)
{
    const struct {
        const wchar_t* language;
        const wchar_t* shown;
    } cases[] = {{L"English", L"No Compress"}, {L"German", L"Keine Kompression"}, {L"French", L"Sans compression"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.language));
        TEngineFixture f;
        f.engine->LoadLanguage(c.language);
        f.settings->WriteString(L"VideoCodec", L"No Compress");
        f.settings->WriteString(L"AudioCodec", L"No Compress");
        f.settings->WriteInteger(L"OutputFormat", 0);
        TfrmOptionForm options(nullptr);
        for (TskSkinComboBox* list : {options.Lists.VideoCodec, options.Lists.AudioCodec}) {
            EXPECT_EQ(0, list->ItemIndex()) << "the stored name chooses it";
            EXPECT_EQ(String(c.shown), list->Text());
        }
        EXPECT_EQ(String(c.shown) + L" (*.avi)", options.Lists.Format->Text());
        options.btnOk->OnClick(options.btnOk);
        EXPECT_EQ(L"No Compress", f.settings->ReadString(L"VideoCodec", L""));
        EXPECT_EQ(L"No Compress", f.settings->ReadString(L"AudioCodec", L""));
        EXPECT_EQ(0, f.settings->ReadInteger(L"OutputFormat", -1));
    }
}

// The colour buttons show the stored colours and OK stores what they show then.
TEST(OptionForm, TimeStampColourButtonsShowAndStoreTheColours)
{
    TEngineFixture f;
    f.settings->WriteInteger(L"TimeStampColor", static_cast<int>(RGB(1, 2, 3)));
    f.settings->WriteInteger(L"TimeStampShadowColor", static_cast<int>(RGB(40, 50, 60)));
    TfrmOptionForm options(nullptr);
    EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(options.btnCTimeStampColor->ColorValue()));
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(options.btnCTimeStampBGColor->ColorValue())) << "default";
    EXPECT_EQ(RGB(40, 50, 60), static_cast<COLORREF>(options.btnCShadowColor->ColorValue()));

    options.btnCTimeStampBGColor->SetColorValue(static_cast<TColor>(RGB(0, 128, 255)));
    options.btnOk->OnClick(options.btnOk);
    EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(f.settings->ReadInteger(L"TimeStampColor", 0)));
    EXPECT_EQ(RGB(0, 128, 255), static_cast<COLORREF>(f.settings->ReadInteger(L"TimeStampBGColor", 0)));
    EXPECT_EQ(RGB(40, 50, 60), static_cast<COLORREF>(f.settings->ReadInteger(L"TimeStampShadowColor", 0)));
}

TEST(OptionForm, StartWithWindowsBoxMakesAndRemovesThisUsersRunEntry)
{
    TEngineFixture f;
    f.engine->SetAutoRun(false);
    {
        TfrmOptionForm options(nullptr);
        EXPECT_FALSE(options.cbAutoRun->Checked());
        options.cbAutoRun->SetChecked(true);
        options.btnOk->OnClick(options.btnOk);
    }
    EXPECT_NE(L"", ReadRunValue(L"Chatvault"));
    // The setting says otherwise: the box shows the Run entry.
    f.settings->WriteBool(L"AutoRun", false);
    TfrmOptionForm options(nullptr);
    EXPECT_TRUE(options.cbAutoRun->Checked());
    options.cbAutoRun->SetChecked(false);
    options.btnOk->OnClick(options.btnOk);
    EXPECT_EQ(L"", ReadRunValue(L"Chatvault"));
}

TEST(OptionForm, ScopeChoiceAskedThenSwitchedOrPutBack)
{
    TEngineFixture f;
    TfrmOptionForm options(nullptr);
    const bool allUsers = f.engine->AllUsers();
    const int inUse = allUsers ? 0 : 1;
    ASSERT_EQ(inUse, options.cbAllUsers->ItemIndex());

    f.dialogs.Answers.push_back({mrCancel, false});
    options.cbAllUsers->SetItemIndex(1 - inUse);
    options.cbAllUsers->OnChange(options.cbAllUsers);
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_EQ(inUse, options.cbAllUsers->ItemIndex()) << "cancelled: the scope in use shows again";
    EXPECT_EQ(mrNone, options.ModalResult());

    options.cbAllUsers->SetItemIndex(1 - inUse);
    options.cbAllUsers->OnChange(options.cbAllUsers);
    EXPECT_EQ(mrCancel, options.ModalResult()) << "the dialog closes without storing";
    MSG message{};
    ASSERT_TRUE(::PeekMessageW(&message, f.engine->Handle(), WM_SWITCH_SCOPE, WM_SWITCH_SCOPE, PM_REMOVE))
        << "the engine window is asked to switch (and restart the program)";
    EXPECT_EQ(allUsers ? 0u : 1u, message.wParam);
}

}  // namespace
