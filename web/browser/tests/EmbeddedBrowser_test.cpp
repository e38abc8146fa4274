// The component's life on a form, its registry user agent and its handling of the control's
// dialogs, on the stand-in control.
#include "web/browser/tests/BrowserTestSupport.h"

#include "testing/Windows.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Button.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace browser_test;

namespace {

constexpr wchar_t kPostPlatform[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Post Platform";
constexpr wchar_t kForeignAgent[] = L"User-agent: Another program (x)";

bool ValueExists(const wchar_t* name)
{
    TOwnedKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kPostPlatform, 0, KEY_QUERY_VALUE, key.Put()) != ERROR_SUCCESS)
        return false;
    return ::RegQueryValueExW(key.Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void WriteForeignAgent()
{
    TOwnedKey key;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kPostPlatform, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Put(),
                                nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key.Get(), kForeignAgent, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
}

}  // namespace

TEST(EmbeddedBrowser, HundredCyclesLeakNoWindowsGdiObjectsOrReferences)
{
    ExpectFormCyclesLeakNothing(bkStandIn, 100);
    EXPECT_TRUE(StandInServerIdle()) << "a reference to the control outlived its form";
}

TEST(EmbeddedBrowser, ANewWindowKeepsThePageAndTheControl)
{
    TBrowserForm form(nullptr, bkStandIn);
    form.Show();
    TStandInEmbeddedBrowser* browser = form.StandIn();
    ASSERT_TRUE(browser->NavigateFolderOrUrl(L"about:blank", kStuckMs));
    const HWND objectWindow = browser->ObjectWindow();
    browser->RecreateWnd();
    PumpPending();
    EXPECT_EQ(browser->ObjectWindow(), objectWindow);
    EXPECT_EQ(::GetParent(objectWindow), browser->Handle());
    RECT client{};
    ::GetClientRect(objectWindow, &client);
    EXPECT_EQ(client.right, browser->ClientWidth());
    EXPECT_EQ(browser->Ask(L"sinks"), L"1");
}

TEST(EmbeddedBrowser, PublishesItsPropertiesForFormsAndTranslators)
{
    TBrowserForm form(nullptr, bkStandIn);
    TEmbeddedBrowser* browser = form.Browser();
    for (const wchar_t* name : {L"DisableCtrlShortcuts", L"DownloadOptions", L"UserInterfaceOptions", L"HelpFile",
                                L"OptionKeyPath", L"OverrideOptionKeyPath", L"DropHandlingType", L"DisabledPopupMenus",
                                L"FloatingHosting", L"ScriptErrorAction", L"About", L"HostCSS", L"HostNS",
                                L"EnableMessageHandler", L"DisabledPopupMenuItems", L"UserAgent", L"UserAgentMode",
                                L"Align", L"Anchors", L"Visible", L"Silent", L"RegisterAsDropTarget",
                                L"RegisterAsBrowser", L"DisableErrors", L"DialogBoxes", L"VisualEffects",
                                L"PrintOptions", L"ProxySettings", L"HTMLCode", L"StatusBar", L"StatusText",
                                L"ToolBar", L"MenuBar", L"FullScreen", L"Offline", L"TheaterMode", L"AddressBar",
                                L"Resizable"})
        EXPECT_TRUE(IsPublishedProp(browser, name)) << std::string(name, name + wcslen(name));
    EXPECT_EQ(GetPropValue(browser, L"UserInterfaceOptions"), L"[EnablesFormsAutoComplete,EnableThemes]");
    SetPropValue(browser, L"UserInterfaceOptions", L"[DisableHelpMenu,DontUse3DBorders,DontUseScrollBars]");
    EXPECT_EQ(browser->UserInterfaceMask(), 0xEu);
    SetPropValue(browser, L"DisabledPopupMenus", L"[rcmAll]");
    EXPECT_TRUE(browser->DisabledPopupMenus().Contains(rcmAll));
    EXPECT_EQ(GetPropValue(browser, L"DisableCtrlShortcuts"), L"N");
}

namespace {

// A form whose browser takes its settings by property name, as the form's resource gives them.
class TFormFileBrowserForm : public TForm {
public:
    explicit TFormFileBrowserForm(const std::vector<std::pair<String, String>>& settings) : TForm(nullptr)
    {
        TComponentLoading loading(this);
        SetBounds(40, 40, 480, 360);
        m_browser = new TStandInEmbeddedBrowser(this);
        m_browser->SetParent(this);
        m_browser->SetBounds(8, 8, 300, 240);
        for (const auto& [path, value] : settings) {
            // "Object.Property": the browser's option object, then its field.
            TObject* target = m_browser;
            String name = path;
            if (const size_t dot = path.find(L'.'); dot != String::npos) {
                target = GetObjectProp(m_browser, path.substr(0, dot));
                name = path.substr(dot + 1);
            }
            SetPropValue(target, name, value);
        }
        auto* code = dynamic_cast<TStrings*>(GetObjectProp(m_browser, L"HTMLCode"));
        TStringList lines;
        lines.Add(L"about:blank");
        SetObjectProp(m_browser, L"HTMLCode", &lines);
        m_codeObject = code;
        loading.Finish();
    }
    TStandInEmbeddedBrowser* Browser() const { return m_browser; }
    TStrings* CodeObject() const { return m_codeObject; }

private:
    TStandInEmbeddedBrowser* m_browser = nullptr;
    TStrings* m_codeObject = nullptr;
};

String LocationOf(TEmbeddedBrowser* browser)
{
    BSTR url = nullptr;
    if (FAILED(browser->ControlInterface()->get_LocationURL(&url)))
        return L"?";
    TOwnedBstr owned(url);
    return url ? String(url) : String();
}

}  // namespace

TEST(EmbeddedBrowser, PropertiesSetByAFormReachTheControlAndTheOptions)
{
    TFormFileBrowserForm form({
        {L"Silent", L"False"},
        {L"RegisterAsDropTarget", L"False"},
        {L"RegisterAsBrowser", L"True"},
        {L"Offline", L"True"},
        {L"TheaterMode", L"True"},
        {L"StatusBar", L"True"},
        {L"AddressBar", L"True"},
        {L"MenuBar", L"True"},
        {L"FullScreen", L"True"},
        {L"Resizable", L"True"},
        {L"DisableErrors.ScriptErrorsSuppressed", L"False"},
        {L"DisableErrors.EnableDDE", L"False"},
        {L"DialogBoxes.NewCaption", L"Chatvault page"},
        {L"DialogBoxes.ReplaceIcon", L"False"},
        {L"VisualEffects.TextSize", L"3"},
        {L"PrintOptions.Footer", L"&u&b&d"},
        {L"PrintOptions.Orientation", L"poLandScape"},
        {L"ProxySettings.Port", L"8080"},
        {L"ProxySettings.Address", L"127.0.0.1"},
        {L"ScriptErrorAction", L"eaAskUser"},
    });
    TStandInEmbeddedBrowser* browser = form.Browser();
    // The control's own automation properties, read back from the control.
    EXPECT_FALSE(browser->Silent());
    EXPECT_FALSE(browser->RegisterAsDropTarget());
    EXPECT_TRUE(browser->RegisterAsBrowser());
    EXPECT_TRUE(browser->Offline());
    EXPECT_TRUE(browser->TheaterMode());
    EXPECT_TRUE(browser->StatusBar());
    EXPECT_TRUE(browser->AddressBar());
    EXPECT_TRUE(browser->MenuBar());
    EXPECT_TRUE(browser->FullScreen());
    EXPECT_TRUE(browser->Resizable());
    EXPECT_EQ(GetPropValue(browser, L"TheaterMode"), L"True");
    // The option objects' fields.
    EXPECT_FALSE(browser->DisableErrors()->ScriptErrorsSuppressed);
    EXPECT_FALSE(browser->DisableErrors()->EnableDDE);
    EXPECT_EQ(browser->ScriptErrorAction(), eaAskUser) << "errors not suppressed: the form's action stays";
    EXPECT_EQ(browser->DialogBoxes()->NewCaption, L"Chatvault page");
    EXPECT_FALSE(browser->DialogBoxes()->ReplaceIcon);
    EXPECT_EQ(browser->VisualEffects()->TextSize, 3);
    EXPECT_EQ(browser->PrintOptions()->Footer, L"&u&b&d");
    EXPECT_EQ(browser->PrintOptions()->Orientation, poLandScape);
    EXPECT_EQ(browser->ProxySettings()->Port, 8080);
    EXPECT_EQ(browser->ProxySettings()->Address, L"127.0.0.1");
    TObject* margins = GetObjectProp(browser->PrintOptions(), L"Margins");
    SetPropValue(margins, L"Left", L"19.05");
    EXPECT_DOUBLE_EQ(browser->PrintOptions()->Margins.Left, 19.05);
    EXPECT_EQ(GetPropValue(browser->PrintOptions(), L"Orientation"), L"poLandScape");
    // The page's code: the list is the browser's own, and once loaded its one address is opened.
    EXPECT_EQ(form.CodeObject(), browser->HTMLCode());
    EXPECT_EQ(browser->HTMLCode()->Text(), L"about:blank\r\n");
    form.Show();
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(browser) == L"about:blank"; }))
        << "the browser is at " << std::wstring(LocationOf(browser));
}

