// A click on a skinned MDI main form closes the drop-downs of its skinned edits: each visible,
// enabled one hears CM_CANCELMODE; hidden or disabled ones and the edits of other forms do not.
#include "skin/engine/tests/SkinFormTesting.h"

#include "skin/lists/SkinEdit.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

namespace {

struct TEditForm {
    explicit TEditForm(bool mdi) : previous(Application->MainForm())
    {
        if (mdi)
            form.SetFormStyle(fsMDIForm);
        form.SetBounds(40, 40, 500, 400);
        form.HandleNeeded();
        new TskSkinForm(&form);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new TskSkinEdit(&form);
            edits[i]->SetParent(&form);
            // The form's own cancel mode names the control pressed; the skinned form's names none.
            edits[i]->OnCancelMode = [this, i](TObject* pressed) { cancels[i] += pressed == nullptr; };
        }
        edits[1]->SetEnabled(false);
        edits[2]->SetVisible(false);
        form.Show();
        Application->SetMainForm(&form);
    }
    ~TEditForm()
    {
        Application->SetMainForm(previous);
        form.DestroyComponents();
    }
    TForm* previous;
    TForm form{nullptr};
    TskSkinEdit* edits[3] = {};
    int cancels[3] = {};
};

TEST(SkinFormMDIEditors, AClickOnAnMDIMainFormCancelsTheVisibleEnabledEdits)
{
    for (bool mdi : {true, false}) {
        TEditForm f(mdi);
        f.cancels[0] = f.cancels[1] = f.cancels[2] = 0;
        ::SendMessageW(f.form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
        EXPECT_EQ(f.cancels[0], mdi ? 1 : 0) << mdi;
        EXPECT_EQ(f.cancels[1], 0) << "disabled";
        EXPECT_EQ(f.cancels[2], 0) << "hidden";
    }
}

}  // namespace
