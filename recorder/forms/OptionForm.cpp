#include "recorder/forms/OptionForm.h"

#include "recorder/EngineWnd.h"
#include "recorder/RecorderMessages.h"
#include "recorder/forms/FormBuilding.h"
#include "recorder/core/FormRules.h"
#include "recorder/core/RecordingNames.h"
#include "rtl/FileNames.h"
#include "rtl/StringRoutines.h"
#include "skin/controls/SkinButton.h"
#include "skin/colour/SkinColorButton.h"
#include "skin/colour/SkinColorDialog.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 362;

// The stored folder carries no trailing "\", however many were typed or chosen.
}  // namespace

TfrmOptionForm::TfrmOptionForm(TComponent* owner) : TForm(owner)
{
    TComponentLoading loading(this);
    skSkinForm = MakeSkinnedDialog(this, L"frmOptionForm", L"Options", kClientWidth, kClientHeight);

    pcSetting = PlaceControl<TskSkinPageControl>(this, this, L"pcSetting", 8, 8, kClientWidth - 16, kClientHeight - 56);
    CreateGeneralPage();
    CreateRecordPage();
    CreateEffectPage();

    btnOk = PlaceControl<TskSkinButton>(this, this, L"btnOk", kClientWidth - 220, kClientHeight - 38, 100, 27);
    btnOk->SetCaption(L"OK");
    btnOk->SetDefault(true);
    btnCancel = PlaceControl<TskSkinButton>(this, this, L"btnCancel", kClientWidth - 110, kClientHeight - 38, 100, 27);
    btnCancel->SetCaption(L"Cancel");
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);

    smLanguage = AddTranslator(this);

    cbAutoUpdate->SetVisible(frmEngineWnd->GetSettings()->ReadConstBool(L"Update.Enable", false));
    m_devices = std::make_unique<TRecordDevices>();
    Lists.Fill(*m_devices, frmEngineWnd->LangStr(L"strNoCompress"));
    loading.Finish();
    LoadSettings();
    pcSetting->SetActivePageIndex(0);

    btnOk->OnClick = TNotifyEvent(this, &TfrmOptionForm::btnOkClick);
    btnClearShowAgainFlag->OnClick = TNotifyEvent(this, &TfrmOptionForm::btnClearShowAgainFlagClick);
    cbAllUsers->OnChange = TNotifyEvent(this, &TfrmOptionForm::cbAllUsersChange);
    Lists.AudioInput->OnChange = TNotifyEvent(this, &TfrmOptionForm::cbAudioInputChange);
    Codecs.Connect(Lists, *m_devices, this);
}

void TfrmOptionForm::CreateGeneralPage()
{
    tsGeneral = new TskSkinTabSheet(this);
    tsGeneral->SetName(L"tsGeneral");
    tsGeneral->SetPageControl(pcSetting);
    tsGeneral->SetCaption(L"General");
    cbAutoRun = PlaceCheck(this, tsGeneral, L"cbAutoRun", L"Start Chatvault with Windows", 16, 16, 380);
    cbAutoUpdate = PlaceCheck(this, tsGeneral, L"cbAutoUpdate", L"Check for new versions at start", 16, 44, 380);
    PlaceLabel(this, tsGeneral, L"lbAllUsers", L"Adopt the settings of", 16, 84, 180);
    cbAllUsers = PlaceList(this, tsGeneral, L"cbAllUsers", 200, 80, 180);
    cbAllUsers->Items()->Add(L"All Users");
    cbAllUsers->Items()->Add(L"Current User");
    btnClearShowAgainFlag = PlaceControl<TskSkinButton>(this, tsGeneral, L"btnClearShowAgainFlag", 16, 124, 200, 27);
    btnClearShowAgainFlag->SetCaption(L"Clear Show Again Flag");
}

