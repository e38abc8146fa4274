// The update check against the loopback update server: the test installation's own constants point
// "URL.update" at one of the server's scenarios.
#include "recorder/forms/MainForm.h"
#include "recorder/tests/EngineTesting.h"

#include "rtl/DateTime.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "testing/update/UpdateServer.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

using namespace std::chrono_literals;
using testing_support::UpdateServerUrl;

using testing_support::UpdateRequestsFor;

// An engine whose update address plays `scenario`; each test defines its scenarios under its own names.
struct TUpdateFixture {
    explicit TUpdateFixture(const String& scenario, std::map<String, String> constants = {})
    {
        constants[L"URL.update"] = UpdateServerUrl(L"/update/" + scenario + L"/");
        constants.try_emplace(L"Update.Enable", L"1");
        installation.WriteConstants(constants);
        engine = std::make_unique<TEngineFixture>(installation);
    }
    TSettings& Settings() { return *engine->settings; }
    TDialogsDouble& Dialogs() { return engine->dialogs; }
    TfrmEngineWnd& Engine() { return *engine->engine; }

    TTestInstallation installation;
    std::unique_ptr<TEngineFixture> engine;
};

void Define(const String& name, const String& fields)
{
    testing_support::DefineUpdateScenario(name, fields);
}

// Pumps until every message posted to this thread before now has been handled: a marker posted now comes
// out of the queue behind them.
bool HandledWhatWasPosted()
{
    const auto marker = std::make_unique<testing_support::TTestWindow>();
    ::PostMessageW(marker->Handle(), WM_APP, 0, 0);
    return testing_support::PumpUntil([&] { return marker->Received(WM_APP) > 0; });
}

bool g_ticked = false;

void CALLBACK NoteTick(HWND, UINT, UINT_PTR, DWORD)
{
    g_ticked = true;
}

// Pumps until a tick of the shortest timer, asked for now, has come: the ticks of timers asked for
// before come first.
bool TickCame()
{
    g_ticked = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &NoteTick);
    const bool came = testing_support::PumpUntil([] { return g_ticked; });
    ::KillTimer(nullptr, timer);
    return came;
}

// A check runs on a worker and ends from the message loop: these wait for its end.
void WaitForTheEnd(TUpdateFixture& f)
{
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !f.Engine().UpdateBusy(); }, 40s)) << "the check ends";
}
void Check(TUpdateFixture& f, bool manual)
{
    f.Engine().CheckForUpdate(manual);
    WaitForTheEnd(f);
}
void AutoCheck(TUpdateFixture& f)
{
    f.Engine().AutoCheckForUpdate();
    WaitForTheEnd(f);
}

const int kToday = static_cast<int>(std::floor(Now()));

TEST(UpdateCheck, ServerIsThere)
{
    ASSERT_NE(0, testing_support::UpdateServerPort());
}

TEST(UpdateCheck, ResultZeroManualSaysLatestAutomaticSaysNothing)
{
    TUpdateFixture f(L"current");
    AutoCheck(f);
    EXPECT_TRUE(f.Dialogs().Shown.empty());
    EXPECT_EQ(kToday, f.Settings().ReadInteger(L"LastUpdateDate", 0));
    Check(f, true);
    ASSERT_EQ(1u, f.Dialogs().Shown.size());
    EXPECT_EQ(L"You have the latest version of Chatvault.", f.Dialogs().Shown[0].Text);
    EXPECT_EQ(skmtInformation, f.Dialogs().Shown[0].Type);
    EXPECT_FALSE(f.Engine().UpdateBusy());
}

TEST(UpdateCheck, ResultOneOkOpensThePageInTheBrowser)
{
    Define(L"t-newer", L"Result=1&info=MSGBOX_QuitApp&page=http%3A%2F%2Fwww.example.com%2Fget%3Fv%3D2");
    TUpdateFixture f(L"t-newer");
    ClearStubBrowserLog();
    Check(f, true);
    ASSERT_EQ(1u, f.Dialogs().Shown.size());
    EXPECT_EQ(L"Do you want to quit Chatvault?", f.Dialogs().Shown[0].Text) << "the info text is looked up first";
    EXPECT_EQ(skmtConfirmation, f.Dialogs().Shown[0].Type);
    ASSERT_TRUE(testing_support::PumpUntil([] { return !StubBrowserLines().empty(); }));
    EXPECT_NE(String::npos, StubBrowserLines()[0].find(L"\"http://www.example.com/get?v=2\""))
        << StubBrowserLines()[0];
}

