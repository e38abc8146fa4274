#pragma once
// Chatvault's About box: the logo (a link to the maker's site), the product name, the version, a
// notice line and, for a translated language, who translated it.
#include "toolkit/forms/Form.h"

class TskAceMultiLang;
class TskSkinButton;
class TskSkinForm;
class TskSkinLinkImage;
class TskSkinStdLabel;

class TfrmAboutForm : public TForm {
public:
    explicit TfrmAboutForm(TComponent* owner);

    TskSkinForm* skSkinForm = nullptr;
    TskSkinLinkImage* imgLogo = nullptr;
    TskSkinStdLabel* lbAbout = nullptr;
    TskSkinStdLabel* lbCopyRight = nullptr;
    TskSkinStdLabel* lbVersion = nullptr;
    TskSkinStdLabel* lbTranslater = nullptr;
    TskSkinButton* btnOK = nullptr;
    TskAceMultiLang* smLanguage = nullptr;

private:
    void LoadLogo();
    void ShowVersion();
    void ShowTranslator();
};
