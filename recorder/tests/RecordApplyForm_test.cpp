// The record-setup dialog in the engine's test installation: the sizes it shows speak the language.
#include "recorder/forms/RecordApplyForm.h"
#include "recorder/tests/EngineTesting.h"

#include "pipeline/capture/VCRDef.h"
#include "rtl/Conversions.h"

#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/edits/SkinComboBox.h"

#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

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

// A recordings folder on a network whose server is gone answers only after the network's time-out:
// Record waits for it only so long, says the folder does not answer, and records nothing.
TEST(RecordApplyForm, AFolderThatDoesNotAnswerIsToldAndNothingIsRecorded)
{
    TEngineFixture f;
    TfrmRecordApplyForm dialog(nullptr);
    dialog.Show();
    auto answer = std::make_shared<std::promise<void>>();
    dialog.CheckOutputPlace = [answered = answer->get_future().share()](const String&) {
        answered.wait();
        return TOutputPlace{true, false};
    };
    const String folder = L"\\\\gone\\share\\Videos";
    dialog.edtFolder->SetText(folder);
    dialog.edtFileName->SetText(L"talk.mpg");
    const auto pressed = std::chrono::steady_clock::now();
    dialog.btnRecord->OnClick(dialog.btnRecord);
    const auto waited = std::chrono::steady_clock::now() - pressed;
    answer->set_value();  // the server comes back; its late answer goes nowhere

    ASSERT_EQ(1u, f.dialogs.Shown.size());
    EXPECT_EQ(skmtError, f.dialogs.Shown[0].Type);
    EXPECT_EQ(L"The folder " + folder + L" does not answer: it may be on a network that cannot be reached now. "
              L"Choose another folder, or try again when the network is back.",
              f.dialogs.Shown[0].Text);
    EXPECT_GE(waited, TfrmEngineWnd::kFolderCheckLimit);
    EXPECT_LT(waited, TfrmEngineWnd::kFolderCheckLimit + testing_support::kStuckLimit) << "held for the network";
    EXPECT_EQ(mrNone, dialog.ModalResult()) << "the dialog stays open";
    EXPECT_FALSE(f.engine->Recording());
    dialog.Hide();
}

}  // namespace
