#include "pipeline/framework/MFBasePin.h"

#include <gtest/gtest.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <wrl/client.h>

#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

// An upstream and a downstream filter with one test pin each.
class PinConnection : public ::testing::Test {
protected:
    PinConnection()
    {
        m_upstream = new TTestFilter;
        m_upstream->NonDelegatingAddRef();
        m_downstream = new TTestFilter;
        m_downstream->NonDelegatingAddRef();
        Out = m_upstream->AddPin<TTestOutputPin>(L"Out");
        In = m_downstream->AddPin<TTestInputPin>(L"In");
    }
    ~PinConnection() override
    {
        m_upstream->Stop();
        m_downstream->Stop();
        Out->Disconnect();
        In->Disconnect();
        m_upstream->NonDelegatingRelease();
        m_downstream->NonDelegatingRelease();
    }
    static LONG WidthOf(const AM_MEDIA_TYPE& type) { return VideoInfoHeader(&type)->bmiHeader.biWidth; }
    LONG ConnectedWidth()
    {
        TMFMediaType type;
        EXPECT_EQ(S_OK, In->ConnectionMediaType(&type));
        return WidthOf(type);
    }

    TTestFilter* m_upstream;
    TTestFilter* m_downstream;
    TTestOutputPin* Out;
    TTestInputPin* In;
};

}  // namespace

TEST_F(PinConnection, TwoPinsAgreeOnATypeAndShareIt)
{
    Out->Widths = {8, 16};
    In->Answer = [](LONG width) { return width == 16 ? S_OK : E_FAIL; };
    ASSERT_EQ(S_OK, Out->Connect(In->Pin(), nullptr));
    EXPECT_EQ(16, ConnectedWidth());
    ComPtr<IPin> peer;
    ASSERT_EQ(S_OK, In->ConnectedTo(&peer));
    EXPECT_EQ(Out->Pin(), peer.Get());
    EXPECT_NE(nullptr, Out->Allocator());  // agreed with the peer
    EXPECT_EQ(Out->Allocator(), In->Allocator());
}

TEST_F(PinConnection, ThePeersTypesComeFirstUnlessWeTryOursFirst)
{
    Out->Widths = {8};
    In->Offered = {24};
    Out->Widths.push_back(24);
    ASSERT_EQ(S_OK, Out->Connect(In->Pin(), nullptr));
    EXPECT_EQ(24, ConnectedWidth());
    ASSERT_EQ(S_OK, Out->Disconnect());
    ASSERT_EQ(S_OK, In->Disconnect());
    Out->SetTryMyTypesFirst(true);
    ASSERT_EQ(S_OK, Out->Connect(In->Pin(), nullptr));
    EXPECT_EQ(8, ConnectedWidth());
}

TEST_F(PinConnection, ACompleteTypeIsTheOnlyOneTried)
{
    Out->Widths = {8, 16};
    TMFMediaType only;
    MakeVideoType(&only, 16);
    In->Answer = [](LONG width) { return width == 8 ? S_OK : E_FAIL; };
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, Out->Connect(In->Pin(), &only));
    EXPECT_FALSE(Out->IsConnected());
    In->Answer = [](LONG) { return S_OK; };
    ASSERT_EQ(S_OK, Out->Connect(In->Pin(), &only));
    EXPECT_EQ(16, ConnectedWidth());
}

TEST_F(PinConnection, RefusalsReportTheMostTellingCode)
{
    const struct {
        HRESULT refusal;
        HRESULT expected;
    } cases[] = {
        {E_FAIL, VFW_E_NO_ACCEPTABLE_TYPES},
        {E_INVALIDARG, VFW_E_NO_ACCEPTABLE_TYPES},
        {E_OUTOFMEMORY, E_OUTOFMEMORY},  // a refusal that is not "not this type" is reported
    };
    for (const auto& c : cases) {
        In->Answer = [&](LONG) { return c.refusal; };
        EXPECT_EQ(c.expected, Out->Connect(In->Pin(), nullptr)) << std::hex << c.refusal;
        EXPECT_FALSE(Out->IsConnected());
        EXPECT_EQ(nullptr, Out->InputPin());  // a failed attempt keeps no reference to the peer
    }
}

