// The engine window in the test's own installation: languages, skins, icons, message boxes with
// their show-again memory, the Run entry, the uploader's start and the names of new recordings.
#include "recorder/tests/EngineTesting.h"
#include "apptools/SPTools.h"
#include "pipeline/capture/RecorderGraphTools.h"
#include "rtl/FileSystem.h"

#include "codecs/png/SkPngImageList.h"
#include "pipeline/capture/ChatRecorder.h"
#include "recorder/RecorderMessages.h"
#include "toolkit/com/ComHelpers.h"
#include "recorder/tests/ChatvaultProcess.h"
#include "skin/form/DecodedSkin.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include <vfwmsgs.h>

namespace {

TEST(EngineWnd, LanguagesAreListedInOrderWithTestVersionCaptions)
{
    TEngineFixture f;
    std::vector<String> names, captions;
    EXPECT_EQ(3, f.engine->ListLanguages(names, captions));
    EXPECT_EQ((std::vector<String>{L"English", L"French", L"German"}), names);
    EXPECT_EQ((std::vector<String>{L"English", L"French (b\u00EAta)", L"German"}), captions);

    f.engine->LoadLanguage(L"German");
    EXPECT_EQ(L"M\u00F6chten Sie Chatvault beenden?", f.engine->LangStr(L"MSGBOX_QuitApp"));
    EXPECT_EQ(L"German", f.settings->ReadString(L"Language", L""));
    f.engine->LoadLanguage(L"..\\..\\elsewhere");
    EXPECT_EQ(L"English", f.engine->CurrentLanguage()) << "a path is no language name";
    EXPECT_EQ(L"Do you want to quit Chatvault?", f.engine->LangStr(L"MSGBOX_QuitApp"));
}

TEST(EngineWnd, LanguageFileSuppliesTheSkinLibrarysTexts)
{
    TEngineFixture f;
    f.engine->LoadLanguage(L"French");
    EXPECT_EQ(L"Ne plus afficher ce message", f.engine->skSkinData->ResourceStrData()->GetResStr(L"MSG_CAP_SHOWFLAG"));
}

TEST(EngineWnd, SkinsByFileNameAndDamagedFilesFallingBack)
{
    TEngineFixture f;
    f.installation.WriteFile(L"skins\\Broken.skn", std::string("not a skin at all", 17));
    std::vector<String> names;
    f.engine->ListSkins(names);
    EXPECT_EQ((std::vector<String>{L"Broken", L"Default", L"Ember"}), names) << "the first start's skin too";
    EXPECT_EQ(L"Office2007", f.engine->BuiltInSkinName());

    f.engine->ApplySkin(L"Ember");
    EXPECT_EQ(L"Ember", f.engine->GetCurrentSkin());
    EXPECT_EQ(L"Ember", f.settings->ReadString(L"Skin", L"?"));

    f.engine->ApplySkin(L"Default");
    EXPECT_EQ(L"Default", f.engine->GetCurrentSkin());

    for (const wchar_t* bad : {L"Broken", L"Missing", L"..\\skins\\Ember"}) {
        f.engine->ApplySkin(bad);
        EXPECT_EQ(L"", f.engine->GetCurrentSkin()) << bad;
        EXPECT_EQ(L"", f.settings->ReadString(L"Skin", L"?")) << bad;
        EXPECT_FALSE(f.engine->skSkinData->Empty()) << "the built-in skin is in use after " << bad;
    }
}

TEST(EngineWnd, ASkinOfAnImageVersionThisReaderDoesNotKnowIsNotReportedAsApplied)
{
    TEngineFixture f;
    const std::string future = ReadWholeFile(RecorderDataFolder() + L"..\\..\\skin\\files\\tests\\fixtures\\hostile\\image_version4.skn");
    ASSERT_FALSE(future.empty());
    f.installation.WriteFile(L"skins\\Future.skn", future);
    f.engine->ApplySkin(L"Ember");
    f.engine->ApplySkin(L"Future");
    EXPECT_EQ(L"", f.engine->GetCurrentSkin()) << "Ember stayed on screen: Future was never applied";
    EXPECT_EQ(L"", f.settings->ReadString(L"Skin", L"?"));
    EXPECT_EQ(f.engine->skCompressedStoredSkin, f.engine->skSkinData->CompressedStoredSkin()) << "the built-in skin";
}

TEST(EngineWnd, IconsStopAtTheFirstGapOrUnreadableFile)
{
    TEngineFixture f;
    f.engine->LoadIcons();
    EXPECT_EQ(8, f.engine->liIconsPng->PngImages()->Count());
    EXPECT_EQ(20, f.engine->liIconsPng->PngWidth());

    f.installation.Remove(L"res\\images\\il_06.png");
    f.engine->LoadIcons();
    EXPECT_EQ(5, f.engine->liIconsPng->PngImages()->Count()) << "il_07 and il_08 are behind the gap";

    // A good picture with a megabyte behind it is no icon: the file is not read whole into memory.
    const std::string fourth = ReadWholeFile(f.installation.Folder() + L"res\\images\\il_04.png");
    ASSERT_FALSE(fourth.empty());
    f.installation.WriteFile(L"res\\images\\il_04.png", fourth + std::string(1 << 20, '\0'));
    f.engine->LoadIcons();
    EXPECT_EQ(3, f.engine->liIconsPng->PngImages()->Count());

    f.installation.WriteFile(L"res\\images\\il_03.png", "\x89PNG broken");
    f.engine->LoadIcons();
    EXPECT_EQ(2, f.engine->liIconsPng->PngImages()->Count());

    f.installation.Remove(L"res\\images\\il_01.png");
    f.engine->LoadIcons();
    EXPECT_EQ(0, f.engine->liIconsPng->PngImages()->Count());
}

TEST(EngineWnd, ShowAgainSlotsRememberTheAnswer)
{
    TEngineFixture f;
    f.dialogs.Answers.push_back({mrOk, true});  // ticks "Don't display this message again"
    EXPECT_EQ(mrOk, f.engine->ShowMessageDlg(L"MSGBOX_QuitApp", {}, 5, skmtConfirmation, {skmbOK, skmbCancel}, 1));
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_TRUE(f.dialogs.Shown[0].ShowAgainBox);
    EXPECT_EQ(L"Do you want to quit Chatvault?", f.dialogs.Shown[0].Text);
    EXPECT_EQ(L"Chatvault main", f.dialogs.Shown[0].Caption);

    // Every box of slot 5 is silenced now, the quit question included.
    EXPECT_EQ(1, f.engine->ShowMessageDlg(L"MSGBOX_NoPropertyPage", {}, 5, skmtInformation, {skmbOK}, 1));
    EXPECT_EQ(mrOk, f.engine->ShowMessageDlg(L"MSGBOX_QuitApp", {}, 5, skmtConfirmation, {skmbOK, skmbCancel}, 0));
    EXPECT_EQ(1u, f.dialogs.Shown.size());

    // Errors of the same slot still show, without the check box: no hint's tick silences them.
    for (const wchar_t* key : {L"MSGBOX_NoWnd", L"MSGBOX_OUTPUTFILEERROR"}) {
        f.dialogs.Answers.push_back({mrOk, true});
        EXPECT_EQ(mrOk, f.engine->ShowMessageDlg(key, {}, 5, skmtError, {skmbOK}, 1));
        EXPECT_EQ(f.engine->LangStr(key), f.dialogs.Shown.back().Text);
        EXPECT_FALSE(f.dialogs.Shown.back().ShowAgainBox);
    }
    EXPECT_EQ(3u, f.dialogs.Shown.size());
    f.dialogs.Shown.resize(1);

    // Slot 0 has no check box and no memory; without a main window nothing shows.
    EXPECT_EQ(mrOk, f.engine->ShowMessageDlg(L"MSGBOX_LastVersionAlready", {}, 0, skmtInformation, {skmbOK}, 0));
    EXPECT_FALSE(f.dialogs.Shown.back().ShowAgainBox);
    frmMainForm = nullptr;
    EXPECT_EQ(0, f.engine->ShowMessageDlg(L"MSGBOX_LastVersionAlready", {}, 0, skmtInformation, {skmbOK}, 0));
    EXPECT_EQ(2u, f.dialogs.Shown.size());
}

// What the user saw of the program's skinned message box, and the click that answered it.
struct TSeenBox {
    std::vector<String> Buttons;  // left to right
    bool Answered = false;
};
TSeenBox g_seenBox;

// Run by a thread timer inside the box's modal loop: reads the box's buttons and clicks "No".
void CALLBACK AnswerNoWhenTheBoxShows(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_seenBox.Answered)
        return;
    HWND box = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (std::wstring(name) != L"TskMessageForm" || !::IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box)
        return;
    std::vector<HWND> buttons = user_input::Children(box, L"TskSkinButton");
    std::sort(buttons.begin(), buttons.end(),
              [](HWND a, HWND b) { return user_input::Centre(a).x < user_input::Centre(b).x; });
    for (HWND button : buttons)
        g_seenBox.Buttons.push_back(testing_support::WindowText(button));
    g_seenBox.Answered = true;
    if (HWND no = buttons.size() == 2 ? buttons[1] : nullptr)
        user_input::Click(no);
    else
        ::PostMessageW(box, WM_CLOSE, 0, 0);
}

