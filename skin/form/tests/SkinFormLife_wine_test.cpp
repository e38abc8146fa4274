// The skinned form's life across its own window procedure: a form that frees itself while a
// message is on its way through the skinned form must leave nothing behind that is touched.
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/FormLayerBorder.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/tests/SkinFormTesting.h"
#include "skin/pixels/SkBitmap.h"
#include "testing/MemoryCheck.h"
#include "testing/MessagePump.h"
#include "testing/SecondChance.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/forms/Form.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

TEST(SkinFormLife, AFormClosedWithCaFreeTouchesNoFreedMemory)
{
    TskSkinData data(nullptr);  // outlives the form, as a program's container does
    auto* form = new TForm(nullptr);  // frees itself on its release message
    form->SetBounds(40, 40, 400, 300);
    form->HandleNeeded();
    {
        memory_check::TGuardEverything guard;
        auto* skinForm = new TskSkinForm(form);
        skinForm->SetSkinData(&data);
    }
    data.LoadFromCompressedFile(BuiltSkin(L"Default"));
    form->Show();
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    const HWND window = form->Handle();
    form->Close();
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !::IsWindow(window); }));
}

// A handler that changes the skin frees every object of the form, the one that raised the event
// among them; the form and that object must touch none of them afterwards. The objects are made
// under the guarding allocator, and the real mouse drives them.
class SkinFormObjectLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.form.Show();
        f.Activate(true);
        real_mouse::MoveTo(f.form.Left() + f.form.Width() + 100, f.form.Top() + f.form.Height() + 100);
        ASSERT_TRUE(testing_support::TakeQueuedInput());
        memory_check::TGuardEverything guard;
        f.skinForm->SetSkinData(nullptr);
        f.skinForm->SetSkinData(&f.data);
    }

    // The screen centre of the caption button for command.
    POINT ButtonCentre(TStdCommand command)
    {
        for (int i = 0; i < f.skinForm->ObjectCount(); ++i)
            if (auto* button = dynamic_cast<TskSkinStdButtonObject*>(f.skinForm->Object(i)); button && button->Command == command) {
                const TRect r = button->ScreenObjectRect();
                return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
            }
        ADD_FAILURE() << "no caption button for the command";
        return {0, 0};
    }

    void ChangeSkinOnce()
    {
        if (!changed) {
            changed = true;
            f.Load(L"Office2007");
        }
    }

    TSkinnedTestForm f{L"Default"};
    bool changed = false;
};

TEST_F(SkinFormObjectLife, AHandlerThatChangesTheSkinWhenTheMouseLeavesAButton)
{
    bool entered = false;
    f.skinForm->OnMouseEnterEvent = [&](const String&) { entered = true; };
    f.skinForm->OnMouseLeaveEvent = [&](const String&) { ChangeSkinOnce(); };
    const POINT button = ButtonCentre(cmMaximize);
    real_mouse::MoveTo(button.x, button.y);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return entered; })) << "the button never had the mouse";
    real_mouse::MoveTo(f.form.Left() + f.form.Width() + 100, f.form.Top() + f.form.Height() + 100);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return changed; }));
    // What the input still had queued reaches the form whose objects went.
    EXPECT_TRUE(testing_support::TakeQueuedInput());
}

TEST_F(SkinFormObjectLife, AHandlerThatChangesTheSkinOnACaptionButtonsCommand)
{
    f.skinForm->OnObjectCommand = [&](TStdCommand, bool& cancel) {
        cancel = true;
        ChangeSkinOnce();
    };
    bool entered = false;
    f.skinForm->OnMouseEnterEvent = [&](const String&) { entered = true; };
    const POINT button = ButtonCentre(cmMaximize);
    real_mouse::MoveTo(button.x, button.y);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return entered; })) << "the button never had the mouse";
    real_mouse::Click(button.x, button.y);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return changed; }));
    // What the input still had queued reaches the form whose objects went.
    EXPECT_TRUE(testing_support::TakeQueuedInput());
    EXPECT_EQ(f.skinForm->FormState(), wsNormal) << "the command was cancelled";
}

