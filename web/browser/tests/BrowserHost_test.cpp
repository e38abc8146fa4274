// The host's answers to the questions of a browser control, asked by our stand-in control as the
// platform's control asks them.
#include "web/browser/tests/BrowserTestSupport.h"

#include "toolkit/forms/Application.h"
#include "web/browser/DocHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace browser_test;

namespace {

class BrowserHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_form = std::make_unique<TBrowserForm>(nullptr, bkStandIn);
        m_form->Show();
        ASSERT_TRUE(PumpUntil([this] { return Browser()->ObjectWindow() != nullptr; }))
            << "the stand-in control did not activate in place";
    }
    void TearDown() override { m_form.reset(); }
    TStandInEmbeddedBrowser* Browser() const { return m_form->StandIn(); }
    String Ask(const String& command) const { return Browser()->Ask(command); }

    std::unique_ptr<TBrowserForm> m_form;
};

}  // namespace

TEST_F(BrowserHostTest, EventsArriveInOrderForANavigation)
{
    std::vector<String> events;
    TEmbeddedBrowser* browser = Browser();
    browser->OnBeforeNavigate2 = [&](TObject*, IDispatch*, const VARIANT& url, const VARIANT&, const VARIANT&,
                                     const VARIANT&, const VARIANT&, bool&) {
        events.push_back(L"BeforeNavigate2 " + String(url.vt == VT_BSTR ? url.bstrVal : L"?"));
    };
    browser->OnDownloadBegin = [&](TObject*) { events.push_back(L"DownloadBegin"); };
    browser->OnNavigateComplete2 = [&](TObject*, IDispatch*, const VARIANT&) { events.push_back(L"NavigateComplete2"); };
    browser->OnTitleChange = [&](TObject*, const String& title) { events.push_back(L"TitleChange " + title); };
    browser->OnDownloadComplete = [&](TObject*) { events.push_back(L"DownloadComplete"); };
    browser->OnDocumentComplete = [&](TObject*, IDispatch*, const VARIANT& url) {
        events.push_back(L"DocumentComplete " + String(url.vt == VT_BSTR ? url.bstrVal : L"?"));
    };
    EXPECT_TRUE(browser->NavigateFolderOrUrl(L"about:blank", kStuckMs));
    const std::vector<String> expected = {L"BeforeNavigate2 about:blank", L"DownloadBegin", L"NavigateComplete2",
                                          L"TitleChange about:blank", L"DownloadComplete",
                                          L"DocumentComplete about:blank"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(browser->ReadyState(), 4);
}

TEST_F(BrowserHostTest, CancelInBeforeNavigateStopsTheNavigation)
{
    bool completed = false;
    Browser()->OnBeforeNavigate2 = [](TObject*, IDispatch*, const VARIANT&, const VARIANT&, const VARIANT&,
                                      const VARIANT&, const VARIANT&, bool& cancel) { cancel = true; };
    Browser()->OnDocumentComplete = [&](TObject*, IDispatch*, const VARIANT&) { completed = true; };
    Browser()->Navigate(L"http://example.test/");
    // The control posts the rest of a navigation it goes on with before Navigate returns.
    PumpPending();
    EXPECT_FALSE(completed);
}

TEST_F(BrowserHostTest, HostInfoCarriesTheUserInterfaceMask)
{
    EXPECT_EQ(Ask(L"hostinfo"), L"hr=00000000 flags=00044000 dbl=0 css= ns=");
    Browser()->SetUserInterfaceOptions({DisableHelpMenu, DontUse3DBorders, DontUseScrollBars});
    Browser()->SetHostCSS(L"body{margin:0}");
    Browser()->OnGetHostInfo = [](TObject*, DOCHOSTUIINFO& info) { info.dwDoubleClick = DOCHOSTUIDBLCLK_SHOWCODE; };
    EXPECT_EQ(Ask(L"hostinfo"), L"hr=00000000 flags=0000000E dbl=2 css=body{margin:0} ns=");
}

TEST_F(BrowserHostTest, ContextMenusFollowDisabledPopupMenus)
{
    // S_FALSE lets the control show its own menu; S_OK means the host dealt with it.
    EXPECT_EQ(Ask(L"contextmenu 0"), L"hr=00000001");
    Browser()->SetDisabledPopupMenus({rcmImage});
    EXPECT_EQ(Ask(L"contextmenu 1"), L"hr=00000000");
    EXPECT_EQ(Ask(L"contextmenu 0"), L"hr=00000001");
    Browser()->SetDisabledPopupMenus({rcmDefault, rcmImage, rcmControl, rcmTable, rcmSelText, rcmAnchor, rcmUnKnown,
                                      rcmImageArt, rcmImgDynSrc, rcmDebug, rcmAll});
    EXPECT_EQ(Ask(L"contextmenu 0"), L"hr=00000000");
    EXPECT_EQ(Ask(L"contextmenu 14"), L"hr=00000000");
    // A right click on the page then shows no menu of the control's.
    ClickAt(CentreOf(Browser()->ObjectWindow()), true);
    ASSERT_TRUE(TakeQueuedInput());
    EXPECT_EQ(Ask(L"ownmenus"), L"0");
}

TEST_F(BrowserHostTest, CtrlNIsSwallowedAndCtrlShiftNIsNot)
{
    std::vector<wchar_t> masked;
    Browser()->OnMaskedCtrlChar = [&](TObject*, wchar_t character) { masked.push_back(character); };
    EXPECT_EQ(Ask(L"accelerator 78 ctrl"), L"hr=00000000");
    EXPECT_EQ(masked, std::vector<wchar_t>{L'N'});
    EXPECT_EQ(Ask(L"accelerator 78 ctrl+shift"), L"hr=00000001");
    EXPECT_EQ(Ask(L"accelerator 78 none"), L"hr=00000001");
    Browser()->SetDisableCtrlShortcuts(L"");
    EXPECT_EQ(Ask(L"accelerator 78 ctrl"), L"hr=00000001");
    EXPECT_EQ(masked.size(), 1u);
}

TEST_F(BrowserHostTest, CtrlNTypedInThePageOpensNoWindow)
{
    int newWindows = 0;
    std::vector<wchar_t> masked;
    Browser()->OnNewWindow2 = [&](TObject*, IDispatch*&, bool&) { ++newWindows; };
    Browser()->OnMaskedCtrlChar = [&](TObject*, wchar_t character) { masked.push_back(character); };
    Browser()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::IsChild(Browser()->Handle(), ::GetFocus()) != FALSE; }));
    PressKeys({VK_CONTROL, 'N'});
    ASSERT_TRUE(TakeQueuedInput());
    EXPECT_EQ(masked, std::vector<wchar_t>{L'N'}) << "the page had the keys";
    EXPECT_EQ(newWindows, 0);
    // Without the mask the stand-in opens one, as the platform's control would.
    Browser()->SetDisableCtrlShortcuts(L"");
    PressKeys({VK_CONTROL, 'N'});
    EXPECT_TRUE(PumpUntil([&] { return newWindows == 1; }));
}

