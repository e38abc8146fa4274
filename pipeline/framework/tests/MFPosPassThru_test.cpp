#include "pipeline/framework/MFRendererPosPassThru.h"

#include <gtest/gtest.h>
#include <vfwmsgs.h>

#include <wrl/client.h>

#include "pipeline/framework/MFRendererInputPin.h"
#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

// An output pin that answers seeking questions as an upstream source would: media time, a fixed
// current and stop position, rates it accepts. It counts the current-position questions.
class TSeekingPin : public TTestOutputPin, public TMFImplements<TSeekingPin, IMediaSeeking> {
public:
    using TTestOutputPin::TTestOutputPin;
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IMediaSeeking)
            return GetInterface(static_cast<IMediaSeeking*>(this), object);
        return TTestOutputPin::NonDelegatingQueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) override { return *duration = 500, S_OK; }
    HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG* stop) override { return *stop = 77, S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* current) override
    {
        ++CurrentAsked;
        return *current = 42, S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG* target, const GUID*, LONGLONG source, const GUID*) override
    {
        return *target = source, S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetRate(double) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetRate(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

    int CurrentAsked = 0;
};

}  // namespace

TEST(PosPassThru, TheCurrentPositionComesFromTheLastSampleOnceOneWasSeen)
{
    auto* upstream = new TTestFilter;
    upstream->NonDelegatingAddRef();
    auto* renderer = new TTestRenderer;
    renderer->NonDelegatingAddRef();
    auto* out = upstream->AddPin<TSeekingPin>(L"Out");
    ASSERT_EQ(S_OK, out->Connect(renderer->InputPin()->Pin(), nullptr));
    {
        ComPtr<IMediaSeeking> seeking;
        ASSERT_EQ(S_OK, renderer->NonDelegatingQueryInterface(IID_IMediaSeeking, &seeking));
        LONGLONG position = 0;
        ASSERT_EQ(S_OK, seeking->GetCurrentPosition(&position));
        EXPECT_EQ(42, position);
        EXPECT_EQ(1, out->CurrentAsked);
        EXPECT_EQ(E_INVALIDARG, seeking->SetRate(0.0));
        EXPECT_EQ(S_OK, seeking->SetRate(2.0));
        ASSERT_EQ(S_OK, seeking->GetDuration(&position));
        EXPECT_EQ(500, position);

        ComPtr<IMemAllocator> allocator = CommittedAllocator(1);
        ComPtr<IMediaSample> sample;
        allocator->GetBuffer(&sample, nullptr, nullptr, 0);
        REFERENCE_TIME start = 10000000;
        REFERENCE_TIME stop = 10400000;
        sample->SetTime(&start, &stop);
        ASSERT_EQ(S_OK, renderer->Position()->RegisterMediaTime(sample.Get()));
        ASSERT_EQ(S_OK, seeking->GetCurrentPosition(&position));
        EXPECT_EQ(10000000, position);
        EXPECT_EQ(1, out->CurrentAsked);  // not asked again

        ASSERT_EQ(S_OK, renderer->Position()->EOS());
        ASSERT_EQ(S_OK, seeking->GetCurrentPosition(&position));
        EXPECT_EQ(77, position);  // the end of the stream is the upstream stop position
        renderer->Position()->ResetMediaTime();
        ASSERT_EQ(S_OK, seeking->GetCurrentPosition(&position));
        EXPECT_EQ(42, position);
        EXPECT_EQ(E_FAIL, renderer->Position()->EOS());
        sample.Reset();
        allocator->Decommit();
    }
    out->Disconnect();
    renderer->InputPin()->Disconnect();
    upstream->NonDelegatingRelease();
    renderer->NonDelegatingRelease();
}

TEST(PosPassThru, TheDispatchInterfaceReachesNoMember)
{
    auto* renderer = new TTestRenderer;
    renderer->NonDelegatingAddRef();
    {
        ComPtr<IMediaSeeking> seeking;
        ASSERT_EQ(S_OK, renderer->NonDelegatingQueryInterface(IID_IMediaSeeking, &seeking));
        // The renderer does not pass IDispatch on; the seeking object itself has it.
        ComPtr<IDispatch> dispatch;
        ASSERT_EQ(S_OK, renderer->Position()->NonDelegatingQueryInterface(IID_IDispatch, &dispatch));
        UINT count = 0;
        EXPECT_EQ(S_OK, dispatch->GetTypeInfoCount(&count));
        EXPECT_EQ(1u, count);
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(TYPE_E_ELEMENTNOTFOUND, dispatch->GetTypeInfo(1, 0, &info));
        EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, dispatch->Invoke(1, IID_IUnknown, 0, DISPATCH_METHOD, nullptr, nullptr,
                                                             nullptr, nullptr));
        DISPPARAMS none{};
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
                  dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    }
    renderer->NonDelegatingRelease();
}
