#include "uploader/forms/CFYMainForm.h"

#include "uploader/forms/CFY_PhotoUploader.h"
#include "uploader/forms/CFY_YAPIUploader.h"
#include "uploader/kit/NamedComponent.h"
#include "uploader/core/RememberedPassword.h"

#include "uploader/core/CFYRec.h"
#include "uploader/core/KitSettings.h"
#include "uploader/core/SettingsInstance.h"
#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitForm.h"
#include "uploader/kit/KitMultiLang.h"
#include "uploader/kit/KitTexts.h"
#include "uploader/upload/MainFormRules.h"
#include "uploader/upload/ServiceAddresses.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/text_fields/SkinMemo.h"
#include "skin/text_fields/SkinPasswordEdit.h"

#include "apptools/DmDebug.h"
#include "apptools/SPTools.h"

#include "toolkit/forms/Application.h"
#include "toolkit/objects/Timer.h"

#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kClientWidth = 440;
constexpr int kLabelLeft = 14;
constexpr int kFieldLeft = 120;
constexpr int kFieldWidth = kClientWidth - kFieldLeft - 24;
constexpr int kBrowseWidth = 100;  // room for the longest translation, "Durchsuchen..."
constexpr int kLoginHeight = 104;
constexpr int kInfoHeight = 272;
constexpr int kButtonHeight = 56;
constexpr int kRowPitch = 28;

TskSkinStdLabel* AddLabel(TComponent* owner, TWinControl* parent, const wchar_t* name, const wchar_t* caption,
                          int top)
{
    auto* label = NamedControl<TskSkinStdLabel>(owner, parent, name);
    label->SetCaption(caption);
    label->SetBounds(kLabelLeft, top + 3, kFieldLeft - kLabelLeft - 6, 18);
    return label;
}

TskSkinEdit* AddEdit(TComponent* owner, TWinControl* parent, const wchar_t* name, int top, int width = kFieldWidth)
{
    auto* edit = NamedControl<TskSkinEdit>(owner, parent, name);
    edit->SetBounds(kFieldLeft, top, width, 22);
    return edit;
}

std::string ResourceBytes(const wchar_t* name)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC found = ::FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char*>(bytes), ::SizeofResource(module, found)) : std::string();
}

}  // namespace

TCFY_MainForm::TCFY_MainForm(TComponent* owner) : TForm(owner), m_job(YTRec())
{
    TComponentLoading loading(this);
    SetName(L"CFY_MainForm");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(kClientWidth);
    SetClientHeight(kLoginHeight + kInfoHeight + kButtonHeight);
    BuildControls();
    BuildEngine();
    OnCreate = TNotifyEvent(this, &TCFY_MainForm::FormCreate);
    loading.Finish();
}

TCFY_MainForm::~TCFY_MainForm()
{
    BeginDestroy();
}

void TCFY_MainForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.Style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}

