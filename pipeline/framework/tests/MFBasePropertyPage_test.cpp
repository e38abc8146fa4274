#include "pipeline/framework/MFBasePropertyPage.h"

#include <gtest/gtest.h>

#include <wrl/client.h>

#include "pipeline/framework/MFClassFactory.h"
#include "pipeline/framework/tests/TestDoubles.h"
#include "testing/Windows.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

class TTestPageForm : public TMFPropertyPageForm {
public:
    TTestPageForm() : TMFPropertyPageForm(L"Settings", 200, 120) {}
    HRESULT Connect(IUnknown* object) override { return Connected = object, S_OK; }
    HRESULT Disconnect() override { return Connected = nullptr, S_OK; }
    HRESULT Apply() override { return ++Applied, S_OK; }
    void UserChangedSomething() { Modified(); }

    IUnknown* Connected = nullptr;
    int Applied = 0;
};

class TSite : public TCounted<IPropertyPageSite> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IPropertyPageSite) {
            *object = static_cast<IPropertyPageSite*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetLocaleID(LCID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }
};

class PropertyPage : public ::testing::Test {
protected:
    PropertyPage()
    {
        auto form = std::make_unique<TTestPageForm>();
        Form = form.get();
        m_page = new TMFBasePropertyPage(L"page", std::move(form), nullptr);
        m_page->NonDelegatingQueryInterface(IID_IPropertyPage, &Page);
        m_site = new TSite;
    }
    ~PropertyPage() override
    {
        Page.Reset();
        m_site->Release();
    }

    TTestPageForm* Form;
    TMFBasePropertyPage* m_page;
    ComPtr<IPropertyPage> Page;
    TSite* m_site;
    testing_support::TTestWindow m_frame;
};

}  // namespace

TEST_F(PropertyPage, ActivationNeedsAnObjectAndAParent)
{
    const RECT area{10, 10, 210, 130};
    EXPECT_EQ(E_UNEXPECTED, Page->Activate(m_frame.Handle(), &area, TRUE));
    IUnknown* objects[] = {m_site};
    EXPECT_EQ(E_UNEXPECTED, Page->SetObjects(2, objects));
    ASSERT_EQ(S_OK, Page->SetObjects(1, objects));
    EXPECT_EQ(m_site, Form->Connected);
    EXPECT_EQ(E_UNEXPECTED, Page->Activate(nullptr, &area, TRUE));
    const HRESULT activated = Page->Activate(m_frame.Handle(), &area, TRUE);
    ASSERT_EQ(S_OK, activated) << std::hex << activated << " " << Form->Handle() << " " << m_frame.Handle();
    ASSERT_NE(nullptr, Form->Handle());
    EXPECT_EQ(m_frame.Handle(), ::GetParent(Form->Handle()));
    EXPECT_TRUE(::IsWindowVisible(Form->Handle()) || !::IsWindowVisible(m_frame.Handle()));
    EXPECT_EQ(E_INVALIDARG, Page->Show(3));
    EXPECT_EQ(S_OK, Page->Show(SW_HIDE));
    EXPECT_EQ(S_OK, Page->Deactivate());
    EXPECT_EQ(0, ::GetWindowLongPtrW(Form->Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    ASSERT_EQ(S_OK, Page->SetObjects(0, nullptr));
    EXPECT_EQ(nullptr, Form->Connected);
}

TEST_F(PropertyPage, ThePageSiteIsSetOnceAndClearedOnce)
{
    EXPECT_EQ(E_UNEXPECTED, Page->SetPageSite(nullptr));
    ASSERT_EQ(S_OK, Page->SetPageSite(m_site));
    EXPECT_EQ(E_UNEXPECTED, Page->SetPageSite(m_site));
    ASSERT_EQ(S_OK, Page->SetPageSite(nullptr));
    EXPECT_EQ(E_UNEXPECTED, Page->SetPageSite(nullptr));
}

TEST_F(PropertyPage, ApplyRunsOnlyForAChangedPageWithASite)
{
    IUnknown* objects[] = {m_site};
    EXPECT_EQ(E_UNEXPECTED, Page->Apply());
    ASSERT_EQ(S_OK, Page->SetObjects(1, objects));
    ASSERT_EQ(S_OK, Page->SetPageSite(m_site));
    EXPECT_EQ(S_FALSE, Page->IsPageDirty());
    EXPECT_EQ(S_OK, Page->Apply());
    EXPECT_EQ(0, Form->Applied);
    Form->UserChangedSomething();
    EXPECT_EQ(S_OK, Page->IsPageDirty());
    EXPECT_EQ(S_OK, Page->Apply());
    EXPECT_EQ(1, Form->Applied);
    EXPECT_EQ(S_FALSE, Page->IsPageDirty());
    Page->SetPageSite(nullptr);
}

TEST_F(PropertyPage, PageInfoDescribesTheForm)
{
    PROPPAGEINFO info{};
    ASSERT_EQ(S_OK, Page->GetPageInfo(&info));
    EXPECT_EQ(sizeof(PROPPAGEINFO), info.cb);
    EXPECT_STREQ(L"Settings", info.pszTitle);
    EXPECT_EQ(200, info.size.cx);
    EXPECT_EQ(120, info.size.cy);
    ::CoTaskMemFree(info.pszTitle);
    EXPECT_EQ(E_NOTIMPL, Page->Help(nullptr));
}

TEST(PropertyPageFactory, AFactoryNamingAFormBuildsAPage)
{
    TMFClassFactory factory(nullptr, L"Page", CLSID_TestFilter, GUID_NULL, 0, 0, nullptr);
    factory.SetPropertyPageClass([]() -> std::unique_ptr<TMFPropertyPageForm> { return std::make_unique<TTestPageForm>(); });
    ComPtr<IPropertyPage> page;
    ASSERT_EQ(S_OK, factory.CreateInstance(nullptr, IID_IPropertyPage, &page));
    PROPPAGEINFO info{};
    ASSERT_EQ(S_OK, page->GetPageInfo(&info));
    EXPECT_STREQ(L"Settings", info.pszTitle);
    ::CoTaskMemFree(info.pszTitle);
}
