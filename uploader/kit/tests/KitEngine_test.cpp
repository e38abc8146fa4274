// The engine on a test main form: the "Kit ..." messages as another program sends them, its window
// procedure coming off, skins and languages switched by name with their menus and fall-backs, the
// message texts, the title, the named addresses and the message box's show-again memory.
#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitMultiLang.h"
#include "uploader/kit/KitWndProcHook.h"
#include "uploader/kit/tests/KitTestForm.h"
#include "uploader/kit/tests/KitTestInstallation.h"

#include "uploader/core/KitSettings.h"

#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/TrayIcon.h"
#include "skin/form/SkinForm.h"

#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include "toolkit/forms/Application.h"
#include "toolkit/controls/MenuItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace kit_test;
using testing_support::PumpUntil;

namespace {

namespace fs = std::filesystem;

const TInstallation& TestInstallation()
{
    return Installation(StandardDefaults());
}

// What tells the skins apart: Ember is dark, Default light.
int ButtonFace(TskSkinData* skinData)
{
    return skinData->SkinColors().cbtnface;
}

class KitEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TInstallation& installation = TestInstallation();
        folder = installation.ProgramFolder;
        settings = installation.Settings;
        for (const wchar_t* name : {L"Skin", L"Language"})
            settings->WriteString(name, L"");
        for (const fs::path& sub : {folder / L"skins", folder / L"lang"})
            for (const auto& entry : fs::directory_iterator(sub))
                fs::remove(entry.path());
    }

    std::unique_ptr<TKitTestForm> MakeForm(const std::function<void(TKitTestForm&)>& beforeEngine = nullptr)
    {
        auto form = std::make_unique<TKitTestForm>(beforeEngine);
        EXPECT_TRUE(PumpUntil([&] { return !form->engine->Busy(); }));
        return form;
    }

    void AddSkin(const wchar_t* builtName, const std::wstring& fileName)
    {
        fs::copy_file(BuiltSkin(builtName), folder / L"skins" / fileName, fs::copy_options::overwrite_existing);
    }

    void AddLanguage(const std::wstring& name)
    {
        fs::copy_file(SourceFile(L"uploader/data/lang/" + name + L".lan"), folder / L"lang" / (name + L".lan"),
                      fs::copy_options::overwrite_existing);
    }

    fs::path folder;
    TKitSettings* settings = nullptr;
};

TEST_F(KitEngineTest, IfBusyAnswersOneUntilThePostedInitPostIsHandled)
{
    TKitTestForm form;
    const TKitMessages& kit = KitMessages();
    EXPECT_EQ(::SendMessageW(form.Handle(), kit.IfBusy, 0, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return !form.engine->Busy(); }));
    EXPECT_EQ(::SendMessageW(form.Handle(), kit.IfBusy, 0, 0), 0);
    EXPECT_EQ(EngineInstance(), form.engine);
}

TEST_F(KitEngineTest, CopyDataSetsTheCommandFileAndPostsCmdParam)
{
    auto form = MakeForm();
    const UINT cmdParam = KitMessages().CmdParam;
    char name[] = "movie";
    COPYDATASTRUCT data{0, 5, name};
    EXPECT_EQ(::SendMessageW(form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
    EXPECT_EQ(form->engine->CmdFile(), L"movie");
    // Without a handler the posted CmdParam goes on to the form's own procedure.
    ASSERT_TRUE(PumpUntil([&] { return form->Received(cmdParam) == 1; }));

    String heard;
    form->engine->OnCmdFile = [&](const String& file) { heard = file; };
    char other[] = "clip.avi\0";
    COPYDATASTRUCT withNul{0, sizeof(other), other};
    ::SendMessageW(form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&withNul));
    ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, L"clip.avi");
    EXPECT_EQ(form->Received(cmdParam), 1);

    // No data: not ours.
    COPYDATASTRUCT empty{0, 0, nullptr};
    ::SendMessageW(form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty));
    EXPECT_EQ(form->engine->CmdFile(), L"clip.avi");
}

TEST_F(KitEngineTest, GetAppIdAnswersTheSetting)
{
    auto form = MakeForm();
    EXPECT_EQ(::SendMessageW(form->Handle(), KitMessages().GetAppID, 0, 0), 4711);
}