// Rolling up or down and maximizing an MDI child first take the mouse from the hovered object; a
// handler of that leave that frees the form (as a nested message loop handling its release does)
// must end the change there. The form and its skinned form are made on guarded pages,
// so the first touch of either after the handler ends the test with a message.
class SkinFormFreedWhileItsStateChanges : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete form;
        if (mainForm) {
            Application->SetMainForm(previousMain);
            delete mainForm;
        }
    }

    // A shown client-painted Ember form with a plain roll-up picture.
    void MakeClientPainted()
    {
        data.LoadFromCompressedFile(BuiltSkin(L"Ember"));
        TBitmap* rollUp = data.RollUpPicture();
        rollUp->SetPixelFormat(pf24bit);
        rollUp->SetSize(180, 30);
        memory_check::TGuardEverything guard;
        form = new TForm(nullptr);
        form->SetBorderStyle(bsNone);
        form->SetBounds(40, 40, 400, 300);
        form->HandleNeeded();
        skinForm = new TskSkinForm(form);
        skinForm->SetSupportNCArea(false);
        skinForm->SetSkinData(&data);
        form->Show();
        testing_support::PumpPending();
    }

    // A shown, active Default-skinned child of a skinned MDI main form (the application's).
    void MakeMDIChild()
    {
        data.LoadFromCompressedFile(BuiltSkin(L"Default"));
        mainForm = new TForm(nullptr);
        mainForm->SetFormStyle(fsMDIForm);
        mainForm->SetBounds(40, 40, 640, 480);
        mainForm->HandleNeeded();
        (new TskSkinForm(mainForm))->SetSkinData(&data);
        Application->SetMainForm(mainForm);
        mainForm->Show();
        {
            memory_check::TGuardEverything guard;
            form = new TForm(nullptr);
            form->SetBounds(10, 10, 300, 200);
            skinForm = new TskSkinForm(form);
            skinForm->SetSkinData(&data);
            form->SetFormStyle(fsMDIChild);
        }
        testing_support::PumpPending();
        ::SendMessageW(mainForm->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(form->Handle()), 0);
        testing_support::PumpPending();
    }

    // Hovers the first object that takes the mouse (among those shown while rolled up, when
    // rolledUp) and has the form freed when that object loses it.
    void HoverAndFreeTheFormOnLeave(bool rolledUp = false)
    {
        bool entered = false;
        skinForm->OnMouseEnterEvent = [&](const String&) { entered = true; };
        for (int i = 0; i < skinForm->ObjectCount() && !entered; ++i) {
            TskActiveSkinObject* object = skinForm->Object(i);
            if (object->RollUp != rolledUp && !skinForm->SupportNCArea())
                continue;
            const TRect r = object->ObjectRect;
            skinForm->TestActiveObject((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, true);
        }
        ASSERT_TRUE(entered) << "no object took the mouse";
        skinForm->OnMouseEnterEvent = nullptr;
        // The handler is the skinned form's: once the form is freed it must read nothing of its own.
        skinForm->OnMouseLeaveEvent = [this](const String&) { delete std::exchange(form, nullptr); };
    }

    void ExpectTheFormFreedAndNothingTouched()
    {
        EXPECT_EQ(form, nullptr) << "the leave handler ran";
    }

    TskSkinData data{nullptr};
    TForm* form = nullptr;
    TskSkinForm* skinForm = nullptr;
    TForm* mainForm = nullptr;
    TForm* const previousMain = Application->MainForm();
};

TEST_F(SkinFormFreedWhileItsStateChanges, RollingUpAClientPaintedForm)
{
    MakeClientPainted();
    HoverAndFreeTheFormOnLeave();
    skinForm->SetRollUpState(true);
    ExpectTheFormFreedAndNothingTouched();
}