TEST_F(BrowserHostTest, ExternalNewWindowAndDownloadQuestionsFollowTheEvents)
{
    EXPECT_EQ(Ask(L"external"), L"hr=00000001 external=0");
    Browser()->OnGetExternal = [&](TObject*, IDispatch*& external) {
        external = Browser()->ControlDispatch();
        external->AddRef();
    };
    EXPECT_EQ(Ask(L"external"), L"hr=00000000 external=1");

    EXPECT_EQ(Ask(L"newwindow http://example.test/popup"), L"noservice");
    String asked;
    Browser()->OnEvaluateNewWindow = [&](TObject*, const String& url, const String&, const String&, const String&,
                                         bool, DWORD, DWORD, HRESULT& result) {
        asked = url;
        result = S_FALSE;
    };
    EXPECT_EQ(Ask(L"newwindow http://example.test/popup"), L"hr=00000001");
    EXPECT_EQ(asked, L"http://example.test/popup");

    EXPECT_EQ(Ask(L"download http://example.test/file.zip"), L"noservice");
    Browser()->OnFileDownload = [](TObject*, IMoniker*, IBindCtx*, DWORD, LONG, BINDINFO*, const String&,
                                   const String&, UINT, HRESULT& rezult) { rezult = S_OK; };
    EXPECT_EQ(Ask(L"download http://example.test/file.zip"), L"hr=00000000");
}

TEST_F(BrowserHostTest, DragAndDropStartWithNoEffectAndTakeTheHandlersAnswer)
{
    TDocHost host(Browser());
    const std::pair<const char*, std::function<HRESULT(DWORD*)>> drags[] = {
        {"enter", [&](DWORD* effect) { return host.DragEnter(nullptr, MK_LBUTTON, {3, 4}, effect); }},
        {"over", [&](DWORD* effect) { return host.DragOver(MK_LBUTTON, {3, 4}, effect); }},
        {"drop", [&](DWORD* effect) { return host.Drop(nullptr, MK_LBUTTON, {3, 4}, effect); }},
    };
    for (const auto& [name, drag] : drags) {
        SCOPED_TRACE(name);
        EXPECT_EQ(drag(nullptr), E_POINTER);
        DWORD effect = DROPEFFECT_MOVE;
        EXPECT_EQ(drag(&effect), S_OK);
        EXPECT_EQ(effect, DROPEFFECT_NONE) << "no handler: nothing may be dropped";
    }
    POINTL heard{};
    const auto take = [&](POINTL point, DWORD& effect, HRESULT& result) {
        heard = point;
        effect = DROPEFFECT_COPY;
        result = S_FALSE;
    };
    Browser()->OnDragEnter = [&](TObject*, IDataObject*, DWORD, POINTL point, DWORD& effect, HRESULT& result) {
        take(point, effect, result);
    };
    Browser()->OnDropEvent = Browser()->OnDragEnter;
    Browser()->OnDragOver2 = [&](TObject*, DWORD, POINTL point, DWORD& effect, HRESULT& result) {
        take(point, effect, result);
    };
    for (const auto& [name, drag] : drags) {
        SCOPED_TRACE(name);
        heard = {};
        DWORD effect = DROPEFFECT_NONE;
        EXPECT_EQ(drag(&effect), S_FALSE);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(heard.x, 3);
        EXPECT_EQ(heard.y, 4);
    }
}

