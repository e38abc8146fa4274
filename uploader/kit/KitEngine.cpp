#include "uploader/kit/KitEngine.h"

#include "uploader/kit/KitMultiLang.h"
#include "uploader/kit/KitNameLists.h"
#include "uploader/kit/KitUpdateForm.h"
#include "uploader/kit/ServerQuery.h"

#include "uploader/core/CommandLine.h"
#include "uploader/core/SettingsInstance.h"
#include "uploader/core/WinVersion.h"

#include "skin/files/CompressedStoredSkin.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"

#include "apptools/SPTools.h"

#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/PropertyRegistry.h"

#include "rtl/DateTime.h"
#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"

#include <cmath>
#include <string_view>

namespace {

TKitEngine* g_engineInstance = nullptr;

// A file name sent by another instance: a path is far below this.
constexpr DWORD kMaxCopyDataBytes = 64 * 1024;

void PublishEngine(TPublisher<TKitEngine>& p)
{
    using C = TKitEngine;
    p.Property(L"SettingOverwrite", L"TStrings", &C::SettingOverwrite, &C::SetSettingOverwrite)
        .Property(L"SettingDefault", L"TStrings", &C::SettingDefault, &C::SetSettingDefault)
        .Property(L"TitleIncludeVer", L"Boolean", &C::TitleIncludeVer, &C::SetTitleIncludeVer)
        .Property(L"SkinData", L"TskSkinData", &C::SkinData, &C::SetSkinData)
        .Property(L"SkinForm", L"TskSkinForm", &C::SkinForm, &C::SetSkinForm)
        .Property(L"SkinMenuItem", L"TMenuItem", &C::SkinMenuItem, &C::SetSkinMenuItem)
        .Property(L"OnSkinChanged", L"TNotifyEvent", &C::OnSkinChanged, &C::OnSkinChanged)
        .Property(L"LanguageData", L"TKitMultiLangData", &C::LanguageData, &C::SetLanguageData)
        .Property(L"LanguageMenuItem", L"TMenuItem", &C::LanguageMenuItem, &C::SetLanguageMenuItem)
        .Property(L"OnLanguageChanged", L"TNotifyEvent", &C::OnLanguageChanged, &C::OnLanguageChanged);
}

TForm* RequireForm(TComponent* owner)
{
    auto* form = dynamic_cast<TForm*>(owner);
    if (!form)
        throw EComponentError(L"Invalid class typecast: the engine's owner must be a form");
    return form;
}

String AnsiBytesToString(const char* bytes, int count)
{
    if (count <= 0)
        return String();
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes, count, nullptr, 0);
    String text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes, count, text.data(), length);
    return text;
}

std::string StringToAnsiBytes(const String& text)
{
    if (text.empty())
        return std::string();
    const int count = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                            nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), count, nullptr,
                          nullptr);
    return bytes;
}

String WindowsVersionText()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&info);
#pragma GCC diagnostic pop
    return std::to_wstring(info.dwMajorVersion) + L"_" + std::to_wstring(info.dwMinorVersion) + L"_" +
           info.szCSDVersion;
}

std::vector<String> FileNamesIn(const String& folder, const String& mask)
{
    TStringList found;
    ListFiles(IncludeTrailingBackslashEx(folder) + mask, &found, false);
    std::vector<String> names;
    for (int i = 0; i < found.Count(); ++i)
        names.push_back(found.Strings(i));
    return names;
}

}  // namespace

const TKitMessages& KitMessages()
{
    static const TKitMessages messages{
        ::RegisterWindowMessageW(L"Kit GetAppID"), ::RegisterWindowMessageW(L"Kit CloseApp"),
        ::RegisterWindowMessageW(L"Kit InitPost"), ::RegisterWindowMessageW(L"Kit CmdParam"),
        ::RegisterWindowMessageW(L"Kit IfBusy"),   ::RegisterWindowMessageW(L"Kit BringtoFront"),
        ::RegisterWindowMessageW(L"Kit SettingsFileFailed"),
    };
    return messages;
}

