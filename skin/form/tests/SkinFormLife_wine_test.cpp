// The skinned form's life across its own window procedure: a form that frees itself while a
// message is on its way through the skinned form must leave nothing behind that is touched.
#include "skin/form/tests/GuardedMemory.h"

#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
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

}  // namespace
