// The update dialog against the loopback update server, through the named address "Update" of a
// test installation: the replies it understands and refuses, what it stores, what the user sees and
// presses, its countdown on an injected clock, and that the program stays free while it waits.
#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitUpdateForm.h"
#include "uploader/kit/tests/KitTestForm.h"
#include "uploader/kit/tests/KitTestInstallation.h"

#include "uploader/core/KitSettings.h"
#include "uploader/core/SingleDownloader.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStdLabel.h"

#include "testing/MessagePump.h"
#include "testing/update/UpdateServer.h"

#include "toolkit/forms/Application.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/objects/Timer.h"

#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kit_test;
using testing_support::PumpUntil;

// The program's downloader reaches the server's port through the installation's "Http.Port".
std::wstring UpdateServerUrl(const std::wstring& path)
{
    return L"http://127.0.0.1" + path;
}

namespace {

namespace fs = std::filesystem;

const TInstallation& TestInstallation()
{
    std::map<std::wstring, std::wstring> defaults = StandardDefaults();
    defaults[L"Http.Port"] = std::to_wstring(testing_support::UpdateServerPort());
    return Installation(defaults);
}

// A GET to the server's control side, through the program's own downloader.
String Control(const std::wstring& path)
{
    TSingleDownloader downloader(nullptr);
    downloader.SetURL(UpdateServerUrl(path));
    String reply;
    bool done = false;
    downloader.OnDoneString = [&](TObject*, const String& text) { reply = text, done = true; };
    downloader.OnError = [&](TObject*) { done = true; };
    downloader.DownloadToString();
    PumpUntil([&] { return done; });
    return reply;
}

String UserFileText(TKitSettings* settings)
{
    std::ifstream file(fs::path(settings->UserFileName()), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string bytes = text.str();
    return String(bytes.begin(), bytes.end());
}

// What lies under a screen point and has the keyboard, for a failure's message.
std::string InputState(POINT p)
{
    return "under " + std::to_string(reinterpret_cast<std::uintptr_t>(::WindowFromPoint(p))) + ", active " +
           std::to_string(reinterpret_cast<std::uintptr_t>(::GetActiveWindow())) + ", focus " +
           std::to_string(reinterpret_cast<std::uintptr_t>(::GetFocus()));
}

POINT CentreOnScreen(TControl* control)
{
    POINT centre{control->Width() / 2, control->Height() / 2};
    if (auto* windowed = dynamic_cast<TWinControl*>(control))
        ::ClientToScreen(windowed->Handle(), &centre);
    return centre;
}

class KitUpdateFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TInstallation& installation = TestInstallation();
        folder = installation.ProgramFolder;
        settings = installation.Settings;
        for (const wchar_t* name : {L"Update.Days", L"Update.Times", L"Update.DelaySeconds", L"Update.AutoCheck",
                                    L"Update.LastDate", L"Banner.Top", L"URL.Update"})
            settings->WriteString(name, L"");
        fs::remove(folder / L"res" / L"images" / L"update.png");
        main = std::make_unique<TKitTestForm>();
        main->Show();
        ASSERT_TRUE(PumpUntil([&] { return !main->engine->Busy(); }));
    }

    void TearDown() override
    {
        SetClock(nullptr);
        main.reset();
    }

    TfrmKitUpdateForm* Start(const std::wstring& scenario, bool show, bool showResult, bool autoClose = false)
    {
        settings->WriteString(L"URL.Update", UpdateServerUrl(L"/update/" + scenario + L"/"));
        auto* dialog = new TfrmKitUpdateForm(main.get());
        dialog->StartCheck(false, show, showResult, false, autoClose);
        return dialog;
    }

    bool DialogGone()
    {
        return PumpUntil([&] { return main->FindComponent(L"frmKitUpdateForm") == nullptr; });
    }

    // Waits until the dialog shows its result. A check that fails while the dialog is hidden closes and
    // frees it: then it is not read again, and the failure says so.
    bool ResultShown(TfrmKitUpdateForm* dialog)
    {
        bool gone = false;
        const bool shown = PumpUntil([&] {
            gone = main->FindComponent(L"frmKitUpdateForm") != dialog;
            return gone || (dialog->Visible() && dialog->SingleOkButton()->Enabled());
        });
        EXPECT_FALSE(gone) << "the dialog closed without a result: its check failed";
        return shown && !gone;
    }

