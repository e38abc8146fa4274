// The main window's building: its actions, the tool bar and its layout, the panels of the client
// area, and the tips browser that comes after the first paint.
#include "recorder/forms/MainForm.h"

#include "recorder/EngineWnd.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/menus/SkinMainMenuBar.h"
#include "skin/menus/SkinToolBar.h"
#include "codecs/png/SkPngImageList.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/graphics/MeasuringCanvas.h"
#include "web/browser/EmbeddedBrowser.h"

#include <algorithm>

using namespace chatvault_layout;

TAction* TfrmMainForm::NewAction(const wchar_t* name, const wchar_t* caption, void (TfrmMainForm::*handler)(TObject*))
{
    auto* action = new TAction(this);
    action->SetName(name);
    action->SetCaption(caption);
    action->SetActionList(ActionManager);
    action->OnExecute = [this, handler](TObject* sender) { Guarded(handler, sender); };
    return action;
}

void TfrmMainForm::CreateActions()
{
    ActionManager = new TActionList(this);
    ActionManager->SetName(L"ActionManager");
    acRecord = NewAction(L"acRecord", L"&Record...", &TfrmMainForm::acRecordExecute);
    acStop = NewAction(L"acStop", L"S&top", &TfrmMainForm::acStopExecute);
    acStop->SetEnabled(false);
    acPlay = NewAction(L"acPlay", L"&Play", &TfrmMainForm::acPlayExecute);
    acPlay->SetEnabled(false);
    actUpload = NewAction(L"actUpload", L"&Upload", &TfrmMainForm::actUploadExecute);
    acOption = NewAction(L"acOption", L"&Options...", &TfrmMainForm::acOptionExecute);
    acAbout = NewAction(L"acAbout", L"A&bout...", &TfrmMainForm::acAboutExecute);
    acHelp = NewAction(L"acHelp", L"&Help ...", &TfrmMainForm::acHelpExecute);
    acHome = NewAction(L"acHome", L"Home &Page...", &TfrmMainForm::acHomeExecute);
    acUpdate = NewAction(L"acUpdate", L"&Update...", &TfrmMainForm::acUpdateExecute);
    acAlwaysOnTop = NewAction(L"acAlwaysOnTop", L"&Always On Top", &TfrmMainForm::acAlwaysOnTopExecute);
    acAlwaysOnTop->OnUpdate = TNotifyEvent(this, &TfrmMainForm::acAlwaysOnTopUpdate);
    acSkin = NewAction(L"acSkin", L"Change &Skin", &TfrmMainForm::acSkinExecute);
    acLanguage = NewAction(L"acLanguage", L"Change &Language", &TfrmMainForm::acLanguageExecute);
    acOpenFacelight = NewAction(L"acOpenFacelight", L"&Open...", &TfrmMainForm::acOpenFacelightExecute);
    acExit = NewAction(L"acExit", L"&Exit", &TfrmMainForm::acExitExecute);
    acGetMoreLanguage = NewAction(L"acGetMoreLanguage", L"&More Languages...", &TfrmMainForm::acNothingExecute);
}

void TfrmMainForm::CreateToolBar()
{
    tbBar = new TskSkinToolBar(this);
    tbBar->SetName(L"tbBar");
    tbBar->SetParent(this);
    tbBar->SetAlign(alTop);
    tbBar->SetHeight(kToolBarHeight);
    // Under the menu bar: the bar aligned last would otherwise take the top.
    tbBar->SetTop(mmbMainMenu->Top() + mmbMainMenu->Height());
    tbBar->SetSkinData(frmEngineWnd->skSkinData);
    tbBar->SetImages(frmEngineWnd->liIconsPng);
    tbBar->SetShowCaptions(true);
    const struct {
        const wchar_t* name;
        TAction* action;
        int image;
    } buttons[kToolButtonCount] = {
        {L"tbRecord", acRecord, 0}, {L"tbStop", acStop, 1},   {L"tbPlay", acPlay, 2},
        {L"tbOptions", acOption, 3}, {L"tbAbout", acAbout, 6}, {L"tbUpload", actUpload, 7},
    };
    for (const auto& b : buttons) {
        auto* button = new TskSkinSpeedButton(this);
        button->SetName(b.name);
        button->SetParent(tbBar);
        // The bar hands its skin only to the buttons it holds when it gets it: these come later.
        button->SetSkinData(frmEngineWnd->skSkinData);
        button->SetSkinDataName(L"toolbutton");
        button->SetLayout(blGlyphTop);
        button->SetImageIndex(b.image);
        button->SetAction(b.action);
        m_toolButtons.push_back(button);
    }
    // Laid out once the form is loaded: the translation, which comes then, may change the captions.
}