// The message boxes speak the program's language: the language file's button texts reach the box.
TEST(EngineWnd, MessageBoxButtonsSpeakTheLanguage)
{
    const struct {
        const wchar_t* language;
        std::vector<String> buttons;
    } cases[] = {
        {L"German", {L"&Ja", L"&Nein"}},
        {L"French", {L"&Oui", L"&Non"}},
        {L"English", {L"&Yes", L"&No"}},
    };
    for (const auto& c : cases) {
        TEngineFixture f{TSkinnedBoxes{}};
        f.engine->LoadLanguage(c.language);
        g_seenBox = {};
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerNoWhenTheBoxShows);
        const int answer =
            f.engine->ShowMessageDlg(L"MSGBOX_AutoCheckUpdate", {}, 0, skmtConfirmation, {skmbYes, skmbNo}, 0);
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(c.buttons, g_seenBox.Buttons) << StringToUtf8(c.language);
        EXPECT_EQ(mrNo, answer) << StringToUtf8(c.language) << ": the second button answers No";
    }
}

TEST(EngineWnd, RunEntryHasAFixedNameAQuotedPathAndStartsInTheTray)
{
    TEngineFixture f;
    f.engine->LoadLanguage(L"German");
    EXPECT_TRUE(f.engine->SetAutoRun(true));
    const String value = ReadRunValue(L"Chatvault");
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    EXPECT_EQ(L"\"" + String(exe) + L"\" -autorun", value) << "the logon start goes to the tray";
    f.engine->LoadLanguage(L"French");
    EXPECT_TRUE(f.engine->SetAutoRun(false));
    EXPECT_EQ(L"", ReadRunValue(L"Chatvault")) << "removed whatever language made it";
    EXPECT_TRUE(f.engine->SetAutoRun(false)) << "nothing to remove is no failure";
    EXPECT_TRUE(f.dialogs.Shown.empty());
}