TEST(UpdateCheck, UnsafePageIsNeverOpened)
{
    Define(L"t-unsafe", L"Result=1&info=x&page=file%3A%2F%2F%2FC%3A%2Fwindows%2Fnotepad.exe");
    TUpdateFixture f(L"t-unsafe");
    ClearStubBrowserLog();
    Check(f, true);
    ASSERT_EQ(1u, f.Dialogs().Shown.size());
    // The page opens, if at all, before the answered question's handler returns: the check has ended.
    EXPECT_FALSE(ProcessRuns(L"stub_browser.exe"));
    EXPECT_TRUE(StubBrowserLines().empty());
}

TEST(UpdateCheck, CancelOfTheAutomaticCheckAsksAndNoTurnsItOff)
{
    TUpdateFixture f(L"newer");
    f.Dialogs().Answers = {{mrCancel, false}, {mrNo, false}};
    AutoCheck(f);
    ASSERT_EQ(2u, f.Dialogs().Shown.size());
    EXPECT_EQ(L"Do you want Chatvault to keep telling you about new versions when it starts?",
              f.Dialogs().Shown[1].Text);
    EXPECT_FALSE(f.Settings().ReadBool(L"AutoCheckUpdate", true));

    // Off: no request goes out, nothing is written, nothing shows.
    f.Settings().WriteInteger(L"LastUpdateDate", 0);
    const int before = UpdateRequestsFor(L"newer");
    AutoCheck(f);
    EXPECT_EQ(2u, f.Dialogs().Shown.size());
    EXPECT_EQ(before, UpdateRequestsFor(L"newer"));
    EXPECT_EQ(0, f.Settings().ReadInteger(L"LastUpdateDate", 0));
}

// The installation's switches turn the automatic request off as the user's setting does; a manual
// check still asks.
TEST(UpdateCheck, AutomaticCheckSendsNothingWhenTheInstallationTurnsItOff)
{
    Define(L"t-auto-off", L"Result=0");
    const std::map<String, String> cases[] = {{{L"Update.Enable", L"0"}}, {{L"Update.NoAutoCheck", L"1"}}};
    for (const auto& constants : cases) {
        SCOPED_TRACE(StringToUtf8(constants.begin()->first));
        TUpdateFixture f(L"t-auto-off", constants);
        const int before = UpdateRequestsFor(L"t-auto-off");
        AutoCheck(f);
        EXPECT_EQ(before, UpdateRequestsFor(L"t-auto-off"));
        EXPECT_EQ(0, f.Settings().ReadInteger(L"LastUpdateDate", 0));
        Check(f, true);
        EXPECT_EQ(before + 1, UpdateRequestsFor(L"t-auto-off"));
        EXPECT_TRUE(f.Dialogs().Shown.size() == 1);
    }
}

TEST(UpdateCheck, CancelOfAManualCheckAsksNothingMore)
{
    TUpdateFixture f(L"newer");
    f.Dialogs().Answers = {{mrCancel, false}};
    Check(f, true);
    EXPECT_EQ(1u, f.Dialogs().Shown.size());
    EXPECT_TRUE(f.Settings().ReadBool(L"AutoCheckUpdate", true));
}

TEST(UpdateCheck, MagicWordInOtherCaseIsAcceptedWrongOneFails)
{
    {
        TUpdateFixture f(L"newer-case");
        f.Dialogs().Answers = {{mrCancel, false}};
        Check(f, true);
        ASSERT_EQ(1u, f.Dialogs().Shown.size());
        EXPECT_EQ(skmtConfirmation, f.Dialogs().Shown[0].Type);
    }
    for (const wchar_t* scenario : {L"wrong-word", L"no-word", L"empty"}) {
        TUpdateFixture f(scenario);
        AutoCheck(f);
        EXPECT_TRUE(f.Dialogs().Shown.empty()) << scenario;
        f.Settings().WriteInteger(L"LastUpdateDate", 0);
        Check(f, true);
        ASSERT_EQ(1u, f.Dialogs().Shown.size()) << scenario;
        EXPECT_EQ(skmtError, f.Dialogs().Shown[0].Type);
        EXPECT_NE(String::npos, f.Dialogs().Shown[0].Text.find(L"update server could not be reached")) << scenario;
        EXPECT_EQ(kToday, f.Settings().ReadInteger(L"LastUpdateDate", 0)) << scenario;
        EXPECT_FALSE(f.Engine().UpdateBusy());
    }
}

