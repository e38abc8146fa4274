#pragma once
// A form with a text of every kind the translators set: captions, a hint, an edit's text, a memo's
// lines, list and combo items, a tab, a menu item, an action, list-view column captions (a
// collection), and an unnamed label that no language reaches.
#include "skin/language/AceMultiLang.h"
#include "skin/language/AceMultiLangConfig.h"
#include "skin/language/AceMultiLangData.h"

#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/ListView.h"
#include "toolkit/controls/Memo.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/PageControl.h"

class TfrmLangDemo : public TForm {
public:
    TfrmLangDemo(TComponent* owner, TskAceMultiLangData* data, TskAceMultiLangData* defaultData = nullptr,
                 TskAceMultiLangConfig* config = nullptr)
        : TForm(owner)
    {
        TComponentLoading loading(this);
        SetName(L"frmLangDemo");
        SetCaption(L"Record setup");
        lbTitle = Named<TLabel>(L"lbTitle");
        lbTitle->SetCaption(L"Choose what to record:");
        btnOK = Named<TButton>(L"btnOK");
        btnOK->SetCaption(L"&OK");
        btnOK->SetHint(L"Start recording");
        edFile = Named<TEdit>(L"edFile");
        edFile->SetText(L"MyVideo.avi");
        mmInfo = Named<TMemo>(L"mmInfo");
        mmInfo->Lines()->SetText(L"Tips:\r\n\r\nPress F9 to stop.\r\n");
        lbModes = Named<TListBox>(L"lbModes");
        lbModes->Items()->SetText(L"MSN Conversations\r\nFull Screen\r\nSelected Region\r\n");
        cbFormat = Named<TComboBox>(L"cbFormat");
        cbFormat->Items()->SetText(L"MPEG-1\r\nFlash Video\r\n");
        pcPages = Named<TPageControl>(L"pcPages");
        tsGeneral = new TTabSheet(this);
        tsGeneral->SetName(L"tsGeneral");
        tsGeneral->SetPageControl(pcPages);
        tsGeneral->SetCaption(L"General");
        lvFiles = Named<TListView>(L"lvFiles");
        lvFiles->SetViewStyle(vsReport);
        for (const wchar_t* caption : {L"File", L"Size", L"Date"})
            lvFiles->Columns()->Add()->SetCaption(caption);
        pmTray = new TPopupMenu(this);
        pmTray->SetName(L"pmTray");
        miShow = new TMenuItem(this);
        miShow->SetName(L"miShow");
        miShow->SetCaption(L"&Show");
        miShow->SetHint(L"Show the main window");
        pmTray->Items()->Add(miShow);
        alMain = new TActionList(this);
        alMain->SetName(L"alMain");
        acStop = new TAction(this);
        acStop->SetName(L"acStop");
        acStop->SetCaption(L"S&top");
        acStop->SetActionList(alMain);
        lbUnnamed = new TLabel(this);
        lbUnnamed->SetParent(this);
        lbUnnamed->SetCaption(L"unnamed");
        smLanguage = new TskAceMultiLang(this);
        smLanguage->SetName(L"smLanguage");
        smLanguage->SetData(data);
        smLanguage->SetDefaultData(defaultData);
        smLanguage->SetConfig(config);
        loading.Finish();
    }

    TLabel* lbTitle;
    TButton* btnOK;
    TEdit* edFile;
    TMemo* mmInfo;
    TListBox* lbModes;
    TComboBox* cbFormat;
    TPageControl* pcPages;
    TTabSheet* tsGeneral;
    TListView* lvFiles;
    TPopupMenu* pmTray;
    TMenuItem* miShow;
    TActionList* alMain;
    TAction* acStop;
    TLabel* lbUnnamed;
    TskAceMultiLang* smLanguage;

private:
    template <class C>
    C* Named(const wchar_t* name)
    {
        auto* control = new C(this);
        control->SetName(name);
        control->SetParent(this);
        return control;
    }
};