// This user's Run key missing (the entry cannot be made without it): the failure is told, in the
// program's language, and the Options dialog stores what the Run entry is, not what was asked.
TEST(EngineWnd, RunEntryThatCannotBeWrittenIsReported)
{
    TEngineFixture f;
    const wchar_t* const runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // The key's values, to put back.
    std::vector<std::pair<std::wstring, std::wstring>> kept;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        wchar_t name[256];
        wchar_t data[2048];
        for (DWORD i = 0;; ++i) {
            DWORD nameSize = 256, dataSize = sizeof(data) - sizeof(wchar_t), type = 0;
            if (::RegEnumValueW(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize) !=
                ERROR_SUCCESS)
                break;
            data[dataSize / sizeof(wchar_t)] = 0;
            if (type == REG_SZ)
                kept.emplace_back(name, data);
        }
        ::RegCloseKey(key);
    }
    ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyW(HKEY_CURRENT_USER, runKey));

    EXPECT_FALSE(f.engine->SetAutoRun(true));
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_EQ(skmtError, f.dialogs.Shown[0].Type);
    EXPECT_EQ(f.engine->LangStr(L"MSGBOX_AutoRunFailed"), f.dialogs.Shown[0].Text);
    EXPECT_NE(L"MSGBOX_AutoRunFailed", f.dialogs.Shown[0].Text);
    EXPECT_TRUE(f.engine->SetAutoRun(false)) << "no Run key: nothing starts with Windows";

    if (::RegCreateKeyExW(HKEY_CURRENT_USER, runKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        for (const auto& [name, data] : kept)
            ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
}

TEST(EngineWnd, UploaderStartsWithItsExactCommandLine)
{
    TEngineFixture f;
    f.installation.CopyFileAs(BuildProgramFolder() + L"stub_browser.exe", L"Clipferry.exe");
    ClearStubBrowserLog();
    f.engine->LoadLanguage(L"German");
    ASSERT_TRUE(f.engine->StartUploader(L""));
    const String folder = f.installation.Folder();
    const String expected = L"\"" + folder + L"Clipferry.exe\" CF -skin \"" + folder + L"skins\\Default.skn\" -lang \"" +
                            folder + L"langs\\German.lan\" -k \"Chatvault\"";
    ASSERT_TRUE(testing_support::PumpUntil([] { return !StubBrowserLines().empty(); }));
    EXPECT_EQ(expected, StubBrowserLines().at(0));

    // With a recording, the question comes first; No starts nothing.
    f.dialogs.Answers.push_back({mrNo, false});
    EXPECT_FALSE(f.engine->StartUploader(L"C:\\v\\MyVideo.mpg"));
    EXPECT_EQ(L"Die Aufnahme ist fertig. M\u00F6chten Sie sie jetzt hochladen?", f.dialogs.Shown.back().Text);
    EXPECT_TRUE(f.dialogs.Shown.back().ShowAgainBox);
}

// The word after "-skin" of a command line, without its quotes.
String SkinWord(const String& commandLine)
{
    const size_t at = commandLine.find(L"-skin \"");
    if (at == String::npos)
        return {};
    const size_t start = at + 7;
    return commandLine.substr(start, commandLine.find(L'"', start) - start);
}

// Clipferry is handed the skin Chatvault wears: a skin file by its path, the built-in skin as a copy
// that the uploader can load.
TEST(EngineWnd, UploaderWearsTheSkinInUse)
{
    TEngineFixture f;
    f.installation.CopyFileAs(BuildProgramFolder() + L"stub_browser.exe", L"Clipferry.exe");
    const auto started = [&] {
        ClearStubBrowserLog();
        EXPECT_TRUE(f.engine->StartUploader(L""));
        EXPECT_TRUE(testing_support::PumpUntil([] { return !StubBrowserLines().empty(); }));
        return StubBrowserLines().empty() ? String() : SkinWord(StubBrowserLines()[0]);
    };
    f.engine->ApplySkin(L"Ember");
    EXPECT_EQ(f.installation.Folder() + L"skins\\Ember.skn", started());

    f.engine->ApplySkin(L"");
    const String copy = started();
    EXPECT_EQ(String::npos, copy.find(f.installation.Folder())) << copy;
    EXPECT_EQ(L"Chatvault-Office2007.skn", copy.substr(copy.find_last_of(L'\\') + 1));
    const TDecodedSkinFile loaded = DecodePackedSkinFile(copy);
    EXPECT_TRUE(loaded.HasStoredSkin && loaded.Skin) << "the copy is a whole skin";
}

TEST(EngineWnd, UploaderThatCannotStartIsReported)
{
    TEngineFixture f;
    EXPECT_FALSE(f.engine->StartUploader(L""));
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_EQ(skmtError, f.dialogs.Shown[0].Type);
    EXPECT_NE(String::npos, f.dialogs.Shown[0].Text.find(L"Clipferry could not be started"));
}

TEST(EngineWnd, TwoRecordingsInOneSecondGetTheNumberedName)
{
    TEngineFixture f;
    const String videos = f.installation.UserAppData() + L"\\Videos\\Mine";
    f.settings->WriteString(L"RecordSavingFile", videos);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const String first = f.engine->NextOutputFileName(L"mpg");
        std::ofstream(std::filesystem::path(first)).put('x');
        const String second = f.engine->NextOutputFileName(L"mpg");
        if (second.substr(0, first.size() - 4) != first.substr(0, first.size() - 4))
            continue;  // the second changed between the two: try again
        EXPECT_EQ(0u, first.find(videos + L"\\MyVideo-"));
        EXPECT_EQ(first.substr(0, first.size() - 4) + L"-02.mpg", second);
        return;
    }
    FAIL() << "never two names within one second";
}

