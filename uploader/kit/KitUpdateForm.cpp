#include "uploader/kit/KitUpdateForm.h"

#include "uploader/kit/KitEngine.h"
#include "uploader/kit/KitForm.h"
#include "uploader/kit/KitTexts.h"
#include "uploader/kit/NamedComponent.h"
#include "uploader/kit/UpdateReply.h"

#include "uploader/core/SettingsInstance.h"
#include "uploader/core/SingleDownloader.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/form/SkinForm.h"

#include "codecs/png/PngPicture.h"

#include "apptools/DmDebug.h"
#include "apptools/SPTools.h"

#include "toolkit/forms/Application.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/objects/Timer.h"

#include "rtl/FileSystem.h"

#include <cmath>

namespace {

const String kLogTag = L"KitUpdate";
constexpr int kClientWidth = 360;
constexpr int kInfoHeight = 110;
constexpr int kButtonRowHeight = 40;
constexpr int kLogoHeight = 60;
constexpr UINT kTimerInterval = 200;
constexpr std::size_t kMaxUpdateReply = 64 * 1024;

TKitSettings& Settings()
{
    return *SettingsInstance();
}

// A text the language lacks keeps the built-in one: never a blank caption or button.
String LibText(const TKitText& text)
{
    const TKitEngine* engine = EngineInstance();
    const String value = engine ? engine->LibResText(text.Key) : String();
    return value.empty() ? String(text.Builtin) : value;
}

TskSkinButton* AddButton(TComponent* owner, TWinControl* parent, const wchar_t* name, const String& caption,
                         TModalResult result, int left, int top)
{
    auto* button = NamedComponent<TskSkinButton>(owner, name);
    button->SetParent(parent);
    button->SetCaption(caption);
    button->SetModalResult(result);
    button->SetBounds(left, top, 90, 26);
    return button;
}

TskSkinStdLabel* AddLabel(TComponent* owner, TWinControl* parent, const wchar_t* name, const String& caption,
                          int top, int height)
{
    auto* label = NamedComponent<TskSkinStdLabel>(owner, name);
    label->SetParent(parent);
    label->SetWordWrap(true);
    label->SetCaption(caption);
    label->SetBounds(12, top, kClientWidth - 24, height);
    return label;
}

TskSkinPanel* AddPanel(TComponent* owner, TWinControl* parent, const wchar_t* name, TAlign align, int height)
{
    auto* panel = NamedComponent<TskSkinPanel>(owner, name);
    panel->SetParent(parent);
    panel->SetHeight(height);
    panel->SetAlign(align);
    return panel;
}

}  // namespace

TfrmKitUpdateForm::TfrmKitUpdateForm(TComponent* owner) : TForm(owner)
{
    TComponentLoading loading(this);
    SetName(L"frmKitUpdateForm");
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    SetCaption(update_text::Caption.Builtin);
    SetClientWidth(kClientWidth);
    BuildControls();
    OnCreate = TNotifyEvent(this, &TfrmKitUpdateForm::FormCreate);
    OnKeyUp = TKeyEvent(this, &TfrmKitUpdateForm::FormKeyUp);
    loading.Finish();
}

TfrmKitUpdateForm::~TfrmKitUpdateForm()
{
    // The transfer's worker is let go while the downloader, which the form owns, still lives: it ends
    // by itself and reaches nothing of ours.
    if (m_sdDownload)
        m_sdDownload->Stop();
    BeginDestroy();
}

