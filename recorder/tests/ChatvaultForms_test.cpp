// Chatvault's main window and record-setup dialog driven as a user drives them: the real program in a
// test installation, mouse clicks and keys at the places of its skinned controls, and the results read
// from what the user gets (the file, the preview on the screen, the uploader started or not).
#include "apptools/SPTools.h"
#include "pipeline/capture/tests/CpuLoad.h"
#include "pipeline/capture/tests/RecorderRoad.h"
#include "pipeline/encoder/tests/TestMedia.h"
#include "recorder/forms/FormLayout.h"
#include "recorder/tests/ChatvaultProcess.h"
#include "recorder/tests/EngineTesting.h"
#include "recorder/tests/RecordingInstallation.h"
#include "recorder/tests/WindowGolden.h"
#include "recorder/tests/test_codec/TestCodec.h"
#include "skin/edits/SkinListSearch.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"

#include <windows.h>
#include <commctrl.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace chatvault_layout;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::ReadyForTheClick;
using testing_support::TFakeMessenger;
namespace fs = std::filesystem;

// A scene to record, away from where the program's windows show: 320 x 240.
constexpr RECT kScene = {40, 60, 360, 300};
constexpr COLORREF kSceneGreen = RGB(0, 96, 0);
constexpr COLORREF kSceneBlock = RGB(200, 40, 40);
constexpr RECT kSceneBlockRect = {40, 60, 140, 160};

// Whether the main window holds the tips browser yet (Wine's browser control, shown or not: its panel
// shows once the page has come). The window makes it from a timer after its first paint, once no dialog
// or box holds the window disabled.
bool TipsBrowserMade(HWND main)
{
    bool made = false;
    ::EnumChildWindows(
        main,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(child, name, 64);
            *reinterpret_cast<bool*>(found) = std::wstring(name) == L"Shell Embedding";
            return !*reinterpret_cast<bool*>(found);
        },
        reinterpret_cast<LPARAM>(&made));
    return made;
}

// The user at the program: where its controls are and what pressing them does.
class TUser {
public:
    explicit TUser(TChatvaultProcess& program) : m_program(program) {}

    // The main window, shown and taking input.
    HWND Main()
    {
        if (!m_main && (m_main = m_program.MainWindow(true)) != nullptr)
            EXPECT_TRUE(user_input::WaitUntilAnswering(m_main)) << "the main window takes input";
        return m_main;
    }
    // A click on a button of the main window's tool bar, once it would be taken: the window takes input
    // (not disabled under a dialog or box still closing) and nothing covers the button.
    void PressToolButton(TToolButton button)
    {
        POINT screen{};
        ASSERT_NO_FATAL_FAILURE(ToolButtonReady(button, screen));
        // Taken: what the click does on the window's thread (and what it posted) has been done, or it
        // runs a loop of its own (a box, a dialog), shown by then.
        EXPECT_TRUE(user_input::Click(screen)) << "the tool bar's button " << button << ": the click was never taken";
    }
    // Waits until a click on the tool bar's button would be taken (see PressToolButton); `screen` is
    // where to click.
    void ToolButtonReady(TToolButton button, POINT& screen)
    {
        const std::vector<HWND> bars = user_input::Children(Main(), L"TskSkinToolBar");
        ASSERT_EQ(1u, bars.size());
        const POINT middle{kToolButtonLeft + button * kToolButtonWidth + kToolButtonWidth / 2,
                           kToolButtonTop + kToolButtonHeight / 2};
        ASSERT_TRUE(ReadyForTheClick(Main(), bars[0], middle))
            << "the tool bar's button " << button << " never took input: "
            << testing_support::WhatMeetsTheClick(Main(), bars[0], middle) << m_program.ShownBoxes();
        screen = user_input::ScreenPoint(bars[0], middle.x, middle.y);
    }
    // A dialog the tool bar opens, shown and taking input.
    HWND OpenDialog(TToolButton button, const std::wstring& className)
    {
        PressToolButton(button);
        return TakingInput(m_program.WaitForWindow(className));
    }
    HWND OpenRecordSetup()
    {
        PressToolButton(tbRecord);
        return TakingInput(m_program.WaitForWindow(L"TfrmRecordApplyForm"));
    }
    // `window` once it takes input; null stays null.
    static HWND TakingInput(HWND window)
    {
        if (window)
            EXPECT_TRUE(user_input::WaitUntilAnswering(window)) << "the window takes input";
        return window;
    }
    // Chooses "Selected Region" (so named in the language) and types the region into its four edits.
    void TypeRegion(HWND dialog, const RECT& region, const std::wstring& choice = L"Selected Region")
    {
        Choose(dialog, choice);
        std::vector<HWND> edits;
        PumpUntil([&] { return (edits = user_input::Children(dialog, L"TskSkinNumericEdit")).size() == 4; });
        ASSERT_EQ(4u, edits.size()) << "x, y, width and height; the dialog shows:" << ShownTexts(dialog);
        std::sort(edits.begin(), edits.end(), [](HWND a, HWND b) {
            return user_input::Centre(a).x < user_input::Centre(b).x;
        });
        const long values[] = {region.left, region.top, region.right - region.left, region.bottom - region.top};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(user_input::TypeInto(edits[i], std::to_wstring(values[i])))
                << "typed " << values[i] << " into the region's field " << i << ", which shows \""
                << StringToUtf8(user_input::TextOf(edits[i])) << "\"";
    }
    // A click on Record. (The glow shown when the mouse comes onto the button lies over it: it must
    // let the click through.)
    void StartRecording(HWND dialog, const std::wstring& record = L"Record")
    {
        RecordPressed = std::chrono::steady_clock::now();
        Press(dialog, record);
    }
    // When Record was last pressed: a recording starts no earlier.
    std::chrono::steady_clock::time_point RecordPressed;
    // A click on a button of a dialog or message box, once it would be taken (see ReadyForTheClick).
    void Press(HWND window, const std::wstring& caption)
    {
        HWND button = user_input::WaitForChildWithText(window, caption);
        ASSERT_NE(nullptr, button) << "no \"" << StringToUtf8(caption) << "\" in \""
                                   << StringToUtf8(WindowText(window)) << "\", which shows:" << ShownTexts(window);
        ASSERT_TRUE(ReadyForTheClick(window, button))
            << "\"" << StringToUtf8(caption) << "\" in \"" << StringToUtf8(WindowText(window))
            << "\" never took input: " << testing_support::WhatMeetsTheClick(window, button);
        EXPECT_TRUE(user_input::Click(button))
            << "\"" << StringToUtf8(caption) << "\" in \"" << StringToUtf8(WindowText(window))
            << "\": the click was never taken";
    }
    // The preview panel, once the recording that starts shows it (after the dialog has gone; building
    // the capture takes long on a busy machine). None when the program shows a message box instead
    // (its texts then in `instead`) or when it is stuck.
    std::vector<HWND> Previews(std::string* instead = nullptr)
    {
        std::vector<HWND> previews;
        HWND box = nullptr;
        const auto asked = std::chrono::steady_clock::now();
        PumpUntil([&] {
            previews = user_input::Children(Main(), L"TCustomControl");
            box = previews.empty() ? m_program.WaitForWindow(L"TskMessageForm", nullptr, 0ms) : nullptr;
            return !previews.empty() || box;
        });
        LastPreviewWait = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        if (instead)
            *instead = box ? m_program.ShownBoxes() : "";
        return previews;
    }
    std::chrono::milliseconds LastPreviewWait{0};
    // The message box the program shows now.
    HWND MessageBox(std::chrono::milliseconds timeout = testing_support::kStuckLimit)
    {
        return m_program.WaitForWindow(L"TskMessageForm", nullptr, timeout);
    }
    // Chooses the record object by its caption and waits until the dialog shows the choice's panel in
    // place of the one before. The click waits until it would be taken, as Press does. Nor does
    // a panel that shows already say anything: the program takes the click in its own time (late on a
    // busy machine), and what the test does next (a drag from the panel, a region typed into it) would
    // meet the panel of before.
    void Choose(HWND dialog, const std::wstring& choice)
    {
        HWND button = user_input::WaitForChildWithText(dialog, choice);
        ASSERT_NE(nullptr, button) << "no choice \"" << StringToUtf8(choice)
                                   << "\"; the dialog shows:" << ShownTexts(dialog);
        ASSERT_TRUE(ReadyForTheClick(dialog, button))
            << "the choice \"" << StringToUtf8(choice) << "\" never took input";
        const std::vector<HWND> before = user_input::Children(dialog, L"TskSkinPanel");
        user_input::Click(button);
        // The dialog opens on its first choice (the conversations), which the tests never choose again.
        std::wstring& chosen = m_choices[dialog];
        if (chosen == choice)
            return;
        std::vector<HWND> panels;
        ASSERT_TRUE(PumpUntil([&] {
            panels = user_input::Children(dialog, L"TskSkinPanel");
            return panels.size() == 1 && panels != before;
        })) << "the click on \"" << StringToUtf8(choice) << "\" never showed its panel (" << panels.size()
            << " panels show)";
        chosen = choice;
    }
    // The dialog's two file fields, the folder above the name.
    std::vector<HWND> FileFields(HWND dialog)
    {
        std::vector<HWND> fields = user_input::Children(dialog, L"TskSkinEdit");
        std::sort(fields.begin(), fields.end(), [](HWND a, HWND b) {
            return user_input::Centre(a).y < user_input::Centre(b).y;
        });
        return fields;
    }

    // The dialog's Browse buttons, the folder's above the file's.
    std::vector<HWND> BrowseButtons(HWND dialog)
    {
        std::vector<HWND> buttons;
        for (HWND button : user_input::Children(dialog, L"TskSkinButton"))
            if (WindowText(button) == L"Browse...")
                buttons.push_back(button);
        std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
            return user_input::Centre(a).y < user_input::Centre(b).y;
        });
        return buttons;
    }
    // Presses a button of a dialog and waits for the dialog to close.
    bool Close(HWND dialog, const std::wstring& button)
    {
        Press(dialog, button);
        return PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); });
    }
    static std::string ShownTexts(HWND window) { return user_input::ShownTexts(window); }
    static std::wstring WindowText(HWND window) { return user_input::TextOf(window); }

private:
    TChatvaultProcess& m_program;
    HWND m_main = nullptr;
    std::map<HWND, std::wstring> m_choices;  // each dialog's record object, as chosen here
};

// The share of sampled screen pixels of `window` that are not black: the preview paints what it records.
// With `strongColours` only pixels in a strong colour count, as the test scenes and video windows are:
// not the greys and whites of the program's surfaces, which the dialog just closed over the preview
// leaves on the screen until the window under it repaints (late on a busy machine).
double PaintedShare(HWND window, bool strongColours)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    HDC screen = ::GetDC(nullptr);
    int painted = 0, samples = 0;
    for (int y = r.top + 4; y < r.bottom - 4; y += 8) {
        for (int x = r.left + 4; x < r.right - 4; x += 8) {
            const COLORREF c = ::GetPixel(screen, x, y);
            ++samples;
            const int strongest = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
            const int weakest = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
            if (strongColours ? strongest - weakest > 60 : GetRValue(c) + GetGValue(c) + GetBValue(c) > 60)
                ++painted;
        }
    }
    ::ReleaseDC(nullptr, screen);
    return samples ? double(painted) / samples : 0;
}

// Returns once the running time beside the preview has ticked on the screen. The time is a line of the
// status text, a label without a window of its own, so its tick is seen as the status area's pixels
// changing (the time shows tenths of a second, and nothing else there moves while a recording runs).
// Two changes: the first may still be the status text's first paint. False when it stands still.
bool RunningTimeTicks(HWND main)
{
    const std::vector<HWND> previews = user_input::Children(main, L"TCustomControl");
    if (previews.size() != 1)
        return false;
    RECT preview{}, window{};
    ::GetWindowRect(previews[0], &preview);
    ::GetWindowRect(main, &window);
    const RECT status{preview.right, preview.top, window.right, preview.bottom};
    TBitmap picture;
    std::string before;
    int changes = -1;  // the first look changes nothing
    return PumpUntil([&] {
        testing_support::ShowPaintedOnDisplay();
        std::string now = ScreenBytes(status, picture);
        if (now != before)
            ++changes;
        before = std::move(now);
        return changes >= 2;
    });
}

// A child window of a messenger's class filled with one colour.
HWND MakeChild(const wchar_t* className, HWND parent, const RECT& r, COLORREF colour)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = ::CreateSolidBrush(colour);
    windowClass.lpszClassName = className;
    ::RegisterClassW(&windowClass);  // once a class; later tries fail harmlessly
    return ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// The picture size an MPEG-1 file's sequence header gives; {0, 0} without one.
SIZE MpegPictureSize(const fs::path& file)
{
    const std::string bytes = ReadWholeFile(file.wstring());
    const size_t at = bytes.find(std::string("\x00\x00\x01\xB3", 4));
    if (at == std::string::npos || at + 7 > bytes.size())
        return {0, 0};
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[at + 4 + i]); };
    return {LONG(b(0) << 4 | b(1) >> 4), LONG((b(1) & 15) << 8 | b(2))};
}