TEST(EngineWnd, RelativeRecordingsFolderIsRefused)
{
    TEngineFixture f;
    // Typed by the user: refused with one message that names the folder.
    EXPECT_FALSE(f.engine->AcceptRecordingsFolder(L"relative\\videos"));
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_EQ(skmtError, f.dialogs.Shown[0].Type);
    EXPECT_NE(String::npos, f.dialogs.Shown[0].Text.find(L"\"relative\\videos\" is not a full folder path"));
    for (const wchar_t* whole : {L"C:\\videos", L"\\\\server\\share\\videos"})
        EXPECT_TRUE(f.engine->AcceptRecordingsFolder(whole)) << StringToUtf8(whole);
    EXPECT_EQ(1u, f.dialogs.Shown.size());

    // Stored by an older copy: the user's video folder is used instead.
    f.settings->WriteString(L"RecordSavingFile", L"relative\\videos");
    const String name = f.engine->NextOutputFileName(L"avi");
    EXPECT_EQ(String::npos, name.find(L"relative")) << name;
    EXPECT_TRUE(name.size() > 3 && (name[1] == L':' || name.substr(0, 2) == L"\\\\")) << name;
}

TEST(EngineWnd, StopMessageWithoutARecordingDoesNothing)
{
    TEngineFixture f;
    int stops = 0;
    f.engine->OnStopRecordingRequest = [&](TObject*) { ++stops; };
    ::SendMessageW(f.engine->Handle(), WM_STOP_RECORDING, 0, 0);
    ::SendMessageW(f.engine->Handle(), WM_STOP_RECORDING, 0, 0);
    EXPECT_EQ(0, stops);
    EXPECT_TRUE(f.dialogs.Shown.empty());
    f.engine->FreeRecorder();
    EXPECT_EQ(E_POINTER, f.engine->StartRecording(TVCRRecordSetting{})) << "no call reaches a freed recorder";
    EXPECT_EQ(0, f.engine->GetRecordedTime());
}