TEST_F(KitEngineTest, BringToFrontRestoresFromTheTray)
{
    auto form = MakeForm();
    EXPECT_EQ(::SendMessageW(form->Handle(), KitMessages().BringToFront, 0, 0), 0);  // no skinned form

    auto* skinForm = new TskSkinForm(form.get());
    auto* tray = new TskTrayIcon(form.get());
    skinForm->SetTrayIcon(tray);
    form->engine->SetSkinForm(skinForm);
    TForm* savedMain = Application->MainForm();
    Application->SetMainForm(form.get());
    form->Hide();
    EXPECT_EQ(::SendMessageW(form->Handle(), KitMessages().BringToFront, 0, 0), 1);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(::IsWindowVisible(form->Handle()));
    Application->SetMainForm(savedMain);
}

TEST_F(KitEngineTest, WindowProcedureComesBackInAnyOrder)
{
    auto form = MakeForm();
    delete form->engine;
    form->engine = nullptr;
    // The engine was the only hook: the form's own procedure is in place again.
    EXPECT_EQ(::SendMessageW(form->Handle(), KitMessages().IfBusy, 0, 0), 0);
    EXPECT_EQ(form->Received(KitMessages().IfBusy), 1);

    // Another hook (a browser, a skinned form) chained after the engine; the engine goes first.
    TWndMethod original;
    auto second = MakeForm([&](TKitTestForm& f) { original = f.WindowProc; });
    int later = 0;
    auto chained = std::make_unique<TKitWndProcHook>(second.get(), [&](TMessage& m) {
        later += m.Msg == KitMessages().GetAppID;
        return false;
    });
    delete second->engine;  // below the other hook
    second->engine = nullptr;
    EXPECT_EQ(::SendMessageW(second->Handle(), KitMessages().GetAppID, 0, 0), 0);  // nobody answers now
    EXPECT_EQ(later, 1);
    EXPECT_EQ(second->Received(KitMessages().GetAppID), 1);
    chained.reset();
    ::SendMessageW(second->Handle(), KitMessages().GetAppID, 0, 0);
    EXPECT_EQ(second->Received(KitMessages().GetAppID), 2);
    EXPECT_TRUE(second->WindowProc == original);
}

TEST_F(KitEngineTest, SkinsByNameWithTheirFallBacks)
{
    AddSkin(L"Ember", L"Ember.skn");
    AddSkin(L"Ember", L"Flat.nsf.skn");
    WriteFile(folder / L"skins" / L"Broken.skn", "SKIN this is no packed skin at all");
    auto form = MakeForm();
    TskSkinData* skin = form->skinData;
    TKitEngine* engine = form->engine;
    const int builtinFace = ButtonFace(skin);
    EXPECT_EQ(engine->CurrentSkin(), L"Default");

    int changes = 0;
    engine->OnSkinChanged = [&](TObject*) { ++changes; };
    engine->ApplySkin(L"Ember");
    EXPECT_EQ(engine->CurrentSkin(), L"Ember");
    EXPECT_EQ(settings->ReadString(L"Skin"), L"Ember");
    EXPECT_NE(ButtonFace(skin), builtinFace);
    EXPECT_TRUE(skin->SkinnableForm());
    EXPECT_EQ(changes, 1);
    engine->ApplySkin(L"Ember");
    EXPECT_EQ(changes, 1);  // the current one: nothing happens

    engine->ApplySkin(L"Flat");
    EXPECT_EQ(engine->CurrentSkin(), L"Flat");
    EXPECT_FALSE(skin->SkinnableForm());

    engine->ApplySkin(L"Missing");
    EXPECT_EQ(engine->CurrentSkin(), L"Default");
    EXPECT_EQ(settings->ReadString(L"Skin"), L"Default");
    EXPECT_EQ(ButtonFace(skin), builtinFace);
    EXPECT_TRUE(skin->SkinnableForm());

    engine->ApplySkin(L"Ember");
    engine->ApplySkin(L"Broken");
    EXPECT_EQ(engine->CurrentSkin(), L"Default");
    EXPECT_EQ(settings->ReadString(L"Skin"), L"Default");
    EXPECT_EQ(ButtonFace(skin), builtinFace);
    EXPECT_FALSE(skin->Empty());
}