// The place of a conversation window in the dialog's list: the messenger's windows in the system's order.
int ConversationIndex(HWND conversation)
{
    struct TSearch {
        HWND wanted;
        int count;
        int index;
    } search{conversation, 0, -1};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(data);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (std::wstring(name) == L"IMWindowClass" || std::wstring(name) == L"TabbedHostWndClass") {
                if (window == s->wanted)
                    s->index = s->count;
                ++s->count;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.index;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The captions a user looks for, in the program's language.
struct TCaptions {
    const wchar_t* Region = L"Selected Region";
    const wchar_t* Record = L"Record";
    const wchar_t* No = L"No";
};

// Record, the scene's region typed in, (`beforeRecord`,) Record; returns when the preview shows the
// recorded scene.
// `recordClicked`, when given, receives the moment just before the Record click.
void RecordTheScene(TUser& user, const TCaptions& captions = {}, const std::function<void(HWND)>& beforeRecord = {},
                    std::chrono::steady_clock::time_point* recordClicked = nullptr)
{
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.TypeRegion(dialog, kScene, captions.Region);
    if (beforeRecord)
        ASSERT_NO_FATAL_FAILURE(beforeRecord(dialog));
    if (recordClicked)
        *recordClicked = std::chrono::steady_clock::now();
    user.StartRecording(dialog, captions.Record);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }))
        << "the dialog closes on Record";
    std::string instead;
    const std::vector<HWND> previews = user.Previews(&instead);
    ASSERT_EQ(1u, previews.size()) << "the preview panel shows" << instead;
    // The recording runs from its first picture, which the preview shows.
    EXPECT_TRUE(PumpUntil(
        [&] {
            testing_support::ShowPaintedOnDisplay();
            return PaintedShare(previews[0], true) > 0.5;
        },
        20s))  // a busy machine takes a while to build the graph and grab the first picture
        << "the preview paints the recorded scene";
}

// The recordings read back by the probe are MPEG-4 at 10 pictures a second (format 3, rate index 2): a
// busy machine keeps up with them.
constexpr int kProbedFormat = 3;
constexpr int kProbedRate = 2;
const char* const kMov = "mov,mp4,m4a,3gp,3g2,mj2";

// What the probe checks of a recording of the scene: its size and rate, its length within the
// tolerance, and the colour block in its middle picture.
TExpectedRecording SceneRecording(double seconds, double secondsTolerance)
{
    TExpectedRecording expected = {kMov, "mpeg4", "aac", 320, 240, 0, seconds, TestSourceToneHz()};
    expected.SecondsTolerance = secondsTolerance;
    expected.FramesPerSecond = 10;
    expected.MiddlePicture = {{"colour block", kSceneBlockRect.left + 40, kSceneBlockRect.top + 40, 20, 20,
                               {GetRValue(kSceneBlock), GetGValue(kSceneBlock), GetBValue(kSceneBlock)}, true}};
    return expected;
}

// The scene on the screen and the program, started, recording it.
struct TSceneRecording {
    explicit TSceneRecording(const TTestInstallation& installation) : program(installation, L""), user(program) {}
    // Returns once the preview shows the scene; `started` is then.
    void Start()
    {
        ASSERT_NE(nullptr, user.Main());
        ASSERT_NO_FATAL_FAILURE(RecordTheScene(user, {}, {}, &clicked));
        started = std::chrono::steady_clock::now();
    }
    double SecondsSinceStart() const { return Seconds(std::chrono::steady_clock::now() - started); }
    // The recording began somewhere between the Record click and the preview's first whole paint, which
    // a busy machine can hold back by a second or more: its length now is this many seconds, give or
    // take StartSpan() / 2.
    double MidSecondsSinceStart() const { return SecondsSinceStart() + StartSpan() / 2; }
    double StartSpan() const { return Seconds(started - clicked); }

    TFakeMessenger scene{L"CvTestScene", kScene, kSceneGreen, kSceneBlock, kSceneBlockRect};
    TChatvaultProcess program;
    TUser user;
    std::chrono::steady_clock::time_point clicked;
    std::chrono::steady_clock::time_point started;
};

TEST(ChatvaultForms, SelectedRegionIsRecordedAndHandedToTheUploaderOnYesOnly)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    TSceneRecording recording(installation);
    TChatvaultProcess& program = recording.program;
    TUser& user = recording.user;

    // Record, the region typed in, Record: about five seconds, then Stop and No.
    ASSERT_NO_FATAL_FAILURE(recording.Start());
    PumpFor(5s);  // recorded for that long (a length, not a wait: the probe judges it)
    // The preview shows the scene beside the status text (the running time and the file name).
    ExpectWindowLooksAsItsGolden(user.Main(), L"Default_main_recording");
    user.PressToolButton(tbStop);
    const double seconds = recording.MidSecondsSinceStart();
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question) << "the upload question";
    ASSERT_TRUE(user.Close(question, L"No"));
    // Yes starts the uploader before the answered box's handler returns: once the main window answers
    // again, one started would be running or would have written its line.
    ASSERT_TRUE(user_input::WaitUntilAnswering(user.Main()));
    EXPECT_FALSE(ProcessRuns(L"Clipferry.exe")) << "No starts nothing";
    EXPECT_TRUE(StubBrowserLines().empty()) << "No starts nothing";

    const std::vector<fs::path> files = installation.Recordings();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(L".mp4", files[0].extension().wstring());
    const fs::path kept = RecordingsFolder() / "forms-selected-region.mp4";
    fs::copy_file(files[0], kept, fs::copy_options::overwrite_existing);
    TExpectedRecording expected = SceneRecording(seconds, 1.0 + recording.StartSpan() / 2);
    expected.SoundToTheEnd = TestSourceToneHz() != 0;
    WriteExpectationNote(kept, expected);

    // A second, short recording: Yes starts the uploader with the file.
    ASSERT_NO_FATAL_FAILURE(RecordTheScene(user));
    PumpFor(1500ms);  // recorded for that long
    user.PressToolButton(tbStop);
    question = user.MessageBox();
    ASSERT_NE(nullptr, question);
    user.Press(question, L"Yes");
    ASSERT_TRUE(PumpUntil([] { return !StubBrowserLines().empty(); })) << "Yes starts the uploader";
    std::vector<fs::path> now = installation.Recordings();
    ASSERT_EQ(2u, now.size());
    const fs::path second = now[0] == files[0] ? now[1] : now[0];
    const String folder = installation.Folder();
    EXPECT_EQ(L"\"" + folder + L"Clipferry.exe\" CF -f \"" + second.wstring() + L"\" -skin \"" + folder +
                  L"skins\\Default.skn\" -lang \"" + folder + L"langs\\English.lan\" -k \"Chatvault\"",
              StubBrowserLines().at(0));
    EXPECT_EQ(1u, StubBrowserLines().size());

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// The recording's state is the engine's, and the window only shows it. Record during a recording asks
// first; No leaves the recording running, Yes ends it as Stop does (the upload question included) before
// the record-setup dialog comes.
TEST(ChatvaultForms, RecordDuringARecordingAsksFirstAndTheEndedOneIsOfferedForUpload)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    TSceneRecording recording(installation);
    TUser& user = recording.user;
    ASSERT_NO_FATAL_FAILURE(recording.Start());
    PumpFor(1500ms);  // recorded for a while before Record is pressed again

    user.PressToolButton(tbRecord);
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question) << "Record during a recording asks first";
    user.Press(question, L"No");
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
    // The box's loop has ended; once the window's thread takes messages again it has either returned
    // from Record or entered the dialog's loop, with the dialog shown.
    ASSERT_TRUE(user_input::WaitUntilAnswering(user.Main()));
    EXPECT_EQ(nullptr, recording.program.WaitForWindow(L"TfrmRecordApplyForm", nullptr, 0ms))
        << "No: no new recording is set up";
    ASSERT_EQ(1u, installation.Recordings().size());
    const fs::path file = installation.Recordings()[0];
    std::error_code error;
    const auto sizeBefore = fs::file_size(file, error);
    EXPECT_TRUE(PumpUntil([&] { return fs::file_size(file, error) > sizeBefore; }, 20s)) << "the recording runs on";

    user.PressToolButton(tbRecord);
    question = user.MessageBox();
    ASSERT_NE(nullptr, question);
    user.Press(question, L"Yes");
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
    HWND upload = user.MessageBox(20s);
    ASSERT_NE(nullptr, upload) << "the ended recording's upload question";
    user.Press(upload, L"No");
    HWND dialog = recording.program.WaitForWindow(L"TfrmRecordApplyForm", nullptr, 20s);
    ASSERT_NE(nullptr, dialog) << "then the new recording is set up";
    ASSERT_TRUE(user.Close(dialog, L"Cancel"));
    EXPECT_EQ(1u, installation.Recordings().size());
    EXPECT_TRUE(StubBrowserLines().empty()) << "No starts no uploader";

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(recording.program.Ended());
}

// Whether `window` lies above `below` on the screen (both top-level), by the system's order read twice
// alike: a walk of the order meets windows as they move.
bool LiesAbove(HWND window, HWND below)
{
    const auto once = [&] {
        for (HWND w = ::GetTopWindow(nullptr); w && w != below; w = ::GetWindow(w, GW_HWNDNEXT))
            if (w == window)
                return true;
        return false;
    };
    return once() && once();
}

// Record clicked right after the start: the record-setup dialog stays above the main window while the
// window's first-show work goes on under it (the tips browser, which lifts the window it lies in, waits
// until the dialog has closed), and the tips browser comes once it has.
TEST(ChatvaultForms, RecordRightAfterTheStartKeepsTheDialogAboveTheMainWindow)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == dialog && !LiesAbove(user.Main(), dialog); }))
        << "the dialog comes to the front";
    // The first-show work goes on for three seconds at most (0.6 to 1.3 s on a loaded machine). It may
    // lift the main window for a moment, which the dialog's loop puts back under it at its next look (four
    // a second); the fault is a main window that stays over the dialog, where nobody could reach it.
    const auto watchEnd = std::chrono::steady_clock::now() + 3s;
    bool cameOver = false;
    bool stayedOver = false;
    while (!stayedOver && std::chrono::steady_clock::now() < watchEnd) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(watchEnd - std::chrono::steady_clock::now());
        if (!PumpUntil([&] { return LiesAbove(user.Main(), dialog); }, left))
            break;
        cameOver = true;
        stayedOver = !PumpUntil([&] { return !LiesAbove(user.Main(), dialog); }, 10s);
    }
    EXPECT_FALSE(stayedOver) << "the main window came over the dialog and stayed";
    if (cameOver)
        std::printf("[ z-order  ] the main window lay over the dialog for a moment\n");
    ASSERT_TRUE(user.Close(dialog, L"Cancel"));
    EXPECT_TRUE(PumpUntil([&] { return TipsBrowserMade(user.Main()); }))
        << "the tips browser comes once the dialog has closed";
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// A start that fails (the format's encoder is missing) says why and leaves the window idle: Record opens
// the record-setup dialog without asking about a running recording, and Stop has nothing to stop.
TEST(ChatvaultForms, AFailedStartLeavesTheWindowIdle)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    for (const auto& entry : fs::directory_iterator(fs::path(installation.Folder())))
        if (_wcsicmp(entry.path().filename().c_str(), L"VevoduZidizo.dll") == 0)
            fs::remove(entry.path());
    TFakeMessenger scene{L"CvTestScene", kScene, kSceneGreen, kSceneBlock, kSceneBlockRect};
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.TypeRegion(dialog, kScene);
    user.StartRecording(dialog);
    HWND error = user.MessageBox(20s);
    ASSERT_NE(nullptr, error) << "the failed start says so";
    user.Press(error, L"OK");
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(error) || !::IsWindowVisible(error); }));

    // The click is taken once its handler has returned: an upload question would show by then.
    user.PressToolButton(tbStop);
    EXPECT_EQ(nullptr, user.MessageBox(0ms)) << "nothing to stop, no upload question";
    dialog = user.OpenRecordSetup();
    EXPECT_NE(nullptr, dialog) << "Record sets up a recording at once: none runs";
    if (dialog)
        EXPECT_TRUE(user.Close(dialog, L"Cancel"));
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// The preview renderers of the program's graphs that are built and not running: a running graph's renderer
// lies in the main window's preview, one built ahead waits hidden on its own, its client the video's size.
std::vector<HWND> WaitingRenderers(DWORD processId)
{
    struct TSearch {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == search.processId && testing_support::WindowText(window) == L"Tamrik Video Renderer")
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The one renderer waiting, once one of `width` x `height` does (any size for 0); null when none comes.
HWND WaitForWaitingRenderer(DWORD processId, int width = 0, int height = 0)
{
    HWND waiting = nullptr;
    PumpUntil(
        [&] {
            const std::vector<HWND> renderers = WaitingRenderers(processId);
            RECT client{};
            waiting = renderers.size() == 1 && ::GetClientRect(renderers[0], &client) &&
                              (width == 0 || (client.right == width && client.bottom == height))
                          ? renderers[0]
                          : nullptr;
            return waiting != nullptr;
        },
        30s);  // a busy machine takes a while to build a graph
    return waiting;
}

// While the record-setup dialog is open, the graph of its choice is built ahead: the full screen's, then,
// for another choice, the region's in its place; Cancel leaves none. Record runs the one built ahead (its
// renderer comes into the main window, no other is built) and the recording keeps step.
TEST(ChatvaultForms, TheChosenGraphIsBuiltWhileTheDialogIsOpenAndRecordRunsIt)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    TSceneRecording recording(installation);
    TUser& user = recording.user;
    const DWORD program = recording.program.Id();
    ASSERT_NE(nullptr, user.Main());
    EXPECT_TRUE(WaitingRenderers(program).empty());

    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.Choose(dialog, L"Full Screen");
    const HWND screen = WaitForWaitingRenderer(program);
    ASSERT_NE(nullptr, screen) << "the full screen's graph is built while the dialog is open";
    user.TypeRegion(dialog, kScene);
    HWND region = WaitForWaitingRenderer(program, 320, 240);
    ASSERT_NE(nullptr, region) << "another choice, its own graph, and only that one";
    EXPECT_FALSE(::IsWindow(screen)) << "the full screen's graph is given up";
    ASSERT_TRUE(user.Close(dialog, L"Cancel"));
    EXPECT_TRUE(PumpUntil([&] { return WaitingRenderers(program).empty(); }, 20s)) << "Cancel leaves no graph";
    EXPECT_TRUE(installation.Recordings().empty());

    dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.TypeRegion(dialog, kScene);
    region = WaitForWaitingRenderer(program, 320, 240);
    ASSERT_NE(nullptr, region);
    user.StartRecording(dialog);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }));
    std::string instead;
    const std::vector<HWND> previews = user.Previews(&instead);
    ASSERT_EQ(1u, previews.size()) << instead;
    EXPECT_TRUE(PumpUntil([&] { return ::IsChild(user.Main(), region) && ::IsWindowVisible(region); }, 20s))
        << "Record runs the graph built ahead";
    EXPECT_TRUE(WaitingRenderers(program).empty()) << "and builds no other";
    EXPECT_TRUE(PumpUntil(
        [&] {
            testing_support::ShowPaintedOnDisplay();
            return PaintedShare(previews[0], true) > 0.5;
        },
        20s));
    recording.clicked = user.RecordPressed;
    recording.started = std::chrono::steady_clock::now();
    PumpFor(5s);  // recorded for that long
    user.PressToolButton(tbStop);
    const double seconds = recording.MidSecondsSinceStart();
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question) << "the upload question";
    ASSERT_TRUE(user.Close(question, L"No"));

    const std::vector<fs::path> files = installation.Recordings();
    ASSERT_EQ(1u, files.size());
    const fs::path kept = RecordingsFolder() / "forms-prepared-region.mp4";
    fs::copy_file(files[0], kept, fs::copy_options::overwrite_existing);
    TExpectedRecording expected = SceneRecording(seconds, 1.0 + recording.StartSpan() / 2);
    expected.SoundToTheEnd = TestSourceToneHz() != 0;
    WriteExpectationNote(kept, expected);

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(recording.program.Ended());
}

