// The Infinite Pin Tee in a filter graph, connected the way the recorder connects it: always to the
// first free output; and the registration of the stand-in filters' DLL.
#include "TestGraph.h"
#include "pipeline/framework/tests/TestFeeder.h"
#include "pipeline/system_filters/ColourConverterFilter.h"
#include "pipeline/system_filters/InfTeeFilter.h"
#include "pipeline/system_filters/InfTeeInputPin.h"
#include "pipeline/system_filters/WaveInCapture.h"
#include "pipeline/framework/tests/TestSink.h"

#include <gtest/gtest.h>

#include <control.h>
#include <uuids.h>
#include <vfwmsgs.h>
#include <wrl/client.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;

// The recorder's FindFreePin for outputs: the first output pin that is not connected.
ComPtr<IPin> FirstFreeOutput(IBaseFilter* filter)
{
    for (const ComPtr<IPin>& pin : PinsOf(filter)) {
        PIN_DIRECTION direction{};
        pin->QueryDirection(&direction);
        ComPtr<IPin> peer;
        if (direction == PINDIR_OUTPUT && pin->ConnectedTo(peer.GetAddressOf()) == VFW_E_NOT_CONNECTED)
            return pin;
    }
    return nullptr;
}

std::vector<std::wstring> PinNames(IBaseFilter* filter)
{
    std::vector<std::wstring> names;
    for (const ComPtr<IPin>& pin : PinsOf(filter)) {
        PIN_INFO info{};
        pin->QueryPinInfo(&info);
        if (info.pFilter)
            info.pFilter->Release();
        names.emplace_back(info.achName);
    }
    return names;
}

class InfTeeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(m_graph.GetAddressOf())), S_OK);
        TMFMediaType video, audio;
        MakeRgbVideoType(video, MEDIASUBTYPE_RGB32, 32, 32, 24, kFrame);
        MakePcmType(audio, 44100, 2, 16);
        m_feeder = new TFeeder(video, audio);
        m_feederFilter = m_feeder->BaseFilter();
        m_tee = new TInfTeeFilter(nullptr);
        m_teeFilter = m_tee->BaseFilter();
        ASSERT_EQ(m_graph->AddFilter(m_feederFilter.Get(), L"Feeder"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_teeFilter.Get(), L"Tee"), S_OK);
    }

    TTestSink* AddSink(const wchar_t* name)
    {
        auto* sink = new TTestSink;
        m_sinks.emplace_back(sink->BaseFilter());
        EXPECT_EQ(m_graph->AddFilter(sink->BaseFilter(), name), S_OK);
        return sink;
    }

    TComApartment m_apartment;
    ComPtr<IGraphBuilder> m_graph;
    TFeeder* m_feeder = nullptr;
    ComPtr<IBaseFilter> m_feederFilter;
    TInfTeeFilter* m_tee = nullptr;
    ComPtr<IBaseFilter> m_teeFilter;
    std::vector<ComPtr<IBaseFilter>> m_sinks;
};

TEST_F(InfTeeTest, AlwaysKeepsOneFreeOutput)
{
    EXPECT_EQ(PinNames(m_teeFilter.Get()), (std::vector<std::wstring>{L"Input", L"Output1"}));
    TTestSink* first = AddSink(L"First");
    // the outputs speak the input's type: nothing connects to them before the input
    EXPECT_FALSE(SUCCEEDED(m_graph->ConnectDirect(FirstFreeOutput(m_teeFilter.Get()).Get(), first->Input().Pin(), nullptr)));

    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), m_tee->Input().Pin(), nullptr), S_OK);
    ASSERT_EQ(m_graph->ConnectDirect(FirstFreeOutput(m_teeFilter.Get()).Get(), first->Input().Pin(), nullptr), S_OK);
    TTestSink* second = AddSink(L"Second");
    ASSERT_EQ(m_graph->ConnectDirect(FirstFreeOutput(m_teeFilter.Get()).Get(), second->Input().Pin(), nullptr), S_OK);
    EXPECT_EQ(PinNames(m_teeFilter.Get()),
              (std::vector<std::wstring>{L"Input", L"Output1", L"Output2", L"Output3"}));

    AM_MEDIA_TYPE type{};
    ASSERT_EQ(second->Input().ConnectionMediaType(&type), S_OK);
    EXPECT_EQ(type.subtype, MEDIASUBTYPE_RGB32);
    FreeMediaType(type);
}

