// The main window's menus and tray: the menu bar, the tray icon's and the system menu's items, and
// the skin and language lists, made when the window first shows and ticked for what is in use.
#include "recorder/forms/MainForm.h"

#include "apptools/SPTools.h"
#include "recorder/EngineWnd.h"
#include "skin/controls/TrayIcon.h"
#include "skin/form/SkinForm.h"
#include "skin/menus/SkinMainMenu.h"
#include "skin/menus/SkinMainMenuBar.h"
#include "skin/menus/SkinPopupMenu.h"
#include "rtl/StringRoutines.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/MenuItem.h"

TMenuItem* TfrmMainForm::NewItem(const wchar_t* name, TAction* action, TMenuItem* parent)
{
    auto* item = new TMenuItem(this);
    if (name && *name)
        item->SetName(name);
    if (action)
        item->SetAction(action);
    parent->Add(item);
    return item;
}

void TfrmMainForm::AddSeparator(TMenuItem* parent)
{
    auto* item = new TMenuItem(this);
    item->SetCaption(L"-");
    parent->Add(item);
}

void TfrmMainForm::CreateMenus()
{
    skSkinMainMenu = new TskSkinMainMenu(this);
    skSkinMainMenu->SetName(L"skSkinMainMenu");
    skSkinMainMenu->SetSkinData(frmEngineWnd->skSkinData);
    TMenuItem* root = skSkinMainMenu->Items();

    TMenuItem* file = NewItem(L"miFile", nullptr, root);
    file->SetCaption(L"&File");
    NewItem(L"miRecord", acRecord, file);
    NewItem(L"miStop", acStop, file);
    NewItem(L"miPlay", acPlay, file);
    AddSeparator(file);
    NewItem(L"miExit", acExit, file);

    TMenuItem* view = NewItem(L"miView", nullptr, root);
    view->SetCaption(L"&View");
    NewItem(L"miAlwaysOnTop", acAlwaysOnTop, view);
    AddSeparator(view);
    miChangeSkin = NewItem(L"miChangeSkin", acSkin, view);
    miDefaultSkin = NewItem(L"miDefaultSkin", nullptr, miChangeSkin);
    miDefaultSkin->SetCaption(L"&Default");
    miDefaultSkin->OnClick = [this](TObject* sender) { Guarded(&TfrmMainForm::SkinMenuItemClick, sender); };
    miChangeLanguage = NewItem(L"miChangeLanguage", acLanguage, view);
    AddSeparator(miChangeLanguage);
    NewItem(L"miMoreLanguages", acGetMoreLanguage, miChangeLanguage);

    TMenuItem* tools = NewItem(L"miTools", nullptr, root);
    tools->SetCaption(L"&Tools");
    NewItem(L"miOptions", acOption, tools);
    NewItem(L"miUpload", actUpload, tools);

    TMenuItem* help = NewItem(L"miHelp", nullptr, root);
    help->SetCaption(L"&Help");
    NewItem(L"miHelpTopics", acHelp, help);
    NewItem(L"miHomePage", acHome, help);
    AddSeparator(help);
    miUpdate0 = NewItem(L"miUpdate0", acUpdate, help);
    AddSeparator(help);
    NewItem(L"miAbout", acAbout, help);

    mmbMainMenu = new TskSkinMainMenuBar(this);
    mmbMainMenu->SetName(L"mmbMainMenu");
    mmbMainMenu->SetParent(this);
    mmbMainMenu->SetAlign(alTop);
    mmbMainMenu->SetSkinData(frmEngineWnd->skSkinData);
    mmbMainMenu->SetSkinForm(skSkinForm1);
    mmbMainMenu->SetMainMenu(skSkinMainMenu);
    mmbMainMenu->SetVisible(frmEngineWnd->GetSettings()->ReadConstBool(L"MainForm.ShowMainMenu", false));

    pmTrayIcon = new TskSkinPopupMenu(this);
    pmTrayIcon->SetName(L"pmTrayIcon");
    pmTrayIcon->SetSkinData(frmEngineWnd->skSkinData);
    TMenuItem* tray = pmTrayIcon->Items();
    NewItem(L"miTrayOpen", acOpenFacelight, tray)->SetDefault(true);
    NewItem(L"miTrayRecord", acRecord, tray);
    NewItem(L"miTrayStop", acStop, tray);
    NewItem(L"miTrayPlay", acPlay, tray);
    AddSeparator(tray);
    NewItem(L"miTrayHome", acHome, tray);
    AddSeparator(tray);
    NewItem(L"miTrayAbout", acAbout, tray);
    NewItem(L"miTrayExit", acExit, tray);
    skTrayIcon->SetPopupMenu(pmTrayIcon);

    pmSystem = new TskSkinPopupMenu(this);
    pmSystem->SetName(L"pmSystem");
    pmSystem->SetSkinData(frmEngineWnd->skSkinData);
    TMenuItem* system = pmSystem->Items();
    NewItem(L"miSysAlwaysOnTop", acAlwaysOnTop, system);
    AddSeparator(system);
    NewItem(L"miSysHome", acHome, system);
    NewItem(L"miSysOptions", acOption, system);
    AddSeparator(system);
    NewItem(L"miSysExit", acExit, system);
    skSkinForm1->SetSystemMenu(pmSystem);
}

