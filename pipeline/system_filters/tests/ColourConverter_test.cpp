// The colour-space converter between an RGB source and a sink that takes only RGB24, connected
// directly, and by the graph's intelligent connect where the converter is registered.
#include "TestGraph.h"
#include "pipeline/framework/tests/TestFeeder.h"
#include "pipeline/system_filters/ColourConverterFilter.h"
#include "pipeline/system_filters/ColourConverterInputPin.h"
#include "pipeline/system_filters/ColourConverterOutputPin.h"
#include "pipeline/framework/tests/TestSink.h"

#include <gtest/gtest.h>

#include <amvideo.h>
#include <control.h>
#include <uuids.h>
#include <wrl/client.h>

#include <cstring>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;
constexpr int kWidth = 4, kHeight = 2;

// A bottom-up 8-bit type whose format block carries `colours` (blue, green, red, spare) after the header.
void MakePalettedType(TMFMediaType& type, const std::vector<uint8_t>& colours)
{
    MakeRgbVideoType(type, MEDIASUBTYPE_RGB8, 8, kWidth, kHeight, kFrame);
    const ULONG headerSize = type.cbFormat;
    auto* block = static_cast<BYTE*>(::CoTaskMemAlloc(headerSize + colours.size()));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, type.pbFormat, headerSize);
    std::memcpy(block + headerSize, colours.data(), colours.size());
    reinterpret_cast<VIDEOINFOHEADER*>(block)->bmiHeader.biClrUsed = DWORD(colours.size() / 4);
    ::CoTaskMemFree(type.pbFormat);
    type.pbFormat = block;
    type.cbFormat = headerSize + ULONG(colours.size());
}

class ColourConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                     reinterpret_cast<void**>(m_graph.GetAddressOf())), S_OK);
        TMFMediaType video, audio;
        // top-down RGB32, as a source may offer it
        MakeRgbVideoType(video, MEDIASUBTYPE_RGB32, 32, kWidth, -kHeight, kFrame);
        MakePcmType(audio, 44100, 2, 16);
        m_feeder = new TFeeder(video, audio);
        m_feederFilter = m_feeder->BaseFilter();
        m_sink = new TTestSink;
        m_sinkFilter = m_sink->BaseFilter();
        m_sink->Input().RequireSubtype(MEDIASUBTYPE_RGB24);
        ASSERT_EQ(m_graph->AddFilter(m_feederFilter.Get(), L"Feeder"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_sinkFilter.Get(), L"Renderer"), S_OK);
    }

    // Two rows of RGB32: the top row blue, the bottom row red.
    static std::vector<uint8_t> TwoRowFrame()
    {
        std::vector<uint8_t> frame(kWidth * kHeight * 4, 0);
        for (int x = 0; x < kWidth; ++x) {
            frame[size_t(x) * 4] = 255;                   // row 0 (top): blue
            frame[size_t(kWidth + x) * 4 + 2] = 255;      // row 1 (bottom): red
        }
        return frame;
    }

    // Feeder -> converter -> sink, pin to pin.
    void InsertConverter()
    {
        auto* converter = new TColourConverter(nullptr);
        m_converterFilter = converter->BaseFilter();
        ASSERT_EQ(m_graph->AddFilter(m_converterFilter.Get(), L"Converter"), S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), converter->Input().Pin(), nullptr), S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(converter->Output().Pin(), m_sink->Input().Pin(), nullptr), S_OK);
    }

    void RunOneFrame(const std::vector<uint8_t>& frame = TwoRowFrame())
    {
        ComPtr<IMediaControl> control;
        ASSERT_EQ(m_graph.As(&control), S_OK);
        ASSERT_TRUE(SUCCEEDED(control->Run()));
        EXPECT_EQ(m_feeder->Video().Send(frame, 0, kFrame), S_OK);
        EXPECT_EQ(m_feeder->Video().DeliverEndOfStream(), S_OK);
        control->Stop();
    }

    void ExpectBottomUpRgb24()
    {
        const auto samples = m_sink->Input().Samples();
        ASSERT_EQ(samples.size(), 1u);
        const auto& data = samples[0].Data;
        ASSERT_EQ(data.size(), size_t(12 * kHeight));  // 4 pixels of 3 bytes: already a multiple of 4
        EXPECT_EQ(data[2], 255) << "first output row is the bottom one: red";
        EXPECT_EQ(data[12], 255) << "second output row is the top one: blue";
        EXPECT_EQ(samples[0].Start, 0);
        EXPECT_EQ(samples[0].Stop, kFrame);
        EXPECT_EQ(m_sink->Input().EndOfStreams(), 1);
    }

    TComApartment m_apartment;
    ComPtr<IGraphBuilder> m_graph;
    TFeeder* m_feeder = nullptr;
    ComPtr<IBaseFilter> m_feederFilter;
    TTestSink* m_sink = nullptr;
    ComPtr<IBaseFilter> m_sinkFilter;
    ComPtr<IBaseFilter> m_converterFilter;
};