// A quiet close ("-s", as an uninstaller sends it) that comes while the user has a dialog open ends the
// dialog's loop with the program, and one that comes during a recording stops it properly: the file is
// whole, and nothing is asked (no quit question, no upload question).
TEST(ChatvaultForms, QuietCloseEndsAnOpenDialogAndKeepsARunningRecordingWhole)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    {
        TChatvaultProcess program(installation, L"");
        TUser user(program);
        ASSERT_NE(nullptr, user.Main());
        ASSERT_NE(nullptr, user.OpenDialog(tbOptions, L"TfrmOptionForm"));
        TChatvaultProcess closer(installation, L"-s");
        EXPECT_TRUE(closer.Ended());
        EXPECT_TRUE(program.Ended()) << "the options dialog's loop ends with the program";
        EXPECT_EQ(0u, program.ExitCode());
    }

    TSceneRecording recording(installation);
    ASSERT_NO_FATAL_FAILURE(recording.Start());
    PumpFor(3s);  // recorded for that long
    // The recording stops when the program takes the close: after the closer's start, before its window
    // goes (the file is finished first). The closer's own start takes the most of that on a busy machine
    // (a new process), so the window's going is the nearer end, and the length is judged from there.
    const double earliest = recording.SecondsSinceStart();
    const HWND main = recording.user.Main();
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(main) || !::IsWindowVisible(main); }))
        << "the quiet close closes the window";
    const double latest = recording.SecondsSinceStart();
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(recording.program.Ended(20s)) << "a question would have held it";
    EXPECT_EQ(0u, recording.program.ExitCode());
    EXPECT_TRUE(StubBrowserLines().empty()) << "no uploader after a quiet close";

    const std::vector<fs::path> files = installation.Recordings();
    ASSERT_EQ(1u, files.size());
    const fs::path kept = RecordingsFolder() / "forms-quiet-close.mp4";
    fs::copy_file(files[0], kept, fs::copy_options::overwrite_existing);
    // Its start lies between the Record click and the preview's paint, as in TSceneRecording.
    const double startSpan = recording.StartSpan();
    TExpectedRecording expected = SceneRecording(latest + startSpan / 2, 1.0 + (latest - earliest) + startSpan / 2);
    expected.SoundMayBeMissing = true;
    WriteExpectationNote(kept, expected);
}

// The recording main window in the other two skins, one of them in a translation (the Default skin in
// English is the region test's). The skin and the language are the user's settings at start (the
// program has no command that switches them), so each look costs a program run of a few seconds.
TEST(ChatvaultForms, RecordingMainWindowLooksAsItsGoldensInTheOtherSkinsAndInFrench)
{
    const struct {
        const char* settings;
        const wchar_t* golden;
        TCaptions captions;
    } looks[] = {
        {"Skin=Ember\r\n", L"Ember_main_recording", {}},
        // No such skin file: the built-in skin, Office2007.
        {"Skin=Office2007\r\nLanguage=French\r\n", L"French_main_recording",
         {L"Zone choisie", L"Enregistrer", L"Non"}},
    };
    TFakeMessenger scene(L"CvTestScene", kScene, kSceneGreen, kSceneBlock, kSceneBlockRect);
    for (const auto& look : looks) {
        SCOPED_TRACE(StringToUtf8(look.golden));
        TRecordingInstallation installation(kProbedFormat, kProbedRate, look.settings);
        TChatvaultProcess program(installation, L"");
        TUser user(program);
        ASSERT_NE(nullptr, user.Main());
        ASSERT_NO_FATAL_FAILURE(RecordTheScene(user, look.captions));
        EXPECT_TRUE(RunningTimeTicks(user.Main())) << "the running time ticks";
        ExpectWindowLooksAsItsGolden(user.Main(), look.golden);
        user.PressToolButton(tbStop);
        HWND question = user.MessageBox();
        ASSERT_NE(nullptr, question) << "the upload question";
        EXPECT_TRUE(user.Close(question, look.captions.No));
        EXPECT_EQ(1u, installation.Recordings().size());
        TChatvaultProcess closer(installation, L"-s");
        EXPECT_TRUE(closer.Ended());
        EXPECT_TRUE(program.Ended());
    }
}

// Every refusal keeps the dialog open and records nothing; an existing file is replaced only after Yes,
// and then whole, without a byte of the old one.
TEST(ChatvaultForms, RecordSetupRefusesWhatCannotBeRecorded)
{
    TRecordingInstallation installation;
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);

    const auto expectRefusal = [&](const char* what, const wchar_t* answer) {
        user.StartRecording(dialog);
        HWND box = user.MessageBox();
        ASSERT_NE(nullptr, box) << what;
        user.Press(box, answer);
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); })) << what;
        EXPECT_TRUE(::IsWindowVisible(dialog)) << what << ": the dialog stays open";
        // The box goes before its loop gives the dialog back its input: a click before that is lost.
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(dialog) != FALSE; }))
            << what << ": the dialog takes input again";
    };
    // No conversation window is open, so none is selected.
    expectRefusal("no conversation", L"OK");
    user.Choose(dialog, L"Selected Window");
    expectRefusal("no window picked", L"OK");
    user.TypeRegion(dialog, {10, 10, 10, 60});
    expectRefusal("a region of width 0", L"OK");
    user.TypeRegion(dialog, {10, 10, 170, 130});
    const std::vector<HWND> fields = user.FileFields(dialog);
    ASSERT_EQ(2u, fields.size());
    user_input::TypeInto(fields[1], L"");
    expectRefusal("no file name", L"OK");

    // An existing file: No keeps it; Yes replaces it whole.
    fs::create_directories(fs::path(installation.Videos()));
    const fs::path existing = fs::path(installation.Videos()) / "Existing.mpg";
    std::ofstream(existing, std::ios::binary) << std::string(4 << 20, 'x');
    user_input::TypeInto(fields[1], L"Existing.mpg");
    expectRefusal("an existing file answered No", L"No");
    EXPECT_EQ(4u << 20, fs::file_size(existing));
    EXPECT_TRUE(installation.Recordings().size() == 1) << "nothing recorded";

    // Held open by another program (a player), it cannot be removed: Yes is told so, and nothing is
    // recorded over it (the writer would leave its tail behind a shorter recording).
    {
        const HANDLE player = ::CreateFileW(existing.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, player);
        user.StartRecording(dialog);
        HWND question = user.MessageBox();
        ASSERT_NE(nullptr, question) << "the question whether to replace it";
        user.Press(question, L"Yes");
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
        HWND refusal = user.MessageBox();
        EXPECT_NE(nullptr, refusal) << "the file that cannot be replaced is named";
        if (refusal) {
            user.Press(refusal, L"OK");
            EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(refusal) || !::IsWindowVisible(refusal); }));
        }
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "the dialog stays open";
        ::CloseHandle(player);
        EXPECT_EQ(4u << 20, fs::file_size(existing));
        EXPECT_TRUE(installation.Recordings().size() == 1) << "nothing recorded";
    }

    user.StartRecording(dialog);
    HWND box = user.MessageBox();
    ASSERT_NE(nullptr, box);
    user.Press(box, L"Yes");
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }));
    // The recording runs once the new file has taken the old one's place and grows: a Stop pressed while
    // a busy machine still builds the graph would end it before its first picture.
    ASSERT_TRUE(PumpUntil(
        [&] {
            std::error_code error;
            const auto size = fs::file_size(existing, error);
            return !error && size > 0 && size < (4u << 20);
        },
        20s))
        << "the recording writes its file";
    PumpFor(1500ms);  // recorded for that long
    user.PressToolButton(tbStop);
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question);
    user.Press(question, L"No");
    const std::string bytes = ReadWholeFile(existing.wstring());
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_LT(bytes.size(), 4u << 20);
    EXPECT_EQ(std::string::npos, bytes.find(std::string(64, 'x'))) << "no old bytes behind the recording";

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// The file's Browse opens the save dialog in the fields' folder; the name typed there comes back split
// into the two fields. The folder's Browse opens the folder tree at the field's folder, and the folder
// chosen there (its parent, one key away) comes back without a trailing "\".
TEST(ChatvaultForms, BrowseButtonsPutTheChosenFolderAndNameIntoTheFields)
{
    TRecordingInstallation installation;
    const String picked = installation.Videos() + L"\\picked";
    fs::create_directories(fs::path(picked));
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    // A dialog just shown may show its controls a moment later.
    std::vector<HWND> fields, browse;
    PumpUntil([&] {
        fields = user.FileFields(dialog);
        browse = user.BrowseButtons(dialog);
        return fields.size() == 2 && browse.size() == 2;
    });
    ASSERT_EQ(2u, fields.size());
    ASSERT_EQ(2u, browse.size());
    EXPECT_EQ(installation.Videos(), TUser::WindowText(fields[0]));

    user_input::Click(browse[1]);
    HWND save = program.WaitForWindow(L"TskOpenDlgForm");
    ASSERT_NE(nullptr, save) << "the save dialog opens";
    const std::vector<HWND> nameEdits = user_input::Children(save, L"TskSkinEdit");
    ASSERT_EQ(1u, nameEdits.size());
    EXPECT_NE(std::wstring::npos, TUser::WindowText(nameEdits[0]).find(TUser::WindowText(fields[1])))
        << "it starts with the field's name";
    user_input::TypeInto(nameEdits[0], picked + L"\\Chosen.mpg");
    user_input::Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(save) || !::IsWindowVisible(save); }));
    EXPECT_EQ(picked, TUser::WindowText(fields[0]));
    EXPECT_EQ(L"Chosen.mpg", TUser::WindowText(fields[1]));

    user_input::Click(browse[0]);
    HWND folders = program.WaitForWindow(L"TskSelDirDlgForm");
    ASSERT_NE(nullptr, folders) << "the select-folder dialog opens";
    ASSERT_NE(nullptr, TUser::TakingInput(folders));
    user_input::Key(VK_LEFT);  // from "picked" up to its parent
    ASSERT_NE(nullptr, TUser::TakingInput(folders));
    user_input::Key(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(folders) || !::IsWindowVisible(folders); }));
    EXPECT_EQ(installation.Videos(), TUser::WindowText(fields[0]));
    EXPECT_EQ(L"Chosen.mpg", TUser::WindowText(fields[1]));

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// Both messenger layouts are listed; "Only Capture Video" records the tabbed conversation's video
// window alone, and closing the conversation stops the recording by itself with the file whole.
TEST(ChatvaultForms, ConversationVideoIsRecordedUntilTheConversationCloses)
{
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    TFakeMessenger plain(L"IMWindowClass", {40, 60, 360, 300}, kSceneGreen, kSceneBlock, kSceneBlockRect);
    ::SetWindowTextW(plain.Handle(), L"Anna - Conversation");
    MakeChild(L"DirectUIHWND", plain.Handle(), {0, 0, 320, 240}, RGB(0, 96, 0));
    TFakeMessenger tabbed(L"TabbedHostWndClass", {40, 420, 360, 660}, kSceneGreen, kSceneBlock, kSceneBlockRect);
    ::SetWindowTextW(tabbed.Handle(), L"Ben - Conversation");
    HWND ui = MakeChild(L"WLXDUI", tabbed.Handle(), {0, 0, 320, 240}, RGB(0, 96, 0));
    const COLORREF videoColour = RGB(30, 60, 200);
    MakeChild(L"CtrlNotifySink", ui, {20, 40, 180, 160}, videoColour);
    testing_support::ShowPaintedOnDisplay();

    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    const std::vector<HWND> lists = user_input::Children(dialog, L"TskListBox");
    ASSERT_EQ(1u, lists.size());
    const int index = ConversationIndex(tabbed.Handle());
    ASSERT_GE(index, 0);
    user_input::Click(user_input::ScreenPoint(lists[0], 30, 6));  // the first row
    for (int i = 0; i < index; ++i)
        user_input::Key(VK_DOWN);
    user.Press(dialog, L"Only Capture Video");
    user.StartRecording(dialog);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }));
    std::string instead;
    const std::vector<HWND> previews = user.Previews(&instead);
    ASSERT_EQ(1u, previews.size()) << instead;
    EXPECT_TRUE(PumpUntil(
        [&] {
            testing_support::ShowPaintedOnDisplay();
            return PaintedShare(previews[0], true) > 0.3;
        },
        20s))
        << "the preview paints the video window";
    const auto started = std::chrono::steady_clock::now();
    PumpFor(3s);  // recorded for that long
    // The recording stops when the program sees the conversation gone, in its own time (late on a busy
    // machine), and asks about the upload once the file is finished: the length is judged from the
    // question, with the span since the close in the tolerance.
    tabbed.Close();
    const double closed = Seconds(std::chrono::steady_clock::now() - started);
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question) << "the recording stopped by itself and asks about the upload";
    const double seconds = Seconds(std::chrono::steady_clock::now() - started);
    user.Press(question, L"No");

    const std::vector<fs::path> files = installation.Recordings();
    ASSERT_EQ(1u, files.size());
    const fs::path kept = RecordingsFolder() / "forms-conversation-video.mp4";
    fs::copy_file(files[0], kept, fs::copy_options::overwrite_existing);
    TExpectedRecording expected = {kMov, "mpeg4", "aac", 160, 120, 0, seconds, TestSourceToneHz()};
    expected.SecondsTolerance = 1.0 + (seconds - closed);
    expected.FramesPerSecond = 10;
    expected.SoundMayBeMissing = true;
    expected.MiddlePicture = {{"video window", 70, 50, 20, 20,
                               {GetRValue(videoColour), GetGValue(videoColour), GetBValue(videoColour)}, true}};
    WriteExpectationNote(kept, expected);

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// The drag icon dropped on a window records that window; Full Screen records the whole screen.
TEST(ChatvaultForms, PickedWindowAndFullScreenGiveTheirPictureSizes)
{
    TRecordingInstallation installation;
    TFakeMessenger scene(L"CvTestScene", {40, 60, 304, 260}, kSceneGreen, kSceneBlock, kSceneBlockRect);
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());

    const auto recordBriefly = [&](HWND dialog) {
        user.StartRecording(dialog);
        // Two seconds from the first picture in the preview.
        std::string instead;
        const std::vector<HWND> previews = user.Previews(&instead);
        ASSERT_EQ(1u, previews.size()) << "no preview " << user.LastPreviewWait.count() << " ms after Record; " << instead;
        std::printf("[ preview  ] shown %lld ms after Record\n", static_cast<long long>(user.LastPreviewWait.count()));
        EXPECT_TRUE(PumpUntil(
            [&] {
                testing_support::ShowPaintedOnDisplay();
                return PaintedShare(previews[0], true) > 0.02;  // the scene, small in the whole screen
            },
            20s));
        PumpFor(2s);  // recorded for that long
        user.PressToolButton(tbStop);
        HWND question = user.MessageBox();
        ASSERT_NE(nullptr, question);
        user.Press(question, L"No");
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
    };

    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.Choose(dialog, L"Selected Window");
    const std::vector<HWND> panels = user_input::Children(dialog, L"TskSkinPanel");
    ASSERT_EQ(1u, panels.size()) << "only the chosen panel shows";
    // While the icon is held the program frames the window under the mouse on the screen: once the frame
    // shows on the scene's edge, the program has seen the mouse there and the release picks the scene.
    RECT sceneRect{};
    ::GetWindowRect(scene.Handle(), &sceneRect);
    const POINT onTheFrame{sceneRect.left + 1, (sceneRect.top + sceneRect.bottom) / 2};
    const auto screenPixel = [onTheFrame] {
        HDC screen = ::GetDC(nullptr);
        const COLORREF pixel = ::GetPixel(screen, onTheFrame.x, onTheFrame.y);
        ::ReleaseDC(nullptr, screen);
        return pixel;
    };
    ASSERT_TRUE(PumpUntil([&] { return screenPixel() == kSceneGreen; })) << "the scene shows";
    const std::string dragged = user_input::Drag(
        user_input::ScreenPoint(panels[0], kDragIconLeft + kDragIconSize / 2, kDragIconTop + kDragIconSize / 2),
        {150, 160}, [&] { return screenPixel() != kSceneGreen; });
    ASSERT_EQ("", dragged);
    recordBriefly(dialog);
    std::vector<fs::path> files = installation.Recordings();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(264, MpegPictureSize(files[0]).cx) << "the picked window, 264 x 200";
    EXPECT_EQ(200, MpegPictureSize(files[0]).cy);

    dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.Choose(dialog, L"Full Screen");
    recordBriefly(dialog);
    files = installation.Recordings();
    ASSERT_EQ(2u, files.size());
    const fs::path screen = MpegPictureSize(files[0]).cx == 264 ? files[1] : files[0];
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 8 * 8, MpegPictureSize(screen).cx);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN) / 8 * 8, MpegPictureSize(screen).cy);

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// The settings file of the running program (all users), as text.
std::string StoredSettings(const TTestInstallation& installation)
{
    return ReadWholeFile(installation.ProcessSettingsFolder() + L"Setting.dat");
}

