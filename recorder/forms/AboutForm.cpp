#include "recorder/forms/AboutForm.h"

#include "apptools/SPTools.h"
#include "recorder/EngineWnd.h"
#include "recorder/core/FormRules.h"
#include "rtl/StringList.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"
#include "toolkit/Picture.h"

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 210;

TskSkinStdLabel* PlaceLabel(TForm* form, const wchar_t* name, const wchar_t* caption, int top, int height)
{
    auto* label = new TskSkinStdLabel(form);
    label->SetName(name);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetBounds(110, top, kClientWidth - 120, height);
    label->SetSkinData(frmEngineWnd->skSkinData);
    label->SetCaption(caption);
    return label;
}

}  // namespace

TfrmAboutForm::TfrmAboutForm(TComponent* owner) : TForm(owner)
{
    TComponentLoading loading(this);
    SetName(L"frmAboutForm");
    SetCaption(L"About");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    skSkinForm = new TskSkinForm(this);
    skSkinForm->SetName(L"skSkinForm");
    skSkinForm->SetSkinData(frmEngineWnd->skSkinData);
    skSkinForm->SetBorderIcons({});  // the close button only
    skSkinForm->SetSizeable(false);

    imgLogo = new TskSkinLinkImage(this);
    imgLogo->SetName(L"imgLogo");
    imgLogo->SetParent(this);
    imgLogo->SetBounds(14, 16, 80, 80);
    imgLogo->SetCenter(true);
    imgLogo->SetProportional(true);
    imgLogo->SetURL(frmEngineWnd->GetNamedUrl(L"home", false));

    lbAbout = PlaceLabel(this, L"lbAbout", L"Chatvault", 16, 20);
    lbVersion = PlaceLabel(this, L"lbVersion", L"Version %1", 40, 20);
    lbCopyRight = PlaceLabel(this, L"lbCopyRight", L"Records video conversations, windows and screen areas.", 64, 36);
    lbTranslater = PlaceLabel(this, L"lbTranslater", L"", 104, 40);

    btnOK = new TskSkinButton(this);
    btnOK->SetName(L"btnOK");
    btnOK->SetParent(this);
    btnOK->SetSkinData(frmEngineWnd->skSkinData);
    btnOK->SetBounds(kClientWidth - 110, kClientHeight - 40, 96, 27);
    btnOK->SetCaption(L"OK");
    btnOK->SetDefault(true);
    btnOK->SetCancel(true);
    btnOK->SetModalResult(mrOk);

    smLanguage = new TskAceMultiLang(this);
    smLanguage->SetName(L"smLanguage");
    smLanguage->SetConfig(frmEngineWnd->skcConfig);
    smLanguage->SetDefaultData(frmEngineWnd->smdDefault);
    smLanguage->SetData(frmEngineWnd->smdCurrent);
    loading.Finish();
    smLanguage->Apply();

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
    lbTranslater->SetCaption(recorder::TranslatorLine(info.Values(L"Language"), info.Values(L"Translator")));
}