TEST_F(SkinFormFreedWhileItsStateChanges, RollingDownAClientPaintedForm)
{
    MakeClientPainted();
    skinForm->SetRollUpState(true);
    ASSERT_TRUE(skinForm->RolledUp());
    // An object of the roll-up picture, as a skin with one has.
    skinForm->Object(0)->RollUp = true;
    HoverAndFreeTheFormOnLeave(true);
    skinForm->SetRollUpState(false);
    ExpectTheFormFreedAndNothingTouched();
}

TEST_F(SkinFormFreedWhileItsStateChanges, MaximizingAnMDIChild)
{
    MakeMDIChild();
    HoverAndFreeTheFormOnLeave();
    skinForm->SetWindowState(wsMaximized);
    ExpectTheFormFreedAndNothingTouched();
}

// Resizing through the layered border's grip lets the message loop run after each step; what runs
// there may take the border's windows away (here, the container switches layered borders off) while
// the window that is resizing is still on its way out of its mouse move.
TEST(SkinFormLayerBorderLife, ItsWindowsGoWhileTheGripResizesTheForm)
{
    TSkinnedTestForm f(L"Ember");
    f.form.SetBounds(100, 100, 400, 300);
    f.form.Show();
    GiveTheSkinALayerFrame(f, true);
    {
        memory_check::TGuardEverything guard;  // the border's windows are made here
        f.skinForm->ApplySkin();
    }
    TskFormLayerBorder* border = f.skinForm->LayerBorder();
    ASSERT_TRUE(border && border->Window(sklRight));
    constexpr UINT kSwitchOff = WM_APP + 37;
    f.form.intercept = [&](TMessage& m) {
        if (m.Msg != kSwitchOff)
            return false;
        f.data.SetShowLayeredBorders(false);
        return true;
    };
    POINT cursor{505, 200};
    f.skinForm->CursorPos = [&] { return cursor; };
    const HWND right = border->Window(sklRight)->Handle();
    ::SendMessageW(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 100));
    ::PostMessageW(f.form.Handle(), kSwitchOff, 0, 0);
    cursor.x = 525;
    ::SendMessageW(right, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 100));
    EXPECT_EQ(f.form.Width(), 420) << "the step that ran the loop resized the form";
    EXPECT_FALSE(border->Shown());
}

// The application is a static, made before the program's first line; the registries of skin
// containers and skin bitmaps are made on first use, so the program's end destroys them first. What
// the application frees then (the forms, and with them their containers and bitmaps) must not touch
// them. A process of its own runs that end under the guarding allocator, which ends it at the first
// touch of freed memory.
constexpr wchar_t kExitChildVariable[] = L"CV_SKIN_EXIT_CHILD";

class TBitmapHolder : public TComponent {
public:
    explicit TBitmapHolder(TComponent* owner) : TComponent(owner) { bitmap.SetSize(4, 4); }
    TskBitmap bitmap;
};

TEST(SkinProgramExit, WhatTheApplicationFreesLastTouchesNoRegistryThatWentBefore)
{
    if (::GetEnvironmentVariableW(kExitChildVariable, nullptr, 0) != 0) {
        new memory_check::TGuardEverything;  // open until the process ends
        for (int i = 0; i < 2; ++i) {
            new TskSkinData(Application);
            new TBitmapHolder(Application);
        }
        return;
    }
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) +
                               L"\" --gtest_filter=SkinProgramExit.WhatTheApplicationFreesLastTouchesNoRegistryThatWentBefore";
    ::SetEnvironmentVariableW(kExitChildVariable, L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = testing_support::StartProcessWithSecondChance("the exiting child", [&] {
        return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process);
    });
    ::SetEnvironmentVariableW(kExitChildVariable, nullptr);
    ASSERT_TRUE(started);
    const DWORD waited = ::WaitForSingleObject(process.hProcess, 30000);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    if (waited != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_NE(exitCode, memory_check::kFaultExitCode) << "freed memory touched at the program's end";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