// A recording whose encoder component is missing from the program folder (the test's folder has none):
// one message says what is missing, in which file and folder, and what to do; nothing records.
TEST(EngineWnd, AMissingEncoderIsNamedWithItsFileAndFolder)
{
    ASSERT_FALSE(FileExists(GetExeDirectory() + L"VevoduZidizo.DLL")) << "the test's folder lacks the encoder";
    TEngineFixture f;
    TVCRRecordSetting setting;
    setting.RecordObject = roRegion;
    setting.CaptureRect = {0, 0, 160, 120};
    setting.OutputType = otEncoder;
    setting.FormatCode = fcMpeg1;
    setting.OutputFile = f.installation.UserAppData() + L"\\missing-encoder.mpg";
    setting.PreviewWindow = f.mainForm->Handle();
    setting.PreviewWidth = 160;
    setting.PreviewHeight = 120;

    EXPECT_EQ(E_FOLDER_COMPONENT_MISSING, f.engine->StartRecording(setting));
    EXPECT_FALSE(f.engine->Recording());
    ASSERT_EQ(1u, f.dialogs.Shown.size()) << "no bare error code after it";
    EXPECT_EQ(skmtError, f.dialogs.Shown[0].Type);
    EXPECT_EQ(L"The recording cannot start: MPEG encoder component (the file \"VevoduZidizo.DLL\") is missing from "
              L"Chatvault's folder or cannot be loaded.\r\nFolder: " + GetExeDirectory() + L"\r\nCopy Chatvault's whole "
              L"folder again from its package, or put \"VevoduZidizo.DLL\" back into that folder.",
              f.dialogs.Shown[0].Text);
    f.engine->StopRecording();
}

