// The skinned form's life across its own window procedure: a form that frees itself while a
// message is on its way through the skinned form must leave nothing behind that is touched.
#include "skin/form/tests/GuardedMemory.h"

#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/form/tests/SkinFormTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(SkinFormLife, AFormClosedWithCaFreeTouchesNoFreedMemory)
{
    TskSkinData data(nullptr);  // outlives the form, as a program's container does
    auto* form = new TForm(nullptr);  // frees itself on its release message
    form->SetBounds(40, 40, 400, 300);
    form->HandleNeeded();
    {
        guarded_memory::TScope guard;
        auto* skinForm = new TskSkinForm(form);
        skinForm->SetSkinData(&data);
    }
    data.LoadFromCompressedFile(BuiltSkin(L"Default"));
    form->Show();
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    const HWND window = form->Handle();
    const int touchesBefore = guarded_memory::FreedTouches();
    form->Close();
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !::IsWindow(window); }, 3s));
    EXPECT_EQ(guarded_memory::FreedTouches(), touchesBefore);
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
        testing_support::PumpFor(100ms);
        guarded_memory::TScope guard;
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
    f.skinForm->OnMouseLeaveEvent = [&](const String&) { ChangeSkinOnce(); };
    const POINT button = ButtonCentre(cmMaximize);
    const int touchesBefore = guarded_memory::FreedTouches();
    real_mouse::MoveTo(button.x, button.y);
    testing_support::PumpFor(150ms);
    real_mouse::MoveTo(f.form.Left() + f.form.Width() + 100, f.form.Top() + f.form.Height() + 100);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return changed; }, 2s));
    testing_support::PumpFor(100ms);
    EXPECT_EQ(guarded_memory::FreedTouches(), touchesBefore);
}

TEST_F(SkinFormObjectLife, AHandlerThatChangesTheSkinOnACaptionButtonsCommand)
{
    f.skinForm->OnObjectCommand = [&](TStdCommand, bool& cancel) {
        cancel = true;
        ChangeSkinOnce();
    };
    const POINT button = ButtonCentre(cmMaximize);
    const int touchesBefore = guarded_memory::FreedTouches();
    real_mouse::MoveTo(button.x, button.y);
    testing_support::PumpFor(100ms);
    real_mouse::Click(button.x, button.y);
    EXPECT_TRUE(testing_support::PumpUntil([&] { return changed; }, 2s));
    testing_support::PumpFor(100ms);
    EXPECT_EQ(guarded_memory::FreedTouches(), touchesBefore);
    EXPECT_EQ(f.skinForm->FormState(), wsNormal) << "the command was cancelled";
}

}  // namespace