void TfrmOptionForm::CreateRecordPage()
{
    tsSnap = new TskSkinTabSheet(this);
    tsSnap->SetName(L"tsSnap");
    tsSnap->SetPageControl(pcSetting);
    tsSnap->SetCaption(L"Record");
    PlaceLabel(this, tsSnap, L"lbDefaultPath", L"Default record path", 12, 10, 200);
    edtFN = PlaceControl<TskSkinEdit>(this, tsSnap, L"edtFN", 12, 30, 294, 22);
    btnBrowse = PlaceControl<TskSkinButton>(this, tsSnap, L"skSkinButton4", 312, 29, 96, 24);
    btnBrowse->SetCaption(L"Browse...");
    btnBrowse->OnClick = TNotifyEvent(this, &TfrmOptionForm::skSkinButton4Click);
    sd = new TskSkinSelectDirectoryDialog(this);
    sd->SetName(L"sd");
    sd->SetSkinData(frmEngineWnd->skSkinData);
    sd->SetCtrlSkinData(frmEngineWnd->skSkinData);
    cbCaptureAudio = PlaceCheck(this, tsSnap, L"cbCaptureAudio", L"Capture Audio", 12, 60, 200);
    Lists.Place(this, tsSnap, 12, 88, 214, 194);
    Codecs.Place(this, tsSnap, 12, 88, 214);
}

void TfrmOptionForm::CreateEffectPage()
{
    tsEffect = new TskSkinTabSheet(this);
    tsEffect->SetName(L"tsEffect");
    tsEffect->SetPageControl(pcSetting);
    tsEffect->SetCaption(L"Time Stamp");
    // A check box draws its box 4 px inside its left edge: the boxes line up with the labels below.
    ckbDisplayTimeStamp = PlaceCheck(this, tsEffect, L"ckbDisplayTimeStamp", L"Show the time stamp", 12, 16, 380);
    ckbTimeStampShadow = PlaceCheck(this, tsEffect, L"ckbTimeStampShadow", L"With a shadow", 12, 44, 380);
    ckbDisplayTimeStampBG = PlaceCheck(this, tsEffect, L"ckbDisplayTimeStampBG", L"On a background", 12, 72, 380);
    const struct {
        const wchar_t* labelName;
        const wchar_t* label;
        const wchar_t* name;
        TskSkinColorButton** button;
    } colours[] = {{L"lbTimeStampColor", L"Text colour", L"btnCTimeStampColor", &btnCTimeStampColor},
                   {L"lbTimeStampBGColor", L"Background colour", L"btnCTimeStampBGColor", &btnCTimeStampBGColor},
                   {L"lbShadowColor", L"Shadow colour", L"btnCShadowColor", &btnCShadowColor}};
    cdColor = new TskSkinColorDialog(this);
    cdColor->SetName(L"cdColor");
    cdColor->SetSkinData(frmEngineWnd->skSkinData);
    cdColor->SetCtrlSkinData(frmEngineWnd->skSkinData);
    int top = 112;
    for (const auto& c : colours) {
        PlaceLabel(this, tsEffect, c.labelName, c.label, 16, top + 4, 180);
        *c.button = PlaceControl<TskSkinColorButton>(this, tsEffect, c.name, 200, top, 60, 24);
        (*c.button)->SetShowAutoColor(false);
        (*c.button)->SetColorDialog(cdColor);
        top += 34;
    }
}

void TfrmOptionForm::LoadSettings()
{
    m_loading = true;
    TSettings* settings = frmEngineWnd->GetSettings();
    // The box shows this user's Run entry, whatever the setting says.
    cbAutoRun->SetChecked(frmEngineWnd->AutoRunSet());
    cbAutoUpdate->SetChecked(settings->ReadBool(L"AutoCheckUpdate", true));
    edtFN->SetText(recorder::WithoutTrailingBackslashes(ExtractFilePath(frmEngineWnd->NextOutputFileName(L"AVI"))));
    Lists.Load(*m_devices, *settings, L"Standard MPEG Encoder v6", L"MPEG Layer-3");
    Codecs.Load(*settings, Lists);
    cbCaptureAudio->SetChecked(settings->ReadBool(L"CaptureAudio", true));
    ckbDisplayTimeStamp->SetChecked(settings->ReadBool(L"DisplayTimeStamp", false));
    ckbTimeStampShadow->SetChecked(settings->ReadBool(L"EnableTimeStampShadow", false));
    ckbDisplayTimeStampBG->SetChecked(settings->ReadBool(L"DisplayTimeStampBG", false));
    btnCTimeStampColor->SetColorValue(static_cast<TColor>(settings->ReadInteger(L"TimeStampColor", RGB(255, 0, 0))));
    btnCTimeStampBGColor->SetColorValue(
        static_cast<TColor>(settings->ReadInteger(L"TimeStampBGColor", RGB(255, 255, 255))));
    btnCShadowColor->SetColorValue(static_cast<TColor>(settings->ReadInteger(L"TimeStampShadowColor", RGB(0, 0, 0))));
    cbAllUsers->SetItemIndex(frmEngineWnd->AllUsers() ? 0 : 1);
    m_loading = false;
}