void TCFY_MainForm::BuildControls()
{
    m_pnLogin = NamedControl<TskSkinPanel>(this, this, L"pnLogin");
    m_pnLogin->SetBounds(8, 8, kClientWidth - 16, kLoginHeight - 8);
    m_lblUserName = AddLabel(this, m_pnLogin, L"lblUserName", L"User Name", 10);
    m_edtUserName = AddEdit(this, m_pnLogin, L"edtUserName", 10, 180);
    m_lblRegister = NamedControl<TskSkinLinkLabel>(this, m_pnLogin, L"lblRegister");
    m_lblRegister->SetCaption(L"Sign Up");
    m_lblRegister->SetBounds(kFieldLeft + 192, 13, 90, 18);
    m_lblRegister->OnClick = TNotifyEvent(this, &TCFY_MainForm::RegisterClick);
    m_lblPassword = AddLabel(this, m_pnLogin, L"lblPassword", L"Password", 38);
    m_edtPassword = NamedControl<TskSkinPasswordEdit>(this, m_pnLogin, L"edtPassword");
    m_edtPassword->SetPasswordKind(pkRoundRect);
    m_edtPassword->SetBounds(kFieldLeft, 38, 180, 22);
    m_cbRememberMe = NamedControl<TskSkinCheckRadioBox>(this, m_pnLogin, L"cbRememberMe");
    m_cbRememberMe->SetCaption(L"Remember me");
    m_cbRememberMe->SetBounds(kFieldLeft, 66, 180, 22);
    m_loginRows = {{{m_lblUserName, m_edtUserName, m_lblRegister}, kRowPitch},
                   {{m_lblPassword, m_edtPassword}, kRowPitch},
                   {{m_cbRememberMe}, kRowPitch}};

    m_pnInfo = NamedControl<TskSkinPanel>(this, this, L"pnInfo");
    m_pnInfo->SetBounds(8, kLoginHeight + 4, kClientWidth - 16, kInfoHeight - 8);
    m_lblFN = AddLabel(this, m_pnInfo, L"lblFN", L"File Location", 10);
    m_edtFileName = AddEdit(this, m_pnInfo, L"edtFileName", 10, kFieldWidth - kBrowseWidth - 6);
    m_btnBrowse = NamedControl<TskSkinButton>(this, m_pnInfo, L"btnBrowse");
    m_btnBrowse->SetCaption(L"Browse...");
    m_btnBrowse->SetBounds(kFieldLeft + kFieldWidth - kBrowseWidth, 9, kBrowseWidth, 24);
    m_btnBrowse->OnClick = TNotifyEvent(this, &TCFY_MainForm::BrowseClick);
    m_lblTitle = AddLabel(this, m_pnInfo, L"lblTitle", L"Title", 38);
    m_edtTitle = AddEdit(this, m_pnInfo, L"edtTitle", 38);
    m_lblTags = AddLabel(this, m_pnInfo, L"lblTags", L"Tags", 66);
    m_edtTags = AddEdit(this, m_pnInfo, L"edtTags", 66);
    m_lblDesc = AddLabel(this, m_pnInfo, L"lblDesc", L"Description", 94);
    m_mmoDescription = NamedControl<TskSkinMemo>(this, m_pnInfo, L"mmoDescription");
    m_mmoDescription->SetScrollBars(ssBoth);
    m_mmoDescription->SetBounds(kFieldLeft, 94, kFieldWidth, 72);
    m_lblCategory = AddLabel(this, m_pnInfo, L"lblCategory", L"Category", 174);
    m_cbbCategory = NamedControl<TskSkinComboBox>(this, m_pnInfo, L"cbbCategory");
    m_cbbCategory->SetBounds(kFieldLeft, 174, kFieldWidth, 22);
    FillCategoryRows();
    m_lbPrivacy = AddLabel(this, m_pnInfo, L"lbPrivacy", L"Privacy", 202);
    m_cbPrivacy = NamedControl<TskSkinComboBox>(this, m_pnInfo, L"cbPrivacy");
    m_cbPrivacy->SetBounds(kFieldLeft, 202, 120, 22);
    m_cbShareonWeb = NamedControl<TskSkinCheckRadioBox>(this, m_pnInfo, L"cbShareonWeb");
    m_cbShareonWeb->SetCaption(L"Share On Website");
    m_cbShareonWeb->SetBounds(kFieldLeft, 232, kFieldWidth, 22);
    m_infoRows = {{{m_lblFN, m_edtFileName, m_btnBrowse}, kRowPitch},
                  {{m_lblTitle, m_edtTitle}, kRowPitch},
                  {{m_lblTags, m_edtTags}, kRowPitch},
                  {{m_lblDesc, m_mmoDescription}, 174 - 94},
                  {{m_lblCategory, m_cbbCategory}, kRowPitch},
                  {{m_lbPrivacy, m_cbPrivacy}, 232 - 202},
                  {{m_cbShareonWeb}, kRowPitch}};

    m_pnButton = NamedControl<TskSkinPanel>(this, this, L"pnButton");
    m_pnButton->SetBounds(8, kLoginHeight + kInfoHeight, kClientWidth - 16, kButtonHeight - 8);
    m_btnUpload = NamedControl<TskSkinButton>(this, m_pnButton, L"btnUpload");
    m_btnUpload->SetCaption(L"&Upload");
    m_btnUpload->SetDefault(true);
    m_btnUpload->SetBounds(kClientWidth - 16 - 200, 6, 90, 26);
    m_btnUpload->OnClick = TNotifyEvent(this, &TCFY_MainForm::UploadClick);
    m_btnCancel = NamedControl<TskSkinButton>(this, m_pnButton, L"btnCancel");
    m_btnCancel->SetCaption(L"&Close");
    m_btnCancel->SetBounds(kClientWidth - 16 - 100, 6, 90, 26);
    m_btnCancel->OnClick = TNotifyEvent(this, &TCFY_MainForm::CloseClick);

    m_tm1 = NamedComponent<TTimer>(this, L"tm1");
    m_tm1->SetEnabled(false);
    m_tm1->SetInterval(1000);
    m_tm1->OnTimer = TNotifyEvent(this, &TCFY_MainForm::AutoStartTick);
}