TEST(EmbeddedBrowser, TheProtocolObjectNegotiatesAndLeavesTheWorkToThePlatform)
{
    TBrowserForm form(nullptr, bkStandIn);
    form.Show();
    EXPECT_EQ(form.StandIn()->Ask(L"protocol http://127.0.0.1/page.html"),
              L"start=800C0011 url=http://127.0.0.1/page.html continue=00000000 read=00000000/0 lock=00000000 "
              L"unlock=00000000 abort=80004001 suspend=80004001 resume=80004001 seek=80004001 terminate=00000000 "
              L"kept=1 released=1");
}

TEST(EmbeddedBrowser, OnlyTheFirstBrowserHooksItsOwnerForm)
{
    TBrowserForm form(nullptr, bkStandIn, true);
    EXPECT_TRUE(form.Browser()->HooksOwnerForm());
    EXPECT_FALSE(form.SecondBrowser()->HooksOwnerForm());
}

// The hooked form keeps its mnemonics: a letter typed into the page is the page's alone, but one typed
// elsewhere on the form, or with Alt held anywhere, presses the button that carries it.
TEST(EmbeddedBrowser, TheHookedFormsMnemonicsWorkOutsideThePageAndWithAlt)
{
    struct TCase {
        const char* what;
        bool inPage;
        std::vector<WORD> keys;
        bool pressesTheButton;
    };
    const TCase cases[] = {
        {"S on the form", false, {'S'}, true},
        {"S in the page", true, {'S'}, false},
        {"Alt+S in the page", true, {VK_MENU, 'S'}, true},
        {"Alt+S on the form", false, {VK_MENU, 'S'}, true},
    };
    TBrowserForm form(nullptr, bkStandIn);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(316, 8, 80, 24);
    button->SetCaption(L"&Save");
    int presses = 0;
    button->OnClick = [&](TObject*) { ++presses; };
    form.Show();
    ::SetForegroundWindow(form.Handle());
    ASSERT_TRUE(PumpUntil([&] { return form.Active() && ::GetForegroundWindow() == form.Handle(); }));
    ASSERT_TRUE(form.Browser()->HooksOwnerForm());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND page = form.Browser()->Handle();
        if (c.inPage)
            form.Browser()->SetFocus();
        else
            button->SetFocus();
        ASSERT_TRUE(PumpUntil([&] {
            const HWND focus = ::GetFocus();
            const bool inPage = focus && focus != page && ::IsChild(page, focus);
            return c.inPage ? inPage : focus == button->Handle();
        })) << "the keyboard is where the case puts it";
        presses = 0;
        PressKeys(c.keys);
        if (c.pressesTheButton) {
            EXPECT_TRUE(PumpUntil([&] { return presses == 1; }));
        } else {
            // The page has the letter only after the form was asked for its mnemonic.
            EXPECT_TRUE(PumpUntil([&] { return form.StandIn()->Ask(L"typed") == L"s"; })) << "the page got it";
            EXPECT_EQ(presses, 0);
        }
    }
}