void TfrmKitUpdateForm::BuildControls()
{
    namespace text = update_text;
    m_pnLogo = AddPanel(this, this, L"pnLogo", alTop, kLogoHeight);
    m_imgLogo = NamedComponent<TImage>(this, L"imgLogo");
    m_imgLogo->SetParent(m_pnLogo);
    m_imgLogo->SetAlign(alClient);

    m_pnProcess = AddPanel(this, this, L"pnProcess", alTop, kButtonRowHeight);
    m_pnProcess->SetVisible(false);
    m_lbProcess = AddLabel(this, m_pnProcess, L"lbProcess", text::Connecting.Builtin, 12, 18);
    m_lbProcess->SetWidth(kClientWidth - 130);
    m_btnCancelProcess = AddButton(this, m_pnProcess, L"btnCancelProcess", text::Cancel.Builtin, mrCancel,
                                   kClientWidth - 100, 7);
    m_btnCancelProcess->OnClick = TNotifyEvent(this, &TfrmKitUpdateForm::Ok2Click);

    m_pnOK = AddPanel(this, this, L"pnOK", alBottom, kButtonRowHeight);
    m_btnOK2 = AddButton(this, m_pnOK, L"btnOK2", L"&Ok", mrCancel, (kClientWidth - 90) / 2, 7);
    m_btnOK2->SetEnabled(false);
    m_btnOK2->OnClick = TNotifyEvent(this, &TfrmKitUpdateForm::Ok2Click);

    m_pnOkCancel = AddPanel(this, this, L"pnOkCancel", alBottom, kButtonRowHeight);
    m_btnOK = AddButton(this, m_pnOkCancel, L"btnOK", text::Ok.Builtin, mrOk, kClientWidth / 2 - 100, 7);
    m_btnOK->SetEnabled(false);
    m_btnOK->SetDefault(true);
    m_btnOK->OnClick = TNotifyEvent(this, &TfrmKitUpdateForm::OkClick);
    m_btnCancel = AddButton(this, m_pnOkCancel, L"btnCancel", text::Cancel.Builtin, mrCancel, kClientWidth / 2 + 10, 7);
    m_btnCancel->OnClick = TNotifyEvent(this, &TfrmKitUpdateForm::CancelClick);

    m_pnInfo = AddPanel(this, this, L"pnInfo", alClient, kInfoHeight);
    m_lbInfo = AddLabel(this, m_pnInfo, L"lbInfo", text::Connecting.Builtin, 12, 48);
    m_lblTimer = AddLabel(this, m_pnInfo, L"lblTimer", text::Timer.Builtin, 62, 18);
    m_lblTimer->SetVisible(false);
    m_cbAutoCheckUpdate = NamedComponent<TskSkinCheckRadioBox>(this, L"cbAutoCheckUpdate");
    m_cbAutoCheckUpdate->SetParent(m_pnInfo);
    m_cbAutoCheckUpdate->SetCaption(text::AutoCheck.Builtin);
    m_cbAutoCheckUpdate->SetBounds(12, 82, kClientWidth - 24, 22);

    SetClientHeight(kLogoHeight + kInfoHeight + kButtonRowHeight);

    m_skinForm = NamedComponent<TskSkinForm>(this, L"spdynmcsknfrm1");
    m_clfrm1 = NamedComponent<TKitForm>(this, L"clfrm1");
    m_clfrm1->SetRuntimeSetSkinData(true);
    m_clfrm1->SetRuntimeSetLanguageData(true);
    m_sdDownload = NamedComponent<TSingleDownloader>(this, L"sdDownload");
    m_sdDownload->SetHttpCharset(KAnsi);
    // A reply is a few lines; a server that sends more is no update server.
    m_sdDownload->SetMaxText(kMaxUpdateReply);
    m_sdDownload->OnDoneString = TDownloadDoneStringEvent(this, &TfrmKitUpdateForm::DownloadDoneString);
    m_sdDownload->OnError = TNotifyEvent(this, &TfrmKitUpdateForm::DownloadError);
    m_tmrTimer = NamedComponent<TTimer>(this, L"tmrTimer");
    m_tmrTimer->SetEnabled(false);
    m_tmrTimer->SetInterval(kTimerInterval);
    m_tmrTimer->OnTimer = TNotifyEvent(this, &TfrmKitUpdateForm::TimerTick);
}

void TfrmKitUpdateForm::SetLibText(TControl* control, const TKitText& text)
{
    control->SetCaption(LibText(text));
}

