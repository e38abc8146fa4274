#include "web/browser/EmbeddedBrowser.h"

#include "rtl/FileSystem.h"
#include "rtl/StringRoutines.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/com/StreamAdapter.h"
#include "web/download/WebCoreTools.h"
#include "web/download/WebTools.h"
#include "web/browser/BrowserText.h"
#include "web/browser/BrowserProtocolHost.h"
#include "web/browser/BrowserUnit.h"

#include <float.h>
#include <mshtml.h>

namespace {

constexpr DISPID kAmbientUserAgent = -5513;
constexpr int kReadyStateComplete = 4;
constexpr int kDefaultTextSize = 2;
constexpr DWORD kBlankPageWaitMs = 3000;
constexpr wchar_t kPostPlatformKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Post Platform";
constexpr UINT kPopupMenuItemCommands[] = {2282, 2283, 2263, 2264, 2265, 2278, 31, 26, 2266,
                                           2261, 2292, 2300, 2139, 28, 27, 2137, 2136};

// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kWebBrowserClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

void PublishEmbeddedBrowser(TPublisher<TEmbeddedBrowser>& p)
{
    RegisterEnum<TIEPopupMenuItem>(
        L"TIEPopupMenuItem",
        {L"rcsBack", L"rcsForward", L"rcsSavePageBkg", L"rcsSetAsBkg", L"rcsCopyBkg", L"rcsSetAsDeskT",
         L"rcsSelectAll", L"rcsPaste", L"rcsCreateSC", L"rcsAddToFav", L"rcsEncoding", L"rcsRefresh",
         L"rcsViewSource", L"rcsProperties", L"rcsPrint", L"rcsOpenNWindow", L"rcsOpenLink"});
    RegisterEnum<TUserAgentMode>(L"TUserAgentMode", {L"uaDefault", L"uaInternal", L"uaRegistry"});
    using B = TEmbeddedBrowser;
    p.Property(L"About", L"string", &B::About, &B::SetAbout)
        .Property(L"DisableErrors", L"TDisableErrors", &B::DisableErrors, nullptr)
        .Property(L"DialogBoxes", L"TDialogBoxes", &B::DialogBoxes, nullptr)
        .Property(L"VisualEffects", L"TVisualEffects", &B::VisualEffects, nullptr)
        .Property(L"PrintOptions", L"TPrintOptions", &B::PrintOptions, nullptr)
        .Property(L"ProxySettings", L"TProxySettings", &B::ProxySettings, nullptr)
        .Property(L"HTMLCode", L"TStrings", &B::HTMLCode, &B::SetHTMLCode)
        .Property(L"HostCSS", L"string", &B::HostCSS, &B::SetHostCSS)
        .Property(L"HostNS", L"string", &B::HostNS, &B::SetHostNS)
        .Property(L"EnableMessageHandler", L"Boolean", &B::EnableMessageHandler, &B::SetEnableMessageHandler)
        .Property(L"DisabledPopupMenuItems", L"TIEPopupMenuItems", &B::DisabledPopupMenuItems,
                  &B::SetDisabledPopupMenuItems)
        .Property(L"UserAgent", L"string", &B::UserAgent, &B::SetUserAgent)
        .Property(L"UserAgentMode", L"TUserAgentMode", &B::UserAgentMode, &B::SetUserAgentMode);
}

// The option objects' own fields, which a form sets through the browser's properties of them.
void PublishOptionObjects()
{
    PublishProperties<TDisableErrors, TPersistent>([](TPublisher<TDisableErrors>& p) {
        p.Property(L"EnableDDE", L"Boolean", &TDisableErrors::EnableDDE, &TDisableErrors::EnableDDE)
            .Property(L"fpExceptions", L"Boolean", &TDisableErrors::FpExceptions, &TDisableErrors::SetFpExceptions)
            .Property(L"ScriptErrorsSuppressed", L"Boolean", &TDisableErrors::ScriptErrorsSuppressed,
                      &TDisableErrors::ScriptErrorsSuppressed);
    });
    PublishProperties<TDialogBoxes, TPersistent>([](TPublisher<TDialogBoxes>& p) {
        p.Property(L"DisableAll", L"Boolean", &TDialogBoxes::DisableAll, &TDialogBoxes::DisableAll)
            .Property(L"ReplaceCaption", L"Boolean", &TDialogBoxes::ReplaceCaption, &TDialogBoxes::ReplaceCaption)
            .Property(L"ReplaceIcon", L"Boolean", &TDialogBoxes::ReplaceIcon, &TDialogBoxes::ReplaceIcon)
            .Property(L"NewCaption", L"WideString", &TDialogBoxes::NewCaption, &TDialogBoxes::NewCaption);
    });
    PublishProperties<TVisualEffects, TPersistent>([](TPublisher<TVisualEffects>& p) {
        p.Property(L"TextSize", L"Integer", &TVisualEffects::TextSize, &TVisualEffects::TextSize)
            .Property(L"DisableSounds", L"Boolean", &TVisualEffects::DisableSounds, &TVisualEffects::DisableSounds);
    });
    PublishProperties<TMargins, TPersistent>([](TPublisher<TMargins>& p) {
        p.Property(L"Left", L"Real", &TMargins::Left, &TMargins::Left)
            .Property(L"Right", L"Real", &TMargins::Right, &TMargins::Right)
            .Property(L"Top", L"Real", &TMargins::Top, &TMargins::Top)
            .Property(L"Bottom", L"Real", &TMargins::Bottom, &TMargins::Bottom);
    });
    RegisterEnum<TPrintOrientation>(L"TPrintOrientation", {L"poPortrait", L"poLandScape"});
    PublishProperties<TPrintOptions, TPersistent>([](TPublisher<TPrintOptions>& p) {
        using P = TPrintOptions;
        p.Property(L"Enabled", L"Boolean", &P::Enabled, &P::Enabled)
            .Property(L"Margins", L"TMargins", &P::MarginsObject, nullptr)
            .Property(L"Header", L"string", &P::Header, &P::Header)
            .Property(L"HTMLHeader", L"TStrings", &P::HTMLHeaderLines, &P::SetHTMLHeaderLines)
            .Property(L"Footer", L"string", &P::Footer, &P::Footer)
            .Property(L"Orientation", L"TPrintOrientation", &P::Orientation, &P::Orientation);
    });
    using X = TEmbeddedBrowser::TProxySettings;
    PublishProperties<X, TPersistent>([](TPublisher<X>& p) {
        p.Property(L"AutoLoadProxy", L"Boolean", &X::AutoLoadProxy, &X::AutoLoadProxy)
            .Property(L"Port", L"Integer", &X::Port, &X::Port)
            .Property(L"Password", L"string", &X::Password, &X::Password)
            .Property(L"Address", L"string", &X::Address, &X::Address)
            .Property(L"UserName", L"string", &X::UserName, &X::UserName)
            .Property(L"UserAgent", L"string", &X::UserAgent, &X::UserAgent);
    });
}

}  // namespace