// A stored setting's value; "(none)" when the file has no such line.
std::string StoredSetting(const std::string& settings, const std::string& name)
{
    const std::string key = "\n" + name + "=";
    const size_t at = settings.find(key);
    if (at == std::string::npos)
        return "(none)";
    const size_t start = at + key.size();
    return settings.substr(start, settings.find_first_of("\r\n", start) - start);
}

// The command line a process was started with, read from its process parameters.
std::wstring CommandLineOf(DWORD processId)
{
    using TQueryInformation = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<TQueryInformation>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process || !query)
        return {};
    std::wstring commandLine;
    PROCESS_BASIC_INFORMATION basic{};
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) == 0 &&
        ::ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof(peb), nullptr) &&
        ::ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof(parameters), nullptr)) {
        commandLine.resize(parameters.CommandLine.Length / sizeof(wchar_t));
        if (!::ReadProcessMemory(process, parameters.CommandLine.Buffer, commandLine.data(),
                                 parameters.CommandLine.Length, nullptr))
            commandLine.clear();
    }
    ::CloseHandle(process);
    return commandLine;
}

// The options dialog's page `index`: a click on the first tab, then Right to the wanted one.
void ShowOptionsPage(HWND options, int index)
{
    const std::vector<HWND> pages = user_input::Children(options, L"TskSkinPageControl");
    ASSERT_EQ(1u, pages.size());
    user_input::Click(user_input::ScreenPoint(pages[0], 24, 10));
    for (int i = 0; i < index; ++i)
        user_input::Key(VK_RIGHT);
    // The keys reach the tabs in the program's own time: late on a busy machine.
    ASSERT_TRUE(PumpUntil([&] {
        DWORD_PTR selected = 0;
        return ::SendMessageTimeoutW(pages[0], TCM_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &selected) &&
               static_cast<int>(selected) == index;
    })) << "page " << index << " shows";
}

// OK stores the options' seventeen settings (the folder without the typed trailing "\"), Cancel none;
// the start-with-Windows box makes and removes this user's Run entry; choosing "Current User" restarts
// the program with "-r".
TEST(ChatvaultForms, OptionsAreStoredOnOkOnlyAndTheScopeSwitchRestartsTheProgram)
{
    TRecordingInstallation installation;
    // None of the options' settings stored yet.
    std::ofstream(fs::path(installation.ProcessSettingsFolder() + L"Setting.dat"), std::ios::binary | std::ios::trunc)
        << "[setting]\r\nFirstTimeRun=0\r\n";
    HKEY run = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_WRITE,
                        &run) == ERROR_SUCCESS) {
        ::RegDeleteValueW(run, L"Chatvault");
        ::RegCloseKey(run);
    }
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    // The installation offers no updates: no automatic check writes its day behind the snapshot.
    const std::string before = StoredSettings(installation);
    const char* const optionSettings[] = {
        "AutoRun",          "AutoCheckUpdate",       "RecordSavingFile",   "FrameRate",      "VideoCodec",
        "CaptureAudio",     "AudioInput",            "AudioLine1",         "AudioLine2",     "AudioCodec",
        "DisplayTimeStamp", "EnableTimeStampShadow", "DisplayTimeStampBG", "TimeStampColor", "TimeStampBGColor",
        "TimeStampShadowColor", "OutputFormat",
    };
    for (const char* name : optionSettings)
        ASSERT_EQ("(none)", StoredSetting(before, name)) << name;

    const auto typeFolder = [&](HWND options, const std::wstring& folder) {
        ASSERT_NO_FATAL_FAILURE(ShowOptionsPage(options, 1));
        const std::vector<HWND> edits = user_input::Children(options, L"TskSkinEdit");
        ASSERT_EQ(1u, edits.size()) << "the Record page shows its folder";
        user_input::TypeInto(edits[0], folder);
    };
    const String startWithWindows = L"Start Chatvault with Windows";
    const String typed = installation.UserAppData() + L"\\typed";

    // Changed, then cancelled: nothing stored, no Run entry.
    HWND options = user.OpenDialog(tbOptions, L"TfrmOptionForm");
    ASSERT_NE(nullptr, options);
    user.Press(options, startWithWindows);
    typeFolder(options, typed);
    ASSERT_TRUE(user.Close(options, L"Cancel"));
    EXPECT_EQ(before, StoredSettings(installation)) << "Cancel stores nothing";
    EXPECT_EQ(L"", ReadRunValue(L"Chatvault"));

    // Changed, then OK: every setting stored, the folder without its trailing "\", the Run entry made.
    options = user.OpenDialog(tbOptions, L"TfrmOptionForm");
    ASSERT_NE(nullptr, options);
    user.Press(options, startWithWindows);
    typeFolder(options, typed + L"\\");
    ASSERT_TRUE(user.Close(options, L"OK"));
    const std::string after = StoredSettings(installation);
    for (const char* name : optionSettings)
        EXPECT_NE("(none)", StoredSetting(after, name)) << name;
    EXPECT_EQ(StringToUtf8(typed), StoredSetting(after, "RecordSavingFile"));
    EXPECT_EQ("1", StoredSetting(after, "AutoRun"));
    EXPECT_EQ(L"\"" + installation.Folder() + L"Chatvault.exe\" -autorun", ReadRunValue(L"Chatvault"))
        << "the logon start goes to the tray";

    // The box shows the Run entry: one click unticks it, and OK removes the entry.
    options = user.OpenDialog(tbOptions, L"TfrmOptionForm");
    ASSERT_NE(nullptr, options);
    user.Press(options, startWithWindows);
    ASSERT_TRUE(user.Close(options, L"OK"));
    EXPECT_EQ(L"", ReadRunValue(L"Chatvault"));
    EXPECT_EQ("0", StoredSetting(StoredSettings(installation), "AutoRun"));

    // "Current User", confirmed: a new copy started with "-r" takes over from this one.
    options = user.OpenDialog(tbOptions, L"TfrmOptionForm");
    ASSERT_NE(nullptr, options);
    const std::vector<HWND> scopes = user_input::Children(options, L"TskSkinComboBox");
    ASSERT_EQ(1u, scopes.size()) << "the General page's scope list";
    user_input::Click(scopes[0]);
    user_input::Key(VK_DOWN);
    user_input::Key(VK_RETURN);
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question) << "the scope switch is asked for";
    user.Press(question, L"OK");
    EXPECT_TRUE(program.Ended(20s)) << "the old copy ends";
    HWND restarted = FindMainWindow([&](DWORD processId) { return processId != program.Id(); }, true, 30s);
    ASSERT_NE(nullptr, restarted) << "the new copy shows its window";
    DWORD restartedId = 0;
    ::GetWindowThreadProcessId(restarted, &restartedId);
    EXPECT_EQ(L"\"" + installation.Folder() + L"Chatvault.exe\" -r", CommandLineOf(restartedId));

    HANDLE restartedProcess = ::OpenProcess(SYNCHRONIZE, FALSE, restartedId);
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    if (restartedProcess) {
        EXPECT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(restartedProcess, 0) == WAIT_OBJECT_0; }, 20s));
        ::CloseHandle(restartedProcess);
    }
}