    fs::path folder;
    TKitSettings* settings = nullptr;
    std::unique_ptr<TKitTestForm> main;
};

TEST_F(KitUpdateFormTest, ResultOneShowsTheNewsAndOffersThePage)
{
    TfrmKitUpdateForm* dialog = Start(L"newer", false, true);
    EXPECT_FALSE(dialog->Visible());
    ASSERT_TRUE(ResultShown(dialog));
    EXPECT_EQ(dialog->InfoLabel()->Caption(), L"A newer version is ready. Open its download page?");
    EXPECT_TRUE(dialog->OkCancelPanel()->Visible());
    EXPECT_FALSE(dialog->OkPanel()->Visible());
    EXPECT_TRUE(dialog->CancelButton()->Visible());
    EXPECT_EQ(dialog->PageUrl(), L"http://www.example.com/chatvault/download.html");
    EXPECT_EQ(settings->ReadInteger(L"Update.Times"), 1);
    EXPECT_GT(settings->ReadFloat(L"Update.LastDate"), 0);

    // The user presses Cancel: nothing opens, the dialog goes.
    const POINT cancel = CentreOnScreen(dialog->CancelButton());
    testing_support::ShowPaintedOnDisplay();
    ASSERT_EQ(::WindowFromPoint(cancel), dialog->CancelButton()->Handle()) << InputState(cancel);
    ClickAt(cancel);
    EXPECT_TRUE(DialogGone()) << InputState(cancel);
}

TEST_F(KitUpdateFormTest, ResultZeroShowsNothingWhileHiddenAndTellsAShownDialog)
{
    Start(L"current", false, true);
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(settings->ReadInteger(L"Update.Times"), 1);

    TfrmKitUpdateForm* shown = Start(L"current", true, true);
    ASSERT_TRUE(ResultShown(shown));
    EXPECT_EQ(shown->InfoLabel()->Caption(), L"You already have the latest version.");
    EXPECT_TRUE(shown->OkPanel()->Visible());
    EXPECT_FALSE(shown->OkCancelPanel()->Visible());
    EXPECT_EQ(settings->ReadInteger(L"Update.Times"), 2);

    // The single button, as the user presses it; the auto-check box is stored.
    shown->AutoCheckBox()->SetChecked(true);
    const POINT ok = CentreOnScreen(shown->SingleOkButton());
    testing_support::ShowPaintedOnDisplay();
    ClickAt(ok);
    EXPECT_TRUE(DialogGone());
    EXPECT_TRUE(settings->ReadBool(L"Update.AutoCheck"));
}

TEST_F(KitUpdateFormTest, ResultTwoCountsAndCloses)
{
    TfrmKitUpdateForm* dialog = Start(L"result2", false, true);
    (void)dialog;
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(settings->ReadInteger(L"Update.Times"), 1);
    EXPECT_GT(settings->ReadFloat(L"Update.LastDate"), 0);
}

TEST_F(KitUpdateFormTest, WrongMagicWordIsANetworkErrorThatStillDatesTheCheck)
{
    TfrmKitUpdateForm* dialog = Start(L"wrong-word", true, true);
    ASSERT_TRUE(ResultShown(dialog));
    EXPECT_EQ(dialog->InfoLabel()->Caption(), L"The update server cannot be reached. Please try again later.");
    EXPECT_EQ(settings->ReadString(L"Update.Times"), L"");
    EXPECT_GT(settings->ReadFloat(L"Update.LastDate"), 0);
    dialog->Close();
    EXPECT_TRUE(DialogGone());
}

TEST_F(KitUpdateFormTest, TransferErrorShowsTheNetworkErrorAndLeavesTheDate)
{
    TfrmKitUpdateForm* dialog = Start(L"empty", true, true);
    ASSERT_TRUE(ResultShown(dialog));
    EXPECT_EQ(dialog->InfoLabel()->Caption(), L"The update server cannot be reached. Please try again later.");
    EXPECT_EQ(settings->ReadString(L"Update.LastDate"), L"");
    dialog->Close();
    EXPECT_TRUE(DialogGone());
}

