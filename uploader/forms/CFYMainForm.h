#pragma once
// Clipferry's main window: the upload job that the command line prepared (account, file, title,
// keywords, description, category, privacy), which the user checks and edits before pressing Upload.
// Upload checks the fields, stores the remember-me choice and runs the upload dialog of the job's
// mode modally; a confirmed upload ends the program. The form owns the application-wide parts: the
// skin container with the built-in skin, the engine, the language data and the form's translator.
#include "toolkit/forms/Form.h"

#include "rtl/String.h"

#include <vector>

struct TYTRec;
class TControl;
class TKitEngine;
class TKitMultiLang;
class TKitMultiLangData;
class TTimer;
class TskCompressedStoredSkin;
class TskSkinButton;
class TskSkinCheckRadioBox;
class TskSkinComboBox;
class TskSkinData;
class TskSkinEdit;
class TskSkinForm;
class TskSkinLinkLabel;
class TskSkinMemo;
class TskSkinOpenDialog;
class TskSkinPanel;
class TskSkinPasswordEdit;
class TskSkinStdLabel;

class TCFY_MainForm : public TForm {
public:
    explicit TCFY_MainForm(TComponent* owner);
    ~TCFY_MainForm() override;

    // Checks the fields and runs the upload; the Upload button and the automatic start call it.
    void Upload();

    TKitEngine* Engine() const { return m_cle1; }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void BuildControls();
    void BuildEngine();
    void FormCreate(TObject* sender);
    void FillCategoryRows();
    void CloseUpHiddenRows();
    void LanguageChanged(TObject* sender);
    String ModeSetting(const wchar_t* name) const;
    bool VideoMode() const;
    void ShowError(const String& key);
    void UploadClick(TObject* sender);
    void CloseClick(TObject* sender);
    void RegisterClick(TObject* sender);
    void BrowseClick(TObject* sender);
    void AutoStartTick(TObject* sender);

    // The controls that stand on one line of a panel, and the line's height.
    struct TFieldRow {
        std::vector<TControl*> Controls;
        int Height;
    };

    TYTRec& m_job;
    std::vector<TFieldRow> m_loginRows;
    std::vector<TFieldRow> m_infoRows;

    static int CloseUpRows(const std::vector<TFieldRow>& rows);

    TskSkinPanel* m_pnLogin = nullptr;
    TskSkinStdLabel* m_lblUserName = nullptr;
    TskSkinEdit* m_edtUserName = nullptr;
    TskSkinStdLabel* m_lblPassword = nullptr;
    TskSkinPasswordEdit* m_edtPassword = nullptr;
    TskSkinLinkLabel* m_lblRegister = nullptr;
    TskSkinCheckRadioBox* m_cbRememberMe = nullptr;
    TskSkinPanel* m_pnInfo = nullptr;
    TskSkinStdLabel* m_lblFN = nullptr;
    TskSkinEdit* m_edtFileName = nullptr;
    TskSkinButton* m_btnBrowse = nullptr;
    TskSkinStdLabel* m_lblTitle = nullptr;
    TskSkinEdit* m_edtTitle = nullptr;
    TskSkinStdLabel* m_lblTags = nullptr;
    TskSkinEdit* m_edtTags = nullptr;
    TskSkinStdLabel* m_lblDesc = nullptr;
    TskSkinMemo* m_mmoDescription = nullptr;
    TskSkinStdLabel* m_lblCategory = nullptr;
    TskSkinComboBox* m_cbbCategory = nullptr;
    TskSkinStdLabel* m_lbPrivacy = nullptr;
    TskSkinComboBox* m_cbPrivacy = nullptr;
    TskSkinCheckRadioBox* m_cbShareonWeb = nullptr;
    TskSkinPanel* m_pnButton = nullptr;
    TskSkinButton* m_btnUpload = nullptr;
    TskSkinButton* m_btnCancel = nullptr;
    TskCompressedStoredSkin* m_cmpskin1 = nullptr;
    TskSkinData* m_skSkinData = nullptr;
    TskSkinForm* m_spdynmcsknfrm1 = nullptr;
    TskSkinOpenDialog* m_dlgOpen = nullptr;
    TTimer* m_tm1 = nullptr;
    TKitMultiLangData* m_clmltlngdt1 = nullptr;
    TKitMultiLang* m_clmltlng1 = nullptr;
    TKitEngine* m_cle1 = nullptr;
};