// The settings in this user's "Setting.dat", which the program may not write: read-only, or held open
// by another program (a backup or sync tool) that lets others read it but not replace it. The program
// says so once and goes on with the settings in memory: it records, stops, hands the recording over,
// takes the options and quits as always, and the file keeps what it held.
TEST(ChatvaultForms, UnwritableSettingsAreToldOnceAndRecordingOptionsAndQuitStillWork)
{
    struct TObstacle {
        const char* Name;
        std::function<std::function<void()>(const fs::path& file)> Make;  // returns what removes it
    };
    const TObstacle obstacles[] = {
        {"read-only",
         [](const fs::path& file) {
             ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
             return std::function<void()>([file] { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL); });
         }},
        {"held open by another program",
         [](const fs::path& file) {
             HANDLE holder = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             EXPECT_NE(INVALID_HANDLE_VALUE, holder);
             return std::function<void()>([holder] { ::CloseHandle(holder); });
         }},
    };
    for (const TObstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.Name);
        TRecordingInstallation installation(kProbedFormat, kProbedRate);
        const fs::path userFolder =
            fs::path(GetUserShellFolder(L"AppData")) / installation.Constants().at(L"App.ConfigPath");
        fs::create_directories(userFolder);
        std::ofstream(userFolder / L"UserFlag.ini", std::ios::binary) << "[Flag]\r\nAllUsers=0\r\n";
        const fs::path file = userFolder / L"Setting.dat";
        fs::copy_file(fs::path(installation.ProcessSettingsFolder() + L"Setting.dat"), file,
                      fs::copy_options::overwrite_existing);
        const std::string before = ReadWholeFile(file.wstring());
        const std::function<void()> removeObstacle = obstacle.Make(file);
        {
            TSceneRecording recording(installation);
            TChatvaultProcess& program = recording.program;
            TUser& user = recording.user;
            ASSERT_NE(nullptr, user.Main());
            HWND told = user.MessageBox(30s);
            ASSERT_NE(nullptr, told) << "the settings that cannot be saved are told";
            EXPECT_EQ(nullptr, user_input::ChildWithText(told, L"Yes")) << "a notice, not a question";
            ASSERT_TRUE(user.Close(told, L"OK"));

            ASSERT_NO_FATAL_FAILURE(recording.Start());
            PumpFor(1500ms);  // recorded for that long
            user.PressToolButton(tbStop);
            HWND question = user.MessageBox();
            ASSERT_NE(nullptr, question);
            ASSERT_NE(nullptr, user_input::ChildWithText(question, L"Yes")) << "the upload question, no other box";
            user.Press(question, L"Yes");
            ASSERT_TRUE(PumpUntil([] { return !StubBrowserLines().empty(); })) << "Yes starts the uploader";
            const std::vector<fs::path> recordings = installation.Recordings();
            ASSERT_EQ(1u, recordings.size());
            EXPECT_GT(fs::file_size(recordings[0]), 1000u);
            EXPECT_NE(String::npos, StubBrowserLines().at(0).find(L"-f \"" + recordings[0].wstring() + L"\""));

            HWND options = user.OpenDialog(tbOptions, L"TfrmOptionForm");
            ASSERT_NE(nullptr, options);
            ASSERT_TRUE(user.Close(options, L"OK")) << "OK closes the options";

            ::PostMessageW(user.Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
            HWND quit = user.MessageBox();
            ASSERT_NE(nullptr, quit) << "the quit question, no other box";
            user.Press(quit, L"OK");
            EXPECT_TRUE(program.Ended(20s)) << "the program quits";
            EXPECT_EQ(0u, program.ExitCode());
        }
        removeObstacle();
        EXPECT_EQ(before, ReadWholeFile(file.wstring()));
        std::error_code ignored;
        fs::remove_all(userFolder, ignored);
    }
}

// The text columns of a line of a window's client area: the first and last column holding a pixel
// much darker than the line's lightest (dark text on a light skin).
struct TInk {
    int Left = -1;
    int Right = -1;
    int Width() const { return Left < 0 ? 0 : Right - Left + 1; }
};
TInk InkIn(HWND window, int left, int top, int width, int height)
{
    const POINT origin = user_input::ScreenPoint(window, left, top);
    testing_support::ShowPaintedOnDisplay();
    HDC screen = ::GetDC(nullptr);
    std::vector<int> brightness(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = ::GetPixel(screen, origin.x + x, origin.y + y);
            brightness[static_cast<size_t>(y * width + x)] = GetRValue(c) + GetGValue(c) + GetBValue(c);
        }
    ::ReleaseDC(nullptr, screen);
    const int lightest = *std::max_element(brightness.begin(), brightness.end());
    TInk ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (brightness[static_cast<size_t>(y * width + x)] < lightest - 200) {
                ink.Left = ink.Left < 0 ? x : std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
            }
    return ink;
}

// The width `text` takes in Tahoma of 13 pixels, near the About box labels' font.
int TextWidth(const std::wstring& text)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HFONT font = ::CreateFontW(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    return size.cx;
}

// The program's open menu levels: its shown top-level windows beside the main window, the top one
// (the level last opened, which takes the keys) first.
std::vector<HWND> OpenMenuLevelWindows(TChatvaultProcess& program, HWND main)
{
    struct TFound {
        DWORD id;
        HWND main;
        std::vector<HWND> levels;
    } found{program.Id(), main, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* f = reinterpret_cast<TFound*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            RECT r{};
            ::GetWindowRect(window, &r);
            if (owner == f->id && window != f->main && ::IsWindowVisible(window) && r.right - r.left > 50)
                f->levels.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.levels;
}

int OpenMenuLevels(TChatvaultProcess& program, HWND main)
{
    return static_cast<int>(OpenMenuLevelWindows(program, main).size());
}

// The window (a menu level) as the user sees it once it holds still: two reads 100 ms apart agree (an
// item's highlight morphs in over a few frames, a button's glow fades).
bool SettledPicture(HWND window, TBitmap& picture)
{
    return PumpUntil([&] {
        TBitmap earlier;
        CaptureWindow(window, earlier);
        PumpFor(100ms);  // the interval between two looks, inside the bounded wait
        CaptureWindow(window, picture);
        return earlier.Width() == picture.Width() && earlier.Height() == picture.Height() &&
               DifferingShare(earlier, picture, 8) == 0.0;
    });
}

// The menu bar's menus from the left.
enum TMenuBarMenu { mbFile, mbView, mbTools, mbHelp };

// The main window taken by a click on the tool bar's free end, where no button is: the keyboard stays
// where it was.
void TakeTheWindow(TUser& user)
{
    const std::vector<HWND> bars = user_input::Children(user.Main(), L"TskSkinToolBar");
    ASSERT_EQ(1u, bars.size());
    RECT bar{};
    ::GetClientRect(bars[0], &bar);
    user_input::Click(user_input::ScreenPoint(bars[0], bar.right - 8, bar.bottom / 2));
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == user.Main(); })) << "the window is active";
}

// Through the menu bar by keys: the window taken by a click on the tool bar's free end, Alt, Right to
// the menu, Down to open it on its first item; then `keys`, each awaited: Right opens a submenu on its
// first item, Enter chooses and closes the menus. (The keyboard is the form's once a dialog of it has
// closed; at the start it is the welcome page's.)
void UseMenu(TUser& user, TChatvaultProcess& program, TMenuBarMenu menu, const std::vector<WORD>& keys)
{
    ASSERT_NO_FATAL_FAILURE(TakeTheWindow(user));
    user_input::Key(VK_MENU);
    for (int i = 0; i < menu; ++i)
        user_input::Key(VK_RIGHT);
    user_input::Key(VK_DOWN);
    int levels = 1;
    ASSERT_TRUE(PumpUntil([&] { return OpenMenuLevels(program, user.Main()) == levels; })) << "the menu opens";
    // A level is shown with its first item highlighted; Up and Down move the highlight, which is seen
    // on the top level (the keys go to the level shown last, so the next key waits for that).
    for (WORD key : keys) {
        const bool moves = key == VK_UP || key == VK_DOWN;
        TBitmap before;
        HWND top = nullptr;
        if (moves) {
            const std::vector<HWND> shown = OpenMenuLevelWindows(program, user.Main());
            ASSERT_FALSE(shown.empty());
            top = shown.front();
            ASSERT_TRUE(SettledPicture(top, before)) << "the menu level holds still";
        }
        user_input::Key(key);
        if (key == VK_RIGHT)
            ++levels;
        if (key == VK_RETURN)
            levels = 0;
        ASSERT_TRUE(PumpUntil([&] { return OpenMenuLevels(program, user.Main()) == levels; }))
            << levels << " menu levels open";
        if (moves)
            ASSERT_TRUE(PumpUntil([&] {
                TBitmap now;
                CaptureWindow(top, now);
                return now.Width() != before.Width() || now.Height() != before.Height() ||
                       DifferingShare(before, now, 8) > 0.0;
            })) << "the highlight moves";
    }
    // A chosen command runs as the menu closes; the program takes messages again once it has run.
    if (levels == 0)
        ASSERT_TRUE(user_input::WaitUntilAnswering(user.Main()));
}

// The About box, opened without its logo file: the version line, and the translator's two lines (none
// in English). The labels have no window to ask: their lines are measured on the screen, against the
// widths the texts take in about the labels' font.
void ExpectAboutBox(TUser& user, TChatvaultProcess& program, const std::vector<std::wstring>& translator)
{
    // In English through the tool bar; else through Help, whose last item it is (Up from the first
    // item wraps to it), as the tool buttons move with their captions' widths.
    HWND about = nullptr;
    if (translator.empty()) {
        about = user.OpenDialog(tbAbout, L"TfrmAboutForm");
    } else {
        ASSERT_NO_FATAL_FAILURE(UseMenu(user, program, mbHelp, {VK_UP}));
        user_input::Key(VK_RETURN);
        about = TUser::TakingInput(program.WaitForWindow(L"TfrmAboutForm"));
    }
    ASSERT_NE(nullptr, about) << "the About box opens without its logo";
    const auto expectLine = [&](const std::wstring& text, int top, const char* what) {
        const TInk ink = InkIn(about, kAboutTextLeft, top, kAboutTextWidth, 16);
        EXPECT_EQ(text.empty() ? -1 : 0, ink.Left) << what << ": from the label's left";
        EXPECT_NEAR(TextWidth(text), ink.Width(), TextWidth(text) / 8) << what;
    };
    expectLine(L"Version 1.0.4.7", kAboutVersionTop, "the version line");
    expectLine(translator.empty() ? L"" : translator[0], kAboutTranslatorTop, "the translator line");
    expectLine(translator.empty() ? L"" : translator[1], kAboutTranslatorTop + 16, "the translator's name");
    ASSERT_TRUE(user.Close(about, L"OK"));
}

// The window as the user sees it with the mouse on the tool bar's free end (no button hot).
void LookAt(TUser& user, TBitmap& picture)
{
    const std::vector<HWND> bars = user_input::Children(user.Main(), L"TskSkinToolBar");
    RECT bar{};
    ::GetClientRect(bars.at(0), &bar);
    EXPECT_TRUE(user_input::MoveTo(user_input::ScreenPoint(bars.at(0), bar.right - 8, bar.bottom / 2)))
        << "the window takes the mouse";
    // A button the mouse has left may fade back in the program's own time.
    EXPECT_TRUE(SettledPicture(user.Main(), picture)) << "the window holds still";
}

void ExpectLooksAsItsGolden(TBitmap& picture, const String& name)
{
    ExpectGoldenPicture(picture, fs::path(SourceTreePath(L"recorder/tests/golden/" + name + L".png")),
                        name + L".actual.png");
}

// The roll-up caption button on the screen. The built-in skin lays its caption buttons out from the
// window's right edge less 1 px, each 34 x 28 and 1 px down: close, minimize (the main window has no
// maximize), then the roll-up button.
RECT RollUpButtonOnScreen(HWND main)
{
    constexpr int kButtonWidth = 34, kButtonHeight = 28, kButtonsTop = 1, kButtonsRightInset = 1;
    RECT window{};
    ::GetWindowRect(main, &window);
    const int right = window.right - kButtonsRightInset - 2 * kButtonWidth;
    return {right - kButtonWidth, window.top + kButtonsTop, right, window.top + kButtonsTop + kButtonHeight};
}

