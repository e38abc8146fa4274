// The record-setup dialog in the engine's test installation: the sizes it shows speak the language.
#include "recorder/forms/RecordApplyForm.h"
#include "recorder/tests/EngineTesting.h"

#include "pipeline/capture/VCRDef.h"
#include "rtl/Conversions.h"

#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/edits/SkinComboBox.h"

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

// Configure opens a codec's own settings: never for "No Compress" (nor the first video codec after it),
// and only for a codec that has property pages.
TEST(RecordApplyForm, ConfigureIsOfferedOnlyForACodecWithSettings)
{
    TEngineFixture f;
    TfrmRecordApplyForm dialog(nullptr);
    const auto choose = [](TskSkinComboBox* list, int index) {
        list->SetItemIndex(index);
        list->OnChange(list);
    };
    ASSERT_GE(dialog.Lists.VideoCodec->Items()->Count(), 2);
    for (int index : {0, 1}) {
        choose(dialog.Lists.VideoCodec, index);
        EXPECT_FALSE(dialog.Codecs.btnVideoConfig->Enabled()) << "video codec " << index;
    }
    choose(dialog.Lists.AudioCodec, 0);
    EXPECT_FALSE(dialog.Codecs.btnAudioConfig->Enabled()) << "No Compress";
}

}  // namespace
