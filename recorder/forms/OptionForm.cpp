#include "recorder/forms/OptionForm.h"

#include "recorder/EngineWnd.h"
#include "recorder/RecorderMessages.h"
#include "recorder/core/FormRules.h"
#include "rtl/FileNames.h"
#include "rtl/StringRoutines.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"
#include "skin/form/SkinForm.h"
#include "skin/language/AceMultiLang.h"

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 330;

template <typename T>
T* Place(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    control->SetSkinData(frmEngineWnd->skSkinData);
    return control;
}

TskSkinStdLabel* PlaceLabel(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                            int left, int top, int width)
{
    auto* label = Place<TskSkinStdLabel>(owner, parent, name, left, top, width, 18);
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, 18);
    label->SetCaption(caption);
    return label;
}

TskSkinComboBox* PlaceList(TComponent* owner, TWinControl* parent, const wchar_t* name, int left, int top, int width)
{
    auto* list = Place<TskSkinComboBox>(owner, parent, name, left, top, width, 22);
    list->SetStyle(skcbFixedStyle);
    return list;
}

TskSkinCheckRadioBox* PlaceCheck(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                                 int left, int top, int width)
{
    auto* box = Place<TskSkinCheckRadioBox>(owner, parent, name, left, top, width, 22);
    box->SetCaption(caption);
    return box;
}

}  // namespace

TfrmOptionForm::TfrmOptionForm(TComponent* owner) : TForm(owner)
{
    TComponentLoading loading(this);
    SetName(L"frmOptionForm");
    SetCaption(L"Options");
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

    pcSetting = Place<TskSkinPageControl>(this, this, L"pcSetting", 8, 8, kClientWidth - 16, kClientHeight - 56);
    CreateGeneralPage();
    CreateRecordPage();
    CreateEffectPage();

    btnOk = Place<TskSkinButton>(this, this, L"btnOk", kClientWidth - 220, kClientHeight - 38, 100, 27);
    btnOk->SetCaption(L"OK");
    btnOk->SetDefault(true);
    btnCancel = Place<TskSkinButton>(this, this, L"btnCancel", kClientWidth - 110, kClientHeight - 38, 100, 27);
    btnCancel->SetCaption(L"Cancel");
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);

    smLanguage = new TskAceMultiLang(this);
    smLanguage->SetName(L"smLanguage");
    smLanguage->SetConfig(frmEngineWnd->skcConfig);
    smLanguage->SetDefaultData(frmEngineWnd->smdDefault);
    smLanguage->SetData(frmEngineWnd->smdCurrent);

    cbAutoUpdate->SetVisible(frmEngineWnd->GetSettings()->ReadConstBool(L"Update.Enable", false));
    m_devices = std::make_unique<TRecordDevices>();
    m_devices->FillVideoCodecs(cbVideoCodec->Items());
    m_devices->FillAudioCodecs(cbAudioCodec->Items());
    m_devices->FillAudioInputs(cbAudioInput->Items());
    loading.Finish();
    smLanguage->Apply();
    LoadSettings();
    pcSetting->SetActivePageIndex(0);

    btnOk->OnClick = TNotifyEvent(this, &TfrmOptionForm::btnOkClick);
    btnClearShowAgainFlag->OnClick = TNotifyEvent(this, &TfrmOptionForm::btnClearShowAgainFlagClick);
    cbAllUsers->OnChange = TNotifyEvent(this, &TfrmOptionForm::cbAllUsersChange);
    cbAudioInput->OnChange = TNotifyEvent(this, &TfrmOptionForm::cbAudioInputChange);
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
    btnClearShowAgainFlag = Place<TskSkinButton>(this, tsGeneral, L"btnClearShowAgainFlag", 16, 124, 200, 27);
    btnClearShowAgainFlag->SetCaption(L"Clear Show Again Flag");
}