TKitEngine* EngineInstance()
{
    return g_engineInstance;
}

TKitEngine::TKitEngine(TComponent* owner)
    : TComponent(owner), m_form(RequireForm(owner)), m_settingOverwrite(std::make_unique<TStringList>()),
      m_settingDefault(std::make_unique<TStringList>())
{
    PublishProperties<TKitEngine, TComponent>(&PublishEngine);
    (void)KitMessages();
    if (!Designing())
        m_hook = std::make_unique<TKitWndProcHook>(m_form, [this](TMessage& message) { return HandleMessage(message); });
    m_settingDefault->Add(L"Path.Skins=skins");
    m_settingDefault->Add(L"Path.Languages=lang");
    ProcessArguments = [] { return SplitCommandLine(::GetCommandLineW()).Words; };
    if (!g_engineInstance) {
        g_engineInstance = this;
        Settings().SetEngineLists(m_settingOverwrite.get(), m_settingDefault.get());
        // Shown from the message loop, never inside the write (that may be an upload's start or a
        // close); before the form has a window, the start-up shows it.
        Settings().OnFileFailure = [this] {
            if (m_form->HandleAllocated())
                PostToForm(KitMessages().SettingsFileFailed);
        };
    }
}

TKitEngine::~TKitEngine()
{
    BeginDestroy();
    if (g_engineInstance == this) {
        // The program ends: a running update check is stopped and its worker joined.
        constexpr unsigned kTransferWaitMs = 2000;
        TfrmKitUpdateForm::WaitForTransfers(kTransferWaitMs);
        g_engineInstance = nullptr;
        if (TKitSettings* settings = ExistingSettingsInstance()) {
            settings->SetEngineLists(nullptr, nullptr);
            settings->OnFileFailure = nullptr;
        }
    }
    m_hook.reset();
    for (TComponent* linked : {static_cast<TComponent*>(m_skinData), static_cast<TComponent*>(m_skinForm),
                               static_cast<TComponent*>(m_languageData), static_cast<TComponent*>(m_skinMenuItem),
                               static_cast<TComponent*>(m_languageMenuItem), static_cast<TComponent*>(m_messageBox)})
        if (linked)
            linked->RemoveFreeNotification(this);
}

TKitSettings& TKitEngine::Settings() const
{
    return *SettingsInstance();
}

String TKitEngine::ProgramFolder() const
{
    return IncludeTrailingBackslashEx(Settings().ProgramFolder());
}

// ---- links ------------------------------------------------------------------------------------

void TKitEngine::Link(TComponent*& field, TComponent* value)
{
    if (field && field != value)
        field->RemoveFreeNotification(this);
    if (value)
        value->FreeNotification(this);
    field = value;
}

void TKitEngine::SetSkinData(TskSkinData* value) { Link(m_skinData, value); }
void TKitEngine::SetSkinForm(TskSkinForm* value) { Link(m_skinForm, value); }
void TKitEngine::SetSkinMenuItem(TMenuItem* value) { Link(m_skinMenuItem, value); }
void TKitEngine::SetLanguageMenuItem(TMenuItem* value) { Link(m_languageMenuItem, value); }

void TKitEngine::SetLanguageData(TKitMultiLangData* value)
{
    Link(m_languageData, value);
    if (m_languageData)
        m_languageData->SetFallbackAppName([] {
            TKitSettings* settings = ExistingSettingsInstance();
            return settings ? settings->ReadString(L"App.Name") : String();
        });
}

void TKitEngine::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_skinForm)
        m_skinForm = nullptr;
    if (component == m_languageData)
        m_languageData = nullptr;
    if (component == m_skinMenuItem) {
        m_skinMenuItem = nullptr;
        m_skinItems.clear();  // they went with their parent
    }
    if (component == m_languageMenuItem) {
        m_languageMenuItem = nullptr;
        m_languageItems.clear();
    }
    if (component == m_messageBox)
        m_messageBox = nullptr;
    std::erase(m_skinItems, component);
    std::erase(m_languageItems, component);
}

// ---- start ------------------------------------------------------------------------------------