// The About box opens without its logo; the language menu lists the three language files newest first
// (German, French, English), each switching the open window; the skin menu switches it to Ember and
// back to the built-in skin; the roll-up caption button and the menu's Always On Top pin the window and
// let it go, the button seen pressed while it is pinned.
TEST(ChatvaultForms, AboutBoxAndTheMenusOfTheLiveWindow)
{
    TRecordingInstallation installation;
    installation.WriteConstants({{L"URL.update", L"http://127.0.0.1:9/update/"},
                                 {L"MainForm.ShowMainMenu", L"1"},
                                 {L"Language.Enable", L"1"}});
    installation.Remove(L"res\\images\\logo.png");
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    ASSERT_NO_FATAL_FAILURE(ExpectAboutBox(user, program, {}));
    EXPECT_NE(nullptr, user.Main()) << "the program goes on";
    const auto look = [&](TBitmap& picture) { LookAt(user, picture); };
    TBitmap english;
    look(english);

    // View: Always On Top, -, Change Skin, Change Language.
    const auto chooseLanguage = [&](int index) {
        std::vector<WORD> keys = {VK_DOWN, VK_DOWN, VK_RIGHT};
        keys.insert(keys.end(), static_cast<size_t>(index), VK_DOWN);
        keys.push_back(VK_RETURN);
        UseMenu(user, program, mbView, keys);
    };
    // A choice is stored once the menu's handler has applied it (a skin takes a while to load).
    const auto stored = [&](const char* name, const std::string& expected) {
        PumpUntil([&] { return StoredSetting(StoredSettings(installation), name) == expected; });
        return StoredSetting(StoredSettings(installation), name);
    };
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(0));
    EXPECT_EQ("German", stored("Language", "German"));
    ExpectWindowLooksAsItsGolden(user.Main(), L"Live_German_main");
    ASSERT_NO_FATAL_FAILURE(ExpectAboutBox(user, program, {L"\u00DCbersetzung (Deutsch) von", L"Chatvault-Team"}));
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(1));
    EXPECT_EQ("French", stored("Language", "French"));
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(2));
    EXPECT_EQ("English", stored("Language", "English"));
    TBitmap englishAgain;
    look(englishAgain);
    EXPECT_LE(DifferingShare(english, englishAgain, 48), 0.02) << "back in English, as at the start";

    // Change Skin: the built-in skin (Office2007), then the skin files: Default, Ember.
    ASSERT_NO_FATAL_FAILURE(UseMenu(user, program, mbView, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}));
    EXPECT_EQ("Ember", stored("Skin", "Ember"));
    ExpectWindowLooksAsItsGolden(user.Main(), L"Live_Ember_main");
    ASSERT_NO_FATAL_FAILURE(UseMenu(user, program, mbView, {VK_DOWN, VK_RIGHT, VK_RETURN}));
    EXPECT_EQ("", stored("Skin", ""));

    // Always On Top, through the roll-up caption button and the View menu's first item, which agree.
    const auto topMost = [&] { return (::GetWindowLongW(user.Main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    const auto buttonLook = [&](TBitmap& picture) {
        look(picture);  // the mouse away from the caption first: no button hot
        CaptureScreen(RollUpButtonOnScreen(user.Main()), picture);
    };
    // A click on the roll-up button; true once the window is pinned as `pinned` says.
    const auto clickRollUp = [&](bool pinned) {
        const RECT button = RollUpButtonOnScreen(user.Main());
        user_input::Click({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        return PumpUntil([&] { return topMost() == pinned; });
    };
    // Captures of one drawing match exactly; the pinned look differs from the free one in most pixels.
    const auto same = [](TBitmap& a, TBitmap& b) { return DifferingShare(a, b, 8) <= 0.02; };
    ASSERT_FALSE(topMost());
    TBitmap free, pinned, seen;
    buttonLook(free);
    EXPECT_TRUE(clickRollUp(true)) << "the roll-up button pins the window";
    buttonLook(pinned);
    EXPECT_GE(DifferingShare(free, pinned, 8), 0.5) << "and is seen pressed";
    EXPECT_TRUE(clickRollUp(false)) << "a second click lets it go";
    buttonLook(seen);
    EXPECT_TRUE(same(free, seen)) << "and the button is seen released";
    ASSERT_NO_FATAL_FAILURE(UseMenu(user, program, mbView, {VK_RETURN}));
    EXPECT_TRUE(PumpUntil(topMost)) << "Always On Top pins the window";
    buttonLook(seen);
    EXPECT_TRUE(same(pinned, seen)) << "and shows the roll-up button pressed";
    EXPECT_TRUE(clickRollUp(false)) << "the button lets go what the menu pinned";
    ASSERT_NO_FATAL_FAILURE(UseMenu(user, program, mbView, {VK_RETURN}));
    EXPECT_TRUE(PumpUntil(topMost)) << "the menu's item follows the button: it pins again";
    EXPECT_TRUE(clickRollUp(false));
    buttonLook(seen);
    EXPECT_TRUE(same(free, seen));

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// Once the tips browser is made it hooks the main window's characters (a letter typed into its page
// stays the page's); the tool buttons' mnemonics still work: Alt+B and B press About.
TEST(ChatvaultForms, ToolButtonMnemonicsWorkWithTheTipsBrowserMade)
{
    TRecordingInstallation installation;
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    ASSERT_TRUE(PumpUntil([&] { return TipsBrowserMade(user.Main()); })) << "the tips browser is made";
    for (const std::vector<WORD>& keys : {std::vector<WORD>{VK_MENU, 'B'}, std::vector<WORD>{'B'}}) {
        SCOPED_TRACE(keys.size() == 2 ? "Alt+B" : "B");
        ASSERT_NO_FATAL_FAILURE(TakeTheWindow(user));
        if (keys.size() == 2)
            user_input::KeyWith(keys[0], keys[1]);
        else
            user_input::Key(keys[0]);
        const HWND about = TUser::TakingInput(program.WaitForWindow(L"TfrmAboutForm"));
        ASSERT_NE(nullptr, about) << "the About box opens";
        ASSERT_TRUE(user.Close(about, L"OK"));
    }

    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// Alt+Space opens the skinned system menu in each skin, and a key of its items acts from there: "A"
// chooses Always On Top.
TEST(ChatvaultForms, AltSpaceOpensTheSystemMenuInEachSkinAndItsKeysAct)
{
    for (const wchar_t* skin : {L"Default", L"Ember", L"Office2007"}) {
        SCOPED_TRACE(StringToUtf8(skin));
        TRecordingInstallation installation(1, 0, "Skin=" + StringToUtf8(skin) + "\r\n");
        TChatvaultProcess program(installation, L"");
        TUser user(program);
        ASSERT_NE(nullptr, user.Main());
        const std::vector<HWND> bars = user_input::Children(user.Main(), L"TskSkinToolBar");
        ASSERT_EQ(1u, bars.size());
        RECT bar{};
        ::GetClientRect(bars[0], &bar);
        user_input::Click(user_input::ScreenPoint(bars[0], bar.right - 8, bar.bottom / 2));
        ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == user.Main(); })) << "the window is active";
        ASSERT_TRUE(user_input::WaitUntilAnswering(user.Main())) << "and takes input";
        user_input::KeyWith(VK_MENU, VK_SPACE);
        EXPECT_TRUE(PumpUntil([&] { return OpenMenuLevels(program, user.Main()) == 1; }))
            << "Alt+Space opens the system menu";
        user_input::Key('A');
        EXPECT_TRUE(PumpUntil([&] { return OpenMenuLevels(program, user.Main()) == 0; })) << "the menu closes";
        EXPECT_TRUE(PumpUntil([&] { return (::GetWindowLongW(user.Main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }))
            << "its Always On Top pinned the window";
        TChatvaultProcess closer(installation, L"-s");
        EXPECT_TRUE(closer.Ended());
        EXPECT_TRUE(program.Ended());
    }
}

// The main window's layout follows the recording state, in each skin the program carries: the welcome
// text over the tips before a recording and again after a cancelled record-setup dialog; the preview
// beside the running status while recording, and again after the window was restored from the tray;
// after Stop the last recording's status without the preview, translated when the language changes.
TEST(ChatvaultForms, MainWindowLayoutFollowsTheRecordingStateInEachSkin)
{
    TFakeMessenger scene(L"CvTestScene", kScene, kSceneGreen, kSceneBlock, kSceneBlockRect);
    for (const wchar_t* skin : {L"Default", L"Ember", L"Office2007"}) {
        SCOPED_TRACE(StringToUtf8(skin));
        // The hints' "don't show again" of slot 5 ticked before: the quit question stays silent.
        TRecordingInstallation installation(kProbedFormat, kProbedRate,
                                            "Skin=" + StringToUtf8(skin) + "\r\n[ShowAgain]\r\n5=0\r\n");
        installation.WriteConstants({{L"URL.update", L"http://127.0.0.1:9/update/"},
                                     {L"MainForm.ShowMainMenu", L"1"},
                                     {L"Language.Enable", L"1"}});
        TChatvaultProcess program(installation, L"");
        TUser user(program);
        ASSERT_NE(nullptr, user.Main());
        const String name = String(skin) + L"_layout_";
        const auto previewShown = [&] { return !user_input::Children(user.Main(), L"TCustomControl").empty(); };

        TBitmap idle, cancelled, stopped;
        LookAt(user, idle);
        ExpectLooksAsItsGolden(idle, name + L"idle");
        HWND dialog = user.OpenRecordSetup();
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(user.Close(dialog, L"Cancel"));
        EXPECT_FALSE(previewShown()) << "no preview after Cancel";
        LookAt(user, cancelled);
        EXPECT_LE(DifferingShare(idle, cancelled, 48), 0.02) << "Cancel brings the idle layout back";
        ExpectLooksAsItsGolden(cancelled, name + L"cancelled");

        ASSERT_NO_FATAL_FAILURE(RecordTheScene(user));
        EXPECT_TRUE(RunningTimeTicks(user.Main())) << "the running time ticks";
        ExpectWindowLooksAsItsGolden(user.Main(), name + L"recording");
        if (String(skin) == L"Default") {
            // Minimised into the tray and brought back by a second start: the preview shows again.
            ::SendMessageW(user.Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(user.Main()) || ::IsIconic(user.Main()); }));
            {
                TChatvaultProcess second(installation, L"");
                EXPECT_TRUE(second.Ended());
            }
            ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(user.Main()) && !::IsIconic(user.Main()); }))
                << "the window is back";
            std::string instead;
            const std::vector<HWND> previews = user.Previews(&instead);
            ASSERT_EQ(1u, previews.size()) << "the preview shows again" << instead;
            EXPECT_TRUE(PumpUntil(
                [&] {
                    testing_support::ShowPaintedOnDisplay();
                    return PaintedShare(previews[0], true) > 0.5;
                },
                20s))
                << "and paints the recorded scene";

            // Quitting while it runs is asked, whatever the hints' tick says; Cancel goes on recording.
            ::PostMessageW(user.Main(), WM_CLOSE, 0, 0);
            HWND quit = user.MessageBox();
            ASSERT_NE(nullptr, quit) << "the question of quitting during a recording";
            user.Press(quit, L"Cancel");
            ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(quit) || !::IsWindowVisible(quit); }));
            EXPECT_TRUE(previewShown()) << "still recording";
        }

        user.PressToolButton(tbStop);
        HWND question = user.MessageBox();
        ASSERT_NE(nullptr, question) << "the upload question";
        user.Press(question, L"No");
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
        EXPECT_FALSE(previewShown()) << "no black box after Stop";
        LookAt(user, stopped);
        ExpectLooksAsItsGolden(stopped, name + L"stopped");
        EXPECT_GE(DifferingShare(idle, stopped, 48), 0.01) << "the status of the recording, not the welcome";

        // View, Change Language, German (the languages come newest first).
        ASSERT_NO_FATAL_FAILURE(UseMenu(user, program, mbView, {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}));
        PumpUntil([&] { return StoredSetting(StoredSettings(installation), "Language") == "German"; });
        EXPECT_FALSE(previewShown());
        ExpectWindowLooksAsItsGolden(user.Main(), name + L"stopped_German");

        TChatvaultProcess closer(installation, L"-s");
        EXPECT_TRUE(closer.Ended());
        EXPECT_TRUE(program.Ended());
    }
}

// The test codecs registered in this test's Wine prefix (where the program started by the test looks
// for them) for as long as it lives.
class TRegisteredTestCodecs {
public:
    TRegisteredTestCodecs()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_module = ::LoadLibraryW((BuildProgramFolder() + L"..\\test_codecs\\cvtestcodec.dll").c_str());
        if (const auto reg = Export(m_module, "DllRegisterServer"))
            m_registered = reg() == S_OK;
    }
    ~TRegisteredTestCodecs()
    {
        if (const auto unreg = Export(m_module, "DllUnregisterServer"))
            unreg();
        if (m_module)
            ::FreeLibrary(m_module);
        ::CoUninitialize();
    }
    TRegisteredTestCodecs(const TRegisteredTestCodecs&) = delete;
    TRegisteredTestCodecs& operator=(const TRegisteredTestCodecs&) = delete;
    bool Registered() const { return m_registered; }

private:
    using TEntry = HRESULT(STDAPICALLTYPE*)();
    static TEntry Export(HMODULE module, const char* name)
    {
        return module ? reinterpret_cast<TEntry>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
    }
    HMODULE m_module = nullptr;
    bool m_registered = false;
};

// The quality kept in a test codec's state, as the settings and the dialog hold it: hex of 4 bytes.
std::string TestCodecState(int quality)
{
    char text[9] = {};
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X", quality & 0xFF, (quality >> 8) & 0xFF,
                  (quality >> 16) & 0xFF, (quality >> 24) & 0xFF);
    return text;
}

// A dialog's video Configure button and its codec list: the button beside the frame rate
// (the audio one lies lower), the list the leftmost of that row.
struct TVideoCodecControls {
    HWND configure = nullptr;
    HWND codecs = nullptr;
};

TVideoCodecControls VideoCodecControls(HWND dialog)
{
    TVideoCodecControls controls;
    int top = INT_MAX;
    for (HWND button : user_input::Children(dialog, L"TskSkinButton")) {
        if (TUser::WindowText(button) == L"Configure" && user_input::Centre(button).y < top) {
            top = user_input::Centre(button).y;
            controls.configure = button;
        }
    }
    int left = INT_MAX;
    for (HWND list : user_input::Children(dialog, L"TskSkinComboBox")) {
        const POINT centre = user_input::Centre(list);
        if (std::abs(centre.y - top) <= 8 && centre.x < left) {
            left = centre.x;
            controls.codecs = list;
        }
    }
    return controls;
}