// The engine owns the recording's state and tells every change of it: one recording at a time, Stop
// ends it and tells when its file is whole, and a start that fails or raises leaves nothing running.
TEST(EngineWnd, OwnsTheRecordingStateFromTheStartToTheEndOfTheFile)
{
    TEngineFixture f;
    f.mainForm->SetBounds(0, 0, 320, 240);
    f.mainForm->Show();
    std::vector<std::pair<bool, bool>> states;
    int ended = 0;
    f.engine->OnRecordingStateChange = [&](TObject*) {
        states.emplace_back(f.engine->Recording(), f.engine->Stopping());
    };
    f.engine->OnRecordingEnded = [&](TObject*) {
        EXPECT_FALSE(f.engine->Recording() || f.engine->Stopping()) << "idle when the end is told";
        EXPECT_EQ(nullptr, f.engine->Recorder()->Graph()) << "the file is finished";
        ++ended;
    };
    TVCRRecordSetting setting;
    setting.RecordObject = roRegion;
    setting.CaptureRect = {0, 0, 160, 120};
    setting.AnchorType = -1;
    setting.OutputType = 99;  // the preview only
    setting.PreviewWindow = f.mainForm->Handle();
    setting.PreviewWidth = 320;
    setting.PreviewHeight = 240;
    ASSERT_HRESULT_SUCCEEDED(f.engine->StartRecording(setting));
    EXPECT_TRUE(f.engine->Recording());
    EXPECT_EQ(VFW_E_WRONG_STATE, f.engine->StartRecording(setting)) << "the running recording is ended first";
    EXPECT_TRUE(f.engine->Recording());
    EXPECT_EQ(S_OK, f.engine->StopRecording());
    EXPECT_FALSE(f.engine->Recording());
    ASSERT_TRUE(testing_support::PumpUntil([&] { return ended > 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(1, ended);
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}), states);
    EXPECT_EQ(S_FALSE, f.engine->StopRecording()) << "nothing to stop";

    // An encoder that refuses its format raises out of the start (one that is missing fails it): nothing
    // is left running or shown as such.
    states.clear();
    setting.OutputType = otEncoder;
    setting.FormatCode = 77;
    setting.OutputFile = f.installation.UserAppData() + L"\\refused.mpg";
    HRESULT result = S_OK;
    try {
        result = f.engine->StartRecording(setting);
    } catch (const EOleSysError& error) {
        result = error.ErrorCode();
    }
    EXPECT_TRUE(FAILED(result));
    EXPECT_FALSE(f.engine->Recording() || f.engine->Stopping());
    EXPECT_EQ(nullptr, f.engine->Recorder()->Graph());
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(1, ended);
    f.engine->OnRecordingStateChange = nullptr;
    f.engine->OnRecordingEnded = nullptr;
}