TEST_F(KitUpdateFormTest, PushedSettingsAreStoredOnlyFromTheHarmlessList)
{
    Start(L"modify", false, true);
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(settings->ReadInteger(L"Update.Days"), 7);
    EXPECT_NE(UserFileText(settings).find(L"Update.Days=7"), String::npos);
    EXPECT_EQ(settings->ReadString(L"Banner.Top"), L"http://www.example.com/banner");

    Control(L"/_scenario/hostile?Result=0&modify.URL.Update=http://evil.test/&modify.App.MagicWord=owned"
            L"&modify.Update.Days=99999&modify.Update.DelaySeconds=3");
    const String address = UpdateServerUrl(L"/update/hostile/");
    Start(L"hostile", false, true);
    ASSERT_TRUE(DialogGone());
    EXPECT_EQ(settings->ReadString(L"App.MagicWord"), L"CHATVAULT");
    EXPECT_EQ(settings->ReadString(L"URL.Update"), address);
    EXPECT_EQ(settings->ReadInteger(L"Update.Days"), 7);
    EXPECT_EQ(settings->ReadInteger(L"Update.DelaySeconds"), 3);
}

TEST_F(KitUpdateFormTest, CountdownOfFiveSecondsOnTheInjectedClock)
{
    TDateTime now = EncodeDate(2026, 12, 13) + EncodeTime(8, 0, 0, 0);
    SetClock([&] { return now; });
    settings->WriteInteger(L"Update.DelaySeconds", 3);
    TfrmKitUpdateForm* dialog = Start(L"newer", false, true, true);
    ASSERT_TRUE(ResultShown(dialog));
    TTimer* timer = dialog->CountdownTimer();
    EXPECT_TRUE(timer->Enabled());
    for (int left = 5; left >= 1; --left) {
        timer->Timer();
        EXPECT_EQ(dialog->TimerLabel()->Caption(),
                  L"This window will close in " + std::to_wstring(left) + L" sec(s)...");
        EXPECT_TRUE(dialog->TimerLabel()->Visible());
        now += EncodeTime(0, 0, 1, 0);
    }
    timer->Timer();
    EXPECT_TRUE(DialogGone());
}

TEST_F(KitUpdateFormTest, TheResultDoesNotTakeTheKeyboardAndEscCloses)
{
    auto* edit = new TEdit(main.get());
    edit->SetParent(main.get());
    ::SetActiveWindow(main->Handle());
    edit->SetFocus();
    ASSERT_EQ(::GetFocus(), edit->Handle());
    TfrmKitUpdateForm* dialog = Start(L"newer", false, true);
    ASSERT_TRUE(ResultShown(dialog));
    EXPECT_EQ(::GetFocus(), edit->Handle());
    // Yet it is seen: on top of the window the user works in.
    const POINT info = CentreOnScreen(dialog->OkButton());
    EXPECT_EQ(::WindowFromPoint(info), dialog->OkButton()->Handle()) << InputState(info);

    // The user turns to the dialog.
    ::SetForegroundWindow(dialog->Handle());
    ::SetFocus(dialog->Handle());
    PumpUntil([&] { return ::GetActiveWindow() == dialog->Handle(); });
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(DialogGone()) << InputState({0, 0}) << " dialog " << reinterpret_cast<std::uintptr_t>(dialog->Handle());
}

TEST_F(KitUpdateFormTest, TextsTheLanguageLacksKeepTheirBuiltinWording)
{
    WriteFile(folder / L"lang" / L"Sparse.lan", "[LibRes]\r\nbtnOk.Caption=&Jawohl\r\n");
    main->engine->LoadLanguage(L"Sparse");
    TfrmKitUpdateForm* dialog = Start(L"newer", false, true);
    ASSERT_TRUE(ResultShown(dialog));
    EXPECT_EQ(dialog->OkButton()->Caption(), L"&Jawohl");
    EXPECT_EQ(dialog->CancelButton()->Caption(), L"&Cancel");
    EXPECT_EQ(dialog->Caption(), L"Check for Update");
    EXPECT_EQ(dialog->AutoCheckBox()->Caption(), L"&Auto Check Update");
    dialog->Close();
    EXPECT_TRUE(DialogGone());
    main->engine->LoadLanguage(L"English");
}