void TfrmOptionForm::SaveSettings()
{
    TSettings* settings = frmEngineWnd->GetSettings();
    // The setting tells what the Run entry is, also when changing it failed (the user was told).
    frmEngineWnd->SetAutoRun(cbAutoRun->Checked());
    settings->WriteBool(L"AutoRun", frmEngineWnd->AutoRunSet());
    settings->WriteBool(L"AutoCheckUpdate", cbAutoUpdate->Checked());
    const String folder = recorder::WithoutTrailingBackslashes(Trim(edtFN->Text()));
    edtFN->SetText(folder);
    settings->WriteString(L"RecordSavingFile", folder);
    Lists.Save(*settings);
    Codecs.Save(*settings, Lists);
    settings->WriteBool(L"CaptureAudio", cbCaptureAudio->Checked());
    settings->WriteBool(L"DisplayTimeStamp", ckbDisplayTimeStamp->Checked());
    settings->WriteBool(L"EnableTimeStampShadow", ckbTimeStampShadow->Checked());
    settings->WriteBool(L"DisplayTimeStampBG", ckbDisplayTimeStampBG->Checked());
    settings->WriteInteger(L"TimeStampColor", static_cast<int>(btnCTimeStampColor->ColorValue()));
    settings->WriteInteger(L"TimeStampBGColor", static_cast<int>(btnCTimeStampBGColor->ColorValue()));
    settings->WriteInteger(L"TimeStampShadowColor", static_cast<int>(btnCShadowColor->ColorValue()));
}

void TfrmOptionForm::btnOkClick(TObject*)
{
    // An empty folder is the user's video folder; any other must be whole: the dialog stays open.
    const String folder = recorder::WithoutTrailingBackslashes(Trim(edtFN->Text()));
    if (!folder.empty() && !frmEngineWnd->AcceptRecordingsFolder(folder))
        return;
    SaveSettings();
    SetModalResult(mrOk);
}

void TfrmOptionForm::skSkinButton4Click(TObject*)
{
    sd->Directory = edtFN->Text();
    if (!sd->Execute())
        return;
    edtFN->SetText(recorder::WithoutTrailingBackslashes(sd->Directory));
}

void TfrmOptionForm::btnClearShowAgainFlagClick(TObject*)
{
    frmEngineWnd->GetSettings()->ClearShowAgain();
}

void TfrmOptionForm::cbAllUsersChange(TObject*)
{
    if (m_loading)
        return;
    const bool allUsers = cbAllUsers->ItemIndex() == 0;
    if (allUsers == frmEngineWnd->AllUsers())
        return;
    if (frmEngineWnd->ShowMessageDlg(allUsers ? L"MSGBOX_SetAllUsers" : L"MSGBOX_SetCurrentUser", {}, 0,
                                     skmtConfirmation, {skmbOK, skmbCancel}, 0) != mrOk) {
        // Cancelled: the box shows the scope in use again.
        m_loading = true;
        cbAllUsers->SetItemIndex(frmEngineWnd->AllUsers() ? 0 : 1);
        m_loading = false;
        return;
    }
    SetModalResult(mrCancel);
    ::PostMessageW(frmEngineWnd->Handle(), WM_SWITCH_SCOPE, allUsers ? 1 : 0, 0);
}

void TfrmOptionForm::cbAudioInputChange(TObject*)
{
    Lists.RefreshLines(*m_devices);
}