TEST_F(PinConnection, ConnectRefusesWhatTheProtocolForbids)
{
    ASSERT_EQ(S_OK, Out->Connect(In->Pin(), nullptr));
    EXPECT_EQ(VFW_E_ALREADY_CONNECTED, Out->Connect(In->Pin(), nullptr));

    auto* other = m_upstream->AddPin<TTestOutputPin>(L"Second");
    EXPECT_EQ(VFW_E_INVALID_DIRECTION, other->Connect(Out->Pin(), nullptr));
    ASSERT_EQ(S_OK, m_upstream->Pause());
    auto* third = m_upstream->AddPin<TTestOutputPin>(L"Third");
    EXPECT_EQ(VFW_E_NOT_STOPPED, third->Connect(In->Pin(), nullptr));
    EXPECT_EQ(VFW_E_NOT_STOPPED, Out->Disconnect());
}

TEST_F(PinConnection, UnconnectedPinsAnswerAsTheProtocolSays)
{
    TMFMediaType type;
    type.majortype = MEDIATYPE_Audio;
    EXPECT_EQ(VFW_E_NOT_CONNECTED, Out->ConnectionMediaType(&type));
    EXPECT_EQ(GUID_NULL, type.majortype);
    EXPECT_EQ(1u, type.lSampleSize);
    ComPtr<IPin> peer;
    EXPECT_EQ(VFW_E_NOT_CONNECTED, Out->ConnectedTo(&peer));
    EXPECT_EQ(S_FALSE, Out->Disconnect());

    In->Answer = [](LONG) { return E_OUTOFMEMORY; };
    TMFMediaType video;
    MakeVideoType(&video);
    EXPECT_EQ(S_FALSE, In->QueryAccept(&video));  // every failure becomes S_FALSE
}

TEST_F(PinConnection, QueryPinInfoCutsALongNameAndCountsTheFilter)
{
    auto* longPin = m_upstream->AddPin<TTestOutputPin>(std::wstring(200, L'p').c_str());
    PIN_INFO info{};
    ASSERT_EQ(S_OK, longPin->QueryPinInfo(&info));
    EXPECT_EQ(std::wstring(127, L'p'), info.achName);
    EXPECT_EQ(PINDIR_OUTPUT, info.dir);
    EXPECT_EQ(m_upstream->BaseFilter(), info.pFilter);
    EXPECT_EQ(2, m_upstream->RefCount());
    info.pFilter->Release();
}

TEST_F(PinConnection, MediaTypeEnumeratorFetchesWhatThereIsAndNoticesAChangedList)
{
    Out->Widths = {8, 16};
    ComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(S_OK, Out->EnumMediaTypes(&types));
    AM_MEDIA_TYPE* fetched[3] = {};
    ULONG count = 0;
    EXPECT_EQ(S_FALSE, types->Next(3, fetched, &count));
    ASSERT_EQ(2u, count);
    EXPECT_EQ(8, WidthOf(*fetched[0]));
    EXPECT_EQ(16, WidthOf(*fetched[1]));
    DeleteMediaType(fetched[0]);
    DeleteMediaType(fetched[1]);
    EXPECT_EQ(E_INVALIDARG, types->Next(2, fetched, nullptr));

    Out->ChangeTypes({32});
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, types->Next(1, fetched, &count));
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, types->Skip(1));
    ComPtr<IEnumMediaTypes> clone;
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, types->Clone(&clone));
    ASSERT_EQ(S_OK, types->Reset());
    ASSERT_EQ(S_OK, types->Next(1, fetched, &count));
    EXPECT_EQ(32, WidthOf(*fetched[0]));
    DeleteMediaType(fetched[0]);
    EXPECT_EQ(S_FALSE, types->Skip(1));
}

TEST_F(PinConnection, PinsLiveAsLongAsTheirFilter)
{
    const LONG before = m_upstream->RefCount();
    ComPtr<IPin> pin;
    ASSERT_EQ(S_OK, m_upstream->FindPin(L"Out", &pin));
    EXPECT_EQ(before + 1, m_upstream->RefCount());
    pin.Reset();
    EXPECT_EQ(before, m_upstream->RefCount());
    EXPECT_EQ(VFW_E_NOT_FOUND, m_upstream->FindPin(L"out", &pin));  // names compare with case
    EXPECT_EQ(nullptr, pin.Get());
}
