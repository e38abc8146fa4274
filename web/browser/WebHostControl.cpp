#include "web/browser/WebHostControl.h"

#include "toolkit/objects/PropertyRegistry.h"
#include "web/browser/EventArguments.h"

#include <exdispid.h>

namespace {

// {34A715A0-6587-11D0-924A-0020AFC7AC4D}: DWebBrowserEvents2
constexpr IID kWebBrowserEvents2 = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
// {8856F961-340A-11D0-A96B-00C04FD705A2}: the platform's WebBrowser control
constexpr CLSID kWebBrowserClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

enum TWebEvent {
    weStatusTextChange, weProgressChange, weCommandStateChange, weDownloadBegin, weDownloadComplete, weTitleChange,
    wePropertyChange, weBeforeNavigate2, weNewWindow2, weNavigateComplete2, weDocumentComplete, weQuit, weVisible,
    weToolBar, weMenuBar, weStatusBar, weFullScreen, weTheaterMode, weAddressBar, weWindowSetResizable,
    weWindowSetLeft, weWindowSetTop, weWindowSetWidth, weWindowSetHeight, weWindowClosing, weClientToHostWindow,
    weSetSecureLockIcon, weFileDownload, weNavigateError, wePrintTemplateInstantiation, wePrintTemplateTeardown,
    weUpdatePageStatus, wePrivacyImpactedStateChange, weNewWindow3,
};

// The control's own automation properties, as a form sets them: each is read and written through
// the control.
void PublishWebHostControl(TPublisher<TWebHostControl>& p)
{
    using W = TWebHostControl;
    p.Property(L"Visible", L"Boolean", &W::BrowserVisible, &W::SetBrowserVisible)
        .Property(L"StatusBar", L"Boolean", &W::StatusBar, &W::SetStatusBar)
        .Property(L"StatusText", L"WideString", &W::StatusText, &W::SetStatusText)
        .Property(L"ToolBar", L"Integer", &W::ToolBar, &W::SetToolBar)
        .Property(L"MenuBar", L"Boolean", &W::MenuBar, &W::SetMenuBar)
        .Property(L"FullScreen", L"Boolean", &W::FullScreen, &W::SetFullScreen)
        .Property(L"Offline", L"Boolean", &W::Offline, &W::SetOffline)
        .Property(L"Silent", L"Boolean", &W::Silent, &W::SetSilent)
        .Property(L"RegisterAsBrowser", L"Boolean", &W::RegisterAsBrowser, &W::SetRegisterAsBrowser)
        .Property(L"RegisterAsDropTarget", L"Boolean", &W::RegisterAsDropTarget, &W::SetRegisterAsDropTarget)
        .Property(L"TheaterMode", L"Boolean", &W::TheaterMode, &W::SetTheaterMode)
        .Property(L"AddressBar", L"Boolean", &W::AddressBar, &W::SetAddressBar)
        .Property(L"Resizable", L"Boolean", &W::Resizable, &W::SetResizable);
}

}  // namespace

TControlData WebBrowserControlData(const CLSID& classId)
{
    TControlData data;
    data.ClassID = classId;
    data.EventIID = kWebBrowserEvents2;
    data.EventDispIDs = {102, 108, 105, 106, 104, 113, 112, 250, 251, 252, 259, 253, 254, 255, 256, 257, 258,
                         260, 261, 262, 264, 265, 266, 267, 263, 268, 269, 270, 271, 225, 226, 227, 272, 273};
    data.Version = 401;
    return data;
}

TWebHostControl::TWebHostControl(TComponent* owner) : TWebHostControl(owner, kWebBrowserClass) {}

TWebHostControl::TWebHostControl(TComponent* owner, const CLSID& classId)
    : TOleControl(owner, WebBrowserControlData(classId))
{
    PublishProperties<TWebHostControl, TWinControl>(&PublishWebHostControl);
}

IWebBrowser2* TWebHostControl::ControlInterface()
{
    if (!m_browser)
        OleCheck(OleObject()->QueryInterface(IID_PPV_ARGS(&m_browser)));
    return m_browser.Get();
}

void TWebHostControl::Navigate(const String& url)
{
    TOwnedBstr text = MakeBstr(url);
    VARIANT empty[4];
    for (VARIANT& each : empty)
        ::VariantInit(&each);
    OleCheck(ControlInterface()->Navigate(text.Get(), &empty[0], &empty[1], &empty[2], &empty[3]));
}

void TWebHostControl::Navigate2(const VARIANT& url, const VARIANT& flags, const VARIANT& targetFrameName,
                                const VARIANT& postData, const VARIANT& headers)
{
    VARIANT copies[5] = {url, flags, targetFrameName, postData, headers};  // the call takes non-const pointers
    OleCheck(ControlInterface()->Navigate2(&copies[0], &copies[1], &copies[2], &copies[3], &copies[4]));
}

void TWebHostControl::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out)
{
    OleCheck(ControlInterface()->ExecWB(command, option, in, out));
}

int TWebHostControl::ReadyState()
{
    return GetIntProp(DISPID_READYSTATE);
}

ComPtr<IDispatch> TWebHostControl::Document()
{
    ComPtr<IDispatch> document;
    if (FAILED(ControlInterface()->get_Document(&document)))
        document.Reset();
    return document;
}

void TWebHostControl::SetStatusText(const String& value)
{
    TOwnedBstr text = MakeBstr(value);
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = text.Get();
    SetProperty(404, argument);
}

void TWebHostControl::SetToolBar(int value)
{
    VARIANT argument;
    argument.vt = VT_I4;
    argument.lVal = value;
    SetProperty(405, argument);
}

