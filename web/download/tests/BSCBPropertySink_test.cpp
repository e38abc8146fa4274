// The download callback as a document's property sink: the bound document's ready state, once
// complete, posts WM_USER+1 to the thread that heard of it; nothing else does.
#include "web/download/BSCB.h"

#include "toolkit/com/ComHelpers.h"

#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>

namespace {

// A document that answers its ready state (DISPID_READYSTATE) and nothing else.
class TReadyStateDocument : public IDispatch {
public:
    explicit TReadyStateDocument(int readyState) : m_readyState(readyState) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch)
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                     EXCEPINFO*, UINT*) override
    {
        ++Questions;
        if (dispid != DISPID_READYSTATE || !(flags & DISPATCH_PROPERTYGET) || !result)
            return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4;
        result->lVal = m_readyState;
        return S_OK;
    }
    int Questions = 0;

private:
    ULONG m_count = 1;
    int m_readyState;
};

bool TakeReadyNotice()
{
    MSG msg;
    bool seen = false;
    while (::PeekMessageW(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE))
        seen = seen || (msg.hwnd == nullptr);
    return seen;
}

class BSCBPropertySinkTest : public ::testing::Test {
protected:
    void SetUp() override { TakeReadyNotice(); }
    ComPtr<TBSCB> MakeCallback() { return AdoptNew(new TBSCB(nullptr, nullptr, nullptr)); }
    static ComPtr<IPropertyNotifySink> SinkOf(TBSCB* callback)
    {
        ComPtr<IPropertyNotifySink> sink;
        EXPECT_EQ(static_cast<IBindStatusCallback*>(callback)->QueryInterface(IID_PPV_ARGS(&sink)), S_OK);
        return sink;
    }
};

TEST_F(BSCBPropertySinkTest, ACompleteDocumentPostsTheReadyNoticeToTheThread)
{
    const ComPtr<TBSCB> callback = MakeCallback();
    const ComPtr<IPropertyNotifySink> sink = SinkOf(callback.Get());
    ASSERT_TRUE(sink);
    const ComPtr<TReadyStateDocument> document = AdoptNew(new TReadyStateDocument(READYSTATE_COMPLETE));
    EXPECT_EQ(callback->OnObjectAvailable(IID_IDispatch, document.Get()), S_OK);

    EXPECT_EQ(sink->OnChanged(DISPID_READYSTATE), S_OK);
    EXPECT_TRUE(TakeReadyNotice());
    EXPECT_EQ(document->Questions, 1);
}

struct TReadyCase {
    const char* Name;
    int ReadyState;      // of the bound document; -1: no document at all
    DISPID Changed;
    int Questions;       // how often the document is asked
};

TEST_F(BSCBPropertySinkTest, NothingButACompleteReadyStatePosts)
{
    const TReadyCase cases[] = {
        {"still loading", READYSTATE_LOADING, DISPID_READYSTATE, 1},
        {"interactive", READYSTATE_INTERACTIVE, DISPID_READYSTATE, 1},
        {"another property", READYSTATE_COMPLETE, DISPID_UNKNOWN, 0},
        {"the caption", READYSTATE_COMPLETE, DISPID_CAPTION, 0},
        {"no document", -1, DISPID_READYSTATE, 0},
    };
    for (const TReadyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComPtr<TBSCB> callback = MakeCallback();
        const ComPtr<IPropertyNotifySink> sink = SinkOf(callback.Get());
        ASSERT_TRUE(sink);
        ComPtr<TReadyStateDocument> document;
        if (c.ReadyState >= 0) {
            document = AdoptNew(new TReadyStateDocument(c.ReadyState));
            callback->OnObjectAvailable(IID_IDispatch, document.Get());
        }
        EXPECT_EQ(sink->OnChanged(c.Changed), S_OK);
        EXPECT_FALSE(TakeReadyNotice());
        if (document)
            EXPECT_EQ(document->Questions, c.Questions);
    }
}

TEST_F(BSCBPropertySinkTest, EditRequestsAreNotAnswered)
{
    const ComPtr<TBSCB> callback = MakeCallback();
    const ComPtr<IPropertyNotifySink> sink = SinkOf(callback.Get());
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->OnRequestEdit(DISPID_READYSTATE), E_NOTIMPL);
}

}  // namespace