void TKitEngine::Loaded()
{
    TComponent::Loaded();
    if (Designing())
        return;
    m_loading = true;
    try {
        if (m_skinData) {
            m_builtinSkin = m_skinData->CompressedStoredSkin();
            m_builtinSkinnableForm = m_skinData->SkinnableForm();
            const String saved = Settings().ReadString(L"Skin");
            ApplySkin(saved.empty() ? String(L"Default") : saved);
            if (m_skinMenuItem)
                BuildSkinMenu(m_skinMenuItem);
        }
        if (m_languageData) {
            const String saved = Settings().ReadString(L"Language");
            LoadLanguage(saved.empty() ? String(L"English") : saved);
            if (m_languageMenuItem)
                BuildLanguageMenu(m_languageMenuItem);
        }
    } catch (...) {
        m_loading = false;
        PostToForm(KitMessages().InitPost);
        throw;
    }
    m_loading = false;
    PostToForm(KitMessages().InitPost);
}

void TKitEngine::PostToForm(UINT message)
{
    ::PostMessageW(m_form->Handle(), message, 0, 0);
}

void TKitEngine::DoInitPost()
{
    if (OnLanguageChanged)
        OnLanguageChanged(this);
    if (OnSkinChanged)
        OnSkinChanged(this);
    UpdateTitle();
    BeginAutoUpdate();
    PostCmdLineFile();
    m_busy = false;
    ShowSettingsFileFailures();
}

void TKitEngine::ShowSettingsFileFailures()
{
    if (m_busy || Designing())
        return;
    if (Settings().TakeScopeFallBack())
        ShowMessageDlg(L"CFY_SettingsForYouAlone", {}, false, 0, {skmbOK}, skmtInformation, 0);
    for (const TKitSettingsFileFailure& failure : Settings().TakeFileFailures())
        ShowMessageDlg(L"CFY_SettingsNotSaved", {failure.FileName, failure.Reason}, false, 0, {skmbOK}, skmtWarning, 0);
}

void TKitEngine::PostCmdLineFile()
{
    const std::vector<String> arguments = ProcessArguments ? ProcessArguments() : std::vector<String>();
    if (arguments.size() < 2 || arguments[1].empty() || arguments[1][0] == L'-' || arguments[1][0] == L'/')
        return;
    m_cmdFile = arguments[1];
    PostToForm(KitMessages().CmdParam);
}

// ---- the form's messages ----------------------------------------------------------------------

bool TKitEngine::HandleMessage(TMessage& message)
{
    const TKitMessages& kit = KitMessages();
    const UINT msg = message.Msg;
    if (msg == kit.GetAppID) {
        message.Result = Settings().ReadInteger(L"App.ID");
        return true;
    }
    if (msg == kit.CloseApp) {
        // Terminate posts the quit: a running transfer ends on it as a Cancel ends it (the download
        // component's wait, the streamed post), the modal loops then close, and the program ends.
        Application->Terminate();
        return true;
    }
    if (msg == kit.InitPost) {
        DoInitPost();
        message.Result = 0;
        return true;
    }
    if (msg == kit.SettingsFileFailed) {
        ShowSettingsFileFailures();
        message.Result = 0;
        return true;
    }
    if (msg == kit.IfBusy) {
        message.Result = m_busy ? 1 : 0;
        return true;
    }
    if (msg == kit.BringToFront) {
        const bool inTray = m_skinForm && m_skinForm->TrayIcon();
        if (inTray)
            m_skinForm->RestoreFromTray();
        message.Result = inTray ? 1 : 0;
        return true;
    }
    if (msg == WM_COPYDATA && CopyDataToCmdFile(reinterpret_cast<const COPYDATASTRUCT*>(message.LParam))) {
        message.Result = 0;
        return true;
    }
    if (msg == kit.CmdParam && OnCmdFile) {
        OnCmdFile(m_cmdFile);
        message.Result = 0;
        return true;
    }
    return false;
}