TEST_F(BrowserHostTest, TheOptionKeyIsGivenAsTheOverridingOrTheAddedOne)
{
    TDocHost host(Browser());
    struct TCase {
        const wchar_t* path;
        bool overriding;
        HRESULT option, override;
    };
    const TCase cases[] = {
        {L"", false, S_FALSE, S_FALSE},
        {L"", true, S_FALSE, S_FALSE},
        {L"Software\\Chatvault\\Browser", false, S_OK, S_FALSE},
        {L"Software\\Chatvault\\Browser", true, S_FALSE, S_OK},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "overriding " << c.overriding << " path " << String(c.path).size());
        Browser()->SetOptionKeyPath(c.path);
        Browser()->SetOverrideOptionKeyPath(c.overriding);
        const std::pair<HRESULT, std::function<HRESULT(LPOLESTR*)>> asks[] = {
            {c.option, [&](LPOLESTR* key) { return host.GetOptionKeyPath(key, 0); }},
            {c.override, [&](LPOLESTR* key) { return host.GetOverrideKeyPath(key, 0); }}};
        for (const auto& [expected, ask] : asks) {
            EXPECT_EQ(ask(nullptr), E_POINTER);
            LPOLESTR key = nullptr;
            EXPECT_EQ(ask(&key), expected);
            EXPECT_EQ(key ? String(key) : String(), expected == S_OK ? String(c.path) : String());
            ::CoTaskMemFree(key);
        }
    }
}

TEST_F(BrowserHostTest, AmbientUserAgentAndDownloadControl)
{
    EXPECT_EQ(Ask(L"downloadcontrol"), L"hr=00000000 value=00000070");
    Browser()->SetUserAgent(L"Chatvault test");
    Browser()->SetUserAgentMode(uaInternal);
    // The control was told of the change and asked again.
    EXPECT_EQ(Ask(L"lastuseragent"), L"hr=00000000 value=Chatvault test\r\n");
    Browser()->SetUserAgentMode(uaDefault);
    EXPECT_EQ(Ask(L"useragent"), L"hr=80020003");
    EXPECT_EQ(Ask(L"invoke -709"), L"hr=00000000 scode=0 source= text=");
}

TEST_F(BrowserHostTest, NoErrorOfAHandlerReachesTheControl)
{
    Browser()->OnGetExternal = [](TObject*, IDispatch*&) { throw Exception(L"external broke"); };
    EXPECT_EQ(Ask(L"external"), L"hr=80004005 external=0");
    Browser()->OnInvoke = [](TObject*, DISPID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*, HRESULT&) {
        throw Exception(L"invoke broke");
    };
    EXPECT_EQ(Ask(L"invoke 4711"), L"hr=80020009 scode=9999 source=Exception text=invoke broke");
    Browser()->OnTranslateAccelerator = [](TObject*, const MSG*, const GUID*, DWORD, bool&) {
        throw Exception(L"keys broke");
    };
    EXPECT_EQ(Ask(L"accelerator 65 none"), L"hr=80004005");
}

TEST_F(BrowserHostTest, ScriptErrorsAreAnsweredAsTheActionSays)
{
    EXPECT_EQ(Ask(L"scripterror"), L"hr=00000000 out=1");
    Browser()->SetScriptErrorAction(eaCancel);
    EXPECT_EQ(Ask(L"scripterror"), L"hr=00000000 out=0");
    Browser()->SetScriptErrorAction(eaAskUser);
    EXPECT_EQ(Ask(L"scripterror"), L"hr=00000001 out=-");
}

TEST_F(BrowserHostTest, OnClickFiresOnlyForClicksInThePage)
{
    std::vector<TMouseButton> clicks;
    Browser()->OnClick = [&](TObject*, TMouseButton button, TShiftState, int, int) { clicks.push_back(button); };
    // Messages whose WParam merely equals a button message's number are no clicks.
    ::SendMessageW(Browser()->Handle(), WM_TIMER, WM_LBUTTONDOWN, 0);
    ::SendMessageW(Browser()->Handle(), WM_KEYDOWN, WM_RBUTTONDOWN, 0);
    EXPECT_TRUE(clicks.empty());
    ClickAt(CentreOf(Browser()->ObjectWindow()));
    EXPECT_TRUE(PumpUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<TMouseButton>{mbLeft});
}