UINT PopupMenuItemCommand(TIEPopupMenuItem item)
{
    return kPopupMenuItemCommands[static_cast<int>(item)];
}

void TDisableErrors::SetFpExceptions(bool value)
{
    m_fpExceptions = value;
    if (value)
        _controlfp(TBrowserUnit::Instance().SavedFpuControl(), _MCW_EM);
    else
        _controlfp(_MCW_EM, _MCW_EM);  // every floating-point exception masked
}

TEmbeddedBrowser::TEmbeddedBrowser(TComponent* owner) : TEmbeddedBrowser(owner, kWebBrowserClass) {}

TEmbeddedBrowser::TEmbeddedBrowser(TComponent* owner, const CLSID& classId)
    : TCustomEmbeddedBrowser(owner, classId)
{
    TBrowserUnit::Instance();
    Construct();
}

void TEmbeddedBrowser::Construct()
{
    PublishProperties<TEmbeddedBrowser, TCustomEmbeddedBrowser>(&PublishEmbeddedBrowser);
    PublishOptionObjects();
    ReplaceDocHost(std::make_unique<TBrowserProtocolHost>(this));
    m_about = L"Embedded browser component of Chatvault";
    m_disableErrors = std::make_unique<TDisableErrors>();
    m_dialogBoxes = std::make_unique<TDialogBoxes>();
    m_visualEffects = std::make_unique<TVisualEffects>();
    m_printOptions = std::make_unique<TPrintOptions>();
    m_printOptions->HTMLHeader.Add(L"<HTML></HTML>");
    m_proxySettings = std::make_unique<TProxySettings>();
    m_htmlCode = std::make_unique<TStringList>();
    m_htmlCode->OnChange = TNotifyEvent(this, &TEmbeddedBrowser::HTMLCodeChanged);
    m_enableMessageHandler = true;
    m_userAgentHook = TEvent<bool(String&)>(this, &TEmbeddedBrowser::InternalUserAgent);
    m_subclassHook = TNotifyEvent(this, &TEmbeddedBrowser::SubclassChildWindows);
    SetSilent(true);
}