bool TKitEngine::CopyDataToCmdFile(const COPYDATASTRUCT* data)
{
    if (!data || !data->lpData || data->cbData == 0 || data->cbData > kMaxCopyDataBytes)
        return false;
    const auto* bytes = static_cast<const char*>(data->lpData);
    // A sender that counted the closing NUL in sends no more of a name.
    const std::string_view text(bytes, data->cbData);
    const std::string_view name = text.substr(0, text.find('\0'));
    m_cmdFile = AnsiBytesToString(name.data(), static_cast<int>(name.size()));
    PostToForm(KitMessages().CmdParam);
    return true;
}

// ---- skins ------------------------------------------------------------------------------------

void TKitEngine::RestoreBuiltinSkin()
{
    if (m_builtinSkin && !m_builtinSkin->IsEmpty())
        m_skinData->LoadFromStoredSkin(m_builtinSkin);
    m_skinData->SetSkinnableForm(m_builtinSkinnableForm);
}

bool TKitEngine::LoadSkinFile(const String& path)
{
    // Read whole before the container takes it: a file that is no packed skin, or whose image the
    // container refuses, changes nothing.
    TskCompressedStoredSkin skin(nullptr);
    try {
        skin.LoadFromCompressedFile(path);
        if (skin.IsEmpty())
            return false;
        m_skinData->LoadFromStoredSkin(&skin);
        return !m_skinData->Empty();
    } catch (const Exception&) {
        return false;
    }
}

void TKitEngine::ApplySkin(const String& requested)
{
    if (!m_skinData)
        return;
    const String name = requested.empty() ? String(L"Default") : requested;
    if (name == m_currentSkin)
        return;
    const String folder = ProgramFolder() + Settings().ReadString(L"Path.Skins") + L"\\";
    String path = folder + name + L".skn";
    bool skinnableForm = true;
    if (!FileExists(path)) {
        path = folder + name + L".nsf.skn";
        skinnableForm = false;
    }
    const bool appliedBefore = !m_currentSkin.empty();
    bool loaded = false;
    if (FileExists(path)) {
        loaded = LoadSkinFile(path);
        if (loaded)
            m_skinData->SetSkinnableForm(skinnableForm);
        else
            RestoreBuiltinSkin();  // a broken file: the built-in skin, stored as "Default", is not tried again
    } else if (appliedBefore) {
        RestoreBuiltinSkin();
    }
    m_currentSkin = loaded ? name : String(L"Default");
    if (IsVista64Edition()) {
        m_skinData->SetShowButtonGlowFrames(false);
        m_skinData->SetShowCaptionButtonGlowFrames(false);
    }
    Settings().WriteString(L"Skin", m_currentSkin);
    TickMenu(m_skinItems, m_currentSkin);
    if (!m_loading && OnSkinChanged)
        OnSkinChanged(this);
}

const std::vector<String>& TKitEngine::ListSkins()
{
    if (!m_skinNamesListed) {
        m_skinNames = SkinNamesFromFiles(FileNamesIn(ProgramFolder() + Settings().ReadString(L"Path.Skins"), L"*.skn"));
        m_skinNamesListed = true;
    }
    return m_skinNames;
}

// ---- languages --------------------------------------------------------------------------------

void TKitEngine::LoadLanguage(const String& requested)
{
    if (!m_languageData)
        return;
    const String name = requested.empty() ? String(L"Default") : requested;
    if (name == m_currentLanguage)
        return;
    const String path = ProgramFolder() + Settings().ReadString(L"Path.Languages") + L"\\" + name + L".lan";
    if (FileExists(path)) {
        m_languageData->LoadFromFile(path);
        m_currentLanguage = name;
    } else {
        if (!m_currentLanguage.empty())
            m_languageData->UseDefault();
        m_currentLanguage = L"English";
    }
    Settings().WriteString(L"Language", m_currentLanguage);
    TickMenu(m_languageItems, m_currentLanguage);
    if (m_skinData && m_skinData->ResourceStrData()) {
        TskResourceStrData* strings = m_skinData->ResourceStrData();
        TStringList merged;
        merged.Assign(strings->ResStrings());
        LangSection(L"SkinRes", merged);
        strings->SetResStrings(&merged);
    }
    if (!m_loading && OnLanguageChanged)
        OnLanguageChanged(this);
    UpdateTitle();
}

