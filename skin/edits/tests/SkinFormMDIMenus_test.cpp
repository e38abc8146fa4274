// Menus and edits of skinned MDI forms: a child's system and tray menus (Close on Ctrl+F4) open
// through the main form's menu engine and run on the child; a click on the main form closes the
// drop-downs of its skinned edits (each visible, enabled one hears CM_CANCELMODE; hidden or disabled
// ones and the edits of a form that is no MDI main form do not).
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/files/tests/SkinFileTesting.h"
#include "skin/edits/SkinEdit.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/ShortCut.h"

#include <memory>
#include <string>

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

// A skinned MDI main form with its menus, the application's main form for the test, and one
// skinned child with menus of its own.
struct TMDIMenus {
    TMDIMenus()
    {
        frame.SetFormStyle(fsMDIForm);
        frame.SetBounds(40, 40, 640, 480);
        frame.HandleNeeded();
        auto* mainSkin = new TskSkinForm(&frame);
        mainSkin->SetSkinData(&data);
        data.LoadFromCompressedFile(BuiltSkin(L"Default"));
        mainMenus = new TskSkinFormMenus(mainSkin);
        Application->SetMainForm(&frame);
        frame.Show();
        child.SetName(L"Child");
        child.SetBounds(10, 10, 300, 200);
        childSkin = new TskSkinForm(&child);
        childSkin->SetSkinData(&data);
        childMenus = new TskSkinFormMenus(childSkin);
        child.SetFormStyle(fsMDIChild);
    }
    ~TMDIMenus()
    {
        child.DestroyComponents();
        Application->SetMainForm(previous);
        frame.DestroyComponents();
    }
    std::wstring OpenNames() const
    {
        TskSkinPopupWindow* top = mainMenus->SkinMenu()->TopLevel();
        std::wstring names;
        for (int i = 0; top && i < top->ItemCount(); ++i) {
            TMenuItem* item = top->Item(i)->MenuItem();
            names += (names.empty() ? L"" : L" ") + std::wstring(item->Caption() == L"-" ? L"-" : item->Name().c_str());
        }
        return names;
    }
    void Key(WPARAM key)
    {
        ::PostMessageW(frame.Handle(), WM_KEYDOWN, key, 0);
        Application->ProcessMessages();
    }

    TForm* const previous = Application->MainForm();
    TskSkinData data{nullptr};
    TForm frame{nullptr};
    TForm child{nullptr};
    TskSkinForm* childSkin = nullptr;
    TskSkinFormMenus* mainMenus = nullptr;
    TskSkinFormMenus* childMenus = nullptr;
};

TEST(SkinFormMDIMenus, AChildsSystemMenuOpensThroughTheMainFormsEngine)
{
    TMDIMenus m;
    m.childMenus->PopupSystemMenuAtPoint(100, 100);
    ASSERT_TRUE(m.mainMenus->SkinMenu()->Visible());
    EXPECT_FALSE(m.childMenus->SkinMenu()->Visible());
    EXPECT_EQ(m.OpenNames(), L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP - DSF_CLOSE");
    TMenuItem* close = m.mainMenus->SkinMenu()->TopLevel()->Item(4)->MenuItem();
    EXPECT_EQ(close->ShortCut(), TextToShortCut(L"Ctrl+F4"));
    // The main form's keys drive it, and the chosen item acts on the child.
    for (int i = 0; i < 4; ++i) {
        TskSkinPopupWindow* top = m.mainMenus->SkinMenu()->TopLevel();
        if (top->SelectedIndex() >= 0 && top->Item(top->SelectedIndex())->MenuItem()->Name() == L"DSF_MAXITEM")
            break;
        m.Key(VK_DOWN);
    }
    m.Key(VK_RETURN);
    EXPECT_FALSE(m.mainMenus->SkinMenu()->Visible());
    EXPECT_EQ(m.childSkin->FormState(), wsMaximized);
}

TEST(SkinFormMDIMenus, AChildsTrayMenuClosesOnCtrlF4)
{
    TMDIMenus m;
    m.childMenus->TrayPopupMenu()->Popup(100, 100);
    ASSERT_TRUE(m.mainMenus->SkinMenu()->Visible()) << "through the main form's engine";
    EXPECT_EQ(m.OpenNames(), L"TRAY_DSF_RESTORE - TRAY_DSF_CLOSE");
    TMenuItem* close = m.mainMenus->SkinMenu()->TopLevel()->Item(2)->MenuItem();
    EXPECT_EQ(close->ShortCut(), TextToShortCut(L"Ctrl+F4"));
    m.mainMenus->SkinMenu()->CloseAll();
}

}  // namespace
