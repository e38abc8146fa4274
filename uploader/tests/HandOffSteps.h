#pragma once
// The user's steps on the road from a recording in Chatvault to Clipferry's upload, shared by the tests
// that walk it: the hand-off test in an installation of its own, and the README's road through the run
// command. Each step uses real clicks and keys at the places of the skinned controls.
#include "recorder/forms/FormLayout.h"
#include "recorder/tests/ChatvaultProcess.h"
#include "rtl/String.h"
#include "testing/MessagePump.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace handoff_steps {

using namespace std::chrono_literals;

// A shown top-level window of that class in any process; null after the time.
inline HWND TopWindow(const wchar_t* className, std::chrono::milliseconds timeout = 30s)
{
    HWND found = nullptr;
    testing_support::PumpUntil([&] { return (found = ::FindWindowW(className, nullptr)) && ::IsWindowVisible(found); },
                               timeout);
    return found && ::IsWindowVisible(found) ? found : nullptr;
}

using user_input::TextOf;

// The visible children of a class, top to bottom.
inline std::vector<HWND> ChildrenDownwards(HWND parent, const wchar_t* className)
{
    std::vector<HWND> found = user_input::Children(parent, className);
    std::sort(found.begin(), found.end(),
              [](HWND a, HWND b) { return user_input::Centre(a).y < user_input::Centre(b).y; });
    return found;
}

// The tool bar's `button` clicked once a click there would be taken (a busy machine can still be showing
// the window, or have something over it, when the test gets here).
inline void PressToolButton(HWND main, chatvault_layout::TToolButton button)
{
    using namespace chatvault_layout;
    const std::vector<HWND> bars = user_input::Children(main, L"TskSkinToolBar");
    ASSERT_EQ(1u, bars.size());
    const POINT middle{kToolButtonLeft + button * kToolButtonWidth + kToolButtonWidth / 2,
                       kToolButtonTop + kToolButtonHeight / 2};
    ASSERT_TRUE(testing_support::ReadyForTheClick(main, bars[0], middle))
        << "the tool bar's button " << button << " never took input: "
        << testing_support::WhatMeetsTheClick(main, bars[0], middle);
    EXPECT_TRUE(user_input::Click(user_input::ScreenPoint(bars[0], middle.x, middle.y)))
        << "the tool bar's button " << button << ": the click was never taken";
}

// Record on the tool bar, the region choice (`regionText`, as the dialog's language names it), the
// region's left, top, width and height typed in, and Record (the dialog's default button).
inline void RecordRegion(HWND main, const std::wstring& regionText, const RECT& region)
{
    PressToolButton(main, chatvault_layout::tbRecord);
    HWND dialog = TopWindow(L"TfrmRecordApplyForm");
    ASSERT_NE(nullptr, dialog) << "Record opens the record-setup dialog";
    ASSERT_TRUE(user_input::WaitUntilAnswering(dialog)) << "the dialog takes input";
    HWND choice = user_input::WaitForChildWithText(dialog, regionText);
    ASSERT_NE(nullptr, choice) << "the dialog offers the region";
    ASSERT_TRUE(testing_support::ReadyForTheClick(dialog, choice))
        << "the region choice never took input: " << testing_support::WhatMeetsTheClick(dialog, choice);
    EXPECT_TRUE(user_input::Click(choice)) << "the click on the region choice was never taken";
    std::vector<HWND> edits;
    testing_support::PumpUntil([&] { return (edits = user_input::Children(dialog, L"TskSkinNumericEdit")).size() == 4; });
    ASSERT_EQ(4u, edits.size()) << "x, y, width and height; what a click on the choice would meet now: "
                                << testing_support::WhatMeetsTheClick(dialog, choice);
    std::sort(edits.begin(), edits.end(),
              [](HWND a, HWND b) { return user_input::Centre(a).x < user_input::Centre(b).x; });
    const long values[] = {region.left, region.top, region.right - region.left, region.bottom - region.top};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(user_input::TypeInto(edits[i], std::to_wstring(values[i])))
            << "typed " << values[i] << " into the region's field " << i << ", which shows \""
            << StringToUtf8(TextOf(edits[i])) << "\"";
    user_input::Key(VK_RETURN);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 30s))
        << "the dialog closes on Record";
}

// On Clipferry's main form: the account and password typed in, then Upload (`uploadText`, as the form's
// language names it).
inline void SignInAndUpload(HWND form, const std::wstring& account, const std::wstring& password,
                            const std::wstring& uploadText)
{
    const std::vector<HWND> edits = ChildrenDownwards(form, L"TskSkinEdit");
    ASSERT_EQ(4u, edits.size()) << "account, file, title, tags";
    const std::vector<HWND> passwords = user_input::Children(form, L"TskSkinPasswordEdit");
    ASSERT_EQ(1u, passwords.size());
    user_input::TypeInto(edits[0], account);
    user_input::TypeInto(passwords[0], password);
    HWND upload = user_input::WaitForChildWithText(form, uploadText);
    ASSERT_NE(nullptr, upload) << "the Upload button";
    user_input::Click(upload);
}

}  // namespace handoff_steps