TEST_F(ColourConverterTest, ConvertsBetweenDirectlyConnectedPins)
{
    InsertConverter();
    ASSERT_FALSE(HasFatalFailure());

    AM_MEDIA_TYPE type{};
    ASSERT_EQ(m_sink->Input().ConnectionMediaType(&type), S_OK);
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    EXPECT_EQ(info->bmiHeader.biBitCount, 24);
    EXPECT_EQ(info->bmiHeader.biHeight, kHeight) << "bottom-up";
    EXPECT_EQ(info->AvgTimePerFrame, kFrame);
    FreeMediaType(type);
    RunOneFrame();
    ExpectBottomUpRgb24();
}

TEST_F(ColourConverterTest, LooksUpThePaletteOfEightBitFrames)
{
    TMFMediaType paletted, audio;
    MakePalettedType(paletted, {255, 0, 0, 0, /* red: */ 0, 0, 255, 0});
    MakePcmType(audio, 44100, 2, 16);
    ASSERT_EQ(m_graph->RemoveFilter(m_feederFilter.Get()), S_OK);
    m_feeder = new TFeeder(paletted, audio);
    m_feederFilter = m_feeder->BaseFilter();
    ASSERT_EQ(m_graph->AddFilter(m_feederFilter.Get(), L"Feeder"), S_OK);
    InsertConverter();
    ASSERT_FALSE(HasFatalFailure());
    RunOneFrame({1, 1, 1, 1, 0, 0, 0, 0});  // bottom row red, top row blue
    ExpectBottomUpRgb24();
}

TEST(ColourConverterTypesTest, EightBitNeedsItsPalette)
{
    struct TCase {
        const char* Type;
        std::vector<uint8_t> Colours;
        DWORD ColoursUsed;  // as the header claims
        bool Accepted;
    };
    const TCase cases[] = {
        {"two colours, two claimed", std::vector<uint8_t>(8, 0), 2, true},
        {"no palette, all 256 implied", {}, 0, false},
        {"fewer colours than claimed", std::vector<uint8_t>(8, 0), 3, false},
        {"more than 256 claimed", std::vector<uint8_t>(8, 0), 257, false},
    };
    for (const auto& c : cases) {
        TMFMediaType type;
        MakePalettedType(type, c.Colours);
        reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader.biClrUsed = c.ColoursUsed;
        TRgbFormat format;
        EXPECT_EQ(RgbFormatFromMediaType(type, format), c.Accepted) << c.Type;
    }
}

TEST_F(ColourConverterTest, RefusesAShortFrame)
{
    InsertConverter();
    ASSERT_FALSE(HasFatalFailure());
    ComPtr<IMediaControl> control;
    ASSERT_EQ(m_graph.As(&control), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    auto frame = TwoRowFrame();
    frame.pop_back();
    EXPECT_EQ(m_feeder->Video().Send(frame, 0, kFrame), E_INVALIDARG);
    control->Stop();
    EXPECT_TRUE(m_sink->Input().Samples().empty());
}

TEST_F(ColourConverterTest, IntelligentConnectPutsItBeforeAnRgb24Renderer)
{
    const TRegisteredFolderFilters registration;  // as a developer may register it
    ASSERT_TRUE(registration.Registered());
    ASSERT_EQ(m_graph->Connect(m_feeder->Video().Pin(), m_sink->Input().Pin()), S_OK);
    RunOneFrame();
    ExpectBottomUpRgb24();
}

}  // namespace