void TfrmOptionForm::CreateRecordPage()
{
    tsSnap = new TskSkinTabSheet(this);
    tsSnap->SetName(L"tsSnap");
    tsSnap->SetPageControl(pcSetting);
    tsSnap->SetCaption(L"Record");
    // The folder is typed: its Browse button comes with the select-folder dialog.
    PlaceLabel(this, tsSnap, L"lbDefaultPath", L"Default record path", 12, 10, 200);
    edtFN = Place<TskSkinEdit>(this, tsSnap, L"edtFN", 12, 30, 396, 22);
    cbCaptureAudio = PlaceCheck(this, tsSnap, L"cbCaptureAudio", L"Capture Audio", 12, 60, 200);
    const int col2 = 214;
    PlaceLabel(this, tsSnap, L"lbVideoCodec", L"Video codec", 12, 88, 190);
    cbVideoCodec = PlaceList(this, tsSnap, L"cbVideoCodec", 12, 106, 190);
    PlaceLabel(this, tsSnap, L"lbFrameRate", L"Frames a second", col2, 88, 190);
    cbFrameRate = PlaceList(this, tsSnap, L"cbFrameRate", col2, 106, 90);
    for (const wchar_t* rate : kFrameRates)
        cbFrameRate->Items()->Add(rate);
    PlaceLabel(this, tsSnap, L"lbFormat", L"Format", 12, 134, 190);
    cbbFormat = PlaceList(this, tsSnap, L"cbbFormat", 12, 152, 190);
    for (const TOutputFormat& format : kOutputFormats)
        cbbFormat->Items()->Add(format.Item);
    PlaceLabel(this, tsSnap, L"lbAudioInput", L"Audio input", col2, 134, 190);
    cbAudioInput = PlaceList(this, tsSnap, L"cbAudioInput", col2, 152, 194);
    PlaceLabel(this, tsSnap, L"lbAudioCodec", L"Audio codec", 12, 180, 190);
    cbAudioCodec = PlaceList(this, tsSnap, L"cbAudioCodec", 12, 198, 190);
    PlaceLabel(this, tsSnap, L"lbAudioLines", L"Input lines", col2, 180, 190);
    cbAudioLine1 = PlaceList(this, tsSnap, L"cbAudioLine1", col2, 198, 94);
    cbAudioLine2 = PlaceList(this, tsSnap, L"cbAudioLine2", col2 + 100, 198, 94);
}

void TfrmOptionForm::CreateEffectPage()
{
    tsEffect = new TskSkinTabSheet(this);
    tsEffect->SetName(L"tsEffect");
    tsEffect->SetPageControl(pcSetting);
    tsEffect->SetCaption(L"Time Stamp");
    // The colours are kept as they are: their buttons come with the colour button.
    ckbDisplayTimeStamp = PlaceCheck(this, tsEffect, L"ckbDisplayTimeStamp", L"Show the time stamp", 16, 16, 380);
    ckbTimeStampShadow = PlaceCheck(this, tsEffect, L"ckbTimeStampShadow", L"With a shadow", 16, 44, 380);
    ckbDisplayTimeStampBG = PlaceCheck(this, tsEffect, L"ckbDisplayTimeStampBG", L"On a background", 16, 72, 380);
}

