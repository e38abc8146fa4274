// The main window in the engine's test installation: its language and skin menus, the window kept on
// top through the roll-up button, and where it stands.
#include "recorder/forms/MainForm.h"
#include "recorder/tests/EngineTesting.h"

#include "skin/controls/SkinPanel.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLangConfig.h"
#include "testing/MessagePump.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/MenuItem.h"
#include "web/browser/EmbeddedBrowser.h"

#include <gtest/gtest.h>

namespace {

// The main window as the program makes it, without the automatic update check.
struct TMainFormFixture : TEngineFixture {
    TMainFormFixture() { settings->WriteBool(L"AutoCheckUpdate", false); }
    std::vector<String> Captions(TMenuItem* menu)
    {
        std::vector<String> captions;
        for (int i = 0; i < menu->Count(); ++i)
            captions.push_back(menu->Items(i)->Caption());
        return captions;
    }
};

TEST(MainForm, LanguagesAreListedInReverseOrderAndSwitchingTranslatesTheOpenWindow)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    form.Show();
    EXPECT_EQ((std::vector<String>{L"German", L"French (b\u00EAta)", L"English", L"-", L"&More Languages..."}),
              f.Captions(form.miChangeLanguage));
    EXPECT_EQ(L"&Record...", form.acRecord->Caption());

    form.miChangeLanguage->Items(0)->Click();
    EXPECT_EQ(L"German", f.engine->CurrentLanguage());
    EXPECT_EQ(L"&Aufnehmen...", form.acRecord->Caption());
    form.acLanguage->Execute();
    EXPECT_TRUE(form.miChangeLanguage->Items(0)->Checked());
    EXPECT_FALSE(form.miChangeLanguage->Items(2)->Checked());
}

TEST(MainForm, ToolButtonsStandSideBySideWhetherOrNotATranslationApplies)
{
    for (const bool translated : {true, false}) {
        SCOPED_TRACE(translated ? "translated" : "not translated");
        TMainFormFixture f;
        f.engine->skcConfig->SetAutoApply(translated);
        TfrmMainForm form(nullptr);
        int left = chatvault_layout::kToolButtonLeft;
        const auto* first = dynamic_cast<TControl*>(form.FindComponent(L"tbRecord"));
        ASSERT_NE(nullptr, first);
        for (const wchar_t* name : {L"tbRecord", L"tbStop", L"tbPlay", L"tbOptions", L"tbAbout", L"tbUpload"}) {
            auto* button = dynamic_cast<TControl*>(form.FindComponent(name));
            ASSERT_NE(nullptr, button) << name;
            EXPECT_EQ(left, button->Left()) << name;
            EXPECT_EQ(first->Top(), button->Top()) << name;  // the bar centres them in its height
            EXPECT_LE(chatvault_layout::kToolButtonWidth, button->Width()) << name;
            EXPECT_EQ(chatvault_layout::kToolButtonHeight, button->Height()) << name;
            if (button->Visible())
                left += button->Width();
        }
    }
}

TEST(MainForm, TipsBrowserComesOnceTheWindowHasPainted)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    EXPECT_EQ(nullptr, form.wbTips) << "the browser's library is loaded before the window shows";
    form.Show();
    EXPECT_EQ(nullptr, form.wbTips) << "the browser comes before the window's first paint";
    ASSERT_TRUE(testing_support::PumpUntil([&] { return form.wbTips != nullptr; }));
    EXPECT_EQ(static_cast<TWinControl*>(form.pnlwbContainer), form.wbTips->Parent());
    // Its Loaded step ran: the owner form's messages pass through it, its message handler is on.
    EXPECT_TRUE(form.wbTips->HooksOwnerForm());
    EXPECT_TRUE(form.wbTips->EnableMessageHandler());
    EXPECT_FALSE(form.wbTips->ComponentState().Contains(csLoading));
}