TEST_F(KitUpdateFormTest, LogoAreaOnlyWithThePicture)
{
    auto* without = new TfrmKitUpdateForm(main.get());
    EXPECT_FALSE(without->LogoPanel()->Visible());
    const int heightWithout = without->ClientHeight();
    delete without;

    fs::copy_file(fs::path(std::getenv("CV_CLIPFERRY_DIR")) / L"res" / L"images" / L"update.png",
                  folder / L"res" / L"images" / L"update.png", fs::copy_options::overwrite_existing);
    auto* with = new TfrmKitUpdateForm(main.get());
    EXPECT_TRUE(with->LogoPanel()->Visible());
    EXPECT_GT(with->LogoPanel()->Height(), 0);
    EXPECT_EQ(with->ClientHeight(), heightWithout + with->LogoPanel()->Height());
    delete with;
}

TEST_F(KitUpdateFormTest, CheckAtStartRunsOnceTheIntervalHasPassed)
{
    settings->WriteString(L"URL.Update", UpdateServerUrl(L"/update/current/"));
    settings->WriteBool(L"Update.BeginAuto", true);
    settings->WriteInteger(L"Update.Days", 3);
    const double yesterday = Now() - 1;
    settings->WriteFloat(L"Update.LastDate", yesterday);  // checked yesterday: not yet
    main.reset();
    main = std::make_unique<TKitTestForm>();
    ASSERT_TRUE(PumpUntil([&] { return !main->engine->Busy(); }));
    EXPECT_EQ(main->FindComponent(L"frmKitUpdateForm"), nullptr);
    EXPECT_EQ(settings->ReadInteger(L"Update.Times"), 0);

    // A little over three days: the stored date is rounded to the text's digits, and at exactly
    // three days the rounding can leave the interval a hair short of passed.
    settings->WriteFloat(L"Update.LastDate", Now() - 3.01);
    main.reset();
    main = std::make_unique<TKitTestForm>();
    // The server's answer comes quickly: up to date and hidden, the dialog may already have closed
    // itself by now. The check shows in the count and the date it leaves behind.
    EXPECT_TRUE(PumpUntil([&] { return settings->ReadInteger(L"Update.Times") == 1; }));
    EXPECT_GT(settings->ReadFloat(L"Update.LastDate"), yesterday);
    EXPECT_TRUE(DialogGone());  // up to date, hidden: it closes by itself
    settings->WriteBool(L"Update.BeginAuto", false);
}

// A transfer to the silent server stays blocked until the server gives up: the programs that end
// after this wait their bounded 2 s for it.
TEST_F(KitUpdateFormTest, WaitingForASilentServerLeavesTheProgramFree)
{
    TfrmKitUpdateForm* dialog = Start(L"silent", true, true);
    bool handled = false;
    ::PostMessageW(main->Handle(), WM_NULL, 0, 0);
    main->engine->OnCmdFile = [&](const String&) { handled = true; };
    ::PostMessageW(main->Handle(), KitMessages().CmdParam, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return handled; }));
    EXPECT_TRUE(dialog->Waiting());
    // The user gives up: the dialog goes at once and the transfer is let go.
    // The user turns to the dialog.
    ::SetForegroundWindow(dialog->Handle());
    ::SetFocus(dialog->Handle());
    PumpUntil([&] { return ::GetActiveWindow() == dialog->Handle(); });
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(DialogGone());
}

// Last: it ends the application's loop for good.
TEST_F(KitUpdateFormTest, CloseRequestDuringAModalCheckEndsTheProgram)
{
    settings->WriteString(L"URL.Update", UpdateServerUrl(L"/update/silent/"));
    auto* dialog = new TfrmKitUpdateForm(main.get());
    ::PostMessageW(main->Handle(), KitMessages().CloseApp, 0, 0);
    dialog->StartCheck(true, true, true, false, false);  // returns once the loop hears the request
    EXPECT_TRUE(Application->Terminated());
}

}  // namespace