TEST_F(KitEngineTest, BrokenSavedSkinStartsOnTheBuiltinSkin)
{
    WriteFile(folder / L"skins" / L"Broken.skn", std::string(300, '\x7f'));
    settings->WriteString(L"Skin", L"Broken");
    auto form = MakeForm();
    EXPECT_EQ(form->engine->CurrentSkin(), L"Default");
    EXPECT_EQ(settings->ReadString(L"Skin"), L"Default");
    EXPECT_FALSE(form->skinData->Empty());
}

TEST_F(KitEngineTest, SkinListAndMenu)
{
    AddSkin(L"Default", L"Default.skn");
    AddSkin(L"Ember", L"Ember.skn");
    AddSkin(L"Ember", L"Ember.nsf.skn");
    TMenuItem* parent = nullptr;
    auto form = MakeForm([&](TKitTestForm& f) { parent = new TMenuItem(&f); });
    form->engine->SetSkinMenuItem(parent);
    EXPECT_EQ(form->engine->ListSkins(), (std::vector<String>{L"Default", L"Ember"}));
    form->engine->BuildSkinMenu(parent);
    ASSERT_EQ(parent->Count(), 2);
    EXPECT_TRUE(parent->Items(0)->Checked());
    parent->Items(1)->Click();
    EXPECT_EQ(form->engine->CurrentSkin(), L"Ember");
    EXPECT_FALSE(parent->Items(0)->Checked());
    EXPECT_TRUE(parent->Items(1)->Checked());
}

TEST_F(KitEngineTest, ASingleNameHidesTheMenu)
{
    TMenuItem* parent = nullptr;
    auto form = MakeForm([&](TKitTestForm& f) { parent = new TMenuItem(&f); });
    form->engine->BuildLanguageMenu(parent);
    EXPECT_EQ(parent->Count(), 0);
    EXPECT_FALSE(parent->Visible());
}

TEST_F(KitEngineTest, LanguagesByNameWithTheirFallBack)
{
    AddLanguage(L"German");
    AddLanguage(L"French");
    auto form = MakeForm();
    TKitEngine* engine = form->engine;
    EXPECT_EQ(engine->CurrentLanguage(), L"English");
    EXPECT_EQ(engine->AppResText(L"CFY_Done"), L"Upload Successfully!");
    EXPECT_EQ(engine->ListLanguages(), (std::vector<String>{L"English", L"French", L"German"}));

    int changes = 0;
    engine->OnLanguageChanged = [&](TObject*) { ++changes; };
    engine->LoadLanguage(L"German");
    EXPECT_EQ(engine->CurrentLanguage(), L"German");
    EXPECT_EQ(settings->ReadString(L"Language"), L"German");
    EXPECT_EQ(engine->AppResText(L"CFY_Done"), L"Hochladen erfolgreich!");
    EXPECT_EQ(engine->LibResText(L"btnCancel.Caption"), L"&Abbrechen");
    EXPECT_EQ(changes, 1);
    engine->LoadLanguage(L"German");
    EXPECT_EQ(changes, 1);

    engine->LoadLanguage(L"Klingon");
    EXPECT_EQ(engine->CurrentLanguage(), L"English");
    EXPECT_EQ(settings->ReadString(L"Language"), L"English");
    EXPECT_EQ(engine->AppResText(L"CFY_Done"), L"Upload Successfully!");
    EXPECT_EQ(engine->LibResText(L"btnCancel.Caption"), L"");
}

TEST_F(KitEngineTest, MissingKeysShowTheirSectionAndName)
{
    auto form = MakeForm();
    EXPECT_EQ(form->engine->MessageText(L"CFY_NoSuchText", false), L"[AppRes]CFY_NoSuchText");
    EXPECT_EQ(form->engine->MessageText(L"Nope", true), L"[LibRes]Nope");
    EXPECT_EQ(form->engine->MessageText(L"CFY_Failed", false), L"Upload failed.");
}