// A recording whose graph ended by itself (a full disk) stops with its error in a box; while that box
// is open the user may leave from the tray menu or a second copy may send "-s", and either frees the
// recorder. The stop goes on without it: nothing after the box reads the freed recorder.
TEST(MainForm, StopShowsTheGraphErrorAndSurvivesTheRecorderFreedWhileTheBoxIsOpen)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    form.Show();
    f.dialogs.WhileOpen = [&] {
        f.dialogs.WhileOpen = nullptr;
        f.engine->FreeRecorder();
    };
    f.dialogs.Answers.push_back({mrOk, false});
    f.dialogs.Answers.push_back({mrNo, false});  // no upload of what was recorded
    TVCRRecordSetting setting;
    setting.RecordObject = roFullScreen;
    setting.CaptureRect = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    setting.OutputType = otEncoder;
    setting.FormatCode = fcMpeg4;
    setting.OutputFile = L"Z:\\dev\\full";  // takes the file and refuses every byte
    setting.CaptureAudio = false;
    setting.PreviewWindow = form.pnPreview->Handle();
    setting.PreviewWidth = form.pnPreview->Width();
    setting.PreviewHeight = form.pnPreview->Height();
    ASSERT_HRESULT_SUCCEEDED(f.engine->StartRecording(setting));
    // The graph's failure asks the engine to stop, which runs the main window's stop.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !f.dialogs.Shown.empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(skmtError, f.dialogs.Shown.front().Type);
    EXPECT_EQ(1u, f.dialogs.Shown.size()) << "the program is being left: no upload is offered";
    EXPECT_FALSE(f.engine->Recording());
    EXPECT_FALSE(form.acStop->Enabled());
}

TEST(MainForm, RollUpButtonPinsTheWindowOnTopAndShowsPressed)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    form.Show();
    for (bool expected : {true, false}) {
        bool cancel = false;
        form.skSkinForm1->OnObjectCommand(cmRollUp, cancel);
        EXPECT_TRUE(cancel) << "the window never rolls up";
        EXPECT_EQ(expected, (::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
        bool pressed = !expected;
        form.skSkinForm1->OnGetObjectRestoreMode(cmRollUp, pressed);
        EXPECT_EQ(expected, pressed);
        EXPECT_EQ(expected, form.acAlwaysOnTop->Checked());
    }
    bool cancel = false;
    form.skSkinForm1->OnObjectCommand(cmMaximize, cancel);
    EXPECT_TRUE(cancel) << "no maximising";
}

TEST(MainForm, PlaceIsKeptForANormalWindowOnlyAndBroughtBackOntoTheScreen)
{
    TMainFormFixture f;
    // Closed while minimised by an older copy: far off the screen.
    f.settings->WriteInteger(L"MainForm.Left", -32000);
    f.settings->WriteInteger(L"MainForm.Top", -32000);
    f.settings->WriteInteger(L"MainForm.Width", 480);
    f.settings->WriteInteger(L"MainForm.Height", 320);
    TfrmMainForm form(nullptr);
    form.Show();
    RECT window{}, work{};
    ::GetWindowRect(form.Handle(), &window);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    EXPECT_EQ(480, window.right - window.left);

    // A move is written once, at its end.
    ::SetWindowPos(form.Handle(), nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(-32000, f.settings->ReadInteger(L"MainForm.Left", 0));
    ::SendMessageW(form.Handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(100, f.settings->ReadInteger(L"MainForm.Left", 0));
    EXPECT_EQ(120, f.settings->ReadInteger(L"MainForm.Top", 0));

    // Minimised, nothing is written, not even at close.
    ::ShowWindow(form.Handle(), SW_MINIMIZE);
    ::SendMessageW(form.Handle(), WM_EXITSIZEMOVE, 0, 0);
    form.Close();
    Application->ProcessMessages();
    EXPECT_EQ(100, f.settings->ReadInteger(L"MainForm.Left", 0));
    EXPECT_EQ(480, f.settings->ReadInteger(L"MainForm.Width", 0));
}

// The skin menu names the built-in skin by its name and every skin file by its file's; the skin in use
// is ticked from the start, and every skin can be chosen again, the first start's one included.
TEST(MainForm, SkinMenuNamesEverySkinTicksTheOneInUseAndReturnsToEach)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    form.Show();
    ASSERT_EQ((std::vector<String>{L"Office2007", L"Default", L"Ember"}), f.Captions(form.miChangeSkin));
    const auto ticked = [&] {
        std::vector<String> captions;
        for (int i = 0; i < form.miChangeSkin->Count(); ++i)
            if (form.miChangeSkin->Items(i)->Checked())
                captions.push_back(form.miChangeSkin->Items(i)->Caption());
        return captions;
    };
    EXPECT_EQ(std::vector<String>{L"Default"}, ticked()) << "the first start's skin, before any choice";
    for (const auto& [index, current] : std::vector<std::pair<int, String>>{{2, L"Ember"}, {0, L""}, {1, L"Default"}}) {
        form.miChangeSkin->Items(index)->Click();
        EXPECT_EQ(current, f.engine->GetCurrentSkin());
        EXPECT_EQ(std::vector<String>{form.miChangeSkin->Items(index)->Caption()}, ticked());
    }
    // A language change keeps the built-in skin's name: it is a name, not a text.
    f.engine->LoadLanguage(L"German");
    EXPECT_EQ(L"Office2007", form.miChangeSkin->Items(0)->Caption());
}

TEST(MainForm, SkinItemAppliesItsSkinByNameEvenWithAnAmpersand)
{
    TMainFormFixture f;
    f.installation.CopyFileAs(f.installation.Folder() + L"skins\\Ember.skn", L"skins\\R&D.skn");
    TfrmMainForm form(nullptr);
    form.Show();
    TMenuItem* item = nullptr;
    for (int i = 0; i < form.miChangeSkin->Count(); ++i)
        if (form.miChangeSkin->Items(i)->Caption() == L"R&D")
            item = form.miChangeSkin->Items(i);
    ASSERT_NE(nullptr, item);
    item->Click();
    EXPECT_EQ(L"R&D", f.engine->GetCurrentSkin());
    form.acSkin->Execute();
    EXPECT_TRUE(item->Checked());
    form.miDefaultSkin->Click();
    EXPECT_EQ(L"", f.engine->GetCurrentSkin());
}

// A stored width or height below 1 (a damaged settings file) keeps the window's own size.
TEST(MainForm, StoredSizeBelowOneKeepsTheWindowsOwnSize)
{
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{-300, 200}, {300, -1}, {0, 200}}) {
        TMainFormFixture f;
        f.settings->WriteInteger(L"MainForm.Left", 50);
        f.settings->WriteInteger(L"MainForm.Top", 60);
        f.settings->WriteInteger(L"MainForm.Width", width);
        f.settings->WriteInteger(L"MainForm.Height", height);
        TfrmMainForm form(nullptr);
        form.Show();
        RECT window{};
        ::GetWindowRect(form.Handle(), &window);
        EXPECT_EQ(480, window.right - window.left) << width << " x " << height;
        EXPECT_EQ(320, window.bottom - window.top) << width << " x " << height;
        EXPECT_EQ(50, window.left) << "the place is kept";
    }
}

