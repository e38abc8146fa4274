// The dialogs' skinned frames: a dialog shows the caption buttons its border icons allow (close
// only), in each skin we carry.
#include "recorder/forms/AboutForm.h"
#include "recorder/forms/OptionForm.h"
#include "recorder/forms/RecordApplyForm.h"
#include "recorder/tests/EngineTesting.h"

#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinForm.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The commands of the caption buttons the skinned frame shows.
std::vector<TStdCommand> ShownCaptionCommands(const TskSkinForm& skinForm)
{
    std::vector<TStdCommand> shown;
    for (int i = 0; i < skinForm.ObjectCount(); ++i)
        if (auto* button = dynamic_cast<TskSkinStdButtonObject*>(skinForm.Object(i)); button && button->Visible)
            shown.push_back(button->Command);
    return shown;
}

struct TDialogCase {
    const char* Name;
    std::function<std::unique_ptr<TForm>()> Make;
    std::function<TskSkinForm*(TForm&)> SkinFormOf;
};

template <typename TDialog>
TDialogCase Dialog(const char* name)
{
    return {name, [] { return std::make_unique<TDialog>(nullptr); },
            [](TForm& form) { return static_cast<TDialog&>(form).skSkinForm; }};
}

TEST(DialogFrames, ShowOnlyTheCloseButtonInEverySkin)
{
    TEngineFixture f;
    const TDialogCase dialogs[] = {Dialog<TfrmAboutForm>("About"), Dialog<TfrmOptionForm>("Options"),
                                   Dialog<TfrmRecordApplyForm>("Record setup")};
    for (const wchar_t* skin : {L"", L"Default", L"Ember"}) {
        f.engine->ApplySkin(skin);
        for (const TDialogCase& dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog.Name) + " in skin " + StringToUtf8(skin));
            std::unique_ptr<TForm> form = dialog.Make();
            form->Show();
            ASSERT_TRUE(ShownWhole(form->Handle())) << "the dialog shows whole";
            EXPECT_EQ(std::vector<TStdCommand>{cmClose}, ShownCaptionCommands(*dialog.SkinFormOf(*form)));
            form->Hide();
        }
    }
}

}  // namespace