TEmbeddedBrowser::~TEmbeddedBrowser()
{
    m_destroying = true;
    m_htmlCode->OnChange = nullptr;
    if (m_visualEffects->TextSize != kDefaultTextSize && !ComponentState().Contains(csDesigning) &&
        OleObjectCreated()) {
        try {
            SetZoom(kDefaultTextSize);
        } catch (const EOleSysError&) {
            // a control without zoom keeps what it has
        }
    }
    RemoveRegistryUserAgent();
    UnhookOwnerForm();
    ReleaseChildWindows();
}

bool TEmbeddedBrowser::NavigateFolderOrUrl(const String& text, DWORD timeOut, bool wait)
{
    if (Trim(text).empty())
        return true;
    if (DirectoryExists(text)) {
        Navigate(L"file:///" + text);
        return true;
    }
    VARIANT url;
    url.vt = VT_BSTR;
    TOwnedBstr address = MakeBstr(text);
    url.bstrVal = address.Get();
    VARIANT zero;
    zero.vt = VT_I4;
    zero.lVal = 0;
    Navigate2(url, zero, zero, zero, zero);
    if (wait || timeOut != 0)
        return WaitWhileBusy(timeOut);
    return true;
}

bool TEmbeddedBrowser::WaitWhileBusy(DWORD timeOut)
{
    if (!HandleAllocated())
        return true;
    const DWORD start = ::GetTickCount();
    while (!m_destroying && ReadyState() != kReadyStateComplete) {
        bool cancel = false;
        if (OnBusyWait)
            OnBusyWait(this, start, timeOut, cancel);
        if (cancel || (timeOut != 0 && ::GetTickCount() - start > timeOut))
            return false;
        if (Application && Application->Terminated())
            break;
        if (Application)
            Application->ProcessMessages();
        ::Sleep(1);
    }
    return true;
}

void TEmbeddedBrowser::NavigateBlank(bool wait)
{
    Navigate(L"about:blank");
    if (wait)
        WaitWhileBusy(0);
}

HRESULT TEmbeddedBrowser::LoadFromStrings(const TStrings& lines)
{
    try {
        TMemoryStream stream;
        lines.SaveToStream(stream);
        return LoadFromStream(stream);
    } catch (const Exception&) {
        return S_FALSE;
    }
}

HRESULT TEmbeddedBrowser::LoadFromStream(TMemoryStream& stream)
{
    try {
        if (!Document()) {
            // A blank page first, to hold the code. Its wait is bounded: an engine that never
            // completes the page (Wine without its HTML engine) must not hold the program.
            Navigate(L"about:blank");
            WaitWhileBusy(kBlankPageWaitMs);
        }
        const ComPtr<IDispatch> document = Document();
        ComPtr<IPersistStreamInit> persist;
        if (!document || FAILED(document.As(&persist)))
            return S_FALSE;
        stream.Seek(0, soBeginning);
        const ComPtr<IStream> adapter = TStreamAdapter::Create(&stream);
        return persist->Load(adapter.Get());
    } catch (const Exception&) {
        return S_FALSE;
    }
}

void TEmbeddedBrowser::SetHTMLCode(TStrings* lines)
{
    m_htmlCode->SetText(lines ? lines->Text() : String());
}

void TEmbeddedBrowser::HTMLCodeChanged(TObject*)
{
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading))
        return;
    if (m_htmlCode->Count() == 1 && IsNavigableCodeLine(m_htmlCode->Get(0)))
        NavigateFolderOrUrl(m_htmlCode->Get(0));
    else
        LoadFromStrings(*m_htmlCode);
}

void TEmbeddedBrowser::SetUserAgent(const String& value)
{
    if (value == m_userAgent)
        return;
    m_userAgent = value;
    ApplyUserAgent();
}

void TEmbeddedBrowser::SetUserAgentMode(TUserAgentMode value)
{
    if (value == m_userAgentMode)
        return;
    m_userAgentMode = value;
    ApplyUserAgent();
}