TEST_F(KitEngineTest, TitleIsTheApplicationNameAndVersion)
{
    auto form = MakeForm();
    EXPECT_EQ(form->engine->TitleText(), L"Clipferry  1.2.3.4");
    EXPECT_EQ(form->Caption(), L"Clipferry  1.2.3.4");
    form->engine->SetTitleIncludeVer(false);
    EXPECT_EQ(form->Caption(), L"Clipferry");
}

TEST_F(KitEngineTest, NamedAddresses)
{
    auto form = MakeForm();
    TKitEngine* engine = form->engine;
    settings->WriteString(L"URL.Help", L"%EXEPATH%\\help\\index.html");
    EXPECT_EQ(engine->GetNamedUrl(L"Help", true), folder.wstring() + L"\\help\\index.html");

    settings->WriteString(L"URL.Redirect", L"http://example.test/go");
    const String redirect = engine->GetNamedUrl(L"Unset", true);
    EXPECT_EQ(redirect.rfind(L"http://example.test/go?ACTION=Unset&", 0), 0u) << redirect;
    for (const wchar_t* field : {L"&PID=CHATVAULT&", L"&LANG=English&", L"&VER=01020304&", L"&SVER=0&", L"&WVER=",
                                 L"&WLANG=", L"&CHL=756E6B6E6F77"})
        EXPECT_NE(redirect.find(field), String::npos) << field << " in " << redirect;
    EXPECT_EQ(engine->GetNamedUrl(L"Unset", false), L"http://example.test/go");
    settings->WriteString(L"URL.Redirect", L"");
}

TEST_F(KitEngineTest, ShowAgainMemoryAnswersWithoutABox)
{
    auto form = MakeForm();
    settings->SetShowAgain(77, false);
    settings->SetShowAgainResult(77, mrNo);
    EXPECT_EQ(form->engine->ShowMessageDlg(L"CFY_Done", {}, false, 0, {skmbYes, skmbNo}, skmtConfirmation, 77), mrNo);
    EXPECT_EQ(form->engine->ShowMessageDlg(L"CFY_Done", {}, false, mrYes, {skmbYes, skmbNo}, skmtConfirmation, 77),
              mrYes);
    settings->SetShowAgain(77, true);
}

// The texts of the skinned boxes this thread showed; each is closed with OK as soon as it is read.
std::vector<String> g_boxTexts;

void CALLBACK ReadAndCloseBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            auto* box = dynamic_cast<TskMessageForm*>(FindControl(window));
            if (box && ::IsWindowVisible(window) && box->ModalResult() == mrNone) {
                g_boxTexts.push_back(box->MessageLabel() ? box->MessageLabel()->Caption() : String());
                box->SetModalResult(mrOk);
            }
            return TRUE;
        },
        0);
}

// A settings file that cannot be written is told once, from the message loop, in the program's
// language, naming the file and the reason; the values live on in memory.
TEST_F(KitEngineTest, ASettingsFileThatCannotBeWrittenIsToldOnce)
{
    auto form = MakeForm();
    g_boxTexts.clear();
    const String file = settings->UserFileName();
    // Held open without sharing, as a backup tool may hold it.
    HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ReadAndCloseBoxes);
    settings->WriteString(L"Skin", L"Night");
    EXPECT_TRUE(g_boxTexts.empty()) << "never inside the write";
    settings->WriteString(L"Language", L"Nowhere");
    EXPECT_TRUE(PumpUntil([] { return !g_boxTexts.empty(); }));
    // Both writes have run, so a second box would have been posted already: once a message posted after
    // it arrives, it has been shown (and read) too.
    testing_support::TTestWindow marker;
    ::PostMessageW(marker.Handle(), WM_APP, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return marker.Received(WM_APP) == 1; }));
    ::KillTimer(nullptr, timer);
    ::CloseHandle(holder);
    ASSERT_EQ(1u, g_boxTexts.size());
    const String& text = g_boxTexts[0];
    EXPECT_NE(String::npos, text.find(L"cannot save its settings")) << text;
    const size_t named = text.find(file);
    ASSERT_NE(String::npos, named) << text;
    EXPECT_GT(text.find(L"Clipferry goes on"), named + file.size() + 2) << "the reason follows the file: " << text;
    EXPECT_EQ(L"Night", settings->ReadString(L"Skin"));
    settings->WriteString(L"Language", L"");
}

}  // namespace