const std::vector<String>& TKitEngine::ListLanguages()
{
    if (!m_languageNamesListed) {
        m_languageNames =
            LanguageNamesFromFiles(FileNamesIn(ProgramFolder() + Settings().ReadString(L"Path.Languages"), L"*.lan"));
        m_languageNamesListed = true;
    }
    return m_languageNames;
}

// ---- menus ------------------------------------------------------------------------------------

void TKitEngine::BuildSkinMenu(TMenuItem* parent)
{
    BuildMenu(parent, ListSkins(), m_currentSkin, m_skinItems, &TKitEngine::SkinItemClick);
}

void TKitEngine::BuildLanguageMenu(TMenuItem* parent)
{
    BuildMenu(parent, ListLanguages(), m_currentLanguage, m_languageItems, &TKitEngine::LanguageItemClick);
}

void TKitEngine::BuildMenu(TMenuItem* parent, const std::vector<String>& names, const String& current,
                           std::vector<TMenuItem*>& items, void (TKitEngine::*click)(TObject*))
{
    if (!parent || !items.empty())
        return;
    if (names.size() <= 1) {
        parent->SetVisible(false);
        return;
    }
    for (const String& name : names) {
        auto* item = new TMenuItem(parent);  // owned by the parent item
        item->SetCaption(name);
        item->SetChecked(SameText(name, current));
        item->OnClick = TNotifyEvent(this, click);
        item->FreeNotification(this);
        items.push_back(item);
    }
    for (TMenuItem* item : items)
        parent->Add(item);
}

void TKitEngine::TickMenu(std::vector<TMenuItem*>& items, const String& current)
{
    for (TMenuItem* item : items)
        item->SetChecked(SameText(item->Caption(), current));
}

void TKitEngine::SkinItemClick(TObject* sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        ApplySkin(item->Caption());
}

void TKitEngine::LanguageItemClick(TObject* sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        LoadLanguage(item->Caption());
}

// ---- texts and message boxes ------------------------------------------------------------------

String TKitEngine::LangStr(const String& section, const String& key) const
{
    String value;
    if (m_languageData)
        m_languageData->GetText(section, String(), value, key);
    return value;
}

void TKitEngine::LangSection(const String& section, TStrings& list) const
{
    if (m_languageData)
        m_languageData->MergeSection(section, list);
}

String TKitEngine::MessageText(const String& key, bool fromLibrary) const
{
    const String text = fromLibrary ? LibResText(key) : AppResText(key);
    if (!text.empty())
        return text;
    return (fromLibrary ? L"[LibRes]" : L"[AppRes]") + key;
}

String TKitEngine::LibResFormat(const String& key, const std::vector<String>& arguments) const
{
    return FormatBracedArgs(LibResText(key), arguments);
}

int TKitEngine::ShowMessageDlg(const String& key, const std::vector<String>& arguments, bool fromLibrary,
                               int defaultResult, const TskMsgDlgButtons& buttons, TskMsgDlgType dlgType,
                               int showAgainId)
{
    const String text = FormatBracedArgs(MessageText(key, fromLibrary), arguments);
    if (showAgainId != 0 && !Settings().GetShowAgain(showAgainId))
        return defaultResult != 0 ? defaultResult : Settings().GetShowAgainResult(showAgainId);
    if (!m_messageBox) {
        m_messageBox = new TskSkinMessage(m_form);
        m_messageBox->FreeNotification(this);
        m_messageBox->SetSkinData(m_skinData);
        m_messageBox->SetCtrlSkinData(m_skinData);
    }
    m_messageBox->SetShowAgainFlag(showAgainId != 0);
    m_messageBox->SetShowAgainFlagValue(showAgainId != 0);
    const int result = m_messageBox->MessageDlgWithCaption(text, GetAppName(), dlgType, buttons, 0);
    if (showAgainId != 0 && m_messageBox && !m_messageBox->ShowAgainFlagValue()) {
        Settings().SetShowAgain(showAgainId, false);
        Settings().SetShowAgainResult(showAgainId, result);
    }
    return result;
}