void TCFY_MainForm::FillCategoryRows()
{
    TStringList names;
    TStringList codes;
    for (const TCategoryRow& row : CategoryRows()) {
        names.Add(row.Name);
        codes.Add(row.Code);
    }
    const int chosen = m_cbbCategory->ItemIndex();
    m_cbbCategory->SetItems(&names);
    m_cbbCategory->SetTabWidths(&codes);
    m_cbbCategory->SetItemIndex(chosen);
}

// Moves every shown row up by the heights of the hidden rows above it; gives the height freed.
int TCFY_MainForm::CloseUpRows(const std::vector<TFieldRow>& rows)
{
    int freed = 0;
    for (const auto& row : rows) {
        const bool shown =
            std::any_of(row.Controls.begin(), row.Controls.end(), [](TControl* c) { return c->Visible(); });
        if (!shown) {
            freed += row.Height;
            continue;
        }
        for (TControl* control : row.Controls)
            control->SetTop(control->Top() - freed);
    }
    return freed;
}

// A mode that hides whole rows (photo mode has no password, privacy or share) shows no gaps where they
// were: the rows below move up, and the panels and the form shrink by what the hidden rows took.
void TCFY_MainForm::CloseUpHiddenRows()
{
    const int loginFreed = CloseUpRows(m_loginRows);
    const int infoFreed = CloseUpRows(m_infoRows);
    m_pnLogin->SetHeight(m_pnLogin->Height() - loginFreed);
    m_pnInfo->SetBounds(m_pnInfo->Left(), m_pnInfo->Top() - loginFreed, m_pnInfo->Width(),
                        m_pnInfo->Height() - infoFreed);
    m_pnButton->SetTop(m_pnButton->Top() - loginFreed - infoFreed);
    SetClientHeight(ClientHeight() - loginFreed - infoFreed);
}

void TCFY_MainForm::BuildEngine()
{
    m_cmpskin1 = NamedComponent<TskCompressedStoredSkin>(this, L"cmpskin1");
    m_cmpskin1->SetCompressedFileName(L"Default.skn");
    const std::string packed = ResourceBytes(L"SKIN_DEFAULT");
    if (!packed.empty()) {
        TMemoryStream stream;
        stream.Write(packed.data(), static_cast<std::int64_t>(packed.size()));
        m_cmpskin1->LoadFromCompressedStream(stream);
    }
    m_skSkinData = NamedComponent<TskSkinData>(this, L"skSkinData");
    m_skSkinData->SetCompressedStoredSkin(m_cmpskin1);
    m_spdynmcsknfrm1 = NamedComponent<TskSkinForm>(this, L"spdynmcsknfrm1");
    m_spdynmcsknfrm1->SetSkinData(m_skSkinData);
    m_spdynmcsknfrm1->SetSizeable(false);
    m_spdynmcsknfrm1->SetDraggAble(false);
    m_spdynmcsknfrm1->SetBorderIcons({TskBorderIcon::biSystemMenu});
    m_dlgOpen = NamedComponent<TskSkinOpenDialog>(this, L"dlgOpen");
    m_dlgOpen->Filter = L"Videos|*.avi;*.mpg;*.mpeg;*.mp4;*.wmv;*.mov;*.flv;*.3gp;*.mkv|All files|*.*";
    m_dlgOpen->SetSkinData(m_skSkinData);
    m_dlgOpen->SetCtrlSkinData(m_skSkinData);

    m_clmltlngdt1 = NamedComponent<TKitMultiLangData>(this, L"clmltlngdt1");
    TStringList builtin;
    builtin.SetText(ClipferryBuiltinLanguage());
    m_clmltlngdt1->SetDefaultData(&builtin);
    m_clmltlng1 = NamedComponent<TKitMultiLang>(this, L"clmltlng1");
    m_clmltlng1->SetLanguageData(m_clmltlngdt1);
    m_clmltlng1->OnChangeLanguage = TNotifyEvent(this, &TCFY_MainForm::LanguageChanged);

    m_cle1 = NamedComponent<TKitEngine>(this, L"cle1");
    TStringList defaults;
    for (const wchar_t* line : {L"App.Name=Clipferry", L"App.ID=$6688888", L"App.Ver=2.0.0.0", L"App.SubVer=1",
                                L"App.RegPath=Uploader", L"App.MagicWord=Facelight", L"App.PID=CFY",
                                L"App.NoAutoTitle=1", L"Path.Skins=skins", L"Path.Languages=lang",
                                L"Update.AutoCheck=0", L"Update.NoAutoCheck=1"})
        defaults.Add(line);
    m_cle1->SetSettingDefault(&defaults);
    m_cle1->SetSkinData(m_skSkinData);
    m_cle1->SetSkinForm(m_spdynmcsknfrm1);
    m_cle1->SetLanguageData(m_clmltlngdt1);
    // Every skinned control of the form paints with the form's skin, and changes with it.
    BindUnlinkedSkinData(this, m_skSkinData);
}