TEST_F(InfTeeTest, EveryBranchGetsEverySampleWithItsTimes)
{
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), m_tee->Input().Pin(), nullptr), S_OK);
    TTestSink* sinks[] = {AddSink(L"First"), AddSink(L"Second")};
    for (TTestSink* sink : sinks)
        ASSERT_EQ(m_graph->ConnectDirect(FirstFreeOutput(m_teeFilter.Get()).Get(), sink->Input().Pin(), nullptr), S_OK);
    sinks[0]->Input().SetAnswer(E_FAIL);  // a broken branch (the preview window gone) stops no other

    ComPtr<IMediaControl> control;
    ASSERT_EQ(m_graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint8_t> frame(32 * 24 * 4, uint8_t(i + 1));
        EXPECT_EQ(m_feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK) << i;
    }
    EXPECT_EQ(m_feeder->Video().DeliverEndOfStream(), S_OK);
    control->Stop();

    for (TTestSink* sink : sinks) {
        const auto samples = sink->Input().Samples();
        ASSERT_EQ(samples.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(samples[size_t(i)].Data, std::vector<uint8_t>(32 * 24 * 4, uint8_t(i + 1))) << i;
            EXPECT_EQ(samples[size_t(i)].Start, i * kFrame) << i;
            EXPECT_EQ(samples[size_t(i)].Stop, (i + 1) * kFrame) << i;
        }
        EXPECT_EQ(sink->Input().EndOfStreams(), 1);
    }
}

TEST_F(InfTeeTest, PassesNewSegmentAndFlushToEveryBranch)
{
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), m_tee->Input().Pin(), nullptr), S_OK);
    TTestSink* sinks[] = {AddSink(L"First"), AddSink(L"Second")};
    for (TTestSink* sink : sinks)
        ASSERT_EQ(m_graph->ConnectDirect(FirstFreeOutput(m_teeFilter.Get()).Get(), sink->Input().Pin(), nullptr), S_OK);
    ComPtr<IMediaControl> control;
    ASSERT_EQ(m_graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    EXPECT_EQ(m_feeder->Video().DeliverNewSegment(5 * kFrame, 9 * kFrame, 1.0), S_OK);
    EXPECT_EQ(m_feeder->Video().DeliverBeginFlush(), S_OK);
    EXPECT_EQ(m_feeder->Video().DeliverEndFlush(), S_OK);
    // and the branches take samples again after the flush
    EXPECT_EQ(m_feeder->Video().Send(std::vector<uint8_t>(32 * 24 * 4, 9), 5 * kFrame, 6 * kFrame), S_OK);
    control->Stop();

    const std::vector<std::string> expected{"segment 5000000-9000000 x1.000000", "begin flush", "end flush"};
    for (TTestSink* sink : sinks) {
        EXPECT_EQ(sink->Input().Notices(), expected);
        EXPECT_EQ(sink->Input().Samples().size(), 1u);
    }
}

TEST_F(InfTeeTest, OutputsRefuseATypeOtherThanTheInputs)
{
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), m_tee->Input().Pin(), nullptr), S_OK);
    TTestSink* rgb24Only = AddSink(L"RGB24 only");
    rgb24Only->Input().RequireSubtype(MEDIASUBTYPE_RGB24);
    const ComPtr<IPin> output = FirstFreeOutput(m_teeFilter.Get());
    EXPECT_FALSE(SUCCEEDED(m_graph->ConnectDirect(output.Get(), rgb24Only->Input().Pin(), nullptr)));

    TMFMediaType rgb24;
    MakeRgbVideoType(rgb24, MEDIASUBTYPE_RGB24, 24, 32, 24, kFrame);
    EXPECT_FALSE(SUCCEEDED(m_graph->ConnectDirect(output.Get(), rgb24Only->Input().Pin(), &rgb24)))
        << "a type offered by the caller is no different";
    EXPECT_EQ(PinNames(m_teeFilter.Get()), (std::vector<std::wstring>{L"Input", L"Output1"}))
        << "no new output after a failed connection";
}

