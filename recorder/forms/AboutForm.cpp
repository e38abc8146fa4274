#include "recorder/forms/AboutForm.h"

#include "apptools/SPTools.h"
#include "recorder/EngineWnd.h"
#include "recorder/core/FormRules.h"
#include "recorder/forms/FormBuilding.h"
#include "recorder/forms/FormLayout.h"
#include "rtl/StringList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"
#include "toolkit/graphics/Picture.h"

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 210;

TskSkinStdLabel* PlaceTextLine(TForm* form, const wchar_t* name, const wchar_t* caption, int top, int height)
{
    auto* label = PlaceLabel(form, form, name, caption, chatvault_layout::kAboutTextLeft, top,
                             chatvault_layout::kAboutTextWidth);
    label->SetWordWrap(true);
    label->SetHeight(height);
    return label;
}

}  // namespace

TfrmAboutForm::TfrmAboutForm(TComponent* owner) : TForm(owner)
{
    TComponentLoading loading(this);
    skSkinForm = MakeSkinnedDialog(this, L"frmAboutForm", L"About", kClientWidth, kClientHeight);

    imgLogo = new TskSkinLinkImage(this);
    imgLogo->SetName(L"imgLogo");
    imgLogo->SetParent(this);
    imgLogo->SetBounds(14, 16, 80, 80);
    imgLogo->SetCenter(true);
    imgLogo->SetProportional(true);
    imgLogo->SetURL(frmEngineWnd->GetNamedUrl(L"home", false));

    lbAbout = PlaceTextLine(this, L"lbAbout", L"Chatvault", 16, 20);
    lbVersion = PlaceTextLine(this, L"lbVersion", L"Version %1", chatvault_layout::kAboutVersionTop, 20);
    lbCopyRight = PlaceTextLine(this, L"lbCopyRight", L"Records video conversations, windows and screen areas.", 64, 36);
    lbTranslater = PlaceTextLine(this, L"lbTranslater", L"", chatvault_layout::kAboutTranslatorTop, 40);

    btnOK = new TskSkinButton(this);
    btnOK->SetName(L"btnOK");
    btnOK->SetParent(this);
    btnOK->SetSkinData(frmEngineWnd->skSkinData);
    btnOK->SetBounds(kClientWidth - 110, kClientHeight - 40, 96, 27);
    btnOK->SetCaption(L"OK");
    btnOK->SetDefault(true);
    btnOK->SetCancel(true);
    btnOK->SetModalResult(mrOk);

    smLanguage = AddTranslator(this);
    loading.Finish();

    LoadLogo();
    ShowVersion();
    ShowTranslator();
}

void TfrmAboutForm::LoadLogo()
{
    // A missing or damaged logo leaves the box without one.
    try {
        imgLogo->Picture()->LoadFromFile(frmEngineWnd->GetSettings()->ProgramFolder() + L"res\\images\\logo.png");
    } catch (...) {
        imgLogo->Picture()->Assign(nullptr);
    }
}

void TfrmAboutForm::ShowVersion()
{
    String text = L"Version %1";
    String translated;
    if (smLanguage->FindValue(L"TfrmAboutForm", L"lbVersion", translated, L"Lines") && !translated.empty())
        text = translated;
    lbVersion->SetCaption(FormatNumberedArgs(text, {frmEngineWnd->GetSettings()->VersionText()}));
}

void TfrmAboutForm::ShowTranslator()
{
    TStringList info;
    frmEngineWnd->LangSection(L"Info", info);
    lbTranslater->SetCaption(recorder::TranslatorLine(info.Values(L"Language"), info.Values(L"Translator"),
                                                      frmEngineWnd->LangStr(L"strTranslatedBy")));
}