// The video Configure buttons of the record-setup and options dialogs: enabled for the chosen codec
// when it offers property pages; a click opens its page on a new filter that starts from the state kept
// so far for that codec (at first "VideoCodec.Config"); the page's OK keeps what it changed, its Cancel
// nothing. A dialog's Cancel writes nothing; the options' OK stores the chosen codec's state.
TEST(ChatvaultForms, ConfigureOpensTheCodecsPageAndKeepsItsStatePerCodec)
{
    TRegisteredTestCodecs codecs;
    ASSERT_TRUE(codecs.Registered());
    const std::string stored = TestCodecState(7);
    TRecordingInstallation installation(1, 0, "VideoCodec=" + StringToUtf8(kTestCodecWithPagesName) +
                                                  "\r\nVideoCodec.Config=" + stored + "\r\n");
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    user.Press(dialog, L"Advanced >>");
    TVideoCodecControls video;
    ASSERT_TRUE(PumpUntil([&] { return (video = VideoCodecControls(dialog)).configure != nullptr; }));
    ASSERT_NE(nullptr, video.codecs);
    EXPECT_TRUE(::IsWindowEnabled(video.configure)) << "the codec offers property pages";

    // The page's quality field, once its frame is open.
    HWND frame = nullptr;
    const auto openPage = [&](HWND configure) -> HWND {
        user_input::Click(configure);
        frame = program.WaitForWindow(L"#32770");
        if (!frame)
            return nullptr;
        std::vector<HWND> edits;
        PumpUntil([&] { return !(edits = user_input::Children(frame, L"Edit")).empty(); });
        return edits.empty() || !TUser::TakingInput(frame) ? nullptr : edits[0];
    };
    const auto closePage = [&](const std::wstring& button) {
        ASSERT_TRUE(user.Close(frame, button)) << "the page's frame closes";
        ASSERT_NE(nullptr, TUser::TakingInput(user.Main())) << "the dialog under it takes input again";
    };
    HWND quality = openPage(video.configure);
    ASSERT_NE(nullptr, quality) << "Configure opens the codec's page";
    EXPECT_EQ(L"7", TUser::WindowText(quality)) << "the page starts from \"VideoCodec.Config\"";
    user_input::TypeInto(quality, L"42");
    ASSERT_NO_FATAL_FAILURE(closePage(L"OK"));
    ASSERT_NE(nullptr, quality = openPage(video.configure));
    EXPECT_EQ(L"42", TUser::WindowText(quality)) << "a new filter, with the state the page's OK left";
    user_input::TypeInto(quality, L"99");
    ASSERT_NO_FATAL_FAILURE(closePage(L"Cancel"));
    ASSERT_NE(nullptr, quality = openPage(video.configure));
    EXPECT_EQ(L"42", TUser::WindowText(quality)) << "the page's Cancel keeps nothing";
    ASSERT_NO_FATAL_FAILURE(closePage(L"Cancel"));

    // A codec without property pages, chosen by typing its name into the list, and back.
    const auto chooseCodec = [&](const wchar_t* name, bool pages) {
        // The list drops down and takes the keys: they go where the focus is when they are read.
        user_input::Click(video.codecs);
        if (!testing_support::WaitForKeyboardFocus(video.codecs))
            return false;
        // Keys typed less than the list's search pause after the last name would go on searching with
        // it: the user pauses first (the previous keys were taken before the last Type returned). This
        // pause is the user's, not a wait for the program: the list joins the keys by the time between
        // them, so nothing the program shows could stand in for it.
        PumpFor(std::chrono::milliseconds(kSearchPause + 100));
        user_input::Type(name);
        user_input::Key(VK_RETURN);
        return PumpUntil([&] { return (::IsWindowEnabled(video.configure) != FALSE) == pages; });
    };
    EXPECT_TRUE(chooseCodec(kTestCodecWithoutPagesName, false)) << "a codec without property pages";
    EXPECT_TRUE(chooseCodec(kTestCodecWithPagesName, true));
    ASSERT_NE(nullptr, quality = openPage(video.configure));
    EXPECT_EQ(L"42", TUser::WindowText(quality)) << "the codec's own state, kept while another was chosen";
    ASSERT_NO_FATAL_FAILURE(closePage(L"Cancel"));

    ASSERT_TRUE(user.Close(dialog, L"Cancel"));

    // The options dialog's Record page: the same button, starting again from the setting.
    HWND options = user.OpenDialog(tbOptions, L"TfrmOptionForm");
    ASSERT_NE(nullptr, options);
    ASSERT_NO_FATAL_FAILURE(ShowOptionsPage(options, 1));
    TVideoCodecControls optionsVideo;
    ASSERT_TRUE(PumpUntil([&] { return (optionsVideo = VideoCodecControls(options)).configure != nullptr; }));
    EXPECT_TRUE(::IsWindowEnabled(optionsVideo.configure));
    ASSERT_NE(nullptr, quality = openPage(optionsVideo.configure));
    EXPECT_EQ(L"7", TUser::WindowText(quality)) << "the options dialog starts from \"VideoCodec.Config\"";
    user_input::TypeInto(quality, L"5");
    ASSERT_NO_FATAL_FAILURE(closePage(L"OK"));
    ASSERT_NE(nullptr, quality = openPage(optionsVideo.configure));
    EXPECT_EQ(L"5", TUser::WindowText(quality));
    ASSERT_NO_FATAL_FAILURE(closePage(L"Cancel"));
    EXPECT_EQ(stored, StoredSetting(StoredSettings(installation), "VideoCodec.Config"))
        << "nothing is stored before OK, and the record-setup dialog's Cancel stored nothing";
    ASSERT_TRUE(user.Close(options, L"OK"));
    EXPECT_EQ(TestCodecState(5), StoredSetting(StoredSettings(installation), "VideoCodec.Config"))
        << "OK stores the chosen codec's state";
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(program.Ended());
}

// The program folder as a user meets it: recorder/tests/program_folder_test.sh makes a plain Wine prefix
// (wineboot alone: nothing of the program's is registered there), copies the build's program folder to
// C:\Program Files\Chatvault and runs the cases below in that prefix, then reads their recordings back.

// The copied folder (CV_PROGRAM_FOLDER, ending with a backslash); empty outside that run.
String CopiedProgramFolder()
{
    const wchar_t* folder = _wgetenv(L"CV_PROGRAM_FOLDER");
    return folder ? String(folder) : String();
}

// The newest file with that extension in the user's videos folder (the system's, else "My Videos" in the
// documents), where a first start records to.
fs::path NewestVideo(const std::wstring& extension)
{
    fs::path newest;
    for (const String& folder : {GetUserShellFolder(L"My Video"), GetUserShellFolder(L"Personal") + L"\\My Videos"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(fs::path(folder), error))
            if (entry.path().extension() == extension &&
                (newest.empty() || fs::last_write_time(entry.path()) > fs::last_write_time(newest)))
                newest = entry.path();
    }
    return newest;
}

// The recording kept for the probe, with what it must find: the scene, its colour block, its sound.
void KeepForTheProbe(const fs::path& recording, const char* name, TExpectedRecording expected,
                     double secondsTolerance)
{
    const fs::path kept = RecordingsFolder() / name;
    fs::copy_file(recording, kept, fs::copy_options::overwrite_existing);
    expected.SecondsTolerance = secondsTolerance;
    expected.MiddlePicture = {{"colour block", kSceneBlockRect.left + 40, kSceneBlockRect.top + 40, 20, 20,
                               {GetRValue(kSceneBlock), GetGValue(kSceneBlock), GetBValue(kSceneBlock)}, true}};
    WriteExpectationNote(kept, expected);
}

// The Advanced panel's format list (below the video codec's, left) set to its item `index` by keys: the
// list opened by the click is closed again, Page Up goes to the first item and Down steps on (typing an
// item's name would depend on the pauses between the keys).
void ChooseFormat(TUser& user, HWND dialog, int index)
{
    user.Press(dialog, L"Advanced >>");
    std::vector<HWND> lists;
    PumpUntil([&] { return (lists = user_input::Children(dialog, L"TskSkinComboBox")).size() == 7; }, 20s);
    ASSERT_EQ(7u, lists.size()) << "the Advanced panel's lists";
    std::sort(lists.begin(), lists.end(), [](HWND a, HWND b) {
        const POINT pa = user_input::Centre(a), pb = user_input::Centre(b);
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    ASSERT_TRUE(ReadyForTheClick(dialog, lists[2])) << "the format list never took input";
    user_input::Click(lists[2]);
    // The keys go where the focus is when they are sent: into the list once the click has put it there.
    // What they choose is taken before anything the test sends after them.
    ASSERT_TRUE(testing_support::WaitForKeyboardFocus(lists[2])) << "the click gave the format list no focus";
    user_input::Key(VK_ESCAPE);
    user_input::Key(VK_PRIOR);
    for (int i = 0; i < index; ++i)
        user_input::Key(VK_DOWN);
}

// Five seconds recorded, Stop, and the upload question answered. The recording ends when the program
// takes the Stop click, late on a busy machine: the click returns only once it has been taken (see
// user_input::Click), so the clock stops there, not when the test sent it. It began between the press on
// Record and the preview's showing the scene, which a busy machine paints late: the seconds since the
// preview showed it, with the span back to the press in the tolerance.
struct TRecordedSpan {
    double Seconds;
    double Tolerance;
};
TRecordedSpan RecordFiveSecondsAndAnswer(TUser& user, const std::wstring& answer)
{
    const auto started = std::chrono::steady_clock::now();
    PumpFor(5s);  // recorded for that long
    user.PressToolButton(tbStop);
    const TRecordedSpan span{Seconds(std::chrono::steady_clock::now() - started),
                             1.0 + Seconds(started - user.RecordPressed)};
    HWND question = user.MessageBox();
    EXPECT_NE(nullptr, question) << "the upload question";
    if (question) {
        user.Press(question, answer);
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
    }
    // A box just answered leaves its owner disabled until its own loop has ended.
    EXPECT_TRUE(PumpUntil([&] {
        return ::IsWindowEnabled(user.Main()) && user_input::WaitUntilAnswering(user.Main());
    })) << "the main window takes input again";
    return span;
}

TEST(ProgramFolder, RecordsARegionToMpeg1AndAviWithSoundAndClipferryShowsTheRecording)
{
    const String folder = CopiedProgramFolder();
    if (folder.empty())
        GTEST_SKIP() << "runs in a plain prefix (recorder/tests/program_folder_test.sh)";
    TFakeMessenger scene{L"CvTestScene", kScene, kSceneGreen, kSceneBlock, kSceneBlockRect};
    TChatvaultProcess program(folder, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());

    // MPEG-1, the format a first start offers, with the sound input the dialog offers first.
    ASSERT_NO_FATAL_FAILURE(RecordTheScene(user));
    TRecordedSpan span = RecordFiveSecondsAndAnswer(user, L"No");
    const fs::path mpeg = NewestVideo(L".mpg");
    ASSERT_FALSE(mpeg.empty()) << "an MPEG-1 file in the user's videos: " << StringToUtf8(GetUserShellFolder(L"My Video"))
                               << " or " << StringToUtf8(GetUserShellFolder(L"Personal"));
    TExpectedRecording expected = {"mpeg", "mpeg1video", "mp2", 320, 240, 0, span.Seconds, TestSourceToneHz()};
    expected.FramesPerSecond = 30;  // MPEG-1 runs at 30 pictures a second whatever the source's rate
    KeepForTheProbe(mpeg, "folder-mpeg1.mpg", expected, span.Tolerance);

    // Uncompressed AVI, chosen in the Advanced panel; Yes hands it to Clipferry.
    const auto uncompressedAvi = [&](HWND dialog) { ChooseFormat(user, dialog, 0); };  // "No Compress (*.avi)"
    ASSERT_NO_FATAL_FAILURE(RecordTheScene(user, {}, uncompressedAvi));
    span = RecordFiveSecondsAndAnswer(user, L"Yes");
    HWND form = nullptr;
    PumpUntil([&] { return (form = ::FindWindowW(L"TCFY_MainForm", nullptr)) && ::IsWindowVisible(form); }, 30s);
    ASSERT_TRUE(form && ::IsWindowVisible(form)) << "Yes starts Clipferry, which shows its form";
    DWORD clipferryId = 0;
    ::GetWindowThreadProcessId(form, &clipferryId);
    const fs::path avi = NewestVideo(L".avi");
    ASSERT_FALSE(avi.empty()) << "an AVI file in the user's videos";
    std::vector<HWND> edits = user_input::Children(form, L"TskSkinEdit");
    std::sort(edits.begin(), edits.end(), [](HWND a, HWND b) { return user_input::Centre(a).y < user_input::Centre(b).y; });
    ASSERT_GE(edits.size(), 2u) << "account, then file";
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(fs::path(TUser::WindowText(edits[1])), avi, error)) << "Clipferry shows the recording";
    if (const HANDLE clipferry = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, clipferryId)) {
        ::TerminateProcess(clipferry, 0);
        ::WaitForSingleObject(clipferry, 10000);
        ::CloseHandle(clipferry);
    }
    TExpectedRecording uncompressed = {"avi", "rawvideo", "pcm_s16le", 320, 240, 0, span.Seconds,
                                       TestSourceToneHz()};
    uncompressed.FramesPerSecond = 10;  // the source grabs ten pictures a second whatever the rate chosen
    KeepForTheProbe(avi, "folder-uncompressed.avi", uncompressed, span.Tolerance);

    TChatvaultProcess closer(folder, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

// A file taken out of the folder for the test's time, then put back.
class TFileAway {
public:
    explicit TFileAway(const fs::path& file) : m_file(file), m_away(file.wstring() + L".away")
    {
        fs::rename(m_file, m_away);
    }
    ~TFileAway()
    {
        std::error_code error;
        fs::rename(m_away, m_file, error);
    }

private:
    fs::path m_file, m_away;
};

// The window as the display shows it once its paint has settled (two looks alike), into `picture`.
void TakeSettledLook(HWND window, TBitmap& picture)
{
    std::string before;
    EXPECT_TRUE(PumpUntil([&] {
        testing_support::ShowPaintedOnDisplay();
        RECT shown{};
        ::GetWindowRect(window, &shown);
        const std::string now = ScreenBytes(shown, picture);
        const bool settled = now == before;
        before = now;
        return settled;
    })) << "the window's paint never settled";
}

// Record in the main window, the test's region and "MPEG1 (*.mpg)" chosen in the dialog, then Record
// there: what the start shows, a message box, or null when none comes.
HWND StartInTheScene(TUser& user)
{
    HWND dialog = user.OpenRecordSetup();
    EXPECT_NE(nullptr, dialog) << "Record opens the record-setup dialog";
    if (!dialog)
        return nullptr;
    // The dialog opens on the conversations each time: a Record without the region would be answered
    // by the dialog's own "no conversation" message, not by a start.
    user.TypeRegion(dialog, kScene);
    ChooseFormat(user, dialog, 1);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    user.StartRecording(dialog);
    return user.MessageBox(30s);
}

// A component missing from the copied folder: Record shows the message that names it, its file and the
// folder (the box as its golden picture shows it), and a start that failed leaves everything idle: the
// dialog and the preview gone, the main window taking clicks, nothing running that Stop could end, and
// a second start meets the same message.
TEST(ProgramFolder, AMissingComponentIsNamedAndTheWindowGoesBackToRest)
{
    const String folder = CopiedProgramFolder();
    if (folder.empty())
        GTEST_SKIP() << "runs in a plain prefix (recorder/tests/program_folder_test.sh)";
    struct TCase {
        const wchar_t* File;
        const wchar_t* Golden;
    };
    for (const TCase& c : {TCase{L"VevoduZidizo.DLL", L"Default_missing_encoder"},
                           TCase{L"cvfilters.dll", L"Default_missing_filters"}}) {
        SCOPED_TRACE(StringToUtf8(c.File));
        const TFileAway away(fs::path(folder + c.File));
        TChatvaultProcess program(folder, L"");
        TUser user(program);
        ASSERT_NE(nullptr, user.Main());
        HWND box = StartInTheScene(user);
        ASSERT_NE(nullptr, box) << "the message that names the missing component";
        TBitmap first;
        TakeSettledLook(box, first);
        ExpectWindowLooksAsItsGolden(box, c.Golden);
        // Each failed start is answered and then found at rest, twice: a start that failed leaves
        // nothing behind that a second one could trip over.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start == 1 ? "the first start" : "the second start");
            if (start == 2) {
                box = StartInTheScene(user);
                ASSERT_NE(nullptr, box) << "the message again";
                TBitmap again;
                TakeSettledLook(box, again);
                ASSERT_EQ(first.Width(), again.Width());
                ASSERT_EQ(first.Height(), again.Height());
                EXPECT_LE(DifferingShare(first, again, 8), 0.001) << "the second start says what the first said";
            }
            user.Press(box, L"OK");
            ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }));
            // The box's loop has ended: once the window's thread takes messages again, the start's
            // handler has returned, or shows its next box.
            ASSERT_TRUE(user_input::WaitUntilAnswering(user.Main()));
            EXPECT_EQ(nullptr, user.MessageBox(0ms)) << "one message, no bare error code after it";
            EXPECT_EQ(nullptr, program.WaitForWindow(L"TfrmRecordApplyForm", nullptr, 0ms))
                << "the record-setup dialog went with the start";
            EXPECT_TRUE(PumpUntil([&] { return user_input::Children(user.Main(), L"TCustomControl").empty(); }))
                << "the preview went with the failed start";
            ASSERT_FALSE(program.Ended(0ms)) << "the program lives on after its failed start";
            // The click waits until the main window takes it: nothing may stay over it or keep it
            // disabled.
            user.PressToolButton(tbStop);
            EXPECT_EQ(nullptr, user.MessageBox(0ms)) << "nothing runs that Stop could end and offer for upload";
        }
        HWND third = user.OpenRecordSetup();
        ASSERT_NE(nullptr, third) << "Record opens its dialog once more";
        EXPECT_TRUE(user.Close(third, L"Cancel"));
        TChatvaultProcess closer(folder, L"-s");
        EXPECT_TRUE(closer.Ended());
        EXPECT_TRUE(program.Ended());
    }
}