TEST(EmbeddedBrowser, RegistryUserAgentRemovesOnlyItsOwnValue)
{
    WriteForeignAgent();
    {
        TBrowserForm form(nullptr, bkStandIn);
        TEmbeddedBrowser* browser = form.Browser();
        browser->SetUserAgent(L"Chatvault 9");
        browser->SetUserAgentMode(uaRegistry);
        const String ours = L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)(Chatvault 9)";
        EXPECT_TRUE(ValueExists(ours.c_str()));
        browser->SetUserAgent(L"Chatvault 10");
        EXPECT_FALSE(ValueExists(ours.c_str()));
        EXPECT_TRUE(ValueExists(L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)(Chatvault 10)"));
        browser->SetUserAgentMode(uaDefault);
        EXPECT_FALSE(ValueExists(L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)(Chatvault 10)"));
        // Nothing else was written in our place.
        EXPECT_FALSE(ValueExists(L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)"));
    }
    // Another program's value outlives every change and the component itself.
    EXPECT_TRUE(ValueExists(kForeignAgent));
}

namespace {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_form = std::make_unique<TBrowserForm>(nullptr, bkStandIn);
        m_form->Show();
        ::SetActiveWindow(m_form->Handle());
        ASSERT_TRUE(PumpUntil([&] { return m_form->Active(); }));
        ASSERT_TRUE(m_form->Browser()->HooksOwnerForm());
    }
    std::unique_ptr<TBrowserForm> m_form;
};

}  // namespace

TEST_F(DialogTest, TheControlsErrorDialogIsClosedAtOnce)
{
    EXPECT_EQ(m_form->StandIn()->Ask(L"dialog Internet Explorer Error"), L"alive=0 caption=");
}

TEST_F(DialogTest, TheControlsDialogGetsTheNewCaption)
{
    m_form->Browser()->DisableErrors()->ScriptErrorsSuppressed = false;
    m_form->Browser()->DialogBoxes()->NewCaption = L"Chatvault";
    EXPECT_EQ(m_form->StandIn()->Ask(L"dialog Microsoft Internet Explorer"), L"alive=1 caption=Chatvault");
}

TEST_F(DialogTest, TheProgramsOwnDialogIsLeftAlone)
{
    // A dialog of the program's own, owned by the same form, comes while the control shows none.
    const HWND dialog = ::CreateWindowExW(WS_EX_DLGMODALFRAME, L"#32770", L"Microsoft Internet Explorer Error",
                                          WS_POPUP | WS_CAPTION | WS_VISIBLE, 60, 60, 200, 100, m_form->Handle(),
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ::SetActiveWindow(dialog);
    // The form hears of the activation as it happens; what it does about the dialog it posts.
    ASSERT_EQ(::GetActiveWindow(), dialog);
    PumpPending();
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_EQ(testing_support::WindowText(dialog), L"Microsoft Internet Explorer Error");
    ::DestroyWindow(dialog);
}