void TfrmOptionForm::LoadSettings()
{
    m_loading = true;
    TSettings* settings = frmEngineWnd->GetSettings();
    // The box shows this user's Run entry, whatever the setting says.
    cbAutoRun->SetChecked(frmEngineWnd->AutoRunSet());
    cbAutoUpdate->SetChecked(settings->ReadBool(L"AutoCheckUpdate", true));
    edtFN->SetText(ExcludeTrailingPathDelimiter(ExtractFilePath(frmEngineWnd->NextOutputFileName(L"AVI"))));
    cbFrameRate->SetItemIndex(recorder::ClampListIndex(settings->ReadInteger(L"FrameRate", 1), kFrameRateCount, 1));
    cbbFormat->SetItemIndex(recorder::ClampListIndex(settings->ReadInteger(L"OutputFormat", 1), kOutputFormatCount, 1));
    cbVideoCodec->SetItemIndex(IndexOfNamed(cbVideoCodec->Items(), settings->ReadString(L"VideoCodec", L""), 1));
    cbAudioCodec->SetItemIndex(IndexOfNamed(cbAudioCodec->Items(), settings->ReadString(L"AudioCodec", L""), 1));
    // The saved device first, then its lines, then the saved lines.
    cbAudioInput->SetItemIndex(IndexOfNamed(cbAudioInput->Items(), settings->ReadString(L"AudioInput", L""), 0));
    m_devices->FillAudioLines(cbAudioInput->ItemIndex(), cbAudioLine1->Items(), cbAudioLine2->Items());
    cbAudioLine1->SetItemIndex(
        recorder::ClampListIndex(settings->ReadInteger(L"AudioLine1", 1), cbAudioLine1->Items()->Count(), 1));
    cbAudioLine2->SetItemIndex(
        recorder::ClampListIndex(settings->ReadInteger(L"AudioLine2", 3), cbAudioLine2->Items()->Count(), 1));
    cbCaptureAudio->SetChecked(settings->ReadBool(L"CaptureAudio", true));
    ckbDisplayTimeStamp->SetChecked(settings->ReadBool(L"DisplayTimeStamp", false));
    ckbTimeStampShadow->SetChecked(settings->ReadBool(L"EnableTimeStampShadow", false));
    ckbDisplayTimeStampBG->SetChecked(settings->ReadBool(L"DisplayTimeStampBG", false));
    m_timeStampColor = static_cast<COLORREF>(settings->ReadInteger(L"TimeStampColor", RGB(255, 0, 0)));
    m_timeStampBGColor = static_cast<COLORREF>(settings->ReadInteger(L"TimeStampBGColor", RGB(255, 255, 255)));
    m_timeStampShadowColor = static_cast<COLORREF>(settings->ReadInteger(L"TimeStampShadowColor", RGB(0, 0, 0)));
    cbAllUsers->SetItemIndex(frmEngineWnd->AllUsers() ? 0 : 1);
    m_loading = false;
}

void TfrmOptionForm::SaveSettings()
{
    TSettings* settings = frmEngineWnd->GetSettings();
    settings->WriteBool(L"AutoRun", cbAutoRun->Checked());
    frmEngineWnd->SetAutoRun(cbAutoRun->Checked());
    settings->WriteBool(L"AutoCheckUpdate", cbAutoUpdate->Checked());
    String folder = Trim(edtFN->Text());
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    edtFN->SetText(folder);
    settings->WriteString(L"RecordSavingFile", folder);
    settings->WriteInteger(L"FrameRate", cbFrameRate->ItemIndex());
    settings->WriteString(L"VideoCodec", cbVideoCodec->Text());
    settings->WriteBool(L"CaptureAudio", cbCaptureAudio->Checked());
    settings->WriteString(L"AudioInput", cbAudioInput->Text());
    settings->WriteInteger(L"AudioLine1", cbAudioLine1->ItemIndex());
    settings->WriteInteger(L"AudioLine2", cbAudioLine2->ItemIndex());
    settings->WriteString(L"AudioCodec", cbAudioCodec->Text());
    settings->WriteBool(L"DisplayTimeStamp", ckbDisplayTimeStamp->Checked());
    settings->WriteBool(L"EnableTimeStampShadow", ckbTimeStampShadow->Checked());
    settings->WriteBool(L"DisplayTimeStampBG", ckbDisplayTimeStampBG->Checked());
    settings->WriteInteger(L"TimeStampColor", static_cast<int>(m_timeStampColor));
    settings->WriteInteger(L"TimeStampBGColor", static_cast<int>(m_timeStampBGColor));
    settings->WriteInteger(L"TimeStampShadowColor", static_cast<int>(m_timeStampShadowColor));
    settings->WriteInteger(L"OutputFormat", cbbFormat->ItemIndex());
}

void TfrmOptionForm::btnOkClick(TObject*)
{
    SaveSettings();
    SetModalResult(mrOk);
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
    m_devices->FillAudioLines(cbAudioInput->ItemIndex(), cbAudioLine1->Items(), cbAudioLine2->Items());
    cbAudioLine1->SetItemIndex(recorder::ClampListIndex(1, cbAudioLine1->Items()->Count(), 1));
    cbAudioLine2->SetItemIndex(recorder::ClampListIndex(3, cbAudioLine2->Items()->Count(), 1));
}