TEST(UpdateCheck, ReplyLinesEndingInLfOrCrAreRead)
{
    for (const wchar_t* scenario : {L"lf", L"cr"}) {
        TUpdateFixture f(scenario);
        f.Dialogs().Answers = {{mrCancel, false}};
        Check(f, true);
        ASSERT_EQ(1u, f.Dialogs().Shown.size()) << scenario;
        EXPECT_EQ(skmtConfirmation, f.Dialogs().Shown[0].Type) << scenario;
    }
}

// The check never holds the GUI thread: the call returns at once, a second Update meanwhile is refused,
// and the end comes from the message loop once the server has been silent for the time limit.
TEST(UpdateCheck, ServerThatNeverAnswersKeepsTheGuiLiveAndTimesOut)
{
    TUpdateFixture f(L"silent");
    const int before = UpdateRequestsFor(L"silent");
    const auto start = std::chrono::steady_clock::now();
    f.Engine().CheckForUpdate(false);
    // The call came back with the request still out: it runs on a worker. A request on the caller would
    // have held it for the silence's limit (5 s) and ended with it; the time between is a busy machine's.
    ASSERT_TRUE(f.Engine().UpdateBusy()) << "the request runs on a worker";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the request runs on a worker";
    ASSERT_TRUE(testing_support::PumpUntil([&] { return UpdateRequestsFor(L"silent") == before + 1; }, 20s));
    f.Engine().CheckForUpdate(true);  // a second Update while busy
    EXPECT_TRUE(f.Engine().UpdateBusy());
    WaitForTheEnd(f);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(before + 1, UpdateRequestsFor(L"silent")) << "the second Update sent nothing";
    EXPECT_GE(elapsed, 4s);
    EXPECT_LT(elapsed, 25s);
    EXPECT_EQ(kToday, f.Settings().ReadInteger(L"LastUpdateDate", 0));
    // The second call was manual, so the ended check reports its failure.
    ASSERT_EQ(1u, f.Dialogs().Shown.size());
    EXPECT_EQ(skmtError, f.Dialogs().Shown[0].Type);
}

// The program closing during a check (its close cancels the check first) ends the request at once,
// and the cancelled check shows nothing, then or later.
TEST(UpdateCheck, CloseDuringACheckCancelsItAndShowsNothing)
{
    TUpdateFixture f(L"silent");
    const int before = UpdateRequestsFor(L"silent");
    f.Engine().CheckForUpdate(true);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return UpdateRequestsFor(L"silent") == before + 1; }, 20s))
        << "the request is out";
    const auto cancelled = std::chrono::steady_clock::now();
    f.Engine().CancelUpdateCheck();
    const auto elapsed = std::chrono::steady_clock::now() - cancelled;
    // The cancel waits for the worker up to its own limit and lets it go after that: back within the
    // limit, the worker ended on the cancel; back at the limit, the cancel had to give up on it.
    EXPECT_LT(elapsed, std::chrono::milliseconds(TfrmEngineWnd::kUpdateCancelLimit)) << "not held until the time-out";
    EXPECT_FALSE(f.Engine().UpdateBusy());
    // The cancel waited for the worker, so what it posted at its end is queued already.
    ASSERT_TRUE(HandledWhatWasPosted());
    EXPECT_TRUE(f.Dialogs().Shown.empty()) << "a manual check's failure is not reported once cancelled";
    EXPECT_EQ(kToday, f.Settings().ReadInteger(L"LastUpdateDate", 0)) << "the ended check is still dated";
}