void TWebHostControl::InvokeEvent(int index, DISPPARAMS& params)
{
    const TEventArguments args(params);
    switch (index) {
    case weStatusTextChange:
        if (OnStatusTextChange) OnStatusTextChange(this, args.Text(0));
        break;
    case weProgressChange:
        if (OnProgressChange) OnProgressChange(this, args.Int(0), args.Int(1));
        break;
    case weCommandStateChange:
        if (OnCommandStateChange) OnCommandStateChange(this, args.Int(0), args.Bool(1));
        break;
    case weDownloadBegin:
        if (OnDownloadBegin) OnDownloadBegin(this);
        break;
    case weDownloadComplete:
        if (OnDownloadComplete) OnDownloadComplete(this);
        break;
    case weTitleChange:
        if (OnTitleChange) OnTitleChange(this, args.Text(0));
        break;
    case wePropertyChange:
        if (OnPropertyChange) OnPropertyChange(this, args.Text(0));
        break;
    case weBeforeNavigate2:
        if (OnBeforeNavigate2) {
            bool cancel = args.Bool(6);
            OnBeforeNavigate2(this, args.Dispatch(0), args.Variant(1), args.Variant(2), args.Variant(3),
                              args.Variant(4), args.Variant(5), cancel);
            args.SetBool(6, cancel);
        }
        break;
    case weNewWindow2:
        if (OnNewWindow2) {
            IDispatch* disp = args.DispatchOut(0);
            bool cancel = args.Bool(1);
            OnNewWindow2(this, disp, cancel);
            args.SetDispatch(0, disp);
            args.SetBool(1, cancel);
        }
        break;
    case weNavigateComplete2:
        if (OnNavigateComplete2) OnNavigateComplete2(this, args.Dispatch(0), args.Variant(1));
        break;
    case weDocumentComplete:
        if (OnDocumentComplete) OnDocumentComplete(this, args.Dispatch(0), args.Variant(1));
        break;
    case weQuit:
        if (OnQuit) OnQuit(this);
        break;
    case weVisible:
        if (OnVisible) OnVisible(this, args.Bool(0));
        break;
    case weToolBar:
        if (OnToolBar) OnToolBar(this, args.Bool(0));
        break;
    case weMenuBar:
        if (OnMenuBar) OnMenuBar(this, args.Bool(0));
        break;
    case weStatusBar:
        if (OnStatusBar) OnStatusBar(this, args.Bool(0));
        break;
    case weFullScreen:
        if (OnFullScreen) OnFullScreen(this, args.Bool(0));
        break;
    case weTheaterMode:
        if (OnTheaterMode) OnTheaterMode(this, args.Bool(0));
        break;
    case weAddressBar:
        if (OnAddressBar) OnAddressBar(this, args.Bool(0));
        break;
    case weWindowSetResizable:
        if (OnWindowSetResizable) OnWindowSetResizable(this, args.Bool(0));
        break;
    case weWindowSetLeft:
        if (OnWindowSetLeft) OnWindowSetLeft(this, args.Int(0));
        break;
    case weWindowSetTop:
        if (OnWindowSetTop) OnWindowSetTop(this, args.Int(0));
        break;
    case weWindowSetWidth:
        if (OnWindowSetWidth) OnWindowSetWidth(this, args.Int(0));
        break;
    case weWindowSetHeight:
        if (OnWindowSetHeight) OnWindowSetHeight(this, args.Int(0));
        break;
    case weWindowClosing:
        if (OnWindowClosing) {
            bool cancel = args.Bool(1);
            OnWindowClosing(this, args.Bool(0), cancel);
            args.SetBool(1, cancel);
        }
        break;
    case weClientToHostWindow:
        if (OnClientToHostWindow) {
            int cx = args.Int(0);
            int cy = args.Int(1);
            OnClientToHostWindow(this, cx, cy);
            args.SetInt(0, cx);
            args.SetInt(1, cy);
        }
        break;
    case weSetSecureLockIcon:
        if (OnSetSecureLockIcon) OnSetSecureLockIcon(this, args.Int(0));
        break;
    case weFileDownload:
        if (OnFileDownload) {
            bool cancel = args.Bool(1);
            OnFileDownload(this, args.Bool(0), cancel);
            args.SetBool(1, cancel);
        }
        break;
    case weNavigateError:
        if (OnNavigateError) {
            bool cancel = args.Bool(4);
            OnNavigateError(this, args.Dispatch(0), args.Variant(1), args.Variant(2), args.Variant(3), cancel);
            args.SetBool(4, cancel);
        }
        break;
    case wePrintTemplateInstantiation:
        if (OnPrintTemplateInstantiation) OnPrintTemplateInstantiation(this, args.Dispatch(0));
        break;
    case wePrintTemplateTeardown:
        if (OnPrintTemplateTeardown) OnPrintTemplateTeardown(this, args.Dispatch(0));
        break;
    case weUpdatePageStatus:
        if (OnUpdatePageStatus) OnUpdatePageStatus(this, args.Dispatch(0), args.Variant(1), args.Variant(2));
        break;
    case wePrivacyImpactedStateChange:
        if (OnPrivacyImpactedStateChange) OnPrivacyImpactedStateChange(this, args.Bool(0));
        break;
    case weNewWindow3:
        if (OnNewWindow3) {
            IDispatch* disp = args.DispatchOut(0);
            bool cancel = args.Bool(1);
            OnNewWindow3(this, disp, cancel, static_cast<DWORD>(args.Int(2)), args.Text(3), args.Text(4));
            args.SetDispatch(0, disp);
            args.SetBool(1, cancel);
        }
        break;
    default:
        break;
    }
}
