// The filters a recording takes from the program folder where the system has none it can use, made
// without any registration: the test prefixes register none of them, as nothing does on a user's machine.
#include "pipeline/capture/FolderFilters.h"
#include "apptools/SPTools.h"
#include "pipeline/capture/RecorderGraphTools.h"
#include "pipeline/capture/tests/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <uuids.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;
using namespace capture_test;

namespace {

// {F8388A40-D5BB-11D0-BE5A-0080C706568E}
constexpr CLSID kInfiniteTee = {0xF8388A40, 0xD5BB, 0x11D0, {0xBE, 0x5A, 0x00, 0x80, 0xC7, 0x06, 0x56, 0x8E}};
// A class nobody has: {6E0F1C9B-0D4A-4B52-9E41-2F6A7C1D3B58}
constexpr CLSID kNobodysClass = {0x6E0F1C9B, 0x0D4A, 0x4B52, {0x9E, 0x41, 0x2F, 0x6A, 0x7C, 0x1D, 0x3B, 0x58}};

int PinsOf(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    ComPtr<IEnumPins> pins;
    int count = 0;
    if (FAILED(filter->EnumPins(pins.GetAddressOf())))
        return 0;
    for (ComPtr<IPin> pin; pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK;) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted)
            ++count;
    }
    return count;
}

TEST(FolderFilters, EveryFilterTheGraphsNeedIsMadeWithoutRegistration)
{
    for (const CLSID* clsid : {&kInfiniteTee, &CLSID_Colour, &CLSID_FileWriter, &CLSID_AviDest}) {
        ComPtr<IBaseFilter> filter;
        const TFolderComponent* missing = &kEncoderComponent;
        EXPECT_EQ(S_OK, CreateRecordingFilter(*clsid, filter.GetAddressOf(), &missing));
        EXPECT_TRUE(filter);
        EXPECT_EQ(nullptr, missing);
        ASSERT_NE(nullptr, StandInFor(*clsid));
        EXPECT_STREQ(L"cvfilters.dll", StandInFor(*clsid)->File);
    }
    EXPECT_TRUE(FileWriterTakesAStream()) << "the multiplexer writes through the writer's stream";
}

TEST(FolderFilters, AClassTheFolderDoesNotCarryIsTheSystemsAlone)
{
    ComPtr<IBaseFilter> filter;
    const TFolderComponent* missing = &kEncoderComponent;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CreateRecordingFilter(kNobodysClass, filter.GetAddressOf(), &missing));
    EXPECT_EQ(nullptr, missing) << "no component of the folder is to blame";
    EXPECT_EQ(nullptr, StandInFor(kNobodysClass));
    EXPECT_FALSE(UsesStandIn(kNobodysClass));
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CreateStandIn(kNobodysClass, filter.GetAddressOf()));
}

// Wine's audio capture filters show no pins: such an input records nothing and is not offered; the
// folder's own input over waveIn takes their place, with its input lines.
TEST(FolderFilters, EveryListedSoundInputDeliversSound)
{
    const TAudioInputs inputs;
    ASSERT_GT(inputs.Count(), 0) << "the system's inputs, or the folder's own";
    for (int i = 0; i < inputs.Count(); ++i) {
        ComPtr<IBaseFilter> filter;
        filter.Attach(inputs.Bind(i));
        ASSERT_TRUE(filter) << i;
        EXPECT_GT(PinsOf(filter.Get(), PINDIR_OUTPUT), 0) << i;
    }
    EXPECT_EQ(nullptr, inputs.Bind(-1));
    EXPECT_EQ(nullptr, inputs.Bind(inputs.Count()));
    const int last = inputs.Count() - 1;
    if (inputs.Name(last) == kSoundInputComponent.Name) {
        ComPtr<IBaseFilter> own;
        own.Attach(inputs.Bind(last));
        EXPECT_GT(PinsOf(own.Get(), PINDIR_INPUT), 0) << "the lines the dialog lists";
        EXPECT_EQ(1, inputs.Count()) << "only where the system offers no input that delivers sound";
    }
}

TEST(FolderFilters, AMissingComponentIsNamedOnceWithItsFileAndFolder)
{
    TFakeRecordingHost host;
    EXPECT_EQ(E_FOLDER_COMPONENT_MISSING, ReportMissingComponent(kEncoderComponent));
    ShowHResult(L"Record Error - ", E_FOLDER_COMPONENT_MISSING);
    EXPECT_EQ(1, host.Messages) << "no second, bare \"Error_\" message";
    EXPECT_EQ(L"MSGBOX_ComponentMissing", host.LastMessage);
    ASSERT_EQ(3u, host.LastArgs.size());
    EXPECT_EQ(L"MPEG encoder component", host.LastArgs[0]);
    EXPECT_EQ(L"VevoduZidizo.DLL", host.LastArgs[1]);
    EXPECT_EQ(GetExeDirectory(), host.LastArgs[2]);
}

}  // namespace
