// The skins of the dialog components (open, select-folder, colour dialog, message box): each lets go
// of a skin data that is freed, also when one skin data served as both and one of the two was moved
// elsewhere before it went.
#include "skin/colour/SkinColorDialog.h"
#include "skin/controls/SkinMessage.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/form/SkinData.h"

#include <gtest/gtest.h>

#include <memory>

template <class TDialog>
class DialogSkins : public ::testing::Test {
protected:
    TDialog dialog{nullptr};
};

using DialogKinds =
    ::testing::Types<TskSkinOpenDialog, TskSkinSelectDirectoryDialog, TskSkinColorDialog, TskSkinMessage>;
TYPED_TEST_SUITE(DialogSkins, DialogKinds);

TYPED_TEST(DialogSkins, FreedSkinDataIsLetGoOf)
{
    auto form = std::make_unique<TskSkinData>(nullptr);
    auto controls = std::make_unique<TskSkinData>(nullptr);
    this->dialog.SetSkinData(form.get());
    this->dialog.SetCtrlSkinData(controls.get());
    form.reset();
    EXPECT_EQ(this->dialog.SkinData(), nullptr);
    EXPECT_EQ(this->dialog.CtrlSkinData(), controls.get());
    controls.reset();
    EXPECT_EQ(this->dialog.CtrlSkinData(), nullptr);
}

TYPED_TEST(DialogSkins, SharedSkinDataStaysWatchedWhileEitherPointsAtIt)
{
    // One skin for the form and its controls, then the form's moved to another: the controls' one
    // must still hear when the shared one goes.
    auto shared = std::make_unique<TskSkinData>(nullptr);
    TskSkinData other{nullptr};
    for (bool moveForm : {true, false}) {
        SCOPED_TRACE(moveForm ? "form's skin moved" : "controls' skin moved");
        shared = std::make_unique<TskSkinData>(nullptr);
        this->dialog.SetSkinData(shared.get());
        this->dialog.SetCtrlSkinData(shared.get());
        if (moveForm)
            this->dialog.SetSkinData(&other);
        else
            this->dialog.SetCtrlSkinData(&other);
        shared.reset();
        EXPECT_EQ(moveForm ? this->dialog.CtrlSkinData() : this->dialog.SkinData(), nullptr);
        EXPECT_EQ(moveForm ? this->dialog.SkinData() : this->dialog.CtrlSkinData(), &other);
        this->dialog.SetSkinData(nullptr);
        this->dialog.SetCtrlSkinData(nullptr);
    }
}
