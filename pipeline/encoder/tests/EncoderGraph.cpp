#include "EncoderGraph.h"

#include "pipeline/encoder/EncoderInterfaces.h"
#include "pipeline/system_filters/tests/TestGraph.h"
#include "pipeline/framework/tests/TestFeeder.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <uuids.h>

using Microsoft::WRL::ComPtr;

namespace {

const char* const kMov = "mov,mp4,m4a,3gp,3g2,mj2";

}  // namespace

const TRecorderFormat kRecorderFormats[6] = {
    {1, ".mpg", 2048000, "mpeg", "mpeg1video", "mp2", 3},
    {2, ".mp2", 4096000, "mpeg", "mpeg2video", "mp2", 3},
    {8, ".mp4", 5120000, kMov, "mpeg4", "aac", 1},
    {9, ".3gp", 5120000, kMov, "mpeg4", "aac", 1},
    {13, ".avi", 5120000, "avi", "mpeg4", "mp2", 1},
    {16, ".flv", 4096000, "flv", "flv1", "aac", 1},
};

TFeeder* NewGraphWithVideoFeeder(ComPtr<IGraphBuilder>& graph, const GUID& subtype, int bits, int width, int height,
                                 REFERENCE_TIME frameDuration)
{
    if (FAILED(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(graph.ReleaseAndGetAddressOf())))) {
        ADD_FAILURE() << "no filter graph";
        return nullptr;
    }
    TMFMediaType videoType, unusedAudio;
    MakeRgbVideoType(videoType, subtype, bits, width, height, frameDuration);
    MakePcmType(unusedAudio, kToneSampleRate, 2, 16);
    auto* feeder = new TFeeder(videoType, unusedAudio);
    const ComPtr<IBaseFilter> filter(feeder->BaseFilter());  // the graph holds it from here on
    if (graph->AddFilter(filter.Get(), L"VCRSource") != S_OK) {
        ADD_FAILURE() << "the feeder joins no graph";
        return nullptr;
    }
    return feeder;
}

HRESULT CreateEncoder(ComPtr<IBaseFilter>& encoder)
{
    static const HMODULE dll = ::LoadLibraryW(L"VevoduZidizo.DLL");
    if (!dll)
        return HRESULT_FROM_WIN32(::GetLastError());
    using TGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const auto getClassObject = reinterpret_cast<TGetClassObject>(reinterpret_cast<void*>(::GetProcAddress(dll, "DllGetClassObject")));
    if (!getClassObject)
        return E_FAIL;
    ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(CLSID_VevoduEncoder, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf()));
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(encoder.ReleaseAndGetAddressOf()));
}

void SetUpEncoder(IBaseFilter* encoder, int formatCode, int width, int height, int bitRate)
{
    ComPtr<IEncoderSetup> setup;
    ASSERT_EQ(encoder->QueryInterface(__uuidof(IEncoderSetup), reinterpret_cast<void**>(setup.GetAddressOf())), S_OK);
    ASSERT_EQ(setup->SelectFormat(formatCode, 0), S_OK);
    ComPtr<IEncoderVideoSettings> settings;
    ASSERT_EQ(setup->GetVideoSettings(settings.GetAddressOf()), S_OK);
    ASSERT_EQ(setup->SetVideoSettings(settings.Get()), S_OK);
    EXPECT_EQ(settings->SetWidth(width), S_OK);
    EXPECT_EQ(settings->SetHeight(height), S_OK);
    EXPECT_EQ(settings->SetQuality(100), S_OK);
    EXPECT_EQ(settings->SetKeyFrameInterval(0), S_OK);
    EXPECT_EQ(settings->SetBitRate(bitRate), S_OK);
}

void NewGraphWithEncoder(ComPtr<IGraphBuilder>& graph, ComPtr<IBaseFilter>& encoder, int formatCode, int width,
                         int height, int bitRate)
{
    ASSERT_EQ(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                 reinterpret_cast<void**>(graph.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(CreateEncoder(encoder), S_OK);
    ASSERT_EQ(graph->AddFilter(encoder.Get(), L"Video Comp"), S_OK);
    SetUpEncoder(encoder.Get(), formatCode, width, height, bitRate);
}

void AddFileWriter(IGraphBuilder* graph, const std::filesystem::path& path, ComPtr<IBaseFilter>& writer)
{
    ComPtr<IBaseFilter> created;
    ASSERT_EQ(CreateFolderFilter(CLSID_FileWriter, created.GetAddressOf()), S_OK);
    ASSERT_EQ(graph->AddFilter(created.Get(), L"File Writer"), S_OK);
    ComPtr<IFileSinkFilter> sink;
    ASSERT_EQ(created.As(&sink), S_OK);
    ASSERT_EQ(sink->SetFileName(path.wstring().c_str(), nullptr), S_OK);
    writer = created;
}

ComPtr<IPin> PinNamed(IBaseFilter* filter, const wchar_t* name)
{
    ComPtr<IPin> pin;
    filter->FindPin(name, pin.GetAddressOf());
    return pin;
}