// Every output format at full screen and at a region, recorded through the program on a machine made busy
// as the recorder's loaded test makes it (one CPU-bound helper per processor): each file's picture and
// sound keep to each other and to the time from the recording's start to the Stop click the program took,
// within kEveryFormatTolerance. The program's own clock stays inside it, so the scene shows the wall clock
// as a code that every picture carries, and the probe reads from the pictures where the recording began.
// Run by their own CTest tests (chatvault_loaded_formats_*), alone: the helpers would slow the tests
// beside them.

constexpr double kEveryFormatTolerance = 0.2;
// The clock code in the scene, in the scene's own coordinates, beside the colour block.
constexpr RECT kSceneClock = {150, 120, 230, 160};

// The wall clock's milliseconds (modulo 65536) drawn as a code in a small window over the scene, every few
// milliseconds, by a thread of its own: it runs on while the test's thread waits for the program.
class TSceneClock {
public:
    explicit TSceneClock(const RECT& screenBox)
        : m_thread([this, screenBox] { Run(screenBox); })
    {
        PumpUntil([this] { return m_shown.load(); });
    }
    ~TSceneClock()
    {
        m_stop = true;
        m_thread.join();
    }
    TSceneClock(const TSceneClock&) = delete;
    TSceneClock& operator=(const TSceneClock&) = delete;
    bool Shown() const { return m_shown; }

private:
    void Run(const RECT& screenBox)
    {
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        // The window's moving band runs along its top: the code goes below it.
        constexpr int kBelowBand = TFakeMessenger::kBandHeight + 2;
        const RECT window = {screenBox.left, screenBox.top - kBelowBand, screenBox.right, screenBox.bottom};
        TFakeMessenger clock(L"CvTestSceneClock", window, kSceneGreen, kSceneGreen, {0, 0, 0, 0});
        const RECT code = {0, kBelowBand, screenBox.right - screenBox.left, kBelowBand + screenBox.bottom - screenBox.top};
        m_shown = clock.WaitUntilShown();
        while (!m_stop) {
            const auto milliseconds = static_cast<uint64_t>(recorder_road::WallClockSeconds() * 1000);
            clock.SetClockCode(code, static_cast<uint16_t>(milliseconds & 0xFFFF));
            // Wine hands a window's drawing to the display when its thread waits.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
            PumpFor(recorder_road::kClockStep);
        }
    }

    std::atomic<bool> m_stop{false}, m_shown{false};
    std::thread m_thread;
};

struct TEveryFormatCase {
    const char* Name;  // the end of the kept file's name
    int ListIndex;     // in the Advanced panel's format list
    const char* Container;
    const char* VideoCodec;
    const char* AudioCodec;
    int FramesPerSecond;  // MPEG-1 and MPEG-2 run at 30 pictures a second whatever the source's rate
};

const TEveryFormatCase kEveryFormat[] = {
    {"avi.avi", 0, "avi", "rawvideo", "pcm_s16le", 10},  {"1.mpg", 1, "mpeg", "mpeg1video", "mp2", 30},
    {"2.mp2", 2, "mpeg", "mpeg2video", "mp2", 30},       {"8.mp4", 3, kMov, "mpeg4", "aac", 10},
    {"13.avi", 4, "avi", "mpeg4", "mp2", 10},            {"9.3gp", 5, kMov, "mpeg4", "aac", 10},
    {"16.flv", 6, "flv", "flv1", "aac", 10},
};

class ChatvaultLoaded : public ::testing::TestWithParam<TEveryFormatCase> {};

// One recording of about five seconds through the record-setup dialog, at full screen or at the scene's
// region, in the case's format; kept for the probe with what it must find.
void RecordEveryFormatCase(TUser& user, const TRecordingInstallation& installation, const TEveryFormatCase& format,
                           bool fullScreen)
{
    const std::vector<fs::path> before = installation.Recordings();
    HWND dialog = user.OpenRecordSetup();
    ASSERT_NE(nullptr, dialog);
    if (fullScreen)
        ASSERT_NO_FATAL_FAILURE(user.Choose(dialog, L"Full Screen"));
    else
        ASSERT_NO_FATAL_FAILURE(user.TypeRegion(dialog, kScene));
    ASSERT_NO_FATAL_FAILURE(ChooseFormat(user, dialog, format.ListIndex));
    const double recordClicked = recorder_road::WallClockSeconds();
    user.StartRecording(dialog);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }))
        << "the dialog closes on Record";
    std::string instead;
    const std::vector<HWND> previews = user.Previews(&instead);
    ASSERT_EQ(1u, previews.size()) << "no preview " << user.LastPreviewWait.count() << " ms after Record; " << instead;
    EXPECT_TRUE(PumpUntil(
        [&] {
            testing_support::ShowPaintedOnDisplay();
            return PaintedShare(previews[0], true) > (fullScreen ? 0.02 : 0.5);  // the scene, small in the screen
        },
        20s))
        << "the preview paints the recorded scene";
    PumpFor(5s);
    // The program stops as the button is released: somewhere between the release's sending and its taking.
    POINT stop{};
    ASSERT_NO_FATAL_FAILURE(user.ToolButtonReady(tbStop, stop));
    ASSERT_TRUE(user_input::PressLeft(stop)) << "the program never took the press on Stop";
    const double stopSent = recorder_road::WallClockSeconds();
    ASSERT_TRUE(user_input::ReleaseLeft(stop)) << "the program never took the release on Stop";
    const double stopTaken = recorder_road::WallClockSeconds();
    HWND question = user.MessageBox();
    ASSERT_NE(nullptr, question) << "the upload question";
    user.Press(question, L"No");
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(question) || !::IsWindowVisible(question); }));
    // A box just answered leaves its owner disabled until its own loop has ended.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(user.Main()) && user_input::WaitUntilAnswering(user.Main()); }))
        << "the main window takes input again";

    std::vector<fs::path> made;
    for (const fs::path& file : installation.Recordings())
        if (std::find(before.begin(), before.end(), file) == before.end())
            made.push_back(file);
    ASSERT_EQ(1u, made.size()) << "one new recording";
    const fs::path kept = RecordingsFolder() / ((fullScreen ? "program-screen-" : "program-region-") + std::string(format.Name));
    fs::copy_file(made[0], kept, fs::copy_options::overwrite_existing);

    const RECT captured = fullScreen ? RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN) / 8 * 8, ::GetSystemMetrics(SM_CYSCREEN) / 8 * 8}
                                     : kScene;
    const POINT origin = fullScreen ? POINT{kScene.left, kScene.top} : POINT{0, 0};
    TExpectedRecording expected = {format.Container, format.VideoCodec, format.AudioCodec,
                                   static_cast<int>(captured.right - captured.left),
                                   static_cast<int>(captured.bottom - captured.top), 0, stopTaken - recordClicked,
                                   TestSourceToneHz()};
    expected.SecondsTolerance = kEveryFormatTolerance;
    expected.WallSecondsTolerance = kEveryFormatTolerance;
    expected.FramesPerSecond = format.FramesPerSecond;
    expected.MiddlePicture = {{"colour block", origin.x + kSceneBlockRect.left + 40, origin.y + kSceneBlockRect.top + 40,
                               20, 20, {GetRValue(kSceneBlock), GetGValue(kSceneBlock), GetBValue(kSceneBlock)}, true}};
    TPictureClock& clock = expected.ProgramClock;
    clock.Shown = true;
    recorder_road::PlaceClockCode(clock, origin, kSceneClock);
    clock.WallMinusStream = recordClicked;  // the stream begins a little after
    expected.StopClickSent = stopSent;
    expected.StopClickTaken = stopTaken;
    WriteExpectationNote(kept, expected);
    recorder_road::KeepMutesBeside(kept);
    std::printf("[ recorded ] %s: Record to Stop %.2f s, the Stop click taken in %.2f s\n", kept.filename().string().c_str(),
                stopSent - recordClicked, stopTaken - stopSent);
}

TEST_P(ChatvaultLoaded, EveryFormatKeepsStepAtFullScreenAndAtARegionWhileTheMachineIsBusy)
{
    const TEveryFormatCase& format = GetParam();
    TRecordingInstallation installation(kProbedFormat, kProbedRate);
    TFakeMessenger scene{L"CvTestScene", kScene, kSceneGreen, kSceneBlock, kSceneBlockRect};
    const TSceneClock clock({kScene.left + kSceneClock.left, kScene.top + kSceneClock.top, kScene.left + kSceneClock.right,
                             kScene.top + kSceneClock.bottom});
    ASSERT_TRUE(clock.Shown());
    TChatvaultProcess program(installation, L"");
    TUser user(program);
    ASSERT_NE(nullptr, user.Main());
    // Each recording's set-up, start and stop cost some seconds more than its five.
    const capture_test::TCpuLoad load(std::chrono::seconds(120));
    ASSERT_EQ(load.Wanted(), load.Helpers()) << "helpers that did not start, errors:" << load.Failures();
    const recorder_road::TToneKeying keying;
    for (const bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "region");
        ASSERT_NO_FATAL_FAILURE(RecordEveryFormatCase(user, installation, format, fullScreen));
    }
    TChatvaultProcess closer(installation, L"-s");
    EXPECT_TRUE(closer.Ended());
    EXPECT_TRUE(program.Ended());
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ChatvaultLoaded, ::testing::ValuesIn(kEveryFormat),
                         [](const ::testing::TestParamInfo<TEveryFormatCase>& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