TEST_F(InfTeeTest, UpstreamHearsOfAFailureOnlyWhenNoBranchTookTheSample)
{
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), m_tee->Input().Pin(), nullptr), S_OK);
    TTestSink* sink = AddSink(L"Only");
    ASSERT_EQ(m_graph->ConnectDirect(FirstFreeOutput(m_teeFilter.Get()).Get(), sink->Input().Pin(), nullptr), S_OK);
    sink->Input().SetAnswer(E_FAIL);
    ComPtr<IMediaControl> control;
    ASSERT_EQ(m_graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    const std::vector<uint8_t> frame(32 * 24 * 4, 7);
    EXPECT_EQ(m_feeder->Video().Send(frame, 0, kFrame), E_FAIL);
    control->Stop();
}

TEST(InfTeeRegistrationTest, TheFolderDllMakesTheTeeByTheSystemClassId)
{
    TComApartment apartment;
    ComPtr<IBaseFilter> tee;
    ASSERT_EQ(CreateFolderFilter(CLSID_InfiniteTee, tee.GetAddressOf()), S_OK);
    EXPECT_EQ(PinNames(tee.Get()), (std::vector<std::wstring>{L"Input", L"Output1"}));
}

// The class ids the mapper offers for turning RGB8 video into RGB24, as intelligent connect asks it.
std::vector<std::wstring> ConvertersFromRgb8()
{
    std::vector<std::wstring> found;
    ComPtr<IFilterMapper2> mapper;
    if (FAILED(::CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                  reinterpret_cast<void**>(mapper.GetAddressOf()))))
        return found;
    const GUID input[] = {MEDIATYPE_Video, MEDIASUBTYPE_RGB8};
    const GUID output[] = {MEDIATYPE_Video, MEDIASUBTYPE_RGB24};
    ComPtr<IEnumMoniker> monikers;
    if (mapper->EnumMatchingFilters(monikers.GetAddressOf(), 0, FALSE, MERIT_DO_NOT_USE + 1, TRUE, 1, input, nullptr,
                                    nullptr, FALSE, TRUE, 1, output, nullptr, nullptr) != S_OK)
        return found;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(bag.GetAddressOf()))))
            continue;
        VARIANT value;
        ::VariantInit(&value);
        if (SUCCEEDED(bag->Read(L"CLSID", &value, nullptr)) && value.vt == VT_BSTR)
            found.emplace_back(value.bstrVal);
        ::VariantClear(&value);
    }
    return found;
}

bool IsCreatable(const CLSID& clsid)
{
    ComPtr<IBaseFilter> filter;
    return SUCCEEDED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                        reinterpret_cast<void**>(filter.GetAddressOf())));
}

// The DLL's own exports put its filters into the registry and the mapper, and take them out again; no
// test prefix has them registered otherwise.
TEST(FiltersDllTest, RegistersAndUnregistersItsFilters)
{
    TComApartment apartment;
    ASSERT_TRUE(FiltersDll()) << "cvfilters.dll beside the test";
    const std::wstring converter = L"{1643E180-90F5-11CE-97D5-00AA0055595A}";
    const auto listsConverter = [&converter] {
        const auto found = ConvertersFromRgb8();
        return std::find_if(found.begin(), found.end(), [&converter](const std::wstring& clsid) {
                   return _wcsicmp(clsid.c_str(), converter.c_str()) == 0;
               }) != found.end();
    };
    EXPECT_FALSE(IsCreatable(CLSID_InfiniteTee)) << "nothing registers the program's filters";

    TRegisteredFolderFilters registration;
    ASSERT_TRUE(registration.Registered());
    EXPECT_TRUE(IsCreatable(CLSID_InfiniteTee));
    EXPECT_TRUE(IsCreatable(CLSID_ColourConverter));
    EXPECT_TRUE(IsCreatable(CLSID_WaveInCapture));
    EXPECT_TRUE(listsConverter()) << "the mapper offers it for every RGB type it reads";

    ASSERT_EQ(registration.Unregister(), S_OK);
    EXPECT_FALSE(IsCreatable(CLSID_InfiniteTee));
    EXPECT_FALSE(IsCreatable(CLSID_ColourConverter));
    EXPECT_FALSE(IsCreatable(CLSID_WaveInCapture));
    EXPECT_FALSE(listsConverter());
}

}  // namespace