void TEmbeddedBrowser::ApplyUserAgent()
{
    switch (m_userAgentMode) {
    case uaDefault:
        RemoveRegistryUserAgent();
        break;
    case uaInternal:
        if (m_userAgent != m_internalUserAgent) {
            RemoveRegistryUserAgent();
            m_internalUserAgent = m_userAgent;
            AmbientPropertyChanged(kAmbientUserAgent);
        }
        break;
    case uaRegistry: {
        const String name = RegistryUserAgentValue(m_userAgent);
        if (m_registryWritten && name == m_registryUserAgent)
            break;
        RemoveRegistryUserAgent();
        TOwnedKey key;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kPostPlatformKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(),
                              nullptr) == ERROR_SUCCESS &&
            ::RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L""),
                             sizeof(wchar_t)) == ERROR_SUCCESS) {
            m_registryUserAgent = name;
            m_registryWritten = true;
        }
        break;
    }
    }
}

void TEmbeddedBrowser::RemoveRegistryUserAgent()
{
    // The key is shared with every other program: only our own value leaves it.
    if (!m_registryWritten)
        return;
    TOwnedKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kPostPlatformKey, 0, KEY_SET_VALUE, key.Put()) == ERROR_SUCCESS)
        ::RegDeleteValueW(key.Get(), m_registryUserAgent.c_str());
    m_registryWritten = false;
    m_registryUserAgent.clear();
}

bool TEmbeddedBrowser::InternalUserAgent(String& userAgent)
{
    if (m_userAgentMode != uaInternal || m_userAgent.empty())
        return false;
    userAgent = m_userAgent;
    return true;
}

void TEmbeddedBrowser::ApplyProxySettings()
{
    const TProxySettings& proxy = *m_proxySettings;
    bool applied;
    if (!proxy.UserName.empty())
        applied = ApplyProxyWithLogin(m_userAgent, proxy.Address, proxy.Port, proxy.UserName, proxy.Password);
    else
        applied = ApplyProxy(m_userAgent, proxy.Address + L":" + std::to_wstring(proxy.Port));
    TBrowserUnit::Instance().ProxyApplied(applied);
}

void TEmbeddedBrowser::SetNavigationSound(bool off)
{
    SwitchBrowserNavigationSound(off);
    if (off)
        TBrowserUnit::Instance().NavigationSoundSwitchedOff();
}

bool TEmbeddedBrowser::HasPopupMenuFilter()
{
    return TCustomEmbeddedBrowser::HasPopupMenuFilter() || !m_disabledPopupMenuItems.Empty();
}

void TEmbeddedBrowser::FilterPopupMenu(DWORD menuKind, HMENU menu, IDispatch* context)
{
    TCustomEmbeddedBrowser::FilterPopupMenu(menuKind, menu, context);
    for (int i = 0; i <= static_cast<int>(rcsOpenLink); ++i) {
        if (m_disabledPopupMenuItems.Contains(static_cast<TIEPopupMenuItem>(i)))
            ::DeleteMenu(menu, kPopupMenuItemCommands[i], MF_BYCOMMAND);
    }
}

void TEmbeddedBrowser::HostInfo(DOCHOSTUIINFO& info)
{
    TCustomEmbeddedBrowser::HostInfo(info);
    if (!info.pchHostCss && !m_hostCSS.empty())
        info.pchHostCss = StringToTaskMem(m_hostCSS);
    if (!info.pchHostNS && !m_hostNS.empty())
        info.pchHostNS = StringToTaskMem(m_hostNS);
}

void TEmbeddedBrowser::Loaded()
{
    TCustomEmbeddedBrowser::Loaded();
    if (ComponentState().Contains(csDesigning))
        return;
    m_enableMessageHandler = true;
    if (m_disableErrors->ScriptErrorsSuppressed)
        SetScriptErrorAction(eaContinue);
    m_disableErrors->SetFpExceptions(m_disableErrors->FpExceptions());
    HookOwnerForm();
    if (m_proxySettings->AutoLoadProxy)
        ApplyProxySettings();
    if (m_visualEffects->DisableSounds)
        SetNavigationSound(true);
    // The page's code that the form gave while it was loading.
    if (m_htmlCode->Count() > 0)
        HTMLCodeChanged(this);
}

void TEmbeddedBrowser::SetFocus()
{
    if (CanFocus())
        TCustomEmbeddedBrowser::SetFocus();
}
