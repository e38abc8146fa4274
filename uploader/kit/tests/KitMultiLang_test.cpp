// The translators: a form's texts from the language data, a translator bound at run time, the way
// back to the built-in texts, and the form binder handing out the engine's skin and language data.
#include "uploader/kit/KitForm.h"
#include "uploader/kit/KitMultiLang.h"
#include "uploader/kit/tests/KitTestForm.h"
#include "uploader/kit/tests/KitTestInstallation.h"

#include "skin/controls/SkinButton.h"

#include "testing/MessagePump.h"

#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kit_test;

namespace {

class TUploadDialog : public TForm {
public:
    explicit TUploadDialog(bool bindAtLoad) : TForm(nullptr)
    {
        TComponentLoading loading(this);
        SetName(L"UploadDialog");
        SetCaption(L"Upload");
        info = new TLabel(this);
        info->SetName(L"lblInfo");
        info->SetParent(this);
        info->SetCaption(L"Ready for uploading...");
        privacy = new TComboBox(this);
        privacy->SetName(L"cbPrivacy");
        privacy->SetParent(this);
        privacy->Items()->SetText(L"Share\r\nPrivate");
        translator = new TKitMultiLang(this);
        translator->SetName(L"clmltlng1");
        binder = new TKitForm(this);
        binder->SetRuntimeSetLanguageData(bindAtLoad);
        binder->SetRuntimeSetSkinData(bindAtLoad);
        presetButton = new TskSkinButton(this);
        presetButton->SetName(L"btnPreset");
        presetButton->SetParent(this);
        plainButton = new TskSkinButton(this);
        plainButton->SetName(L"btnPlain");
        plainButton->SetParent(this);
        loading.Finish();
    }

    TLabel* info;
    TComboBox* privacy;
    TKitMultiLang* translator;
    TKitForm* binder;
    TskSkinButton* presetButton;
    TskSkinButton* plainButton;
};

class TDerivedTranslator : public TKitMultiLang {
public:
    using TKitMultiLang::TKitMultiLang;
};

class KitMultiLangTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TInstallation& installation = Installation(StandardDefaults());
        language = installation.ProgramFolder / L"lang" / L"Testish.lan";
        WriteFile(language, "[Info]\r\nLanguage=Testish\r\n[AppRes]\r\nAppName=Ferry\r\n"
                            "[TUploadDialog]\r\nUploadDialog.Caption=Send {AppName}\r\nlblInfo.Caption=Two<BR>lines\r\n"
                            "cbPrivacy.Items=Open<BR>Closed\r\ncbPrivacy.Text=Open\r\n");
        main = std::make_unique<TKitTestForm>();
        ASSERT_TRUE(testing_support::PumpUntil([&] { return !main->engine->Busy(); }));
    }

    std::filesystem::path language;
    std::unique_ptr<TKitTestForm> main;
};

TEST_F(KitMultiLangTest, BinderHandsOutTheEngineDataAndTheFormIsTranslatedAtOnce)
{
    main->languageData->LoadFromFile(language.wstring());
    auto* otherSkin = new TskSkinData(main.get());
    TUploadDialog dialog(true);
    EXPECT_EQ(dialog.translator->LanguageData(), main->languageData);
    EXPECT_EQ(dialog.Caption(), L"Send Ferry");
    EXPECT_EQ(dialog.info->Caption(), L"Two\r\nlines");
    EXPECT_EQ(dialog.privacy->Items()->Count(), 2);
    EXPECT_EQ(dialog.privacy->Items()->Strings(1), L"Closed");
    EXPECT_EQ(dialog.plainButton->SkinData(), main->skinData);
    (void)otherSkin;
}

TEST_F(KitMultiLangTest, ASkinLinkMadeBeforehandStays)
{
    auto* otherSkin = new TskSkinData(main.get());
    class TPresetDialog : public TUploadDialog {
    public:
        explicit TPresetDialog(TskSkinData* skin) : TUploadDialog(false)
        {
            presetButton->SetSkinData(skin);
            binder->BindSkinData();
        }
    } dialog(otherSkin);
    EXPECT_EQ(dialog.presetButton->SkinData(), otherSkin);
    EXPECT_EQ(dialog.plainButton->SkinData(), main->skinData);
}

TEST_F(KitMultiLangTest, TranslatorBoundAtRunTimeIsAppliedAtOnceAndBackToTheBuiltinTexts)
{
    TUploadDialog dialog(false);
    EXPECT_EQ(dialog.translator->LanguageData(), nullptr);
    main->languageData->LoadFromFile(language.wstring());
    int changes = 0;
    dialog.translator->OnChangeLanguage = [&](TObject*) { ++changes; };
    dialog.translator->SetLanguageData(main->languageData);
    EXPECT_EQ(dialog.info->Caption(), L"Two\r\nlines");
    EXPECT_EQ(changes, 1);

    // The built-in table has no text for the label: it keeps the one it shows.
    main->languageData->UseDefault();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dialog.Caption(), L"Send Ferry");

    TStringList builtin;
    builtin.SetText(L"[TUploadDialog]\r\nlblInfo.Caption=Built in\r\nUploadDialog.Caption=Up {AppName}\r\n");
    main->languageData->SetDefaultData(&builtin);
    main->languageData->UseDefault();
    EXPECT_EQ(dialog.info->Caption(), L"Built in");
    // No language names the application now: the program's own name stands in.
    EXPECT_EQ(dialog.Caption(), L"Up Clipferry");
}

TEST_F(KitMultiLangTest, OnlyTheExactTranslatorClassIsBound)
{
    class TDialogWithDerived : public TForm {
    public:
        TDialogWithDerived() : TForm(nullptr)
        {
            TComponentLoading loading(this);
            derived = new TDerivedTranslator(this);
            auto* binder = new TKitForm(this);
            binder->SetRuntimeSetLanguageData(true);
            loading.Finish();
        }
        TDerivedTranslator* derived;
    } dialog;
    EXPECT_EQ(dialog.derived->LanguageData(), nullptr);
}

TEST_F(KitMultiLangTest, WithoutAnEngineNothingIsBound)
{
    main.reset();
    ASSERT_EQ(EngineInstance(), nullptr);
    TUploadDialog dialog(true);
    EXPECT_EQ(dialog.translator->LanguageData(), nullptr);
    EXPECT_EQ(dialog.plainButton->SkinData(), nullptr);
}

}  // namespace