// Before any recording the window shows the welcome text, at every show; the tips below it only once
// their page has shown (without an HTML engine the browser would be a blank box).
TEST(MainForm, IdleWindowShowsTheWelcomeTextAndTheTipsOnceTheirPageShows)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    form.Show();
    EXPECT_EQ(TMainLayout::Idle, form.LayoutState());
    EXPECT_EQ(TMainLayout::Idle, form.ShownLayout());
    EXPECT_FALSE(form.pnPreviewFrame->Visible());
    EXPECT_EQ(alClient, form.pnInfo->Align());
    ASSERT_TRUE(testing_support::PumpUntil([&] { return form.wbTips != nullptr; }));
    EXPECT_FALSE(form.pnlwbContainer->Visible()) << "no page has shown yet";
    VARIANT url{};
    form.wbTips->OnDocumentComplete(form.wbTips, nullptr, url);
    EXPECT_TRUE(form.pnlwbContainer->Visible());
    form.Hide();
    form.Show();
    EXPECT_FALSE(form.pnPreviewFrame->Visible());
    EXPECT_TRUE(form.pnlwbContainer->Visible());
}

// What a second copy hands over is read within its stated size only: no terminating zero is looked
// for, and an empty hand-over (no data, size 0) reads nothing.
TEST(MainForm, HandOverIsReadWithinItsSizeOnly)
{
    TMainFormFixture f;
    TfrmMainForm form(nullptr);
    form.Show();
    const char bytes[] = {'a', '.', 'm', 'p', 'g', 'X', 'X'};
    COPYDATASTRUCT data{0, 5, const_cast<char*>(bytes)};
    ::SendMessageW(form.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(std::string("a.mpg"), form.HandedOverText());

    for (COPYDATASTRUCT empty : {COPYDATASTRUCT{0, 0, nullptr}, COPYDATASTRUCT{0, 7, nullptr},
                                 COPYDATASTRUCT{0, 0, const_cast<char*>(bytes)}}) {
        ::SendMessageW(form.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty));
        EXPECT_EQ(std::string(), form.HandedOverText()) << empty.cbData;
    }
}

}  // namespace