TEST(UpdateCheck, QueryStringFieldByField)
{
    const String regPath = L"ChatvaultQueryTest";
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, (L"Software\\" + regPath).c_str(), 0, nullptr, 0,
                                               KEY_WRITE, nullptr, &key, nullptr));
    const wchar_t channel[] = L"\"C:\\Downloads\\partner.exe\"";
    ::RegSetValueExW(key, L"CHL", 0, REG_SZ, reinterpret_cast<const BYTE*>(channel), sizeof(channel));
    ::RegCloseKey(key);

    TUpdateFixture f(L"current", {{L"App.RegPath", regPath}, {L"App.MagicWord", L"Chat Vault&1"}});
    f.Settings().WriteString(L"Language", L"Deutsch");
    Check(f, false);
    const std::string query = testing_support::UpdateServerGet(L"/_query/current");
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, (L"Software\\" + regPath).c_str());

    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t end = query.find('&', start);
        fields.push_back(query.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(11u, fields.size()) << query;
    EXPECT_EQ("", fields[0]) << "the address had no \"?\": the query follows it beginning with \"&\"";
    EXPECT_EQ("ACTION=update", fields[1]);
    EXPECT_EQ(5u, fields[2].size());
    EXPECT_EQ(std::string::npos, fields[2].find_first_not_of("0123456789"));
    EXPECT_EQ("PRODUCT=Chat+Vault%261", fields[3]);
    EXPECT_EQ("PID=Chat+Vault%261", fields[4]);
    EXPECT_EQ("LANG=Deutsch", fields[5]);
    EXPECT_EQ("VER=1047", fields[6]);
    EXPECT_EQ("SVER=3", fields[7]);
    EXPECT_EQ(0u, fields[8].find("WVER=")) << fields[8];
    EXPECT_EQ("WLANG=" + std::to_string(::GetSystemDefaultLangID()), fields[9]);
    EXPECT_EQ("CHL=706172746E65722E657865", fields[10]) << "partner.exe";
}

// Whether the update check was under way when the main window's first paint was taken from the queue.
HWND g_paintedWindow = nullptr;
TfrmEngineWnd* g_checkingEngine = nullptr;
int g_paintsSeen = 0;
bool g_busyAtFirstPaint = false;

LRESULT CALLBACK NoteFirstPaint(int code, WPARAM wparam, LPARAM lparam)
{
    const auto* message = reinterpret_cast<const MSG*>(lparam);
    if (code == HC_ACTION && message->message == WM_PAINT && message->hwnd == g_paintedWindow && g_paintsSeen++ == 0)
        g_busyAtFirstPaint = g_checkingEngine->UpdateBusy();
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(UpdateCheck, MainWindowChecksOnceAfterItsFirstPaint)
{
    // The check waits for the server while pumping messages: begun before the first paint, it kept
    // the window unpainted for its first round trip.
    Define(L"t-first-show", L"Result=0");
    TUpdateFixture f(L"t-first-show");
    const int before = UpdateRequestsFor(L"t-first-show");
    TfrmMainForm form(nullptr);
    g_paintedWindow = form.Handle();
    g_checkingEngine = &f.Engine();
    g_paintsSeen = 0;
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, &NoteFirstPaint, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    form.Show();
    EXPECT_TRUE(testing_support::PumpUntil([&] { return UpdateRequestsFor(L"t-first-show") == before + 1 && !f.Engine().UpdateBusy(); }));
    ::UnhookWindowsHookEx(hook);
    EXPECT_GT(g_paintsSeen, 0);
    EXPECT_FALSE(g_busyAtFirstPaint) << "the check ran before the window's first paint";
    form.Hide();
    form.Show();
    // A start's check begins at a tick asked for once the show's posted work is handled: a tick asked for
    // after that comes later, and a check begun would be running by then.
    ASSERT_TRUE(HandledWhatWasPosted());
    ASSERT_TRUE(TickCame());
    EXPECT_FALSE(f.Engine().UpdateBusy()) << "one automatic check per start";
    EXPECT_EQ(before + 1, UpdateRequestsFor(L"t-first-show")) << "one automatic check per start";
    EXPECT_TRUE(f.Dialogs().Shown.empty());
    EXPECT_EQ(kToday, f.Settings().ReadInteger(L"LastUpdateDate", 0));
}

}  // namespace
