#include "recorder/forms/FormBuilding.h"

#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"

TskSkinStdLabel* PlaceLabel(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                            int left, int top, int width)
{
    auto* label = PlaceControl<TskSkinStdLabel>(owner, parent, name, left, top, width, 18);
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, 18);  // the empty label had shrunk to nothing
    label->SetCaption(caption);
    return label;
}

TskSkinComboBox* PlaceList(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, int top, int width)
{
    auto* list = PlaceControl<TskSkinComboBox>(owner, parent, name, left, top, width, 22);
    list->SetStyle(skcbFixedStyle);
    return list;
}

TskSkinCheckRadioBox* PlaceCheck(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                                 int left, int top, int width)
{
    auto* box = PlaceControl<TskSkinCheckRadioBox>(owner, parent, name, left, top, width, 22);
    box->SetCaption(caption);
    return box;
}

TskSkinForm* MakeSkinnedDialog(TForm* form, const wchar_t* name, const wchar_t* caption, int width, int height)
{
    form->SetName(name);
    form->SetCaption(caption);
    form->SetBorderStyle(bsDialog);
    form->SetBorderIcons({biSystemMenu});
    form->SetPosition(poScreenCenter);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    auto* skinForm = new TskSkinForm(form);
    skinForm->SetName(L"skSkinForm");
    skinForm->SetSkinData(frmEngineWnd->skSkinData);
    skinForm->SetBorderIcons({});  // the close button only
    skinForm->SetSizeable(false);
    return skinForm;
}

TskAceMultiLang* AddTranslator(TForm* form)
{
    auto* language = new TskAceMultiLang(form);
    language->SetName(L"smLanguage");
    language->SetConfig(frmEngineWnd->skcConfig);
    language->SetDefaultData(frmEngineWnd->smdDefault);
    language->SetData(frmEngineWnd->smdCurrent);
    return language;
}