void TfrmMainForm::BuildSkinMenu()
{
    for (TMenuItem* item : SkinMenuItems)
        delete item;
    SkinMenuItems.clear();
    m_skinNames.clear();
    std::vector<String> names;
    frmEngineWnd->ListSkins(names);
    // The built-in skin by its own name, first; then each skin file by its name.
    miDefaultSkin->SetCaption(frmEngineWnd->BuiltInSkinName());
    miChangeSkin->SetVisible(true);
    for (const String& name : names) {
        auto* item = new TMenuItem(this);
        item->SetCaption(ExtractFileTitle(name));
        item->OnClick = [this](TObject* sender) { Guarded(&TfrmMainForm::SkinMenuItemClick, sender); };
        miChangeSkin->Add(item);
        SkinMenuItems.push_back(item);
        m_skinNames.push_back(ExtractFileTitle(name));
    }
}

void TfrmMainForm::SkinMenuItemClick(TObject* sender)
{
    // The skin by the name the item was made for: a caption may have gained a "&" on the way. The
    // built-in skin's item (miDefaultSkin) names no file.
    String name;
    for (size_t i = 0; i < SkinMenuItems.size(); ++i)
        if (SkinMenuItems[i] == sender)
            name = m_skinNames[i];
    frmEngineWnd->ApplySkin(name);
    LayOutToolButtons();  // the skin's caption font
    TickSkinInUse();
}

void TfrmMainForm::acSkinExecute(TObject*)
{
    TickSkinInUse();
}

void TfrmMainForm::TickSkinInUse()
{
    const String current = frmEngineWnd->GetCurrentSkin();
    miDefaultSkin->SetChecked(current.empty());
    for (size_t i = 0; i < SkinMenuItems.size(); ++i)
        SkinMenuItems[i]->SetChecked(!current.empty() && SameText(m_skinNames[i], current));
}

void TfrmMainForm::BuildLanguageMenu()
{
    for (TMenuItem* item : LanguageMenuItems)
        delete item;
    LanguageMenuItems.clear();
    std::vector<String> names, captions;
    frmEngineWnd->ListLanguages(names, captions);
    miChangeLanguage->SetVisible(!names.empty());
    for (size_t i = 0; i < names.size(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(captions[i]);
        item->SetHint(names[i]);
        item->OnClick = [this](TObject* sender) { Guarded(&TfrmMainForm::LanguageMenuItemClick, sender); };
        miChangeLanguage->Insert(0, item);
        LanguageMenuItems.push_back(item);
    }
}

void TfrmMainForm::LanguageMenuItemClick(TObject* sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        frmEngineWnd->LoadLanguage(item->Hint());
}

void TfrmMainForm::acLanguageExecute(TObject*)
{
    for (TMenuItem* item : LanguageMenuItems)
        item->SetChecked(SameText(item->Hint(), frmEngineWnd->CurrentLanguage()));
}

void TfrmMainForm::StartInTray()
{
    // The window exists, hidden, so that a second copy finds it and brings it up.
    HandleNeeded();
    ShowTrayIcon();
}

void TfrmMainForm::ShowTrayIcon()
{
    if (!skTrayIcon->IconVisible())
        skTrayIcon->SetIconVisible(true);
}
