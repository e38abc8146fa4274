#pragma once
// The options dialog: start with Windows, the update check, where the settings are kept, the message
// boxes' show-again memory, the default recordings folder, codecs, frame rate, format and sound input,
// and the time stamp. OK stores everything at once; Cancel stores nothing.
#include "recorder/forms/CodecConfigButtons.h"
#include "recorder/forms/RecordDevices.h"
#include "recorder/forms/RecordLists.h"
#include "toolkit/forms/Form.h"

#include <memory>

class TskAceMultiLang;
class TskSkinButton;
class TskSkinCheckRadioBox;
class TskSkinColorButton;
class TskSkinColorDialog;
class TskSkinComboBox;
class TskSkinEdit;
class TskSkinForm;
class TskSkinPageControl;
class TskSkinSelectDirectoryDialog;
class TskSkinTabSheet;

class TfrmOptionForm : public TForm {
public:
    explicit TfrmOptionForm(TComponent* owner);

    TskSkinForm* skSkinForm = nullptr;
    // cbVideoCodec, cbFrameRate, cbbFormat, cbAudioInput, cbAudioCodec, cbAudioLine1, cbAudioLine2.
    TRecordLists Lists;
    TCodecConfigButtons Codecs;
    TskAceMultiLang* smLanguage = nullptr;
    TskSkinPageControl* pcSetting = nullptr;
    TskSkinTabSheet* tsGeneral = nullptr;
    TskSkinTabSheet* tsSnap = nullptr;
    TskSkinTabSheet* tsEffect = nullptr;
    TskSkinCheckRadioBox* cbAutoRun = nullptr;
    TskSkinCheckRadioBox* cbAutoUpdate = nullptr;
    TskSkinComboBox* cbAllUsers = nullptr;
    TskSkinButton* btnClearShowAgainFlag = nullptr;
    TskSkinEdit* edtFN = nullptr;
    TskSkinButton* btnBrowse = nullptr;  // "skSkinButton4"
    TskSkinSelectDirectoryDialog* sd = nullptr;
    TskSkinCheckRadioBox* cbCaptureAudio = nullptr;
    TskSkinCheckRadioBox* ckbDisplayTimeStamp = nullptr;
    TskSkinCheckRadioBox* ckbTimeStampShadow = nullptr;
    TskSkinCheckRadioBox* ckbDisplayTimeStampBG = nullptr;
    TskSkinColorButton* btnCTimeStampColor = nullptr;
    TskSkinColorButton* btnCTimeStampBGColor = nullptr;
    TskSkinColorButton* btnCShadowColor = nullptr;
    // The three colour buttons' "More colors..." window, named so that the language sets its caption.
    TskSkinColorDialog* cdColor = nullptr;
    TskSkinButton* btnOk = nullptr;
    TskSkinButton* btnCancel = nullptr;

private:
    void CreateGeneralPage();
    void CreateRecordPage();
    void CreateEffectPage();
    void LoadSettings();
    void SaveSettings();
    void btnOkClick(TObject* sender);
    void skSkinButton4Click(TObject* sender);
    void btnClearShowAgainFlagClick(TObject* sender);
    void cbAllUsersChange(TObject* sender);
    void cbAudioInputChange(TObject* sender);

    std::unique_ptr<TRecordDevices> m_devices;
    bool m_loading = false;
};