TEST(EngineWnd, ScopeNoticeAtFirstStartShowsRealText)
{
    // The all-users folder cannot be made (a file stands in its way): the notice explains, in
    // English, before any language is loaded.
    TTestInstallation installation;
    std::filesystem::remove_all(std::filesystem::path(installation.CommonAppData()));
    std::ofstream(std::filesystem::path(installation.CommonAppData())).put('x');
    TEngineFixture f(installation);
    ASSERT_EQ(1u, f.dialogs.Notices.size());
    EXPECT_EQ(L"Chatvault", f.dialogs.Notices[0].second);
    EXPECT_NE(String::npos, f.dialogs.Notices[0].first.find(L"for you alone")) << f.dialogs.Notices[0].first;
    EXPECT_FALSE(f.settings->GetAllUsersFlag());
}

// A settings file that cannot be written is told once, from the message loop, in the program's
// language, naming the file and the reason; the values live on in memory.
TEST(EngineWnd, ASettingsFileThatCannotBeWrittenIsToldOnceInTheProgramsLanguage)
{
    TEngineFixture f;
    f.engine->LoadLanguage(L"German");
    const String file = f.settings->SettingsFolder() + L"Setting.dat";
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    f.settings->WriteBool(L"AutoRun", true);
    EXPECT_TRUE(f.dialogs.Shown.empty()) << "never inside the write";
    f.settings->WriteInteger(L"MainForm.Left", 5);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !f.dialogs.Shown.empty(); }));
    ::SendMessageW(f.engine->Handle(), WM_NULL, 0, 0);  // anything still posted has come by now
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    const String& text = f.dialogs.Shown[0].Text;
    EXPECT_NE(String::npos, text.find(L"kann seine Einstellungen nicht")) << text;
    const size_t named = text.find(file);
    ASSERT_NE(String::npos, named) << text;
    EXPECT_GT(text.find(L"Chatvault arbeitet"), named + file.size() + 2) << "the reason follows the file: " << text;
    EXPECT_EQ(skmtWarning, f.dialogs.Shown[0].Type);
    EXPECT_TRUE(f.settings->ReadBool(L"AutoRun", false));
    EXPECT_EQ(5, f.settings->ReadInteger(L"MainForm.Left", 0));
}

// A scope switch whose flag cannot be written starts no copy and changes nothing: it is told.
TEST(EngineWnd, AScopeSwitchThatCannotWriteItsFlagChangesNothing)
{
    TEngineFixture f;
    const bool allUsers = f.settings->GetAllUsersFlag();
    const String flag = f.settings->UserFolder() + L"UserFlag.ini";
    const std::string before = ReadWholeFile(flag);
    ::SetFileAttributesW(flag.c_str(), FILE_ATTRIBUTE_READONLY);
    ::SendMessageW(f.engine->Handle(), WM_SWITCH_SCOPE, allUsers ? 0 : 1, 0);
    ::SetFileAttributesW(flag.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(before, ReadWholeFile(flag));
    EXPECT_EQ(allUsers, f.settings->GetAllUsersFlag());
    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_NE(String::npos, f.dialogs.Shown[0].Text.find(L"UserFlag.ini")) << f.dialogs.Shown[0].Text;
}

TEST(EngineWnd, NamedAddresses)
{
    TTestInstallation installation;
    installation.WriteConstants({{L"URL.help", L"%EXEPATH%help\\index.html"}, {L"URL.home", L"  "}});
    TEngineFixture f(installation);
    EXPECT_EQ(installation.Folder() + L"help\\index.html", f.engine->GetNamedUrl(L"help", true));
    const String home = f.engine->GetNamedUrl(L"home", true);
    EXPECT_EQ(0u, home.find(L"http://www.example.com/chatvault/go/?&ACTION=home&")) << home;
    EXPECT_EQ(L"http://update.example.com/update/", f.engine->GetNamedUrl(L"Update", false));
}

}  // namespace
