#pragma once
// The platform's WebBrowser ActiveX control as a toolkit control: its events of DWebBrowserEvents2
// by DISPID, its automation properties, and navigation through its IWebBrowser2.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "toolkit/com/OleControl.h"

#include <exdisp.h>

class TObject;

using TWebStatusTextChange = TEvent<void(TObject* sender, const String& text)>;
using TWebProgressChange = TEvent<void(TObject* sender, int progress, int progressMax)>;
using TWebCommandStateChange = TEvent<void(TObject* sender, int command, bool enable)>;
using TWebTitleChange = TEvent<void(TObject* sender, const String& text)>;
using TWebPropertyChange = TEvent<void(TObject* sender, const String& property)>;
using TWebBeforeNavigate2 =
    TEvent<void(TObject* sender, IDispatch* disp, const VARIANT& url, const VARIANT& flags, const VARIANT& targetFrameName,
                const VARIANT& postData, const VARIANT& headers, bool& cancel)>;
using TWebNewWindow2 = TEvent<void(TObject* sender, IDispatch*& disp, bool& cancel)>;
using TWebNavigateComplete2 = TEvent<void(TObject* sender, IDispatch* disp, const VARIANT& url)>;
using TWebDocumentComplete = TEvent<void(TObject* sender, IDispatch* disp, const VARIANT& url)>;
using TWebBoolChange = TEvent<void(TObject* sender, bool value)>;
using TWebIntChange = TEvent<void(TObject* sender, int value)>;
using TWebWindowClosing = TEvent<void(TObject* sender, bool isChildWindow, bool& cancel)>;
using TWebClientToHostWindow = TEvent<void(TObject* sender, int& cx, int& cy)>;
using TWebFileDownload = TEvent<void(TObject* sender, bool activeDocument, bool& cancel)>;
using TWebNavigateError = TEvent<void(TObject* sender, IDispatch* disp, const VARIANT& url, const VARIANT& frame,
                                      const VARIANT& statusCode, bool& cancel)>;
using TWebPrintTemplate = TEvent<void(TObject* sender, IDispatch* disp)>;
using TWebUpdatePageStatus = TEvent<void(TObject* sender, IDispatch* disp, const VARIANT& page, const VARIANT& done)>;
using TWebNewWindow3 = TEvent<void(TObject* sender, IDispatch*& disp, bool& cancel, DWORD flags,
                                   const String& urlContext, const String& url)>;

// The control's data: its class, its event interface and the DISPIDs of its events in the order
// of the event members below.
TControlData WebBrowserControlData(const CLSID& classId);

class TWebHostControl : public TOleControl {
public:
    explicit TWebHostControl(TComponent* owner);

    // The control's automation interface, fetched once and kept.
    IWebBrowser2* ControlInterface();

    void Navigate(const String& url);
    void Navigate2(const VARIANT& url, const VARIANT& flags, const VARIANT& targetFrameName, const VARIANT& postData,
                   const VARIANT& headers);
    void ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out);
    // The document's readiness (READYSTATE_COMPLETE is 4).
    int ReadyState();
    // The loaded document's automation object, null when there is none.
    ComPtr<IDispatch> Document();

    bool BrowserVisible() const { return Automation().GetBoolProp(402); }
    void SetBrowserVisible(bool value) { SetBoolProp(402, value); }
    bool StatusBar() const { return Automation().GetBoolProp(403); }
    void SetStatusBar(bool value) { SetBoolProp(403, value); }
    String StatusText() const { return Automation().GetStringProp(404); }
    void SetStatusText(const String& value);
    int ToolBar() const { return Automation().GetIntProp(405); }
    void SetToolBar(int value);
    bool MenuBar() const { return Automation().GetBoolProp(406); }
    void SetMenuBar(bool value) { SetBoolProp(406, value); }
    bool FullScreen() const { return Automation().GetBoolProp(407); }
    void SetFullScreen(bool value) { SetBoolProp(407, value); }
    bool Offline() const { return Automation().GetBoolProp(550); }
    void SetOffline(bool value) { SetBoolProp(550, value); }
    bool Silent() const { return Automation().GetBoolProp(551); }
    void SetSilent(bool value) { SetBoolProp(551, value); }
    bool RegisterAsBrowser() const { return Automation().GetBoolProp(552); }
    void SetRegisterAsBrowser(bool value) { SetBoolProp(552, value); }
    bool RegisterAsDropTarget() const { return Automation().GetBoolProp(553); }
    void SetRegisterAsDropTarget(bool value) { SetBoolProp(553, value); }
    bool TheaterMode() const { return Automation().GetBoolProp(554); }
    void SetTheaterMode(bool value) { SetBoolProp(554, value); }
    bool AddressBar() const { return Automation().GetBoolProp(555); }
    void SetAddressBar(bool value) { SetBoolProp(555, value); }
    bool Resizable() const { return Automation().GetBoolProp(556); }
    void SetResizable(bool value) { SetBoolProp(556, value); }

    TWebStatusTextChange OnStatusTextChange;
    TWebProgressChange OnProgressChange;
    TWebCommandStateChange OnCommandStateChange;
    TNotifyEvent OnDownloadBegin;
    TNotifyEvent OnDownloadComplete;
    TWebTitleChange OnTitleChange;
    TWebPropertyChange OnPropertyChange;
    TWebBeforeNavigate2 OnBeforeNavigate2;
    TWebNewWindow2 OnNewWindow2;
    TWebNavigateComplete2 OnNavigateComplete2;
    TWebDocumentComplete OnDocumentComplete;
    TNotifyEvent OnQuit;
    TWebBoolChange OnVisible;
    TWebBoolChange OnToolBar;
    TWebBoolChange OnMenuBar;
    TWebBoolChange OnStatusBar;
    TWebBoolChange OnFullScreen;
    TWebBoolChange OnTheaterMode;
    TWebBoolChange OnAddressBar;
    TWebBoolChange OnWindowSetResizable;
    TWebIntChange OnWindowSetLeft;
    TWebIntChange OnWindowSetTop;
    TWebIntChange OnWindowSetWidth;
    TWebIntChange OnWindowSetHeight;
    TWebWindowClosing OnWindowClosing;
    TWebClientToHostWindow OnClientToHostWindow;
    TWebIntChange OnSetSecureLockIcon;
    TWebFileDownload OnFileDownload;
    TWebNavigateError OnNavigateError;
    TWebPrintTemplate OnPrintTemplateInstantiation;
    TWebPrintTemplate OnPrintTemplateTeardown;
    TWebUpdatePageStatus OnUpdatePageStatus;
    TWebBoolChange OnPrivacyImpactedStateChange;
    TWebNewWindow3 OnNewWindow3;

protected:
    // For a stand-in of the platform's control (tests) or a compatible class.
    TWebHostControl(TComponent* owner, const CLSID& classId);
    // Reading an automation property changes nothing of ours (the control's object may be made on
    // first use), so the readers are const.
    TOleControl& Automation() const { return const_cast<TWebHostControl&>(*this); }
    void InvokeEvent(int index, DISPPARAMS& params) override;

private:
    ComPtr<IWebBrowser2> m_browser;
};