void TfrmKitUpdateForm::FormCreate(TObject*)
{
    namespace text = update_text;
    RegisterPngPictureFormat();
    const String logo = IncludeTrailingBackslashEx(Settings().ProgramFolder()) + L"res\\images\\update.png";
    bool loaded = false;
    if (FileExists(logo)) {
        try {
            m_imgLogo->Picture()->LoadFromFile(logo);
            loaded = m_imgLogo->Picture()->Width() > 0 && m_imgLogo->Picture()->Height() > 0;
        } catch (const Exception&) {
            loaded = false;  // a broken picture: no logo
        }
    }
    if (loaded) {
        const int height = m_imgLogo->Picture()->Height();
        SetClientWidth(m_imgLogo->Picture()->Width());
        SetClientHeight(ClientHeight() - m_pnLogo->Height() + height);
        m_pnLogo->SetHeight(height);
    } else {
        m_pnLogo->SetVisible(false);
        m_imgLogo->SetVisible(false);
        SetClientHeight(ClientHeight() - m_pnLogo->Height());
    }

    SetLibText(this, text::Caption);
    SetLibText(m_btnOK, text::Ok);
    SetLibText(m_btnOK2, text::Ok);
    SetLibText(m_btnCancel, text::Cancel);
    SetLibText(m_cbAutoCheckUpdate, text::AutoCheck);
    SetLibText(m_lbInfo, text::Connecting);

    m_pnOkCancel->SetVisible(false);
    if (Settings().ReadBool(L"Update.NoAutoCheck"))
        m_cbAutoCheckUpdate->SetVisible(false);
    m_cbAutoCheckUpdate->SetChecked(Settings().ReadBool(L"Update.AutoCheck"));
    m_delaySeconds = UpdateCountdownSeconds(Settings().ReadInteger(L"Update.DelaySeconds"));
}

void TfrmKitUpdateForm::Log(const String& text)
{
    GetDmDebugger()->TraceMsgWithTag(text, kLogTag);
}

void TfrmKitUpdateForm::StartCheck(bool modal, bool show, bool showResult, bool compact, bool autoClose)
{
    m_countdownStart = 0;
    m_modal = modal;
    m_showForm = show;
    m_wantResult = showResult;
    m_compact = compact;
    m_autoClose = autoClose;
    m_active = true;

    TKitEngine* engine = EngineInstance();
    const String address = engine ? engine->GetNamedUrl(L"Update", true) : String();
    Log(L"Update URL : " + address);

    if (compact) {
        m_pnOK->SetVisible(false);
        m_pnOkCancel->SetVisible(false);
        m_pnLogo->SetVisible(false);
        m_pnInfo->SetVisible(false);
        m_pnProcess->SetVisible(true);
        SetBorderStyle(bsNone);
        m_pnProcess->SetAlign(alTop);
        SetClientHeight(m_pnProcess->Height());
    }

    m_sdDownload->SetURL(address);
    m_sdDownload->DownloadToString();

    if (modal)
        ShowModal();
    else if (show)
        Show();
}

void TfrmKitUpdateForm::DownloadDoneString(TObject*, const String& reply)
{
    Log(L"Update Net : " + reply);
    Settings().WriteFloat(L"Update.LastDate", Now());
    if (!m_active)
        return;
    const TUpdateReply parsed = ParseUpdateReply(reply, Settings().ReadString(L"App.MagicWord"));
    bool show = false;
    if (parsed.MagicWordMatches) {
        Settings().WriteStrings(parsed.Settings);
        for (const String& name : parsed.Refused)
            Log(L"Update reply may not set " + name);
        Settings().WriteInteger(L"Update.Times", Settings().ReadInteger(L"Update.Times") + 1);
        if (m_wantResult && parsed.Result == 1) {
            m_infoText = parsed.Info;
            m_pageUrl = parsed.Page;
            show = true;
        } else if (m_wantResult && parsed.Result == 0 && Visible()) {
            m_infoText = LibText(update_text::UpToDate);
            m_pageUrl.clear();
            show = true;
        }
    } else if (Visible()) {
        m_infoText = LibText(update_text::NetError);
        m_pageUrl.clear();
        show = true;
    }
    m_active = false;
    if (show)
        ::PostMessageW(Handle(), WM_KIT_UPDATE_SHOWRESULT, 0, 0);
    else
        Close();
}

void TfrmKitUpdateForm::DownloadError(TObject*)
{
    m_active = false;
    Log(L"Update Net Error !");
    if (m_wantResult && Visible()) {
        m_infoText = LibText(update_text::NetError);
        m_pageUrl.clear();
        ::PostMessageW(Handle(), WM_KIT_UPDATE_SHOWRESULT, 0, 0);
    } else {
        Close();
    }
}

void TfrmKitUpdateForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // Owned by the form it was made for: a window stays above its owner, so the result is never
    // hidden behind the main form however the two are activated.
    if (auto* owner = dynamic_cast<TForm*>(Owner()); owner && owner->HandleAllocated())
        params.WndParent = owner->Handle();
}

void TfrmKitUpdateForm::WndProc(TMessage& message)
{
    if (message.Msg == WM_KIT_UPDATE_SHOWRESULT) {
        ShowResult();
        message.Result = 0;
        return;
    }
    // Esc closes the dialog, whichever of its controls has the keyboard.
    if (message.Msg == CM_DIALOGKEY && message.WParam == VK_ESCAPE) {
        m_sdDownload->Stop();
        m_active = false;
        SetModalResult(mrCancel);
        if (!Modal())
            Close();
        message.Result = 1;
        return;
    }
    TForm::WndProc(message);
}

void TfrmKitUpdateForm::ShowResult()
{
    m_lbInfo->SetCaption(m_infoText);
    const bool withPage = !m_pageUrl.empty();
    m_pnOkCancel->SetVisible(withPage);
    m_pnOK->SetVisible(!withPage);
    m_btnOK->SetEnabled(true);
    m_btnOK2->SetEnabled(true);
    m_btnCancel->SetVisible(withPage);
    if (!Visible())
        ShowWithoutFocus();
    if (m_autoClose)
        m_tmrTimer->SetEnabled(true);
}

void TfrmKitUpdateForm::ShowWithoutFocus()
{
    // The result comes while the user may be typing elsewhere: the keys stay where they go.
    const HWND focused = ::GetFocus();
    const HWND active = ::GetActiveWindow();
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    Show();
    if (active && active != Handle() && ::GetActiveWindow() != active) {
        ::SetActiveWindow(active);
        if (focused && ::IsWindow(focused))
            ::SetFocus(focused);
    }
    // Shown, but on top of the window the user works in, so that it is seen.
    ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmKitUpdateForm::TimerTick(TObject*)
{
    if (m_countdownStart == 0)
        m_countdownStart = Now();
    constexpr double kSecondsPerDay = 24.0 * 60 * 60;
    const int elapsed = static_cast<int>(std::floor((Now() - m_countdownStart) * kSecondsPerDay + 1e-6));
    const int left = UpdateSecondsLeft(m_delaySeconds, elapsed);
    m_lblTimer->SetCaption(FormatBracedArgs(LibText(update_text::Timer), {std::to_wstring(left)}));
    m_lblTimer->SetVisible(true);
    if (elapsed >= m_delaySeconds) {
        m_tmrTimer->SetEnabled(false);
        Close();
    }
}

void TfrmKitUpdateForm::StoreAutoCheck()
{
    if (!Settings().ReadBool(L"Update.NoAutoCheck"))
        Settings().WriteBool(L"Update.AutoCheck", m_cbAutoCheckUpdate->Checked());
}

void TfrmKitUpdateForm::OkClick(TObject*)
{
    StoreAutoCheck();
    if (!m_pageUrl.empty() && EngineInstance())
        EngineInstance()->OpenUrl(m_pageUrl);
    Close();
}

void TfrmKitUpdateForm::Ok2Click(TObject*)
{
    m_sdDownload->Stop();
    m_active = false;
    StoreAutoCheck();
    Close();
}

void TfrmKitUpdateForm::CancelClick(TObject*)
{
    Close();
}

void TfrmKitUpdateForm::FormKeyUp(TObject*, WORD& key, TShiftState)
{
    m_sdDownload->Stop();
    if (key == VK_ESCAPE) {
        m_active = false;
        SetModalResult(mrCancel);
        if (!Modal())
            Close();
    }
}

void TfrmKitUpdateForm::DoClose(TCloseAction& action)
{
    // Esc is heard twice (as a dialog key and as a released key): the form is freed once.
    if (m_released) {
        action = caNone;
        return;
    }
    TForm::DoClose(action);
    m_tmrTimer->SetEnabled(false);
    if (!Modal() && action == caHide)
        action = caFree;
    m_released = action == caFree;
}

bool TfrmKitUpdateForm::WaitForTransfers(unsigned milliseconds)
{
    TSingleDownloader::StopAll();
    return TSingleDownloader::WaitForWorkers(milliseconds);
}