// ---- title ------------------------------------------------------------------------------------

String TKitEngine::GetAppName() const
{
    const String name = m_languageData ? m_languageData->GetAppName() : String();
    return name.empty() ? Settings().ReadString(L"App.Name") : name;
}

void TKitEngine::SetTitleIncludeVer(bool value)
{
    m_titleIncludeVer = value;
    if (!ComponentState().Contains(csLoading))
        UpdateTitle();
}

void TKitEngine::UpdateTitle()
{
    if (Designing())
        return;
    String title = GetAppName();
    if (m_titleIncludeVer)
        title += L"  " + Settings().ReadString(L"App.Ver");
    m_titleText = title;
    if (Settings().ReadBool(L"App.NoAutoTitle"))
        return;
    Application->SetTitle(title);
    m_form->SetCaption(title);
    if (OnTitleChange)
        OnTitleChange(this);
}

// ---- named addresses and the server query -----------------------------------------------------

String TKitEngine::GetNamedUrl(const String& name, bool withQuery) const
{
    String address = Settings().ReadString(L"URL." + name);
    if (!Trim(address).empty()) {
        String folder = ProgramFolder();
        folder.pop_back();
        address = StringReplaceAll(address, L"%exepath%", folder, true);
    } else {
        address = Settings().ReadString(L"URL.Redirect");
    }
    if (withQuery && address.size() >= 4 && SameText(address.substr(0, 4), L"http"))
        address = AppendUrlParam(address, L"ACTION=" + name + L"&" + BuildServerQuery());
    return address;
}

void TKitEngine::OpenUrl(const String& address) const
{
    OpenUrlInBrowser(Application->Handle(), address);
}

String TKitEngine::BuildServerQuery() const
{
    TKitSettings& settings = Settings();
    TServerQueryFields fields;
    int hour = 0, minute = 0;
    DecodeTime(Now(), hour, minute, fields.Seconds, fields.Milliseconds);
    fields.ProductId = settings.ReadString(L"App.PID");
    if (fields.ProductId.empty())
        fields.ProductId = settings.ReadString(L"App.MagicWord");
    fields.Language = settings.ReadString(L"Language");
    fields.StartCount = settings.StartCount();
    fields.PackedVersion = VersionToPackedInt(settings.ReadString(L"App.Ver"), TVersionPacking::Bytes);
    fields.SubVersion = settings.ReadInteger(L"App.SubVer");
    fields.WindowsVersion = WindowsVersionText();
    fields.SystemLanguage = ::GetSystemDefaultLangID();
    const String channel = ChannelName(ReadRegistryString(
        HKEY_LOCAL_MACHINE, L"Software\\" + settings.ReadString(L"App.RegPath"), L"CHL", L"unknow"));
    const std::string bytes = StringToAnsiBytes(channel);
    fields.ChannelHex = BinToHexStr(bytes.data(), static_cast<int>(bytes.size()));
    return BuildServerQueryText(fields);
}

// ---- the update check at start ----------------------------------------------------------------

void TKitEngine::BeginAutoUpdate()
{
    if (Settings().ReadBool(L"Update.BeginAuto"))
        AutoCheckForUpdate();
}

void TKitEngine::AutoCheckForUpdate()
{
    TKitSettings& settings = Settings();
    const double days = std::floor(std::fabs(Now() - settings.ReadFloat(L"Update.LastDate")));
    if (days < settings.ReadInteger(L"Update.Days"))
        return;
    const bool showResult = settings.ReadBool(L"Update.AutoCheck") && !settings.ReadBool(L"Update.NoAutoCheck") &&
                            settings.StartCount() > 0;
    auto* dialog = new TfrmKitUpdateForm(m_form);  // owned by the form; it frees itself when it closes
    dialog->StartCheck(false, false, showResult, false, settings.ReadBool(L"Update.AutoClose"));
}