void TCFY_MainForm::LanguageChanged(TObject*)
{
    // A translation that does not give one row per code would send the wrong category: such a
    // list gives way to the built-in rows; the privacy box likewise keeps its two rows.
    if (m_cbbCategory->Items()->Count() != static_cast<int>(CategoryRows().size()))
        FillCategoryRows();
    if (m_cbPrivacy->Items()->Count() != 2) {
        const int chosen = m_cbPrivacy->ItemIndex();
        TStringList rows;
        rows.Add(L"Share");
        rows.Add(L"Private");
        m_cbPrivacy->SetItems(&rows);
        m_cbPrivacy->SetItemIndex(chosen);
    }
}

String TCFY_MainForm::ModeSetting(const wchar_t* name) const
{
    return ModePrefix(m_job.UploadMode) + name;
}

bool TCFY_MainForm::VideoMode() const
{
    return m_job.UploadMode == kUploadModeVideo;
}

void TCFY_MainForm::FormCreate(TObject*)
{
    TKitSettings& settings = *SettingsInstance();

    if (m_job.UploadMode == kUploadModePhoto) {
        for (TControl* control : std::initializer_list<TControl*>{m_lblPassword, m_edtPassword, m_lblRegister,
                                                                  m_cbPrivacy, m_lbPrivacy, m_cbShareonWeb})
            control->SetVisible(false);
    } else if (VideoMode()) {
        m_cbShareonWeb->SetVisible(m_job.ShareVisible);
        m_cbShareonWeb->SetChecked(m_job.ShareOnWeb);
    }
    CloseUpHiddenRows();

    // The job's skin and language win over the saved ones, without changing the saved names.
    if (!m_job.SkinFile.empty() && FileExists(m_job.SkinFile)) {
        try {
            m_skSkinData->SetCompressedStoredSkin(nullptr);
            m_skSkinData->LoadFromCompressedFile(m_job.SkinFile);
        } catch (const Exception&) {
            m_skSkinData->SetCompressedStoredSkin(m_cmpskin1);  // a broken skin: the built-in one
        }
    }
    if (!m_job.LanguageFile.empty() && FileExists(m_job.LanguageFile))
        m_clmltlngdt1->LoadFromFile(m_job.LanguageFile);
    // Titled once the job's language is in, so that the caption speaks the language of the rest of
    // the form.
    Application->SetTitle(m_cle1->AppResText(L"CFY_" + ModePrefix(m_job.UploadMode) + L"Caption"));
    SetCaption(Application->Title());

    {
        TStringList rows;
        rows.Add(L"Share");
        rows.Add(L"Private");
        if (m_cbPrivacy->Items()->Count() != 2)
            m_cbPrivacy->SetItems(&rows);
        TStringList codes;
        codes.Add(L"0");
        codes.Add(L"1");
        m_cbPrivacy->SetTabWidths(&codes);
    }
    m_cbbCategory->SetItemIndex(kDefaultCategoryRow);

    const bool remembered = settings.ReadBool(ModeSetting(L"Uploader.RememberMe"));
    if (m_edtUserName->Text().empty() && remembered) {
        m_edtUserName->SetText(settings.ReadString(ModeSetting(L"Uploader.UserName")));
        m_edtPassword->SetText(TRememberedPassword(settings, ModeSetting(L"Uploader.PassWord")).Read());
    }
    m_cbRememberMe->SetChecked(remembered);
    if (!m_job.UserName.empty()) {
        m_edtUserName->SetText(m_job.UserName);
        m_edtPassword->SetText(m_job.Password);
    }
    if (m_job.UploadMode == kUploadModePhoto && m_edtUserName->Text().empty())
        m_edtUserName->SetText(L"Guest");

    m_edtFileName->SetText(m_job.FileName);
    m_edtTitle->SetText(m_job.Title.empty() ? ExtractFileTitle(m_job.FileName) : m_job.Title);
    m_edtTags->SetText(m_job.Tags);
    const int row = CategoryRowOf(m_job.CategoryCode);
    if (row >= 0)
        m_cbbCategory->SetItemIndex(row);
    m_cbPrivacy->SetItemIndex(m_job.IsPrivate ? 1 : 0);

    if (m_job.AutoStart) {
        m_tm1->SetTag(1);
        m_tm1->SetEnabled(true);
    }
}