void TfrmMainForm::LayOutToolButtons()
{
    // A caption wider than the button (a translation) widens its button; a hidden action's button
    // leaves no gap.
    constexpr int kCaptionMargin = 8;
    m_toolButtonsLaidOut = true;
    int left = kToolButtonLeft;
    // One measuring canvas for all the captions: making one costs more than the measures.
    TMeasuringCanvas scratch;
    for (TskSkinSpeedButton* button : m_toolButtons) {
        const int width = std::max(kToolButtonWidth, button->CaptionWidth(&scratch) + kCaptionMargin);
        button->SetBounds(left, kToolButtonTop, width, kToolButtonHeight);
        if (button->Visible())
            left += width;
    }
}

void TfrmMainForm::CreatePanels()
{
    pnClient = new TskSkinPanel(this);
    pnClient->SetName(L"pnClient");
    pnClient->SetParent(this);
    pnClient->SetAlign(alClient);
    pnClient->SetSkinData(frmEngineWnd->skSkinData);

    pnInfo = new TskSkinPanel(this);
    pnInfo->SetName(L"pnInfo");
    pnInfo->SetParent(pnClient);
    // The whole client, as every show lays it out: no second layout at the first show.
    pnInfo->SetAlign(alClient);
    pnInfo->SetSkinData(frmEngineWnd->skSkinData);

    lbInfo = new TskSkinStdLabel(this);
    lbInfo->SetName(L"lbInfo");
    lbInfo->SetParent(pnInfo);
    lbInfo->SetAutoSize(false);
    lbInfo->SetWordWrap(true);
    lbInfo->SetAlign(alTop);
    lbInfo->SetHeight(kInfoTextHeight);
    lbInfo->SetSkinData(frmEngineWnd->skSkinData);
    lbInfo->SetCaption(L"Chatvault records your video conversations, a window or an area of the screen.");

    pnlwbContainer = new TskSkinPanel(this);
    pnlwbContainer->SetName(L"pnlwbContainer");
    pnlwbContainer->SetParent(pnInfo);
    pnlwbContainer->SetAlign(alClient);
    pnlwbContainer->SetSkinData(frmEngineWnd->skSkinData);
    pnlwbContainer->SetVisible(false);  // until the tips page has come (TipsPageShown)

    // The tips browser (wbTips) comes after the window's first paint: LoadTips.

    pnPreviewFrame = new TskSkinPanel(this);
    pnPreviewFrame->SetName(L"pnPreviewFrame");
    pnPreviewFrame->SetParent(pnClient);
    pnPreviewFrame->SetAlign(alClient);
    pnPreviewFrame->SetSkinData(frmEngineWnd->skSkinData);
    pnPreviewFrame->SetVisible(false);

    pnFrame = new TskSkinPanel(this);
    pnFrame->SetName(L"pnFrame");
    pnFrame->SetParent(pnPreviewFrame);
    pnFrame->SetAlign(alClient);
    pnFrame->SetSkinData(frmEngineWnd->skSkinData);

    // The preview renderer's parent window: black until the first picture.
    pnPreview = new TCustomControl(this);
    pnPreview->SetName(L"pnPreview");
    pnPreview->SetParent(pnFrame);
    pnPreview->SetAlign(alClient);
    pnPreview->SetColor(clBlack);
    pnPreview->OnResize = TNotifyEvent(this, &TfrmMainForm::pnPreviewResize);
}

void TfrmMainForm::LoadTips()
{
    if (m_tipsLoaded)
        return;
    m_tipsLoaded = true;
    wbTips = new TEmbeddedBrowser(this);
    // Made after the form was loaded, the browser is loaded on its own: its Loaded step hooks the
    // form's messages and applies its settings, as for a browser placed when the form is built.
    TComponentLoading loading(wbTips);
    wbTips->SetName(L"wbTips");
    wbTips->SetAlign(alClient);
    wbTips->SetUserInterfaceOptions({DontUseScrollBars, DontUse3DBorders, DisableHelpMenu});
    wbTips->SetDisabledPopupMenus({rcmAll});
    wbTips->SetParent(pnlwbContainer);
    wbTips->OnDocumentComplete = [this](TObject*, IDispatch*, const VARIANT&) { TipsPageShown(); };
    loading.Finish();
    // The welcome page is ours, beside the program; it finds the server's address in its fragment.
    wbTips->Navigate(frmEngineWnd->GetSettings()->ProgramFolder() + L"res\\welcome.html#" +
                     frmEngineWnd->GetNamedUrl(L"welcome", true));
}

void TfrmMainForm::TipsPageShown()
{
    if (m_tipsShown)
        return;
    m_tipsShown = true;
    ShowLayout(m_shownLayout);
}
