#pragma once
// The browser component placed on forms: the host of TCustomEmbeddedBrowser plus navigation, the
// page's code, a user agent, a proxy, interception of the dialogs the control opens, focus repair
// and a filter of the page's context menu.
#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"
#include "toolkit/forms/Form.h"
#include "web/browser/BrowserOptions.h"
#include "web/browser/WebCore.h"

#include <memory>

enum TUserAgentMode { uaDefault, uaInternal, uaRegistry };
enum TIEPopupMenuItem {
    rcsBack, rcsForward, rcsSavePageBkg, rcsSetAsBkg, rcsCopyBkg, rcsSetAsDeskT, rcsSelectAll, rcsPaste, rcsCreateSC,
    rcsAddToFav, rcsEncoding, rcsRefresh, rcsViewSource, rcsProperties, rcsPrint, rcsOpenNWindow, rcsOpenLink,
};
using TIEPopupMenuItems = TSet<TIEPopupMenuItem>;
// The context-menu command that each member deletes.
UINT PopupMenuItemCommand(TIEPopupMenuItem item);

enum TPrintOrientation { poPortrait, poLandScape };

class TEmbeddedBrowser;

class TDisableErrors : public TPersistent {
public:
    bool EnableDDE = true;
    bool ScriptErrorsSuppressed = true;
    bool FpExceptions() const { return m_fpExceptions; }
    // On: the floating-point exceptions the process started with; off: all of them masked.
    void SetFpExceptions(bool value);

private:
    bool m_fpExceptions = true;
};

struct TDialogBoxes : public TPersistent {
    bool DisableAll = false;
    bool ReplaceCaption = true;
    bool ReplaceIcon = true;
    String NewCaption;
};

struct TVisualEffects : public TPersistent {
    int TextSize = 2;
    bool DisableSounds = false;
};

// Kept for the page-setup values a form stores; this system never hands them to the control.
struct TMargins : public TPersistent {
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};
struct TPrintOptions : public TPersistent {
    bool Enabled = false;
    TMargins Margins;
    String Header;
    TStringList HTMLHeader;
    String Footer;
    TPrintOrientation Orientation = poPortrait;
    // The parts a form sets by name.
    TMargins* MarginsObject() const { return const_cast<TMargins*>(&Margins); }
    TStringList* HTMLHeaderLines() const { return const_cast<TStringList*>(&HTMLHeader); }
    void SetHTMLHeaderLines(TStrings* lines) { HTMLHeader.Assign(lines); }
};

using TMsgEvent = TEvent<void(TObject* sender, MSG& msg, bool& handled)>;
using TShowDialogEvent = TEvent<void(TObject* sender, HWND window, DWORD exStyle, const String& oldCaption,
                                     String& newCaption, bool& cancel)>;
using TOnBusyWait = TEvent<void(TObject* sender, DWORD startTime, DWORD& timeOut, bool& cancel)>;
using TKeyEventEx = TEvent<void(TObject* sender, WORD& key, UINT scanCode, TShiftState shift)>;

class TEmbeddedBrowser : public TCustomEmbeddedBrowser {
public:
    // The browser's own proxy settings. Nested because the download component has a TProxySettings of
    // its own with other fields: two global classes of one name in a program share one destructor, and
    // destroying either with the other's frees what was never there.
    struct TProxySettings : public TPersistent {
        bool AutoLoadProxy = false;
        int Port = 80;
        String Password;
        String Address;
        String UserName;
        String UserAgent;
    };

    explicit TEmbeddedBrowser(TComponent* owner);
    ~TEmbeddedBrowser() override;

    // An existing folder opens as "file:///" + its path; a blank text does nothing; anything else
    // is navigated to. With a time-out (ms), waits for the page and says whether it came.
    bool NavigateFolderOrUrl(const String& text, DWORD timeOut = 0, bool wait = false);
    // Pumps messages until the page is complete (ready state 4); false on Cancel or time-out.
    bool WaitWhileBusy(DWORD timeOut = 0);
    void NavigateBlank(bool wait);
    // Loads the lines (or the stream's bytes) as the page's code; S_FALSE when they cannot be.
    HRESULT LoadFromStrings(const TStrings& lines);
    HRESULT LoadFromStream(TMemoryStream& stream);
    void ApplyProxySettings();
    void SetNavigationSound(bool off);
    void SetFocus() override;