void TCFY_MainForm::ShowError(const String& key)
{
    m_cle1->ShowMessageDlg(key, {}, false, 0, {skmbOK}, skmtError, 0);
}

void TCFY_MainForm::Upload()
{
    TDmDebugger* debug = GetDmDebugger();
    debug->TraceEnter(L"Upload", String());
    TUploadFields fields;
    fields.VideoMode = VideoMode();
    fields.UserName = m_edtUserName->Text();
    fields.Password = m_edtPassword->Text();
    fields.Title = m_edtTitle->Text();
    fields.FileName = m_edtFileName->Text();
    fields.CategoryRow = m_cbbCategory->ItemIndex();
    const String failed = FirstFailedCheck(fields, [](const String& name) { return FileExists(name); });
    if (!failed.empty()) {
        ShowError(failed);
        debug->TraceLeave(L"Upload", String());
        return;
    }

    m_job.UserName = fields.UserName;
    m_job.Password = fields.Password;
    m_job.FileName = fields.FileName;
    m_job.Title = fields.Title;
    m_job.Tags = m_edtTags->Text();
    m_job.Description = m_mmoDescription->Text();
    m_job.CategoryCode = CategoryCodeAt(fields.CategoryRow);
    if (m_cbPrivacy->ItemIndex() == 0 || m_cbPrivacy->ItemIndex() == 1)
        m_job.IsPrivate = m_cbPrivacy->ItemIndex() == 1;

    TKitSettings& settings = *SettingsInstance();
    const bool remember = m_cbRememberMe->Checked();
    settings.WriteBool(ModeSetting(L"Uploader.RememberMe"), remember);
    settings.WriteString(ModeSetting(L"Uploader.UserName"), remember ? m_job.UserName : String());
    TRememberedPassword(settings, ModeSetting(L"Uploader.PassWord")).Write(remember ? m_job.Password : String());

    m_job.ShareOnWeb = m_cbShareonWeb->Checked() && !m_job.IsPrivate;

    std::unique_ptr<TCFY_UploadDialog> dialog;
    if (VideoMode())
        dialog = std::make_unique<TCFY_YAPIUploader>(this);
    else if (m_job.UploadMode == kUploadModePhoto)
        dialog = std::make_unique<TCFY_PhotoUploader>(this);
    if (dialog) {
        Hide();
        const TModalResult result = dialog->ShowModal();
        dialog.reset();
        if (result == mrOk)
            Close();
        else
            Show();
    }
    debug->TraceLeave(L"Upload", String());
}

void TCFY_MainForm::UploadClick(TObject*)
{
    Upload();
}

void TCFY_MainForm::CloseClick(TObject*)
{
    Close();
}

void TCFY_MainForm::RegisterClick(TObject*)
{
    TKitSettings* settings = SettingsInstance();
    const TVideoServiceAddresses addresses =
        VideoServiceAddresses([settings](const String& name) { return settings->ReadString(name); });
    OpenUrlInBrowser(Handle(), addresses.SignUp);
}

void TCFY_MainForm::BrowseClick(TObject*)
{
    // The dialog opens in the field's folder; a field naming no existing folder falls back to the
    // dialog's own choice of start folder.
    m_dlgOpen->SetFileName(m_edtFileName->Text());
    m_dlgOpen->InitialDir = ExtractFileDir(m_edtFileName->Text());
    if (!m_dlgOpen->Execute())
        return;
    m_edtFileName->SetText(m_dlgOpen->FileName());
    if (m_edtTitle->Text().empty())
        m_edtTitle->SetText(ExtractFileTitle(m_dlgOpen->FileName()));
}

void TCFY_MainForm::AutoStartTick(TObject*)
{
    m_tm1->SetEnabled(false);
    const bool armed = m_tm1->Tag() == 1;
    m_tm1->SetTag(0);  // disarmed first: a tick while the box or the dialog is up starts nothing
    if (armed)
        Upload();
}
