// The record-setup dialog in the engine's test installation: the sizes it shows speak the language.
#include "recorder/forms/RecordApplyForm.h"
#include "recorder/tests/EngineTesting.h"

#include "pipeline/capture/VCRDef.h"
#include "rtl/Conversions.h"

#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinStdLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordApplyForm, ScreenAndWindowSizesAreLabelledInTheLanguage)
{
    TEngineFixture f;
    f.engine->LoadLanguage(L"French");
    TfrmRecordApplyForm dialog(nullptr);
    dialog.Show();
    dialog.rgRecordType->SetItemIndex(1);
    dialog.rgRecordType->OnClick(dialog.rgRecordType);
    const RECT desktop = DesktopRect();
    EXPECT_EQ(L"Largeur : " + IntToStr(desktop.right - desktop.left), dialog.lbScreenWidth->Caption());
    EXPECT_EQ(L"Hauteur : " + IntToStr(desktop.bottom - desktop.top), dialog.lbScreenHeight->Caption());

    dialog.rgRecordType->SetItemIndex(2);
    dialog.rgRecordType->OnClick(dialog.rgRecordType);
    EXPECT_EQ(L"Largeur :", dialog.lbW->Caption()) << "no window picked yet";
    EXPECT_EQ(L"Hauteur :", dialog.lbH->Caption());
    dialog.Hide();
}

}  // namespace
