// The component's life on a form, its registry user agent and its handling of the control's
// dialogs, on the stand-in control.
#include "web/browser/tests/BrowserTestSupport.h"

#include "testing/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Owned.h"
#include "toolkit/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <memory>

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
    ASSERT_TRUE(browser->NavigateFolderOrUrl(L"about:blank", 5000));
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
                                L"Align", L"Anchors", L"Visible"})
        EXPECT_TRUE(IsPublishedProp(browser, name)) << std::string(name, name + wcslen(name));
    EXPECT_EQ(GetPropValue(browser, L"UserInterfaceOptions"), L"[EnablesFormsAutoComplete,EnableThemes]");
    SetPropValue(browser, L"UserInterfaceOptions", L"[DisableHelpMenu,DontUse3DBorders,DontUseScrollBars]");
    EXPECT_EQ(browser->UserInterfaceMask(), 0xEu);
    SetPropValue(browser, L"DisabledPopupMenus", L"[rcmAll]");
    EXPECT_TRUE(browser->DisabledPopupMenus().Contains(rcmAll));
    EXPECT_EQ(GetPropValue(browser, L"DisableCtrlShortcuts"), L"N");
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
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_EQ(testing_support::WindowText(dialog), L"Microsoft Internet Explorer Error");
    ::DestroyWindow(dialog);
}