    const String& About() const { return m_about; }
    void SetAbout(const String&) {}
    const String& HostCSS() const { return m_hostCSS; }
    void SetHostCSS(const String& value) { m_hostCSS = value; }
    const String& HostNS() const { return m_hostNS; }
    void SetHostNS(const String& value) { m_hostNS = value; }
    bool EnableMessageHandler() const { return m_enableMessageHandler; }
    void SetEnableMessageHandler(bool value) { m_enableMessageHandler = value; }
    const TIEPopupMenuItems& DisabledPopupMenuItems() const { return m_disabledPopupMenuItems; }
    void SetDisabledPopupMenuItems(const TIEPopupMenuItems& value) { m_disabledPopupMenuItems = value; }
    TDisableErrors* DisableErrors() const { return m_disableErrors.get(); }
    TDialogBoxes* DialogBoxes() const { return m_dialogBoxes.get(); }
    TVisualEffects* VisualEffects() const { return m_visualEffects.get(); }
    TPrintOptions* PrintOptions() const { return m_printOptions.get(); }
    TProxySettings* ProxySettings() const { return m_proxySettings.get(); }
    TStringList* HTMLCode() const { return m_htmlCode.get(); }
    void SetHTMLCode(TStrings* lines);
    const String& UserAgent() const { return m_userAgent; }
    void SetUserAgent(const String& value);
    TUserAgentMode UserAgentMode() const { return m_userAgentMode; }
    void SetUserAgentMode(TUserAgentMode value);
    // The owner form's messages pass through this browser (the first browser of the process does it).
    bool HooksOwnerForm() const { return m_ownerForm != nullptr; }

    TCloseQueryEvent OnCloseQuery;
    TMsgEvent OnMessage;
    TShowDialogEvent OnShowDialog;
    TOnBusyWait OnBusyWait;
    TKeyEventEx OnKeyDown;
    TKeyEventEx OnKeyUp;
    // Left or right button pressed in the page (this hides the toolkit's own OnClick).
    TMouseEvent OnClick;

protected:
    // For a stand-in of the platform's control (tests) or a compatible class.
    TEmbeddedBrowser(TComponent* owner, const CLSID& classId);
    void Loaded() override;
    void WndProc(TMessage& message) override;
    bool HasPopupMenuFilter() override;
    void FilterPopupMenu(DWORD menuKind, HMENU menu, IDispatch* context) override;
    void HostInfo(DOCHOSTUIINFO& info) override;

private:
    void Construct();
    void HTMLCodeChanged(TObject* sender);
    void ApplyUserAgent();
    void RemoveRegistryUserAgent();
    bool InternalUserAgent(String& userAgent);
    void SubclassChildWindows(TObject* sender);
    void ReleaseChildWindows();
    void HookOwnerForm();
    void UnhookOwnerForm();
    void OwnerFormWindowProc(TMessage& message);
    bool IsCharForThePage(LPARAM keyData);
    void InspectActivatedDialog(HWND dialog);
    bool IsControlDialog(HWND dialog) const;
    bool ArrowKeyInFolderView(TMessage& message);
    void Refocus();
    static LRESULT CALLBACK ChildSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                              DWORD_PTR data);

    String m_about;
    String m_hostCSS;
    String m_hostNS;
    bool m_enableMessageHandler = true;
    TIEPopupMenuItems m_disabledPopupMenuItems;
    std::unique_ptr<TDisableErrors> m_disableErrors;
    std::unique_ptr<TDialogBoxes> m_dialogBoxes;
    std::unique_ptr<TVisualEffects> m_visualEffects;
    std::unique_ptr<TPrintOptions> m_printOptions;
    std::unique_ptr<TProxySettings> m_proxySettings;
    std::unique_ptr<TStringList> m_htmlCode;
    String m_userAgent;
    TUserAgentMode m_userAgentMode = uaDefault;
    String m_internalUserAgent;     // the last one the control was told of
    String m_registryUserAgent;     // the value name this component wrote, when it wrote one
    bool m_registryWritten = false;
    bool m_destroying = false;
    HWND m_subclassed[3] = {};
    TForm* m_ownerForm = nullptr;   // whose WindowProc we chain, while we do
    TWndMethod m_ownerFormWindowProc;
};
